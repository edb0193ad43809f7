#pragma once

#include "UserPresetFile.h"

#include <optional>
#include <vector>

// The player's presets: one file each in a per-user folder that the VST3, the LV2 and the app share.
// Nothing is kept in memory; every call reads the folder afresh, so a preset saved in one instance is
// there for the others the next time they look. Names are matched without regard to case: two presets
// whose names differ only in case would look the same in a list.
class UserPresetLibrary
{
public:
    struct StoredPreset
    {
        ShapingPreset preset;
        juce::File file;
    };

    struct UnusableFile
    {
        juce::File file;
        UserPresetFile::Problem problem;
        juce::String parameterId;  // the value concerned, for the value problems
    };

    struct Listing
    {
        std::vector<StoredPreset> presets;  // by name, case-insensitively, numbers in natural order
        std::vector<UnusableFile> unusable; // by file name
    };

    enum class Outcome
    {
        done,
        nameExists,         // another stored preset has the name, in some case; nothing was written
        blankName,          // the name is empty or only white space
        invalidValues,      // a value outside its parameter's range, or not finite
        notStored,          // no preset of that name is stored (any more)
        folderUnavailable,  // the folder is missing and cannot be made, or is not a folder
        writeFailed,        // the preset could not be written in full; every file is as it was
        deleteFailed
    };

    struct Result
    {
        Outcome outcome;
        juce::String name;  // done: the name now stored; nameExists: the name of the preset already stored
        juce::File file;    // done: the preset's file (none after a delete)

        bool succeeded() const noexcept { return outcome == Outcome::done; }
    };

    enum class Overwrite
    {
        no,
        yes
    };

    explicit UserPresetLibrary (juce::File presetFolder = defaultFolder());

    // $XDG_DATA_HOME/Treadmoor/Presets when XDG_DATA_HOME is an absolute path (the XDG base directory
    // rules ignore any other value), otherwise ~/.local/share/Treadmoor/Presets.
    static juce::File defaultFolder();

    const juce::File& getFolder() const noexcept { return folder; }

    // The usable presets and, apart, the preset files that cannot be used, with the reason. A missing
    // folder lists nothing.
    Listing list() const;

    // The stored preset of that name: exactly as given if there is one, otherwise in any case.
    std::optional<StoredPreset> find (const juce::String& name) const;

    // Stores the preset under its name. When a preset of that name is stored already (in any case), only
    // replaces it when asked to, in its file; otherwise reports nameExists with the stored name.
    Result save (const ShapingPreset& preset, Overwrite overwrite = Overwrite::no);

    // Gives a stored preset another name, also when only its case changes; refuses a name another
    // preset has.
    Result rename (const juce::String& name, const juce::String& newName);

    Result remove (const juce::String& name);

    // The file name, without extension, that a preset of this name is given: no path separators, no
    // control or reserved characters, no leading dots or tildes, at most 100 bytes. Never empty.
    static juce::String fileStemFor (const juce::String& name);

private:
    // A file name for the name that no file in the folder has yet: the stem, or the stem and a number.
    juce::File unusedFileFor (const juce::String& name) const;
    bool makeFolder() const;

    juce::File folder;
};
