// 256 instances of a bundle loaded with JUCE's VST3 hosting on one audio thread, each processing its own
// 64-frame stereo block in turn; a few of Treadmoor's have their pedal automated through the VST3
// interface, as a host plays automation back. Beside them, 256 instances of each floor plug-in. "core%"
// is the share of one core that real-time processing at 48 kHz takes.
#include "HostedBundles.h"
#include "ManyInstances.h"
#include "ParameterIDs.h"

#include <string>

namespace
{
void manyHosted (benchmark::State& state, const HostedBundles::Bundle& bundle)
{
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> plugins;
    std::vector<juce::AudioProcessor*> instances;
    std::vector<juce::AudioProcessorParameter*> pedals;

    for (int i = 0; i < ManyInstances::numInstances; ++i)
    {
        auto plugin = HostedBundles::load (state, bundle);

        if (plugin == nullptr)
            return;

        instances.push_back (plugin.get());
        pedals.push_back (TreadmoorHost::findParameter (*plugin, ParameterIDs::pedal));
        plugins.push_back (std::move (plugin));
    }

    ManyInstances::runRounds (state, instances, pedals);
}

[[maybe_unused]] const bool registered = []
{
    for (const auto& bundle : HostedBundles::all)
        benchmark::RegisterBenchmark (("vst3/instances256/" + std::string (bundle.name)).c_str(), manyHosted, bundle)
            ->Iterations (ManyInstances::roundsPerRun);

    return true;
}();
}
