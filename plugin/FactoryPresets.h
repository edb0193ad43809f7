#pragma once

#include <array>

// The ten factory presets as plain data, so that the processor and the command-line host share one
// table without the host having to link the processor.
namespace TreadmoorFactoryPresets
{
    struct Entry
    {
        const char* name;
        float heelDb;
        float toeDb;
        float curveTaper;
        float curveFocus;
        bool invert;
    };

    inline constexpr std::array<Entry, 10> table { {
        { "Linear",          -96.0f, 0.0f, -0.34f,  0.34f, false },
        { "Gentle Swell",    -96.0f, 0.0f,  0.3f,   0.0f,  false },
        { "Deep Swell",      -96.0f, 0.0f,  0.6f,   0.0f,  false },
        { "Maximum Swell",   -96.0f, 0.0f,  1.0f,   0.0f,  false },
        { "Gentle Fast",     -96.0f, 0.0f, -0.3f,   0.0f,  false },
        { "Fast Response",   -96.0f, 0.0f, -0.6f,   0.0f,  false },
        { "Maximum Fast",    -96.0f, 0.0f, -1.0f,   0.0f,  false },
        { "Soft S-Curve",    -96.0f, 0.0f,  0.0f,  -0.3f,  false },
        { "Focused S-Curve", -96.0f, 0.0f,  0.0f,  -0.7f,  false },
        { "Mr. Quillomer",   -96.0f, 0.0f, -0.97f, -0.44f, false },
    } };
}
