#pragma once

#include "MessageLoop.h"
#include "host/HostedPlugin.h"
#include "host/PluginState.h"

#include <gtest/gtest.h>

// A built bundle loaded through JUCE's hosting, stereo at 48 kHz, with what the tests do to it: the VST3
// unless a fixture names another bundle.
class HostedTreadmoor : public testing::Test
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 480;
    static constexpr int rampSamples = 960;  // 20 ms at 48 kHz

    void SetUp() override;
    void TearDown() override;

    virtual juce::File bundle() const;
    std::unique_ptr<juce::AudioPluginInstance> load() const;

    juce::AudioProcessorParameter& parameter (const juce::String& id) const;

    // Edits the plug-in's own state tree and hands it back, as a host restoring a project does.
    void editState (const std::function<void (juce::XmlElement&)>& edit) const;

    // Processes a block of DC 1.0 on every channel, so the output is the gain, and returns it.
    juce::AudioBuffer<float> processDc (int numSamples = blockSize, const juce::MidiBuffer& midi = {}) const;


    std::unique_ptr<juce::AudioPluginInstance> plugin;
};
