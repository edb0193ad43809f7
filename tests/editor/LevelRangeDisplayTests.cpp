/*
 * Tests a two-thumb level range view, which sets a heel and a toe level, and the function that
 * formats those levels as text. The fixture builds the view on the test processor's value tree
 * state, gestures and programs, and drives it with a MouseSequence. Levels are set as a host would
 * set them, or forced raw to get past their ranges. Parameterised tests run once for each of three
 * hand-worked Arrangements, which turn a dB level into a point on the track so each press and drag
 * can be aimed by level. HostRecorder keeps each parameter's gesture and value events so the tests
 * can check that every drag is one balanced gesture. Drawing tests build the expected colours by
 * layering palette colours over a distinctive background, then compare single pixels, ink bounds
 * or whole images.
 */
#include "GuiTestSupport.h"
#include "MouseSequence.h"
#include "Palette.h"
#include "ProcessorTest.h"
#include "editor/LevelValueText.h"
#include "editor/LevelRangeDisplay.h"
#include "ParameterIDs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using HostEvent = HostRecorder::Kind;

const auto background = juce::Colour (0xff203040); // unlike anything the view draws, so its absence shows
// Forced into a parameter to check how the view draws and drags when a stored level is not a
// finite number.
const auto notANumber = std::numeric_limits<float>::quiet_NaN();
const auto infinity = std::numeric_limits<float>::infinity();

// A size of the view and where it puts its track, worked out by hand; levels run -96..12 dB along it.
struct Arrangement
{
    // Printed by operator<< so that a failing parameterised case names its arrangement.
    const char* name;
    int width, height;
    bool horizontal;
    juce::Rectangle<float> track;

    // Maps a level to the centre line of the track: left to right when horizontal, bottom to top
    // when vertical, so higher levels always lie further along.
    juce::Point<float> pointFor (float db) const
    {
        // The fraction of the -96..12 axis; 0 dB gives 96 / 108 ≈ 0.889, so wide puts it at x ≈ 64
        // + 0.889 × 272 ≈ 305.8, and tall at y ≈ 224 − 0.889 × 176 ≈ 67.6.
        const auto t = (db + 96.0f) / 108.0f;
        return horizontal ? juce::Point<float> (track.getX() + t * track.getWidth(), track.getCentreY())
                          : juce::Point<float> (track.getCentreX(), track.getBottom() - t * track.getHeight());
    }

    // A step of the given length along the track, towards higher levels.
    juce::Point<float> along (float pixels) const { return horizontal ? juce::Point<float> (pixels, 0.0f) : juce::Point<float> (0.0f, -pixels); }

    // A step of the given length across the track.
    juce::Point<float> across (float pixels) const { return horizontal ? juce::Point<float> (0.0f, pixels) : juce::Point<float> (pixels, 0.0f); }

    // Converts dB spacings into pixels; for example, 4 dB on wide is 272 × 4 / 108 ≈ 10.1 pixels.
    float trackLength() const { return horizontal ? track.getWidth() : track.getHeight(); }
};

// Lets gtest show an Arrangement by its name in parameterised test output.
std::ostream& operator<< (std::ostream& out, const Arrangement& a)
{
    return out << a.name;
}

// 54 of label space at each side (0.14 x 388, capped); the track 10 further in, 2 high, on the middle line.
const Arrangement wide { "horizontal 400 x 100", 400, 100, true, { 64.0f, 49.0f, 272.0f, 2.0f } };
// The default window's view: 2 wide in the middle, from 48 down to 96 above the bottom.
const Arrangement tall { "vertical 75 x 272", 75, 272, false, { 36.5f, 48.0f, 2.0f, 176.0f } };
// The larger window's.
const Arrangement tallLarge { "vertical 82 x 512", 82, 512, false, { 40.0f, 48.0f, 2.0f, 416.0f } };

// Every test gets a fresh processor and a view bound to it; the view reads and writes the heel and
// toe levels in dB.
class LevelRangeTest : public ProcessorTest
{
protected:
    // Sets only the size: the view works out its orientation and track from the size on its own.
    void arrange (const Arrangement& a) { view.setSize (a.width, a.height); }

    // Both levels go through the host path, as a host automation change would.
    void setLevels (float heel, float toe)
    {
        setFromHost (ParameterIDs::heelDb, heel);
        setFromHost (ParameterIDs::toeDb, toe);
    }

    // Read back the stored dB values directly, so the checks see exactly what the view wrote.
    float heel() { return rawValue (ParameterIDs::heelDb); }
    float toe() { return rawValue (ParameterIDs::toeDb); }
    // Parameter indexes, used to select one parameter's events from a HostRecorder.
    int heelIndex() { return parameter (ParameterIDs::heelDb).getParameterIndex(); }
    int toeIndex() { return parameter (ParameterIDs::toeDb).getParameterIndex(); }

    // Stands for whatever a host or a broken state may leave in a parameter, bypassing its range.
    void force (const char* id, float value) { processor.getValueTreeState().getRawParameterValue (id)->store (value); }

    // Undrawn pixels keep the exact background colour, so tests can compare against it with
    // EXPECT_EQ.
    juce::Image render() { return GuiTestSupport::render (view, background); }

    // Declared before mouse, because members are initialised in declaration order and the
    // MouseSequence is given the view.
    LevelRangeDisplay view { processor.getValueTreeState(), processor.getGestures(), processor.getPrograms() };
    MouseSequence mouse { view };
};

class LevelRangeArrangementTest : public LevelRangeTest,
                                  public testing::WithParamInterface<Arrangement>
{
protected:
    // Sizes the view from the test parameter before each test body runs.
    LevelRangeArrangementTest() { arrange (GetParam()); }

    const Arrangement& a = GetParam();
};

// Each TEST_P below runs three times, once for each arrangement.
INSTANTIATE_TEST_SUITE_P (Arrangements, LevelRangeArrangementTest, testing::Values (wide, tall, tallLarge));

// Passed with presses and drags to ask for fine control.
const juce::ModifierKeys shift (juce::ModifierKeys::shiftModifier);
// What a press and release with no drag is expected to record: one value between a begin and an
// end.
const std::vector<HostEvent> oneGesture { HostEvent::gestureBegin, HostEvent::value, HostEvent::gestureEnd };

// True if every gesture of the recorded parameter is closed before the next opens, and the last is closed.
bool gesturesBalanced (const std::vector<HostEvent>& events)
{
    // Records whether a gesture is open. std::exchange returns the old state, so a begin while
    // open, or an end while closed, fails at once; {begin, value, begin} fails at the second
    // begin.
    auto open = false;

    for (auto kind : events)
    {
        if (kind == HostEvent::gestureBegin && std::exchange (open, true))
            return false;

        if (kind == HostEvent::gestureEnd && ! std::exchange (open, false))
            return false;
    }

    // A gesture that is still open at the end also fails.
    return ! open;
}

juce::Colour pixelAt (const juce::Image& image, juce::Point<float> p)
{
    // Floors to the pixel that contains the point; (305.8, 50.0) reads pixel (305, 50).
    return image.getPixelAt ((int) std::floor (p.x), (int) std::floor (p.y));
}
} // namespace

//==============================================================================
TEST_F (LevelRangeTest, WideLowViewsAreHorizontalAndEverythingElseVertical)
{
    // The cases sit on both sides of each boundary the test expects: height 112 against 113, width
    // 220 against 219, and a width of exactly 2.4 times the height.
    const struct
    {
        int width, height;
        bool horizontal;
    } cases[] = {
        { 400, 100, true }, { 220, 60, true }, { 400, 112, true },
        { 400, 113, false }, { 219, 60, false }, { 240, 100, false }, // 240 is not more than 2.4 x 100
        { 75, 272, false }, { 0, 0, false },
    };

    // A press where a horizontal track would start (its left end, on the middle line) and a drag
    // straight up: horizontally that takes the heel to the bottom and keeps it there; vertically the
    // press misses the track, or takes a thumb that the drag then raises.
    for (const auto& c : cases)
    {
        view.setSize (c.width, c.height);
        setLevels (-50.0f, 0.0f);

        // Where a horizontal track would start: label space, 0.14 of the width less 12 and clamped
        // to 42..54, plus 10. A width of 400 gives 54 + 10 = 64, which matches wide; a width of
        // 220 gives 42 + 10 = 52.
        const juce::Point<float> leftEnd (juce::jlimit (42.0f, 54.0f, 0.14f * (float) juce::jmax (0, c.width - 12)) + 10.0f,
                                          (float) c.height / 2.0f);
        mouse.press (leftEnd);
        mouse.drag (leftEnd + juce::Point<float> (0.0f, -1000.0f));
        mouse.release (leftEnd);

        // −95.95 leaves a small margin for reaching the bottom of −96.
        EXPECT_EQ (heel() < -95.95f, c.horizontal) << c.width << " x " << c.height << ": heel " << heel();
    }
}

//==============================================================================
TEST_P (LevelRangeArrangementTest, ThumbsFollowTheDragAlongTheTrack)
{
    setLevels (-96.0f, 0.0f);

    // Aimed exactly at the toe thumb, so any jump on press would show.
    mouse.press (a.pointFor (0.0f));
    EXPECT_NEAR (toe(), 0.0f, 0.1f) << "a press on the thumb leaves it where it is";
    mouse.drag (a.pointFor (-10.0f));
    EXPECT_NEAR (toe(), -10.0f, 0.1f);
    mouse.drag (a.pointFor (7.5f));
    EXPECT_NEAR (toe(), 7.5f, 0.1f);
    // A drag 300 pixels off to the side keeps the level, because only the position along the track
    // counts.
    mouse.drag (a.pointFor (7.5f) + a.across (300.0f)); // only the position along the track counts
    EXPECT_NEAR (toe(), 7.5f, 0.1f);
    // A point far past the top end clamps exactly to 12, which is why FLOAT_EQ is used here.
    mouse.drag (a.pointFor (12.0f) + a.along (500.0f));
    EXPECT_FLOAT_EQ (toe(), 12.0f);
    mouse.release (a.pointFor (-20.0f)); // no final update from the release position
    EXPECT_FLOAT_EQ (toe(), 12.0f);
    EXPECT_FLOAT_EQ (heel(), -96.0f);

    // The heel is now alone at the bottom end, because the toe sits at 12.
    mouse.press (a.pointFor (-96.0f));
    mouse.drag (a.pointFor (-30.0f));
    mouse.release (a.pointFor (-30.0f));
    EXPECT_NEAR (heel(), -30.0f, 0.1f);
    EXPECT_FLOAT_EQ (toe(), 12.0f);
}

TEST_P (LevelRangeArrangementTest, LevelsKeepTheirOrderAndTheirOwnRanges)
{
    // The expected values imply the heel's own range is −96..0 and the toe's is −24..12, with the
    // heel never above the toe.
    const struct
    {
        const char* what;
        float heel, toe;
        bool dragHeel;
        float dragTo;
        float expectedHeel, expectedToe;
    } cases[] = {
        { "heel past the toe stops at the toe", -60.0f, -10.0f, true, 5.0f, -10.0f, -10.0f },
        { "toe past the heel stops at the heel", -20.0f, 0.0f, false, -60.0f, -20.0f, -20.0f },
        { "toe past the heel, below its range", -30.0f, 0.0f, false, -60.0f, -30.0f, -24.0f },
        { "toe below its range", -96.0f, 0.0f, false, -90.0f, -96.0f, -24.0f },
        { "heel above its range", -50.0f, 12.0f, true, 10.0f, 0.0f, 12.0f },
        { "heel below the axis", -50.0f, 0.0f, true, -500.0f, -96.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        setLevels (c.heel, c.toe);
        // Starts on the thumb that is being dragged, at its current level.
        const auto from = a.pointFor (c.dragHeel ? c.heel : c.toe);
        const auto to = a.pointFor (c.dragTo);

        // Away from the other thumb first, so the press takes the intended one even when they end up together.
        mouse.press (from + a.along (c.dragHeel ? -3.0f : 3.0f));
        mouse.drag (to);
        mouse.release (to);

        // The tolerance is tighter than in the other tests, because clamped results should land
        // exactly on a limit.
        EXPECT_NEAR (heel(), c.expectedHeel, 0.05f) << c.what;
        EXPECT_NEAR (toe(), c.expectedToe, 0.05f) << c.what;
    }
}

TEST_P (LevelRangeArrangementTest, PressChoosesTheThumbNearerAlongTheTrackAndTheToeOnATie)
{
    // Coinciding thumbs: the toe is taken, so they can be pulled apart.
    setLevels (-20.0f, -20.0f);
    // The press is 10 pixels to the side of both thumbs at once; the toe must win the tie.
    mouse.press (a.pointFor (-20.0f) + a.across (10.0f));
    mouse.drag (a.pointFor (-5.0f));
    mouse.release (a.pointFor (-5.0f));
    EXPECT_FLOAT_EQ (heel(), -20.0f);
    EXPECT_NEAR (toe(), -5.0f, 0.1f);

    // Both thumbs under the pointer, the heel strictly nearer along the track: the heel.
    setLevels (-20.0f, -16.0f);
    // The distance in pixels between −20 and −16 dB: about 10.1 on wide and about 15.4 on
    // tallLarge.
    const auto spacing = a.trackLength() * 4.0f / 108.0f;
    // Keeps both thumbs within reach of a press half a spacing away, so that only the distance
    // along the track decides.
    ASSERT_LT (spacing, 22.0f);
    // Half a pixel short of the midpoint, so the heel is one pixel nearer along the track, and 15
    // to the side of it.
    mouse.press (a.pointFor (-20.0f) + a.along (spacing / 2.0f - 0.5f) + a.across (15.0f));
    mouse.drag (a.pointFor (-40.0f));
    mouse.release (a.pointFor (-40.0f));
    EXPECT_NEAR (heel(), -40.0f, 0.1f);
    EXPECT_FLOAT_EQ (toe(), -16.0f);
}

TEST_P (LevelRangeArrangementTest, PressOnTheTrackMovesTheNearerThumbThereAtOnce)
{
    const struct
    {
        float at;
        float across;
        float expectedHeel, expectedToe;
    } cases[] = {
        { -75.0f, 0.0f, -75.0f, 0.0f },   // nearer the heel
        { -20.0f, 0.0f, -96.0f, -20.0f }, // nearer the toe
        { -60.0f, 23.0f, -60.0f, 0.0f },  // beside the track, within reach
        { -60.0f, -23.0f, -60.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        setLevels (-96.0f, 0.0f);
        // Made inside the loop, so it records only this case's events.
        HostRecorder host (processor);
        // A press on bare track moves the nearer thumb straight to the pointer, before any drag.
        mouse.press (a.pointFor (c.at) + a.across (c.across));

        EXPECT_NEAR (heel(), c.expectedHeel, 0.1f) << c.at << " across " << c.across;
        EXPECT_NEAR (toe(), c.expectedToe, 0.1f) << c.at << " across " << c.across;

        // Releasing without a drag must still close whatever gesture the press opened.
        mouse.release (a.pointFor (c.at));
        EXPECT_TRUE (gesturesBalanced (host.eventsFor (heelIndex())));
        EXPECT_TRUE (gesturesBalanced (host.eventsFor (toeIndex())));
    }

    // Too far beside the track, or beyond its ends, a press does nothing at all.
    for (const auto at : { a.pointFor (-60.0f) + a.across (25.0f), a.pointFor (-60.0f) + a.across (-26.0f),
                           a.pointFor (-96.0f) + a.along (-23.0f), a.pointFor (12.0f) + a.along (23.0f) })
    {
        setLevels (-96.0f, -10.0f);
        HostRecorder host (processor);
        mouse.press (at);
        mouse.drag (a.pointFor (-50.0f));
        mouse.release (a.pointFor (-50.0f));

        // Not even a gesture begin may reach the host for a press that misses.
        EXPECT_TRUE (host.parameterEvents.empty()) << at.toString();
        EXPECT_FLOAT_EQ (heel(), -96.0f);
        EXPECT_FLOAT_EQ (toe(), -10.0f);
    }
}

TEST_P (LevelRangeArrangementTest, ShiftGivesFineControlMeasuredFromThePress)
{
    // Across the whole track with Shift held from the press: 0.16 of the 108 dB axis.
    setLevels (-96.0f, 12.0f);
    mouse.press (a.pointFor (12.0f), shift);
    EXPECT_FLOAT_EQ (toe(), 12.0f) << "no jump at a fine press";
    mouse.drag (a.pointFor (-96.0f), shift);
    mouse.release (a.pointFor (-96.0f), shift);
    // Fine control scales movement by 0.16, so the full 108 dB track moves 17.28 dB: 12 becomes
    // −5.28.
    EXPECT_NEAR (toe(), 12.0f - 17.28f, 0.05f);

    // Shift pressed mid-drag: the value jumps to the fine result from where the press was.
    setLevels (-96.0f, 12.0f);
    mouse.press (a.pointFor (12.0f));
    mouse.drag (a.pointFor (0.0f));
    EXPECT_NEAR (toe(), 0.0f, 0.1f);
    mouse.drag (a.pointFor (-12.0f), shift);
    // The pointer is 24 dB from the press, and 0.16 × 24 = 3.84 gives 8.16; this is measured from
    // the press, not from the 0 dB where Shift began.
    EXPECT_NEAR (toe(), 12.0f - 0.16f * 24.0f, 0.05f);
    mouse.drag (a.pointFor (-12.0f));
    EXPECT_NEAR (toe(), -12.0f, 0.1f) << "and back to the pointer when Shift is let go";
    mouse.release (a.pointFor (-12.0f));

    // A fine press on the track away from the thumbs takes the nearer one but does not move it.
    setLevels (-96.0f, 0.0f);
    // −70 is 26 dB from the heel and 70 dB from the toe, so the heel is taken.
    mouse.press (a.pointFor (-70.0f), shift);
    EXPECT_FLOAT_EQ (heel(), -96.0f);
    // A quarter of the track is 27 dB, so the heel should move 0.16 × 27 = 4.32, to −91.68.
    mouse.drag (a.pointFor (-70.0f) + a.along (a.trackLength() / 4.0f), shift);
    // Released without Shift; a release makes no final update, so the fine result stands.
    mouse.release (a.pointFor (-70.0f));
    EXPECT_NEAR (heel(), -96.0f + 0.16f * 27.0f, 0.05f);
}

TEST_P (LevelRangeArrangementTest, EachDragIsOneGestureOfTheDraggedLevel)
{
    setLevels (-96.0f, 0.0f);
    HostRecorder host (processor);

    mouse.press (a.pointFor (0.0f));
    // A press right on the thumb still opens the gesture and sends one value.
    EXPECT_EQ (host.eventsFor (toeIndex()), std::vector<HostEvent> ({ HostEvent::gestureBegin, HostEvent::value }));

    for (const auto db : { -3.0f, -6.0f, -9.0f })
        mouse.drag (a.pointFor (db));

    mouse.release (a.pointFor (-9.0f));

    // One value from the press and one from each of the three drags.
    const std::vector<HostEvent> expected { HostEvent::gestureBegin, HostEvent::value, HostEvent::value,
                                            HostEvent::value, HostEvent::value, HostEvent::gestureEnd };
    EXPECT_EQ (host.eventsFor (toeIndex()), expected);
    EXPECT_TRUE (host.eventsFor (heelIndex()).empty());

    // A stray release or drag without a press says nothing to the host.
    host.clear();
    mouse.drag (a.pointFor (-40.0f));
    mouse.release (a.pointFor (-40.0f));
    EXPECT_TRUE (host.parameterEvents.empty());
}

TEST_P (LevelRangeArrangementTest, ClosingTheViewMidDragClosesTheGesture)
{
    HostRecorder host (processor);

    {
        // A second view of its own, destroyed at the end of this block while its press has had no
        // release from the test.
        LevelRangeDisplay closing (processor.getValueTreeState(), processor.getGestures(), processor.getPrograms());
        closing.setSize (a.width, a.height);
        MouseSequence (closing).press (a.pointFor (-96.0f));
    }

    // The begin and value come from the press; the end must come from destroying the view.
    EXPECT_EQ (host.eventsFor (heelIndex()), oneGesture);
}

TEST_P (LevelRangeArrangementTest, DoubleClickPutsBackThePresetRange)
{
    // The expected values imply that program 2 holds the range −96..0.
    processor.setCurrentProgram (2);
    setLevels (-50.0f, -10.0f);
    HostRecorder host (processor);

    // A point on the track between the thumbs; the first click of the pair may move a thumb, but
    // the double-click must reset both.
    mouse.doubleClick (a.pointFor (-30.0f));

    EXPECT_FLOAT_EQ (heel(), -96.0f);
    EXPECT_FLOAT_EQ (toe(), 0.0f);
    EXPECT_TRUE (gesturesBalanced (host.eventsFor (heelIndex())));
    EXPECT_TRUE (gesturesBalanced (host.eventsFor (toeIndex())));

    // The second press of a double-click starts no drag.
    setLevels (-50.0f, -10.0f);
    // A press with a click count of 2, which is how the second press of a double-click arrives.
    mouse.press (a.pointFor (-50.0f), {}, 2);
    // Restores the levels after that press, so the final checks see only what the drag does.
    setLevels (-50.0f, -10.0f);
    mouse.drag (a.pointFor (-70.0f));
    mouse.release (a.pointFor (-70.0f));
    EXPECT_FLOAT_EQ (heel(), -50.0f);
    EXPECT_FLOAT_EQ (toe(), -10.0f);
}

TEST_P (LevelRangeArrangementTest, DoubleClickDoesNothingWithoutAFactoryPreset)
{
    // A named user preset counts as having no factory preset.
    const auto withUserPreset = [this] { processor.getPrograms().setUserPresetName ("Live set B"); };
    const auto withNoPreset = [this]
    {
        // Changes the saved state so that no user preset, current program or last factory preset
        // remains.
        restoreEditedState (processor, [] (juce::XmlElement& xml)
        {
            xml.setAttribute ("userPresetName", "");
            xml.setAttribute ("currentProgram", -1);
            xml.setAttribute ("lastSelectedFactoryPreset", -1);
        });
    };

    // Both preparations run on the same processor, one after the other.
    for (const auto& prepare : { std::function<void()> (withUserPreset), std::function<void()> (withNoPreset) })
    {
        prepare();
        setLevels (-50.0f, -10.0f);
        HostRecorder host (processor);

        // Away from the track, so the first click of the pair does not move a thumb either.
        mouse.doubleClick (a.pointFor (-30.0f) + a.across (40.0f));

        EXPECT_TRUE (host.parameterEvents.empty());
        EXPECT_FLOAT_EQ (heel(), -50.0f);
        EXPECT_FLOAT_EQ (toe(), -10.0f);
    }
}

//==============================================================================
TEST (LevelValueText, ShowsUpToSixDigitsWithoutTrailingZerosOrNegativeZero)
{
    // Values within 0.0004 of zero, and negative zero, must show as a plain 0 with no sign; −0.001
    // keeps its digits, and −23.456789 is cut to −23.4568.
    const struct
    {
        float db;
        const char* expected;
    } cases[] = {
        { -96.0f, "-96 dB" }, { -12.3f, "-12.3 dB" }, { 12.0f, "12 dB" }, { -95.9f, "-95.9 dB" },
        { 0.0004f, "0 dB" }, { -0.0004f, "0 dB" }, { -0.0f, "0 dB" }, { 0.0f, "0 dB" },
        { -0.001f, "-0.001 dB" }, { 0.05f, "0.05 dB" }, { -23.456789f, "-23.4568 dB" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (levelValueText (c.db), c.expected) << c.db;
}

//==============================================================================
TEST_P (LevelRangeArrangementTest, ThumbsSitAtTheLevelsAndTheSpanBetweenThemIsLit)
{
    setLevels (-60.0f, 0.0f);
    const auto image = render();

    // The bare track is translucent text colour over the background; the span between the thumbs
    // adds accent; an idle thumb adds panelInset and then accent on top of the span.
    const auto track = background.overlaidWith (Palette::text.withAlpha ((juce::uint8) 0x42));
    const auto span = track.overlaidWith (Palette::accent.withAlpha ((juce::uint8) 0xad));
    const auto idleBody = span.overlaidWith (Palette::panelInset.withAlpha ((juce::uint8) 0xf5))
                              .overlaidWith (Palette::accent.withAlpha ((juce::uint8) 0xd1));

    for (const auto db : { -60.0f, 0.0f })
        EXPECT_TRUE (GuiTestSupport::near (pixelAt (image, a.pointFor (db)), idleBody, 3)) << db;

    // Lit between the thumbs only, clear of the pills.
    EXPECT_TRUE (GuiTestSupport::near (pixelAt (image, a.pointFor (-30.0f)), span, 3));
    // −85 lies below the heel and 8 above the toe, so both points show the unlit track.
    EXPECT_TRUE (GuiTestSupport::near (pixelAt (image, a.pointFor (-85.0f)), track, 3));
    EXPECT_TRUE (GuiTestSupport::near (pixelAt (image, a.pointFor (8.0f)), track, 3));

    // Nothing is filled behind the view.
    EXPECT_EQ (pixelAt (image, a.pointFor (-30.0f) + a.across (20.0f)), background);
}

TEST_P (LevelRangeArrangementTest, TheDraggedThumbIsWhiteAndGlows)
{
    setLevels (-60.0f, 0.0f);
    mouse.press (a.pointFor (-60.0f));
    const auto image = render();
    mouse.release (a.pointFor (-60.0f));
    const auto idle = render();

    const auto heelPoint = a.pointFor (-60.0f);
    // The same layers as an idle thumb, but the top layer is text colour instead of accent.
    const auto whiteBody = background.overlaidWith (Palette::text.withAlpha ((juce::uint8) 0x42))
                               .overlaidWith (Palette::accent.withAlpha ((juce::uint8) 0xad))
                               .overlaidWith (Palette::panelInset.withAlpha ((juce::uint8) 0xf5))
                               .overlaidWith (Palette::text.withAlpha ((juce::uint8) 0xf5));
    EXPECT_TRUE (GuiTestSupport::near (pixelAt (image, heelPoint), whiteBody, 3)) << pixelAt (image, heelPoint).toDisplayString (true);

    // The glow reaches beyond the pill's border: 8 either side of an upright pill 8 wide, 20 of a flat one 32 wide.
    const auto glowPoint = heelPoint + (a.horizontal ? juce::Point<float> (-6.5f, -5.0f) : juce::Point<float> (-18.5f, 0.0f));
    EXPECT_TRUE (GuiTestSupport::near (pixelAt (image, glowPoint), background.overlaidWith (Palette::accent.withAlpha ((juce::uint8) 0x2b)), 2));
    // The glow exists only while dragging; the idle image shows bare background there.
    EXPECT_EQ (pixelAt (idle, glowPoint), background);
    // The idle thumb must be far from the white used for the dragged one.
    EXPECT_FALSE (GuiTestSupport::near (pixelAt (idle, heelPoint), Palette::text, 60));
}

TEST_P (LevelRangeArrangementTest, LabelsAndValuesStandAtTheEnds)
{
    setLevels (-60.0f, -6.0f);
    const auto image = render();
    // Value text is bright; labels are a dimmer, almost grey ink, which the brightness and
    // saturation bounds keep apart.
    const auto isValueInk = [] (juce::Colour c) { return c.getBrightness() > 0.6f; };
    const auto isLabelInk = [] (juce::Colour c) { return c.getBrightness() > 0.35f && c.getBrightness() < 0.6f && c.getSaturation() < 0.2f; };
    const auto bounds = image.getBounds();

    if (a.horizontal)
    {
        // Horizontally, the labels sit in the top corners and the values in the bottom corners:
        // heel on the left, toe on the right.
        const auto minLabel = GuiTestSupport::inkBounds (image, { 0, 0, 80, 20 }, isLabelInk);
        const auto maxLabel = GuiTestSupport::inkBounds (image, { 320, 0, 80, 20 }, isLabelInk);
        const auto heelText = GuiTestSupport::inkBounds (image, { 0, 70, 80, 30 }, isValueInk);
        const auto toeText = GuiTestSupport::inkBounds (image, { 320, 70, 80, 30 }, isValueInk);

        for (const auto& ink : { minLabel, maxLabel, heelText, toeText })
            ASSERT_FALSE (ink.isEmpty());

        // Each text must reach to within 2 pixels of its edge of the view.
        EXPECT_LE (minLabel.getX(), 2);
        EXPECT_GE (maxLabel.getRight(), 398);
        EXPECT_LE (heelText.getX(), 2);
        EXPECT_GE (toeText.getRight(), 398);

        for (const auto& ink : { minLabel, maxLabel })
            EXPECT_TRUE (ink.getY() >= 5 && ink.getBottom() <= 19) << ink.toString();

        for (const auto& ink : { heelText, toeText })
            EXPECT_TRUE (ink.getY() >= 78 && ink.getBottom() <= 96) << ink.toString();
        return;
    }

    // Vertically, from top to bottom: the max label, the toe value, then the min label and the
    // heel value near the bottom.
    const auto maxLabel = GuiTestSupport::inkBounds (image, bounds.withHeight (13), isLabelInk);
    const auto toeText = GuiTestSupport::inkBounds (image, bounds.withY (14).withHeight (18), isValueInk);
    const auto minLabel = GuiTestSupport::inkBounds (image, bounds.withY (a.height - 39).withHeight (13), isLabelInk);
    const auto heelText = GuiTestSupport::inkBounds (image, bounds.withY (a.height - 24).withHeight (18), isValueInk);

    for (const auto& ink : { maxLabel, toeText, minLabel, heelText })
    {
        ASSERT_FALSE (ink.isEmpty());
        // Every vertical text is centred across the view, to within 2 pixels.
        EXPECT_NEAR (ink.getCentreX(), a.width / 2, 2) << ink.toString();
    }
}

TEST_F (LevelRangeTest, ShortVerticalViewsShowValuesWithoutLabels)
{
    // The same width as tall but a shorter height, short enough that the labels are dropped.
    view.setSize (75, 150);
    setLevels (-60.0f, -6.0f);
    const auto image = render();
    const auto isInk = [] (juce::Colour c) { return c != background; };
    const auto isValueInk = [] (juce::Colour c) { return c.getBrightness() > 0.6f; };

    // Where "MAX" and "MIN" would stand (the track and thumbs lie between 44 and 106).
    EXPECT_TRUE (GuiTestSupport::inkBounds (image, { 0, 0, 75, 9 }, isInk).isEmpty());
    EXPECT_TRUE (GuiTestSupport::inkBounds (image, { 0, 107, 75, 16 }, isInk).isEmpty());

    const auto toeText = GuiTestSupport::inkBounds (image, { 0, 0, 75, 40 }, isValueInk);
    const auto heelText = GuiTestSupport::inkBounds (image, { 0, 110, 75, 40 }, isValueInk);
    // Each value text stays in its own band, just outside the track.
    EXPECT_TRUE (toeText.getY() >= 8 && toeText.getBottom() <= 24) << toeText.toString();
    EXPECT_TRUE (heelText.getY() >= 124 && heelText.getBottom() <= 140) << heelText.toString();
}

TEST_F (LevelRangeTest, NearZeroLevelsAreDrawnAsZero)
{
    // The tall layout, so the toe value text lies in the rectangle given below.
    arrange (tall);
    setLevels (-30.0f, 0.0f);
    const auto zero = render();

    // The toe's value text; the thumb is far below it.
    const juce::Rectangle<int> toeText (0, 14, 75, 18);
    const auto textOf = [&] (const juce::Image& image) { return image.getClippedImage (toeText); };

    for (const auto nearZero : { -0.0004f, 0.0004f, -0.0f })
    {
        // Forced past the host path, so the view's own formatting must fold these values to 0.
        force (ParameterIDs::toeDb, nearZero);
        EXPECT_TRUE (GuiTestSupport::samePixels (textOf (render()), textOf (zero))) << nearZero;
    }

    // −0.1 must produce different text from 0.
    force (ParameterIDs::toeDb, -0.1f);
    EXPECT_FALSE (GuiTestSupport::samePixels (textOf (render()), textOf (zero))) << "a tenth is a different text";
}

TEST_P (LevelRangeArrangementTest, LevelsThatAreNotNumbersDrawAtTheBottomOfTheirRange)
{
    const struct
    {
        const char* id;
        float forced;
        float drawnAs;
    } cases[] = {
        { ParameterIDs::heelDb, notANumber, -96.0f }, { ParameterIDs::heelDb, -infinity, -96.0f }, { ParameterIDs::heelDb, infinity, 0.0f },
        { ParameterIDs::toeDb, notANumber, -24.0f }, { ParameterIDs::toeDb, -infinity, -24.0f }, { ParameterIDs::toeDb, infinity, 12.0f },
    };

    for (const auto& c : cases)
    {
        setLevels (-40.0f, -10.0f);
        // The reference image is the same view with the drawn level set normally.
        setFromHost (c.id, c.drawnAs);
        const auto expected = render();

        // Reset first, because the previous case may still hold a forced value.
        setLevels (-40.0f, -10.0f);
        force (c.id, c.forced);
        EXPECT_TRUE (GuiTestSupport::samePixels (render(), expected)) << c.id << " " << c.forced;
    }

    // Dragging next to a level that is not a number keeps to the level it is drawn at.
    setLevels (-40.0f, -10.0f);
    force (ParameterIDs::toeDb, notANumber);
    // 3 pixels below the heel, so the press takes the heel; the drag then stops at −24, where the
    // NaN toe is drawn.
    mouse.press (a.pointFor (-40.0f) + a.along (-3.0f));
    mouse.drag (a.pointFor (0.0f));
    mouse.release (a.pointFor (0.0f));
    EXPECT_FLOAT_EQ (heel(), -24.0f);
}

TEST_F (LevelRangeTest, EmptyViewsDrawNothingAndTinyOnesStillWork)
{
    setLevels (-50.0f, -10.0f);
    const auto isInk = [] (juce::Colour c) { return c != background; };
    // Paints straight onto a 340 × 340 image, so any drawing outside the view's bounds would still
    // show.
    const auto paintUnclipped = [this] { return GuiTestSupport::render (340, 340, background, [this] (juce::Graphics& g) { view.paint (g); }); };

    for (const auto size : { juce::Point<int> (0, 0), { 0, 300 }, { 300, 0 } })
    {
        view.setSize (size.x, size.y);
        EXPECT_TRUE (GuiTestSupport::inkBounds (paintUnclipped(), { 0, 0, 340, 340 }, isInk).isEmpty()) << size.toString();
    }

    // Includes tiny and degenerate sizes, and points outside the view, to check that nothing
    // breaks and the levels stay valid.
    for (const auto size : { juce::Point<int> (0, 0), { 1, 1 }, { 0, 80 }, { 80, 0 }, { 9, 4 }, { 300, 20 }, { 20, 300 } })
    {
        view.setSize (size.x, size.y);

        // Only a view with some area must draw anything.
        if (! view.getLocalBounds().isEmpty())
        {
            EXPECT_FALSE (GuiTestSupport::inkBounds (paintUnclipped(), { 0, 0, 340, 340 }, isInk).isEmpty()) << size.toString();
        }

        for (const auto at : { juce::Point<float> (0.0f, 0.0f), { 5.0f, 60.0f }, { -3.0f, -3.0f }, { 200.0f, 10.0f } })
        {
            mouse.press (at);
            mouse.drag (at + juce::Point<float> (40.0f, -40.0f));
            mouse.release (at);
        }

        // Whatever the mouse did, the heel stays within −96 and no higher than the toe, and the
        // toe stays no higher than 12.
        EXPECT_TRUE (heel() >= -96.0f && heel() <= toe() && toe() <= 12.0f) << size.toString();
    }
}
