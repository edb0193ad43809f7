/*
 * Provides the shared session of the many-instance benchmarks: makeBlocks fills one noise block
 * per instance from a fixed seed, runRounds has every instance process its own block in turn on
 * each iteration while the first few pedals alternate, and CoreShare turns this thread's CPU time
 * since its construction into the core% counter.
 */
#include "ManyInstances.h"

#include <ctime>

namespace ManyInstances
{
namespace
{
double threadCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}
}

std::vector<juce::AudioBuffer<float>> makeBlocks (int count)
{
    juce::Random random (1);
    std::vector<juce::AudioBuffer<float>> blocks;
    blocks.reserve ((size_t) count);

    for (int i = 0; i < count; ++i)
    {
        auto& block = blocks.emplace_back (numChannels, blockSize);

        for (int ch = 0; ch < numChannels; ++ch)
            for (int s = 0; s < blockSize; ++s)
                block.setSample (ch, s, random.nextFloat() * 2.0f - 1.0f);
    }

    return blocks;
}

void runRounds (benchmark::State& state, const std::vector<juce::AudioProcessor*>& instances,
                const std::vector<juce::AudioProcessorParameter*>& pedals)
{
    jassert (instances.size() == (size_t) numInstances && pedals.size() == instances.size());

    auto blocks = makeBlocks();
    juce::MidiBuffer midi;
    auto high = true;
    const CoreShare coreShare;

    for (auto _ : state)
    {
        // The value flips between 0.8 and 0.3 every round, so each automated instance sees a new
        // pedal value before every block.
        const auto pedal = high ? 0.8f : 0.3f;
        high = ! high;

        for (size_t i = 0; i < instances.size(); ++i)
        {
            if (i < (size_t) numAutomated && pedals[i] != nullptr)
                pedals[i]->setValueNotifyingHost (pedal);

            instances[i]->processBlock (blocks[i], midi);
        }

        benchmark::ClobberMemory();
    }

    coreShare.report (state);
}

CoreShare::CoreShare() : startSeconds (threadCpuSeconds()) {}

void CoreShare::report (benchmark::State& state) const
{
    // The audio time the rounds stand for: 1000 rounds of 64 frames at 48 kHz is about 1.333 s,
    // and CPU time over that, times 100, is the share.
    const auto audioSeconds = (double) state.iterations() * blockSize / sampleRate;
    state.counters["core%"] = 100.0 * (threadCpuSeconds() - startSeconds) / audioSeconds;
}
}
