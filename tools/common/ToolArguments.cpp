/*
 * Turns a tool's command line into plug-in choices: fromCommandLine gives the arguments as UTF-8
 * strings, OptionReader::read walks them in order and hands each option and its value to a
 * callback, which for --preset and --set can pass them on to PluginChoices::take. Values go
 * through TreadmoorHost's whole-text number readers, so text after a number is refused.
 * findFactoryPreset and factoryPresetChoices look presets up in the factory table by index or
 * name. describeAdjustedValue compares what the plug-in holds with what a --set asked for.
 */
#include "ToolArguments.h"

#include "FactoryPresets.h"
#include "host/NumberText.h"

#include <sstream>

namespace ToolArguments
{
namespace
{
// "on"/"off" style words for the switches, otherwise a plain number.
bool parseSettingValue (const juce::String& text, double& result)
{
    // Only the word test uses the trimmed, lowercased copy; parseNumber trims the original text
    // itself, so " 5 " still reads as 5.
    const auto word = text.trim().toLowerCase();

    if (word == "on" || word == "true" || word == "yes")
        result = 1.0;
    else if (word == "off" || word == "false" || word == "no")
        result = 0.0;
    else
        return TreadmoorHost::parseNumber (text, result);

    return true;
}
}

const char* const settingsUsage =
    "  --set ID=VALUE       set a parameter by ID in its own units (repeatable):\n"
    "                       pedal 0..1, heelDb -96..0, toeDb -24..12, curveTaper -1..1,\n"
    "                       curveFocus -1..1, invert on/off, directMidiEnable on/off\n"
    "  --preset N|NAME      factory preset, 0 to 9 or its name; --set applies after it\n";

juce::StringArray fromCommandLine (int argc, char* argv[])
{
    juce::StringArray arguments;

    // Starts at 1 to skip the program name in argv[0].
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    return arguments;
}

bool OptionReader::read (const juce::StringArray& arguments, const Take& take, juce::String& errorMessage)
{
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& option = arguments[i];

        // Help ends reading at once, so nothing after it is checked, not even bad options.
        if (option == "--help" || option == "-h")
        {
            helpAsked = true;
            return true;
        }

        if (! option.startsWith ("--"))
        {
            errorMessage = "unexpected argument \"" + option + "\"";
            return false;
        }

        const auto isFlag = flags.contains (option);

        // A non-flag option as the last argument has no value to take, e.g. "--preset" on its own.
        if (! isFlag && i + 1 >= arguments.size())
        {
            errorMessage = option + " needs a value";
            return false;
        }

        // Only --set is exempt, so it alone can repeat; given records an option before take runs,
        // so an option whose value is refused still counts as given.
        if (option != "--set" && given.contains (option))
        {
            errorMessage = option + " given more than once";
            return false;
        }

        given.add (option);

        // Advancing i uses up the value, so the next turn starts at the argument after it; an
        // errorMessage that take has already set is kept.
        if (! take (option, isFlag ? juce::String() : arguments[++i]))
        {
            if (errorMessage.isEmpty())
                errorMessage = "unknown option " + option;

            return false;
        }
    }

    return true;
}

bool PluginChoices::handles (const juce::String& option)
{
    return option == "--preset" || option == "--set";
}

bool PluginChoices::take (const juce::String& option, const juce::String& value, juce::String& errorMessage)
{
    if (option == "--preset")
    {
        preset = value.trim();

        if (preset.isEmpty())
            errorMessage = "--preset needs a preset number or name";

        return preset.isNotEmpty();
    }

    // Splits at the first '=', so "pedal=0.5" gives the id "pedal" and the value 0.5; a value
    // holding a further '=' fails parseNumber.
    const auto id = value.upToFirstOccurrenceOf ("=", false, false).trim();

    if (double number = 0.0; value.containsChar ('=') && id.isNotEmpty()
                             && parseSettingValue (value.fromFirstOccurrenceOf ("=", false, false), number))
    {
        settings.push_back ({ id, number });
        return true;
    }

    errorMessage = "--set wants ID=VALUE with a number (or on/off), not \"" + value + "\"";
    return false;
}

juce::String describeAdjustedValue (const ParameterSetting& asked, double held)
{
    // The tolerance is relative with a floor of 1: asking 20 and holding 20.00001 passes, since
    // 0.00001 <= 0.002, while asking 0.5 allows only 0.0001.
    if (std::abs (held - asked.value) <= 1.0e-4 * std::max (1.0, std::abs (asked.value)))
        return {};

    // Numbers as a person typed them: "20", not "20.0".
    std::ostringstream text;
    text << asked.parameterId << " " << asked.value << " is outside its range or between its steps; in force: " << held;
    return text.str();
}

int findFactoryPreset (const juce::String& numberOrName)
{
    const auto& table = TreadmoorFactoryPresets::table;

    // Text that reads as a whole number is taken only as an index, never as a name, and an index
    // outside the table gives -1 without trying the names.
    if (int index = 0; TreadmoorHost::parseWholeNumber (numberOrName, index))
        return index >= 0 && index < (int) table.size() ? index : -1;

    for (size_t i = 0; i < table.size(); ++i)
        if (numberOrName.equalsIgnoreCase (table[i].name))
            return (int) i;

    return -1;
}

juce::String factoryPresetChoices()
{
    juce::StringArray names;

    for (size_t i = 0; i < TreadmoorFactoryPresets::table.size(); ++i)
        names.add (juce::String (i) + " " + TreadmoorFactoryPresets::table[i].name);

    return names.joinIntoString (", ");
}
}
