#pragma once

#include "host/HostedPlugin.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

// The bundles the hosted benchmarks load through JUCE's hosting: Treadmoor and the two floor plug-ins, all
// built in the tree, as VST3 and as LV2.
namespace HostedBundles
{
    struct Bundle
    {
        const char* name;
        const char* path;
    };

    // Treadmoor first, each floor after it, so that every measurement is printed right above its floors.
    inline const std::array<Bundle, 3> all { { { "Treadmoor", TREADMOOR_VST3_BUNDLE },
                                               { "floor/midi", BENCH_FLOOR_MIDI_BUNDLE },
                                               { "floor/plain", BENCH_FLOOR_PLAIN_BUNDLE } } };

    // The same three as LV2, in the same order.
    inline const std::array<Bundle, 3> lv2 { { { "Treadmoor", TREADMOOR_LV2_BUNDLE },
                                               { "floor/midi", BENCH_FLOOR_MIDI_LV2_BUNDLE },
                                               { "floor/plain", BENCH_FLOOR_PLAIN_LV2_BUNDLE } } };

    // Loads a bundle in stereo, prepared for 48 kHz and 64-frame blocks, with its pedal (the floors have
    // none) at rest. When that fails the benchmark is skipped with the reason, and null returned.
    std::unique_ptr<juce::AudioPluginInstance> load (benchmark::State& state, const Bundle& bundle);
}
