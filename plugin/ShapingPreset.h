#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

// A preset as the player sees it: a name and the five shaping values, field for field as a factory preset
// holds them. The pedal position is a performance and is not part of a preset. Plain juce_core, so tools
// that host the plug-in can share it without linking the plug-in.
struct ShapingPreset
{
    juce::String name;
    float heelDb = -96.0f;
    float toeDb = 0.0f;
    float curveTaper = -0.34f;
    float curveFocus = 0.34f;
    bool invert = false;

    // Values compared bit for bit: a preset read back must be exactly the one written.
    bool operator== (const ShapingPreset& other) const noexcept
    {
        const auto same = [] (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; };

        return name == other.name && same (heelDb, other.heelDb) && same (toeDb, other.toeDb)
               && same (curveTaper, other.curveTaper) && same (curveFocus, other.curveFocus) && invert == other.invert;
    }

    bool operator!= (const ShapingPreset& other) const noexcept { return ! operator== (other); }
};
