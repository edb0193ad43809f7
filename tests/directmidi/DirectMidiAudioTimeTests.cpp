#include "DirectMidiFixture.h"
#include "SameSamples.h"
#include "ParameterIDs.h"
#include "editor/DirectMidiControls.h"

#include <juce_audio_basics/juce_audio_basics.h>

// The assigned controller moves the sound in the block it arrives in, at its own sample, before the
// processor's timer has told the host; nothing here runs the message loop, as in an offline render.
namespace
{
constexpr int blockLength = 512;
constexpr int rampLength = 960;  // 20 ms at 48 kHz
constexpr float restingPedal = 0.2f;

struct Controller
{
    int sample;
    int channel;
    int number;
    int value;
};

// As raw bytes, so that a data byte above the MIDI range reaches the processor unmasked.
juce::MidiBuffer controllers (const std::vector<Controller>& events)
{
    juce::MidiBuffer midi;

    for (const auto& event : events)
    {
        const juce::uint8 bytes[] { (juce::uint8) (0xb0 + event.channel - 1), (juce::uint8) event.number, (juce::uint8) event.value };
        midi.addEvent (bytes, 3, event.sample);
    }

    return midi;
}

// Direct MIDI on, CC 11 on channel 3 assigned, the pedal resting at 0.2 and the gain steady there.
constexpr DirectMidiFixture::Settled settled { 11, 3, {}, restingPedal, blockLength };

class DirectMidiAtAudioTime : public DirectMidiFixture
{
protected:
    DirectMidiAtAudioTime()
    {
        assignAndSettle (processor, settled);
        assignAndSettle (reference, settled);
        host.clear();
    }

    // The gain law at the pedal position the "pedal" parameter takes when set to value / 127, as the
    // timer sets it.
    float gainForControllerValue (int value) { return gainAtPosition (std::min (1.0f, (float) value / 127.0f)); }

    TreadmoorAudioProcessor reference;
};

struct TimingCase
{
    const char* name;
    std::vector<Controller> events;
    std::vector<Controller> moving;  // the ones that must move the sound
};

void PrintTo (const TimingCase& c, std::ostream* stream) { *stream << c.name; }

class DirectMidiTiming : public DirectMidiAtAudioTime,
                         public testing::WithParamInterface<TimingCase> {};

TEST_P (DirectMidiTiming, EachAssignedControllerStartsItsRampAtItsOwnSample)
{
    const auto& c = GetParam();
    std::vector<std::pair<int, float>> targets;

    for (const auto& event : c.moving)
        targets.emplace_back (event.sample, gainForControllerValue (event.value));

    const auto gains = gainsFrom (processor, controllers (c.events));

    EXPECT_TRUE (sameSamples (gains, rampThrough (targetGain(), targets, (int) gains.size())));

    // Only atomics for the timer so far: the host has heard nothing and "Position" has not moved.
    EXPECT_TRUE (host.parameterEvents.empty());
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), restingPedal);
}

INSTANTIATE_TEST_SUITE_P (DirectMidi, DirectMidiTiming, testing::Values (
    TimingCase { "OneAtSample100", { { 100, 3, 11, 64 } }, { { 100, 3, 11, 64 } } },
    TimingCase { "OneAtTheLastSample", { { 511, 3, 11, 127 } }, { { 511, 3, 11, 127 } } },
    TimingCase { "SeveralEachAtItsSample", { { 40, 3, 11, 0 }, { 200, 3, 11, 127 }, { 200, 3, 11, 90 }, { 450, 3, 11, 30 } },
                                           { { 40, 3, 11, 0 }, { 200, 3, 11, 127 }, { 200, 3, 11, 90 }, { 450, 3, 11, 30 } } },
    TimingCase { "OthersAmongThemAreIgnored", { { 100, 4, 11, 127 }, { 150, 3, 12, 127 }, { 300, 3, 11, 5 }, { 310, 16, 11, 127 } },
                                              { { 300, 3, 11, 5 } } },
    TimingCase { "ValueAboveTheMidiRangeIsTheToe", { { 64, 3, 11, 0xff } }, { { 64, 3, 11, 0xff } } }),
    [] (const auto& info) { return std::string (info.param.name); });
}

TEST_F (DirectMidiAtAudioTime, ControllerAtSampleZeroSoundsAsThePedalSetBeforeTheBlock)
{
    for (const auto value : { 0, 1, 63, 64, 100, 126, 127 })
    {
        for (const auto rampRunning : { false, true })
        {
            SCOPED_TRACE ("value " + std::to_string (value) + (rampRunning ? ", 5 ms into a ramp" : ", steady"));

            // The last case's controller position is handed over first, so that the settling below moves the pedal.
            processor.getDirectMidi().flush();

            for (auto* p : { &processor, &reference })
            {
                assignAndSettle (*p, settled);

                if (rampRunning)
                {
                    setPedalAsHost (*p, 0.9f);
                    gainsOf (*p, 240);
                }
            }

            setPedalAsHost (reference, (float) value / 127.0f);
            const auto played = gainsFrom (processor, controllers ({ { 0, 3, 11, value } }));
            EXPECT_TRUE (sameSamples (played, gainsFrom (reference, {})));
        }
    }
}

TEST_F (DirectMidiAtAudioTime, BlocksWithoutTheAssignedControllerSoundAsBlocksWithoutMidi)
{
    auto others = controllers ({ { 10, 4, 11, 127 }, { 20, 3, 12, 127 }, { 30, 1, 11, 0 }, { 35, 3, 11 + 128, 0 } });
    const juce::uint8 sysEx[] { 0xf0, 0xb2, 11, 100, 0xf7 };
    const juce::uint8 truncated[] { 0xb2, 11 };
    others.addEvent (juce::MidiMessage::noteOn (3, 60, 0.5f), 40);
    others.addEvent (sysEx, (int) std::size (sysEx), 50);
    others.addEvent (truncated, (int) std::size (truncated), 60);

    // With a ramp running through the blocks, which a stray restart would show.
    for (auto* p : { &processor, &reference })
        setPedalAsHost (*p, 0.7f);

    EXPECT_TRUE (sameSamples (gainsFrom (processor, others), gainsFrom (reference, {})));

    // With Direct MIDI off the assigned controller is such a message too.
    for (auto* p : { &processor, &reference })
    {
        p->getDirectMidi().setEnabled (false);
        setPedalAsHost (*p, 0.4f);
    }

    EXPECT_TRUE (sameSamples (gainsFrom (processor, controllers ({ { 100, 3, 11, 0 } })), gainsFrom (reference, {})));
}

// The parameter keeps to its 0.0001 step, which 64 / 127 is not on: the sound goes to the position the
// parameter will hold, so that when the timer sets it nothing moves, for every controller value.
TEST_F (DirectMidiAtAudioTime, TimerCatchesUpInOneGestureAndTheSoundDoesNotMoveAgain)
{
    using Kind = HostRecorder::Kind;

    for (int value = 0; value < 128; ++value)
    {
        SCOPED_TRACE ("controller value " + std::to_string (value));
        host.clear();

        const auto played = gainsFrom (processor, controllers ({ { 100, 3, 11, value } }));
        ASSERT_TRUE (host.parameterEvents.empty());
        EXPECT_EQ (played.back(), gainForControllerValue (value));

        processor.getDirectMidi().flush();
        EXPECT_EQ (host.eventsFor (indexOf (ParameterIDs::pedal)), (std::vector { Kind::gestureBegin, Kind::value, Kind::gestureEnd }));
        EXPECT_NEAR (valueOf (ParameterIDs::pedal), (float) value / 127.0f, 0.00005f);

        EXPECT_TRUE (sameSamples (gainsOf (processor, blockLength), std::vector<float> ((size_t) blockLength, played.back())));
    }
}

TEST_F (DirectMidiAtAudioTime, HostEditorOrRestoredStateTakesThePedalBack)
{
    setPedalAsHost (reference, 0.6f);
    juce::MemoryBlock savedAtPointSix;
    reference.getStateInformation (savedAtPointSix);

    const std::pair<const char*, std::function<void()>> movers[] {
        { "host automation", [this] { setFromHost (ParameterIDs::pedal, 0.6f); } },
        { "the editor",      [this] { processor.setPedalFromEditor (0.6f); } },
        { "a restored state", [this, &savedAtPointSix] { restore (savedAtPointSix); } },
    };

    for (const auto& [who, move] : movers)
    {
        SCOPED_TRACE (who);
        assignAndSettle (processor, settled);
        processor.getDirectMidi().flush();

        const auto played = gainsFrom (processor, controllers ({ { 0, 3, 11, 127 } }));
        ASSERT_EQ (played.back(), gainForControllerValue (127));

        move();
        const auto gains = gainsFrom (processor, {});
        EXPECT_LT (gains.front(), played.back());
        EXPECT_EQ (gains.back(), targetGain());
        EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), 0.6f);

        // The controller's position, older than the move, is not handed to the host afterwards.
        host.clear();
        processor.getDirectMidi().flush();
        EXPECT_TRUE (host.eventsFor (indexOf (ParameterIDs::pedal)).empty());
        EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), 0.6f);
    }
}

TEST_F (DirectMidiAtAudioTime, SwitchingDirectMidiOffLeavesTheSoundWhereThePedalWasPlayed)
{
    const auto played = gainsFrom (processor, controllers ({ { 200, 3, 11, 127 } }));
    setFromHost (ParameterIDs::directMidiEnable, 0.0f);

    // Not back to the resting "Position": the timer is still to hand over the controller's position.
    const auto afterwards = gainsFrom (processor, controllers ({ { 10, 3, 11, 0 } }));
    EXPECT_TRUE (sameSamples (afterwards, std::vector<float> (afterwards.size(), played.back())));

    processor.getDirectMidi().flush();
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), 1.0f);
    EXPECT_TRUE (sameSamples (gainsOf (processor, blockLength), std::vector<float> ((size_t) blockLength, played.back())));
}

TEST_F (DirectMidiAtAudioTime, LearnedControllerReachesTheSoundThroughTheTimer)
{
    DirectMidiControls::clickLearn (processor.getDirectMidi());  // clears CC 11
    DirectMidiControls::clickLearn (processor.getDirectMidi());  // listens
    processor.getDirectMidi().flush();
    const auto resting = targetGain();

    const auto listening = gainsOf (processor, blockLength, controllers ({ { 100, 5, 7, 127 } }));
    EXPECT_TRUE (sameSamples (listening, std::vector<float> ((size_t) blockLength, resting)));

    processor.getDirectMidi().flush();
    ASSERT_EQ (processor.getDirectMidi().status().controller, 7);
    EXPECT_FLOAT_EQ (valueOf (ParameterIDs::pedal), 1.0f);
    EXPECT_EQ (gainsFrom (processor, {}).back(), targetGain());
    EXPECT_NE (targetGain(), resting);
}
