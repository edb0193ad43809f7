// The audio path beside its floor, block size by block size: processBlock at a steady gain beside a bare
// multiply of the same buffer, and processBlock while ramping beside a bare loop that builds the same ramp
// by repeated float addition and multiplies the channels by it. 1-frame blocks give the fixed costs. Then
// 512-frame blocks with Direct MIDI's assigned controller in them, beside the same block without, and a
// 64-frame block with a Program Change beside one with a controller.
#include "PluginProcessor.h"
#include "ReferenceRamp.h"
#include "ParameterIDs.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
constexpr int numChannels = 2;
constexpr double sampleRate = 48000.0;
constexpr int rampLength = 960; // 20 ms at 48 kHz
constexpr float lowPedal = 0.3f, highPedal = 0.8f;

// A prepared processor and a block of noise. The heel and toe stay at their defaults (-96 dB, 0 dB).
struct Setup
{
    explicit Setup (int numFrames) : buffer (numChannels, numFrames)
    {
        auto* pedal = processor.getValueTreeState().getParameter (ParameterIDs::pedal);
        pedal->setValueNotifyingHost (pedal->convertTo0to1 (lowPedal));
        processor.prepareToPlay (sampleRate, numFrames);

        juce::Random random (1);

        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < numFrames; ++i)
                buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
    }

    TreadmoorAudioProcessor processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};

void finish (benchmark::State& state, int numFrames)
{
    state.SetItemsProcessed (state.iterations() * numFrames);
    state.counters["ns/frame"] = benchmark::Counter ((double) state.iterations() * numFrames,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void processBlockSteady (benchmark::State& state, int numFrames)
{
    Setup setup (numFrames);

    for (auto _ : state)
    {
        setup.processor.processBlock (setup.buffer, setup.midi);
        benchmark::ClobberMemory();
    }

    finish (state, numFrames);
}

// The floor runs with denormals flushed as processBlock does, so that a decaying signal costs the same.
void multiplyFloor (benchmark::State& state, int numFrames)
{
    Setup setup (numFrames);
    const auto gain = TreadmoorAudioProcessor::computePedalGain (lowPedal, 0.0f, -96.0f, 0.0f, -0.34f, 0.34f);
    const juce::ScopedNoDenormals noDenormals;

    for (auto _ : state)
    {
        for (int ch = 0; ch < numChannels; ++ch)
            juce::FloatVectorOperations::multiply (setup.buffer.getWritePointer (ch), gain, numFrames);

        benchmark::ClobberMemory();
    }

    finish (state, numFrames);
}

// The pedal's raw value is what processBlock reads; storing it directly keeps the host's parameter
// machinery out of the measurement while still starting a new ramp every block.
void processBlockRamping (benchmark::State& state, int numFrames)
{
    Setup setup (numFrames);
    auto& pedal = *setup.processor.getValueTreeState().getRawParameterValue (ParameterIDs::pedal);
    auto high = true;

    for (auto _ : state)
    {
        pedal.store (high ? highPedal : lowPedal);
        high = ! high;
        setup.processor.processBlock (setup.buffer, setup.midi);
        benchmark::ClobberMemory();
    }

    finish (state, numFrames);
}

void rampFloor (benchmark::State& state, int numFrames)
{
    Setup setup (numFrames);
    std::vector<float> gains ((size_t) numFrames);
    const juce::ScopedNoDenormals noDenormals;
    auto from = 0.3f, to = 0.8f;

    for (auto _ : state)
    {
        fillReferenceRamp (gains.data(), numFrames, from, to, rampLength);
        std::swap (from, to);

        for (int ch = 0; ch < numChannels; ++ch)
            juce::FloatVectorOperations::multiply (setup.buffer.getWritePointer (ch), gains.data(), numFrames);

        benchmark::ClobberMemory();
    }

    finish (state, numFrames);
}

enum class PedalRange
{
    full,
    calibrated,
    newEveryBlock
};

// Direct MIDI on with CC 11 on channel 1 assigned, and a 512-frame block holding that many of its messages,
// spread evenly; the values alternate, so every message starts a new ramp at its sample. With none it is the
// same block without MIDI. The pedal's range is the full one, a calibrated 3 to 124, or a new one before
// every block, so that every block works out again what each controller value stands for.
void processBlockWithControllers (benchmark::State& state, int numControllers, PedalRange range)
{
    using Range = TreadmoorAudioProcessor::MidiPedalRange;
    constexpr int numFrames = 512;
    constexpr Range calibrated { 3, 124 };
    Setup setup (numFrames);
    setup.processor.getDirectMidi().assign (11, 1, range == PedalRange::full ? Range {} : calibrated);
    setup.processor.getDirectMidi().setEnabled (true);

    juce::MidiBuffer blocks[2];

    for (int block = 0; block < 2; ++block)
        for (int i = 0; i < numControllers; ++i)
            blocks[block].addEvent (juce::MidiMessage::controllerEvent (1, 11, (i + block) % 2 == 0 ? 40 : 100),
                                    (2 * i + 1) * numFrames / (2 * numControllers));

    auto which = 0;

    for (auto _ : state)
    {
        if (range == PedalRange::newEveryBlock)
            setup.processor.getDirectMidi().assign (11, 1, which == 0 ? calibrated : Range {});

        setup.processor.processBlock (setup.buffer, blocks[which]);
        which = 1 - which;
        benchmark::ClobberMemory();
    }

    finish (state, numFrames);
}

enum class Message
{
    controller,
    programChange,
    programChangeToUserPreset
};

// A 64-frame block with one message in its middle that moves the sound there: the assigned controller,
// alternating between two values, or a Program Change, alternating between two presets, each with a
// different curve, so that every block starts a new ramp and evaluates the gain law again; the presets are
// factory presets, or two of the player's after them.
void processBlockWithMessage (benchmark::State& state, Message message)
{
    constexpr int numFrames = 64;
    Setup setup (numFrames);
    auto& directMidi = setup.processor.getDirectMidi();
    directMidi.assign (11, 1);
    directMidi.setEnabled (true);
    directMidi.setProgramChangeSelectsPresets (true);

    auto& programs = setup.processor.getPrograms();
    programs.publishUserPresets ({ { { "Ballad", -60.0f, -3.5f, 0.3f, -0.44f, true }, {} },
                                   { { "Chorus", -30.0f, 4.0f, -0.6f, 0.2f, false }, {} } });
    const auto firstProgram = message == Message::programChangeToUserPreset ? programs.getNumFactoryPresets() : 3;
    const auto secondProgram = message == Message::programChangeToUserPreset ? firstProgram + 1 : 6;

    juce::MidiBuffer blocks[2];

    for (int block = 0; block < 2; ++block)
        blocks[block].addEvent (message == Message::controller ? juce::MidiMessage::controllerEvent (1, 11, block == 0 ? 40 : 100)
                                                               : juce::MidiMessage::programChange (1, block == 0 ? firstProgram : secondProgram),
                                numFrames / 2);

    auto which = 0;

    for (auto _ : state)
    {
        setup.processor.processBlock (setup.buffer, blocks[which]);
        which = 1 - which;
        benchmark::ClobberMemory();
    }

    finish (state, numFrames);
}

void registerPair (const std::string& name, void (*measured) (benchmark::State&, int),
                   const std::string& floorName, void (*floor) (benchmark::State&, int), int numFrames)
{
    const auto suffix = "/" + std::to_string (numFrames);
    benchmark::RegisterBenchmark ((name + suffix).c_str(), measured, numFrames);
    benchmark::RegisterBenchmark ((floorName + suffix).c_str(), floor, numFrames);
}

// Registered in pairs so that each measurement is printed right above its floor.
[[maybe_unused]] const bool registered = []
{
    benchmark::RegisterBenchmark ("processBlock/steady/1", processBlockSteady, 1);

    for (auto numFrames : { 64, 512, 4096 })
        registerPair ("processBlock/steady", processBlockSteady, "floor/multiply", multiplyFloor, numFrames);

    benchmark::RegisterBenchmark ("processBlock/ramping/1", processBlockRamping, 1);

    for (auto numFrames : { 64, 512, rampLength })
        registerPair ("processBlock/ramping", processBlockRamping, "floor/ramp", rampFloor, numFrames);

    // Each count with the full range, right above the same with a calibrated one.
    for (auto numControllers : { 0, 1, 16 })
    {
        const auto name = "processBlock/controllers/" + std::to_string (numControllers) + "/512";
        benchmark::RegisterBenchmark (name.c_str(), processBlockWithControllers, numControllers, PedalRange::full);

        if (numControllers > 0)
            benchmark::RegisterBenchmark ((name + "/calibrated").c_str(), processBlockWithControllers, numControllers,
                                          PedalRange::calibrated);
    }

    benchmark::RegisterBenchmark ("processBlock/controllers/1/512/newRangeEveryBlock", processBlockWithControllers, 1,
                                  PedalRange::newEveryBlock);

    benchmark::RegisterBenchmark ("processBlock/message/controller/64", processBlockWithMessage, Message::controller);
    benchmark::RegisterBenchmark ("processBlock/message/programChange/64", processBlockWithMessage, Message::programChange);
    benchmark::RegisterBenchmark ("processBlock/message/programChangeToUserPreset/64", processBlockWithMessage,
                                  Message::programChangeToUserPreset);

    return true;
}();
}
