#pragma once

#include <juce_audio_processors_headless/juce_audio_processors_headless.h>

// The files of --state and --save-state: the plug-in's own state block ("VC2!", length, XML), the part of
// what a host stores for an instance that belongs to the plug-in.
namespace StateFiles
{
    // Hands the instance the state in the file, as a host restoring a project does. False with a reason
    // when the file cannot be read or holds no Treadmoor state.
    bool load (juce::AudioPluginInstance& plugin, const juce::File& file, juce::String& errorMessage);

    // Writes the instance's state block to the file. False with a reason when that fails.
    bool save (juce::AudioPluginInstance& plugin, const juce::File& file, juce::String& errorMessage);
}
