#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

// State blocks as each generation of the plug-in wrote them, for the tests and as seeds for fuzzing.
namespace TreadmoorStateBlocks
{
    // The host's view of a state: "VC2!", the text's byte length (32-bit little-endian), the UTF-8
    // text and a zero byte.
    juce::MemoryBlock wrap (const juce::String& text);

    // The tree as single-line XML after the XML declaration, wrapped as above.
    juce::MemoryBlock wrap (const juce::ValueTree& tree);

    // The current layout: "Maximum Swell" (program 3) with the pedal at 0.25 and Direct MIDI on,
    // controller 11 on channel 3.
    juce::ValueTree current();

    // The older curve model: no curveModelVersion and no curveTaper / curveFocus children, but the
    // shape index `curve` 2 and amount `curveShape` 0.5 as PARAM children or as root properties.
    juce::ValueTree olderCurveModel();
    juce::ValueTree olderCurveModelWithRootProperties();

    // The older Direct MIDI layout: no DIRECT_MIDI child, the assignment in the root properties
    // `midiCC` "0.5" (a fraction of -1 to 127) and `midiChannel` "2".
    juce::ValueTree olderDirectMidi();

    // The current layout with the pedal's range calibrated to 3..124 (`low` and `high` on DIRECT_MIDI).
    juce::ValueTree calibratedPedal();

    // Both older layouts in one tree, as the earliest versions wrote it.
    juce::ValueTree oldest();

    // Sets the value of a PARAM child, appending the child when the tree has none for that ID.
    void setParameter (juce::ValueTree& tree, const juce::String& id, const juce::var& value);
    void removeParameter (juce::ValueTree& tree, const juce::String& id);

    struct NamedBlock
    {
        juce::String name;
        juce::MemoryBlock data;
    };

    // One block per tree above, named "current", "older-curve-model", ... .
    std::vector<NamedBlock> all();

    // Writes every block of all() to directory/<name>.vc2. False when a file cannot be written.
    bool writeAll (const juce::File& directory);
}
