// The saved state: the block the host stores, restoring it, and migrating what older versions wrote.
#include "PluginProcessor.h"

#include "ProcessorInternals.h"
#include "ParameterIDs.h"

#include <algorithm>
#include <cmath>
#include <optional>

using ProcessorInternals::ApplyingPresetScope;
using ProcessorInternals::clampUnitOr;

namespace
{
const juce::Identifier directMidiStateType { "DIRECT_MIDI" };
const juce::Identifier directMidiEnabledProperty { "enabled" };
const juce::Identifier directMidiCCProperty { "cc" };
const juce::Identifier directMidiChannelProperty { "channel" };
const juce::Identifier directMidiLowProperty { "low" };
const juce::Identifier directMidiHighProperty { "high" };
const juce::Identifier paramStateType { "PARAM" };
const juce::Identifier paramIdProperty { "id" };
const juce::Identifier paramValueProperty { "value" };

constexpr int currentCurveModelVersion = 2;

int parseLegacyIntegerValue (const juce::var& value, int minimum, int maximum)
{
    if (value.isVoid())
        return minimum - 1;

    const auto text = value.toString().trim();
    auto x = text.getDoubleValue();

    if (x >= 0.0 && x <= 1.0 && text.containsAnyOf (".eE"))
        x = x * (maximum - minimum) + minimum;

    return juce::roundToInt (x);
}

juce::ValueTree findParameterState (juce::ValueTree& state, const juce::String& parameterId)
{
    for (auto child : state)
        if (child.getProperty (paramIdProperty).toString() == parameterId)
            return child;

    return {};
}

float getParameterStateValue (juce::ValueTree& state, const juce::String& parameterId, float fallback)
{
    if (auto child = findParameterState (state, parameterId); child.isValid())
        return child.hasProperty (paramValueProperty) ? (float) child.getProperty (paramValueProperty) : fallback;

    if (state.hasProperty (parameterId))
        return (float) state.getProperty (parameterId);

    return fallback;
}

void setParameterStateValue (juce::ValueTree& state, const juce::String& parameterId, float value)
{
    auto child = findParameterState (state, parameterId);

    if (! child.isValid())
    {
        child = juce::ValueTree (paramStateType);
        child.setProperty (paramIdProperty, parameterId, nullptr);
        state.appendChild (child, nullptr);
    }

    child.setProperty (paramValueProperty, value, nullptr);
    state.removeProperty (parameterId, nullptr);
}

void removeParameterStateValue (juce::ValueTree& state, const juce::String& parameterId)
{
    for (int i = state.getNumChildren(); --i >= 0;)
        if (state.getChild (i).getProperty (paramIdProperty).toString() == parameterId)
            state.removeChild (i, nullptr);

    state.removeProperty (parameterId, nullptr);
}

// A whole number written as such ("3", " 124 "); anything else, "3.5", "1e2" or "x", is no number.
std::optional<int> parseStoredControllerValue (const juce::var& value, int whenAbsent)
{
    if (value.isVoid())
        return whenAbsent;

    const auto text = value.toString().trim();
    const auto digits = text.trimCharactersAtStart ("-");

    // Four digits are plenty for 0 to 127 and keep the reading clear of overflow.
    if (digits.isEmpty() || digits.length() > 4 || text.length() - digits.length() > 1 || ! digits.containsOnly ("0123456789"))
        return std::nullopt;

    return text.getIntValue();
}

// The pedal's calibrated range, when the stored one can be a pedal's travel; the full range otherwise.
TreadmoorAudioProcessor::MidiPedalRange readPedalRange (const juce::ValueTree& directMidi)
{
    const auto low = parseStoredControllerValue (directMidi.getProperty (directMidiLowProperty), 0);
    const auto high = parseStoredControllerValue (directMidi.getProperty (directMidiHighProperty), 127);

    if (! low || ! high)
        return {};

    const TreadmoorAudioProcessor::MidiPedalRange range { *low, *high };
    return range.isUsable() ? range : TreadmoorAudioProcessor::MidiPedalRange {};
}

// The parameter tree keeps its children in ID order; saved states list them in the parameters' own order.
void sortParameterStatesIntoLayoutOrder (juce::ValueTree& state)
{
    int position = 0;

    for (auto* id : ParameterIDs::all)
    {
        const auto child = findParameterState (state, id);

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
        auto* parameter = parameters.getParameter (child.getProperty (paramIdProperty).toString());

        if (parameter != nullptr && std::isnan ((double) child.getProperty (paramValueProperty)))
            child.setProperty (paramValueProperty, parameter->getNormalisableRange().start, nullptr);
    }
}

// Taper and focus of the older curve model's five shapes, for a shape amount s in [-1, 1].
std::pair<float, float> legacyCurveToTaperFocus (int index, float s)
{
    switch (index)
    {
        case 0:  return { 0.0f, 0.0f };
        case 1:  return { clampUnitOr (0.16f * s + 0.42f, -1.0f), 0.0f };
        case 2:  return { clampUnitOr (-0.12f * s - 0.58f, -1.0f), -0.15f };
        case 3:  return { clampUnitOr (0.18f * s + 0.72f, -1.0f), 0.18f };
        default: return { 0.0f, clampUnitOr (0.35f * std::abs (s) + 0.45f, -1.0f) };
    }
}
}

void TreadmoorAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto tree = parameters.copyState();
    sortParameterStatesIntoLayoutOrder (tree);
    markStateAsCurrentCurveModel (tree);
    tree.setProperty ("currentProgram", currentProgram.load(), nullptr);
    tree.setProperty ("lastSelectedFactoryPreset", lastSelectedFactoryPreset.load(), nullptr);
    tree.setProperty ("userPresetName", userPresetName.get(), nullptr);
    writeDirectMidiState (tree);

    if (const auto xml = tree.createXml())
        copyXmlToBinary (*xml, destData);
}

void TreadmoorAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = data != nullptr ? getXmlFromBinary (data, sizeInBytes) : nullptr;

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase ("PARAMETERS"))
        return;

    auto tree = juce::ValueTree::fromXml (*xml);
    const auto previousProgram = currentProgram.load();

    migrateLegacyCurveStateIfNeeded (tree);
    replaceNaNParameterValues (tree, parameters);
    abandonMidiLearnAndCalibration();
    hostControlHoldoffUntilMs.store (juce::Time::currentTimeMillis() + restoreHoldoffMs);

    {
        const ApplyingPresetScope applying (isApplyingPreset);
        // The assignment is normalised in the local copy: the parameter tree is only written under its own
        // lock, inside replaceState, since its timer flushes values into it on the message thread.
        const auto directMidiOn = restoreDirectMidiState (tree);
        parameters.replaceState (tree);
        applyRestoredDirectMidiSwitch (directMidiOn);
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

void TreadmoorAudioProcessor::markStateAsCurrentCurveModel (juce::ValueTree& state) const
{
    state.setProperty ("curveModelVersion", currentCurveModelVersion, nullptr);
}

void TreadmoorAudioProcessor::migrateLegacyCurveStateIfNeeded (juce::ValueTree& state) const
{
    const int version = state.getProperty ("curveModelVersion", 1);
    const auto hasTaper = findParameterState (state, ParameterIDs::curveTaper).isValid();
    const auto hasFocus = findParameterState (state, ParameterIDs::curveFocus).isValid();

    if (hasTaper && hasFocus && version >= currentCurveModelVersion)
        return;

    if (! hasTaper || ! hasFocus)
    {
        const auto legacyCurve = getParameterStateValue (state, "curve", 1.0f);
        const auto legacyShape = getParameterStateValue (state, "curveShape", 0.0f);
        const auto shape = clampUnitOr (legacyShape, -1.0f);
        const auto index = std::clamp (juce::roundToInt (legacyCurve), 0, 4);
        const auto [taper, focus] = legacyCurveToTaperFocus (index, shape);

        // A current value stored as a root property wins over the one derived from the older model.
        if (! hasTaper)
            setParameterStateValue (state, ParameterIDs::curveTaper, getParameterStateValue (state, ParameterIDs::curveTaper, taper));

        if (! hasFocus)
            setParameterStateValue (state, ParameterIDs::curveFocus, getParameterStateValue (state, ParameterIDs::curveFocus, focus));
    }

    removeParameterStateValue (state, "curve");
    removeParameterStateValue (state, "curveShape");
    state.removeProperty (ParameterIDs::curveTaper, nullptr);
    state.removeProperty (ParameterIDs::curveFocus, nullptr);
    markStateAsCurrentCurveModel (state);
}

bool TreadmoorAudioProcessor::restoreDirectMidiState (juce::ValueTree& state)
{
    bool on = false;

    if (const auto child = state.getChildWithName (directMidiStateType); child.isValid())
    {
        const int cc = child.getProperty (directMidiCCProperty, -1);
        const int channel = child.getProperty (directMidiChannelProperty, 0);
        const bool enabled = child.getProperty (directMidiEnabledProperty, false);
        const auto ccValid = cc >= 0 && cc <= 127;
        const auto channelValid = channel >= 0 && channel <= 16;

        on = enabled && ccValid && channelValid;

        // A range without a controller belongs to no pedal.
        midiPedalRange.store (ccValid ? readPedalRange (child) : MidiPedalRange {});
        midiCc.store (ccValid ? cc : -1);
        midiChannel.store (channelValid ? channel : 0);
    }
    else
    {
        const auto cc = parseLegacyIntegerValue (state.getProperty ("midiCC"), -1, 127);
        const auto channel = parseLegacyIntegerValue (state.getProperty ("midiChannel"), 0, 16);

        on = cc >= 0 && cc <= 127 && channel >= 0 && channel <= 16;
        midiPedalRange.store ({});
        midiCc.store (on ? cc : -1);
        midiChannel.store (on ? channel : 0);
        state.removeProperty ("midiCC", nullptr);
        state.removeProperty ("midiChannel", nullptr);
    }

    directMidiEnabled.store (on);
    writeDirectMidiState (state);
    return on;
}

void TreadmoorAudioProcessor::applyRestoredDirectMidiSwitch (bool on)
{
    // Quietly: a restored assignment is not a user gesture, so neither the host nor the listener hears of it.
    if (auto* enable = parameters.getParameter (ParameterIDs::directMidiEnable))
    {
        enable->setValue (enable->convertTo0to1 (on ? 1.0f : 0.0f));

        // The parameter tree keeps its own copy of the value; left behind, a later host move back to
        // that copy would look like no change and never reach parameterChanged.
        parameters.getRawParameterValue (ParameterIDs::directMidiEnable)->store (on ? 1.0f : 0.0f);
    }

    directMidiEnabled.store (on);
}

void TreadmoorAudioProcessor::writeDirectMidiState (juce::ValueTree& state) const
{
    auto child = state.getChildWithName (directMidiStateType);

    if (! child.isValid())
    {
        child = juce::ValueTree (directMidiStateType);
        state.appendChild (child, nullptr);
    }

    child.setProperty (directMidiEnabledProperty, directMidiEnabled.load(), nullptr);
    child.setProperty (directMidiCCProperty, midiCc.load(), nullptr);
    child.setProperty (directMidiChannelProperty, midiChannel.load(), nullptr);

    // Only a calibrated range is written, so that a state without one is exactly what it always was.
    if (const auto range = midiPedalRange.load(); range.isFull())
    {
        child.removeProperty (directMidiLowProperty, nullptr);
        child.removeProperty (directMidiHighProperty, nullptr);
    }
    else
    {
        child.setProperty (directMidiLowProperty, range.low, nullptr);
        child.setProperty (directMidiHighProperty, range.high, nullptr);
    }
}
