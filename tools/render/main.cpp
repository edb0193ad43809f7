// treadmoor-render: a command-line host that loads the Treadmoor VST3 or LV2 bundle as a DAW does and renders
// audio through it, with the pedal automated or played from a MIDI file, parameters set and a factory
// preset, a user preset or a saved state applied.

#include "InputSignal.h"
#include "MidiPerformance.h"
#include "Options.h"
#include "PluginSettings.h"
#include "StateFiles.h"
#include "UserPresets.h"
#include "common/ToolArguments.h"
#include "host/HostedPlugin.h"
#include "host/Levels.h"
#include "host/Render.h"
#include "ParameterIDs.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// 2 marks a mistake in the command line, and fail then points to --help. 1 marks a failure while
// loading or rendering.
constexpr int usageError = 2;
constexpr int renderError = 1;
// Renders of this much audio or less show no progress.
constexpr double secondsBeforeProgressIsShown = 5.0;

// Returns the exit code, so callers can end run with return fail (...).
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
    // Comparing device and inode catches a link or a second path to the same file. When either
    // stat fails (for example, the output does not exist yet), only the paths are compared.
    struct stat statA {}, statB {};

    if (stat (a.getFullPathName().toRawUTF8(), &statA) == 0 && stat (b.getFullPathName().toRawUTF8(), &statB) == 0)
        return statA.st_dev == statB.st_dev && statA.st_ino == statB.st_ino;

    return a == b;
}

// A file written after the render, when one is asked for: never another file of the render.
juce::String checkSavedFile (const juce::String& option, const juce::File& file, std::initializer_list<juce::File> others)
{
    // An empty File means the option was not given, so there is nothing to check.
    if (file == juce::File())
        return {};

    // Options that were not given are empty Files and are skipped, e.g. a render without --midi.
    for (const auto& other : others)
        if (other != juce::File() && isSameFile (file, other))
            return option + " " + file.getFullPathName() + " would overwrite another file of the render";

    if (file.isDirectory())
        return option + " " + file.getFullPathName() + " is a directory";

    if (! file.getParentDirectory().isDirectory())
        return "the folder of " + option + " " + file.getParentDirectory().getFullPathName() + " does not exist";

    return {};
}

// Checked before anything is loaded, so a bad path costs no render and exits as a usage error.
juce::String checkOutputPath (const RenderOptions& options)
{
    // The built-in signal has no input file, so it cannot clash with the output.
    if (! options.usesBuiltInSignal() && isSameFile (options.input, options.output))
        return "the output " + options.output.getFullPathName() + " is the input file; it would be overwritten";

    if (options.output.isDirectory())
        return "the output " + options.output.getFullPathName() + " is a directory";

    if (! options.output.getParentDirectory().isDirectory())
        return "the output folder " + options.output.getParentDirectory().getFullPathName() + " does not exist";

    // --save-state is kept off the output, input and MIDI file; it may be the --state file.
    // --save-preset is also kept off --state and --save-state.
    if (auto error = checkSavedFile ("--save-state", options.saveState, { options.output, options.input, options.midi });
        error.isNotEmpty())
        return error;

    return checkSavedFile ("--save-preset", options.savePreset,
                           { options.output, options.input, options.midi, options.state, options.saveState });
}

// Direct MIDI hands the controller's last position to the host on the plug-in's timer, which runs on the
// message thread; an offline render runs no message loop, so the state waits for it to have its turn,
// for as long as a loaded machine may keep the timer from running.
bool waitForPedal (juce::AudioPluginInstance& plugin, juce::AudioProcessorParameter& pedal, float position)
{
    // Gives the plug-in's timer up to 10 seconds to catch up.
    constexpr juce::uint32 timeLimitMs = 10000;
    constexpr float halfStep = 0.00005f;
    const auto deadline = juce::Time::getMillisecondCounter() + timeLimitMs;

    // Each turn runs the message loop for 5 ms and then lets the host read the plug-in's
    // parameters again. The loop ends once the pedal's normalized value matches the target within
    // a half step, or false is returned at the deadline.
    while (std::abs (pedal.getValue() - position) > halfStep)
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        TreadmoorHost::catchUpWithPlugin (plugin);
    }

    return true;
}

// The state after the render, once the last controller position the plug-in followed has reached "Position".
int saveState (juce::AudioPluginInstance& plugin, const RenderOptions& options, const MidiPerformance* midi,
               const PluginSettings::Applied& settings, juce::int64 numSamples)
{
    // There is a position to wait for only when a MIDI file was played and Direct MIDI was in
    // force after the settings were applied. It is the controller's last value within the rendered
    // samples.
    const auto lastPosition = midi != nullptr && settings.directMidi
                                  ? midi->lastControllerValue (settings.directMidi->controller, settings.directMidi->channel, numSamples)
                                  : std::nullopt;

    // With an assigned range of 20 to 100 and a last value of 60, positionOf gives (60 − 20) / 80
    // = 0.5. A timeout only warns; the state is still saved.
    if (auto* pedal = TreadmoorHost::findParameter (plugin, ParameterIDs::pedal); pedal != nullptr && lastPosition
        && ! waitForPedal (plugin, *pedal, settings.directMidi->positionOf (*lastPosition)))
        std::cerr << "treadmoor-render: warning: the plug-in had not set \"Position\" from the last controller in time; "
                     "the saved state may hold an earlier position\n";

    juce::String error;
    return StateFiles::save (plugin, options.saveState, error) ? 0 : fail (error);
}

juce::String describeMidi (const MidiPerformance* midi, const PluginSettings::Applied& settings)
{
    if (midi == nullptr)
        return "none";

    const auto& assignment = settings.directMidi;
    // Reads, for example, "CC 4 on channel 2, pedal range 20-100"; the range is left out when it
    // is the full 0 to 127.
    return midi->describe() + "; "
           + (assignment ? "Direct MIDI follows CC " + juce::String (assignment->controller)
                               + (assignment->channel == 0 ? juce::String (" on any channel") : " on channel " + juce::String (assignment->channel))
                               + (assignment->hasFullRange() ? juce::String()
                                                             : ", pedal range " + juce::String (assignment->low) + "-" + juce::String (assignment->high))
                         : juce::String ("Direct MIDI is off or unassigned"));
}

std::function<void (double)> makeProgressLine (double seconds)
{
    // An empty function for short renders.
    if (seconds <= secondsBeforeProgressIsShown)
        return {};

    // On a terminal, one line is rewritten with "\r" at each percent. Into a file or pipe, a new
    // line is written every 25 percent.
    const auto interactive = isatty (STDERR_FILENO) != 0;

    // shown starts at -1, so the first interactive call always prints. With steps of 25, -1 / 25
    // truncates to 0, so piped output shows its first line at 25%.
    return [interactive, seconds, shown = -1] (double done) mutable
    {
        const auto percent = (int) (done * 100.0);
        const auto step = interactive ? 1 : 25;

        if (percent / step == shown / step)
            return;

        shown = percent;
        // An interactive line ends with a newline only at 100%, so later output starts on a fresh
        // line.
        std::cerr << (interactive ? "\r" : "") << "rendering: " << percent << "% of "
                  << juce::String (seconds, 1) << " s" << (interactive && percent < 100 ? "" : "\n") << std::flush;
    };
}

juce::String describeSeconds (juce::int64 numSamples, double sampleRate)
{
    // 96000 samples at 48000 Hz give "2.000 s".
    return juce::String ((double) numSamples / sampleRate, 3) + " s";
}

int run (const juce::StringArray& arguments)
{
    // --version is recognised only when it is the sole argument.
    if (arguments == juce::StringArray ("--version"))
    {
        std::cout << "treadmoor-render " << TREADMOOR_VERSION << ", built with JUCE " << TREADMOOR_JUCE_VERSION << "\n";
        return 0;
    }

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

    // A preset file that cannot be used ends the run before anything is loaded.
    std::optional<UserPresetLibrary::StoredPreset> userPreset;

    // A factory preset name always wins, and only other names are looked up as user presets. An
    // existing file that cannot be used fails as a render error; an unknown name fails as a usage
    // error.
    if (options->preset.isNotEmpty() && ToolArguments::findFactoryPreset (options->preset) < 0
        && ! (userPreset = UserPresets::find (options->preset, error)))
        return fail (error, UserPresets::namesAFile (options->preset) ? renderError : usageError);

    // The input is opened first, because its sample rate and channel count set up the plug-in and
    // the output.
    auto input = options->usesBuiltInSignal() ? InputSignal::builtIn (options->seconds, options->sampleRate, options->channels)
                                              : InputSignal::open (options->input, error);

    if (input == nullptr)
        return fail (error);

    auto plugin = TreadmoorHost::loadPlugin (options->plugin, input->getSampleRate(), options->blockSize, error);

    if (plugin == nullptr)
        return fail (error);

    if (! TreadmoorHost::setChannelCount (*plugin, input->getNumChannels()))
        return fail ("the plug-in refused " + juce::String (input->getNumChannels()) + " channel(s) in and out");

    std::optional<MidiPerformance> midi;

    // The MIDI file is timed at the input's rate, so its events line up with the rendered samples.
    if (options->midi != juce::File() && ! (midi = MidiPerformance::load (options->midi, input->getSampleRate(), error)))
        return fail (error);

    // The state goes in before the settings, so the preset, the --set values, Direct MIDI and the
    // pedal's start override what the file holds.
    if (options->state != juce::File() && ! StateFiles::load (*plugin, options->state, error))
        return fail (error);

    const auto settings = PluginSettings::apply (*plugin, *options, userPreset, error);

    // The errors of apply come from the arguments, such as an unknown --set ID, so they exit as
    // usage errors.
    if (! settings)
        return fail (error, usageError);

    std::unique_ptr<TreadmoorHost::PedalAutomation> pedal;

    if (options->pedal)
    {
        auto* parameter = TreadmoorHost::findParameter (*plugin, ParameterIDs::pedal);

        if (parameter == nullptr)
            return fail ("the plug-in has no \"pedal\" parameter to automate");

        // The automation holds the plug-in's parameter, and the plug-in stays alive until run
        // returns.
        pedal = std::make_unique<TreadmoorHost::PedalAutomation> (TreadmoorHost::PedalAutomation { *parameter, *options->pedal });
    }

    // Rendering goes to a temporary file beside the output, so a failed render leaves any existing
    // output untouched.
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

    // The MIDI events for each block are added from the file, counted from the block's first
    // sample.
    if (midi)
        job.midi = [&midi] (juce::MidiBuffer& block, juce::int64 start, int numSamples) { midi->addToBlock (block, start, numSamples); };

    // Both meters see each block as it passes, so the summary's levels cover the whole render.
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

    // Destroying the writer completes the WAV file before it replaces the output.
    writer.reset();

    if (! temporary.overwriteTargetFileWithTemporary())
        return fail ("could not write " + options->output.getFullPathName());

    // The state and the preset are saved after the render, so they hold the plug-in as the render
    // left it.
    if (options->saveState != juce::File())
        if (const auto failed = saveState (*plugin, *options, midi ? &*midi : nullptr, *settings, job.numSamples))
            return failed;

    if (options->savePreset != juce::File() && ! UserPresets::save (*plugin, options->savePreset, error))
        return fail (error);

    const auto description = plugin->getPluginDescription();
    const auto length = describeSeconds (job.numSamples, job.sampleRate);
    using Meter = TreadmoorHost::LevelMeter;

    // The report goes to stdout, while errors, warnings and progress go to stderr.
    std::cout << description.name << " " << description.version << " (" << description.manufacturerName << ") from "
              << options->plugin.getFullPathName() << "\n"
              << "input:    " << input->describe() << ", " << job.numChannels << " ch, " << job.sampleRate << " Hz, " << length << "\n"
              << "preset:   " << settings->presetDescription << "\n"
              << (options->state != juce::File() ? "state:    " + options->state.getFullPathName() + "\n" : juce::String())
              << "pedal:    " << (options->pedal ? options->pedal->describe() : juce::String ("not automated")) << "\n"
              << "midi:     " << describeMidi (midi ? &*midi : nullptr, *settings) << "\n"
              << "settings: " << settings->parameterTexts << "\n"
              << "in:       peak " << Meter::toDecibelText (inputLevels.getPeak())
              << ", RMS " << Meter::toDecibelText (inputLevels.getRms()) << "\n"
              << "out:      peak " << Meter::toDecibelText (outputLevels.getPeak())
              << ", RMS " << Meter::toDecibelText (outputLevels.getRms()) << "\n"
              << "wrote:    " << options->output.getFullPathName() << " (32-bit float WAV, " << length << ")\n"
              << (options->saveState != juce::File() ? "saved:    " + options->saveState.getFullPathName() + " (plug-in state)\n"
                                                     : juce::String())
              << (options->savePreset != juce::File() ? "saved:    " + options->savePreset.getFullPathName() + " (preset)\n"
                                                      : juce::String());
    return 0;
}
}

int main (int argc, char* argv[])
{
    // Sets up JUCE and its MessageManager, whose dispatch loop waitForPedal runs.
    juce::ScopedJuceInitialiser_GUI juce;
    return run (ToolArguments::fromCommandLine (argc, argv));
}
