#pragma once

// The five shaping values as the parameters hold them once a preset is applied: what the audio thread
// plays while the preset a Program Change selected waits for the processor's timer.
struct ShapingValues
{
    float heelDb = 0.0f, toeDb = 0.0f, curveTaper = 0.0f, curveFocus = 0.0f, invert = 0.0f;
};
