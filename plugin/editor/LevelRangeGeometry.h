#pragma once

#include "HandleDrag.h"
#include "LevelRangeDisplay.h"

// Where the level range view puts its track and thumbs, from its size and the two levels' ranges: pure
// functions, shared by its painting and its mouse handling, and testable without a window.
namespace LevelRangeGeometry
{
using DragHandle = LevelRangeDisplay::DragHandle;

// Wide and low: the track runs left to right; otherwise bottom to top.
inline bool isHorizontal (float width, float height) noexcept
{
    return height <= 112.0f && width >= 220.0f && width > 2.4f * height;
}

struct TrackGeometry
{
    bool horizontal;
    juce::Rectangle<float> track;
    float lowest, highest; // the levels at the track's two ends: both ranges together

    TrackGeometry (float width, float height, juce::Range<float> heelRange, juce::Range<float> toeRange)
        : horizontal (isHorizontal (width, height)),
          track (trackFor (width, height)),
          lowest (juce::jmin (heelRange.getStart(), toeRange.getStart())),
          highest (juce::jmax (heelRange.getEnd(), toeRange.getEnd()))
    {
    }

    static juce::Rectangle<float> trackFor (float width, float height) noexcept
    {
        if (isHorizontal (width, height))
        {
            const auto labelSpace = juce::jlimit (42.0f, 54.0f, 0.14f * juce::jmax (0.0f, width - 12.0f));
            return { labelSpace + 10.0f, juce::jmax (0.0f, height) / 2.0f - 1.0f,
                     juce::jmax (72.0f, width - 2.0f * labelSpace - 20.0f), 2.0f };
        }

        return { juce::jmax (0.0f, width - 12.0f) / 2.0f + 5.0f, 48.0f, 2.0f, juce::jmax (40.0f, height - 96.0f) };
    }

    // Where a press takes the nearer thumb though it misses both: along the track and a little past its ends.
    juce::Rectangle<float> grabArea() const noexcept
    {
        return horizontal ? track.expanded (8.0f, 24.0f) : track.expanded (24.0f, 8.0f);
    }

    // Where a thumb at this level sits on the track.
    juce::Point<float> thumbAt (float level) const noexcept
    {
        const auto t = juce::jlimit (0.0f, 1.0f, (level - lowest) / juce::jmax (highest - lowest, 0.001f));

        if (horizontal)
            return { track.getX() + t * track.getWidth(), track.getCentreY() };

        return { track.getCentreX(), track.getBottom() - t * track.getHeight() };
    }

    // The level the track puts at this point, within the track's two ends.
    float levelAt (juce::Point<float> p) const noexcept
    {
        const auto fraction = horizontal ? (p.x - track.getX()) / track.getWidth() : (track.getBottom() - p.y) / track.getHeight();
        return lowest + (highest - lowest) * juce::jlimit (0.0f, 1.0f, fraction);
    }

    // The thumb a press or the wheel at this point means: the one under it, or, near the track, the nearer
    // one (the toe on a tie, so coinciding thumbs can always be pulled apart upwards); none elsewhere
    // unless anywhere will do.
    DragHandle handleAt (juce::Point<float> at, float heelLevel, float toeLevel, bool nearestAnywhere) const noexcept
    {
        const auto heel = thumbAt (heelLevel);
        const auto toe = thumbAt (toeLevel);

        // Along the track only.
        const auto along = [&] (juce::Point<float> thumb) { return std::abs (horizontal ? thumb.x - at.x : thumb.y - at.y); };
        const auto nearer = along (heel) < along (toe) ? DragHandle::heel : DragHandle::toe;
        const auto onHeel = HandleDrag::hits (heel, at);
        const auto onToe = HandleDrag::hits (toe, at);

        if (onHeel && onToe)
            return nearer;

        if (onHeel)
            return DragHandle::heel;

        if (onToe)
            return DragHandle::toe;

        return grabArea().contains (at) || nearestAnywhere ? nearer : DragHandle::none;
    }
};
} // namespace LevelRangeGeometry
