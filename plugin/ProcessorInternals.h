#pragma once

#include <algorithm>
#include <cmath>

// Helpers that more than one of the processor's source files needs; private to the processor.
namespace ProcessorInternals
{
inline float clampUnitOr (float value, float whenNotFinite)
{
    return std::isfinite (value) ? std::clamp (value, -1.0f, 1.0f) : whenNotFinite;
}
}
