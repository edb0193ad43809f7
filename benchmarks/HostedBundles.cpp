/*
 * Loads one bundle for a hosted benchmark at the shared rate and block size, switches it to
 * stereo, rests its pedal when it has one, then prepares it; a failed load or a refusal of stereo
 * skips the benchmark with the reason and returns null.
 */
#include "HostedBundles.h"

#include "ManyInstances.h"
#include "ParameterIDs.h"

namespace HostedBundles
{
std::unique_ptr<juce::AudioPluginInstance> load (benchmark::State& state, const Bundle& bundle)
{
    juce::String error;
    auto plugin = TreadmoorHost::loadPlugin (juce::File (bundle.path), ManyInstances::sampleRate,
                                             ManyInstances::blockSize, error);

    if (plugin == nullptr)
    {
        state.SkipWithError (error.toRawUTF8());
        return {};
    }

    if (! TreadmoorHost::setChannelCount (*plugin, ManyInstances::numChannels))
    {
        state.SkipWithError ((std::string (bundle.name) + " refuses stereo").c_str());
        return {};
    }

    if (auto* pedal = TreadmoorHost::findParameter (*plugin, ParameterIDs::pedal))
        pedal->setValue (ManyInstances::restingPedal);

    plugin->prepareToPlay (ManyInstances::sampleRate, ManyInstances::blockSize);
    return plugin;
}
}
