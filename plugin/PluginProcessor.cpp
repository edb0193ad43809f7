// The processor's shell: construction, identity, buses, and the listener that tells its parts of a change.
// Beside it, by concern: ProcessorParameters.cpp, AudioPath.cpp, Programs.cpp and StatePersistence.cpp;
// Direct MIDI and the parameter gestures are parts of their own.
#include "PluginProcessor.h"

#include "FactoryPresets.h"
#include "ParameterIDs.h"
#include "editor/PluginEditor.h"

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
    gestures.set (pedal, clamped, ParameterChangeSource::editor);
}

void TreadmoorAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == ParameterIDs::directMidiEnable)
    {
        directMidi.enabledChanged (newValue >= 0.5f);
        return;
    }

    if (parameterID == ParameterIDs::pedal)
    {
        const auto source = gestures.currentSource();
        const auto now = juce::Time::currentTimeMillis();

        // Anyone but Direct MIDI's own timer takes the pedal back from the controller.
        if (source != ParameterChangeSource::directMidi)
            directMidi.pedalMovedElsewhere();

        hostControl.noteMove (source, now);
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

void TreadmoorAudioProcessor::timerCallback()
{
    directMidi.flush();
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
