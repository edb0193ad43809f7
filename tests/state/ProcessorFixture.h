#pragma once

#include "ProcessorTest.h"
#include "StateBlocks.h"

#include <gtest/gtest.h>

#include <functional>

// A prepared processor with a recording host attached, plus the host-side moves the tests make.
class ProcessorFixture : public ProcessorTest
{
protected:
    ProcessorFixture();

    int indexOf (const juce::String& id);
    float valueOf (const juce::String& id);

    void processMidi (const juce::MidiBuffer& midi);

    juce::MemoryBlock save();
    void restore (const juce::MemoryBlock& block);
    void restore (const juce::ValueTree& tree);

    // Runs the message loop (and so the processor's timer) until the condition holds or the time is up.
    static bool dispatchUntil (const std::function<bool()>& condition, int timeoutMs = 2000);

    HostRecorder host { processor };
    juce::AudioBuffer<float> audio { 2, blockSize };

    static constexpr int blockSize = 64;
};
