#include "PluginEditor.h"

#include "Palette.h"
#include "PresetPopupLookAndFeel.h"

void TreadmoorAudioProcessorEditor::setUpHostedPresetSelector()
{
    hostedPresetSelector.setLookAndFeel (&getPresetPopupLookAndFeel());
    hostedPresetSelector.setColour (juce::ComboBox::backgroundColourId, Palette::panelInset);
    hostedPresetSelector.setColour (juce::ComboBox::textColourId, Palette::text.withAlpha ((juce::uint8) 0xf2));
    hostedPresetSelector.setColour (juce::ComboBox::outlineColourId, Palette::panelLine.withAlpha ((juce::uint8) 0x9e));
    hostedPresetSelector.setVisible (true);

    syncHostedPresetSelectorToProcessorState();

    addAndMakeVisible (hostedPresetSelector);
    hostedPresetSelector.clear (juce::dontSendNotification);

    const auto& programs = processorRef.getPrograms();

    for (int i = 0; i < programs.getNumFactoryPresets(); ++i)
    {
        const auto& name = programs.getFactoryPreset (i).name;
        const auto id = i + 1;
        hostedPresetSelector.addItem (name.isNotEmpty() ? name : "Preset " + juce::String (id), id);
    }

    hostedPresetSelector.onChange = [this]
    {
        const auto id = hostedPresetSelector.getSelectedId();
        const auto numPresets = processorRef.getPrograms().getNumFactoryPresets();

        if (id < 1 || numPresets == 0)
            return;

        processorRef.setCurrentProgram ((id - 1) % numPresets);
        syncHostedPresetSelectorToProcessorState();

        pedalDisplay.repaint();
        curveDisplay.repaint();
        levelRangeDisplay.repaint();
    };
}

void TreadmoorAudioProcessorEditor::syncHostedPresetSelectorToProcessorState()
{
    const auto& programs = processorRef.getPrograms();
    const auto numPresets = programs.getNumFactoryPresets();
    const auto program = programs.status().current;

    if (juce::isPositiveAndBelow (program, numPresets))
    {
        hostedPresetSelector.setSelectedId (program + 1, juce::dontSendNotification);
    }
    else
    {
        // A name equal to a factory preset's selects that entry, as ComboBox::setText does. Set only when
        // something else shows: ComboBox repaints on every setText.
        const auto name = programs.shownName();
        const auto text = name.isNotEmpty() ? name : juce::String ("Custom");

        if (hostedPresetSelector.getSelectedId() != 0 || hostedPresetSelector.getText() != text)
            hostedPresetSelector.setText (text, juce::dontSendNotification);
    }

    hostedPresetSelector.setEnabled (numPresets > 0);
}
