// The processor's shell: construction, identity, buses, and the listener that tells its parts of a change.
// Beside it, by concern: ProcessorParameters.cpp, AudioPath.cpp and StatePersistence.cpp; Direct MIDI,
// the programs and the parameter gestures are parts of their own.
#include "PluginProcessor.h"

#include "ParameterIDs.h"
#include "editor/PluginEditor.h"

#include <algorithm>
#include <cmath>

//==============================================================================
TreadmoorAudioProcessor::TreadmoorAudioProcessor() : TreadmoorAudioProcessor (Programs::factoryTable()) {}

TreadmoorAudioProcessor::TreadmoorAudioProcessor (std::vector<ShapingPreset> factoryPresets)
    : juce::AudioProcessor (BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                             .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMETERS", createParameterLayout()),
      programs (parameters, gestures, std::move (factoryPresets),
                [this] { updateHostDisplay (ChangeDetails().withProgramChanged (true)); })
{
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

    // Any other parameter shapes the sound.
    programs.markEdited();
}

void TreadmoorAudioProcessor::timerCallback()
{
    directMidi.flush();
    programs.flushProgramChange();
}

//==============================================================================
// The host is told of one program: the factory presets are offered by the editor's preset selector, so a
// host shows no program list and no program-change parameter of its own. The other program calls serve
// any host that calls them with an index of the factory presets.
int TreadmoorAudioProcessor::getNumPrograms() { return 1; }
int TreadmoorAudioProcessor::getCurrentProgram() { return programs.getHostProgram(); }
void TreadmoorAudioProcessor::setCurrentProgram (int index) { programs.select (index); }

const juce::String TreadmoorAudioProcessor::getProgramName (int index)
{
    return juce::isPositiveAndBelow (index, programs.getNumFactoryPresets()) ? programs.getFactoryPreset (index).name : juce::String();
}

void TreadmoorAudioProcessor::changeProgramName (int index, const juce::String& newName) { programs.renameFactoryPreset (index, newName); }

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TreadmoorAudioProcessor();
}
