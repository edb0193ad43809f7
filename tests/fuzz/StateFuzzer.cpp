// Feeds arbitrary bytes to setStateInformation: as they come, and wrapped in a valid block header so
// that mutations of the XML text get past the header check.
#include "FuzzFixture.h"

#include <cstdint>
#include <cstring>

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

// Everything a restore sets, as text: the host-visible parameter values (9 significant digits are
// exact for a float), the program bookkeeping and the Direct MIDI assignment.
juce::String describe (TreadmoorAudioProcessor& processor)
{
    juce::String text;

    for (auto* parameter : processor.getParameters())
    {
        char value[32];
        std::snprintf (value, sizeof (value), "%.9g", (double) parameter->getValue());
        text << parameter->getName (64) << '=' << value << ' ';
    }

    const auto directMidi = processor.getDirectMidi().status();

    return text << "currentProgram=" << processor.getPrograms().status().current
                << " lastSelectedFactoryPreset=" << processor.getPrograms().status().lastFactoryPreset
                << " userPresetName='" << processor.getPrograms().status().userPresetName
                << "' directMidi=" << (int) directMidi.enabled
                << " cc=" << directMidi.controller << " channel=" << directMidi.channel
                << " range=" << directMidi.range.low << '-' << directMidi.range.high;
}

bool isValidUtf8 (const juce::String& text)
{
    const auto* bytes = text.toRawUTF8();
    return juce::CharPointer_UTF8::isValidString (bytes, (int) std::strlen (bytes));
}

// JUCE's XML parser also takes what well-formed XML never holds: an attribute repeated in one element
// (the value tree keeps both, the saved XML only the last) and text that is not UTF-8 (saved as other
// characters). Blocks with either cannot round-trip, and no host hands back such a block.
bool isWellFormed (const juce::XmlElement& element)
{
    juce::StringArray names;

    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        names.add (element.getAttributeName (i));

        if (! isValidUtf8 (names[i]) || ! isValidUtf8 (element.getAttributeValue (i)))
            return false;
    }

    auto distinctNames = names;
    distinctNames.removeDuplicates (false);

    if (distinctNames.size() != names.size() || ! isValidUtf8 (element.getTagName()))
        return false;

    for (const auto* child : element.getChildIterator())
        if (! isWellFormed (*child))
            return false;

    return true;
}

bool canRoundTrip (const void* data, size_t size)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (data, (int) size);
    return xml == nullptr || isWellFormed (*xml);
}

void checkRestoredState (TreadmoorAudioProcessor& processor, bool checkRoundTrip)
{
    checkDirectMidiInvariants (processor);

    const auto program = processor.getPrograms().status().current;
    const auto last = processor.getPrograms().status().lastFactoryPreset;
    const auto presets = processor.getPrograms().getNumFactoryPresets();
    fuzzCheck (program >= -1 && program < presets, "currentProgram outside the factory presets");
    fuzzCheck (last >= -1 && last < presets, "lastSelectedFactoryPreset outside the factory presets");

    if (processor.getDirectMidi().status().enabled)
        fuzzCheck (processor.getDirectMidi().status().controller >= 0, "Direct MIDI restored on without a controller");

    // Whatever the state holds, non-finite values included, the audio path keeps a bounded gain.
    juce::MidiBuffer noMidi;
    processUnitBlock (processor, 2, 64, noMidi);

    if (! checkRoundTrip)
        return;

    // Whatever was loaded, the processor's own save of it must bring back the same processor state.
    const auto restored = describe (processor);
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    FuzzFixture::get().startInput();
    processor.setStateInformation (saved.getData(), (int) saved.getSize());
    const auto reloaded = describe (processor);

    if (restored != reloaded)
        std::fprintf (stderr, "restored:\n%s\nsaved and restored again:\n%s\n", restored.toRawUTF8(), reloaded.toRawUTF8());

    fuzzCheck (restored == reloaded, "a saved state does not restore to the state it was saved from");
}

void restore (const void* data, size_t size)
{
    auto& processor = FuzzFixture::get().startInput();
    processor.setStateInformation (data, (int) size);
    checkRestoredState (processor, canRoundTrip (data, size));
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
