#pragma once

#include "FuzzCheck.h"
#include "PluginProcessor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace juce::detail
{
// JUCE's own message pump on Linux, which its plug-in wrapper's message thread uses as well.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

// One processor for the whole fuzz run: building one per input would cost more than the input itself.
// Each input starts from the state a fresh processor saves, so no input depends on the ones before it.
class FuzzFixture
{
public:
    static FuzzFixture& get()
    {
        static FuzzFixture fixture;
        return fixture;
    }

    TreadmoorAudioProcessor& startInput()
    {
        // Nothing else runs the message loop: deliver what the last input posted (the processor's
        // timer among it) so that messages do not pile up over the run.
        while (juce::detail::dispatchNextMessageOnSystemQueue (true))
        {
        }

        processor.setStateInformation (baseline.getData(), (int) baseline.getSize());
        return processor;
    }

private:
    FuzzFixture() { processor.getStateInformation (baseline); }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    TreadmoorAudioProcessor processor;
    juce::MemoryBlock baseline;
};

// What the processor must hold after anything a host or a controller can do to it.
inline void checkDirectMidiInvariants (const TreadmoorAudioProcessor& processor)
{
    const auto cc = processor.getDirectMidi().status().controller;
    const auto channel = processor.getDirectMidi().status().channel;
    fuzzCheck (cc >= -1 && cc <= 127, "assigned controller outside -1 to 127");
    fuzzCheck (channel >= 0 && channel <= 16, "assigned channel outside 0 to 16");

    // A range the audio thread divides by: the full one, or one that can be a pedal's travel.
    const auto range = processor.getDirectMidi().status().range;
    fuzzCheck (range.isFull() || (range.isUsable() && cc >= 0), "pedal range unusable or without a controller");
}

// Processes a block of ones, which shows the gain itself: it never leaves [0, maximumGain].
inline void processUnitBlock (TreadmoorAudioProcessor& processor, int numChannels, int numSamples, juce::MidiBuffer& midi)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 1.0f, numSamples);

    processor.processBlock (buffer, midi);

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
        {
            const auto gain = buffer.getSample (ch, i);
            fuzzCheck (std::isfinite (gain) && gain >= 0.0f && gain <= TreadmoorAudioProcessor::maximumGain,
                       "gain outside [0, maximumGain]");
        }
}
