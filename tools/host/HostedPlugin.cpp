/*
 * Loads a built bundle through JUCE's plug-in hosting and reaches its parameters the way a host
 * would. The format, LV2 or VST3, is chosen from the bundle's extension alone, using the format
 * classes that can open editors when juce_audio_processors is compiled in and the headless ones
 * otherwise. findParameter maps a plug-in parameter ID to the ID a host sees, and
 * catchUpWithPlugin and setChannelCount work on an instance once it is loaded.
 */
#include "HostedPlugin.h"

#if JUCE_MODULE_AVAILABLE_juce_audio_processors
 #include <juce_audio_processors/juce_audio_processors.h>
#endif

namespace TreadmoorHost
{
namespace
{
// Instances that can open their editors when the GUI modules are there, headless ones otherwise.
std::unique_ptr<juce::AudioPluginFormat> formatFor (const juce::File& bundle)
{
   #if JUCE_MODULE_AVAILABLE_juce_audio_processors
    if (isLv2Bundle (bundle))
        return std::make_unique<juce::LV2PluginFormat>();

    return std::make_unique<juce::VST3PluginFormat>();
   #else
    if (isLv2Bundle (bundle))
        return std::make_unique<juce::LV2PluginFormatHeadless>();

    return std::make_unique<juce::VST3PluginFormatHeadless>();
   #endif
}
}

bool isLv2Bundle (const juce::File& bundle)
{
    // Only the extension counts: a folder named x.LV2 qualifies, and anything else goes to VST3.
    return bundle.getFileExtension().equalsIgnoreCase (".lv2");
}

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::File& bundle, double sampleRate, int blockSize,
                                                       juce::String& errorMessage)
{
    if (! bundle.exists())
    {
        errorMessage = "no plug-in bundle at " + bundle.getFullPathName();
        return {};
    }

    const auto format = formatFor (bundle);
    juce::OwnedArray<juce::PluginDescription> types;
    // Scans the bundle for plug-in types; only the first one found is created below.
    format->findAllTypesForFile (types, bundle.getFullPathName());

    if (types.isEmpty())
    {
        errorMessage = bundle.getFullPathName() + " holds no " + format->getName() + " plug-in that can be loaded";

        // LV2 hosts know a plug-in by its URI and take the first bundle found with it.
        if (isLv2Bundle (bundle))
            errorMessage << " (a plug-in with the same URI installed in ~/.lv2 or on LV2_PATH is taken first)";

        return {};
    }

    juce::String creationError;
    auto instance = format->createInstanceFromDescription (*types.getFirst(), sampleRate, blockSize, creationError);

    // A failed creation returns the null instance as it is, with errorMessage set.
    if (instance == nullptr)
        errorMessage = "could not create the plug-in from " + bundle.getFullPathName()
                       + (creationError.isNotEmpty() ? ": " + creationError : juce::String());

    return instance;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& parameterId)
{
    // JUCE's LV2 hosting names a parameter "des:" and its URI, which JUCE's wrapper makes from the plug-in's URI.
    const auto description = plugin.getPluginDescription();
    // For a VST3 the string ID becomes the numeric ID that JUCE's wrapper derives, which is then
    // compared as text with getParameterID.
    const auto hostedId = description.pluginFormatName == "LV2"
                              ? "des:" + description.fileOrIdentifier + ":" + parameterId
                              : juce::String (juce::VST3ClientExtensions::convertJuceParameterId (parameterId));

    // Parameters that are not HostedAudioProcessorParameter are skipped, so they are never found.
    for (auto* parameter : plugin.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (hosted->getParameterID() == hostedId)
                return parameter;

    return nullptr;
}

void catchUpWithPlugin (juce::AudioPluginInstance& plugin)
{
    if (plugin.getPluginDescription().pluginFormatName != "LV2")
        return;

    // Zero samples, but as many channels as the wider side of the plug-in's layout, so the buffer
    // fits it while moving no audio.
    juce::AudioBuffer<float> noAudio (std::max (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), 0);
    juce::MidiBuffer noMidi;
    plugin.processBlock (noAudio, noMidi);
}

bool setChannelCount (juce::AudioPluginInstance& plugin, int numChannels)
{
    const auto set = juce::AudioChannelSet::canonicalChannelSet (numChannels);

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    // The disabled-set check comes first, so setBusesLayout is never called with a set that
    // canonicalChannelSet could not make for this count.
    return ! set.isDisabled() && plugin.setBusesLayout (layout);
}
}
