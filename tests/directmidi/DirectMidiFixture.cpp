/*
 * Helpers behind the Direct MIDI tests. They drive a processor the way a host, a timer tick or a
 * block of MIDI would, and they read back the gain it applies by passing blocks of ones through
 * processBlock. gainAtPosition and rampThrough build the expected gains separately, on a scratch
 * processor and on a SmoothedValue at 48 kHz. Tests then compare these with what gainsOf and
 * gainsFrom return.
 */
#include "DirectMidiFixture.h"
#include "ParameterIDs.h"

#include <cstring>

void DirectMidiFixture::learn (int controller, int channel, int value)
{
    // Learning waits for a message inside a block, and flush then runs what a timer tick would, so
    // the assignment can only be checked after the flush.
    processor.getDirectMidi().learn();
    processMidi (MidiEvents::raw ({ MidiEvents::controller (channel, controller, value) }));
    processor.getDirectMidi().flush();
    ASSERT_EQ (processor.getDirectMidi().status().controller, controller);
}

void DirectMidiFixture::expectAssignment (int controller, int channel)
{
    EXPECT_EQ (processor.getDirectMidi().status().controller, controller);
    EXPECT_EQ (processor.getDirectMidi().status().channel, channel);
}

float DirectMidiFixture::gainAtPosition (float position)
{
    // Only the pedal is read from the scratch processor, so the position includes the snap to the
    // parameter's step; this fixture's processor keeps its own pedal.
    TreadmoorAudioProcessor scratch;
    setPedalAsHost (scratch, position);
    return TreadmoorAudioProcessor::computePedalGain (rawPedal (scratch), rawValue (ParameterIDs::invert),
                                                      rawValue (ParameterIDs::heelDb), rawValue (ParameterIDs::toeDb),
                                                      rawValue (ParameterIDs::curveTaper), rawValue (ParameterIDs::curveFocus));
}

juce::String DirectMidiFixture::directMidiElementOf (const juce::MemoryBlock& block)
{
    // The first 8 header bytes are skipped and the last byte is dropped, so a 100-byte block gives
    // 91 bytes of text to search.
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
    // The result runs from "<DIRECT_MIDI" through its closing "/>", both included, so a test can
    // compare the whole element as one string; if no such element exists, the result is empty.
    return text.fromFirstOccurrenceOf ("<DIRECT_MIDI", true, false).upToFirstOccurrenceOf ("/>", true, false);
}

void DirectMidiFixture::setPedalAsHost (TreadmoorAudioProcessor& p, float value)
{
    auto* pedal = p.getValueTreeState().getParameter (ParameterIDs::pedal);
    // convertTo0to1 turns a real pedal position into the normalised value a host sends, so callers
    // pass positions in the parameter's own range.
    pedal->setValueNotifyingHost (pedal->convertTo0to1 (value));
}

float DirectMidiFixture::rawPedal (TreadmoorAudioProcessor& p)
{
    return p.getValueTreeState().getRawParameterValue (ParameterIDs::pedal)->load();
}

std::vector<float> DirectMidiFixture::gainsOf (TreadmoorAudioProcessor& p, int numSamples, const juce::MidiBuffer& midi)
{
    juce::AudioBuffer<float> buffer (2, numSamples);

    // Every sample starts at 1.0, so each output sample equals the gain applied to it.
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 1.0f, numSamples);

    // processBlock takes the MIDI buffer by non-const reference, so it gets a copy and the
    // caller's buffer stays reusable.
    auto copy = midi;
    p.processBlock (buffer, copy);
    // The two channels are compared bit for bit, so even a rounding difference between them fails.
    EXPECT_EQ (0, std::memcmp (buffer.getReadPointer (0), buffer.getReadPointer (1), sizeof (float) * (size_t) numSamples))
        << "the channels were given different gains";
    return { buffer.getReadPointer (0), buffer.getReadPointer (0) + numSamples };
}

std::vector<float> DirectMidiFixture::gainsFrom (TreadmoorAudioProcessor& p, const juce::MidiBuffer& midi, int blockSize)
{
    auto gains = gainsOf (p, blockSize, midi);

    // With the default of 512, the four blocks give 2048 samples, and only the first block carries
    // the MIDI.
    for (int block = 0; block < 3; ++block)
    {
        const auto more = gainsOf (p, blockSize);
        gains.insert (gains.end(), more.begin(), more.end());
    }

    return gains;
}

std::vector<float> DirectMidiFixture::rampThrough (float startGain, const std::vector<std::pair<int, float>>& targets, int numSamples)
{
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> ramp;
    // The sample rate and ramp time match the processor's, so the expected and played ramps move
    // by the same step each sample.
    ramp.reset (48000.0, TreadmoorAudioProcessor::gainRampSeconds);
    ramp.setCurrentAndTargetValue (startGain);
    std::vector<float> gains;
    auto next = targets.begin();

    for (int i = 0; i < numSamples; ++i)
    {
        // Targets must be sorted by sample. All targets at sample i are set before that sample is
        // read, and when two share a sample the later one wins, with the ramp restarting from
        // where it stands.
        for (; next != targets.end() && next->first == i; ++next)
            ramp.setTargetValue (next->second);

        gains.push_back (ramp.getNextValue());
    }

    return gains;
}

void DirectMidiFixture::assignAndSettle (TreadmoorAudioProcessor& p, const Settled& settled)
{
    // prepareToPlay comes last, after the pedal and assignment are set, so processing starts from
    // the settled gain.
    setPedalAsHost (p, settled.pedal);
    p.getDirectMidi().assign (settled.controller, settled.channel, settled.range);
    p.getDirectMidi().setEnabled (true);
    p.prepareToPlay (48000.0, settled.blockSize);
}
