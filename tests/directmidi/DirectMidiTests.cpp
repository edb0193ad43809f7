/*
 * Tests the path from incoming controller messages to the pedal parameter. processMidi runs the
 * audio-thread step, which only records a pending learned controller or a pending pedal value.
 * flush, the timer step, then turns those into the assignment, a pedal move wrapped in one host
 * gesture, and the enable switch. Learning is started through DirectMidiControls, and the tests
 * check that the channel and controller filters hold, that malformed or out-of-range bytes are
 * ignored, and how toggle, setEnabled and the host's switch work with a running learn and a kept
 * assignment.
 */
#include "DirectMidiFixture.h"
#include "ParameterIDs.h"
#include "editor/DirectMidiControls.h"

namespace
{
using MidiEvents::controller;
using MidiEvents::raw;

// The pedal parameter's step, used as a tolerance for snapped values.
constexpr float pedalStep = 0.0001f;
// The pedal is set here by the host before each test, so a pedal that did not move reads exactly
// 0.2.
constexpr float restingPedal = 0.2f;

class DirectMidiTest : public DirectMidiFixture
{
protected:
    DirectMidiTest()
    {
        setFromHost (ParameterIDs::pedal, restingPedal);
        // Cleared so the setup move is not counted among a test's host events.
        host.clear();
    }

    // The given controller learned, the pedal back at rest and the host's record cleared.
    void assign (int number, int channel)
    {
        // A learned value of 25 also moves the pedal, so the pedal is put back at rest afterwards.
        learn (number, channel, 25);
        setFromHost (ParameterIDs::pedal, restingPedal);
        host.clear();
    }

    void expectUnassigned()
    {
        // A controller of -1 on channel 0 is how an empty assignment reads.
        expectAssignment (-1, 0);
        EXPECT_EQ (DirectMidiControls::toggleText (processor.getDirectMidi().status()), "Direct MIDI: Unassigned");
        EXPECT_EQ (DirectMidiControls::learnButtonText (processor.getDirectMidi().status()), "Learn");
    }

    bool directMidiParameterOn() { return valueOf (ParameterIDs::directMidiEnable) >= 0.5f; }
};

TEST_F (DirectMidiTest, FreshProcessorIsOffAndUnassigned)
{
    EXPECT_FALSE (processor.getDirectMidi().status().enabled);
    EXPECT_FALSE (processor.getDirectMidi().status().isListening());
    expectUnassigned();
}

TEST_F (DirectMidiTest, LearnListensWithDirectMidiSwitchedOn)
{
    // Learn switches Direct MIDI on first, and the host sees that as one begin, value, end
    // gesture.
    DirectMidiControls::clickLearn (processor.getDirectMidi());

    EXPECT_TRUE (processor.getDirectMidi().status().isListening());
    EXPECT_TRUE (processor.getDirectMidi().status().enabled);
    EXPECT_TRUE (directMidiParameterOn());
    EXPECT_EQ (host.eventsFor (indexOf (ParameterIDs::directMidiEnable)),
               (std::vector { HostRecorder::Kind::gestureBegin, HostRecorder::Kind::value, HostRecorder::Kind::gestureEnd }));
    EXPECT_EQ (DirectMidiControls::toggleText (processor.getDirectMidi().status()), "Direct MIDI: Listening...");
    EXPECT_EQ (DirectMidiControls::learnButtonText (processor.getDirectMidi().status()), "Cancel");
}

TEST_F (DirectMidiTest, LearnedControllerBecomesTheAssignmentInOneTick)
{
    DirectMidiControls::clickLearn (processor.getDirectMidi());
    processMidi (raw ({ controller (3, 11, 127) }));

    // Nothing but atomics changes on the audio thread.
    EXPECT_EQ (processor.getDirectMidi().status().controller, -1);
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), restingPedal);

    processor.getDirectMidi().flush();

    expectAssignment (11, 3);
    EXPECT_TRUE (processor.getDirectMidi().status().enabled);
    EXPECT_TRUE (directMidiParameterOn());
    EXPECT_FALSE (processor.getDirectMidi().status().isListening());
    // flush also clears the pending capture, so it is not assigned a second time.
    EXPECT_FALSE (processor.getDirectMidi().pending().learnedController);
    // The learned message's own value, 127, moves the pedal all the way to the toe.
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), 1.0f);
    EXPECT_EQ (DirectMidiControls::toggleText (processor.getDirectMidi().status()), "Direct MIDI: CC 11");
    EXPECT_EQ (DirectMidiControls::learnButtonText (processor.getDirectMidi().status()), "Clear");
}

TEST_F (DirectMidiTest, ProcessorTimerCompletesTheLearn)
{
    DirectMidiControls::clickLearn (processor.getDirectMidi());
    processMidi (raw ({ controller (3, 11, 127) }));

    // No manual flush here: dispatchUntil runs the message loop until the processor's own timer
    // has done the work.
    EXPECT_TRUE (dispatchUntil ([this] { return processor.getDirectMidi().status().controller == 11 && valueOf (ParameterIDs::pedal) == 1.0f; }));
    EXPECT_FALSE (processor.getDirectMidi().status().isListening());
}

TEST_F (DirectMidiTest, MidiPedalMoveIsOneGestureThatDoesNotLightTheHostIndicator)
{
    assign (11, 3);
    setFromHost (ParameterIDs::pedal, 0.6f);
    // A host move lights the indicator; a MIDI move must set it back to 0.
    ASSERT_GT (processor.getHostControl().getLitUntil(), 0);
    host.clear();

    processMidi (raw ({ controller (3, 11, 0) }));
    processor.getDirectMidi().flush();

    EXPECT_EQ (host.eventsFor (indexOf (ParameterIDs::pedal)),
               (std::vector { HostRecorder::Kind::gestureBegin, HostRecorder::Kind::value, HostRecorder::Kind::gestureEnd }));
    // Three events in all: the move touches no other parameter.
    EXPECT_EQ (host.parameterEvents.size(), 3u);
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), 0.0f);
    EXPECT_EQ (processor.getHostControl().getLitUntil(), 0);
    EXPECT_EQ (processor.getGestures().currentSource(), ParameterChangeSource::host);
}

TEST_F (DirectMidiTest, TickWithoutMidiChangesNothing)
{
    assign (11, 3);
    processMidi ({});
    processor.getDirectMidi().flush();

    EXPECT_TRUE (host.parameterEvents.empty());
}

TEST_F (DirectMidiTest, LastControllerValueBeforeTheTickWins)
{
    assign (11, 3);
    // Two values in one block; only the last one, 64, is carried to the flush.
    processMidi (raw ({ controller (3, 11, 0), controller (3, 11, 64) }));
    processor.getDirectMidi().flush();

    // 64 / 127 = 0.503937, snapped to the parameter's 0.0001 step.
    EXPECT_NEAR (valueOf (ParameterIDs::pedal), 0.5039f, pedalStep / 10.0f);

    processMidi (raw ({ controller (3, 11, 127) }));
    // Across two blocks before one flush, 32 wins: 32 / 127 = 0.25197, which snaps to 0.252.
    processMidi (raw ({ controller (3, 11, 32) }));
    processor.getDirectMidi().flush();

    EXPECT_NEAR (valueOf (ParameterIDs::pedal), 0.252f, pedalStep / 10.0f);
    // Six events are two gestures of three, one for each flush that moved the pedal.
    EXPECT_EQ (host.eventsFor (indexOf (ParameterIDs::pedal)).size(), 6u);
}

TEST_F (DirectMidiTest, ValuesAboveTheMidiRangeClampToTheToe)
{
    assign (11, 3);
    // 0xff does not fit in a 7-bit data byte; the value is still clamped to the toe, 1.0.
    processMidi (raw ({ controller (3, 11, 0xff) }));
    processor.getDirectMidi().flush();

    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), 1.0f);
}

// An assigned channel of 0 takes the controller on any channel.
struct ChannelCase
{
    const char* name;
    int assignedChannel;
    int eventChannel;
    int eventNumber;
    bool moves;
};

class DirectMidiChannelFilter : public DirectMidiTest,
                                public testing::WithParamInterface<ChannelCase> {};

TEST_P (DirectMidiChannelFilter, OnlyTheAssignedControllerOnItsChannelMovesThePedal)
{
    const auto c = GetParam();
    assign (11, 3);
    // Reassigns directly, so each case sets its own channel over the learned one.
    processor.getDirectMidi().assign (11, c.assignedChannel);

    processMidi (raw ({ controller (c.eventChannel, c.eventNumber, 100) }));
    processor.getDirectMidi().flush();

    // 100 / 127 = 0.7874, compared within one pedal step because of snapping.
    EXPECT_NEAR (valueOf (ParameterIDs::pedal), c.moves ? 100.0f / 127.0f : restingPedal, pedalStep);
    EXPECT_EQ (host.parameterEvents.empty(), ! c.moves);
}

INSTANTIATE_TEST_SUITE_P (DirectMidi, DirectMidiChannelFilter, testing::Values (
    ChannelCase { "SameChannel", 3, 3, 11, true },
    ChannelCase { "OtherChannel", 3, 4, 11, false },
    ChannelCase { "OtherController", 3, 3, 12, false },
    ChannelCase { "AnyChannelTakesChannel4", 0, 4, 11, true },
    ChannelCase { "AnyChannelTakesChannel16", 0, 16, 11, true },
    ChannelCase { "AnyChannelStillNeedsTheController", 0, 4, 7, false }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (DirectMidiTest, NonControllerEventsAreSkipped)
{
    assign (11, 3);
    // None of these is a complete controller change, so the pedal must stay at rest and the host
    // hear nothing.
    processMidi (raw ({ { 0x92, 11, 100 },                         // note on, channel 3
                              { 0xe2, 11, 100 },                         // pitch bend
                              { 0xf0, 0xb2, 11, 100, 0xf7 },             // system exclusive holding controller-like bytes
                              { 0xb2, 11 } }));                          // truncated controller
    processor.getDirectMidi().flush();

    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), restingPedal);
    EXPECT_TRUE (host.parameterEvents.empty());
}

TEST_F (DirectMidiTest, PendingCaptureIgnoresFurtherControllers)
{
    DirectMidiControls::clickLearn (processor.getDirectMidi());
    // Only the first controller seen while listening is captured; later ones in the same block or
    // the next are ignored, and the pedal moves to 10 / 127.
    processMidi (raw ({ controller (3, 11, 10), controller (5, 7, 100) }));
    processMidi (raw ({ controller (6, 1, 120) }));
    processor.getDirectMidi().flush();

    expectAssignment (11, 3);
    EXPECT_NEAR (valueOf (ParameterIDs::pedal), 10.0f / 127.0f, pedalStep);
}

// Learn switches Direct MIDI on before it listens, so a block that read "off" at its start can still
// see the learn begin half-way through its events.
TEST_F (DirectMidiTest, CaptureWhileOffAssignsWithoutMovingThePedal)
{
    listenWithDirectMidiOff();
    processMidi (raw ({ controller (3, 11, 127) }));

    // The capture is recorded, but no pedal value: the block was handling events as if Direct MIDI
    // were off.
    EXPECT_TRUE (processor.getDirectMidi().pending().learnedController);
    EXPECT_FALSE (processor.getDirectMidi().pending().pedal);

    processor.getDirectMidi().flush();

    expectAssignment (11, 3);
    EXPECT_TRUE (processor.getDirectMidi().status().enabled);
    EXPECT_TRUE (directMidiParameterOn());
    EXPECT_FALSE (processor.getDirectMidi().status().isListening());
    // The learn assigns and switches on, but the capturing message does not move the pedal.
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), restingPedal);
}

TEST_F (DirectMidiTest, ControllersAreIgnoredWhileOffAndNotListening)
{
    assign (11, 3);
    processor.getDirectMidi().toggle();
    ASSERT_FALSE (processor.getDirectMidi().status().enabled);
    host.clear();

    processMidi (raw ({ controller (3, 11, 100), controller (4, 1, 5) }));

    // Neither a pedal value nor a capture is recorded, so flush has nothing to do.
    EXPECT_FALSE (processor.getDirectMidi().pending().pedal);
    EXPECT_FALSE (processor.getDirectMidi().pending().learnedController);
    processor.getDirectMidi().flush();
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), restingPedal);
    EXPECT_TRUE (host.parameterEvents.empty());
}

TEST_F (DirectMidiTest, ToggleSwitchesOnAndOffKeepingTheAssignment)
{
    assign (11, 3);

    processor.getDirectMidi().toggle();
    EXPECT_FALSE (processor.getDirectMidi().status().enabled);
    EXPECT_FALSE (directMidiParameterOn());
    // Switched off, the text still names the kept controller.
    EXPECT_EQ (DirectMidiControls::toggleText (processor.getDirectMidi().status()), "Direct MIDI: CC 11");

    processor.getDirectMidi().toggle();
    EXPECT_TRUE (processor.getDirectMidi().status().enabled);
    EXPECT_TRUE (directMidiParameterOn());
    expectAssignment (11, 3);
    // Six events are two switch gestures, one for each toggle.
    EXPECT_EQ (host.eventsFor (indexOf (ParameterIDs::directMidiEnable)).size(), 6u);
}

TEST_F (DirectMidiTest, SwitchingToTheCurrentStateTellsTheHostNothing)
{
    // Already off in a fresh processor, so nothing is reported.
    processor.getDirectMidi().setEnabled (false);
    EXPECT_TRUE (host.parameterEvents.empty());

    assign (11, 3);
    // The learn in assign already switched Direct MIDI on, so this is also a no-op for the host.
    processor.getDirectMidi().setEnabled (true);

    EXPECT_TRUE (host.parameterEvents.empty());
    EXPECT_TRUE (processor.getDirectMidi().status().enabled);
}

TEST_F (DirectMidiTest, HostSwitchingOffWhileListeningEndsTheLearnWithoutAssigning)
{
    DirectMidiControls::clickLearn (processor.getDirectMidi());
    processMidi (raw ({ controller (3, 11, 127) }));

    // The host switches off while a capture is pending; the flush afterwards must not assign it.
    setFromHost (ParameterIDs::directMidiEnable, 0.0f);
    processor.getDirectMidi().flush();

    EXPECT_FALSE (processor.getDirectMidi().status().enabled);
    EXPECT_FALSE (processor.getDirectMidi().status().isListening());
    expectUnassigned();
}

TEST_F (DirectMidiTest, HostSwitchingOffKeepsTheAssignment)
{
    assign (11, 3);
    setFromHost (ParameterIDs::directMidiEnable, 0.0f);

    EXPECT_FALSE (processor.getDirectMidi().status().enabled);
    expectAssignment (11, 3);

    setFromHost (ParameterIDs::directMidiEnable, 1.0f);
    EXPECT_TRUE (processor.getDirectMidi().status().enabled);
}

TEST_F (DirectMidiTest, ControllerNumberAboveTheMidiRangeCannotBecomeTheAssignment)
{
    DirectMidiControls::clickLearn (processor.getDirectMidi());
    // The controller byte 0x85 is above 127: listening ends and the switch stays on, but nothing
    // is assigned.
    processMidi (raw ({ { 0xb2, 0x85, 0x40 } }));
    processor.getDirectMidi().flush();

    EXPECT_FALSE (processor.getDirectMidi().status().isListening());
    EXPECT_TRUE (processor.getDirectMidi().status().enabled);
    expectUnassigned();
}

TEST_F (DirectMidiTest, ControllerNumberAboveTheMidiRangeDoesNotAliasTheAssignment)
{
    assign (11, 3);
    // 0x80 + 11 is 139, which would read as 11 if the top bit were dropped; it must not move the
    // pedal.
    processMidi (raw ({ { 0xb2, 0x80 + 11, 100 } }));
    processor.getDirectMidi().flush();

    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), restingPedal);
    EXPECT_TRUE (host.parameterEvents.empty());
}

TEST_F (DirectMidiTest, SwitchingDirectMidiOffEndsALearnButKeepsTheAssignment)
{
    processor.getDirectMidi().assign (11, 3);
    setFromHost (ParameterIDs::directMidiEnable, 1.0f);
    processor.getDirectMidi().learn();
    // The capture is made directly, leaving a learned controller pending.
    processController (5, 7, 64);
    ASSERT_TRUE (processor.getDirectMidi().pending().learnedController);

    // Switching off clears the pending capture at once, without a flush, and keeps the old
    // assignment.
    setFromHost (ParameterIDs::directMidiEnable, 0.0f);

    EXPECT_FALSE (processor.getDirectMidi().status().enabled);
    EXPECT_FALSE (processor.getDirectMidi().status().isListening());
    EXPECT_FALSE (processor.getDirectMidi().pending().learnedController);
    expectAssignment (11, 3);
}

TEST_F (DirectMidiTest, SwitchingDirectMidiOnLeavesALearnRunning)
{
    listenWithDirectMidiOff();
    // Switching on through the host does not cancel a learn already listening.
    setFromHost (ParameterIDs::directMidiEnable, 1.0f);

    EXPECT_TRUE (processor.getDirectMidi().status().enabled);
    EXPECT_TRUE (processor.getDirectMidi().status().isListening());
}
}
