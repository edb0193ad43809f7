// 256 processors called directly on one audio thread, each processing its own 64-frame stereo block in
// turn, a few of them with their pedal automated; beside them, the floor: the same blocks multiplied by
// the same steady gain, the per-sample work that any gain costs. "core%" is the share of one core that
// real-time processing at 48 kHz takes.
#include "ManyInstances.h"
#include "PluginProcessor.h"
#include "ParameterIDs.h"

#include <memory>

namespace
{
void manyProcessors (benchmark::State& state)
{
    std::vector<std::unique_ptr<TreadmoorAudioProcessor>> processors;
    std::vector<juce::AudioProcessor*> instances;
    std::vector<juce::AudioProcessorParameter*> pedals;

    for (int i = 0; i < ManyInstances::numInstances; ++i)
    {
        auto& processor = *processors.emplace_back (std::make_unique<TreadmoorAudioProcessor>());
        auto* pedal = processor.getValueTreeState().getParameter (ParameterIDs::pedal);
        pedal->setValueNotifyingHost (ManyInstances::restingPedal);
        processor.prepareToPlay (ManyInstances::sampleRate, ManyInstances::blockSize);

        instances.push_back (&processor);
        pedals.push_back (pedal);
    }

    ManyInstances::runRounds (state, instances, pedals);
}

// Denormals are flushed as processBlock flushes them, so that the decaying blocks cost the same.
void multiplyFloor (benchmark::State& state)
{
    auto blocks = ManyInstances::makeBlocks();
    const auto gain = TreadmoorAudioProcessor::computePedalGain (ManyInstances::restingPedal, 0.0f, -96.0f, 0.0f,
                                                                 -0.34f, 0.34f);
    const juce::ScopedNoDenormals noDenormals;
    const ManyInstances::CoreShare coreShare;

    for (auto _ : state)
    {
        for (auto& block : blocks)
            for (int ch = 0; ch < block.getNumChannels(); ++ch)
                juce::FloatVectorOperations::multiply (block.getWritePointer (ch), gain, block.getNumSamples());

        benchmark::ClobberMemory();
    }

    coreShare.report (state);
}

[[maybe_unused]] const bool registered = []
{
    benchmark::RegisterBenchmark ("instances256/processBlock/64", manyProcessors)->Iterations (ManyInstances::roundsPerRun);
    benchmark::RegisterBenchmark ("instances256/floor/multiply/64", multiplyFloor)->Iterations (ManyInstances::roundsPerRun);
    return true;
}();
}
