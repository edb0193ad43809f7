#pragma once

#include "common/ToolArguments.h"

#include <juce_core/juce_core.h>

#include <optional>

// What treadmoor-snapshot was asked to draw, checked for sense but not yet against the files or the plug-in.
// The preset and the --set values are those of the base.
struct SnapshotOptions : ToolArguments::PluginChoices
{
    int width = 760;
    int height = 480;
    float scale = 1.0f;
    juce::File state;     // none: the plug-in as it starts
    bool helpOpen = false;
    juce::File output;    // none: no picture
    juce::File layout;    // none: no layout file
    bool showHelp = false;

    // Parses the arguments after the program name. On bad arguments returns nothing and says why.
    static std::optional<SnapshotOptions> parse (const juce::StringArray& arguments, juce::String& errorMessage);

    static juce::String usage();
};
