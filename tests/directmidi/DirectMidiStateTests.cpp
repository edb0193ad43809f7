/*
 * Tests how a saved state brings back the Direct MIDI assignment from three layouts: the
 * DIRECT_MIDI child record, the older midiCC and midiChannel properties on the root, and the
 * oldest block. Each test builds a tree from TreadmoorStateBlocks, hands it to the fixture's
 * restore, and checks through expectRestored that the processor's status, the directMidiEnable
 * parameter and the live tree all agree on the cleaned assignment. The later suites look at the
 * switch alone. When the record and the stored parameter disagree, the host must hear the switch
 * in force, must still be able to move it afterwards, and the saved bytes must stay as they were
 * stored.
 */
#include "DirectMidiFixture.h"
#include "ParameterIDs.h"
#include "editor/DirectMidiControls.h"

#include <functional>
#include <optional>

namespace
{
// The controller, channel and switch a restore should end with; a controller of -1 means
// unassigned, and the cases pair it with channel 0 and the switch off.
struct Assignment
{
    int cc;
    int channel;
    bool on;
};

class DirectMidiStateTest : public DirectMidiFixture
{
protected:
    // Checks three views of one assignment: the Direct MIDI status, the directMidiEnable parameter
    // and the DIRECT_MIDI child of the live tree. Any one of them left behind by a restore fails
    // here.
    void expectRestored (Assignment expected)
    {
        EXPECT_EQ (processor.getDirectMidi().status().controller, expected.cc);
        EXPECT_EQ (processor.getDirectMidi().status().channel, expected.channel);
        EXPECT_EQ (processor.getDirectMidi().status().enabled, expected.on);
        // The parameter is a normalised float, so 0.5 is the line between off and on.
        EXPECT_EQ (valueOf (ParameterIDs::directMidiEnable) >= 0.5f, expected.on);

        // The live tree carries the cleaned assignment in the current form only.
        const auto& state = processor.getValueTreeState().state;
        const auto child = state.getChildWithName ("DIRECT_MIDI");
        ASSERT_TRUE (child.isValid());
        EXPECT_EQ ((int) child.getProperty ("cc"), expected.cc);
        EXPECT_EQ ((int) child.getProperty ("channel"), expected.channel);
        EXPECT_EQ ((bool) child.getProperty ("enabled"), expected.on);
        // The older root properties must be gone after any restore, so a later save writes the
        // assignment only in the child.
        EXPECT_FALSE (state.hasProperty ("midiCC"));
        EXPECT_FALSE (state.hasProperty ("midiChannel"));
    }
};

// A named set of raw properties written on the DIRECT_MIDI child, and the assignment the restore
// must clean them into.
struct ChildCase
{
    const char* name;
    juce::NamedValueSet properties;
    Assignment expected;
};

class DirectMidiChild : public DirectMidiStateTest,
                        public testing::WithParamInterface<ChildCase> {};

TEST_P (DirectMidiChild, IsCleanedIntoTheAssignment)
{
    // Swaps the current block's child for an empty one, so only the case's properties reach the
    // restore; "NothingStored" thus restores an empty child.
    auto tree = TreadmoorStateBlocks::current();
    tree.removeChild (tree.getChildWithName ("DIRECT_MIDI"), nullptr);
    tree.appendChild (juce::ValueTree ("DIRECT_MIDI", {}), nullptr);

    // Every value is a string, so the restore has to parse them; "EnabledAsWord" shows that "true"
    // counts as on.
    for (const auto& property : GetParam().properties)
        tree.getChildWithName ("DIRECT_MIDI").setProperty (property.name, property.value, nullptr);

    restore (tree);

    expectRestored (GetParam().expected);
}

// Cases as cleaning rules: a controller outside -1 to 127 becomes -1, and a channel outside 0 to
// 16 becomes 0. The switch stays on only when the result is still assigned. For example, cc 200 on
// channel 3 gives { -1, 3, false }, while channel 17 with cc 11 gives { 11, 0, false }.
INSTANTIATE_TEST_SUITE_P (StateRestore, DirectMidiChild, testing::Values (
    ChildCase { "Assigned", { { "enabled", "1" }, { "cc", "11" }, { "channel", "3" } }, { 11, 3, true } },
    ChildCase { "AssignedOnAnyChannel", { { "enabled", "1" }, { "cc", "0" }, { "channel", "0" } }, { 0, 0, true } },
    ChildCase { "AssignedButOff", { { "enabled", "0" }, { "cc", "11" }, { "channel", "3" } }, { 11, 3, false } },
    ChildCase { "OnButUnassigned", { { "enabled", "1" }, { "cc", "-1" }, { "channel", "0" } }, { -1, 0, false } },
    ChildCase { "ControllerAboveRange", { { "enabled", "1" }, { "cc", "200" }, { "channel", "3" } }, { -1, 3, false } },
    ChildCase { "ChannelAboveRange", { { "enabled", "1" }, { "cc", "11" }, { "channel", "17" } }, { 11, 0, false } },
    ChildCase { "NegativeChannel", { { "enabled", "1" }, { "cc", "127" }, { "channel", "-2" } }, { 127, 0, false } },
    ChildCase { "EnabledAsWord", { { "enabled", "true" }, { "cc", "64" }, { "channel", "16" } }, { 64, 16, true } },
    ChildCase { "NothingStored", {}, { -1, 0, false } }),
    [] (const auto& info) { return std::string (info.param.name); });

// The older properties as strings on the root; each is optional, so a case can leave out either
// one or both.
struct LegacyCase
{
    const char* name;
    std::optional<juce::String> midiCC;
    std::optional<juce::String> midiChannel;
    Assignment expected;
};

class OlderDirectMidiProperties : public DirectMidiStateTest,
                                  public testing::WithParamInterface<LegacyCase> {};

TEST_P (OlderDirectMidiProperties, BecomeTheAssignment)
{
    const auto c = GetParam();
    // The block's own midiCC and midiChannel are removed first, so only the case's strings are
    // restored.
    auto tree = TreadmoorStateBlocks::olderDirectMidi();
    tree.removeProperty ("midiCC", nullptr);
    tree.removeProperty ("midiChannel", nullptr);

    if (c.midiCC.has_value())
        tree.setProperty ("midiCC", *c.midiCC, nullptr);

    if (c.midiChannel.has_value())
        tree.setProperty ("midiChannel", *c.midiChannel, nullptr);

    // expectRestored also checks that these root properties no longer appear in the live tree.
    restore (tree);

    expectRestored (c.expected);
}

// Fractions are normalised values of the controller range -1 to 127 and the channel range 0 to 16.
INSTANTIATE_TEST_SUITE_P (StateMigration, OlderDirectMidiProperties, testing::Values (
    LegacyCase { "FractionalController", "0.5", "2", { 63, 2, true } },
    LegacyCase { "FullFractionIs127", "1.0", "1", { 127, 1, true } },
    LegacyCase { "IntegerOneIsController1", "1", "1", { 1, 1, true } },
    LegacyCase { "FractionalChannel", "11", "0.5", { 11, 8, true } },
    LegacyCase { "ExponentMarksAFraction", "1e0", "3", { 127, 3, true } },
    LegacyCase { "SurroundingSpaces", " 12 ", " 3", { 12, 3, true } },
    LegacyCase { "ControllerWithoutChannel", "64", std::nullopt, { -1, 0, false } },
    LegacyCase { "ChannelWithoutController", std::nullopt, "2", { -1, 0, false } },
    LegacyCase { "Unassigned", "-1", "0", { -1, 0, false } },
    LegacyCase { "ZeroFractionIsUnassigned", "0.0", "0", { -1, 0, false } },
    LegacyCase { "ControllerAboveRange", "200", "1", { -1, 0, false } },
    LegacyCase { "ChannelAboveRange", "11", "17", { -1, 0, false } },
    LegacyCase { "NothingStored", std::nullopt, std::nullopt, { -1, 0, false } }),
    [] (const auto& info) { return std::string (info.param.name); });

// The oldest block must give the same assignment as the FractionalController case, along with its
// curve values.
TEST_F (DirectMidiStateTest, OldestLayoutMigratesBothCurveAndAssignment)
{
    restore (TreadmoorStateBlocks::oldest());

    EXPECT_NEAR (valueOf (ParameterIDs::curveTaper), -0.64f, 0.0005f);
    EXPECT_NEAR (valueOf (ParameterIDs::curveFocus), -0.15f, 0.0005f);
    expectRestored ({ 63, 2, true });
}

// For this to pass, the current block must assign CC 11 on channel 3 with the switch on.
TEST_F (DirectMidiStateTest, RestoredAssignmentDrivesThePedal)
{
    restore (TreadmoorStateBlocks::current());
    processMidi (MidiEvents::raw ({ MidiEvents::controller (3, 11, 127) }));
    // The audio-thread step only records the value; flush is what writes the pedal parameter.
    processor.getDirectMidi().flush();

    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), 1.0f);
}

// A learn left with a captured controller on channel 2: the restore must drop both the listening
// and the capture.
TEST_F (DirectMidiStateTest, RestoreDuringALearnEndsItWithoutAssigning)
{
    DirectMidiControls::clickLearn (processor.getDirectMidi());
    processMidi (MidiEvents::raw ({ MidiEvents::controller (2, 7, 90) }));

    // The flush after the restore proves the captured controller is not assigned later by the
    // timer step.
    restore (TreadmoorStateBlocks::olderCurveModel());
    processor.getDirectMidi().flush();

    EXPECT_FALSE (processor.getDirectMidi().status().isListening());
    expectRestored ({ -1, 0, false });
    EXPECT_EQ (DirectMidiControls::toggleText (processor.getDirectMidi().status()), "Direct MIDI: Unassigned");
}

// A record (or the older properties) can switch Direct MIDI on beside a stored "directMidiEnable" of 0. The
// host hears of the switch as of every other restored value, while the state saved afterwards keeps the
// stored value as it was, byte for byte; that holds in a session where the host has used the switch, as in
// a fresh one.
TEST_F (DirectMidiStateTest, ASwitchTurnedOnByTheRecordReachesTheHostAndLeavesTheSavedBytes)
{
    // Stores 0 for directMidiEnable while the current block's record keeps the switch on, so the
    // two disagree.
    auto tree = TreadmoorStateBlocks::current();
    TreadmoorStateBlocks::setParameter (tree, ParameterIDs::directMidiEnable, 0.0);

    // The same restore runs on a fresh instance and on one whose host has already moved the
    // switch.
    for (const auto usedBefore : { false, true })
    {
        SCOPED_TRACE (usedBefore ? "the host has used the switch" : "a fresh instance");
        TreadmoorAudioProcessor other;
        HostRecorder otherHost (other);

        if (usedBefore)
        {
            // On then off leaves the host's value at 0, the same value the block stores.
            for (const auto value : { 1.0f, 0.0f })
                other.getValueTreeState().getParameter (ParameterIDs::directMidiEnable)->setValueNotifyingHost (value);

            juce::MemoryBlock ignored;
            other.getStateInformation (ignored);  // the parameter tree has caught up with the switch
        }

        // Cleared so that only the events caused by the restore are inspected.
        otherHost.clear();
        const auto block = TreadmoorStateBlocks::wrap (tree);
        other.setStateInformation (block.getData(), (int) block.getSize());

        const auto index = other.getValueTreeState().getParameter (ParameterIDs::directMidiEnable)->getParameterIndex();
        ASSERT_FALSE (otherHost.parameterEvents.empty());
        // The host's last parameter event must be the switch going to 1, whatever else the restore
        // reports.
        EXPECT_EQ (otherHost.parameterEvents.back().parameterIndex, index);
        EXPECT_EQ (otherHost.parameterEvents.back().value, 1.0f);
        EXPECT_TRUE (other.getDirectMidi().status().enabled);

        juce::MemoryBlock saved;
        other.getStateInformation (saved);
        // The saved bytes match the block, so the stored 0 survives even though the switch is on.
        EXPECT_EQ (saved, block);
    }
}

// In a session where the host has used the switch before, its next move after a restore must still reach
// the processor, whichever way the restored switch and the stored parameter value disagreed.
struct HostSwitchCase
{
    const char* name;
    // A factory, so each run builds a fresh tree.
    std::function<juce::ValueTree()> tree;
    bool restoredOn;
};

class HostSwitchAfterRestore : public DirectMidiStateTest,
                               public testing::WithParamInterface<HostSwitchCase> {};

TEST_P (HostSwitchAfterRestore, ReachesTheProcessor)
{
    const auto c = GetParam();
    // Moving the switch on and then off gives the host a history with it before the restore.
    setFromHost (ParameterIDs::directMidiEnable, 1.0f);
    setFromHost (ParameterIDs::directMidiEnable, 0.0f);
    restore (c.tree());
    ASSERT_EQ (processor.getDirectMidi().status().enabled, c.restoredOn);

    // The host moves the switch to the opposite of the restored state; both the status and the
    // parameter must follow.
    setFromHost (ParameterIDs::directMidiEnable, c.restoredOn ? 0.0f : 1.0f);

    EXPECT_EQ (processor.getDirectMidi().status().enabled, ! c.restoredOn);
    EXPECT_EQ (valueOf (ParameterIDs::directMidiEnable) >= 0.5f, ! c.restoredOn);
}

INSTANTIATE_TEST_SUITE_P (StateRestore, HostSwitchAfterRestore, testing::Values (
    HostSwitchCase { "OnFromOlderPropertiesWithTheSwitchStoredOff", [] { return TreadmoorStateBlocks::oldest(); }, true },
    HostSwitchCase { "OffForAnUnassignedChildWithTheSwitchStoredOn", []
    {
        auto tree = TreadmoorStateBlocks::current();
        // An unassigned controller in an otherwise current record turns the switch off, by the
        // cleaning rule.
        tree.getChildWithName ("DIRECT_MIDI").setProperty ("cc", -1, nullptr);
        return tree;
    }, false },
    HostSwitchCase { "OnAsStored", [] { return TreadmoorStateBlocks::current(); }, true }),
    [] (const auto& info) { return std::string (info.param.name); });

// Whichever way the record and the stored "directMidiEnable" disagree, the host is told of the switch in
// force, and only when it saw otherwise; what the state stored is what is saved again, byte for byte.
struct SwitchReportCase
{
    const char* name;
    // The switch the host sets before the restore.
    bool onBefore;
    double storedParameter;
    bool recordOn;  // the DIRECT_MIDI record's switch, which the restore follows
    // Whether any directMidiEnable event is expected from the restore.
    bool hostTold;
};

class RestoredSwitch : public DirectMidiStateTest,
                       public testing::WithParamInterface<SwitchReportCase> {};

TEST_P (RestoredSwitch, ReachesTheHostAndLeavesTheSavedStateAsStored)
{
    const auto c = GetParam();
    setFromHost (ParameterIDs::directMidiEnable, c.onBefore ? 1.0f : 0.0f);

    auto tree = TreadmoorStateBlocks::current();
    TreadmoorStateBlocks::setParameter (tree, ParameterIDs::directMidiEnable, c.storedParameter);
    tree.getChildWithName ("DIRECT_MIDI").setProperty ("enabled", c.recordOn, nullptr);
    const auto block = TreadmoorStateBlocks::wrap (tree);
    // Cleared after the block is built, so the host move from setup is not counted.
    host.clear();

    restore (block);

    ASSERT_EQ (processor.getDirectMidi().status().enabled, c.recordOn);
    EXPECT_EQ (valueOf (ParameterIDs::directMidiEnable) >= 0.5f, c.recordOn);
    std::vector<float> told;

    // Any gesture event fails here; only value events may come from a restore.
    for (const auto& event : host.parameterEvents)
    {
        EXPECT_EQ (event.kind, HostRecorder::Kind::value) << "a restore makes no gestures";

        if (event.parameterIndex == indexOf (ParameterIDs::directMidiEnable))
            told.push_back (event.value);
    }

    // In the four cases below, the host is told exactly when the record's switch differs from the
    // stored parameter value.
    EXPECT_EQ (! told.empty(), c.hostTold);

    if (! told.empty())
        EXPECT_EQ (told.back(), c.recordOn ? 1.0f : 0.0f);

    // Saving right after the restore must give back the stored state unchanged.
    EXPECT_EQ (save().toString(), block.toString());
}

INSTANTIATE_TEST_SUITE_P (StateRestore, RestoredSwitch, testing::Values (
    SwitchReportCase { "OnByTheRecordOverAStoredOffWhileOn",  true,  0.0, true,  true },
    SwitchReportCase { "OffByTheRecordOverAStoredOn",         true,  1.0, false, true },
    SwitchReportCase { "OnAsStoredAndAsTheHostSawIt",         true,  1.0, true,  false },
    SwitchReportCase { "OffAsStoredAndAsTheHostSawIt",        false, 0.0, false, false }),
    [] (const auto& info) { return std::string (info.param.name); });
}
