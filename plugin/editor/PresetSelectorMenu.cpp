// The preset selector's menu: the presets folder read as it opens, and what choosing an entry does.
#include "PluginEditor.h"

#include "PresetPopupLookAndFeel.h"

juce::PopupMenu TreadmoorAudioProcessorEditor::readPresetMenu()
{
    presetMenu.emplace (userPresetCommands.readMenu());

    // The box's own items follow the folder too, so its arrow keys step through the presets now listed
    // and a user preset in force has its entry ticked.
    *hostedPresetSelector.getRootMenu() = presetMenu->presetItems();
    hostedPresetSelector.setSelectedId (0, juce::dontSendNotification);
    syncHostedPresetSelectorToProcessorState();

    return presetMenu->create (hostedPresetSelector.getSelectedId());
}

void TreadmoorAudioProcessorEditor::showPresetMenu()
{
    auto* label = hostedPresetSelector.getTextLabel();

    if (! hostedPresetSelector.isEnabled() || label == nullptr)
        return;

    const auto options = getPresetPopupLookAndFeel().getOptionsForComboBoxPopupMenu (hostedPresetSelector, *label);

    // The menu is modeless: the host may close the window while it is still shown.
    readPresetMenu().showMenuAsync (options, [editor = juce::Component::SafePointer<TreadmoorAudioProcessorEditor> (this)] (int result)
    {
        if (editor == nullptr)
            return;

        editor->hostedPresetSelector.hidePopup();
        editor->handlePresetMenuResult (result);

        if (auto* handler = editor->hostedPresetSelector.getAccessibilityHandler(); handler != nullptr && ! editor->presetDialog.isOpen())
            handler->grabFocus();
    });
}

void TreadmoorAudioProcessorEditor::handlePresetMenuResult (int result)
{
    switch (result)
    {
        case 0:                             return;
        case PresetMenu::savePreset:        userPresetCommands.save(); break;
        case PresetMenu::renamePreset:      userPresetCommands.rename(); break;
        case PresetMenu::deletePreset:      userPresetCommands.remove(); break;
        case PresetMenu::showPresetsFolder: userPresetCommands.showFolder(); break;
        // A preset: chosen as the box's own menu chooses, so the entry already selected does nothing.
        default:                            hostedPresetSelector.setSelectedId (result, juce::sendNotificationSync); return;
    }

    syncHostedPresetSelectorToProcessorState();
}
