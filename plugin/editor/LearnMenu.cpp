// The Learn button's menu: learning a controller, and calibrating or resetting the pedal's range.
#include "PluginEditor.h"

#include "PresetPopupLookAndFeel.h"

namespace
{
enum LearnMenuItem
{
    learnController = 1,
    calibratePedalRange = 2,
    resetPedalRange = 3
};

// A right-click, or a Ctrl-click for a one-button mouse.
bool asksForMenu (const juce::MouseEvent& event)
{
    return event.mods.isPopupMenu() || (event.mods.isLeftButtonDown() && event.mods.isCtrlDown());
}
} // namespace

TreadmoorAudioProcessorEditor::LearnButton::~LearnButton() = default;

// The press that asks for the menu never reaches the button, so it neither lights nor clicks it.
void TreadmoorAudioProcessorEditor::LearnButton::mouseDown (const juce::MouseEvent& event)
{
    pressAskedForMenu = asksForMenu (event);

    if (! pressAskedForMenu)
        juce::TextButton::mouseDown (event);
    else if (onMenuRequest != nullptr)
        onMenuRequest();
}

void TreadmoorAudioProcessorEditor::LearnButton::mouseDrag (const juce::MouseEvent& event)
{
    if (! pressAskedForMenu)
        juce::TextButton::mouseDrag (event);
}

void TreadmoorAudioProcessorEditor::LearnButton::mouseUp (const juce::MouseEvent& event)
{
    if (! std::exchange (pressAskedForMenu, false))
        juce::TextButton::mouseUp (event);
}

bool TreadmoorAudioProcessorEditor::LearnButton::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress (juce::KeyPress::F10Key, juce::ModifierKeys::shiftModifier, 0) && onMenuRequest != nullptr)
    {
        onMenuRequest();
        return true;
    }

    return juce::TextButton::keyPressed (key);
}

std::unique_ptr<juce::AccessibilityHandler> TreadmoorAudioProcessorEditor::LearnButton::createAccessibilityHandler()
{
    // A button that a screen reader presses, reads by its text, and whose menu it can open.
    struct Handler : public juce::AccessibilityHandler
    {
        explicit Handler (LearnButton& b)
            : juce::AccessibilityHandler (b, juce::AccessibilityRole::button,
                                          juce::AccessibilityActions()
                                              .addAction (juce::AccessibilityActionType::press, [&b] { b.triggerClick(); })
                                              .addAction (juce::AccessibilityActionType::showMenu, [&b]
                                                          {
                                                              if (b.onMenuRequest != nullptr)
                                                                  b.onMenuRequest();
                                                          })),
              button (b)
        {
        }

        juce::String getTitle() const override { return button.getButtonText(); }

        LearnButton& button;
    };

    return std::make_unique<Handler> (*this);
}

juce::PopupMenu TreadmoorAudioProcessorEditor::createLearnMenu() const
{
    const auto status = processorRef.getDirectMidi().status();
    const auto calibrating = status.isCalibrating();
    const auto listening = status.isListening();

    juce::PopupMenu menu;
    menu.setLookAndFeel (&getPresetPopupLookAndFeel());
    // A calibration that is learning its controller may still be turned into a plain learn.
    menu.addItem (learnController, "Learn controller", ! listening || calibrating);
    menu.addItem (calibratePedalRange, "Calibrate pedal range", ! calibrating);
    menu.addItem (resetPedalRange, "Reset pedal range", ! status.range.isFull());
    return menu;
}

void TreadmoorAudioProcessorEditor::showLearnMenu()
{
    showMenuBelow (createLearnMenu(), learnButton, &TreadmoorAudioProcessorEditor::handleLearnMenuResult);
}

void TreadmoorAudioProcessorEditor::handleLearnMenuResult (int result)
{
    if (result == learnController)
        processorRef.getDirectMidi().learn();
    else if (result == calibratePedalRange)
        processorRef.getDirectMidi().calibrate();
    else if (result == resetPedalRange)
        processorRef.getDirectMidi().resetRange();
    else
        return;

    updateDirectMidiUi();
}
