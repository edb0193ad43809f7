#pragma once

#include "HostRecorder.h"
#include "StateBlocks.h"

#include <gtest/gtest.h>

#include <functional>

// A prepared processor with a recording host attached, plus the host-side moves the tests make.
class ProcessorFixture : public testing::Test
{
protected:
    ProcessorFixture();

    juce::RangedAudioParameter& parameter (const juce::String& id);
    int indexOf (const juce::String& id);
    float valueOf (const juce::String& id);

    // Host automation: an untagged change that notifies the processor's listeners, without a gesture.
    void moveFromHost (const juce::String& id, float value);

    void processMidi (const juce::MidiBuffer& midi);

    juce::MemoryBlock save();
    void restore (const juce::MemoryBlock& block);
    void restore (const juce::ValueTree& tree);

    // Runs the message loop (and so the processor's timer) until the condition holds or the time is up.
    static bool dispatchUntil (const std::function<bool()>& condition, int timeoutMs = 2000);

    TreadmoorAudioProcessor processor;
    HostRecorder host { processor };
    juce::AudioBuffer<float> audio { 2, blockSize };

    static constexpr int blockSize = 64;
};
