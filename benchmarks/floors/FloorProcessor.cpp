// A plug-in that does nothing but multiply its input by a constant, with Treadmoor's buses and, in the
// variant built with MIDI input, Treadmoor's MIDI input. Hosted beside Treadmoor, it shows what a block
// costs in JUCE's VST3 wrapper and in the host before a plug-in does any work of its own, and what an open
// JUCE window costs before it shows anything that moves.
#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
// A window that is painted once and never changes, with no timer of its own.
class FloorEditor final : public juce::AudioProcessorEditor
{
public:
    explicit FloorEditor (juce::AudioProcessor& p) : AudioProcessorEditor (p)
    {
        setOpaque (true);
        setSize (760, 480);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

class FloorProcessor final : public juce::AudioProcessor
{
public:
    FloorProcessor()
        : AudioProcessor (BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                           .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
    }

    const juce::String getName() const override { return JucePlugin_Name; }

    void prepareToPlay (double, int) override {}
    void releaseResources() override {}

    // Denormals are flushed as in any real gain plug-in, so a signal decaying towards zero costs no more.
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        const juce::ScopedNoDenormals noDenormals;

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            juce::FloatVectorOperations::multiply (buffer.getWritePointer (ch), gain, buffer.getNumSamples());
    }

    using AudioProcessor::processBlock;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override
    {
        const auto output = layouts.getMainOutputChannelSet();

        return layouts.getMainInputChannelSet() == output
            && (output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo());
    }

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return JucePlugin_WantsMidiInput != 0; }
    bool producesMidi() const override { return false; }

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return new FloorEditor (*this); }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    static constexpr float gain = 0.5f;
};
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new FloorProcessor();
}
