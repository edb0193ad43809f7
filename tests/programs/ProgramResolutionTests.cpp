/*
 * Checks which factory preset a restored state resolves to. Each case edits a saved "Maximum
 * Swell" tree and restores it. It then checks the program in force, the factory preset chosen
 * last, what getCurrentProgram tells the host, and how many notices the host gets. The two fixed
 * tests show that restoring the program already in force tells the host nothing. They also show
 * that the parameter writes a restore makes are not taken as edits that leave the program.
 */
#include "ProcessorFixture.h"
#include "ParameterIDs.h"

#include <functional>

namespace
{
using TreadmoorStateBlocks::setParameter;

using StateRestoreTest = ProcessorFixture;

struct ResolutionCase
{
    const char* name;
    // Applied to the saved tree before it is restored.
    std::function<void (juce::ValueTree&)> edit;
    // Expected status().current, with -1 meaning no factory preset is in force.
    int program;
    // Expected status().lastFactoryPreset, with -1 meaning none.
    int lastSelected;
};

class RestoredProgram : public ProcessorFixture,
                        public testing::WithParamInterface<ResolutionCase> {};

// Starts from a saved "Maximum Swell" (program 3: levels -96 and 0 dB, taper 1, focus 0, not reversed).
TEST_P (RestoredProgram, CountsOnlyWhenTheParametersStillHoldThePreset)
{
    const auto c = GetParam();
    // A fresh saved tree for each case, so one case's edit cannot leak into the next.
    auto tree = TreadmoorStateBlocks::current();
    c.edit (tree);

    restore (tree);

    EXPECT_EQ (processor.getPrograms().status().current, c.program);
    EXPECT_EQ (processor.getPrograms().status().lastFactoryPreset, c.lastSelected);
    // With no program in force (-1), the host is shown program 0.
    EXPECT_EQ (processor.getCurrentProgram(), std::max (c.program, 0));

    // A fresh processor is at program 0: only a different program is news to the host.
    EXPECT_EQ (host.programChangeNotices, c.program != 0 ? 1 : 0);
    // Every change notice the host gets must be a program change notice: the restore sends no
    // other kind.
    EXPECT_EQ (host.changeNotices, host.programChangeNotices);
}

// Stores program 4 and moves the taper to -0.3. Heel, toe, focus and reverse already match, so the
// values now match "Gentle Fast".
void asPreset4 (juce::ValueTree& tree)
{
    tree.setProperty ("currentProgram", 4, nullptr);
    setParameter (tree, ParameterIDs::curveTaper, -0.3);
}

INSTANTIATE_TEST_SUITE_P (StateRestore, RestoredProgram, testing::Values (
    ResolutionCase { "MatchingValues", [] (auto&) {}, 3, 3 },
    ResolutionCase { "HeelOneStepOff", [] (auto& t) { setParameter (t, ParameterIDs::heelDb, -95.9); }, -1, 3 },
    ResolutionCase { "ToeOneStepOff", [] (auto& t) { setParameter (t, ParameterIDs::toeDb, -0.1); }, -1, 3 },
    ResolutionCase { "TaperOneStepOff", [] (auto& t) { setParameter (t, ParameterIDs::curveTaper, 0.999); }, -1, 3 },
    ResolutionCase { "FocusOneStepOff", [] (auto& t) { setParameter (t, ParameterIDs::curveFocus, 0.001); }, -1, 3 },
    ResolutionCase { "Reversed", [] (auto& t) { setParameter (t, ParameterIDs::invert, 1.0); }, -1, 3 },
    ResolutionCase { "HeelRoundsOntoThePreset", [] (auto& t) { setParameter (t, ParameterIDs::heelDb, -95.96); }, 3, 3 },
    ResolutionCase { "TaperRoundsOntoThePreset", [] (auto& t) { setParameter (t, ParameterIDs::curveTaper, 0.9996); }, 3, 3 },
    ResolutionCase { "FocusRoundsOntoThePreset", [] (auto& t) { setParameter (t, ParameterIDs::curveFocus, -0.0004); }, 3, 3 },
    ResolutionCase { "PedalDoesNotMatter", [] (auto& t) { setParameter (t, ParameterIDs::pedal, 0.9); }, 3, 3 },
    ResolutionCase { "UserPresetName", [] (auto& t) { t.setProperty ("userPresetName", "Evening Swell", nullptr); }, -1, -1 },
    ResolutionCase { "UserPresetNameWithMatchingValues", [] (auto& t)
    {
        // Even with values, program and last-selected all naming preset 4, the name wins and both
        // indices become -1.
        asPreset4 (t);
        t.setProperty ("lastSelectedFactoryPreset", 4, nullptr);
        t.setProperty ("userPresetName", "Gentle", nullptr);
    }, -1, -1 },
    ResolutionCase { "MissingLastSelectedTakesTheStoredProgram", [] (auto& t)
    {
        asPreset4 (t);
        t.removeProperty ("lastSelectedFactoryPreset", nullptr);
    }, 4, 4 },
    ResolutionCase { "MissingLastSelectedWithUnmatchedProgram", [] (auto& t)
    {
        // With last-selected gone and focus 0.2 matching no preset, nothing is in force, yet the
        // stored program 3 still becomes the last one chosen.
        t.removeProperty ("lastSelectedFactoryPreset", nullptr);
        setParameter (t, ParameterIDs::curveFocus, 0.2);
    }, -1, 3 },
    ResolutionCase { "LastSelectedOutOfRangeTakesTheResolvedProgram", [] (auto& t)
    {
        asPreset4 (t);
        t.setProperty ("lastSelectedFactoryPreset", 12, nullptr);
    }, 4, 4 },
    ResolutionCase { "LastSelectedOutOfRangeWithUnmatchedProgram", [] (auto& t)
    {
        // Toe -3 matches no preset, and 12 cannot stand, so there is nothing to fall back to and
        // last-selected is -1.
        t.setProperty ("lastSelectedFactoryPreset", 12, nullptr);
        setParameter (t, ParameterIDs::toeDb, -3.0);
    }, -1, -1 },
    ResolutionCase { "NegativeLastSelectedTakesTheResolvedProgram", [] (auto& t) { t.setProperty ("lastSelectedFactoryPreset", -1, nullptr); }, 3, 3 },
    ResolutionCase { "ValidLastSelectedIsKept", [] (auto& t) { t.setProperty ("lastSelectedFactoryPreset", 7, nullptr); }, 3, 7 },
    ResolutionCase { "ProgramOutOfRange", [] (auto& t) { t.setProperty ("currentProgram", 10, nullptr); }, -1, 3 },
    ResolutionCase { "NegativeProgram", [] (auto& t) { t.setProperty ("currentProgram", -1, nullptr); }, -1, 3 },
    ResolutionCase { "ProgramOfOtherValues", [] (auto& t) { t.setProperty ("currentProgram", 2, nullptr); }, -1, 3 },
    ResolutionCase { "MissingIndicesMeanTheDefaultPreset", [] (auto& t)
    {
        // With neither index stored, the "Linear" values (taper -0.34, focus 0.34) resolve to
        // program 0 for both.
        t.removeProperty ("currentProgram", nullptr);
        t.removeProperty ("lastSelectedFactoryPreset", nullptr);
        setParameter (t, ParameterIDs::curveTaper, -0.34);
        setParameter (t, ParameterIDs::curveFocus, 0.34);
    }, 0, 0 }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (StateRestoreTest, RestoringTheSameProgramTellsTheHostNothing)
{
    // Already at 3, which is the program the saved tree holds.
    processor.setCurrentProgram (3);
    host.clear();

    restore (TreadmoorStateBlocks::current());

    EXPECT_EQ (processor.getPrograms().status().current, 3);
    EXPECT_EQ (host.changeNotices, 0);
}

TEST_F (StateRestoreTest, RestoringAProgramDoesNotLookLikeAnEdit)
{
    processor.setCurrentProgram (5);
    host.clear();

    restore (TreadmoorStateBlocks::current());

    // The restore moves the taper and focus; only the restore's own notice reaches the host.
    EXPECT_EQ (processor.getPrograms().status().current, 3);
    EXPECT_EQ (host.programChangeNotices, 1);

    // Once the state is restored, an edit is an edit again.
    setFromHost (ParameterIDs::heelDb, -40.0f);
    // After the restore the selection guard is off again, so a real edit leaves the program.
    EXPECT_EQ (processor.getPrograms().status().current, -1);
}
}
