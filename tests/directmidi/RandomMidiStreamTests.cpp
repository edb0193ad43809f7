/*
 * Fuzzes the processor with seeded random MIDI, in five modes of Direct MIDI on or off, learning
 * or assigned, on channel 1 or any channel. `randomEvent` builds raw byte strings, and
 * `randomBlocks` scatters them over the blocks. `expectedFrom` replays the same buffers to predict
 * what the audio thread leaves pending for the timer. One test checks that `processBlock` neither
 * allocates nor locks, and compares the pending and flushed state with that prediction. The other
 * rebuilds the output sample by sample from a linear ramp. `SetUp` puts the processor into the
 * mode before either runs.
 */
#include "DirectMidiFixture.h"
#include "SameSamples.h"
#include "ScopedRealtimeCheck.h"
#include "ParameterIDs.h"

#include <array>
#include <optional>

namespace
{
constexpr int assignedCc = 11;

// Raw events of every kind a host or a broken device may hand over: controllers with out-of-range
// data bytes, truncated controllers, system exclusive with or without its end byte, running-status
// runs and plain garbage. The MIDI buffer itself cuts each event to the length its first byte implies.
MidiEvents::Bytes randomEvent (juce::Random& random)
{
    // Any byte from 0 to 255; `status` adds a random channel nibble to the given base.
    const auto byte = [&random] { return (juce::uint8) random.nextInt (256); };
    const auto status = [&random] (int base) { return (juce::uint8) (base + random.nextInt (16)); };
    MidiEvents::Bytes bytes;

    switch (random.nextInt (6))
    {
        case 0:
            // One controller in three carries the assigned number, so matching events do occur;
            // the value byte may still exceed 127.
            bytes = { status (0xb0), random.nextInt (3) == 0 ? (juce::uint8) assignedCc : byte(), byte() };
            break;

        // A controller cut to one or two bytes, which `isController` rejects for having fewer than
        // three.
        case 1:
            bytes = { status (0xb0) };

            if (random.nextBool())
                bytes.push_back (byte());

            break;

        // System exclusive with up to 299 data bytes, its end byte sometimes left off.
        case 2:
            bytes = { 0xf0 };

            for (int i = random.nextInt (300); --i >= 0;)
                bytes.push_back ((juce::uint8) random.nextInt (0x80));

            if (random.nextBool())
                bytes.push_back (0xf7);

            break;

        // Bases 0x80 to 0xe0 with up to eight bytes after them, longer than one message, so these
        // make running-status runs; about one byte in eight may exceed 0x7f.
        case 3:
            bytes = { status (0x80 + 0x10 * random.nextInt (7)) };

            for (int i = 1 + random.nextInt (8); --i >= 0;)
                bytes.push_back (random.nextInt (8) == 0 ? byte() : (juce::uint8) random.nextInt (0x80));

            break;

        case 4:
            bytes = { status (0xf0) };
            break;

        default:
            bytes = { (juce::uint8) (0x80 + random.nextInt (0x80)) };

            for (int i = random.nextInt (16); --i >= 0;)
                bytes.push_back (byte());

            break;
    }

    return bytes;
}

// The same seed always yields the same blocks, with 0 to 23 events per block, each at a sample in
// [0, blockSize).
std::vector<juce::MidiBuffer> randomBlocks (juce::int64 seed, int numBlocks, int blockSize)
{
    juce::Random random (seed);
    std::vector<juce::MidiBuffer> blocks ((size_t) numBlocks);

    for (auto& block : blocks)
    {
        for (int i = random.nextInt (24); --i >= 0;)
        {
            const auto bytes = randomEvent (random);
            block.addEvent (bytes.data(), (int) bytes.size(), random.nextInt (blockSize));
        }
    }

    return blocks;
}

bool isController (const juce::MidiMessageMetadata& event)
{
    return event.numBytes >= 3 && (event.data[0] & 0xf0) == 0xb0;
}

int channelOf (const juce::MidiMessageMetadata& event) { return (event.data[0] & 0x0f) + 1; }

// The value byte can exceed 127 because events go in raw, so it is clamped: 200 gives 1.0, and 64
// gives 64/127, about 0.504.
float pedalOf (const juce::MidiMessageMetadata& event) { return std::min (1.0f, event.data[2] / 127.0f); }

struct Mode
{
    const char* name;
    bool directMidi;
    bool learning;
    int assignedChannel;
    juce::int64 seed;
};

void PrintTo (const Mode& mode, std::ostream* stream) { *stream << mode.name << " seed " << mode.seed; }

class RandomMidiStream : public DirectMidiFixtureWith<Mode>
{
protected:
    // Learning assigns controller -1. With Direct MIDI on, learning goes through `learn`; with it
    // off, it goes through `listenWithDirectMidiOff`.
    void SetUp() override
    {
        const auto mode = GetParam();
        setFromHost (ParameterIDs::directMidiEnable, mode.directMidi ? 1.0f : 0.0f);
        processor.getDirectMidi().assign (mode.learning ? -1 : assignedCc, mode.assignedChannel);

        if (mode.learning && mode.directMidi)
            processor.getDirectMidi().learn();
        else if (mode.learning)
            listenWithDirectMidiOff();
    }

    // What the scan should have left for the timer, worked out from the events the buffers hold.
    struct Expected
    {
        std::optional<juce::MidiMessageMetadata> capture;
        std::optional<float> pedal;
    };

    // Blocks are walked in order. When learning, only the first controller is captured, and it
    // gives a pedal only with Direct MIDI on. Otherwise each matching controller overwrites the
    // pedal, so the last one wins.
    Expected expectedFrom (const std::vector<juce::MidiBuffer>& blocks) const
    {
        const auto mode = GetParam();
        Expected expected;

        for (const auto& block : blocks)
        {
            for (const auto event : block)
            {
                if (! isController (event))
                    continue;

                if (mode.learning)
                {
                    if (! expected.capture.has_value())
                    {
                        expected.capture = event;

                        if (mode.directMidi)
                            expected.pedal = pedalOf (event);
                    }
                }
                else if (mode.directMidi && event.data[1] == assignedCc
                         && (mode.assignedChannel == 0 || mode.assignedChannel == channelOf (event)))
                {
                    expected.pedal = pedalOf (event);
                }
            }
        }

        return expected;
    }
};

TEST_P (RandomMidiStream, IsScannedWithoutAllocatingOrLocking)
{
    const auto blocks = randomBlocks (GetParam().seed, 48, blockSize);

    for (size_t i = 0; i < blocks.size(); ++i)
    {
        // A copy, so the block passed to `processBlock` can be changed without touching `blocks`,
        // which `expectedFrom` reads afterwards.
        auto midi = blocks[i];
        audio.clear();
        ScopedRealtimeCheck::Counts counts;

        {
            // The check covers `processBlock` alone, and its counts are read before it leaves
            // scope.
            const ScopedRealtimeCheck check;
            processor.processBlock (audio, midi);
            counts = check.getCounts();
        }

        ASSERT_EQ (counts, ScopedRealtimeCheck::Counts {}) << "block " << i;
    }

    const auto expected = expectedFrom (blocks);
    ASSERT_EQ (processor.getDirectMidi().pending().learnedController, expected.capture.has_value());
    ASSERT_EQ (processor.getDirectMidi().pending().pedal, expected.pedal.has_value());

    if (expected.pedal.has_value())
        EXPECT_FLOAT_EQ (processor.getDirectMidi().pending().position, *expected.pedal);

    // Moves the pending results into the status, as the timer would.
    processor.getDirectMidi().flush();

    if (expected.capture.has_value())
    {
        const auto number = (int) expected.capture->data[1];
        // A captured number above 127 leaves no controller (-1) and channel 0; for example, byte
        // 200 gives -1 and channel 0.
        EXPECT_EQ (processor.getDirectMidi().status().controller, number <= 127 ? number : -1);
        EXPECT_EQ (processor.getDirectMidi().status().channel, number <= 127 ? channelOf (*expected.capture) : 0);
        EXPECT_FALSE (processor.getDirectMidi().status().isListening());
    }

    // Whatever the stream held, the controller stays within -1..127 and the pedal within 0..1.
    EXPECT_GE (processor.getDirectMidi().status().controller, -1);
    EXPECT_LE (processor.getDirectMidi().status().controller, 127);
    EXPECT_GE (valueOf (ParameterIDs::pedal), 0.0f);
    EXPECT_LE (valueOf (ParameterIDs::pedal), 1.0f);
}

// The assigned controller moves the sound at its own sample: the whole stream, block after block, against a
// ramp that takes each matching event's position from the buffers, one sample at a time.
TEST_P (RandomMidiStream, SoundFollowsTheAssignedControllerAtEachEventsSample)
{
    const auto mode = GetParam();
    // The offset of 100 gives this test different streams from the scan test under the same mode
    // seeds.
    const auto blocks = randomBlocks (GetParam().seed + 100, 48, blockSize);

    // The pedal position of each controller value as the parameter holds it, found through a parameter.
    std::array<float, 256> heldPedal {};

    // One entry for every possible byte, since raw value bytes reach 255. Each value goes through
    // a real parameter, so the expected gain uses the pedal as the parameter stores it, with
    // values above 127 clamped to 1.
    for (size_t value = 0; value < heldPedal.size(); ++value)
    {
        TreadmoorAudioProcessor scratch;
        auto* pedal = scratch.getValueTreeState().getParameter (ParameterIDs::pedal);
        pedal->setValueNotifyingHost (pedal->convertTo0to1 (std::min (1.0f, (float) value / 127.0f)));
        heldPedal[value] = scratch.getValueTreeState().getRawParameterValue (ParameterIDs::pedal)->load();
    }

    const auto gainAt = [this] (float pedal)
    {
        return TreadmoorAudioProcessor::computePedalGain (pedal, rawValue (ParameterIDs::invert), rawValue (ParameterIDs::heelDb), rawValue (ParameterIDs::toeDb),
                                                          rawValue (ParameterIDs::curveTaper), rawValue (ParameterIDs::curveFocus));
    };

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> ramp;
    // 0.02 s at 48000 Hz gives a linear ramp of 960 samples, starting from the resting gain.
    ramp.reset (48000.0, 0.02);
    ramp.setCurrentAndTargetValue (targetGain());

    for (size_t i = 0; i < blocks.size(); ++i)
    {
        std::vector<float> expected;
        auto events = blocks[i].cbegin();

        for (int sample = 0; sample < blockSize; ++sample)
        {
            // A buffer keeps events in sample order, so every event at this sample is consumed
            // before the value is taken. A target set at sample n therefore already shapes sample
            // n.
            for (; events != blocks[i].cend() && (*events).samplePosition == sample; ++events)
            {
                const auto event = *events;

                // While learning, controllers only capture and never move the sound.
                if (! mode.learning && mode.directMidi && isController (event) && event.data[1] == assignedCc
                    && (mode.assignedChannel == 0 || mode.assignedChannel == channelOf (event)))
                    ramp.setTargetValue (gainAt (heldPedal[event.data[2]]));
            }

            expected.push_back (ramp.getNextValue());
        }

        auto midi = blocks[i];

        // With ones at the input, each output sample equals the gain applied to it.
        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            juce::FloatVectorOperations::fill (audio.getWritePointer (ch), 1.0f, blockSize);

        processor.processBlock (audio, midi);
        ASSERT_TRUE (sameSamples ({ audio.getReadPointer (1), audio.getReadPointer (1) + blockSize }, expected)) << "block " << i;
    }
}

std::vector<Mode> modesWithSeeds()
{
    const Mode modes[] = {
        { "Assigned", true, false, 1, 0 },
        { "AssignedToAnyChannel", true, false, 0, 0 },
        { "Learning", true, true, 0, 0 },
        { "LearningWhileOff", false, true, 0, 0 },
        { "Off", false, false, 1, 0 },
    };
    std::vector<Mode> cases;

    for (const auto& mode : modes)
    {
        // Five modes times four seeds gives twenty cases, each mode keeping its settings and
        // taking its own seed.
        for (juce::int64 seed : { 1, 2, 3, 4 })
        {
            cases.push_back (mode);
            cases.back().seed = seed;
        }
    }

    return cases;
}

// Names such as "LearningSeed3" come from the mode's name and seed, so a failing case can be run
// alone.
INSTANTIATE_TEST_SUITE_P (DirectMidi, RandomMidiStream, testing::ValuesIn (modesWithSeeds()),
                          [] (const auto& info) { return info.param.name + std::string ("Seed") + std::to_string (info.param.seed); });
}
