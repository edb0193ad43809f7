#pragma once

#include <juce_core/juce_core.h>

// How the level range view writes a level: up to six significant digits, no trailing zeros, never a
// negative zero or an exponent ("-96 dB", "-12.3 dB", "0 dB" for -0.0004).
juce::String levelValueText (float db);
