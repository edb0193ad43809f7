/*
 * Implements the fixture every hosted test builds on. SetUp loads the bundle, sets two channels
 * and prepares the instance, and each helper then works on that one instance. A test that changes
 * channels or block size must release and prepare again itself.
 */
#include "HostedTreadmoor.h"

void HostedTreadmoor::SetUp()
{
    plugin = load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (TreadmoorHost::setChannelCount (*plugin, 2));
    plugin->prepareToPlay (sampleRate, blockSize);
}

void HostedTreadmoor::TearDown()
{
    // A failed load leaves plugin null, and gtest still calls TearDown after an assertion in SetUp
    // returns.
    if (plugin != nullptr)
        plugin->releaseResources();
}

juce::File HostedTreadmoor::bundle() const
{
    return juce::File (TREADMOOR_VST3_BUNDLE);
}

std::unique_ptr<juce::AudioPluginInstance> HostedTreadmoor::load() const
{
    juce::String error;
    auto instance = TreadmoorHost::loadPlugin (bundle(), sampleRate, blockSize, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

juce::AudioProcessorParameter& HostedTreadmoor::parameter (const juce::String& id) const
{
    auto* found = TreadmoorHost::findParameter (*plugin, id);

    // Throwing rather than returning a null reference makes a missing ID fail the test at once.
    if (found == nullptr)
        throw std::runtime_error ("the host sees no parameter " + id.toStdString());

    return *found;
}

void HostedTreadmoor::editState (const std::function<void (juce::XmlElement&)>& edit) const
{
    auto tree = TreadmoorHost::readPluginState (*plugin);
    ASSERT_NE (tree, nullptr);
    edit (*tree);
    ASSERT_TRUE (TreadmoorHost::writePluginState (*plugin, *tree));
}

juce::AudioBuffer<float> HostedTreadmoor::processDc (int numSamples, const juce::MidiBuffer& midi) const
{
    juce::AudioBuffer<float> buffer (plugin->getTotalNumInputChannels(), numSamples);

    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 1.0f, numSamples);

    // In blocks no larger than the instance was prepared for, MIDI with the first.
    auto midiCopy = midi;

    // For example, 1000 samples go as blocks of 480, 480 and 40. The blocks alias the buffer, so
    // processing in place fills the buffer that is returned, and clearing after the first block
    // delivers the MIDI only once.
    for (int start = 0; start < numSamples; start += blockSize)
    {
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                        std::min (blockSize, numSamples - start));
        plugin->processBlock (block, midiCopy);
        midiCopy.clear();
    }

    return buffer;
}
