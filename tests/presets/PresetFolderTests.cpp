// Where the preset folder is, and what a folder that cannot be written, or a disk that fills up, leaves.
#include "PresetFolderTest.h"
#include "ScopedEnvironment.h"

namespace
{
using Outcome = UserPresetLibrary::Outcome;

TEST_F (PresetFolderTest, FollowsTheXdgBaseDirectoryRules)
{
    const auto home = scratch.getChildFile ("home");
    // HOME points into the scratch folder for the whole test, so every case resolves against a
    // home the test owns.
    const ScopedEnvironment homeVariable ("HOME", home.getFullPathName().toRawUTF8());
    const auto inHome = home.getChildFile (".local/share/Treadmoor/Presets");

    const struct
    {
        const char* description;
        const char* dataHome;
        // Only an absolute XDG_DATA_HOME is used. Unset, empty, relative and tilde values all fall
        // back to $HOME/.local/share.
        juce::File expected;
    } cases[] {
        { "unset", nullptr, inHome },
        { "empty", "", inHome },
        { "relative, which the rules ignore", "data", inHome },
        { "a tilde no shell expanded", "~/data", inHome },
        { "absolute", "/srv/shared/data", juce::File ("/srv/shared/data/Treadmoor/Presets") },
    };

    for (const auto& variable : cases)
    {
        SCOPED_TRACE (variable.description);
        const ScopedEnvironment dataHome ("XDG_DATA_HOME", variable.dataHome);
        EXPECT_EQ (UserPresetLibrary::defaultFolder(), variable.expected);
        // A default-constructed library must choose the same folder as defaultFolder.
        EXPECT_EQ (UserPresetLibrary().getFolder(), variable.expected);
    }

    // The folder and its parents are made by the first save.
    const ScopedEnvironment dataHome ("XDG_DATA_HOME", nullptr);
    UserPresetLibrary library;
    // With XDG_DATA_HOME cleared, this save must create .local/share and every folder below it.
    ASSERT_EQ (library.save (preset ("First")).outcome, Outcome::done);
    EXPECT_TRUE (inHome.getChildFile ("First.treadmoorpreset").existsAsFile());
}

// Tests may run as root, for whom a folder without write permission is still writable; a file standing
// where a folder must be makes every write fail for anybody.
TEST_F (PresetFolderTest, AFolderThatCannotBeMadeLosesNothingAndSaysSo)
{
    const auto file = scratch.getChildFile ("Treadmoor");
    // A regular file where the Treadmoor folder must go makes creating the preset folder fail,
    // even for root.
    ASSERT_TRUE (file.replaceWithText ("somebody's file"));

    // Two cases: a preset folder below that file, and the file itself given as the folder.
    for (const auto& folder : { presetFolder(), file })
    {
        SCOPED_TRACE (folder.getFullPathName());
        UserPresetLibrary library (folder);

        EXPECT_EQ (library.save (preset ("Warm")).outcome, Outcome::folderUnavailable);
        EXPECT_TRUE (library.list().presets.empty());
        EXPECT_TRUE (library.list().unusable.empty());
        EXPECT_FALSE (library.find ("Warm").has_value());
        EXPECT_EQ (library.rename ("Warm", "Cold").outcome, Outcome::notStored);
        EXPECT_EQ (library.remove ("Warm").outcome, Outcome::notStored);
        // The file in the way must keep its contents after every call.
        EXPECT_EQ (file.loadFileAsString(), "somebody's file");
    }
}

TEST_F (PresetFolderTest, ASaveThatFailsHalfWayLeavesEveryFileAsItWas)
{
    UserPresetLibrary library (presetFolder());
    const auto saved = library.save (preset ("Warm", -60.0f));
    ASSERT_EQ (saved.outcome, Outcome::done);
    const auto before = saved.file.loadFileAsString();
    // The preset text must be longer than the 40-byte file size limit DiskAlmostFull sets, or the
    // writes below would not really be cut off.
    ASSERT_GT (before.getNumBytesAsUTF8(), 40u) << "the limit must cut a preset short";

    {
        // The limit holds only inside this block, and the destructor restores it before the checks
        // after it.
        const DiskAlmostFull full;
        EXPECT_EQ (library.save (preset ("Warm", -20.0f), UserPresetLibrary::Overwrite::yes).outcome, Outcome::writeFailed);
        EXPECT_EQ (library.save (preset ("Cold")).outcome, Outcome::writeFailed);
        EXPECT_EQ (library.rename ("Warm", "Hot").outcome, Outcome::writeFailed);
    }

    // After the failed overwrite and rename, the old file still holds the old text and the old
    // values.
    EXPECT_EQ (saved.file.loadFileAsString(), before);
    EXPECT_EQ (library.find ("Warm")->preset, preset ("Warm", -60.0f));
    // A failed write must leave no extra file, including any temporary file.
    EXPECT_EQ (filesInFolder(), juce::StringArray ({ "Warm.treadmoorpreset" })) << "no temporary file is left behind";
}
}
