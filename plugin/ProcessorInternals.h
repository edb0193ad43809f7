#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>

// Helpers that more than one of the processor's source files needs; private to the processor.
namespace ProcessorInternals
{
inline float clampUnitOr (float value, float whenNotFinite)
{
    return std::isfinite (value) ? std::clamp (value, -1.0f, 1.0f) : whenNotFinite;
}

// Sets isApplyingPreset for a scope and puts the previous value back however the scope is left.
struct ApplyingPresetScope
{
    explicit ApplyingPresetScope (std::atomic<bool>& flagToSet) : flag (flagToSet), previous (flagToSet.exchange (true)) {}
    ~ApplyingPresetScope() { flag.store (previous); }

    std::atomic<bool>& flag;
    const bool previous;
};
}
