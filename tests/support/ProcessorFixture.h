#pragma once

#include "ProcessorTest.h"
#include "StateBlocks.h"

#include <gtest/gtest.h>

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

    HostRecorder host { processor };
    juce::AudioBuffer<float> audio { 2, blockSize };

    static constexpr int blockSize = 64;
};
