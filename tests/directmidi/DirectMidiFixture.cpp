#include "DirectMidiFixture.h"
#include "ParameterIDs.h"

void DirectMidiFixture::learn (int controller, int channel, int value)
{
    processor.getDirectMidi().learn();
    processMidi (MidiEvents::raw ({ MidiEvents::controller (channel, controller, value) }));
    processor.getDirectMidi().flush();
    ASSERT_EQ (processor.getDirectMidi().status().controller, controller);
}

void DirectMidiFixture::expectAssignment (int controller, int channel)
{
    EXPECT_EQ (processor.getDirectMidi().status().controller, controller);
    EXPECT_EQ (processor.getDirectMidi().status().channel, channel);
}

float DirectMidiFixture::gainAtPosition (float position)
{
    TreadmoorAudioProcessor scratch;
    setPedalAsHost (scratch, position);
    return TreadmoorAudioProcessor::computePedalGain (rawPedal (scratch), rawValue (ParameterIDs::invert),
                                                      rawValue (ParameterIDs::heelDb), rawValue (ParameterIDs::toeDb),
                                                      rawValue (ParameterIDs::curveTaper), rawValue (ParameterIDs::curveFocus));
}

juce::String DirectMidiFixture::directMidiElementOf (const juce::MemoryBlock& block)
{
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
    return text.fromFirstOccurrenceOf ("<DIRECT_MIDI", true, false).upToFirstOccurrenceOf ("/>", true, false);
}

void DirectMidiFixture::setPedalAsHost (TreadmoorAudioProcessor& p, float value)
{
    auto* pedal = p.getValueTreeState().getParameter (ParameterIDs::pedal);
    pedal->setValueNotifyingHost (pedal->convertTo0to1 (value));
}

float DirectMidiFixture::rawPedal (TreadmoorAudioProcessor& p)
{
    return p.getValueTreeState().getRawParameterValue (ParameterIDs::pedal)->load();
}

void DirectMidiFixture::assignAndSettle (TreadmoorAudioProcessor& p, const Settled& settled)
{
    setPedalAsHost (p, settled.pedal);
    p.getDirectMidi().assign (settled.controller, settled.channel, settled.range);
    p.getDirectMidi().setEnabled (true);
    p.prepareToPlay (48000.0, settled.blockSize);
}
