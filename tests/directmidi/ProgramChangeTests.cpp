#include "DirectMidiFixture.h"
#include "SameSamples.h"
#include "ParameterIDs.h"

#include <juce_audio_basics/juce_audio_basics.h>

// Program Change selects a preset from the floor: the sound moves at the message's sample, and the
// processor's timer then applies the preset to the parameters as host gestures. Nothing here runs the
// message loop unless it says so, as in an offline render.
namespace
{
constexpr int blockLength = 512;
constexpr float restingPedal = 0.5f;

struct Message
{
    int sample;
    int channel;     // 1 to 16
    int number;      // the program, or the controller's number
    int value = -1;  // -1: a Program Change; otherwise a controller message with this value
};

// As raw bytes, so that a data byte above the MIDI range reaches the processor unmasked.
void add (juce::MidiBuffer& midi, const Message& message, int blockStart = 0)
{
    const auto status = (juce::uint8) ((message.value < 0 ? 0xc0 : 0xb0) + message.channel - 1);
    const juce::uint8 bytes[] { status, (juce::uint8) message.number, (juce::uint8) message.value };
    midi.addEvent (bytes, message.value < 0 ? 2 : 3, message.sample - blockStart);
}

juce::MidiBuffer midiOf (const std::vector<Message>& messages)
{
    juce::MidiBuffer midi;

    for (const auto& message : messages)
        add (midi, message);

    return midi;
}

// Direct MIDI on with CC 11 on channel 3 assigned, Program Change selecting presets, the pedal at half
// travel and the gain steady there.
void setUp (TreadmoorAudioProcessor& processor, int blockSize = blockLength)
{
    DirectMidiFixture::assignAndSettle (processor, { 11, 3, {}, restingPedal, blockSize });
    processor.getDirectMidi().setProgramChangeSelectsPresets (true);
}

float raw (const TreadmoorAudioProcessor& processor, const char* id)
{
    return processor.getValueTreeState().getRawParameterValue (id)->load();
}

// The gain with a factory preset applied through the parameters, as the timer applies it.
float gainWithPreset (int index, float pedal = restingPedal)
{
    TreadmoorAudioProcessor scratch;
    scratch.setCurrentProgram (index);
    return TreadmoorAudioProcessor::computePedalGain (pedal, raw (scratch, ParameterIDs::invert), raw (scratch, ParameterIDs::heelDb),
                                                      raw (scratch, ParameterIDs::toeDb), raw (scratch, ParameterIDs::curveTaper),
                                                      raw (scratch, ParameterIDs::curveFocus));
}

// A stream of messages at absolute samples, rendered in blocks of the given length.
std::vector<float> render (const std::vector<Message>& messages, int numSamples, int blockSize)
{
    TreadmoorAudioProcessor processor;
    setUp (processor, blockSize);
    std::vector<float> gains;

    for (int start = 0; start < numSamples; start += blockSize)
    {
        juce::MidiBuffer midi;

        for (const auto& message : messages)
            if (message.sample >= start && message.sample < start + blockSize)
                add (midi, message, start);

        const auto block = DirectMidiFixture::gainsOf (processor, blockSize, midi);
        gains.insert (gains.end(), block.begin(), block.end());
    }

    return gains;
}

class ProgramChange : public DirectMidiFixture
{
protected:
    ProgramChange()
    {
        setUp (processor);
        host.clear();
    }

    std::vector<float> gainsFrom (const juce::MidiBuffer& midi) { return DirectMidiFixture::gainsFrom (processor, midi, blockLength); }

    // The sound when the block's messages select nothing: steady at the resting gain.
    std::vector<float> unmoved() { return std::vector<float> (4 * blockLength, targetGain()); }

    void expectNothingSelected (const std::vector<Message>& messages)
    {
        host.clear();
        const auto program = processor.getPrograms().status();
        EXPECT_TRUE (sameSamples (gainsFrom (midiOf (messages)), unmoved()));
        EXPECT_EQ (processor.getPrograms().pendingProgramChange(), -1);

        processor.getPrograms().flushProgramChange();
        EXPECT_TRUE (host.parameterEvents.empty());
        EXPECT_EQ (processor.getPrograms().status(), program);
    }
};
} // namespace

TEST_F (ProgramChange, RendersAt64And4096FrameBlocksAlike)
{
    // Presets and controllers, at block edges of either size and between them.
    const std::vector<Message> messages { { 0, 3, 3 }, { 63, 3, 11, 100 }, { 64, 3, 7 }, { 700, 3, 11, 20 }, { 701, 3, 9 },
                                          { 4095, 3, 5 }, { 4096, 3, 1 }, { 5000, 3, 11, 127 }, { 5000, 3, 2 }, { 7000, 3, 0 } };
    const auto small = render (messages, 3 * 4096, 64);
    const auto large = render (messages, 3 * 4096, 4096);

    EXPECT_TRUE (sameSamples (small, large));
    // The stream did move the sound: it differs from the same render without the Program Changes.
    EXPECT_FALSE (sameSamples (small, render ({ { 63, 3, 11, 100 }, { 700, 3, 11, 20 }, { 5000, 3, 11, 127 } }, 3 * 4096, 64)));
}

TEST_F (ProgramChange, ThePresetTakesEffectAtTheMessagesSample)
{
    const struct
    {
        const char* name;
        std::vector<Message> messages;
        std::vector<std::pair<int, float>> targets;
    } cases[] {
        { "one at sample 100", { { 100, 3, 3 } }, { { 100, gainWithPreset (3) } } },
        { "one at the last sample", { { 511, 3, 6 } }, { { 511, gainWithPreset (6) } } },
        { "several, each at its sample", { { 40, 3, 3 }, { 200, 3, 9 }, { 450, 3, 6 } },
          { { 40, gainWithPreset (3) }, { 200, gainWithPreset (9) }, { 450, gainWithPreset (6) } } },
        { "a controller after it moves the pedal within the preset", { { 100, 3, 3 }, { 300, 3, 11, 127 } },
          { { 100, gainWithPreset (3) }, { 300, gainWithPreset (3, 1.0f) } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setUp (processor);
        processor.setCurrentProgram (0);
        gainsOf (processor, 4 * blockLength);  // settled, and the hold of the case before let go
        host.clear();

        const auto gains = gainsFrom (midiOf (c.messages));
        EXPECT_TRUE (sameSamples (gains, rampThrough (targetGain(), c.targets, (int) gains.size())));

        // Only atomics for the timer so far: the host has heard nothing and the parameters have not moved.
        EXPECT_TRUE (host.parameterEvents.empty());
        EXPECT_EQ (processor.getPrograms().status().current, 0);
        processor.getPrograms().flushProgramChange();
    }
}

// The preset's values reach the sound as the parameters will hold them, so that when the timer applies it
// nothing moves again; for every factory preset, from a sound edited away from all of them.
TEST_F (ProgramChange, TheTimerAppliesThePresetAsTheHostSeesItAndTheSoundDoesNotMoveAgain)
{
    using Kind = HostRecorder::Kind;
    const std::vector oneGesture { Kind::gestureBegin, Kind::value, Kind::gestureEnd };

    for (int program = 0; program < processor.getPrograms().getNumFactoryPresets(); ++program)
    {
        SCOPED_TRACE ("program " + std::to_string (program));
        setFromHost (ParameterIDs::curveFocus, 0.9f);
        setFromHost (ParameterIDs::heelDb, -30.0f);
        gainsOf (processor, 4 * blockLength);
        host.clear();

        const auto played = gainsFrom (midiOf ({ { 100, 3, program } }));
        ASSERT_TRUE (host.parameterEvents.empty());
        EXPECT_EQ (processor.getPrograms().pendingProgramChange(), program);

        // The processor's own timer, through the message loop.
        ASSERT_TRUE (dispatchUntil ([this] { return processor.getPrograms().pendingProgramChange() < 0; }, 20000));
        EXPECT_EQ (processor.getPrograms().status().current, program);
        EXPECT_EQ (processor.getPrograms().status().lastFactoryPreset, program);
        EXPECT_EQ (host.programChangeNotices, 1);

        for (const auto* id : { ParameterIDs::heelDb, ParameterIDs::curveFocus })
            EXPECT_EQ (host.eventsFor (indexOf (id)), oneGesture) << id;

        EXPECT_EQ (played.back(), gainWithPreset (program));
        EXPECT_TRUE (sameSamples (gainsOf (processor, blockLength), std::vector<float> ((size_t) blockLength, played.back())));
    }
}

TEST_F (ProgramChange, ListensOnTheAssignedChannelOrOnAnyWhenNoneIsAssigned)
{
    const struct
    {
        const char* name;
        std::function<void (DirectMidi&)> assign;
        int channel;
        bool selects;
    } cases[] {
        { "the assigned channel", [] (DirectMidi& d) { d.assign (11, 3); }, 3, true },
        { "another channel", [] (DirectMidi& d) { d.assign (11, 3); }, 4, false },
        { "channel 16 beside channel 1", [] (DirectMidi& d) { d.assign (11, 1); }, 16, false },
        { "a controller on any channel", [] (DirectMidi& d) { d.assign (11, 0); }, 9, true },
        { "nothing assigned", [] (DirectMidi& d) { d.assign (-1, 0); }, 12, true },
        { "nothing assigned, a channel left from a state", [] (DirectMidi& d) { d.assign (-1, 5); }, 12, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.assign (processor.getDirectMidi());
        processor.setCurrentProgram (0);
        gainsOf (processor, 4 * blockLength);
        host.clear();

        if (c.selects)
        {
            EXPECT_FALSE (sameSamples (gainsFrom (midiOf ({ { 10, c.channel, 3 } })), unmoved()));
            processor.getPrograms().flushProgramChange();
            EXPECT_EQ (processor.getPrograms().status().current, 3);
        }
        else
        {
            expectNothingSelected ({ { 10, c.channel, 3 } });
        }
    }
}

TEST_F (ProgramChange, IsIgnoredPastTheListsEndWhenOffOrWithDirectMidiOff)
{
    {
        SCOPED_TRACE ("past the end");
        expectNothingSelected ({ { 10, 3, 10 }, { 20, 3, 127 }, { 30, 3, 200 } });
    }

    {
        SCOPED_TRACE ("Program Change not chosen");
        processor.getDirectMidi().setProgramChangeSelectsPresets (false);
        expectNothingSelected ({ { 10, 3, 3 } });
    }

    {
        SCOPED_TRACE ("Direct MIDI off");
        processor.getDirectMidi().setProgramChangeSelectsPresets (true);
        processor.getDirectMidi().setEnabled (false);
        expectNothingSelected ({ { 10, 3, 3 } });
    }
}

TEST_F (ProgramChange, WhileCalibratingChangesNothingUntilDone)
{
    processor.getDirectMidi().calibrate();
    expectNothingSelected ({ { 10, 3, 3 } });

    processor.getDirectMidi().finishCalibration();
    gainsFrom (midiOf ({ { 10, 3, 3 } }));
    processor.getPrograms().flushProgramChange();
    EXPECT_EQ (processor.getPrograms().status().current, 3);
}

// Whoever moves a shaping parameter after the message, or selects or restores, is newer than it: the
// sound follows them, and the timer does not apply the older preset on top.
TEST_F (ProgramChange, AnEditSelectionOrRestoreBeforeTheTimerTakesTheSoundBack)
{
    const auto saved = save();
    const std::pair<const char*, std::function<void()>> movers[] {
        { "host automation", [this] { setFromHost (ParameterIDs::curveTaper, -0.8f); } },
        { "a selection", [this] { processor.setCurrentProgram (5); } },
        { "a restored state", [this, &saved] { restore (saved); } },
    };

    for (const auto& [who, move] : movers)
    {
        SCOPED_TRACE (who);
        processor.setCurrentProgram (0);
        gainsOf (processor, 4 * blockLength);

        gainsOf (processor, blockLength, midiOf ({ { 10, 3, 3 } }));
        move();
        const auto expected = targetGain();
        EXPECT_EQ (processor.getPrograms().pendingProgramChange(), -1);

        // The ramp towards the preset turns towards the parameters.
        gainsOf (processor, 4 * blockLength);
        EXPECT_EQ (gainsOf (processor, 1).back(), expected);

        const auto program = processor.getPrograms().status();
        processor.getPrograms().flushProgramChange();
        EXPECT_EQ (processor.getPrograms().status(), program);
    }
}

//==============================================================================
// The option travels with the Direct MIDI record, and only when on, so that states saved without it stay
// byte for byte as they were.
TEST_F (ProgramChange, TheOptionIsSavedOnlyWhenOnAndRestored)
{
    processor.getDirectMidi().setProgramChangeSelectsPresets (false);
    const auto withoutOption = save();
    const auto record = [] (const juce::MemoryBlock& block)
    {
        const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
        return xml != nullptr ? juce::ValueTree::fromXml (*xml).getChildWithName ("DIRECT_MIDI") : juce::ValueTree();
    };

    EXPECT_FALSE (record (withoutOption).hasProperty ("programChange"));

    processor.getDirectMidi().setProgramChangeSelectsPresets (true);
    const auto withOption = save();
    EXPECT_EQ (record (withOption).getProperty ("programChange").toString(), "1");

    TreadmoorAudioProcessor other;
    other.setStateInformation (withOption.getData(), (int) withOption.getSize());
    EXPECT_TRUE (other.getDirectMidi().status().programChangeSelectsPresets);
    juce::MemoryBlock again;
    other.getStateInformation (again);
    EXPECT_EQ (again, withOption);

    other.setStateInformation (withoutOption.getData(), (int) withoutOption.getSize());
    EXPECT_FALSE (other.getDirectMidi().status().programChangeSelectsPresets);

    processor.getDirectMidi().setProgramChangeSelectsPresets (false);
    EXPECT_EQ (save(), withoutOption);
}
