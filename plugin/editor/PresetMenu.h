#pragma once

#include "UserPresetLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The preset selector's menu, built from the factory presets' names and a listing of the presets folder:
// the factory presets; under a separator the player's presets by name, and the files that cannot be used,
// greyed out with the reason; under another separator the actions. Made afresh each time the selector
// opens, so a preset saved by another instance is there.
class PresetMenu
{
public:
    // Factory preset i has id i + 1, as the selector always had.
    enum Action
    {
        savePreset = 1001,
        renamePreset,
        deletePreset,
        showPresetsFolder
    };

    static constexpr int firstUserPresetId = 10001;
    static constexpr int firstUnusableFileId = 1000001;

    // storedPresetInForce: a user preset is in force and its file is in the folder, so Rename and Delete
    // have something to act on.
    PresetMenu (juce::StringArray factoryNames, UserPresetLibrary::Listing listing, bool storedPresetInForce);

    // The presets as the selector's own items (what its arrow keys step through), without the actions.
    juce::PopupMenu presetItems() const;

    // The whole menu, the selected entry ticked.
    juce::PopupMenu create (int selectedId) const;

    // The player's preset that an id stands for, as the folder held it when the menu was made.
    std::optional<UserPresetLibrary::StoredPreset> userPresetFor (int id) const;

    static bool isAction (int id) noexcept { return id >= savePreset && id <= showPresetsFolder; }
    static bool isFactoryPreset (int id, int numFactoryPresets) noexcept { return id >= 1 && id <= numFactoryPresets; }

    const UserPresetLibrary::Listing& getListing() const noexcept { return listing; }

private:
    juce::StringArray factoryNames;
    UserPresetLibrary::Listing listing;
    bool storedPresetInForce;
};
