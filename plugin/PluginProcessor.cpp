#include "PluginProcessor.h"

#include "FactoryPresets.h"
#include "curve.h"

#include <algorithm>
#include <cmath>

namespace
{
const juce::Identifier directMidiStateType { "DIRECT_MIDI" };
const juce::Identifier directMidiEnabledProperty { "enabled" };
const juce::Identifier directMidiCCProperty { "cc" };
const juce::Identifier directMidiChannelProperty { "channel" };
const juce::Identifier paramStateType { "PARAM" };
const juce::Identifier paramIdProperty { "id" };
const juce::Identifier paramValueProperty { "value" };

constexpr int currentCurveModelVersion = 2;
constexpr float lnOneFifth = -1.609438f;

const char* const parameterIds[] = { "pedal", "heelDb", "toeDb", "curveTaper", "curveFocus", "invert", "directMidiEnable" };

// The number a host or user typed: the leading decimal number of the text, 0 when there is none.
float leadingNumber (const juce::String& text)
{
    return (float) text.getDoubleValue();
}

float clampUnitOr (float value, float whenNotFinite)
{
    return std::isfinite (value) ? std::clamp (value, -1.0f, 1.0f) : whenNotFinite;
}

juce::String pedalToText (float value, int)
{
    return juce::String (juce::roundToInt (value * 100.0f)) + " %";
}

float pedalFromText (const juce::String& text)
{
    return leadingNumber (text) / 100.0f;
}

// The taper text shows where an exponential taper would put half travel, which is what users of
// expression pedals are used to reading; it is deliberately not derived from the curve itself.
juce::String taperToText (float value, int)
{
    const auto v = clampUnitOr (value, -1.0f);
    float a = 0.5f;

    if (std::abs (v) >= 0.000001f)
        a = v > 0.0f ? 0.5f * std::pow (0.2f, v) : 1.0f - 0.5f * std::pow (0.2f, -v);

    return juce::String (juce::roundToInt (a * 100.0f)) + "% @ 50%";
}

float taperFromText (const juce::String& text)
{
    const auto a = leadingNumber (text) / 100.0f;

    if (! std::isfinite (a))
        return 1.0f;

    const auto b = std::clamp (a, 0.1f, 0.9f);

    if (std::abs (b - 0.5f) < 0.000001f)
        return 0.0f;

    if (b < 0.5f)
        return std::clamp (std::log (2.0f * b) / lnOneFifth, -1.0f, 1.0f);

    return -std::clamp (std::log (2.0f * (1.0f - b)) / lnOneFifth, -1.0f, 1.0f);
}

juce::String focusToText (float value, int)
{
    const auto n = std::isfinite (value) ? juce::roundToInt ((std::clamp (value, -1.0f, 1.0f) + 1.0f) * 100.0f * 0.5f) : 0;
    return juce::String (n) + " %";
}

float focusFromText (const juce::String& text)
{
    return leadingNumber (text) * 2.0f / 100.0f - 1.0f;
}

float levelToGain (float db) noexcept
{
    if (! std::isfinite (db))
        return 0.0f;

    if (db >= TreadmoorAudioProcessor::maximumLevelDb)
        return TreadmoorAudioProcessor::maximumGain;

    if (db <= TreadmoorAudioProcessor::minimumLevelDb)
        return 0.0f;

    return std::pow (10.0f, db / 20.0f);
}

// NaN passes through std::clamp-like comparisons untouched, which the gain law relies on.
float clampPassingNaN (float value, float low, float high) noexcept
{
    if (value < low)
        return low;

    if (value > high)
        return high;

    return value;
}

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

// The parameter tree keeps its children in ID order; saved states list them in the parameters' own order.
void sortParameterStatesIntoLayoutOrder (juce::ValueTree& state)
{
    int position = 0;

    for (auto* id : parameterIds)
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

// Sets isApplyingPreset for a scope and puts the previous value back however the scope is left.
struct ApplyingPresetScope
{
    explicit ApplyingPresetScope (std::atomic<bool>& flagToSet) : flag (flagToSet), previous (flagToSet.exchange (true)) {}
    ~ApplyingPresetScope() { flag.store (previous); }

    std::atomic<bool>& flag;
    const bool previous;
};
}

//==============================================================================
TreadmoorAudioProcessor::TreadmoorAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                             .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMETERS", createParameterLayout())
{
    for (const auto& entry : TreadmoorFactoryPresets::table)
        factoryPresets.push_back ({ entry.name, entry.heelDb, entry.toeDb, entry.curveTaper, entry.curveFocus, entry.invert });

    pedalValue = parameters.getRawParameterValue ("pedal");
    invertValue = parameters.getRawParameterValue ("invert");
    heelDbValue = parameters.getRawParameterValue ("heelDb");
    toeDbValue = parameters.getRawParameterValue ("toeDb");
    curveTaperValue = parameters.getRawParameterValue ("curveTaper");
    curveFocusValue = parameters.getRawParameterValue ("curveFocus");

    for (auto* id : parameterIds)
        parameters.addParameterListener (id, this);

    if (auto* enable = dynamic_cast<juce::AudioParameterBool*> (parameters.getParameter ("directMidiEnable")))
        directMidiEnabled.store (enable->get());

    startTimer (flushIntervalMs);
}

TreadmoorAudioProcessor::~TreadmoorAudioProcessor()
{
    for (int i = (int) std::size (parameterIds); --i >= 0;)
        parameters.removeParameterListener (parameterIds[i], this);
}

juce::AudioProcessorValueTreeState::ParameterLayout TreadmoorAudioProcessor::createParameterLayout()
{
    using Attributes = juce::AudioParameterFloatAttributes;

    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "pedal", 1 }, "Position",
                                                             juce::NormalisableRange<float> (0.0f, 1.0f, 0.0001f, 1.0f), 1.0f,
                                                             Attributes().withStringFromValueFunction (pedalToText)
                                                                         .withValueFromStringFunction (pedalFromText)));
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "heelDb", 3 }, "Min",
                                                             juce::NormalisableRange<float> (-96.0f, 0.0f, 0.1f, 1.0f), -96.0f,
                                                             Attributes().withLabel ("dB")));
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "toeDb", 4 }, "Max",
                                                             juce::NormalisableRange<float> (-24.0f, 12.0f, 0.1f, 1.0f), 0.0f,
                                                             Attributes().withLabel ("dB")));
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "curveTaper", 8 }, "Taper",
                                                             juce::NormalisableRange<float> (-1.0f, 1.0f, 0.001f, 1.0f), -0.34f,
                                                             Attributes().withStringFromValueFunction (taperToText)
                                                                         .withValueFromStringFunction (taperFromText)));
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "curveFocus", 9 }, "Focus",
                                                             juce::NormalisableRange<float> (-1.0f, 1.0f, 0.001f, 1.0f), 0.34f,
                                                             Attributes().withStringFromValueFunction (focusToText)
                                                                         .withValueFromStringFunction (focusFromText)));
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "invert", 6 }, "Reverse", false));
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "directMidiEnable", 7 }, "Direct MIDI", false));

    return layout;
}

//==============================================================================
const juce::String TreadmoorAudioProcessor::getName() const { return "Treadmoor"; }
double TreadmoorAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool TreadmoorAudioProcessor::acceptsMidi() const { return true; }
bool TreadmoorAudioProcessor::producesMidi() const { return false; }
bool TreadmoorAudioProcessor::isMidiEffect() const { return false; }
bool TreadmoorAudioProcessor::hasEditor() const { return true; }

juce::AudioProcessorEditor* TreadmoorAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

bool TreadmoorAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();
    const auto output = layouts.getMainOutputChannelSet();

    if (input != output || output.isDisabled() || output.size() == 0)
        return false;

    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

//==============================================================================
float TreadmoorAudioProcessor::computePedalGain (float pedal, float invert, float heelDb, float toeDb,
                                                 float taper, float focus) noexcept
{
    const auto position = clampPassingNaN (invert >= 0.5f ? 1.0f - pedal : pedal, 0.0f, 1.0f);
    const auto heelGain = levelToGain (clampPassingNaN (heelDb, minimumLevelDb, maximumLevelDb));
    const auto toeGain = levelToGain (clampPassingNaN (toeDb, minimumLevelDb, maximumLevelDb));
    const auto y = TreadmoorCurve::evaluate (position, taper, focus);

    // Interpolated in linear amplitude, so a -96 dB heel and 0 dB toe make the gain equal the curve.
    const auto gain = heelGain + y * (toeGain - heelGain);

    if (! std::isfinite (gain))
        return 0.0f;

    return std::clamp (gain, 0.0f, maximumGain);
}

float TreadmoorAudioProcessor::computeGainFromParameters() const noexcept
{
    return computePedalGain (pedalValue->load (std::memory_order_relaxed),
                             invertValue->load (std::memory_order_relaxed),
                             heelDbValue->load (std::memory_order_relaxed),
                             toeDbValue->load (std::memory_order_relaxed),
                             curveTaperValue->load (std::memory_order_relaxed),
                             curveFocusValue->load (std::memory_order_relaxed));
}

void TreadmoorAudioProcessor::prepareToPlay (double sampleRate, int)
{
    gainSmoother.reset (sampleRate, gainRampSeconds);
    gainSmoother.setCurrentAndTargetValue (computeGainFromParameters());
}

void TreadmoorAudioProcessor::releaseResources() {}

void TreadmoorAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;

    scanMidiForDirectControl (midiMessages);
    gainSmoother.setTargetValue (computeGainFromParameters());
    applyGain (buffer);
}

void TreadmoorAudioProcessor::applyGain (juce::AudioBuffer<float>& buffer) noexcept
{
    // Equivalent to taking the smoother's next value for every sample and multiplying all channels by
    // it, but vectorised: a steady gain is one multiply per channel, and a ramp is built in short runs
    // by the smoother's own repeated addition and then applied to each channel.
    constexpr int rampChunk = 256;
    const auto numChannels = buffer.getNumChannels();
    auto* const* channels = buffer.getArrayOfWritePointers();
    int start = 0;
    const auto numSamples = buffer.getNumSamples();

    while (start < numSamples && gainSmoother.isSmoothing())
    {
        const auto count = std::min (rampChunk, numSamples - start);
        float ramp[rampChunk];

        // Stepped on a local copy, which the compiler keeps in registers: stepping the member itself
        // stores and reloads its value every sample, which tripled the cost of a ramp.
        auto smoother = gainSmoother;

        for (int i = 0; i < count; ++i)
            ramp[i] = smoother.getNextValue();

        gainSmoother = smoother;

        for (int ch = 0; ch < numChannels; ++ch)
            juce::FloatVectorOperations::multiply (channels[ch] + start, ramp, count);

        start += count;
    }

    if (start < numSamples)
    {
        const auto gain = gainSmoother.getTargetValue();

        for (int ch = 0; ch < numChannels; ++ch)
            juce::FloatVectorOperations::multiply (channels[ch] + start, gain, numSamples - start);
    }
}

void TreadmoorAudioProcessor::setPedalFromEditor (float position)
{
    // A NaN passes any clamp and would reach the host as the pedal's value: it takes the heel, the
    // position the gain law gives a NaN pedal anyway.
    auto* pedal = dynamic_cast<juce::AudioParameterFloat*> (parameters.getParameter ("pedal"));
    const auto clamped = std::isnan (position) ? 0.0f : std::clamp (position, 0.0f, 1.0f);
    setParameterValueFromSource (pedal, clamped, ParameterChangeSource::editor);
}

//==============================================================================
void TreadmoorAudioProcessor::setParameterValueFromSource (juce::RangedAudioParameter* parameter, float value, int source)
{
    if (parameter == nullptr)
        return;

    const auto previousSource = parameterChangeSource.exchange (source);
    const auto normalised = std::clamp (parameter->convertTo0to1 (value), 0.0f, 1.0f);

    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (normalised);
    parameter->endChangeGesture();

    parameterChangeSource.store (previousSource);
}

void TreadmoorAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == "directMidiEnable")
    {
        const auto enabled = newValue >= 0.5f;
        directMidiEnabled.store (enabled);

        if (! enabled)
            cancelMidiLearn();

        return;
    }

    if (parameterID == "pedal")
    {
        const auto now = juce::Time::currentTimeMillis();

        if (now >= hostControlHoldoffUntilMs.load())
            hostControlActiveUntilMs.store (parameterChangeSource.load() == ParameterChangeSource::host ? now + hostControlHoldMs : 0);

        return;
    }

    // Any other parameter shapes the sound: an edit made outside a program change modifies the program.
    const auto program = currentProgram.load();

    if (! isApplyingPreset.load() && program >= 0 && program < (int) factoryPresets.size())
    {
        currentProgram.store (-1);
        notifyProgramChanged();
    }
}

void TreadmoorAudioProcessor::notifyProgramChanged()
{
    updateHostDisplay (ChangeDetails().withProgramChanged (true));
}

void TreadmoorAudioProcessor::timerCallback()
{
    flushPendingMidiParameterUpdates();
}

//==============================================================================
void TreadmoorAudioProcessor::scanMidiForDirectControl (const juce::MidiBuffer& midiMessages) noexcept
{
    const auto enabled = directMidiEnabled.load (std::memory_order_acquire);
    const auto channelFilter = midiChannel.load (std::memory_order_acquire);
    const auto assignedCc = midiCc.load (std::memory_order_acquire);

    if ((! midiLearnActive.load (std::memory_order_acquire) && ! enabled) || midiMessages.isEmpty())
        return;

    const auto capture = [this] (int channel, int number)
    {
        learnedMidiChannel.store (channel, std::memory_order_relaxed);
        learnedMidiCc.store (number, std::memory_order_relaxed);
        midiLearnCaptured.store (true, std::memory_order_release);
    };

    const auto recordPedal = [this] (int value)
    {
        pendingMidiPedal.store (std::min (1.0f, (float) value / 127.0f), std::memory_order_relaxed);
        hasPendingMidiPedal.store (true, std::memory_order_release);
    };

    for (const auto event : midiMessages)
    {
        // Only complete controller messages; anything else, including SysEx and truncated events, is skipped.
        if (event.numBytes < 3 || (event.data[0] & 0xf0) != 0xb0)
            continue;

        const auto channel = (event.data[0] & 0x0f) + 1;
        const int number = event.data[1];
        const int value = event.data[2];
        const auto listening = midiLearnActive.load (std::memory_order_acquire);

        if (enabled)
        {
            if (listening)
            {
                if (! midiLearnCaptured.load (std::memory_order_acquire))
                {
                    capture (channel, number);
                    recordPedal (value);
                }
            }
            else if ((channelFilter == 0 || channelFilter == channel) && assignedCc >= 0 && assignedCc <= 127 && assignedCc == number)
            {
                recordPedal (value);
            }
        }
        else if (listening && ! midiLearnCaptured.load (std::memory_order_acquire))
        {
            capture (channel, number);
        }
    }
}

void TreadmoorAudioProcessor::flushPendingMidiParameterUpdates()
{
    if (midiLearnCaptured.exchange (false, std::memory_order_acquire))
    {
        const auto channel = learnedMidiChannel.load();
        const auto cc = learnedMidiCc.load();

        if (cc >= 0 && cc <= 127 && channel >= 0 && channel <= 16)
        {
            midiCc.store (cc);
            midiChannel.store (channel);
            setDirectMidiEnabled (true);
        }
        else
        {
            midiCc.store (-1);
            midiChannel.store (0);
        }

        cancelMidiLearn();
    }

    if (hasPendingMidiPedal.exchange (false, std::memory_order_acquire))
        setParameterValueFromSource (dynamic_cast<juce::AudioParameterFloat*> (parameters.getParameter ("pedal")),
                                     pendingMidiPedal.load(), ParameterChangeSource::directMidi);
}

void TreadmoorAudioProcessor::setDirectMidiEnabled (bool enabled)
{
    if (auto* parameter = dynamic_cast<juce::AudioParameterBool*> (parameters.getParameter ("directMidiEnable")))
    {
        if (parameter->get() != enabled)
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (enabled ? 1.0f : 0.0f);
            parameter->endChangeGesture();
        }
    }

    directMidiEnabled.store (enabled);

    if (! enabled)
        cancelMidiLearn();
}

void TreadmoorAudioProcessor::cancelMidiLearn() noexcept
{
    midiLearnCaptured.store (false);
    midiLearnActive.store (false);
}

void TreadmoorAudioProcessor::clearMidiAssignment()
{
    cancelMidiLearn();
    midiChannel.store (0);
    midiCc.store (-1);
    setDirectMidiEnabled (false);
}

void TreadmoorAudioProcessor::toggleDirectMidi()
{
    setDirectMidiEnabled (! directMidiEnabled.load());
}

void TreadmoorAudioProcessor::learnButtonClicked()
{
    if (midiLearnActive.load())
    {
        cancelMidiLearn();
    }
    else if (midiCc.load() < 0)
    {
        setDirectMidiEnabled (true);
        midiLearnActive.store (true);
    }
    else
    {
        clearMidiAssignment();
    }
}

juce::String TreadmoorAudioProcessor::getDirectMidiToggleText() const
{
    const auto cc = midiCc.load();

    if (midiLearnActive.load())
        return "Direct MIDI: Listening...";

    if (cc < 0 || cc > 127)
        return "Direct MIDI: Unassigned";

    return "Direct MIDI: CC " + juce::String (cc);
}

juce::String TreadmoorAudioProcessor::getLearnButtonText() const
{
    if (midiLearnActive.load())
        return "Cancel";

    return midiCc.load() < 0 ? "Learn" : "Clear";
}

//==============================================================================
int TreadmoorAudioProcessor::getNumPrograms() { return 1; }

int TreadmoorAudioProcessor::getCurrentProgram()
{
    const auto program = currentProgram.load();
    return program >= 0 && program < (int) factoryPresets.size() ? program : 0;
}

void TreadmoorAudioProcessor::setCurrentProgram (int index)
{
    if (index < 0 || index >= (int) factoryPresets.size())
        return;

    currentProgram.store (index);
    lastSelectedFactoryPreset.store (index);
    userPresetName = juce::String();

    {
        const ApplyingPresetScope applying (isApplyingPreset);
        const auto& preset = factoryPresets[(size_t) index];
        const auto write = [this] (const char* id, float value)
        {
            setParameterValueFromSource (parameters.getParameter (id), value, ParameterChangeSource::host);
        };

        write ("heelDb", std::clamp (preset.heelDb, minimumLevelDb, maximumLevelDb));
        write ("toeDb", std::clamp (preset.toeDb, minimumLevelDb, maximumLevelDb));
        write ("curveTaper", clampUnitOr (preset.curveTaper, -1.0f));
        write ("curveFocus", clampUnitOr (preset.curveFocus, -1.0f));
        write ("invert", preset.invert ? 1.0f : 0.0f);

        notifyProgramChanged();
    }
}

const juce::String TreadmoorAudioProcessor::getProgramName (int index)
{
    if (index < 0 || index >= (int) factoryPresets.size())
        return {};

    return factoryPresets[(size_t) index].name;
}

void TreadmoorAudioProcessor::changeProgramName (int index, const juce::String& newName)
{
    if (index >= 0 && index < (int) factoryPresets.size())
        factoryPresets[(size_t) index].name = newName;
}

bool TreadmoorAudioProcessor::restoreCurrentFactoryPresetRangeOnly()
{
    if (userPresetName.isNotEmpty())
        return false;

    const auto index = lastSelectedFactoryPreset.load();

    if (index < 0 || index >= (int) factoryPresets.size())
        return false;

    const auto& preset = factoryPresets[(size_t) index];
    setParameterValueFromSource (parameters.getParameter ("heelDb"), std::clamp (preset.heelDb, minimumLevelDb, maximumLevelDb), ParameterChangeSource::host);
    setParameterValueFromSource (parameters.getParameter ("toeDb"), std::clamp (preset.toeDb, minimumLevelDb, maximumLevelDb), ParameterChangeSource::host);
    return true;
}

//==============================================================================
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
    cancelMidiLearn();
    hostControlHoldoffUntilMs.store (juce::Time::currentTimeMillis() + restoreHoldoffMs);

    {
        const ApplyingPresetScope applying (isApplyingPreset);
        parameters.replaceState (tree);
        restoreDirectMidiState (parameters.state);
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
    const auto hasTaper = findParameterState (state, "curveTaper").isValid();
    const auto hasFocus = findParameterState (state, "curveFocus").isValid();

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
            setParameterStateValue (state, "curveTaper", getParameterStateValue (state, "curveTaper", taper));

        if (! hasFocus)
            setParameterStateValue (state, "curveFocus", getParameterStateValue (state, "curveFocus", focus));
    }

    removeParameterStateValue (state, "curve");
    removeParameterStateValue (state, "curveShape");
    state.removeProperty ("curveTaper", nullptr);
    state.removeProperty ("curveFocus", nullptr);
    markStateAsCurrentCurveModel (state);
}

void TreadmoorAudioProcessor::restoreDirectMidiState (juce::ValueTree& state)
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
        midiCc.store (ccValid ? cc : -1);
        midiChannel.store (channelValid ? channel : 0);
    }
    else
    {
        const auto cc = parseLegacyIntegerValue (state.getProperty ("midiCC"), -1, 127);
        const auto channel = parseLegacyIntegerValue (state.getProperty ("midiChannel"), 0, 16);

        on = cc >= 0 && cc <= 127 && channel >= 0 && channel <= 16;
        midiCc.store (on ? cc : -1);
        midiChannel.store (on ? channel : 0);
        state.removeProperty ("midiCC", nullptr);
        state.removeProperty ("midiChannel", nullptr);
    }

    // Quietly: a restored assignment is not a user gesture, so neither the host nor the listener hears of it.
    if (auto* enable = parameters.getParameter ("directMidiEnable"))
    {
        enable->setValue (enable->convertTo0to1 (on ? 1.0f : 0.0f));

        // The parameter tree keeps its own copy of the value; left behind, a later host move back to
        // that copy would look like no change and never reach parameterChanged.
        parameters.getRawParameterValue ("directMidiEnable")->store (on ? 1.0f : 0.0f);
    }

    directMidiEnabled.store (on);
    writeDirectMidiState (state);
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
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TreadmoorAudioProcessor();
}
