#pragma once

#include "Automation.h"

#include <juce_audio_processors_headless/juce_audio_processors_headless.h>

#include <functional>

namespace TreadmoorHost
{
    struct PedalAutomation
    {
        juce::AudioProcessorParameter& parameter;
        const Automation& envelope;
    };

    struct RenderJob
    {
        double sampleRate = 48000.0;
        int numChannels = 2;
        juce::int64 numSamples = 0;
        int blockSize = 64;
        const PedalAutomation* pedal = nullptr;

        // Fills a block with the input that starts at the given sample; false stops the render as failed.
        std::function<bool (juce::AudioBuffer<float>&, juce::int64)> read;
        // Adds the MIDI events of the block that starts at the given sample and is the given length long,
        // at their positions within it; none when empty.
        std::function<void (juce::MidiBuffer&, juce::int64, int)> midi;
        // Takes a processed block; false stops the render as failed.
        std::function<bool (const juce::AudioBuffer<float>&)> write;
        // The share of the job done so far, 0 to 1, after every block.
        std::function<void (double)> progress;
    };

    // Streams the input through the plug-in as a host's playback would: prepare, one processBlock per block,
    // release. The plug-in reads its parameters once per block, so the pedal envelope is set at each block
    // start. False when reading or writing failed.
    bool render (juce::AudioPluginInstance& plugin, const RenderJob& job);
}
