#pragma once

#include <juce_core/juce_core.h>

// Numbers typed on a command line: the whole text must be the number, unlike juce::String's own readers,
// which take whatever number the text starts with.
namespace TreadmoorHost
{
    // True when the whole text, spaces aside, is one finite decimal number (not hexadecimal); stores it in result.
    bool parseNumber (const juce::String& text, double& result);

    // The same for a whole number that fits an int.
    bool parseWholeNumber (const juce::String& text, int& result);
}
