/*
 * Builds the plug-in's saved-state trees for each layout the tests cover and turns them into the
 * byte blocks a host would hand back. Each builder starts from a PARAMETERS root, adds PARAM
 * children through setParameter and, for the newer layouts, a DIRECT_MIDI child. The older layouts
 * are built from a shared base or from current() by removing or adding pieces. wrap frames a tree
 * as text, and all() and writeAll() run every builder through it in a fixed order.
 */
#include "StateBlocks.h"
#include "ParameterIDs.h"

namespace TreadmoorStateBlocks
{
namespace
{
// Each parameter is a PARAM child carrying its ID in "id" and its value in "value"; findParameter,
// setParameter and removeParameter all follow this layout.
const juce::Identifier paramType { "PARAM" };
const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };

// Returns the first child whose "id" matches, or an invalid tree when none does; callers test
// isValid() rather than assume a match.
juce::ValueTree findParameter (juce::ValueTree& tree, const juce::String& id)
{
    return tree.getChildWithProperty (idProperty, id);
}

// The tree handle is taken by value, but a ValueTree handle shares its data, so setParameter edits
// the same tree that is returned. An ID listed twice ends with its last value, because
// setParameter reuses the existing child.
juce::ValueTree withParameters (juce::ValueTree tree, std::initializer_list<std::pair<const char*, juce::var>> values)
{
    for (const auto& [id, value] : values)
        setParameter (tree, id, value);

    return tree;
}

juce::ValueTree directMidiChild (bool enabled, int cc, int channel)
{
    return juce::ValueTree ("DIRECT_MIDI", { { "enabled", enabled }, { "cc", cc }, { "channel", channel } });
}

// The "Deep Swell" levels with the older model's shape 2; the program predates the curve change.
juce::ValueTree olderCurveModelBase()
{
    // Shared by the older layouts: no curveModelVersion property and no curveTaper or curveFocus
    // child. Callers add the old curve values either as PARAM children or as root properties.
    return withParameters (juce::ValueTree ("PARAMETERS", { { "currentProgram", -1 },
                                                             { "lastSelectedFactoryPreset", 2 },
                                                             { "userPresetName", "" } }),
                           { { ParameterIDs::pedal, 0.75 }, { ParameterIDs::heelDb, -60.0 }, { ParameterIDs::toeDb, 0.0 }, { ParameterIDs::invert, 0.0 }, { ParameterIDs::directMidiEnable, 0.0 } });
}
}

juce::MemoryBlock wrap (const juce::String& text)
{
    const auto utf8 = text.toRawUTF8();
    // The count excludes the string's terminator, so the length field holds just the text's bytes,
    // and the zero byte is written on its own after them.
    const auto numBytes = (juce::uint32) text.getNumBytesAsUTF8();

    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    out.writeInt ((int) numBytes);
    out.write (utf8, numBytes);
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock wrap (const juce::ValueTree& tree)
{
    // Serialises the tree on a single line, so the block's bytes do not depend on line breaks or
    // indentation.
    return wrap (tree.createXml()->toString (juce::XmlElement::TextFormat().singleLine()));
}

juce::ValueTree current()
{
    auto tree = withParameters (juce::ValueTree ("PARAMETERS", { { "curveModelVersion", 2 },
                                                                  { "currentProgram", 3 },
                                                                  { "lastSelectedFactoryPreset", 3 },
                                                                  { "userPresetName", "" } }),
                                { { ParameterIDs::pedal, 0.25 }, { ParameterIDs::heelDb, -96.0 }, { ParameterIDs::toeDb, 0.0 }, { ParameterIDs::curveTaper, 1.0 },
                                  { ParameterIDs::curveFocus, 0.0 }, { ParameterIDs::invert, 0.0 }, { ParameterIDs::directMidiEnable, 1.0 } });
    // Appended after the PARAM children, so the derived layouts can find it by name and either
    // remove it or edit it.
    tree.appendChild (directMidiChild (true, 11, 3), nullptr);
    return tree;
}

juce::ValueTree olderCurveModel()
{
    // The same curve values as olderCurveModelWithRootProperties, but stored as PARAM children, so
    // the tests can cover both places an older state may keep them.
    auto tree = withParameters (olderCurveModelBase(), { { "curve", 2 }, { "curveShape", 0.5 } });
    tree.appendChild (directMidiChild (false, -1, 0), nullptr);
    return tree;
}

juce::ValueTree olderCurveModelWithRootProperties()
{
    auto tree = olderCurveModelBase();
    tree.setProperty ("curve", 2, nullptr);
    tree.setProperty ("curveShape", 0.5, nullptr);
    tree.appendChild (directMidiChild (false, -1, 0), nullptr);
    return tree;
}

juce::ValueTree olderDirectMidi()
{
    auto tree = current();
    // The assignment moves from the DIRECT_MIDI child to string-valued root properties, while
    // every other part of current() stays as it is.
    tree.removeChild (tree.getChildWithName ("DIRECT_MIDI"), nullptr);
    tree.setProperty ("midiCC", "0.5", nullptr);
    tree.setProperty ("midiChannel", "2", nullptr);
    return tree;
}

juce::ValueTree calibratedPedal()
{
    auto tree = current();
    auto directMidi = tree.getChildWithName ("DIRECT_MIDI");
    // Only the two range properties are added; enable, controller and channel keep current()'s
    // values.
    directMidi.setProperty ("low", 3, nullptr);
    directMidi.setProperty ("high", 124, nullptr);
    return tree;
}

juce::ValueTree oldest()
{
    // Uses the older curve model's PARAM children and the older root MIDI properties together, and
    // adds no DIRECT_MIDI child.
    auto tree = withParameters (olderCurveModelBase(), { { "curve", 2 }, { "curveShape", 0.5 } });
    tree.setProperty ("midiCC", "0.5", nullptr);
    tree.setProperty ("midiChannel", "2", nullptr);
    return tree;
}

void setParameter (juce::ValueTree& tree, const juce::String& id, const juce::var& value)
{
    auto child = findParameter (tree, id);

    // A missing ID gets a new PARAM child, so a repeated call never creates duplicates. The value
    // is set in every case, whether the child was found or created.
    if (! child.isValid())
    {
        child = juce::ValueTree (paramType, { { idProperty, id } });
        tree.appendChild (child, nullptr);
    }

    child.setProperty (valueProperty, value, nullptr);
}

void removeParameter (juce::ValueTree& tree, const juce::String& id)
{
    // When the ID is absent, the lookup yields an invalid tree, which is not a child, so nothing
    // is removed.
    tree.removeChild (findParameter (tree, id), nullptr);
}

std::vector<NamedBlock> all()
{
    // These names become the file names in writeAll, so renaming one changes which file a fuzzing
    // seed or test reads.
    return { { "current", wrap (current()) },
             { "older-curve-model", wrap (olderCurveModel()) },
             { "older-curve-model-root-properties", wrap (olderCurveModelWithRootProperties()) },
             { "older-direct-midi", wrap (olderDirectMidi()) },
             { "calibrated-pedal", wrap (calibratedPedal()) },
             { "oldest", wrap (oldest()) } };
}

bool writeAll (const juce::File& directory)
{
    // A folder that already exists counts as success, so writeAll can run again over an earlier
    // output folder.
    if (! directory.createDirectory())
        return false;

    // Stops at the first file that fails to write, so earlier files stay on disk even though the
    // call returns false.
    for (const auto& block : all())
        if (! directory.getChildFile (block.name + ".vc2").replaceWithData (block.data.getData(), block.data.getSize()))
            return false;

    return true;
}
}
