/*
 * Carries out the player's preset commands against the presets folder and Programs, asking
 * questions through the shared PresetDialog. Each command makes a fresh UserPresetLibrary. Results
 * feed back into Programs and into seen, a remembered name, file and existence flag that isStored
 * and checkStored read. Save and rename keep the question open on failure, so the typed name
 * stays, and a name clash on save becomes a replace question.
 */
#include "UserPresetCommands.h"

#include "PresetDialog.h"
#include "PresetWords.h"
#include "Programs.h"

#include <algorithm>

namespace
{
// The folder is named by the environment each time, as every instance names it.
UserPresetLibrary library()
{
    return UserPresetLibrary();
}

juce::String quoted (const juce::String& name)
{
    return juce::String::charToString ((juce::juce_wchar) 0x201c) + name + juce::String::charToString ((juce::juce_wchar) 0x201d);
}
} // namespace

UserPresetCommands::UserPresetCommands (Programs& programsToUse, PresetDialog& dialogToUse)
    : programs (programsToUse), dialog (dialogToUse)
{
}

PresetMenu UserPresetCommands::readMenu()
{
    auto listing = library().list();
    const auto name = programs.status().userPresetName;

    if (name.isNotEmpty())
    {
        const auto& presets = listing.presets;
        // An exact name match is tried first; a match that ignores case is used only when none is
        // found.
        auto found = std::find_if (presets.begin(), presets.end(), [&] (const auto& stored) { return stored.preset.name == name; });

        if (found == presets.end())
            found = std::find_if (presets.begin(), presets.end(), [&] (const auto& stored) { return stored.preset.name.equalsIgnoreCase (name); });

        // With no match, the name is recorded as not existing, with an empty file.
        seen = Seen { name, found != presets.end() ? found->file : juce::File(), found != presets.end() };
    }

    juce::StringArray factoryNames;

    for (int i = 0; i < programs.getNumFactoryPresets(); ++i)
        factoryNames.add (programs.getFactoryPreset (i).name);

    // Rename and Delete are enabled only when a named user preset is in force and its file was
    // found.
    return PresetMenu (factoryNames, std::move (listing), name.isNotEmpty() && isStored (name));
}

void UserPresetCommands::choose (const UserPresetLibrary::StoredPreset& stored)
{
    programs.applyUserPreset (stored.preset);
    remember (stored.preset.name, stored.file);
}

void UserPresetCommands::save()
{
    askForName (programs.status().userPresetName, {});
}

void UserPresetCommands::askForName (const juce::String& name, const juce::String& problem)
{
    // The typed name is trimmed and does not overwrite at first; a clash comes back as nameExists
    // and is asked about.
    dialog.askForName ("Save Preset", name, "Save", [this] (const juce::String& typed) { store (typed.trim(), UserPresetLibrary::Overwrite::no); });

    if (problem.isNotEmpty())
        dialog.showProblem (problem);
}

void UserPresetCommands::store (const juce::String& name, UserPresetLibrary::Overwrite overwrite)
{
    auto presets = library();
    const auto result = presets.save (programs.currentValues (name), overwrite);

    if (result.succeeded())
    {
        programs.userPresetStored (result.name);
        // Remembering the name and file lets the selector mark the preset as stored without
        // reading the folder again.
        remember (result.name, result.file);
        dialog.close();
        return;
    }

    if (result.outcome == UserPresetLibrary::Outcome::nameExists)
    {
        // Replace retries the same name with overwrite allowed; cancel reopens the name question
        // holding that name.
        dialog.askToConfirm ("Replace Preset", PresetWords::failure (result, name, presets.getFolder()) + " Replace it with the sound as it is now?",
                             "Replace",
                             [this, name] { store (name, UserPresetLibrary::Overwrite::yes); },
                             [this, name] { askForName (name, {}); });
        return;
    }

    // Asked again with the name as typed, so nothing is lost.
    if (! dialog.isOpen())
        askForName (name, {});

    // Any other failure is shown under the name; the question is reopened first when the replace
    // question has already closed it.
    dialog.showProblem (PresetWords::failure (result, name, presets.getFolder()));
}

void UserPresetCommands::rename()
{
    const auto name = programs.status().userPresetName;

    if (name.isEmpty())
        return;

    dialog.askForName ("Rename Preset", name, "Rename", [this, name] (const juce::String& typed)
    {
        auto presets = library();
        // On failure the rename question stays open with the problem shown; on success the
        // preset's name in Programs follows the file's.
        const auto result = presets.rename (name, typed.trim());

        if (! result.succeeded())
        {
            dialog.showProblem (PresetWords::failure (result, name, presets.getFolder()));
            return;
        }

        programs.setUserPresetName (result.name);
        remember (result.name, result.file);
        dialog.close();
    });
}

void UserPresetCommands::remove()
{
    const auto name = programs.status().userPresetName;

    if (name.isEmpty())
        return;

    dialog.askToConfirm ("Delete Preset", "Delete " + quoted (name) + " from the presets folder? The sound stays as it is.", "Delete", [this, name]
    {
        auto presets = library();
        const auto result = presets.remove (name);

        if (result.succeeded())
            checkStored();
        else
            dialog.tell ("Preset Not Deleted", PresetWords::failure (result, name, presets.getFolder()));
    });
}

void UserPresetCommands::showFolder()
{
    const auto folder = library().getFolder();

    // A missing folder is created on demand; the second isDirectory check catches a creation that
    // reported success but left no directory.
    if (! folder.isDirectory() && ! (folder.createDirectory().wasOk() && folder.isDirectory()))
        dialog.tell ("Presets Folder", PresetWords::failure ({ UserPresetLibrary::Outcome::folderUnavailable, {}, {} }, {}, folder));
    else if (! openFolder (folder))
        dialog.tell ("Presets Folder", "No file manager could be opened. The presets are in " + folder.getFullPathName() + ".");
}

void UserPresetCommands::checkStored()
{
    if (seen && seen->exists)
        seen->exists = seen->file.existsAsFile();
}

bool UserPresetCommands::isStored (const juce::String& name) const
{
    // A name other than the remembered one, and any name before something is remembered, counts as
    // stored.
    return ! seen || seen->name != name || seen->exists;
}

void UserPresetCommands::remember (const juce::String& name, const juce::File& file)
{
    seen = Seen { name, file, file.existsAsFile() };
}
