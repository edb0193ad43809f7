#pragma once

#include <juce_audio_processors_headless/juce_audio_processors_headless.h>

#include <memory>

// The plug-in's own state tree, as it travels inside what a VST3 host stores for an instance.
//
// A JUCE host stores the component's state stream, base64 in a "VST3PluginState" document. That stream
// is the plug-in's state block ("VC2!", length, XML) followed by trailing data of the plug-in's wrapper,
// which is kept as it is when the tree is replaced.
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
