/*
 * Opens the processor's editor the way a host does and hands tests its children by component ID.
 * closeWindow() follows the host's order, telling the processor before the editor is deleted, and
 * the destructor calls it, so a test that already closed the window leaves nothing to do. Lookups
 * throw with the ID when a child is missing or has the wrong type, and boundsOf() checks the
 * editor's named layout rectangles before its children.
 */
#include "EditorFixture.h"

#include "GuiTestSupport.h"
#include "MouseSequence.h"

#include <stdexcept>

EditorTest::EditorTest()
    : editor (dynamic_cast<TreadmoorAudioProcessorEditor*> (processor.createEditorAndMakeActive()))
{
    // createEditorAndMakeActive() returns a base editor, and the cast gives null when it is of
    // another type.
    if (editor == nullptr)
        throw std::logic_error ("the processor's editor is not the Treadmoor editor");

    editor->setVisible (true);
}

EditorTest::~EditorTest()
{
    closeWindow();
}

void EditorTest::closeWindow()
{
    // Skipped after an earlier close, when the pointer is already null.
    if (editor != nullptr)
        processor.editorBeingDeleted (editor.get());

    editor.reset();
}

juce::Component& EditorTest::child (const juce::String& id) const
{
    if (auto* found = editor->findChildWithID (id))
        return *found;

    throw std::invalid_argument ("the editor has no child \"" + id.toStdString() + "\"");
}

juce::Button& EditorTest::button (const juce::String& id) const
{
    if (auto* found = dynamic_cast<juce::Button*> (&child (id)))
        return *found;

    throw std::invalid_argument ("\"" + id.toStdString() + "\" is not a button");
}

juce::ComboBox& EditorTest::presetSelector() const
{
    return dynamic_cast<juce::ComboBox&> (child ("hostedPresetSelector"));
}

juce::Rectangle<int> EditorTest::boundsOf (const juce::String& name) const
{
    // A layout rectangle wins over a child with the same name; a name matching neither throws
    // through child().
    for (const auto& [rectangleName, rectangle] : editor->getLayoutRectangles())
        if (rectangleName == name)
            return rectangle;

    return child (name).getBounds();
}

juce::Image EditorTest::renderWindow() const
{
    return GuiTestSupport::render (*editor, juce::Colours::transparentBlack);
}

void EditorTest::click (juce::Button& target)
{
    // Clicked at the button's centre, in its own coordinates.
    MouseSequence (target).click (target.getLocalBounds().toFloat().getCentre());
}
