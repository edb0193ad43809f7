// Writes the state fuzzer's seed corpus into the directory given as the only argument: real state
// blocks of the current layout and of the two older ones the loader migrates, each also as its bare
// XML text for the fuzzer's wrapped path.
#include "PluginProcessor.h"

#include <iostream>

namespace
{
juce::ValueTree saveTree (TreadmoorAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    return juce::ValueTree::fromXml (*xml);
}

void removeParamChild (juce::ValueTree& tree, const juce::String& id)
{
    for (int i = tree.getNumChildren(); --i >= 0;)
        if (tree.getChild (i).getProperty ("id").toString() == id)
            tree.removeChild (i, nullptr);
}

// The older curve model: no version, no curve children, the shape as children or root properties.
juce::ValueTree asOlderCurveModel (const juce::ValueTree& current, int curve, float shape, bool asRootProperties)
{
    auto tree = current.createCopy();
    tree.removeProperty ("curveModelVersion", nullptr);
    removeParamChild (tree, "curveTaper");
    removeParamChild (tree, "curveFocus");

    if (asRootProperties)
    {
        tree.setProperty ("curve", curve, nullptr);
        tree.setProperty ("curveShape", shape, nullptr);
        return tree;
    }

    for (const auto& [id, value] : { std::pair<const char*, float> { "curve", (float) curve }, { "curveShape", shape } })
    {
        juce::ValueTree child ("PARAM");
        child.setProperty ("id", id, nullptr);
        child.setProperty ("value", value, nullptr);
        tree.appendChild (child, nullptr);
    }

    return tree;
}

// The older Direct MIDI layout: no DIRECT_MIDI child, the assignment as root properties.
juce::ValueTree asOlderDirectMidi (const juce::ValueTree& current, const juce::String& cc, const juce::String& channel)
{
    auto tree = current.createCopy();
    tree.removeChild (tree.getChildWithName ("DIRECT_MIDI"), nullptr);
    tree.setProperty ("midiCC", cc, nullptr);
    tree.setProperty ("midiChannel", channel, nullptr);
    return tree;
}

bool writeSeed (const juce::File& directory, const juce::String& name, const juce::ValueTree& tree)
{
    const auto xml = tree.createXml();
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    const auto text = xml->toString (juce::XmlElement::TextFormat().singleLine());

    return directory.getChildFile (name + ".state").replaceWithData (block.getData(), block.getSize())
        && directory.getChildFile (name + ".xml").replaceWithText (text);
}
}

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: treadmoor_state_seeds <corpus directory>\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const juce::File directory (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    std::vector<std::pair<juce::String, juce::ValueTree>> seeds;

    {
        TreadmoorAudioProcessor processor;
        seeds.emplace_back ("fresh", saveTree (processor));

        for (int i = 0; i < (int) processor.factoryPresets.size(); ++i)
        {
            processor.setCurrentProgram (i);
            seeds.emplace_back ("preset-" + juce::String (i), saveTree (processor));
        }

        processor.midiCc.store (11);
        processor.midiChannel.store (3);
        processor.setDirectMidiEnabled (true);
        processor.parameters.getParameter ("invert")->setValueNotifyingHost (1.0f);
        processor.userPresetName = "Stage Swell";
        seeds.emplace_back ("user-preset-direct-midi", saveTree (processor));
    }

    const auto base = seeds.front().second;
    seeds.emplace_back ("older-curve-children", asOlderCurveModel (base, 2, 0.5f, false));
    seeds.emplace_back ("older-curve-root", asOlderCurveModel (base, 4, -0.6f, true));
    seeds.emplace_back ("older-direct-midi", asOlderDirectMidi (base, "64", "2"));
    seeds.emplace_back ("older-direct-midi-normalised", asOlderDirectMidi (base, "0.5", "0.5"));
    seeds.emplace_back ("older-both", asOlderDirectMidi (asOlderCurveModel (base, 1, 0.3f, true), "11", "0"));

    if (! directory.createDirectory())
        return 1;

    for (const auto& [name, tree] : seeds)
        if (! writeSeed (directory, name, tree))
            return 1;

    return 0;
}
