// The processor's shell: construction, identity, buses, and the one way the plug-in moves a parameter.
// Beside it, by concern: ProcessorParameters.cpp, AudioPath.cpp, DirectMidi.cpp, Programs.cpp and
// StatePersistence.cpp.
#include "PluginProcessor.h"

#include "FactoryPresets.h"
#include "ProcessorInternals.h"
#include "editor/PluginEditor.h"
#include "ParameterIDs.h"

#include <algorithm>
#include <cmath>


//==============================================================================
TreadmoorAudioProcessor::TreadmoorAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                             .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMETERS", createParameterLayout())
{
    for (const auto& entry : TreadmoorFactoryPresets::table)
        factoryPresets.push_back ({ entry.name, entry.heelDb, entry.toeDb, entry.curveTaper, entry.curveFocus, entry.invert });

    pedalValue = parameters.getRawParameterValue (ParameterIDs::pedal);
    invertValue = parameters.getRawParameterValue (ParameterIDs::invert);
    heelDbValue = parameters.getRawParameterValue (ParameterIDs::heelDb);
    toeDbValue = parameters.getRawParameterValue (ParameterIDs::toeDb);
    curveTaperValue = parameters.getRawParameterValue (ParameterIDs::curveTaper);
    curveFocusValue = parameters.getRawParameterValue (ParameterIDs::curveFocus);

    for (auto* id : ParameterIDs::all)
        parameters.addParameterListener (id, this);

    if (auto* enable = dynamic_cast<juce::AudioParameterBool*> (parameters.getParameter (ParameterIDs::directMidiEnable)))
        directMidiEnabled.store (enable->get());

    pedalParameter = parameters.getParameter (ParameterIDs::pedal);
    fillControllerPedalPositions ({});

    startTimer (flushIntervalMs);
}

TreadmoorAudioProcessor::~TreadmoorAudioProcessor()
{
    for (int i = (int) std::size (ParameterIDs::all); --i >= 0;)
        parameters.removeParameterListener (ParameterIDs::all[i], this);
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
    return new TreadmoorAudioProcessorEditor (*this);
}

bool TreadmoorAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();
    const auto output = layouts.getMainOutputChannelSet();

    if (input != output || output.isDisabled() || output.size() == 0)
        return false;

    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

void TreadmoorAudioProcessor::setPedalFromEditor (float position)
{
    // A NaN passes any clamp and would reach the host as the pedal's value: it takes the heel, the
    // position the gain law gives a NaN pedal anyway.
    auto* pedal = dynamic_cast<juce::AudioParameterFloat*> (parameters.getParameter (ParameterIDs::pedal));
    const auto clamped = std::isnan (position) ? 0.0f : std::clamp (position, 0.0f, 1.0f);
    setParameterValueFromSource (pedal, clamped, ParameterChangeSource::editor);
}

void TreadmoorAudioProcessor::setParameterValueFromSource (juce::RangedAudioParameter* parameter, float value, int source)
{
    if (parameter == nullptr)
        return;

    auto* editorGesture = editorGestureFlag (*parameter);
    const auto insideEditorGesture = editorGesture != nullptr && editorGesture->load();

    if (! insideEditorGesture)
        parameter->beginChangeGesture();

    setParameterValueInOpenGesture (parameter, value, source);

    if (! insideEditorGesture)
        parameter->endChangeGesture();
}

std::atomic<bool>* TreadmoorAudioProcessor::editorGestureFlag (const juce::RangedAudioParameter& parameter) noexcept
{
    const auto index = parameter.getParameterIndex();
    return juce::isPositiveAndBelow (index, (int) editorGestureOpen.size()) ? &editorGestureOpen[(size_t) index] : nullptr;
}

void TreadmoorAudioProcessor::beginEditorGesture (juce::RangedAudioParameter& parameter)
{
    if (auto* flag = editorGestureFlag (parameter); flag == nullptr || ! flag->exchange (true))
        parameter.beginChangeGesture();
}

void TreadmoorAudioProcessor::endEditorGesture (juce::RangedAudioParameter& parameter)
{
    if (auto* flag = editorGestureFlag (parameter); flag == nullptr || flag->exchange (false))
        parameter.endChangeGesture();
}

void TreadmoorAudioProcessor::setParameterValueInOpenGesture (juce::RangedAudioParameter* parameter, float value, int source)
{
    if (parameter == nullptr)
        return;

    // The listener runs inside setValueNotifyingHost and reads the tag; restoring the previous one keeps
    // nested calls right.
    const auto previousSource = parameterChangeSource.exchange (source);
    parameter->setValueNotifyingHost (normalisedValueToWrite (*parameter, value));
    parameterChangeSource.store (previousSource);
}

float TreadmoorAudioProcessor::normalisedValueToWrite (const juce::RangedAudioParameter& parameter, float value) noexcept
{
    return std::clamp (parameter.convertTo0to1 (value), 0.0f, 1.0f);
}

void TreadmoorAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == ParameterIDs::directMidiEnable)
    {
        const auto enabled = newValue >= 0.5f;
        directMidiEnabled.store (enabled);

        if (! enabled)
            abandonMidiLearnAndCalibration();

        return;
    }

    if (parameterID == ParameterIDs::pedal)
    {
        const auto source = parameterChangeSource.load();
        const auto now = juce::Time::currentTimeMillis();

        // Anyone but Direct MIDI's own timer takes the pedal back from the controller: the sound follows
        // the parameter again, and a controller position the timer has not handed over yet is older than
        // this move, so it is dropped rather than set on top of it.
        if (source != ParameterChangeSource::directMidi)
        {
            hasPendingMidiPedal.store (false, std::memory_order_release);
            pedalMovedOutsideDirectMidi.store (true, std::memory_order_release);
        }

        if (now >= hostControlHoldoffUntilMs.load())
            hostControlActiveUntilMs.store (source == ParameterChangeSource::host ? now + hostControlHoldMs : 0);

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

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TreadmoorAudioProcessor();
}
