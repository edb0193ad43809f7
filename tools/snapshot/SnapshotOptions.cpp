/*
 * Turns the snapshot tool's command line into a SnapshotOptions value. A shared OptionReader walks
 * the arguments and hands each option and its value to one lambda. That lambda passes preset and
 * --set choices to the PluginChoices base and handles the tool's own options, checking size and
 * scale against fixed bounds. File arguments are resolved against the working directory. After
 * reading, a help request returns at once; otherwise at least one of the output and layout files
 * must have been named.
 */
#include "SnapshotOptions.h"

#include "host/NumberText.h"

namespace
{
// Largest accepted width or height for --size; the smallest is 1.
constexpr int largestSide = 4096;
// Largest accepted --scale; the smallest is 1.
constexpr float largestScale = 4.0f;

juce::File fileFromArgument (const juce::String& path)
{
    // getChildFile keeps an absolute path as given and resolves a relative one against the current
    // directory, so "out.png" lands where the tool was started.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

// "760x480": two whole numbers joined by an x.
bool parseSize (const juce::String& text, int& width, int& height)
{
    // Trimming and lowercasing let " 1520X960 " pass as width 1520 and height 960.
    const auto lower = text.trim().toLowerCase();

    // Both halves must parse, and each must fall in 1 to largestSide; for example, 5000x480 fails
    // on the width.
    return lower.containsChar ('x')
           && TreadmoorHost::parseWholeNumber (lower.upToFirstOccurrenceOf ("x", false, false), width)
           && TreadmoorHost::parseWholeNumber (lower.fromFirstOccurrenceOf ("x", false, false), height)
           && width >= 1 && width <= largestSide && height >= 1 && height <= largestSide;
}
}

juce::String SnapshotOptions::usage()
{
    // The shared preset and --set lines sit between the tool's own options and --overlay.
    return juce::String ("Usage: treadmoor-snapshot --output OUT.png [options]\n"
                         "Draws the Treadmoor editor window, built in-process with its processor, into a PNG.\n"
                         "\n"
                         "  --output FILE        PNG file to write\n"
                         "  --layout FILE        JSON file with the window's size and the bounds and visibility\n"
                         "                       of every child and layout rectangle, by member name\n"
                         "  --size WxH           window size in pixels (default 760x480); sizes outside the\n"
                         "                       host limits 570..1100 x 360..720 are drawn, with a note\n"
                         "  --scale S            pixels per window pixel, 1 to 4 (default 1; 2 for a sharp picture)\n"
                         "  --state FILE         a saved plug-in state block to restore first\n")
         + ToolArguments::settingsUsage
         + "  --overlay            draw the window with its help open\n"
           "  --help               show this text\n"
           "At least one of --output and --layout is needed.\n";
}

std::optional<SnapshotOptions> SnapshotOptions::parse (const juce::StringArray& arguments, juce::String& errorMessage)
{
    SnapshotOptions options;
    ToolArguments::OptionReader reader;
    // --overlay is registered as a flag, so no value is expected after it.
    reader.flags.add ("--overlay");
    const auto take = [&] (const juce::String& option, const juce::String& value)
    {
        // Preset and --set options go to the base class, which writes its own error message.
        if (ToolArguments::PluginChoices::handles (option))
        {
            if (! options.take (option, value, errorMessage))
                return false;
        }
        else if (option == "--overlay")
        {
            options.helpOpen = true;
        }
        else if (option == "--output")
        {
            options.output = fileFromArgument (value);
        }
        else if (option == "--layout")
        {
            options.layout = fileFromArgument (value);
        }
        else if (option == "--state")
        {
            options.state = fileFromArgument (value);
        }
        else if (option == "--size")
        {
            if (! parseSize (value, options.width, options.height))
            {
                errorMessage = "--size wants WIDTHxHEIGHT, each a whole number from 1 to " + juce::String (largestSide)
                               + ", not \"" + value + "\"";
                return false;
            }
        }
        else if (option == "--scale")
        {
            double scale = 0.0;

            // The bounds are inclusive: 1 and 4 pass, 4.5 fails. A scale of 2 doubles the pixels
            // of the picture.
            if (! TreadmoorHost::parseNumber (value, scale) || scale < 1.0 || scale > largestScale)
            {
                errorMessage = "--scale must be a number from 1 to 4, not \"" + value + "\"";
                return false;
            }

            options.scale = (float) scale;
        }
        else
        {
            // An option not handled here returns false without writing a message of its own.
            return false;
        }

        return true;
    };

    if (! reader.read (arguments, take, errorMessage))
        return {};

    // Help returns before the output check, so --help alone succeeds.
    if (reader.helpAsked)
    {
        options.showHelp = true;
        return options;
    }

    // A default File marks an option that was not given.
    if (options.output == juce::File() && options.layout == juce::File())
    {
        errorMessage = "no --output or --layout file given";
        return {};
    }

    return options;
}
