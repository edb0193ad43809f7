// The saved state: the block the host stores, and restoring it (older layouts: StateMigrations.cpp).
#include "PluginProcessor.h"

#include "ParameterIDs.h"
#include "ParameterStates.h"
#include "ProcessorInternals.h"
#include "StateMigrations.h"
#include "XmlReferences.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using ProcessorInternals::ApplyingPresetScope;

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
    tree.setProperty ("currentProgram", currentProgram.load(), nullptr);
    tree.setProperty ("lastSelectedFactoryPreset", lastSelectedFactoryPreset.load(), nullptr);
    tree.setProperty ("userPresetName", userPresetName.get(), nullptr);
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
    const auto previousProgram = currentProgram.load();

    StateMigrations::migrateOlderCurveModel (tree);
    replaceNaNParameterValues (tree, parameters);
    directMidi.abandon();
    hostControl.holdOff (juce::Time::currentTimeMillis());

    {
        const ApplyingPresetScope applying (isApplyingPreset);
        // The assignment is normalised in the local copy: the parameter tree is only written under its own
        // lock, inside replaceState, since its timer flushes values into it on the message thread.
        const auto directMidiOn = directMidi.restore (tree);
        parameters.replaceState (tree);
        directMidi.applyRestoredSwitch (directMidiOn);
    }

    const auto storedName = tree.getProperty ("userPresetName").toString();
    const int storedProgram = tree.getProperty ("currentProgram", 0);
    const int storedLast = tree.getProperty ("lastSelectedFactoryPreset", storedProgram);
    userPresetName = storedName;

    const auto program = storedName.isNotEmpty() ? -1 : resolveRestoredProgram (storedProgram);
    currentProgram.store (program);

    if (storedName.isNotEmpty())
        lastSelectedFactoryPreset.store (-1);
    else
        lastSelectedFactoryPreset.store (storedLast >= 0 && storedLast < (int) factoryPresets.size() ? storedLast : program);

    if (program != previousProgram)
        notifyProgramChanged();
}

// A stored program only counts when the restored parameters still hold that preset's values; the
// bounds are half a parameter step, so the parameters' own rounding does not break the match.
int TreadmoorAudioProcessor::resolveRestoredProgram (int candidate) const
{
    if (candidate < 0 || candidate >= (int) factoryPresets.size())
        return -1;

    const auto& preset = factoryPresets[(size_t) candidate];
    const auto within = [] (float value, float target, float bound) { return std::abs (value - target) <= bound; };

    const auto matches = within (heelDbValue->load(), preset.heelDb, 0.05f)
                      && within (toeDbValue->load(), preset.toeDb, 0.05f)
                      && within (curveTaperValue->load(), preset.curveTaper, 0.0005f)
                      && within (curveFocusValue->load(), preset.curveFocus, 0.0005f)
                      && (invertValue->load() >= 0.5f) == preset.invert;

    return matches ? candidate : -1;
}
