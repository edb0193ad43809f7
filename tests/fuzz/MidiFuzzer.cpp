// Random MIDI streams, system exclusive and truncated messages included, through processBlock, with
// Direct MIDI off, listening or assigned (with any pedal range), Program Change selecting presets or not,
// and the processor's timer and editor actions, calibrating among them, in between.
#include "FuzzFixture.h"
#include "editor/DirectMidiControls.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

namespace
{
constexpr double sampleRates[] = { 11025.0, 22050.0, 44100.0, 48000.0, 96000.0 };
constexpr int maximumBlockSize = 1024;

void setUpDirectMidi (TreadmoorAudioProcessor& processor, FuzzedDataProvider& input)
{
    processor.getDirectMidi().setProgramChangeSelectsPresets (input.ConsumeBool());

    switch (input.ConsumeIntegralInRange (0, 2))
    {
        case 0:
            break;

        case 1:
            DirectMidiControls::clickLearn (processor.getDirectMidi());
            break;

        default:
        {
            const auto cc = input.ConsumeIntegralInRange (0, 127);
            const auto channel = input.ConsumeIntegralInRange (0, 16);
            const auto low = input.ConsumeIntegralInRange (0, 127 - MidiPedalRange::minimumSpan);
            const auto high = input.ConsumeIntegralInRange (low + MidiPedalRange::minimumSpan, 127);
            processor.getDirectMidi().assign (cc, channel, { low, high });
            processor.getDirectMidi().setEnabled (true);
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
                                              (std::uint8_t) processor.getDirectMidi().status().controller, input.ConsumeIntegral<std::uint8_t>() };
            midi.addEvent (controller, 3, position);
            continue;
        }

        // A Program Change on any channel, for any program, past the list's end included.
        if (input.ConsumeBool())
        {
            const std::uint8_t programChange[] { (std::uint8_t) (0xc0 + input.ConsumeIntegralInRange (0, 15)), input.ConsumeIntegral<std::uint8_t>() };
            midi.addEvent (programChange, 2, position);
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
        case 1:  processor.getDirectMidi().flush(); processor.getPrograms().flushProgramChange(); break;
        case 2:  DirectMidiControls::clickLearn (processor.getDirectMidi()); break;  // also Done while calibrating
        case 3:  processor.getDirectMidi().calibrate(); break;
        case 4:  processor.getDirectMidi().learn(); break;
        case 5:  processor.getDirectMidi().resetRange(); break;
        default: processor.getDirectMidi().toggle(); break;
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

    processor.getDirectMidi().flush();
    processor.getPrograms().flushProgramChange();
    checkDirectMidiInvariants (processor);
    return 0;
}
