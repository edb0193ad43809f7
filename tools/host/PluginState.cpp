#include "PluginState.h"

namespace TreadmoorHost
{
namespace
{
const juce::String hostStateTag { "VST3PluginState" };
const juce::String componentStateTag { "IComponent" };

std::unique_ptr<juce::XmlElement> readHostState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock block;
    plugin.getStateInformation (block);

    auto hostState = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());

    if (hostState == nullptr || ! hostState->hasTagName (hostStateTag))
        return {};

    return hostState;
}

juce::MemoryBlock decodeComponentState (const juce::XmlElement& hostState)
{
    juce::MemoryBlock stream;

    if (auto* component = hostState.getChildByName (componentStateTag))
        stream.fromBase64Encoding (component->getAllSubText());

    return stream;
}

// The plug-in's block is "VC2!", a 32-bit length, that many bytes of text and a zero byte.
constexpr size_t blockHeaderSize = 8;

size_t pluginBlockSize (const juce::MemoryBlock& stream)
{
    if (stream.getSize() <= blockHeaderSize)
        return 0;

    const auto textSize = (size_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (stream.getData()) + 4);
    return std::min (stream.getSize(), blockHeaderSize + textSize + 1);
}
}

juce::MemoryBlock readPluginStateBlock (juce::AudioPluginInstance& plugin)
{
    if (auto hostState = readHostState (plugin))
    {
        const auto stream = decodeComponentState (*hostState);
        return { stream.getData(), pluginBlockSize (stream) };
    }

    return {};
}

std::unique_ptr<juce::XmlElement> readPluginState (juce::AudioPluginInstance& plugin)
{
    const auto block = readPluginStateBlock (plugin);
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

bool writePluginState (juce::AudioPluginInstance& plugin, const juce::XmlElement& tree)
{
    auto hostState = readHostState (plugin);

    if (hostState == nullptr)
        return false;

    const auto stream = decodeComponentState (*hostState);
    const auto oldBlockSize = pluginBlockSize (stream);

    if (oldBlockSize == 0)
        return false;

    juce::MemoryBlock newStream;
    juce::AudioProcessor::copyXmlToBinary (tree, newStream);
    newStream.append (static_cast<const char*> (stream.getData()) + oldBlockSize, stream.getSize() - oldBlockSize);

    hostState->getChildByName (componentStateTag)->deleteAllTextElements();
    hostState->getChildByName (componentStateTag)->addTextElement (newStream.toBase64Encoding());

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*hostState, block);
    plugin.setStateInformation (block.getData(), (int) block.getSize());
    return true;
}

juce::XmlElement* findParameterState (juce::XmlElement& tree, const juce::String& parameterId)
{
    for (auto* child : tree.getChildIterator())
        if (child->getStringAttribute ("id") == parameterId)
            return child;

    return nullptr;
}
}
