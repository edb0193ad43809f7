/*
 * Prepares the processor at 48 kHz with 64-sample blocks and wraps saving, restoring and MIDI
 * blocks as a host makes them.
 */
#include "ProcessorFixture.h"

ProcessorFixture::ProcessorFixture()
{
    processor.prepareToPlay (48000.0, blockSize);
}

int ProcessorFixture::indexOf (const juce::String& id)
{
    return parameter (id).getParameterIndex();
}

float ProcessorFixture::valueOf (const juce::String& id)
{
    auto& p = parameter (id);
    return p.convertFrom0to1 (p.getValue());
}

void ProcessorFixture::processMidi (const juce::MidiBuffer& midi)
{
    audio.clear();
    // processBlock takes the MIDI buffer by reference and may change it, so a copy keeps the
    // caller's buffer untouched.
    auto copy = midi;
    processor.processBlock (audio, copy);
}

juce::MemoryBlock ProcessorFixture::save()
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void ProcessorFixture::restore (const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

void ProcessorFixture::restore (const juce::ValueTree& tree)
{
    restore (TreadmoorStateBlocks::wrap (tree));
}
