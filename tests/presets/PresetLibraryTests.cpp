// The preset folder as the selector meets it: listing, saving under any name, renaming and deleting.
#include "PresetFolderTest.h"

namespace
{
using Outcome = UserPresetLibrary::Outcome;
using Overwrite = UserPresetLibrary::Overwrite;

// Keeps the listing's order, so comparisons with these names also check how list sorts.
juce::StringArray namesIn (const UserPresetLibrary::Listing& listing)
{
    juce::StringArray names;

    for (const auto& stored : listing.presets)
        names.add (stored.preset.name);

    return names;
}

TEST_F (PresetFolderTest, ListsUsablePresetsByNameAndUnusableFilesApart)
{
    UserPresetLibrary library (presetFolder());
    EXPECT_TRUE (library.list().presets.empty()) << "a folder not yet made lists nothing";

    // The expected order below shows the sort ignores case and compares numbers by value: "Preset
    // 2" comes before "preset 10".
    for (const auto* name : { "b", "preset 10", "Alpha", "Preset 2", "alpha 1", "Zebra" })
        ASSERT_EQ (library.save (preset (name)).outcome, Outcome::done) << name;

    // An unclosed root element is malformed.
    writeFile ("broken.treadmoorpreset", "<TREADMOOR_PRESET formatVersion=\"1\" name=\"Broken\">");
    // A format version of 7 is reported as newerFormat and not treated as usable.
    writeFile ("future.treadmoorpreset", UserPresetFile::toText (preset ("Future")).replace ("formatVersion=\"1\"", "formatVersion=\"7\""));
    // Not preset files: hidden, another extension, a folder.
    writeFile (".hidden.treadmoorpreset", UserPresetFile::toText (preset ("Hidden")));
    writeFile ("notes.txt", UserPresetFile::toText (preset ("Notes")));
    ASSERT_TRUE (presetFolder().getChildFile ("folder.treadmoorpreset").createDirectory().wasOk());

    const auto listing = library.list();
    EXPECT_EQ (namesIn (listing), juce::StringArray ({ "Alpha", "alpha 1", "b", "Preset 2", "preset 10", "Zebra" }));

    // Exactly two unusable files, in this order. The hidden file, the .txt file and the folder are
    // not listed at all.
    ASSERT_EQ (listing.unusable.size(), 2u);
    EXPECT_EQ (listing.unusable[0].file.getFileName(), "broken.treadmoorpreset");
    EXPECT_EQ (listing.unusable[0].problem, UserPresetFile::Problem::malformed);
    EXPECT_EQ (listing.unusable[1].file.getFileName(), "future.treadmoorpreset");
    EXPECT_EQ (listing.unusable[1].problem, UserPresetFile::Problem::newerFormat);

    // Every listed preset carries the values it was saved with.
    for (const auto& stored : listing.presets)
        EXPECT_EQ (stored.preset, preset (stored.preset.name));
}

// Every instance of the plug-in has a library of its own on the same folder.
TEST_F (PresetFolderTest, EveryInstanceSeesTheFolderAsItIsNow)
{
    // Two libraries on one folder: whatever one saves, the other must find at once.
    UserPresetLibrary vst3 (presetFolder()), app (presetFolder());

    ASSERT_EQ (vst3.save (preset ("Stage")).outcome, Outcome::done);
    const auto found = app.find ("Stage");
    ASSERT_TRUE (found.has_value());
    EXPECT_EQ (found->preset, preset ("Stage"));
    EXPECT_TRUE (app.find ("stage").has_value()) << "found in any case";

    // Deleted behind the plug-ins' backs: no longer stored, and nothing to rename or delete.
    ASSERT_TRUE (found->file.deleteFile());
    // After the file is deleted directly, find, list, rename and remove all reflect the disk at
    // once.
    EXPECT_FALSE (vst3.find ("Stage").has_value());
    EXPECT_TRUE (vst3.list().presets.empty());
    EXPECT_EQ (vst3.rename ("Stage", "Encore").outcome, Outcome::notStored);
    EXPECT_EQ (vst3.remove ("Stage").outcome, Outcome::notStored);
}

TEST_F (PresetFolderTest, AnyNameGivesASafeFileNameAndKeepsTheNameShown)
{
    const struct
    {
        juce::String name;
        // Separators, Windows-reserved and control characters become '_'. Leading dots, tildes and
        // spaces are stripped, trailing dots too, and a name of only dots becomes "Preset". The
        // replacement comes before the stripping: "~/home" becomes "~_home", then "_home".
        const char* fileName;  // without the extension; nullptr: only checked for safety
    } cases[] {
        { "Warm/Cold", "Warm_Cold" },
        { "../../outside", "_.._outside" },
        { "back\\slash", "back_slash" },
        { "v1.2", "v1.2" },
        { ".hidden", "hidden" },
        { "...", "Preset" },
        { "ends with dots...", "ends with dots" },
        { "~root", "root" },
        { "~/home", "_home" },
        { "tab\there\nnewline\x01\x1f\x7f", "tab_here_newline___" },
        { "C: *what?* \"is\" <this> | that", "C_ _what__ _is_ _this_ _ that" },
        { "  spaced  ", "spaced" },
        { juce::String::repeatedString ("x", 200), nullptr },
        { juce::String::repeatedString (juce::String::fromUTF8 ("ж"), 200), nullptr },
        { juce::String::fromUTF8 ("日本語のプリセット"), "日本語のプリセット" },
        { juce::String::fromUTF8 ("Тёплый свет"), "Тёплый свет" },
    };

    UserPresetLibrary library (presetFolder());

    for (const auto& named : cases)
    {
        SCOPED_TRACE (named.name);
        const auto result = library.save (preset (named.name));
        ASSERT_EQ (result.outcome, Outcome::done);

        const auto fileName = result.file.getFileName();
        EXPECT_EQ (result.file.getParentDirectory(), presetFolder());
        EXPECT_TRUE (fileName.endsWith (UserPresetFile::extension));
        EXPECT_FALSE (fileName.startsWithChar ('.') || fileName.startsWithChar ('~') || fileName.startsWithChar (' '));
        EXPECT_FALSE (fileName.containsAnyOf ("/\\:*?\"<>|\x01\x1f\x7f\t\n"));
        // A 200-character Cyrillic name is 400 bytes, so the file name must be shortened to stay
        // within 255 bytes.
        EXPECT_LE (fileName.getNumBytesAsUTF8(), 255u);

        if (named.fileName != nullptr)
        {
            EXPECT_EQ (result.file.getFileNameWithoutExtension(), juce::String::fromUTF8 (named.fileName));
        }

        // Looking up by the name shown, not the file name, must reach the file just written.
        const auto found = library.find (named.name);
        ASSERT_TRUE (found.has_value());
        EXPECT_EQ (found->preset.name, named.name);
        EXPECT_EQ (found->file, result.file);
    }

    // Each case must be kept in its own file, so none replaced another.
    EXPECT_EQ (library.list().presets.size(), std::size (cases));
    EXPECT_TRUE (library.list().unusable.empty());
}

TEST_F (PresetFolderTest, NamesDifferingOnlyInCaseNeverReplaceEachOtherUnasked)
{
    UserPresetLibrary library (presetFolder());
    const auto first = library.save (preset ("Warm", -60.0f));
    ASSERT_EQ (first.outcome, Outcome::done);
    const auto firstText = first.file.loadFileAsString();

    for (const auto* sameName : { "Warm", "warm", "WARM" })
    {
        SCOPED_TRACE (sameName);
        // "Warm", "warm" and "WARM" are all the same preset. Without Overwrite each save is
        // refused and the first file is untouched.
        const auto result = library.save (preset (sameName, -20.0f));
        EXPECT_EQ (result.outcome, Outcome::nameExists);
        // The name already stored is returned, not the one just given, so the question asked names
        // what would be replaced.
        EXPECT_EQ (result.name, "Warm") << "the name already stored, to ask about";
        EXPECT_EQ (first.file.loadFileAsString(), firstText);
    }

    // With Overwrite::yes the stored preset takes the new spelling and values but stays in its
    // original file.
    const auto replaced = library.save (preset ("warm", -20.0f), Overwrite::yes);
    ASSERT_EQ (replaced.outcome, Outcome::done);
    EXPECT_EQ (replaced.file, first.file) << "replaced in its own file";
    EXPECT_EQ (namesIn (library.list()), juce::StringArray ({ "warm" }));
    EXPECT_EQ (library.find ("Warm")->preset, preset ("warm", -20.0f));
}

TEST_F (PresetFolderTest, NamesSharingAFileNameGetFilesOfTheirOwnAndNoFileIsReplaced)
{
    UserPresetLibrary library (presetFolder());
    const auto unusableText = juce::String ("not a preset, but somebody's file");
    // An unusable file already holds Warm.treadmoorpreset, so the new preset must go to another
    // file instead of replacing it.
    writeFile ("Warm.treadmoorpreset", unusableText);

    const auto warm = library.save (preset ("Warm"));
    const auto slashed = library.save (preset ("a/b"));
    // "a/b" and "a_b" both become the file name a_b. The second save takes the next free name,
    // "a_b 2".
    const auto underscored = library.save (preset ("a_b"));

    ASSERT_EQ (warm.outcome, Outcome::done);
    ASSERT_EQ (slashed.outcome, Outcome::done);
    ASSERT_EQ (underscored.outcome, Outcome::done);
    EXPECT_EQ (warm.file.getFileName(), "Warm 2.treadmoorpreset");
    EXPECT_EQ (slashed.file.getFileName(), "a_b.treadmoorpreset");
    EXPECT_EQ (underscored.file.getFileName(), "a_b 2.treadmoorpreset");

    EXPECT_EQ (presetFolder().getChildFile ("Warm.treadmoorpreset").loadFileAsString(), unusableText);
    EXPECT_EQ (namesIn (library.list()), juce::StringArray ({ "a/b", "a_b", "Warm" }));
    // The unusable file is still listed apart, untouched.
    EXPECT_EQ (library.list().unusable.size(), 1u);
}

TEST_F (PresetFolderTest, RenamesAndDeletesByName)
{
    UserPresetLibrary library (presetFolder());
    ASSERT_EQ (library.save (preset ("Verse", -40.0f)).outcome, Outcome::done);
    ASSERT_EQ (library.save (preset ("Chorus", -10.0f)).outcome, Outcome::done);

    // The old name is matched in any case. The file is renamed to the new name's file name, and
    // the old file is gone.
    const auto renamed = library.rename ("verse", "Bridge/Outro");
    ASSERT_EQ (renamed.outcome, Outcome::done);
    EXPECT_EQ (renamed.name, "Bridge/Outro");
    EXPECT_EQ (renamed.file.getFileName(), "Bridge_Outro.treadmoorpreset");
    EXPECT_EQ (namesIn (library.list()), juce::StringArray ({ "Bridge/Outro", "Chorus" }));
    EXPECT_EQ (library.find ("Bridge/Outro")->preset, preset ("Bridge/Outro", -40.0f)) << "the values go with it";
    EXPECT_FALSE (library.find ("Verse").has_value());
    EXPECT_EQ (filesInFolder(), juce::StringArray ({ "Bridge_Outro.treadmoorpreset", "Chorus.treadmoorpreset" }));

    // Only the case changes: still the same preset.
    ASSERT_EQ (library.rename ("Chorus", "CHORUS").outcome, Outcome::done);
    EXPECT_EQ (namesIn (library.list()), juce::StringArray ({ "Bridge/Outro", "CHORUS" }));

    // The new name collides, in any case, with another preset's name, and the stored spelling is
    // returned.
    const auto taken = library.rename ("CHORUS", "bridge/outro");
    EXPECT_EQ (taken.outcome, Outcome::nameExists);
    EXPECT_EQ (taken.name, "Bridge/Outro");
    EXPECT_EQ (library.rename ("CHORUS", "  ").outcome, Outcome::blankName);
    EXPECT_EQ (library.rename ("Intro", "Outro").outcome, Outcome::notStored);
    // The refused renames change nothing.
    EXPECT_EQ (namesIn (library.list()), juce::StringArray ({ "Bridge/Outro", "CHORUS" }));

    // Removal matches in any case and returns the stored name. A second removal finds nothing.
    const auto removed = library.remove ("chorus");
    ASSERT_EQ (removed.outcome, Outcome::done);
    EXPECT_EQ (removed.name, "CHORUS");
    EXPECT_EQ (namesIn (library.list()), juce::StringArray ({ "Bridge/Outro" }));
    EXPECT_EQ (library.remove ("chorus").outcome, Outcome::notStored);
}

TEST_F (PresetFolderTest, SavesNothingWithoutANameOrWithValuesNoParameterHolds)
{
    UserPresetLibrary library (presetFolder());

    EXPECT_EQ (library.save (preset ("")).outcome, Outcome::blankName);
    EXPECT_EQ (library.save (preset (" \t ")).outcome, Outcome::blankName);
    EXPECT_EQ (library.save (preset ("Too loud", 6.0f)).outcome, Outcome::invalidValues);
    EXPECT_EQ (library.save (preset ("Too quiet", -60.0f, -40.0f)).outcome, Outcome::invalidValues);
    // The refusals leave the folder without even a temporary file.
    EXPECT_TRUE (filesInFolder().isEmpty());
}
}
