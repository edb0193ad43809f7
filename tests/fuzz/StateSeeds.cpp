// Writes the state fuzzer's seed corpus into the directory given as the only argument: the real blocks
// of every layout the plug-in has written, the blocks this processor saves for each factory preset and
// for a user preset with Direct MIDI, and each block's bare XML text for the fuzzer's wrapped path.
#include "PluginProcessor.h"
#include "StateBlocks.h"

#include <iostream>

namespace
{
juce::MemoryBlock save (TreadmoorAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

std::vector<TreadmoorStateBlocks::NamedBlock> savedBlocks()
{
    TreadmoorAudioProcessor processor;
    std::vector<TreadmoorStateBlocks::NamedBlock> blocks { { "fresh", save (processor) } };

    for (int i = 0; i < processor.getPrograms().getNumFactoryPresets(); ++i)
    {
        processor.setCurrentProgram (i);
        blocks.push_back ({ "preset-" + juce::String (i), save (processor) });
    }

    processor.getDirectMidi().assign (11, 3);
    processor.getDirectMidi().setEnabled (true);
    processor.getPrograms().setUserPresetName ("Stage Swell");
    blocks.push_back ({ "user-preset-direct-midi", save (processor) });
    return blocks;
}

// The block without its 8-byte header and closing zero byte.
juce::MemoryBlock bareText (const juce::MemoryBlock& block)
{
    constexpr size_t headerSize = 8;
    return { static_cast<const char*> (block.getData()) + headerSize, block.getSize() - headerSize - 1 };
}

bool write (const juce::File& file, const juce::MemoryBlock& data)
{
    return file.replaceWithData (data.getData(), data.getSize());
}
}

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: treadmoor_state_seeds DIRECTORY\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const auto directory = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    auto blocks = TreadmoorStateBlocks::all();

    for (auto& block : savedBlocks())
        blocks.push_back (std::move (block));

    if (! directory.createDirectory())
        return 1;

    for (const auto& [name, data] : blocks)
    {
        if (! write (directory.getChildFile (name + ".vc2"), data)
            || ! write (directory.getChildFile (name + ".xml"), bareText (data)))
        {
            std::cerr << "cannot write to " << directory.getFullPathName() << "\n";
            return 1;
        }
    }

    return 0;
}
