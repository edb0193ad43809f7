#pragma once

#include "common/ToolArguments.h"
#include "host/Automation.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// What treadmoor-render was asked to do, checked for sense but not yet against the files or the plug-in.
// The preset and the --set values are those of the base.
struct RenderOptions : ToolArguments::PluginChoices
{
    struct DirectMidiAssignment
    {
        int controller;  // 0 to 127
        int channel;     // 1 to 16, or 0 for any
        int low = 0;     // the pedal's range: the values it sends at the heel and the toe
        int high = 127;

        bool hasFullRange() const { return low == 0 && high == 127; }
        float positionOf (int value) const { return juce::jlimit (0.0f, 1.0f, (float) (value - low) / (float) (high - low)); }
    };

    juce::File plugin;
    juce::File input;     // none: the built-in signal
    juce::File output;
    double seconds = 4.0;
    double sampleRate = 48000.0;
    int channels = 2;
    int blockSize = 64;
    std::optional<TreadmoorHost::Automation> pedal;
    juce::File midi;      // none: no MIDI
    std::optional<DirectMidiAssignment> directMidi;
    juce::File state;     // none: the plug-in's own defaults
    juce::File saveState; // none: not saved
    juce::File savePreset; // none: not saved
    bool showHelp = false;

    bool usesBuiltInSignal() const { return input == juce::File(); }

    // Parses the arguments after the program name. On bad arguments returns nothing and says why.
    static std::optional<RenderOptions> parse (const juce::StringArray& arguments, juce::String& errorMessage);

    static juce::String usage();

    // "CC/CH" or "CC/CH@LOW-HIGH"; on a bad value returns nothing and says why.
    static std::optional<DirectMidiAssignment> parseDirectMidi (const juce::String& value, juce::String& errorMessage);
};
