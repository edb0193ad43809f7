// The views' geometry as pure functions, without a window: what the two handle views share, and where
// the level range view puts its track and thumbs, and the pedal dial its face.
#include "editor/HandleDrag.h"
#include "editor/LevelRangeGeometry.h"
#include "editor/PedalGeometry.h"

#include <gtest/gtest.h>

namespace
{
using Handle = LevelRangeDisplay::DragHandle;
using LevelRangeGeometry::TrackGeometry;

// The parameters' own ranges: the heel from -96 to 0 dB, the toe from -24 to +12.
const juce::Range<float> heelRange { -96.0f, 0.0f };
const juce::Range<float> toeRange { -24.0f, 12.0f };
} // namespace

// The handle at (100, 50) hits from 78 up to but not including 122 on each axis, 22 pixels either
// side, so 121.9 hits and 122 and 77.9 miss.
TEST (HandleDrag, AHandlesHitSquareIsFortyFourPixelsClosedAtTheTopLeftOpenAtTheBottomRight)
{
    const juce::Point<float> handle { 100.0f, 50.0f };
    const struct
    {
        juce::Point<float> at;
        bool hits;
    } cases[] { { { 100.0f, 50.0f }, true },  { { 78.0f, 28.0f }, true },   { { 121.9f, 71.9f }, true },
                { { 122.0f, 50.0f }, false }, { { 100.0f, 72.0f }, false }, { { 77.9f, 50.0f }, false },
                { { 100.0f, 27.9f }, false } };

    for (const auto& c : cases)
        EXPECT_EQ (HandleDrag::hits (handle, c.at), c.hits) << c.at.toString();
}

// Each expected value is the handle's press position plus 0.16 times the pointer's travel since
// the press: 10 + (100 − 50) × 0.16 = 18, and −40 + (−45 + 20) × 0.16 = −44.
TEST (HandleDrag, AFineDragMovesASixthOfThePointersWayFromWhereTheHandleStoodAtThePress)
{
    const struct
    {
        float handleAtPress, pointerAtPress, pointer, expected;
    } cases[] { { 10.0f, 50.0f, 50.0f, 10.0f }, { 10.0f, 50.0f, 100.0f, 18.0f }, { 0.0f, 100.0f, 0.0f, -16.0f },
                { -40.0f, -20.0f, -45.0f, -44.0f } };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (HandleDrag::fineDrag (c.handleAtPress, c.pointerAtPress, c.pointer), c.expected)
            << c.handleAtPress << ", " << c.pointerAtPress << " -> " << c.pointer;
}

// The cases sit one pixel either side of each edge: 220 × 91 lies flat, but 220 × 92 and 219 × 50
// do not, and neither does a wide view of 113 pixels. The struct's flag and the free function must
// agree.
TEST (LevelRangeGeometry, TheTrackLiesFlatOnlyWhenTheViewIsWideAndLow)
{
    const struct
    {
        float width, height;
        bool horizontal;
    } cases[] { { 400.0f, 100.0f, true }, { 220.0f, 91.0f, true },   { 220.0f, 92.0f, false }, { 219.0f, 50.0f, false },
                { 400.0f, 113.0f, false }, { 75.0f, 272.0f, false }, { 82.0f, 512.0f, false } };

    for (const auto& c : cases)
    {
        const TrackGeometry geometry (c.width, c.height, heelRange, toeRange);
        EXPECT_EQ (geometry.horizontal, c.horizontal) << c.width << " x " << c.height;
        EXPECT_EQ (LevelRangeGeometry::isHorizontal (c.width, c.height), c.horizontal) << c.width << " x " << c.height;
    }
}

// The track runs from the lowest heel level to the highest toe level. Vertically it starts at its
// bottom centre and ends at its top centre; horizontally it runs from its left centre to its right
// centre. So −96 dB is always at the start and 12 dB at the end.
TEST (LevelRangeGeometry, TheTrackSpansBothRangesAndALevelAndItsPlaceRoundTrip)
{
    // One tall narrow view and one wide low view, so both orientations are checked.
    for (const auto& [width, height] : { std::pair (75.0f, 272.0f), std::pair (400.0f, 100.0f) })
    {
        const TrackGeometry geometry (width, height, heelRange, toeRange);
        const auto track = geometry.track;
        const auto start = geometry.horizontal ? juce::Point<float> (track.getX(), track.getCentreY())
                                               : juce::Point<float> (track.getCentreX(), track.getBottom());
        const auto end = geometry.horizontal ? juce::Point<float> (track.getRight(), track.getCentreY())
                                             : juce::Point<float> (track.getCentreX(), track.getY());

        EXPECT_EQ (geometry.lowest, -96.0f);
        EXPECT_EQ (geometry.highest, 12.0f);
        EXPECT_EQ (geometry.thumbAt (-96.0f), start) << width;
        EXPECT_EQ (geometry.thumbAt (12.0f), end) << width;
        // Levels outside both ranges stay at the track's ends.
        EXPECT_EQ (geometry.thumbAt (-200.0f), start) << width;
        EXPECT_EQ (geometry.thumbAt (40.0f), end) << width;

        for (const auto level : { -96.0f, -42.0f, -6.0f, 0.0f, 12.0f })
            EXPECT_NEAR (geometry.levelAt (geometry.thumbAt (level)), level, 1.0e-3f) << width << ": " << level;

        // Past the track's ends the level stops at them.
        EXPECT_EQ (geometry.levelAt (start - (end - start)), -96.0f) << width;
        EXPECT_EQ (geometry.levelAt (end + (end - start)), 12.0f) << width;
    }
}

// The 75 × 272 view has a vertical track, so the toe at −6 dB sits above the heel at −40.5 dB and
// higher levels lie towards the top.
TEST (LevelRangeGeometry, APressTakesTheThumbUnderItElseTheNearerOneNearTheTrack)
{
    const TrackGeometry geometry (75.0f, 272.0f, heelRange, toeRange);
    const auto heel = geometry.thumbAt (-40.5f);
    const auto toe = geometry.thumbAt (-6.0f);
    const juce::Point<float> down { 0.0f, 1.0f }, across { 1.0f, 0.0f };

    const struct
    {
        const char* where;
        juce::Point<float> at;
        bool nearestAnywhere;
        Handle expected;
    } cases[] {
        { "on the heel", heel, false, Handle::heel },
        { "on the toe", toe, false, Handle::toe },
        { "at the heel's square's edge, across", heel + across * 21.0f, false, Handle::heel },
        { "on the track below the heel", geometry.thumbAt (-90.0f), false, Handle::heel },
        { "on the track above the toe", geometry.thumbAt (10.0f), false, Handle::toe },
        { "between them, nearer the toe", toe + down * 23.0f, false, Handle::toe },
        { "far off the track", { 2.0f, 2.0f }, false, Handle::none },
        { "far off the track, anywhere will do", { 2.0f, 2.0f }, true, Handle::toe },
        { "far off the track below, anywhere will do", { 2.0f, 270.0f }, true, Handle::heel },
    };

    for (const auto& c : cases)
        EXPECT_EQ (geometry.handleAt (c.at, -40.5f, -6.0f, c.nearestAnywhere), c.expected) << c.where;

    // Thumbs on one spot: the toe, so they can always be pulled apart upwards.
    EXPECT_EQ (geometry.handleAt (geometry.thumbAt (-20.0f), -20.0f, -20.0f, false), Handle::toe);
}

// In a view 200 high, the travel runs from y 12 (position 1) to y 182 (position 0), so y 97,
// halfway, gives 0.5. Points past either end clamp. A view 31 high still gives a position, but one
// 30 high or less gives none.
TEST (PedalGeometry, APressSetsThePositionFromItsHeightWithinTheTravel)
{
    const struct
    {
        float viewHeight, y;
        std::optional<float> position;
    } cases[] { { 200.0f, 12.0f, 1.0f },   { 200.0f, 182.0f, 0.0f }, { 200.0f, 97.0f, 0.5f },      { 200.0f, 0.0f, 1.0f },
                { 200.0f, 300.0f, 0.0f },  { 31.0f, 12.0f, 1.0f },   { 30.0f, 12.0f, std::nullopt }, { 0.0f, 0.0f, std::nullopt } };

    for (const auto& c : cases)
    {
        const auto position = PedalGeometry::positionAt (c.viewHeight, c.y);
        ASSERT_EQ (position.has_value(), c.position.has_value()) << c.viewHeight << ", " << c.y;

        if (position)
        {
            EXPECT_FLOAT_EQ (*position, *c.position) << c.viewHeight << ", " << c.y;
        }
    }
}

// The centre is half the width across, and halfway down the height left above the strip: (200 −
// 50) / 2 = 75 and (440 − 56) / 2 = 192. The strip grows with the height, from 30 at a height of
// 60 to 56 at 440 and beyond.
TEST (PedalGeometry, TheDialIsCentredAboveItsStripWithinTheSmallestAndLargestRadius)
{
    const struct
    {
        float width, height;
        float stripHeight;
        juce::Point<float> centre;
        float radius;
    } cases[] { { 264.0f, 200.0f, 50.0f, { 132.0f, 75.0f }, 68.0f },  // the default window's dial
                { 264.0f, 440.0f, 56.0f, { 132.0f, 192.0f }, 81.92f }, // the largest window's: limited by the width
                { 100.0f, 60.0f, 30.0f, { 50.0f, 15.0f }, 28.0f },     // never below the smallest
                { 600.0f, 800.0f, 56.0f, { 300.0f, 372.0f }, 118.0f } };

    for (const auto& c : cases)
    {
        const auto dial = PedalGeometry::dialGeometry (c.width, c.height);
        EXPECT_FLOAT_EQ (dial.stripHeight, c.stripHeight) << c.width << " x " << c.height;
        EXPECT_EQ (dial.centre, c.centre) << c.width << " x " << c.height;
        // Radii are compared with float tolerance, because 81.92 comes from the width's limit and
        // not a whole number.
        EXPECT_FLOAT_EQ (dial.radius, c.radius) << c.width << " x " << c.height;
    }
}
