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
} // namespace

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
