#pragma once

#include "ProcessorTest.h"
#include "editor/PluginEditor.h"

#include <memory>

// A processor with its editor open, as a host opens it (createEditorAndMakeActive, then shown). Children are
// reached by their member names, as a host's automation or a screen reader would see them by ID.
class EditorTest : public ProcessorTest
{
protected:
    EditorTest();
    ~EditorTest() override;

    // The host closes the window: it tells the processor, then deletes the editor.
    void closeWindow();

    juce::Component& child (const juce::String& id) const;
    juce::Button& button (const juce::String& id) const;
    juce::ComboBox& presetSelector() const;

    // A layout rectangle by its member name, or a child's bounds by its member name.
    juce::Rectangle<int> boundsOf (const juce::String& name) const;

    // The window as the screen would show it now.
    juce::Image renderWindow() const;

    // A press and release on the button's centre, delivered as JUCE delivers the mouse.
    static void click (juce::Button&);

    std::unique_ptr<TreadmoorAudioProcessorEditor> editor;
};
