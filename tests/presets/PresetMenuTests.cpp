// The preset selector's menu as a player reads it, built from a real presets folder.
#include "PresetFolderTest.h"
#include "editor/PresetMenu.h"
#include "editor/PresetWords.h"

#include <vector>

namespace
{
// The character that ends the titles of the actions that open a prompt. It is built from its code
// point so the expected texts match the menu's texts exactly.
const auto ellipsis = juce::String::charToString ((juce::juce_wchar) 0x2026);

// One menu entry as a player meets it: its id, its text, and whether it can be chosen and is
// ticked. The defaulted equality compares all four fields, so two whole menus compare as vectors.
struct MenuLine
{
    int id;
    juce::String text; // "-" for a separator
    bool enabled;
    bool ticked;

    bool operator== (const MenuLine&) const = default;
};

// googletest finds this overload when it prints a MenuLine in a failed expectation. It writes the
// id and the quoted text, then a flag only where it differs from a plain usable entry.
void PrintTo (const MenuLine& line, std::ostream* out)
{
    *out << line.id << " \"" << line.text << "\"" << (line.enabled ? "" : " disabled") << (line.ticked ? " ticked" : "");
}

// Flattens the menu in iteration order. A separator becomes "-" with its own id, which the
// expected lists give as 0 and enabled.
std::vector<MenuLine> linesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuLine> lines;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        lines.push_back ({ item.itemID, item.isSeparator ? juce::String ("-") : item.text, item.isEnabled, item.isTicked });
    }

    return lines;
}

// The factory presets handed to every PresetMenu here. The expected lines give them ids 1 and 2 in
// this order.
const juce::StringArray factoryNames { "Linear", "Gentle Swell" };

class PresetMenuFromFolder : public PresetFolderTest
{
protected:
    // Lists the scratch folder at each call, so files a test saved or wrote beforehand are in the
    // menu. A folder that does not exist gives no user entries.
    PresetMenu menu (bool storedPresetInForce) const
    {
        return PresetMenu (factoryNames, UserPresetLibrary (presetFolder()).list(), storedPresetInForce);
    }
};

TEST_F (PresetMenuFromFolder, FactoryPresetsThenThePlayersByNameThenTheActions)
{
    UserPresetLibrary library (presetFolder());

    // The names are saved in mixed case and out of order. The expected lines sort them without
    // regard to case: "Ballad", then "ballad 2", then "zither".
    for (const auto* name : { "zither", "Ballad", "ballad 2" })
        ASSERT_TRUE (library.save (preset (name)).succeeded());

    // The file stops after its opening tag. The expected lines list it after the readable presets,
    // marked "(damaged)" and disabled.
    writeFile ("cut short.treadmoorpreset", "<TREADMOOR_PRESET formatVersion=\"1\" name=\"Cut\">");
    // The file is well formed, but its formatVersion is raised from 1 to 9 by a text replacement.
    // The expected lines list it as needing a newer Treadmoor, disabled.
    writeFile ("from the future.treadmoorpreset",
               UserPresetFile::toText (preset ("Future")).replace ("formatVersion=\"1\"", "formatVersion=\"9\""));

    const std::vector<MenuLine> expected {
        { 1, "Linear", true, false },
        { 2, "Gentle Swell", true, true },
        { 0, "-", true, false },
        { PresetMenu::firstUserPresetId, "Ballad", true, false },
        { PresetMenu::firstUserPresetId + 1, "ballad 2", true, false },
        { PresetMenu::firstUserPresetId + 2, "zither", true, false },
        { PresetMenu::firstUnusableFileId, "cut short (damaged)", false, false },
        { PresetMenu::firstUnusableFileId + 1, "from the future (needs a newer Treadmoor)", false, false },
        { 0, "-", true, false },
        { PresetMenu::savePreset, "Save Preset" + ellipsis, true, false },
        { PresetMenu::renamePreset, "Rename" + ellipsis, false, false },
        { PresetMenu::deletePreset, "Delete" + ellipsis, false, false },
        { PresetMenu::showPresetsFolder, "Show Presets Folder", true, false },
    };

    // Passing 2 to create ticks "Gentle Swell". With no stored preset in force, Rename and Delete
    // are disabled, while Save and Show stay usable.
    EXPECT_EQ (linesOf (menu (false).create (2)), expected);
}

TEST_F (PresetMenuFromFolder, RenameAndDeleteActOnlyOnAStoredPresetInForceWhichIsTicked)
{
    ASSERT_TRUE (UserPresetLibrary (presetFolder()).save (preset ("Ballad")).succeeded());
    // "Ballad" is the only stored preset, so it takes firstUserPresetId. Passing that id, with
    // true, ticks it and turns on Rename and Delete.
    const auto lines = linesOf (menu (true).create (PresetMenu::firstUserPresetId));

    // Finds an entry by id. It throws when none has that id, so a missing entry fails the test
    // instead of yielding made-up flags.
    const auto line = [&] (int id)
    {
        for (const auto& each : lines)
            if (each.id == id)
                return each;

        throw std::logic_error ("no such entry");
    };

    EXPECT_TRUE (line (PresetMenu::firstUserPresetId).ticked);
    EXPECT_FALSE (line (1).ticked);
    EXPECT_TRUE (line (PresetMenu::renamePreset).enabled);
    EXPECT_TRUE (line (PresetMenu::deletePreset).enabled);
}

TEST_F (PresetMenuFromFolder, WithoutAFolderTheFactoryPresetsAreFollowedByTheActionsAlone)
{
    // Nothing is saved, so the folder is absent. The seven entries are the two factory presets,
    // one separator and the four actions, with no second separator. Passing 0 ticks nothing.
    const auto lines = linesOf (menu (false).create (0));

    ASSERT_EQ (lines.size(), 7u);
    EXPECT_EQ (lines[2].text, "-");
    EXPECT_EQ (lines[3].id, (int) PresetMenu::savePreset);
    EXPECT_FALSE (presetFolder().exists()) << "listing makes no folder";
}

TEST_F (PresetMenuFromFolder, TheSelectorsOwnItemsAreThePresetsWithoutTheActions)
{
    ASSERT_TRUE (UserPresetLibrary (presetFolder()).save (preset ("Ballad")).succeeded());
    const auto built = menu (true);

    // The selector's own list must hold no action id, because keys step through these items.
    for (const auto& line : linesOf (built.presetItems()))
        EXPECT_FALSE (PresetMenu::isAction (line.id)) << line.text;

    // userPresetFor maps a menu id back to what the library stored. Here only firstUserPresetId
    // has a preset; the next id and factory id 1 have none.
    const auto stored = built.userPresetFor (PresetMenu::firstUserPresetId);
    ASSERT_TRUE (stored.has_value());
    EXPECT_EQ (stored->preset, preset ("Ballad"));
    EXPECT_FALSE (built.userPresetFor (PresetMenu::firstUserPresetId + 1).has_value());
    EXPECT_FALSE (built.userPresetFor (1).has_value());
}

TEST (PresetWords, ThePresetInForceIsMarkedWhenEditedAndWhenNoLongerStored)
{
    // The second flag adds "edited" and a false third flag adds "not stored". When both apply they
    // share one bracket, edited first.
    EXPECT_EQ (PresetWords::inForce ("Ballad", false, true), "Ballad");
    EXPECT_EQ (PresetWords::inForce ("Ballad", true, true), "Ballad (edited)");
    EXPECT_EQ (PresetWords::inForce ("Ballad", false, false), "Ballad (not stored)");
    EXPECT_EQ (PresetWords::inForce ("Ballad", true, false), "Ballad (edited, not stored)");
}

TEST (PresetWords, EveryFailureIsASentenceNamingWhatItConcerns)
{
    using Outcome = UserPresetLibrary::Outcome;
    // This path is used only as text that certain failure sentences must quote.
    const juce::File folder ("/home/player/.local/share/Treadmoor/Presets");

    for (auto outcome : { Outcome::nameExists, Outcome::blankName, Outcome::invalidValues, Outcome::notStored,
                          Outcome::folderUnavailable, Outcome::writeFailed, Outcome::deleteFailed })
    {
        // The outcome carries the stored name "Ballad" and an empty third member. The second
        // argument is the name as the player typed it.
        const auto text = PresetWords::failure ({ outcome, "Ballad", {} }, "ballad", folder);
        EXPECT_TRUE (text.endsWithChar ('.')) << text;
        EXPECT_GT (text.length(), 20) << text;

        // Only the outcomes that concern the folder or a file must quote the folder's full path.
        if (outcome == Outcome::folderUnavailable || outcome == Outcome::writeFailed || outcome == Outcome::deleteFailed)
        {
            EXPECT_TRUE (text.contains (folder.getFullPathName())) << text;
        }
    }

    // The typed name "ballad" differs in case from the stored "Ballad"; the message must use the
    // stored spelling.
    EXPECT_TRUE (PresetWords::failure ({ Outcome::nameExists, "Ballad", {} }, "ballad", folder).contains ("Ballad"))
        << "names the preset already stored, in its own case";
    // A successful outcome yields no message at all.
    EXPECT_TRUE (PresetWords::failure ({ Outcome::done, "Ballad", {} }, "Ballad", folder).isEmpty());
}
} // namespace
