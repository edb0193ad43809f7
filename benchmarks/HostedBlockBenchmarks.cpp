// One 64-frame stereo block through the VST3 and through the LV2 interface: the built bundle loaded with
// JUCE's hosting, as a host runs it, beside the two floor plug-ins that only multiply by a constant, one
// with MIDI input as Treadmoor has and one without, built in the same format.
#include "HostedBundles.h"
#include "ManyInstances.h"

#include <string>

namespace
{
void hostedBlock (benchmark::State& state, const HostedBundles::Bundle& bundle)
{
    auto plugin = HostedBundles::load (state, bundle);

    if (plugin == nullptr)
        return;

    auto block = std::move (ManyInstances::makeBlocks (1).front());
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        plugin->processBlock (block, midi);
        benchmark::ClobberMemory();
    }
}

[[maybe_unused]] const bool registered = []
{
    for (const auto& bundle : HostedBundles::all)
        benchmark::RegisterBenchmark (("vst3/processBlock/64/" + std::string (bundle.name)).c_str(), hostedBlock, bundle);

    for (const auto& bundle : HostedBundles::lv2)
        benchmark::RegisterBenchmark (("lv2/processBlock/64/" + std::string (bundle.name)).c_str(), hostedBlock, bundle);

    return true;
}();
}
