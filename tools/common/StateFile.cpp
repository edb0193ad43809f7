#include "StateFile.h"

namespace StateFile
{
std::unique_ptr<juce::XmlElement> read (const juce::File& file, juce::String& errorMessage)
{
    const auto path = file.getFullPathName();

    if (! file.existsAsFile())
    {
        errorMessage = "cannot read the state " + path + (file.isDirectory() ? ": it is a directory" : ": no such file");
        return {};
    }

    juce::MemoryBlock block;
    auto tree = file.loadFileAsData (block) ? juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize())
                                            : nullptr;

    // The plug-in would ignore such a block; a tool says so rather than carry on with the defaults.
    if (tree == nullptr || ! tree->getTagName().equalsIgnoreCase ("PARAMETERS"))
    {
        errorMessage = "the state " + path + " is not a Treadmoor state block (as the plug-in saves it)";
        return {};
    }

    return tree;
}
}
