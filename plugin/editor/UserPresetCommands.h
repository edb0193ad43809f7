#pragma once

#include "PresetMenu.h"

#include <functional>
#include <optional>

class PresetDialog;
class Programs;

// What the preset selector does with the player's presets: choosing one, and its actions Save Preset…,
// Rename…, Delete… and Show Presets Folder, each asking in the window's dialog where it must. Nothing is
// lost on a failure: the dialog says what went wrong and keeps the name typed, and the folder's files are
// as they were. The folder is the one the VST3, the LV2 and the app share, read afresh each time.
//
// It also follows whether the user preset in force is still stored: once its file has been seen (chosen,
// saved, renamed, or listed when the menu opened), a file gone since marks the name as no longer stored.
class UserPresetCommands
{
public:
    UserPresetCommands (Programs&, PresetDialog&);

    // The selector's menu with the folder as it is now.
    PresetMenu readMenu();

    void choose (const UserPresetLibrary::StoredPreset&);
    void save();
    void rename();
    void remove();
    void showFolder();

    // Looks again whether the file of the user preset in force is there; cheap, one file's status.
    void checkStored();
    // False once the user preset in force is known to be gone from the folder.
    bool isStored (const juce::String& name) const;

    // Opens a folder in the file manager; false when none could be started. Tests look instead.
    std::function<bool (const juce::File&)> openFolder = [] (const juce::File& folder) { return folder.startAsProcess(); };

private:
    void askForName (const juce::String& name, const juce::String& problem);
    void store (const juce::String& name, UserPresetLibrary::Overwrite);
    void remember (const juce::String& name, const juce::File& file);

    Programs& programs;
    PresetDialog& dialog;

    // The file last seen holding the preset in force, by that preset's name; no file once it has gone.
    struct Seen
    {
        juce::String name;
        juce::File file;
        bool exists = true;
    };

    std::optional<Seen> seen;
};
