#pragma once

#include <juce_audio_processors_headless/juce_audio_processors_headless.h>

#include <memory>

// Loading a built bundle and reaching into it only through what a VST3 or LV2 host sees.
namespace TreadmoorHost
{
    // True for an LV2 bundle (a folder named *.lv2); everything else is taken for a VST3 bundle.
    bool isLv2Bundle (const juce::File& bundle);

    // Loads the first plug-in in a VST3 or LV2 bundle, the format chosen from the bundle's name. On failure
    // returns null and says why in errorMessage.
    std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::File& bundle, double sampleRate, int blockSize,
                                                           juce::String& errorMessage);

    // The hosted parameter with a given plug-in parameter ID ("pedal", "heelDb", ...), or null. A VST3 host
    // only sees the numeric IDs that JUCE's wrapper derives from these, an LV2 host the parameters' URIs.
    juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& parameterId);

    // An LV2 host hears of the values the plug-in sets itself (a state restored, a preset, a controller
    // followed) only from what a processed block sends back: this processes an empty block, which moves no
    // audio, so that the hosted parameters show them. Nothing to do for a VST3.
    void catchUpWithPlugin (juce::AudioPluginInstance& plugin);

    // Asks for equal input and output buses of the given channel count; false when the plug-in refuses.
    bool setChannelCount (juce::AudioPluginInstance& plugin, int numChannels);
}
