/*
 * Wraps a prepared processor in the moves a host makes. Parameters are looked up by ID and read in
 * their real units. MIDI runs through processBlock on a cleared buffer. State leaves and returns
 * through getStateInformation and setStateInformation, and a ValueTree restore is wrapped into a
 * full state block first, so it takes the same load path as bytes from a host.
 */
#include "ProcessorFixture.h"

// The plug-in builds without modal loops, so MessageManager::runDispatchLoopUntil does not exist; this is
// the framework's own one-message step that it would have used.
namespace juce::detail
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

ProcessorFixture::ProcessorFixture()
{
    // Prepared once in the constructor, so any test can call processBlock straight away with
    // blocks of blockSize samples.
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
    // processBlock takes the MIDI buffer by non-const reference, so it gets a copy and the
    // caller's buffer stays as it was passed.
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

bool ProcessorFixture::dispatchUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        // When no message is waiting, it sleeps a millisecond rather than spinning. The condition
        // is checked after every step, so a timer callback that makes it true ends the loop.
        if (! juce::detail::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return true;
}
