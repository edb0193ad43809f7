/*
 * Assembles a .vstpreset in memory: a fixed header, the component state byte for byte, then a
 * chunk list whose single "Comp" entry points back at that state. pluginClassId supplies the hex
 * ID the header needs.
 */
#include "Vst3PresetFile.h"

#include <juce_audio_processors_headless/juce_audio_processors_headless.h>

namespace Vst3PresetFile
{
namespace
{
constexpr int formatVersion = 1;
constexpr int classIdLength = 32;
// 4 bytes of "VST3", 4 of version, 32 of ID and 8 of chunk-list offset make 48, which is also the
// offset where the state starts.
constexpr int headerSize = 4 + 4 + classIdLength + 8;
}

juce::String pluginClassId()
{
    // On Linux the ID's bytes are in the order a preset file writes them in (COM's order is Windows' own).
    const auto id = juce::VST3Interface::jucePluginId (JucePlugin_ManufacturerCode, JucePlugin_PluginCode);
    juce::String hex;

    for (const auto byte : id)
        hex << juce::String::toHexString ((int) byte).paddedLeft ('0', 2).toUpperCase();

    return hex;
}

juce::MemoryBlock make (const juce::String& classId, const juce::MemoryBlock& componentState)
{
    jassert (classId.length() == classIdLength && classId.containsOnly ("0123456789ABCDEFabcdef"));

    // The chunk list follows the state directly: with a 1000-byte state it starts at 1048.
    const auto chunkListOffset = (juce::int64) headerSize + (juce::int64) componentState.getSize();
    juce::MemoryOutputStream out;

    out.write ("VST3", 4);
    out.writeInt (formatVersion);
    out.write (classId.toRawUTF8(), classIdLength);
    out.writeInt64 (chunkListOffset);

    out << componentState;

    out.write ("List", 4);
    out.writeInt (1);
    out.write ("Comp", 4);
    out.writeInt64 (headerSize);
    out.writeInt64 ((juce::int64) componentState.getSize());

    return out.getMemoryBlock();
}
}
