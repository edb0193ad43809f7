#include "StateFiles.h"

#include "host/PluginState.h"

namespace StateFiles
{
bool load (juce::AudioPluginInstance& plugin, const juce::File& file, juce::String& errorMessage)
{
    const auto path = file.getFullPathName();

    if (! file.existsAsFile())
    {
        errorMessage = "cannot read the state " + path + (file.isDirectory() ? ": it is a directory" : ": no such file");
        return false;
    }

    juce::MemoryBlock block;
    const auto tree = file.loadFileAsData (block) ? juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize())
                                                  : nullptr;

    if (tree == nullptr || ! tree->getTagName().equalsIgnoreCase ("PARAMETERS"))
    {
        errorMessage = "the state " + path + " is not a Treadmoor state block (as --save-state writes it)";
        return false;
    }

    if (! TreadmoorHost::writePluginState (plugin, *tree))
    {
        errorMessage = "could not hand the state " + path + " to the plug-in";
        return false;
    }

    return true;
}

bool save (juce::AudioPluginInstance& plugin, const juce::File& file, juce::String& errorMessage)
{
    const auto block = TreadmoorHost::readPluginStateBlock (plugin);

    if (block.isEmpty())
    {
        errorMessage = "could not read the plug-in's state to save it";
        return false;
    }

    if (! file.replaceWithData (block.getData(), block.getSize()))
    {
        errorMessage = "cannot write the state to " + file.getFullPathName();
        return false;
    }

    return true;
}
}
