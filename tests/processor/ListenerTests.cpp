/*
 * Checks how the processor reacts to parameter changes, by where they came from. Host moves of the
 * pedal light a host-control indicator for a time, editor and direct-MIDI moves clear it, and a
 * hold-off time freezes it. Host edits of shaping parameters leave the selected program once, the
 * pedal and the direct-MIDI switch don't, and applying a preset is not counted as an edit. Also
 * covered are the direct-MIDI switch's effect on MIDI learn, and editor pedal writes, which are
 * clamped and sent to the host as one gesture.
 */
#include "ProcessorTest.h"
#include "ParameterIDs.h"

#include <limits>

namespace
{
// Wall-clock milliseconds, read around each move to bound the stored indicator time.
juce::int64 now() { return juce::Time::currentTimeMillis(); }

//==============================================================================
struct SourceCase
{
    const char* name;
    int source;
    // Whether a move from that source should light the indicator.
    bool lights;
};

void PrintTo (const SourceCase& c, std::ostream* stream) { *stream << c.name; }

class HostIndicator : public ProcessorTestWith<SourceCase>
{
protected:
    void movePedalFrom (int source, float value)
    {
        // Sends the value through setParameterValueFromSource with the given source tag.
        processor.setParameterValueFromSource (&parameter (ParameterIDs::pedal), value, source);
    }

    // A non-zero start value, distinct both from 0 and from any time near now, so clearing and
    // leaving untouched can be told apart.
    static constexpr juce::int64 earlierValue = 12345;
};

TEST_P (HostIndicator, LightsForHostMovesAndGoesOutForTheEditorsAndMidis)
{
    processor.hostControlActiveUntilMs.store (earlierValue);
    const auto before = now();
    movePedalFrom (GetParam().source, 0.4f);
    const auto after = now();
    const auto until = processor.hostControlActiveUntilMs.load();

    if (GetParam().lights)
    {
        // A lit indicator stays on until 750 ms after the move; reading the clock before and after
        // the call allows for time passing during it.
        EXPECT_GE (until, before + 750);
        EXPECT_LE (until, after + 750);
    }
    else
    {
        // Editor and direct-MIDI moves clear the time to 0 rather than leaving it as it was.
        EXPECT_EQ (until, 0);
    }
}

TEST_P (HostIndicator, StaysAsItWasWithinTheHoldOff)
{
    processor.hostControlActiveUntilMs.store (earlierValue);
    // A hold-off a minute ahead blocks every source, including those that would otherwise clear
    // the time.
    processor.hostControlHoldoffUntilMs.store (now() + 60000);
    movePedalFrom (GetParam().source, 0.4f);

    EXPECT_EQ (processor.hostControlActiveUntilMs.load(), earlierValue);
}

INSTANTIATE_TEST_SUITE_P (Processor, HostIndicator, testing::Values (
    SourceCase { "Host", ParameterChangeSource::host, true },
    SourceCase { "Editor", ParameterChangeSource::editor, false },
    SourceCase { "DirectMidi", ParameterChangeSource::directMidi, false }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (ProcessorTest, HostAutomationOfThePedalLightsTheIndicatorAndTheEditorPutsItOut)
{
    setFromHost (ParameterIDs::pedal, 0.3f);
    // Lit means the stored time lies in the future.
    EXPECT_GT (processor.hostControlActiveUntilMs.load(), now());

    processor.setPedalFromEditor (0.6f);
    EXPECT_EQ (processor.hostControlActiveUntilMs.load(), 0);
}

TEST_F (ProcessorTest, ShapingParametersDoNotTouchTheIndicator)
{
    // Toe and reverse changes leave this marker exactly as it was.
    processor.hostControlActiveUntilMs.store (777);
    setFromHost (ParameterIDs::toeDb, -3.0f);
    setFromHost (ParameterIDs::invert, 1.0f);
    EXPECT_EQ (processor.hostControlActiveUntilMs.load(), 777);
}

//==============================================================================
struct ProgramEditCase
{
    const char* id;
    float value;
    bool leavesTheProgram;
};

void PrintTo (const ProgramEditCase& c, std::ostream* stream) { *stream << c.id; }

using ProgramEdit = ProcessorTestWith<ProgramEditCase>;

TEST_P (ProgramEdit, ByTheHostMarksTheProgramModifiedOnce)
{
    const auto& c = GetParam();
    processor.setCurrentProgram (3);
    // Created after the selection, so only notices caused by the edits are counted.
    const HostRecorder host (processor);

    setFromHost (c.id, c.value);
    // A second edit, made when the program is already left, must not send another notice.
    setFromHost (c.id, c.value * 0.5f);

    // -1 marks that no program is current.
    EXPECT_EQ (processor.currentProgram.load(), c.leavesTheProgram ? -1 : 3);
    EXPECT_EQ (host.programChangeNotices, c.leavesTheProgram ? 1 : 0);
    // The last chosen factory preset is still remembered after the edit leaves it.
    EXPECT_EQ (processor.lastSelectedFactoryPreset.load(), 3);
}

// Shaping parameters and reverse leave the program; the pedal and the direct-MIDI switch do not.
INSTANTIATE_TEST_SUITE_P (Processor, ProgramEdit, testing::Values (
    ProgramEditCase { ParameterIDs::heelDb, -20.0f, true },
    ProgramEditCase { ParameterIDs::toeDb, -6.0f, true },
    ProgramEditCase { ParameterIDs::curveTaper, 0.5f, true },
    ProgramEditCase { ParameterIDs::curveFocus, -0.5f, true },
    ProgramEditCase { ParameterIDs::invert, 1.0f, true },
    ProgramEditCase { ParameterIDs::pedal, 0.25f, false },
    ProgramEditCase { ParameterIDs::directMidiEnable, 1.0f, false }),
    [] (const auto& info) { return std::string (info.param.id); });

// The preset's own writes go through the same listener, yet must not undo the selection they make.
TEST_F (ProcessorTest, SelectingAProgramIsNotAnEditOfIt)
{
    setFromHost (ParameterIDs::heelDb, -40.0f);
    setFromHost (ParameterIDs::curveFocus, 0.9f);
    // The index is already 3, so the call applies the same preset again instead of switching.
    processor.currentProgram.store (3);
    const HostRecorder host (processor);

    processor.setCurrentProgram (3);

    EXPECT_EQ (processor.currentProgram.load(), 3);
    // Selecting sends one notice of its own, while the preset's writes, which put heel and focus
    // back to its values, add none and don't set the program to -1.
    EXPECT_EQ (host.programChangeNotices, 1);
    EXPECT_EQ (rawValue (ParameterIDs::heelDb), -96.0f);
    EXPECT_EQ (rawValue (ParameterIDs::curveFocus), 0.0f);
    // The flag that marks preset writes is cleared once selection returns.
    EXPECT_FALSE (processor.isApplyingPreset.load());
}

TEST_F (ProcessorTest, AnEditThatLeavesTheValueAsItWasChangesNothing)
{
    processor.setCurrentProgram (3);
    const HostRecorder host (processor);
    // Program 3 sets the heel to -96 dB, as the previous test shows, so this write changes
    // nothing.
    setFromHost (ParameterIDs::heelDb, -96.0f);

    EXPECT_EQ (processor.currentProgram.load(), 3);
    EXPECT_EQ (host.programChangeNotices, 0);
}

//==============================================================================
TEST_F (ProcessorTest, SwitchingDirectMidiOffEndsALearnButKeepsTheAssignment)
{
    // A stored controller and channel and a captured learn are set up by hand.
    processor.midiCc.store (11);
    processor.midiChannel.store (3);
    setFromHost (ParameterIDs::directMidiEnable, 1.0f);
    processor.midiLearnActive.store (true);
    processor.midiLearnCaptured.store (true);

    setFromHost (ParameterIDs::directMidiEnable, 0.0f);

    // Turning direct MIDI off cancels the learn and its capture, while the controller and channel
    // stay stored.
    EXPECT_FALSE (processor.directMidiEnabled.load());
    EXPECT_FALSE (processor.midiLearnActive.load());
    EXPECT_FALSE (processor.midiLearnCaptured.load());
    EXPECT_EQ (processor.midiCc.load(), 11);
    EXPECT_EQ (processor.midiChannel.load(), 3);
}

TEST_F (ProcessorTest, SwitchingDirectMidiOnLeavesALearnRunning)
{
    processor.midiLearnActive.store (true);
    setFromHost (ParameterIDs::directMidiEnable, 1.0f);

    EXPECT_TRUE (processor.directMidiEnabled.load());
    // Turning it on leaves the learn state alone.
    EXPECT_TRUE (processor.midiLearnActive.load());
}

//==============================================================================
struct EditorPedalCase
{
    float position, expected;
};

void PrintTo (const EditorPedalCase& c, std::ostream* stream) { *stream << c.position; }

using EditorPedal = ProcessorTestWith<EditorPedalCase>;

TEST_P (EditorPedal, IsClampedAndReachesTheHostAsOneGesture)
{
    // Starting at 0.5 makes every case, 1.0 included, a real change that the host hears.
    setFromHost (ParameterIDs::pedal, 0.5f);
    const HostRecorder host (processor);
    processor.setPedalFromEditor (GetParam().position);

    auto& pedal = parameter (ParameterIDs::pedal);
    EXPECT_FLOAT_EQ (rawValue (ParameterIDs::pedal), GetParam().expected);
    using Kind = HostRecorder::Kind;
    // Exactly three events, the begin, value and end of one gesture on the pedal's index.
    ASSERT_EQ (host.parameterEvents.size(), 3u);
    EXPECT_EQ (host.eventsFor (pedal.getParameterIndex()), (std::vector<Kind> { Kind::gestureBegin, Kind::value, Kind::gestureEnd }));
    // The value sent to the host is the normalised value the parameter now holds.
    EXPECT_EQ (host.parameterEvents[1].value, pedal.getValue());
    // Once the editor write finishes, the source tag is left at host.
    EXPECT_EQ (processor.parameterChangeSource.load(), ParameterChangeSource::host);
}

// Positions outside [0, 1] clamp to it; +infinity goes to 1 and NaN goes to 0.
INSTANTIATE_TEST_SUITE_P (Processor, EditorPedal, testing::Values (
    EditorPedalCase { 1.7f, 1.0f },
    EditorPedalCase { -0.1f, 0.0f },
    EditorPedalCase { 0.37f, 0.37f },
    EditorPedalCase { 1.0f, 1.0f },
    EditorPedalCase { std::numeric_limits<float>::infinity(), 1.0f },
    EditorPedalCase { std::numeric_limits<float>::quiet_NaN(), 0.0f }));
}
