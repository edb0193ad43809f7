/*
 * Turns the render tool's command line into RenderOptions. An option reader walks the arguments
 * and hands each option and value to a lambda that checks and stores it; checks over the whole
 * command run once all are read. Options that PluginChoices handles go to the options' own take,
 * and the rest are parsed here, with paths resolved against the working directory. parseDirectMidi
 * checks the CC/CH[@LOW-HIGH] form.
 */
#include "Options.h"

#include "common/ToolArguments.h"
#include "host/NumberText.h"
#include "ParameterIDs.h"

namespace
{
// Options only the built-in sine uses; parse refuses them alongside --input, since the file then
// decides rate, channels and length.
const juce::StringArray builtInOnlyOptions { "--seconds", "--sample-rate", "--channels" };

juce::File fileFromArgument (const juce::String& path)
{
    // Relative paths are taken from the working directory, and absolute paths stay as they are.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}
}

juce::String RenderOptions::usage()
{
    // The settings lines come from ToolArguments, and the lines after them add what this tool
    // accepts beyond those.
    return juce::String ("Usage: treadmoor-render --output OUT.wav [options]\n"
           "Renders audio through the Treadmoor VST3 or LV2 plug-in, loaded as a host loads it.\n"
           "\n"
           "  --output FILE        WAV file to write (32-bit float); never the input file\n"
           "  --input FILE         WAV file to process (mono or stereo); default: the built-in\n"
           "                       signal, a steady 440 Hz sine at -6 dBFS\n"
           "  --plugin BUNDLE      the Treadmoor.vst3 or Treadmoor.lv2 bundle, the format taken\n"
           "                       from its name; default: ~/.vst3/Treadmoor.vst3\n"
           "  --pedal ENVELOPE     pedal position over time as time:value pairs, seconds and\n"
           "                       0 (heel) to 1 (toe), straight lines between: \"0:0,2:1,4:0\"\n")
         + ToolArguments::settingsUsage
         + "                       here also a preset file (.treadmoorpreset) or the name of one\n"
           "                       of your presets, in $XDG_DATA_HOME/Treadmoor/Presets or else\n"
           "                       ~/.local/share/Treadmoor/Presets\n"
         + "  --block N            samples per processing block (1 to 8192, default 64)\n"
           "  --midi FILE          standard MIDI file whose events reach the plug-in's MIDI input\n"
           "                       at their times, as a DAW plays a MIDI track into it\n"
           "  --direct-midi CC/CH[@LOW-HIGH]\n"
           "                       Direct MIDI on, following controller CC (0 to 127) on channel\n"
           "                       CH (1 to 16, 0 for any): 11/1 for an expression pedal on channel 1;\n"
           "                       with the pedal's range, the values it sends at the heel and the\n"
           "                       toe, at least 32 apart: 11/1@3-124 (default 0-127)\n"
           "  --state FILE         start from a plug-in state saved with --save-state; --preset,\n"
           "                       --set and --direct-midi apply after it\n"
           "  --save-state FILE    write the plug-in's state after the render\n"
           "  --save-preset FILE   write Min, Max, Taper, Focus and Reverse after the render as\n"
           "                       a preset file, named after FILE (Warm.treadmoorpreset: Warm)\n"
           "Built-in signal only:\n"
           "  --seconds S          length (default 4, at most 3600)\n"
           "  --sample-rate R      8000 to 384000 Hz (default 48000)\n"
           "  --channels N         1 or 2 (default 2)\n"
           "  --help               show this text\n"
           "  --version            show the version of this tool and of the JUCE it was built with\n";
}

// Returns the controller, channel and, when "@" is given, the pedal range; on any fault it returns
// nothing and errorMessage quotes the whole value. "11/1@3-124" gives controller 11, channel 1,
// low 3 and high 124. Without "@", low and high keep the struct's own defaults.
std::optional<RenderOptions::DirectMidiAssignment> RenderOptions::parseDirectMidi (const juce::String& value, juce::String& errorMessage)
{
    // Everything before "@" is the CC/CH part; without "@" it is the whole value.
    const auto assignment = value.upToFirstOccurrenceOf ("@", false, false);
    DirectMidiAssignment parsed { 0, 0 };

    if (! assignment.containsChar ('/')
        || ! TreadmoorHost::parseWholeNumber (assignment.upToFirstOccurrenceOf ("/", false, false), parsed.controller)
        || ! TreadmoorHost::parseWholeNumber (assignment.fromFirstOccurrenceOf ("/", false, false), parsed.channel)
        || parsed.controller < 0 || parsed.controller > 127 || parsed.channel < 0 || parsed.channel > 16)
    {
        errorMessage = "--direct-midi wants CC/CHANNEL, a controller from 0 to 127 and a channel from 1 to 16 "
                       "(0 for any), not \"" + value + "\"";
        return {};
    }

    if (value.containsChar ('@'))
    {
        // The plug-in takes no narrower range than this: a pedal that moves less is barely moved.
        constexpr int minimumSpan = 32;
        const auto range = value.fromFirstOccurrenceOf ("@", false, false);

        // A low of at least 0, a high of at most 127 and a span of at least 32 also force low
        // below high: 3-124 spans 121 and passes, while 40-60 spans 20 and fails.
        if (! range.containsChar ('-')
            || ! TreadmoorHost::parseWholeNumber (range.upToFirstOccurrenceOf ("-", false, false), parsed.low)
            || ! TreadmoorHost::parseWholeNumber (range.fromFirstOccurrenceOf ("-", false, false), parsed.high)
            || parsed.low < 0 || parsed.high > 127 || parsed.high - parsed.low < minimumSpan)
        {
            errorMessage = "--direct-midi wants the pedal's range as @LOW-HIGH, values from 0 to 127 at least 32 apart, "
                           "not \"" + value + "\"";
            return {};
        }
    }

    return parsed;
}

std::optional<RenderOptions> RenderOptions::parse (const juce::StringArray& arguments, juce::String& errorMessage)
{
    RenderOptions options;
    // The default bundle is set before the arguments are read, so a later --plugin replaces it.
    options.plugin = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".vst3/Treadmoor.vst3");

    ToolArguments::OptionReader reader;
    const auto take = [&] (const juce::String& option, const juce::String& value)
    {
        if (ToolArguments::PluginChoices::handles (option))
        {
            // Setting options go to the options' own take, which is given errorMessage for its
            // refusal.
            if (! options.take (option, value, errorMessage))
                return false;
        }
        else if (option == "--output")
        {
            options.output = fileFromArgument (value);
        }
        else if (option == "--input")
        {
            options.input = fileFromArgument (value);
        }
        else if (option == "--plugin")
        {
            options.plugin = fileFromArgument (value);
        }
        else if (option == "--pedal")
        {
            juce::String why;
            // A bad envelope leaves pedal empty with a reason, which gets the option's name in
            // front.
            options.pedal = TreadmoorHost::Automation::parse (value, why);

            if (! options.pedal)
            {
                errorMessage = "--pedal: " + why;
                return false;
            }
        }
        else if (option == "--midi")
        {
            options.midi = fileFromArgument (value);
        }
        else if (option == "--direct-midi")
        {
            // parseDirectMidi has already written errorMessage when it returns nothing.
            options.directMidi = parseDirectMidi (value, errorMessage);

            if (! options.directMidi)
                return false;
        }
        else if (option == "--state")
        {
            options.state = fileFromArgument (value);
        }
        else if (option == "--save-state")
        {
            options.saveState = fileFromArgument (value);
        }
        else if (option == "--save-preset")
        {
            options.savePreset = fileFromArgument (value);
        }
        else if (option == "--block")
        {
            // The block size is held to 1 to 8192 samples, and the number has to be whole.
            if (! TreadmoorHost::parseWholeNumber (value, options.blockSize) || options.blockSize < 1 || options.blockSize > 8192)
            {
                errorMessage = "--block must be a whole number from 1 to 8192, not \"" + value + "\"";
                return false;
            }
        }
        else if (option == "--seconds")
        {
            if (! TreadmoorHost::parseNumber (value, options.seconds) || options.seconds <= 0.0 || options.seconds > 3600.0)
            {
                errorMessage = "--seconds must be a number above 0 and at most 3600, not \"" + value + "\"";
                return false;
            }
        }
        else if (option == "--sample-rate")
        {
            if (! TreadmoorHost::parseNumber (value, options.sampleRate) || options.sampleRate < 8000.0
                || options.sampleRate > 384000.0)
            {
                errorMessage = "--sample-rate must be from 8000 to 384000, not \"" + value + "\"";
                return false;
            }
        }
        else if (option == "--channels")
        {
            if (! TreadmoorHost::parseWholeNumber (value, options.channels) || (options.channels != 1 && options.channels != 2))
            {
                errorMessage = "--channels must be 1 or 2, not \"" + value + "\"";
                return false;
            }
        }
        else
        {
            // An option this lambda does not know returns false without a message of its own.
            return false;
        }

        return true;
    };

    if (! reader.read (arguments, take, errorMessage))
        return {};

    // --help returns before every other check, so it succeeds without --output.
    if (reader.helpAsked)
    {
        options.showHelp = true;
        return options;
    }

    if (options.output == juce::File())
    {
        errorMessage = "no --output file given";
        return {};
    }

    // Only options the user actually typed, as the reader records them in given, are refused here;
    // their defaults do not count.
    if (! options.usesBuiltInSignal())
    {
        for (const auto& builtInOnly : builtInOnlyOptions)
        {
            if (reader.given.contains (builtInOnly))
            {
                errorMessage = builtInOnly + " is for the built-in signal; the --input file sets it";
                return {};
            }
        }
    }

    for (const auto& setting : options.settings)
    {
        // A --set on the pedal parameter and a --pedal envelope would both set the same parameter,
        // so the two are refused together.
        if (setting.parameterId == ParameterIDs::pedal && options.pedal)
        {
            errorMessage = "--set pedal and --pedal both move the pedal; give one";
            return {};
        }
    }

    return options;
}
