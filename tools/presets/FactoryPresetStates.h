#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The factory presets as whole plug-in states: for each, the state block a fresh instance saves once the
// preset is chosen in its selector. This is what a VST3 preset file restores: the preset's five values,
// the selector showing its name, and the rest (pedal, Direct MIDI) as a newly loaded plug-in has them.
namespace FactoryPresetStates
{
    struct Entry
    {
        juce::String name;
        juce::MemoryBlock state;
    };

    // Builds the processor in this process, once per preset; JUCE's message thread must be set up.
    std::vector<Entry> make();
}
