/*
 * Sets up the editor's preset combo box and keeps its shown entry matched to the processor's
 * program state. Setup fills the box with factory presets only. It routes onShowPopup to the
 * custom menu and has onChange apply the chosen entry. After each change the sync shows either the
 * factory entry in force or text describing the user preset.
 */
#include "PluginEditor.h"

#include "Palette.h"
#include "PresetPopupLookAndFeel.h"
#include "PresetWords.h"

void TreadmoorAudioProcessorEditor::setUpHostedPresetSelector()
{
    hostedPresetSelector.setLookAndFeel (&getPresetPopupLookAndFeel());
    hostedPresetSelector.setColour (juce::ComboBox::backgroundColourId, Palette::panelInset);
    hostedPresetSelector.setColour (juce::ComboBox::textColourId, Palette::text.withAlpha ((juce::uint8) 0xf2));
    hostedPresetSelector.setColour (juce::ComboBox::outlineColourId, Palette::panelLine.withAlpha ((juce::uint8) 0x9e));
    hostedPresetSelector.setVisible (true);

    syncHostedPresetSelectorToProcessorState();

    addAndMakeVisible (hostedPresetSelector);
    // The items are cleared without notification, so rebuilding them never sets a preset.
    hostedPresetSelector.clear (juce::dontSendNotification);

    // Until the menu is first opened, the factory presets alone: the presets folder is read only then.
    const auto& programs = processorRef.getPrograms();

    for (int i = 0; i < programs.getNumFactoryPresets(); ++i)
    {
        const auto& name = programs.getFactoryPreset (i).name;
        const auto id = i + 1;
        hostedPresetSelector.addItem (name.isNotEmpty() ? name : "Preset " + juce::String (id), id);
    }

    hostedPresetSelector.onShowPopup = [this] { showPresetMenu(); };
    hostedPresetSelector.onChange = [this]
    {
        const auto id = hostedPresetSelector.getSelectedId();
        auto& presets = processorRef.getPrograms();

        // Ids above the factory range are looked up in the menu snapshot; before the menu has
        // first opened there is none, and such ids are ignored.
        if (PresetMenu::isFactoryPreset (id, presets.getNumFactoryPresets()))
            presets.select (id - 1);
        else if (const auto stored = presetMenu ? presetMenu->userPresetFor (id) : std::nullopt)
            userPresetCommands.choose (*stored);
        else
            return;

        syncHostedPresetSelectorToProcessorState();

        pedalDisplay.repaint();
        curveDisplay.repaint();
        levelRangeDisplay.repaint();
    };
}

void TreadmoorAudioProcessorEditor::syncHostedPresetSelectorToProcessorState()
{
    const auto& programs = processorRef.getPrograms();
    const auto status = programs.status();

    // status.current counts factory presets from 0 and maps to id current + 1; any other value
    // takes the text branch.
    if (juce::isPositiveAndBelow (status.current, programs.getNumFactoryPresets()))
    {
        hostedPresetSelector.setSelectedId (status.current + 1, juce::dontSendNotification);
    }
    else
    {
        // Checks again whether the remembered file still exists before isStored is asked, so a
        // file deleted elsewhere shows as not stored.
        userPresetCommands.checkStored();

        // A name equal to an entry's selects that entry, as ComboBox::setText does. Set only when something
        // else shows: ComboBox repaints on every setText.
        const auto& name = status.userPresetName;
        const auto text = name.isNotEmpty() ? PresetWords::inForce (name, status.userPresetEdited, userPresetCommands.isStored (name))
                                            : juce::String ("Custom");

        if (hostedPresetSelector.getSelectedId() != 0 || hostedPresetSelector.getText() != text)
            hostedPresetSelector.setText (text, juce::dontSendNotification);
    }

    // With no factory presets the box is disabled, and showPresetMenu then opens nothing.
    hostedPresetSelector.setEnabled (programs.getNumFactoryPresets() > 0);
}
