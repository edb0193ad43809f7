#pragma once

#include <juce_core/juce_core.h>

// A VST3 preset file (.vstpreset) as hosts read it: the header ("VST3", format version 1, the plug-in's
// class ID as 32 ASCII hex digits, where the chunk list starts), the component state chunk, and the chunk
// list ("List", with "Comp"'s offset and size). The state is what a host hands the component's setState.
namespace Vst3PresetFile
{
    // The class ID JUCE's VST3 wrapper gives Treadmoor's component, as a preset file writes it.
    juce::String pluginClassId();

    // The file's bytes; classId must be 32 hex digits.
    juce::MemoryBlock make (const juce::String& classId, const juce::MemoryBlock& componentState);
}
