#pragma once

// The pedal's response curve: a cubic Bezier from (0, 0) to (1, 1) whose inner control points sit at
// fixed abscissae 0.33 and 0.67 with heights set by the taper and focus values. Shared by the audio path
// and the editor's curve view so that what is drawn is exactly what is heard.
namespace TreadmoorCurve
{
    // Height of the curve at x (the effective pedal position), in [0, 1]. Pure, allocation-free, fixed cost.
    float evaluate (float x, float taper, float focus) noexcept;
}
