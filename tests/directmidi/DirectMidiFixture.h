#pragma once

#include "MidiEvents.h"
#include "ProcessorFixture.h"

// What every Direct MIDI test builds on. An assignment is always named controller first, then channel,
// as DirectMidi::assign and its status name them; MIDI messages keep MIDI's own order (channel, number,
// value), as JUCE's controllerEvent and MidiEvents::controller do.
class DirectMidiFixture : public ProcessorFixture
{
public:
    using Range = TreadmoorAudioProcessor::MidiPedalRange;

    static void setPedalAsHost (TreadmoorAudioProcessor& p, float value);
    static float rawPedal (TreadmoorAudioProcessor& p);

    // Direct MIDI on with a controller assigned (with a calibrated range, if given), the pedal resting
    // where the host put it, and the processor prepared for blocks of this size, so the gain is steady.
    struct Settled
    {
        int controller;
        int channel;
        Range range;
        float pedal;
        int blockSize;
    };

    static void assignAndSettle (TreadmoorAudioProcessor& p, const Settled& settled);

    // A block of ones through a processor, so that what comes out is the gain of every sample; the
    // channels must have been given the same.
    static std::vector<float> gainsOf (TreadmoorAudioProcessor& p, int numSamples, const juce::MidiBuffer& midi = {});
    // A block with the MIDI, then three without, enough for every ramp to end.
    static std::vector<float> gainsFrom (TreadmoorAudioProcessor& p, const juce::MidiBuffer& midi, int blockSize = 512);
    // One sample at a time at 48 kHz, as a host setting a new target at each listed sample would get it.
    static std::vector<float> rampThrough (float startGain, const std::vector<std::pair<int, float>>& targets, int numSamples);

protected:
    // Learns a controller as the Learn button or the menu's "Learn controller" starts it: the controller's
    // first message (this value) in a block, then one timer tick.
    void learn (int controller, int channel, int value);

    void expectAssignment (int controller, int channel);

    // The gain the law gives at a pedal position, once the "pedal" parameter has taken it (and so snapped
    // it to its step), worked out on a second processor with this one's other settings.
    float gainAtPosition (float position);

    // The "DIRECT_MIDI" element of a saved block, as its text stands after the 8-byte header.
    static juce::String directMidiElementOf (const juce::MemoryBlock& block);
};

// The same, for a table of cases.
template <typename Case>
class DirectMidiFixtureWith : public DirectMidiFixture,
                              public testing::WithParamInterface<Case> {};
