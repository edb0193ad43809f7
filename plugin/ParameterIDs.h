#pragma once

// The IDs of the plug-in's parameters, as hosts store them in their projects and saved states name them:
// they must never change. Used by the plug-in, the tools and the tests alike.
namespace ParameterIDs
{
    inline constexpr auto pedal = "pedal";
    inline constexpr auto heelDb = "heelDb";
    inline constexpr auto toeDb = "toeDb";
    inline constexpr auto curveTaper = "curveTaper";
    inline constexpr auto curveFocus = "curveFocus";
    inline constexpr auto invert = "invert";
    inline constexpr auto directMidiEnable = "directMidiEnable";

    // In the parameters' own order: the order listeners are added and saved states list them.
    inline constexpr const char* all[] { pedal, heelDb, toeDb, curveTaper, curveFocus, invert, directMidiEnable };
}
