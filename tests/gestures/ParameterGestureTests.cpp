#include "ProcessorTest.h"
#include "ParameterIDs.h"

#include <limits>

namespace
{
juce::int64 now() { return juce::Time::currentTimeMillis(); }

//==============================================================================
struct SourceCase
{
    const char* name;
    ParameterChangeSource source;
    bool lights;
};

void PrintTo (const SourceCase& c, std::ostream* stream) { *stream << c.name; }

class HostIndicator : public ProcessorTestWith<SourceCase>
{
protected:
    void movePedalFrom (ParameterChangeSource source, float value)
    {
        processor.getGestures().set (&parameter (ParameterIDs::pedal), value, source);
    }

    static constexpr juce::int64 earlierValue = 12345;
};

TEST_P (HostIndicator, LightsForHostMovesAndGoesOutForTheEditorsAndMidis)
{
    lightHostControlUntil (earlierValue);
    const auto before = now();
    movePedalFrom (GetParam().source, 0.4f);
    const auto after = now();
    const auto until = processor.getHostControl().getLitUntil();

    if (GetParam().lights)
    {
        EXPECT_GE (until, before + 750);
        EXPECT_LE (until, after + 750);
    }
    else
    {
        EXPECT_EQ (until, 0);
    }
}

TEST_P (HostIndicator, StaysAsItWasWithinTheHoldOff)
{
    lightHostControlUntil (earlierValue);
    holdOffHostControlUntil (now() + 60000);
    movePedalFrom (GetParam().source, 0.4f);

    EXPECT_EQ (processor.getHostControl().getLitUntil(), earlierValue);
}

INSTANTIATE_TEST_SUITE_P (Processor, HostIndicator, testing::Values (
    SourceCase { "Host", ParameterChangeSource::host, true },
    SourceCase { "Editor", ParameterChangeSource::editor, false },
    SourceCase { "DirectMidi", ParameterChangeSource::directMidi, false }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (ProcessorTest, HostAutomationOfThePedalLightsTheIndicatorAndTheEditorPutsItOut)
{
    setFromHost (ParameterIDs::pedal, 0.3f);
    EXPECT_GT (processor.getHostControl().getLitUntil(), now());

    processor.setPedalFromEditor (0.6f);
    EXPECT_EQ (processor.getHostControl().getLitUntil(), 0);
}

TEST_F (ProcessorTest, ShapingParametersDoNotTouchTheIndicator)
{
    lightHostControlUntil (777);
    setFromHost (ParameterIDs::toeDb, -3.0f);
    setFromHost (ParameterIDs::invert, 1.0f);
    EXPECT_EQ (processor.getHostControl().getLitUntil(), 777);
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
    const HostRecorder host (processor);

    setFromHost (c.id, c.value);
    setFromHost (c.id, c.value * 0.5f);

    EXPECT_EQ (processor.currentProgram.load(), c.leavesTheProgram ? -1 : 3);
    EXPECT_EQ (host.programChangeNotices, c.leavesTheProgram ? 1 : 0);
    EXPECT_EQ (processor.lastSelectedFactoryPreset.load(), 3);
}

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
    processor.currentProgram.store (3);
    const HostRecorder host (processor);

    processor.setCurrentProgram (3);

    EXPECT_EQ (processor.currentProgram.load(), 3);
    EXPECT_EQ (host.programChangeNotices, 1);
    EXPECT_EQ (rawValue (ParameterIDs::heelDb), -96.0f);
    EXPECT_EQ (rawValue (ParameterIDs::curveFocus), 0.0f);
    EXPECT_FALSE (processor.isApplyingPreset.load());
}

TEST_F (ProcessorTest, AnEditThatLeavesTheValueAsItWasChangesNothing)
{
    processor.setCurrentProgram (3);
    const HostRecorder host (processor);
    setFromHost (ParameterIDs::heelDb, -96.0f);

    EXPECT_EQ (processor.currentProgram.load(), 3);
    EXPECT_EQ (host.programChangeNotices, 0);
}

//==============================================================================
TEST_F (ProcessorTest, SwitchingDirectMidiOffEndsALearnButKeepsTheAssignment)
{
    processor.getDirectMidi().assign (11, 3);
    setFromHost (ParameterIDs::directMidiEnable, 1.0f);
    processor.getDirectMidi().learn();
    processController (5, 7, 64);
    ASSERT_TRUE (processor.getDirectMidi().pending().learnedController);

    setFromHost (ParameterIDs::directMidiEnable, 0.0f);

    EXPECT_FALSE (processor.getDirectMidi().status().enabled);
    EXPECT_FALSE (processor.getDirectMidi().status().isListening());
    EXPECT_FALSE (processor.getDirectMidi().pending().learnedController);
    EXPECT_EQ (processor.getDirectMidi().status().controller, 11);
    EXPECT_EQ (processor.getDirectMidi().status().channel, 3);
}

TEST_F (ProcessorTest, SwitchingDirectMidiOnLeavesALearnRunning)
{
    listenWithDirectMidiOff();
    setFromHost (ParameterIDs::directMidiEnable, 1.0f);

    EXPECT_TRUE (processor.getDirectMidi().status().enabled);
    EXPECT_TRUE (processor.getDirectMidi().status().isListening());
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
    setFromHost (ParameterIDs::pedal, 0.5f);
    const HostRecorder host (processor);
    processor.setPedalFromEditor (GetParam().position);

    auto& pedal = parameter (ParameterIDs::pedal);
    EXPECT_FLOAT_EQ (rawValue (ParameterIDs::pedal), GetParam().expected);
    using Kind = HostRecorder::Kind;
    ASSERT_EQ (host.parameterEvents.size(), 3u);
    EXPECT_EQ (host.eventsFor (pedal.getParameterIndex()), (std::vector<Kind> { Kind::gestureBegin, Kind::value, Kind::gestureEnd }));
    EXPECT_EQ (host.parameterEvents[1].value, pedal.getValue());
    EXPECT_EQ (processor.getGestures().currentSource(), ParameterChangeSource::host);
}

INSTANTIATE_TEST_SUITE_P (Processor, EditorPedal, testing::Values (
    EditorPedalCase { 1.7f, 1.0f },
    EditorPedalCase { -0.1f, 0.0f },
    EditorPedalCase { 0.37f, 0.37f },
    EditorPedalCase { 1.0f, 1.0f },
    EditorPedalCase { std::numeric_limits<float>::infinity(), 1.0f },
    EditorPedalCase { std::numeric_limits<float>::quiet_NaN(), 0.0f }));
}
