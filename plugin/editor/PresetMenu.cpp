/*
 * Builds the preset selector's popup from the factory names and folder listing held since
 * construction. Factory entries come first with ids 1 and up, user presets start at
 * firstUserPresetId, and unusable files start at firstUnusableFileId. The actions come last.
 * create() starts from presetItems(), so the selector's own items and the shown menu number
 * entries alike, and userPresetFor() maps an id back through the same offset.
 */
#include "PresetMenu.h"

#include "PresetWords.h"

namespace
{
juce::String withEllipsis (const char* text)
{
    return juce::String (text) + juce::String::charToString ((juce::juce_wchar) 0x2026);
}
} // namespace

PresetMenu::PresetMenu (juce::StringArray names, UserPresetLibrary::Listing folderListing, bool presetInForce)
    : factoryNames (std::move (names)), listing (std::move (folderListing)), storedPresetInForce (presetInForce)
{
}

juce::PopupMenu PresetMenu::presetItems() const
{
    juce::PopupMenu menu;

    for (int i = 0; i < factoryNames.size(); ++i)
        menu.addItem (i + 1, factoryNames[i].isNotEmpty() ? factoryNames[i] : "Preset " + juce::String (i + 1));

    if (! listing.presets.empty() || ! listing.unusable.empty())
        menu.addSeparator();

    for (size_t i = 0; i < listing.presets.size(); ++i)
        menu.addItem (firstUserPresetId + (int) i, listing.presets[i].preset.name);

    // Shown, so that a preset mailed by a friend that does not appear is not a mystery, but not choosable.
    for (size_t i = 0; i < listing.unusable.size(); ++i)
    {
        const auto& file = listing.unusable[i];
        menu.addItem (firstUnusableFileId + (int) i,
                      file.file.getFileNameWithoutExtension() + " (" + PresetWords::whyUnusable (file.problem) + ")", false);
    }

    return menu;
}

juce::PopupMenu PresetMenu::create (int selectedId) const
{
    auto menu = presetItems();

    for (juce::PopupMenu::MenuItemIterator iterator (menu); iterator.next();)
        iterator.getItem().isTicked = iterator.getItem().itemID != 0 && iterator.getItem().itemID == selectedId;

    menu.addSeparator();
    menu.addItem (savePreset, withEllipsis ("Save Preset"));
    menu.addItem (renamePreset, withEllipsis ("Rename"), storedPresetInForce);
    menu.addItem (deletePreset, withEllipsis ("Delete"), storedPresetInForce);
    menu.addItem (showPresetsFolder, "Show Presets Folder");
    return menu;
}

std::optional<UserPresetLibrary::StoredPreset> PresetMenu::userPresetFor (int id) const
{
    const auto index = id - firstUserPresetId;

    // Ids outside the user range give nothing; for example, 10003 with two presets listed is index
    // 2, past the end.
    if (index < 0 || index >= (int) listing.presets.size())
        return std::nullopt;

    return listing.presets[(size_t) index];
}
