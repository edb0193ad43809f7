/*
 * Moves the plug-in's state between a file and a hosted instance. load parses the file into a
 * state tree with StateFile::read and writes that tree into the instance. save takes the
 * instance's raw state block and replaces the file with those bytes. Both return false on failure,
 * and any reason is left in errorMessage.
 */
#include "StateFiles.h"

#include "common/StateFile.h"
#include "host/PluginState.h"

namespace StateFiles
{
bool load (juce::AudioPluginInstance& plugin, const juce::File& file, juce::String& errorMessage)
{
    const auto tree = StateFile::read (file, errorMessage);

    if (tree == nullptr)
        return false;

    if (! TreadmoorHost::writePluginState (plugin, *tree))
    {
        errorMessage = "could not hand the state " + file.getFullPathName() + " to the plug-in";
        return false;
    }

    return true;
}

bool save (juce::AudioPluginInstance& plugin, const juce::File& file, juce::String& errorMessage)
{
    const auto block = TreadmoorHost::readPluginStateBlock (plugin);

    // An empty block is the only sign of a failed read, so it is refused rather than written as an
    // empty file.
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
