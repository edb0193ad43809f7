#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "DirectMidi.h"
#include "HostControlIndicator.h"
#include "MidiPedalRange.h"
#include "ParameterGestures.h"
#include "Programs.h"
#include "ShapingPreset.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

class TreadmoorAudioProcessor : public juce::AudioProcessor,
                                private juce::Timer,
                                private juce::AudioProcessorValueTreeState::Listener
{
public:
    using MidiPedalRange = ::MidiPedalRange;
    using AtomicPedalRange = ::AtomicPedalRange;

    TreadmoorAudioProcessor();
    // A processor with other factory presets than the shipped ones, for tests of the preset selector.
    explicit TreadmoorAudioProcessor (std::vector<ShapingPreset> factoryPresets);
    ~TreadmoorAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // The gain law: raw parameter values in, linear gain in [0, maximumGain] out. Pure.
    static float computePedalGain (float pedal, float invert, float heelDb, float toeDb, float taper, float focus) noexcept;

    // The editor's pedal: a complete gesture tagged as the editor's, NaN taken as the heel.
    void setPedalFromEditor (float position);

    // The parts the editor and the tests work with (docs/architecture.md).
    juce::AudioProcessorValueTreeState& getValueTreeState() noexcept { return parameters; }
    const juce::AudioProcessorValueTreeState& getValueTreeState() const noexcept { return parameters; }
    ParameterGestures& getGestures() noexcept { return gestures; }
    DirectMidi& getDirectMidi() noexcept { return directMidi; }
    const DirectMidi& getDirectMidi() const noexcept { return directMidi; }
    HostControlIndicator& getHostControl() noexcept { return hostControl; }
    Programs& getPrograms() noexcept { return programs; }
    const Programs& getPrograms() const noexcept { return programs; }

    // The smoothed gain as the audio thread left it; read only while no block runs.
    struct GainRamp
    {
        float current = 0.0f;
        float target = 0.0f;
    };

    GainRamp getGainRamp() const noexcept { return { gainSmoother.getCurrentValue(), gainSmoother.getTargetValue() }; }

    static constexpr float minimumLevelDb = -96.0f;
    static constexpr float maximumLevelDb = 12.0f;
    static constexpr float maximumGain = 3.981072f;
    static constexpr int flushIntervalMs = 16;
    static constexpr double gainRampSeconds = 0.02;

private:
    void timerCallback() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    float computeGainFromParameters() noexcept;
    void applyGain (juce::AudioBuffer<float>& buffer, int start, int end) noexcept;

    // Raw values read by the audio thread once per block.
    std::atomic<float>* pedalValue = nullptr;
    std::atomic<float>* invertValue = nullptr;
    std::atomic<float>* heelDbValue = nullptr;
    std::atomic<float>* toeDbValue = nullptr;
    std::atomic<float>* curveTaperValue = nullptr;
    std::atomic<float>* curveFocusValue = nullptr;

    // The last evaluation of the gain law, keyed by the bit patterns of its six inputs (bits, because NaN
    // never equals itself): most blocks move none of them, and the curve's bisection is most of a block's
    // fixed cost. Audio thread, and prepareToPlay, which never runs beside it.
    std::array<std::uint32_t, 6> gainLawInputBits {};
    float gainLawResult = 0.0f;
    bool hasGainLawResult = false;

    juce::AudioProcessorValueTreeState parameters;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> gainSmoother;

    ParameterGestures gestures;
    DirectMidi directMidi { parameters, gestures };
    HostControlIndicator hostControl;
    Programs programs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TreadmoorAudioProcessor)
};
