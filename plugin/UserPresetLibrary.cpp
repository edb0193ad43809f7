// The folder of user presets: listing, finding, saving, renaming and deleting them by name.
#include "UserPresetLibrary.h"

#include <algorithm>

namespace
{
using Outcome = UserPresetLibrary::Outcome;

// A file name holds 255 bytes; the stem leaves room for a number, the extension and editors' backups.
constexpr int maximumStemBytes = 100;

// Characters that separate paths or are reserved on the systems a preset may be mailed to.
const juce::String reservedCharacters { "/\\:*?\"<>|" };

// This covers C0 controls, DEL and the C1 range 0x80 to 0x9f. Each of them becomes '_' in a file
// stem.
bool isControl (juce::juce_wchar character)
{
    return character < 0x20 || (character >= 0x7f && character < 0xa0);
}

UserPresetLibrary::Result failed (Outcome outcome, const juce::String& name = {})
{
    return { outcome, name, {} };
}
}

UserPresetLibrary::UserPresetLibrary (juce::File presetFolder) : folder (std::move (presetFolder)) {}

juce::File UserPresetLibrary::defaultFolder()
{
    // XDG_DATA_HOME counts only when it is absolute. An empty or relative value such as "data"
    // falls back to ~/.local/share/Treadmoor/Presets.
    const auto dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    const auto base = dataHome.startsWithChar ('/') ? juce::File (dataHome)
                                                     : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
    return base.getChildFile ("Treadmoor/Presets");
}

// Each call reads every matching file in full, without recursion. Hidden files are skipped, so a
// save in progress, with its dot-prefixed temporary name, is never listed.
UserPresetLibrary::Listing UserPresetLibrary::list() const
{
    Listing listing;
    const auto files = folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false,
                                              juce::String ("*") + UserPresetFile::extension);

    for (const auto& file : files)
    {
        auto read = UserPresetFile::read (file);

        if (read.isUsable())
            listing.presets.push_back ({ std::move (*read.preset), file });
        else
            listing.unusable.push_back ({ file, read.problem, read.parameterId });
    }

    // Names are in natural order, ignoring case. When two files hold the same name, the file name
    // breaks the tie so that the order is stable.
    std::sort (listing.presets.begin(), listing.presets.end(), [] (const StoredPreset& a, const StoredPreset& b)
    {
        const auto order = a.preset.name.compareNatural (b.preset.name, false);
        return order != 0 ? order < 0 : a.file.getFileName() < b.file.getFileName();
    });
    std::sort (listing.unusable.begin(), listing.unusable.end(),
               [] (const UnusableFile& a, const UnusableFile& b) { return a.file.getFileName() < b.file.getFileName(); });
    return listing;
}

// An exact match wins over a case-insensitive one, so "warm" finds "Warm" only when no preset is
// named exactly "warm". Among duplicates, the first in list order is chosen.
std::optional<UserPresetLibrary::StoredPreset> UserPresetLibrary::find (const juce::String& name) const
{
    auto presets = list().presets;
    auto found = std::find_if (presets.begin(), presets.end(), [&] (const StoredPreset& stored) { return stored.preset.name == name; });

    if (found == presets.end())
        found = std::find_if (presets.begin(), presets.end(),
                              [&] (const StoredPreset& stored) { return stored.preset.name.equalsIgnoreCase (name); });

    if (found == presets.end())
        return std::nullopt;

    return std::move (*found);
}

UserPresetLibrary::Result UserPresetLibrary::save (const ShapingPreset& preset, Overwrite overwrite)
{
    if (preset.name.trim().isEmpty())
        return failed (Outcome::blankName);

    if (! UserPresetFile::canWrite (preset))
        return failed (Outcome::invalidValues);

    if (! makeFolder())
        return failed (Outcome::folderUnavailable);

    // Because the lookup ignores case, saving "warm swell" finds "Warm Swell". Without overwrite
    // this reports that stored spelling. With overwrite it rewrites that same file.
    const auto existing = find (preset.name);

    if (existing && overwrite == Overwrite::no)
        return failed (Outcome::nameExists, existing->preset.name);

    const auto file = existing ? existing->file : unusedFileFor (preset.name);

    if (! UserPresetFile::write (preset, file))
        return failed (Outcome::writeFailed);

    return { Outcome::done, preset.name, file };
}

UserPresetLibrary::Result UserPresetLibrary::rename (const juce::String& name, const juce::String& newName)
{
    if (newName.trim().isEmpty())
        return failed (Outcome::blankName);

    auto stored = find (name);

    if (! stored)
        return failed (Outcome::notStored);

    // A match in the same file is allowed, so a rename that changes only case, such as "warm" to
    // "Warm", goes through.
    if (const auto other = find (newName); other && other->file != stored->file)
        return failed (Outcome::nameExists, other->preset.name);

    // The name lives in the file: rewriting it is the rename. The file name then follows when it can;
    // a file keeping its old name is still the same preset.
    auto renamed = stored->preset;
    renamed.name = newName;

    if (! UserPresetFile::write (renamed, stored->file))
        return failed (Outcome::writeFailed);

    auto file = stored->file;

    // If the move fails, the file keeps its old name but already holds the new name. The result
    // then reports the old file. unusedFileFor may pick "Name 2" when "Name" is taken.
    if (file.getFileNameWithoutExtension() != fileStemFor (newName))
        if (const auto newFile = unusedFileFor (newName); file.moveFileTo (newFile))
            file = newFile;

    return { Outcome::done, newName, file };
}

UserPresetLibrary::Result UserPresetLibrary::remove (const juce::String& name)
{
    const auto stored = find (name);

    if (! stored)
        return failed (Outcome::notStored);

    if (! stored->file.deleteFile())
        return failed (Outcome::deleteFailed);

    return { Outcome::done, stored->preset.name, {} };
}

// Reserved and control characters become '_', so "a/b:c" gives "a_b_c". Leading dots, spaces and
// tildes are then trimmed.
juce::String UserPresetLibrary::fileStemFor (const juce::String& name)
{
    juce::String safe;

    for (auto character : name)
        safe += isControl (character) || reservedCharacters.containsChar (character) ? (juce::juce_wchar) '_' : character;

    // A leading dot hides a file, and a leading tilde makes a path of the home folder.
    safe = safe.trim().trimCharactersAtStart (". ~");

    juce::String stem;
    int bytes = 0;

    // The cap is counted in UTF-8 bytes and cuts only between whole characters. For example, 40
    // three-byte characters make 120 bytes, and 33 of them (99 bytes) are kept.
    for (auto character : safe)
    {
        bytes += (int) juce::CharPointer_UTF8::getBytesRequiredFor (character);

        if (bytes > maximumStemBytes)
            break;

        stem += character;
    }

    // Trailing dots and spaces are trimmed again, since truncation can expose new ones.
    stem = stem.trimEnd().trimCharactersAtEnd (". ");
    // A name such as "..." leaves nothing behind, so it falls back to "Preset".
    return stem.isEmpty() ? juce::String ("Preset") : stem;
}

juce::File UserPresetLibrary::unusedFileFor (const juce::String& name) const
{
    const auto stem = fileStemFor (name);

    // Candidates run "Name", "Name 2", "Name 3" and so on. The loop ends only when a free file
    // name is found.
    for (int number = 1;; ++number)
    {
        const auto file = folder.getChildFile ((number == 1 ? stem : stem + " " + juce::String (number)) + UserPresetFile::extension);

        if (! file.exists())
            return file;
    }
}

bool UserPresetLibrary::makeFolder() const
{
    // The folder is checked again after creation, so a plain file already at that path counts as
    // unavailable.
    return folder.isDirectory() || (folder.createDirectory().wasOk() && folder.isDirectory());
}
