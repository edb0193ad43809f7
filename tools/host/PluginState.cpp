#include "PluginState.h"

namespace TreadmoorHost
{
namespace
{
// What a JUCE host stores for an instance holds the plug-in's state stream, encoded for the format:
// a VST3 host keeps the component's stream base64 in a "VST3PluginState" document, an LV2 host keeps the
// LV2 state as Turtle text, in which JUCE's wrapper writes the stream in JUCE's base64 as one string.
const juce::String vst3HostStateTag { "VST3PluginState" };
const juce::String vst3ComponentStateTag { "IComponent" };
const juce::String lv2StreamProperty { ":StateString>" };

bool isLv2Instance (juce::AudioPluginInstance& plugin)
{
    return plugin.getPluginDescription().pluginFormatName == "LV2";
}

juce::MemoryBlock hostState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock block;
    plugin.getStateInformation (block);
    return block;
}

std::unique_ptr<juce::XmlElement> readVst3HostState (juce::AudioPluginInstance& plugin)
{
    const auto block = hostState (plugin);
    auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());

    if (xml == nullptr || ! xml->hasTagName (vst3HostStateTag) || xml->getChildByName (vst3ComponentStateTag) == nullptr)
        return {};

    return xml;
}

// The characters of the stream's string literal in an LV2 state, or an empty range when there is none.
juce::Range<int> findLv2StreamLiteral (const juce::String& turtle)
{
    const auto property = turtle.indexOf (lv2StreamProperty);

    if (property < 0)
        return {};

    const auto open = turtle.indexOfChar (property, '"');
    const auto close = open < 0 ? -1 : turtle.indexOfChar (open + 1, '"');
    return close < 0 ? juce::Range<int>() : juce::Range<int> (open + 1, close);
}

juce::MemoryBlock readStream (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock stream;

    if (isLv2Instance (plugin))
    {
        const auto turtle = hostState (plugin).toString();

        if (const auto literal = findLv2StreamLiteral (turtle); ! literal.isEmpty())
            if (! stream.fromBase64Encoding (turtle.substring (literal.getStart(), literal.getEnd())))
                stream.reset();
    }
    else if (auto xml = readVst3HostState (plugin))
    {
        stream.fromBase64Encoding (xml->getChildByName (vst3ComponentStateTag)->getAllSubText());
    }

    return stream;
}

bool writeStream (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& stream)
{
    juce::MemoryBlock block;

    if (isLv2Instance (plugin))
    {
        const auto turtle = hostState (plugin).toString();
        const auto literal = findLv2StreamLiteral (turtle);

        if (literal.isEmpty())
            return false;

        const auto changed = turtle.replaceSection (literal.getStart(), literal.getLength(), stream.toBase64Encoding());
        block.append (changed.toRawUTF8(), changed.getNumBytesAsUTF8());
    }
    else
    {
        auto xml = readVst3HostState (plugin);

        if (xml == nullptr)
            return false;

        auto* component = xml->getChildByName (vst3ComponentStateTag);
        component->deleteAllTextElements();
        component->addTextElement (stream.toBase64Encoding());
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
    }

    plugin.setStateInformation (block.getData(), (int) block.getSize());
    return true;
}

// The plug-in's block is "VC2!", a 32-bit length, that many bytes of text and a zero byte; a VST3 wrapper
// appends data of its own after it.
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
    const auto stream = readStream (plugin);
    return { stream.getData(), pluginBlockSize (stream) };
}

std::unique_ptr<juce::XmlElement> readPluginState (juce::AudioPluginInstance& plugin)
{
    const auto block = readPluginStateBlock (plugin);
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

bool writePluginState (juce::AudioPluginInstance& plugin, const juce::XmlElement& tree)
{
    const auto stream = readStream (plugin);
    const auto oldBlockSize = pluginBlockSize (stream);

    if (oldBlockSize == 0)
        return false;

    juce::MemoryBlock newStream;
    juce::AudioProcessor::copyXmlToBinary (tree, newStream);
    newStream.append (static_cast<const char*> (stream.getData()) + oldBlockSize, stream.getSize() - oldBlockSize);
    return writeStream (plugin, newStream);
}

juce::XmlElement* findParameterState (juce::XmlElement& tree, const juce::String& parameterId)
{
    for (auto* child : tree.getChildIterator())
        if (child->getStringAttribute ("id") == parameterId)
            return child;

    return nullptr;
}
}
