// The Learn button's menu: learning a controller, calibrating or resetting the pedal's range, and whether
// Program Change selects presets.
#include "PluginEditor.h"

#include "PresetPopupLookAndFeel.h"

namespace
{
enum LearnMenuItem
{
    learnController = 1,
    calibratePedalRange = 2,
    resetPedalRange = 3,
    programChangeSelectsPresets = 4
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
    menu.addSeparator();
    menu.addItem (programChangeSelectsPresets, "Program Change selects presets", true, status.programChangeSelectsPresets);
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
    else if (result == programChangeSelectsPresets)
        toggleProgramChangeSelectsPresets();
    else
        return;

    updateDirectMidiUi();
}

void TreadmoorAudioProcessorEditor::toggleProgramChangeSelectsPresets()
{
    const auto on = ! processorRef.getDirectMidi().status().programChangeSelectsPresets;

    // Turned on, it reaches the presets stored now, also those another instance saved since the folder
    // was last read here.
    if (on)
        processorRef.getPrograms().readUserPresets();

    processorRef.getDirectMidi().setProgramChangeSelectsPresets (on);
}
