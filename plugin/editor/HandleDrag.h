#pragma once

#include "ValueHandle.h"

#include <utility>

// What the two views with a pair of handles share (the curve's Taper and Focus, the range's heel and toe
// thumbs): the square around a handle that a press or the wheel takes for it, the scale of a fine drag,
// and wheel bursts that keep to one handle.
namespace HandleDrag
{
// About a fingertip: a small handle is still easy to hit.
constexpr float hitSize = 44.0f;
// With Shift, a drag moves its handle by this share of the pointer's movement.
constexpr float fineDragScale = 0.16f;

inline bool inSquare (juce::Point<float> p, juce::Point<float> centre, float size) noexcept
{
    const auto half = size / 2.0f;
    return p.x >= centre.x - half && p.x < centre.x + half && p.y >= centre.y - half && p.y < centre.y + half;
}

inline bool hits (juce::Point<float> handle, juce::Point<float> p) noexcept
{
    return inSquare (p, handle, hitSize);
}

// A fine drag measures from where it began: the handle's place at the press plus a share of the pointer's
// movement since, so pressing or releasing Shift mid-drag jumps. In pixels or in the value's units alike.
inline float fineDrag (float handleAtPress, float pointerAtPress, float pointer) noexcept
{
    return handleAtPress + (pointer - pointerAtPress) * fineDragScale;
}

// A view's two handles under the names the view gives them.
template <typename Name>
struct Pair
{
    ValueHandle& first;
    Name firstName;
    ValueHandle& second;
    Name secondName;

    ValueHandle& operator[] (Name name) const noexcept { return name == secondName ? second : first; }

    // The handle whose wheel burst is still running, or none: a burst stays with the handle it began on,
    // even when the handles meet or cross on the way.
    Name inWheelBurst() const noexcept
    {
        return first.isInWheelBurst() ? firstName : second.isInWheelBurst() ? secondName : Name::none;
    }

    // A press or the pointer leaving the view ends any burst.
    void endWheelBursts() const
    {
        first.endWheelBurst();
        second.endWheelBurst();
    }
};
} // namespace HandleDrag
