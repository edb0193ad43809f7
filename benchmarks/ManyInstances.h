#pragma once

#include <juce_audio_processors_headless/juce_audio_processors_headless.h>

#include <benchmark/benchmark.h>

#include <vector>

// A session with a plug-in on every track, on one audio thread: each instance processes its own
// 64-frame stereo block in turn, and the first few have their pedal automated, moving every block.
// Both benchmark executables use it, each with the JUCE it links (the product's or the host's).
namespace ManyInstances
{
    constexpr int numInstances = 256;
    constexpr int numAutomated = 8;
    constexpr int blockSize = 64;
    constexpr int numChannels = 2;
    constexpr double sampleRate = 48000.0;

    // Where the pedal of every instance that is not automated rests: a gain other than 1, so that every
    // instance multiplies its block.
    constexpr float restingPedal = 0.5f;

    // Blocks of noise, one per instance, as every track has its own audio.
    std::vector<juce::AudioBuffer<float>> makeBlocks (int count = numInstances);

    // Runs the benchmark's rounds: every instance processes its block in turn. The instances with a pedal
    // parameter among the first numAutomated have it moved before each of their blocks, the way a host
    // plays automation back; a null pedal is never moved.
    void runRounds (benchmark::State& state, const std::vector<juce::AudioProcessor*>& instances,
                    const std::vector<juce::AudioProcessorParameter*>& pedals);

    // Rounds per run, fixed: the instances are then set up once per run rather than once for every
    // iteration count Google Benchmark tries (256 hosted instances take seconds to load).
    constexpr int roundsPerRun = 1000;

    // The share of one core that the rounds take when each has to keep up with 64 frames at 48 kHz:
    // the thread's CPU time, as the CPU column counts it, from construction to report(), which sets it
    // as the "core%" counter.
    class CoreShare
    {
    public:
        CoreShare();
        void report (benchmark::State& state) const;

    private:
        double startSeconds;
    };
}
