#pragma once

#include <juce_audio_processors_headless/juce_audio_processors_headless.h>

#include <memory>

// Loading the built bundle and reaching into it only through what a VST3 host sees.
namespace TreadmoorHost
{
    // Loads the first plug-in in a VST3 bundle. On failure returns null and says why in errorMessage.
    std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::File& bundle, double sampleRate, int blockSize,
                                                           juce::String& errorMessage);

    // The hosted parameter with a given plug-in parameter ID ("pedal", "heelDb", ...), or null. The host
    // only sees the numeric VST3 IDs that JUCE's wrapper derives from these.
    juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& parameterId);

    // Asks for equal input and output buses of the given channel count; false when the plug-in refuses.
    bool setChannelCount (juce::AudioPluginInstance& plugin, int numChannels);
}
