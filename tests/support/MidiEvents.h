#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <initializer_list>
#include <vector>

namespace MidiEvents
{
using Bytes = std::vector<juce::uint8>;

// Events are added as raw bytes so that malformed data bytes reach the processor unmasked.
inline juce::MidiBuffer raw (std::initializer_list<Bytes> events)
{
    juce::MidiBuffer buffer;
    int position = 0;

    for (const auto& bytes : events)
        buffer.addEvent (bytes.data(), (int) bytes.size(), position++);

    return buffer;
}

// A controller message on channel 1 to 16.
inline Bytes controller (int channel, int number, int value)
{
    return { (juce::uint8) (0xb0 + channel - 1), (juce::uint8) number, (juce::uint8) value };
}
}
