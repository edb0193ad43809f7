#include "HostedPlugin.h"

#if JUCE_MODULE_AVAILABLE_juce_audio_processors
 #include <juce_audio_processors/juce_audio_processors.h>
#endif

namespace TreadmoorHost
{
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::File& bundle, double sampleRate, int blockSize,
                                                       juce::String& errorMessage)
{
    if (! bundle.exists())
    {
        errorMessage = "no plug-in bundle at " + bundle.getFullPathName();
        return {};
    }

   #if JUCE_MODULE_AVAILABLE_juce_audio_processors
    juce::VST3PluginFormat format;  // instances that can open their editors
   #else
    juce::VST3PluginFormatHeadless format;
   #endif
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.getFullPathName());

    if (types.isEmpty())
    {
        errorMessage = bundle.getFullPathName() + " holds no VST3 plug-in that can be loaded";
        return {};
    }

    juce::String creationError;
    auto instance = format.createInstanceFromDescription (*types.getFirst(), sampleRate, blockSize, creationError);

    if (instance == nullptr)
        errorMessage = "could not create the plug-in from " + bundle.getFullPathName()
                       + (creationError.isNotEmpty() ? ": " + creationError : juce::String());

    return instance;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& parameterId)
{
    const auto vst3Id = juce::String (juce::VST3ClientExtensions::convertJuceParameterId (parameterId));

    for (auto* parameter : plugin.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (hosted->getParameterID() == vst3Id)
                return parameter;

    return nullptr;
}

bool setChannelCount (juce::AudioPluginInstance& plugin, int numChannels)
{
    const auto set = juce::AudioChannelSet::canonicalChannelSet (numChannels);

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    return ! set.isDisabled() && plugin.setBusesLayout (layout);
}
}
