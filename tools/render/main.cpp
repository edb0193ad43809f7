// treadmoor-render: a command-line host that loads the Treadmoor VST3 bundle as a DAW does and renders
// audio through it, with the pedal automated, parameters set and a factory preset applied.

#include "InputSignal.h"
#include "Options.h"
#include "PluginSettings.h"
#include "host/HostedPlugin.h"
#include "host/Levels.h"
#include "host/Render.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr int usageError = 2;
constexpr int renderError = 1;
constexpr double secondsBeforeProgressIsShown = 5.0;

int fail (const juce::String& message, int exitCode = renderError)
{
    std::cerr << "treadmoor-render: " << message << "\n";

    if (exitCode == usageError)
        std::cerr << "Try 'treadmoor-render --help'.\n";

    return exitCode;
}

// Same file, also through links: the output must never replace the input.
bool isSameFile (const juce::File& a, const juce::File& b)
{
    struct stat statA {}, statB {};

    if (stat (a.getFullPathName().toRawUTF8(), &statA) == 0 && stat (b.getFullPathName().toRawUTF8(), &statB) == 0)
        return statA.st_dev == statB.st_dev && statA.st_ino == statB.st_ino;

    return a == b;
}

juce::String checkOutputPath (const RenderOptions& options)
{
    if (! options.usesBuiltInSignal() && isSameFile (options.input, options.output))
        return "the output " + options.output.getFullPathName() + " is the input file; it would be overwritten";

    if (options.output.isDirectory())
        return "the output " + options.output.getFullPathName() + " is a directory";

    if (! options.output.getParentDirectory().isDirectory())
        return "the output folder " + options.output.getParentDirectory().getFullPathName() + " does not exist";

    return {};
}

std::function<void (double)> makeProgressLine (double seconds)
{
    if (seconds <= secondsBeforeProgressIsShown)
        return {};

    const auto interactive = isatty (STDERR_FILENO) != 0;

    return [interactive, seconds, shown = -1] (double done) mutable
    {
        const auto percent = (int) (done * 100.0);
        const auto step = interactive ? 1 : 25;

        if (percent / step == shown / step)
            return;

        shown = percent;
        std::cerr << (interactive ? "\r" : "") << "rendering: " << percent << "% of "
                  << juce::String (seconds, 1) << " s" << (interactive && percent < 100 ? "" : "\n") << std::flush;
    };
}

juce::String describeSeconds (juce::int64 numSamples, double sampleRate)
{
    return juce::String ((double) numSamples / sampleRate, 3) + " s";
}

int run (const juce::StringArray& arguments)
{
    juce::String error;
    const auto options = RenderOptions::parse (arguments, error);

    if (! options)
        return fail (error, usageError);

    if (options->showHelp)
    {
        std::cout << RenderOptions::usage();
        return 0;
    }

    if (error = checkOutputPath (*options); error.isNotEmpty())
        return fail (error, usageError);

    auto input = options->usesBuiltInSignal() ? InputSignal::builtIn (options->seconds, options->sampleRate, options->channels)
                                              : InputSignal::open (options->input, error);

    if (input == nullptr)
        return fail (error);

    auto plugin = TreadmoorHost::loadPlugin (options->plugin, input->getSampleRate(), options->blockSize, error);

    if (plugin == nullptr)
        return fail (error);

    if (! TreadmoorHost::setChannelCount (*plugin, input->getNumChannels()))
        return fail ("the plug-in refused " + juce::String (input->getNumChannels()) + " channel(s) in and out");

    const auto settings = PluginSettings::apply (*plugin, *options, error);

    if (! settings)
        return fail (error, usageError);

    std::unique_ptr<TreadmoorHost::PedalAutomation> pedal;

    if (options->pedal)
    {
        auto* parameter = TreadmoorHost::findParameter (*plugin, "pedal");

        if (parameter == nullptr)
            return fail ("the plug-in has no \"pedal\" parameter to automate");

        pedal = std::make_unique<TreadmoorHost::PedalAutomation> (TreadmoorHost::PedalAutomation { *parameter, *options->pedal });
    }

    juce::TemporaryFile temporary (options->output);
    auto writer = InputSignal::createWavWriter (temporary.getFile(), input->getSampleRate(), input->getNumChannels(), error);

    if (writer == nullptr)
        return fail (error);

    TreadmoorHost::LevelMeter inputLevels, outputLevels;

    TreadmoorHost::RenderJob job;
    job.sampleRate = input->getSampleRate();
    job.numChannels = input->getNumChannels();
    job.numSamples = input->getLengthInSamples();
    job.blockSize = options->blockSize;
    job.pedal = pedal.get();
    job.read = [&] (juce::AudioBuffer<float>& block, juce::int64 start)
    {
        const auto ok = input->read (block, start);
        inputLevels.add (block);
        return ok;
    };
    job.write = [&] (const juce::AudioBuffer<float>& block)
    {
        outputLevels.add (block);
        return writer->writeFromAudioSampleBuffer (block, 0, block.getNumSamples());
    };
    job.progress = makeProgressLine ((double) job.numSamples / job.sampleRate);

    if (! TreadmoorHost::render (*plugin, job))
        return fail ("could not read the input or write " + temporary.getFile().getFullPathName());

    writer.reset();

    if (! temporary.overwriteTargetFileWithTemporary())
        return fail ("could not write " + options->output.getFullPathName());

    const auto description = plugin->getPluginDescription();
    const auto length = describeSeconds (job.numSamples, job.sampleRate);
    using Meter = TreadmoorHost::LevelMeter;

    std::cout << description.name << " " << description.version << " (" << description.manufacturerName << ") from "
              << options->plugin.getFullPathName() << "\n"
              << "input:    " << input->describe() << ", " << job.numChannels << " ch, " << job.sampleRate << " Hz, " << length << "\n"
              << "preset:   " << settings->presetDescription << "\n"
              << "pedal:    " << (options->pedal ? options->pedal->describe() : juce::String ("not automated")) << "\n"
              << "settings: " << settings->parameterTexts << "\n"
              << "in:       peak " << Meter::toDecibelText (inputLevels.getPeak())
              << ", RMS " << Meter::toDecibelText (inputLevels.getRms()) << "\n"
              << "out:      peak " << Meter::toDecibelText (outputLevels.getPeak())
              << ", RMS " << Meter::toDecibelText (outputLevels.getRms()) << "\n"
              << "wrote:    " << options->output.getFullPathName() << " (32-bit float WAV, " << length << ")\n";
    return 0;
}
}

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    return run (arguments);
}
