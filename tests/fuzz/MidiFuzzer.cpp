// Random MIDI streams, system exclusive and truncated messages included, through processBlock, with
// Direct MIDI off, listening or assigned (with any pedal range), and the processor's timer and editor
// actions, calibrating among them, in between.
#include "FuzzFixture.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

namespace
{
constexpr double sampleRates[] = { 11025.0, 22050.0, 44100.0, 48000.0, 96000.0 };
constexpr int maximumBlockSize = 1024;

void setUpDirectMidi (TreadmoorAudioProcessor& processor, FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange (0, 2))
    {
        case 0:
            break;

        case 1:
            processor.learnButtonClicked();
            break;

        default:
        {
            processor.midiCc.store (input.ConsumeIntegralInRange (0, 127));
            processor.midiChannel.store (input.ConsumeIntegralInRange (0, 16));
            const auto low = input.ConsumeIntegralInRange (0, 127 - TreadmoorAudioProcessor::MidiPedalRange::minimumSpan);
            processor.midiPedalRange.store ({ low, input.ConsumeIntegralInRange (low + TreadmoorAudioProcessor::MidiPedalRange::minimumSpan, 127) });
            processor.setDirectMidiEnabled (true);
            break;
        }
    }
}

juce::MidiBuffer makeMidi (const TreadmoorAudioProcessor& processor, FuzzedDataProvider& input, int numSamples)
{
    juce::MidiBuffer midi;
    const auto numEvents = input.ConsumeIntegralInRange (0, 16);

    for (int i = 0; i < numEvents && input.remaining_bytes() > 0; ++i)
    {
        const auto position = input.ConsumeIntegralInRange (0, numSamples);

        // The assigned controller itself, often, so that blocks split at its messages wherever they fall.
        if (input.ConsumeBool())
        {
            const std::uint8_t controller[] { (std::uint8_t) (0xb0 + input.ConsumeIntegralInRange (0, 15)),
                                              (std::uint8_t) processor.midiCc.load(), input.ConsumeIntegral<std::uint8_t>() };
            midi.addEvent (controller, 3, position);
            continue;
        }

        // Long enough for system exclusive; cut short wherever the input says, which truncates messages.
        const auto bytes = input.ConsumeBytes<std::uint8_t> (input.ConsumeIntegralInRange (1, 300));

        if (! bytes.empty())
            midi.addEvent (bytes.data(), (int) bytes.size(), position);
    }

    return midi;
}

void processOneBlock (TreadmoorAudioProcessor& processor, FuzzedDataProvider& input, int numChannels)
{
    const auto numSamples = input.ConsumeIntegralInRange (0, maximumBlockSize);
    auto midi = makeMidi (processor, input, numSamples);
    const auto midiBefore = midi.data;

    processUnitBlock (processor, numChannels, numSamples, midi);
    fuzzCheck (midi.data == midiBefore, "processBlock changed the MIDI buffer");
}

// What the message thread may do between two blocks: the timer's flush or an editor action.
void messageThreadStep (TreadmoorAudioProcessor& processor, FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange (0, 6))
    {
        case 0:  break;
        case 1:  processor.flushPendingMidiParameterUpdates(); break;
        case 2:  processor.learnButtonClicked(); break;  // also Done while calibrating
        case 3:  processor.startPedalCalibration(); break;
        case 4:  processor.startMidiLearn(); break;
        case 5:  processor.resetMidiPedalRange(); break;
        default: processor.toggleDirectMidi(); break;
    }

    checkDirectMidiInvariants (processor);
}
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    FuzzedDataProvider input (data, size);
    auto& processor = FuzzFixture::get().startInput();

    processor.prepareToPlay (input.PickValueInArray (sampleRates), maximumBlockSize);
    setUpDirectMidi (processor, input);
    const auto numChannels = input.ConsumeIntegralInRange (0, 2);

    while (input.remaining_bytes() > 0)
    {
        processOneBlock (processor, input, numChannels);
        messageThreadStep (processor, input);
    }

    processor.flushPendingMidiParameterUpdates();
    checkDirectMidiInvariants (processor);
    return 0;
}
