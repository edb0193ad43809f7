// The saved state: the block the host stores, and restoring it (older layouts: StateMigrations.cpp).
#include "PluginProcessor.h"

#include "ParameterIDs.h"
#include "ParameterStates.h"
#include "StateMigrations.h"
#include "XmlReferences.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The XML of a block that copyXmlToBinary wrote, read as getXmlFromBinary reads it ("VC2!", the text's
// length, the text), or nothing; text whose references are not closed never reaches JUCE's parser.
std::unique_ptr<juce::XmlElement> stateXmlOf (const void* data, int sizeInBytes)
{
    constexpr int headerSize = 8;

    if (data == nullptr || sizeInBytes <= headerSize || std::memcmp (data, "VC2!", 4) != 0)
        return {};

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (length <= 0)
        return {};

    const auto text = juce::String::fromUTF8 (static_cast<const char*> (data) + headerSize,
                                              std::min (sizeInBytes - headerSize, length));
    return referencesAreWellFormed (text) ? juce::parseXML (text) : nullptr;
}

// The parameter tree keeps its children in ID order; saved states list them in the parameters' own order.
void sortParameterStatesIntoLayoutOrder (juce::ValueTree& state)
{
    int position = 0;

    for (auto* id : ParameterIDs::all)
    {
        const auto child = ParameterStates::find (state, id);

        if (child.isValid())
            state.moveChild (state.indexOf (child), position++, nullptr);
    }
}

// A damaged state may carry "nan" as a value, which would reach the parameters and the host as is;
// such a value reads as the parameter's lower bound instead (infinities are clamped by the ranges).
void replaceNaNParameterValues (juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters)
{
    for (auto child : state)
    {
        auto* parameter = parameters.getParameter (child.getProperty (ParameterStates::idProperty).toString());

        if (parameter != nullptr && std::isnan ((double) child.getProperty (ParameterStates::valueProperty)))
            child.setProperty (ParameterStates::valueProperty, parameter->getNormalisableRange().start, nullptr);
    }
}
}

void TreadmoorAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto tree = parameters.copyState();
    sortParameterStatesIntoLayoutOrder (tree);
    StateMigrations::markCurrentCurveModel (tree);
    programs.write (tree);
    directMidi.write (tree);

    if (const auto xml = tree.createXml())
        copyXmlToBinary (*xml, destData);
}

void TreadmoorAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = stateXmlOf (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase ("PARAMETERS"))
        return;

    auto tree = juce::ValueTree::fromXml (*xml);

    StateMigrations::migrateOlderCurveModel (tree);
    replaceNaNParameterValues (tree, parameters);
    directMidi.abandon();
    hostControl.holdOff (juce::Time::currentTimeMillis());

    programs.restore (tree, [this, &tree]
    {
        // The assignment is normalised in the local copy: the parameter tree is only written under its own
        // lock, inside replaceState, since its timer flushes values into it on the message thread.
        const auto directMidiOn = directMidi.restore (tree);
        parameters.replaceState (tree);
        directMidi.applyRestoredSwitch (directMidiOn);
    });
}
