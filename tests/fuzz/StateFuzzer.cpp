// Feeds arbitrary bytes to setStateInformation: as they come, and wrapped in a valid block header so
// that mutations of the XML text get past the header check.
#include "FuzzFixture.h"

#include <cstdint>

namespace
{
constexpr std::uint32_t blockMagic = 0x21324356; // "VC2!" read as a little-endian 32-bit integer

juce::MemoryBlock wrapAsStateBlock (const std::uint8_t* text, size_t size)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt ((int) blockMagic);
    out.writeInt ((int) size);
    out.write (text, size);
    out.writeByte (0);
    out.flush();
    return block;
}

void checkRestoredState (TreadmoorAudioProcessor& processor)
{
    checkDirectMidiInvariants (processor);

    const auto program = processor.currentProgram.load();
    const auto last = processor.lastSelectedFactoryPreset.load();
    const auto presets = (int) processor.factoryPresets.size();
    fuzzCheck (program >= -1 && program < presets, "currentProgram outside the factory presets");
    fuzzCheck (last >= -1 && last < presets, "lastSelectedFactoryPreset outside the factory presets");

    if (processor.directMidiEnabled.load())
        fuzzCheck (processor.midiCc.load() >= 0, "Direct MIDI restored on without a controller");

    // Whatever was loaded, the processor's own save must load back to exactly the same state.
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    fuzzCheck (saved.getSize() > 8, "no state saved");
    processor.setStateInformation (saved.getData(), (int) saved.getSize());

    juce::MemoryBlock savedAgain;
    processor.getStateInformation (savedAgain);
    fuzzCheck (saved == savedAgain, "a saved state does not restore to itself");
}

void restore (const void* data, size_t size)
{
    auto& processor = FuzzFixture::get().startInput();
    processor.setStateInformation (data, (int) size);
    checkRestoredState (processor);
}
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    restore (data, size);

    if (size < 4 || juce::ByteOrder::littleEndianInt (data) != blockMagic)
    {
        const auto block = wrapAsStateBlock (data, size);
        restore (block.getData(), block.getSize());
    }

    return 0;
}
