#include "MidiPedalRange.h"

#include <algorithm>

float MidiPedalRange::positionOf (int value) const noexcept
{
    // With the full range this is value / 127, exactly as before there were ranges.
    return std::clamp ((float) (value - low) / (float) (high - low), 0.0f, 1.0f);
}

MidiPedalRange MidiPedalRange::including (int value) const noexcept
{
    const auto clamped = std::clamp (value, 0, 127);
    return { std::min (low, clamped), std::max (high, clamped) };
}
