#pragma once

#include <juce_audio_processors_headless/juce_audio_processors_headless.h>

#include <memory>

// The plug-in's own state tree, as it travels inside what a VST3 or LV2 host stores for an instance.
//
// The host's state holds the plug-in's state stream: its state block ("VC2!", length, XML), which a VST3
// wrapper follows with data of its own, kept as it is when the tree is replaced.
namespace TreadmoorHost
{
    // The plug-in's own state block as it wrote it, byte for byte; empty when the instance's state cannot be read.
    juce::MemoryBlock readPluginStateBlock (juce::AudioPluginInstance& plugin);

    // The plug-in's state tree ("PARAMETERS" ...), or null when the instance's state cannot be read.
    std::unique_ptr<juce::XmlElement> readPluginState (juce::AudioPluginInstance& plugin);

    // Hands the instance a state whose plug-in tree is replaced by the given one, the way a host restores a
    // project. False when the instance's current state cannot be read to build on.
    bool writePluginState (juce::AudioPluginInstance& plugin, const juce::XmlElement& tree);

    // The "PARAM" child of a state tree that holds the given parameter ID, or null.
    juce::XmlElement* findParameterState (juce::XmlElement& tree, const juce::String& parameterId);
}
