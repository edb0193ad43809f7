#pragma once

#include "DirectMidiFixture.h"
#include "ParameterIDs.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

// Streams of Program Changes and controller messages at absolute samples, and what they make of the sound.
namespace ProgramChangeStream
{
inline constexpr int blockLength = 512;
inline constexpr float restingPedal = 0.5f;

struct Message
{
    int sample;
    int channel;     // 1 to 16
    int number;      // the program, or the controller's number
    int value = -1;  // -1: a Program Change; otherwise a controller message with this value
};

// As raw bytes, so that a data byte above the MIDI range reaches the processor unmasked.
inline void add (juce::MidiBuffer& midi, const Message& message, int blockStart = 0)
{
    const auto status = (juce::uint8) ((message.value < 0 ? 0xc0 : 0xb0) + message.channel - 1);
    const juce::uint8 bytes[] { status, (juce::uint8) message.number, (juce::uint8) message.value };
    midi.addEvent (bytes, message.value < 0 ? 2 : 3, message.sample - blockStart);
}

inline juce::MidiBuffer midiOf (const std::vector<Message>& messages)
{
    juce::MidiBuffer midi;

    for (const auto& message : messages)
        add (midi, message);

    return midi;
}

// Direct MIDI on with CC 11 on channel 3 assigned, Program Change selecting presets, the pedal at half
// travel and the gain steady there.
inline void setUp (TreadmoorAudioProcessor& processor, int blockSize = blockLength)
{
    DirectMidiFixture::assignAndSettle (processor, { 11, 3, {}, restingPedal, blockSize });
    processor.getDirectMidi().setProgramChangeSelectsPresets (true);
}

inline float raw (const TreadmoorAudioProcessor& processor, const char* id)
{
    return processor.getValueTreeState().getRawParameterValue (id)->load();
}

// The gain the law gives at a pedal position with the processor's shaping values.
inline float gainWithShapingOf (const TreadmoorAudioProcessor& processor, float pedal = restingPedal)
{
    return TreadmoorAudioProcessor::computePedalGain (pedal, raw (processor, ParameterIDs::invert), raw (processor, ParameterIDs::heelDb),
                                                      raw (processor, ParameterIDs::toeDb), raw (processor, ParameterIDs::curveTaper),
                                                      raw (processor, ParameterIDs::curveFocus));
}

// A stream of messages at absolute samples, rendered in blocks of the given length.
inline std::vector<float> render (const std::vector<Message>& messages, int numSamples, int blockSize)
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
} // namespace ProgramChangeStream
