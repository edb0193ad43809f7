#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

// What the tools take on their command lines to set the plug-in up: parameters in their own units and
// factory presets by number or name.
namespace ToolArguments
{
    struct ParameterSetting
    {
        juce::String parameterId;
        double value;
    };

    // A tool's arguments after its name, as UTF-8.
    juce::StringArray fromCommandLine (int argc, char* argv[]);

    // Reads a tool's "--option value" pairs in order, and the given flags, which take no value. Options may
    // be given once each, except --set.
    struct OptionReader
    {
        using Take = std::function<bool (const juce::String& option, const juce::String& value)>;

        // Hands every option with its value (empty for a flag) to take, which returns false on an unknown
        // option, or on a bad value having said why. Returns false, and says why, for those and for a stray
        // argument, a missing value or an option given twice. Stops early at --help or -h.
        bool read (const juce::StringArray& arguments, const Take& take, juce::String& errorMessage);

        juce::StringArray flags;
        juce::StringArray given;  // the options read
        bool helpAsked = false;
    };

    // The plug-in set-up that the tools take: a factory preset and parameter values that apply after it.
    struct PluginChoices
    {
        juce::String preset;  // a number or a name; empty: none
        std::vector<ParameterSetting> settings;

        // True for --preset and --set.
        static bool handles (const juce::String& option);

        // Takes the value of --preset or of a --set ("ID=VALUE" with a number, or on/off, true/false, yes/no
        // for the switches). On a bad value returns false and says why.
        bool take (const juce::String& option, const juce::String& value, juce::String& errorMessage);
    };

    // The factory preset with this number (0 to 9) or name (any case), or -1 when there is none.
    int findFactoryPreset (const juce::String& numberOrName);

    // "0 Name, 1 Name, ...", for messages about an unknown preset.
    juce::String factoryPresetChoices();

    // A warning when the plug-in holds a parameter at another value than asked for (it clamps to its
    // ranges and rounds to its steps); empty when it holds what was asked.
    juce::String describeAdjustedValue (const ParameterSetting& asked, double held);

    // The usage lines of --set and --preset.
    extern const char* const settingsUsage;
}
