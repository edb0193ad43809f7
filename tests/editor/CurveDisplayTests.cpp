#include "GuiTestSupport.h"
#include "HostRecorder.h"
#include "MouseSequence.h"
#include "Palette.h"
#include "curve.h"
#include "editor/PluginEditor.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>

namespace
{
using Display = TreadmoorAudioProcessorEditor::CurveDisplay;
using Kind = HostRecorder::Kind;

// A 200 x 200 view: the plot is the square (4, 4) to (196, 196), side 192.
constexpr float left = 4.0f, top = 4.0f, side = 192.0f, bottom = 196.0f;

float heightOfValue (float value, float plotBottom = bottom, float plotSide = side)
{
    return plotBottom - (value + 1.0f) / 2.0f * plotSide;
}

float valueAtHeight (float y)
{
    return 2.0f * juce::jlimit (0.0f, 1.0f, (bottom - y) / side) - 1.0f;
}

// Every begin has its end before the next begin of the same parameter, and no end comes without a begin.
::testing::AssertionResult gesturesNest (const HostRecorder& host, bool allClosed)
{
    std::map<int, bool> open;

    for (const auto& event : host.parameterEvents)
    {
        if (event.kind == Kind::gestureBegin && std::exchange (open[event.parameterIndex], true))
            return ::testing::AssertionFailure() << "second begin on parameter " << event.parameterIndex;

        if (event.kind == Kind::gestureEnd && ! std::exchange (open[event.parameterIndex], false))
            return ::testing::AssertionFailure() << "end without begin on parameter " << event.parameterIndex;
    }

    for (const auto& [index, isOpen] : open)
        if (allClosed && isOpen)
            return ::testing::AssertionFailure() << "gesture left open on parameter " << index;

    return ::testing::AssertionSuccess();
}

// Holds Shift down for code that reads the modifiers as they are now.
struct ScopedShift
{
    ScopedShift() { juce::ModifierKeys::currentModifiers = saved.withFlags (juce::ModifierKeys::shiftModifier); }
    ~ScopedShift() { juce::ModifierKeys::currentModifiers = saved; }

    const juce::ModifierKeys saved = juce::ModifierKeys::currentModifiers;
};

class CurveDisplayTest : public testing::Test
{
protected:
    CurveDisplayTest() { display->setBounds (0, 0, 200, 200); }

    // A view of its own, for runs that close the old one first.
    void replaceDisplay()
    {
        display = std::make_unique<Display> (processor);
        display->setBounds (0, 0, 200, 200);
        mouse = std::make_unique<MouseSequence> (*display);
    }

    juce::RangedAudioParameter& parameter (const juce::String& id) { return *processor.parameters.getParameter (id); }
    float value (const juce::String& id) { return processor.parameters.getRawParameterValue (id)->load(); }
    int indexOf (const juce::String& id) { return parameter (id).getParameterIndex(); }

    void setValue (const juce::String& id, float plain)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (plain));
    }

    std::vector<Kind> eventsFor (const juce::String& id) { return host.eventsFor (indexOf (id)); }

    juce::Point<float> taperCentre() { return { left + 0.33f * side, heightOfValue (value ("curveTaper")) }; }
    juce::Point<float> focusCentre() { return { left + 0.67f * side, heightOfValue (value ("curveFocus")) }; }

    juce::Image render() { return GuiTestSupport::render (*display, Palette::black); }

    TreadmoorAudioProcessor processor;
    HostRecorder host { processor };
    std::unique_ptr<Display> display = std::make_unique<Display> (processor);
    std::unique_ptr<MouseSequence> mouse = std::make_unique<MouseSequence> (*display);
};

const std::vector<Kind> oneGesture { Kind::gestureBegin, Kind::value, Kind::gestureEnd };
} // namespace

//==============================================================================
TEST_F (CurveDisplayTest, DraggingAHandleFollowsThePointersHeightWithinTheLimits)
{
    const struct
    {
        const char* id;
        float dragY;
        float expected;
    } cases[] = {
        { "curveTaper", top, 1.0f },        { "curveTaper", bottom, -1.0f },   { "curveTaper", -80.0f, 1.0f },
        { "curveTaper", 400.0f, -1.0f },    { "curveTaper", 100.0f, 0.0f },    { "curveFocus", top, 1.0f },
        { "curveFocus", 500.0f, -1.0f },    { "curveFocus", 148.0f, -0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " to y " + juce::String (c.dragY));
        setValue ("curveTaper", -0.34f);
        setValue ("curveFocus", 0.34f);
        host.clear();

        const juce::String id (c.id);
        const auto start = id == "curveTaper" ? taperCentre() : focusCentre();
        mouse->press (start);
        mouse->drag ({ start.x + 30.0f, (start.y + c.dragY) / 2.0f });
        // The horizontal position plays no part.
        mouse->drag ({ 900.0f, c.dragY });
        EXPECT_NEAR (value (id), c.expected, 0.001f);
        mouse->release ({ -50.0f, c.dragY });

        EXPECT_NEAR (value (id), c.expected, 0.001f);
        const auto events = eventsFor (id);
        ASSERT_GE (events.size(), 3u);
        EXPECT_EQ (events.front(), Kind::gestureBegin);
        EXPECT_EQ (events.back(), Kind::gestureEnd);
        EXPECT_EQ (std::count (events.begin(), events.end(), Kind::gestureBegin), 1);
        EXPECT_EQ (std::count (events.begin(), events.end(), Kind::gestureEnd), 1);

        // The other handle is untouched.
        EXPECT_TRUE (eventsFor (id == "curveTaper" ? "curveFocus" : "curveTaper").empty());
    }
}

TEST_F (CurveDisplayTest, ShiftMovesTheHandleSixteenPixelsPerHundredFromWhereTheDragBegan)
{
    setValue ("curveTaper", 0.0f);
    host.clear();
    const auto start = taperCentre(); // y 100
    // Pressed off-centre: fine mode still starts from the handle, not from the pointer.
    const juce::Point<float> pressAt (start.x + 5.0f, start.y + 10.0f);

    {
        const ScopedShift shift;
        mouse->press (pressAt);
        mouse->drag (pressAt.translated (0.0f, 100.0f));
        EXPECT_NEAR (heightOfValue (value ("curveTaper")), start.y + 16.0f, 0.2f);

        mouse->drag (pressAt.translated (0.0f, -100.0f));
        EXPECT_NEAR (heightOfValue (value ("curveTaper")), start.y - 16.0f, 0.2f);
    }

    // Letting go of Shift mid-drag: the handle jumps to the pointer's height.
    mouse->drag (pressAt.translated (0.0f, 50.0f));
    EXPECT_NEAR (value ("curveTaper"), valueAtHeight (pressAt.y + 50.0f), 0.001f);

    // Pressing it again: back to 0.16 of the whole travel since the press.
    {
        const ScopedShift shift;
        mouse->drag (pressAt.translated (0.0f, 50.0f));
        EXPECT_NEAR (heightOfValue (value ("curveTaper")), start.y + 8.0f, 0.2f);
        mouse->release (pressAt.translated (0.0f, 50.0f));
    }

    EXPECT_NEAR (heightOfValue (value ("curveTaper")), start.y + 8.0f, 0.2f);
    EXPECT_EQ (eventsFor ("curveTaper").front(), Kind::gestureBegin);
    EXPECT_EQ (eventsFor ("curveTaper").back(), Kind::gestureEnd);
    EXPECT_TRUE (gesturesNest (host, true));
}

TEST_F (CurveDisplayTest, WhereTheHitSquaresOverlapAnEquidistantPointPicksTaper)
{
    // A 108 x 108 view has a plot of side 100 from (4, 4): taper at x 37, focus at x 71, 34 apart, so
    // their 44-pixel squares overlap. With both values 0 both sit at y 54; (54, 54) is 17 from each.
    display->setBounds (0, 0, 108, 108);
    setValue ("curveTaper", 0.0f);
    setValue ("curveFocus", 0.0f);

    const struct
    {
        juce::Point<float> at;
        const char* moved;
        const char* kept;
    } cases[] = { { { 54.0f, 54.0f }, "curveTaper", "curveFocus" },
                  { { 54.0f, 70.0f }, "curveTaper", "curveFocus" },
                  { { 54.5f, 54.0f }, "curveFocus", "curveTaper" },
                  { { 40.0f, 60.0f }, "curveTaper", "curveFocus" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.at.toString());
        setValue ("curveTaper", 0.0f);
        setValue ("curveFocus", 0.0f);
        host.clear();

        mouse->move (c.at);
        EXPECT_EQ (display->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));

        mouse->press (c.at);
        mouse->drag ({ c.at.x, 20.0f });
        mouse->release ({ c.at.x, 20.0f });

        EXPECT_NEAR (value (c.moved), 2.0f * (104.0f - 20.0f) / 100.0f - 1.0f, 0.001f);
        EXPECT_EQ (value (c.kept), 0.0f);
        EXPECT_TRUE (eventsFor (c.kept).empty());
    }
}

TEST_F (CurveDisplayTest, HitSquaresIncludeTheirLeftAndTopEdgesOnly)
{
    // Taper centre (67.36, 132.64) with the defaults: its square runs from x 45.36 and y 110.64, 44 across.
    const auto centre = taperCentre();
    ASSERT_FLOAT_EQ (centre.y, 132.64f);

    const struct
    {
        juce::Point<float> at;
        bool hit;
    } cases[] = { { { centre.x - 22.0f, centre.y }, true },
                  { { centre.x, centre.y - 22.0f }, true },
                  { { centre.x + 21.9f, centre.y + 21.9f }, true },
                  { { centre.x + 22.0f, centre.y }, false },
                  { { centre.x, centre.y + 22.0f }, false },
                  { { centre.x - 22.1f, centre.y }, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.at.toString());
        setValue ("curveTaper", -0.34f);
        host.clear();
        mouse->click (c.at);
        EXPECT_EQ (eventsFor ("curveTaper").empty(), ! c.hit);
    }
}

TEST_F (CurveDisplayTest, AClickWithoutMovementSetsTheValueInsideOneGesture)
{
    host.clear();
    const juce::Point<float> at (taperCentre().x, 120.0f); // 12.64 above the centre, still on the handle

    mouse->press (at);
    EXPECT_EQ (eventsFor ("curveTaper"), std::vector<Kind> { Kind::gestureBegin });
    EXPECT_FLOAT_EQ (value ("curveTaper"), -0.34f);

    mouse->release (at);
    EXPECT_EQ (eventsFor ("curveTaper"), oneGesture);
    EXPECT_NEAR (value ("curveTaper"), valueAtHeight (120.0f), 0.001f);
    EXPECT_TRUE (eventsFor ("curveFocus").empty());
}

TEST_F (CurveDisplayTest, DoubleClickOnAHandleResetsItAsOneGesture)
{
    const struct
    {
        const char* id;
        float start;
        float reset;
    } cases[] = { { "curveTaper", 0.5f, -0.34f }, { "curveFocus", -0.8f, 0.34f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        const juce::String id (c.id);
        setValue (id, c.start);
        const auto at = id == "curveTaper" ? taperCentre() : focusCentre();

        mouse->click (at);
        host.clear();

        // The second press marks the handle and waits; nothing reaches the host yet.
        mouse->press (at, {}, 2);
        EXPECT_TRUE (host.parameterEvents.empty());

        // Released within 5 pixels: the reset.
        mouse->release (at.translated (3.0f, 4.0f));
        EXPECT_EQ (eventsFor (id), oneGesture);
        EXPECT_FLOAT_EQ (value (id), c.reset);
        EXPECT_EQ (host.parameterEvents.size(), 3u);
        EXPECT_TRUE (gesturesNest (host, true));

        // Leave the next case's first click undisturbed by the mark the double-click leaves.
        mouse->reportDoubleClick (at);
        mouse->release (at);
    }
}

TEST_F (CurveDisplayTest, SecondPressMovedMoreThanFivePixelsBecomesADragFromThatPress)
{
    setValue ("curveFocus", 0.0f);
    const auto at = focusCentre(); // y 100
    mouse->click (at);
    host.clear();

    mouse->press (at, {}, 2);
    mouse->drag (at.translated (3.0f, -4.0f)); // exactly 5 away: still waiting
    EXPECT_TRUE (host.parameterEvents.empty());
    EXPECT_EQ (value ("curveFocus"), 0.0f);

    {
        // Shift measures from the pending press, where the drag begins.
        const ScopedShift shift;
        mouse->drag (at.translated (0.0f, -50.0f));
    }

    EXPECT_NEAR (heightOfValue (value ("curveFocus")), at.y - 8.0f, 0.2f);
    mouse->release (at.translated (0.0f, -60.0f));

    EXPECT_NEAR (value ("curveFocus"), valueAtHeight (at.y - 60.0f), 0.001f);
    const auto events = eventsFor ("curveFocus");
    ASSERT_GE (events.size(), 3u);
    EXPECT_EQ (events.front(), Kind::gestureBegin);
    EXPECT_EQ (std::count (events.begin(), events.end(), Kind::gestureBegin), 1);
    EXPECT_EQ (events.back(), Kind::gestureEnd);
}

TEST_F (CurveDisplayTest, DoubleClickOnEmptyPlotRestoresTheSelectedPresetsShape)
{
    processor.setCurrentProgram (3); // "Maximum Swell": taper 1, focus 0
    setValue ("curveTaper", 0.2f);
    setValue ("curveFocus", -0.5f);
    host.clear();

    mouse->doubleClick ({ 100.0f, 150.0f });

    EXPECT_FLOAT_EQ (value ("curveTaper"), 1.0f);
    EXPECT_FLOAT_EQ (value ("curveFocus"), 0.0f);
    EXPECT_EQ (eventsFor ("curveTaper"), oneGesture);
    EXPECT_EQ (eventsFor ("curveFocus"), oneGesture);

    // Taper first, then focus.
    ASSERT_EQ (host.parameterEvents.size(), 6u);
    EXPECT_EQ (host.parameterEvents.front().parameterIndex, indexOf ("curveTaper"));
    EXPECT_EQ (host.parameterEvents.back().parameterIndex, indexOf ("curveFocus"));
}

TEST_F (CurveDisplayTest, DoubleClickOnEmptyPlotDoesNothingWithoutAFactoryPresetInForce)
{
    const auto nothingHappens = [this] (const char* what)
    {
        SCOPED_TRACE (what);
        setValue ("curveTaper", 0.2f);
        setValue ("curveFocus", -0.5f);
        host.clear();

        mouse->doubleClick ({ 100.0f, 150.0f });

        EXPECT_TRUE (host.parameterEvents.empty());
        EXPECT_FLOAT_EQ (value ("curveTaper"), 0.2f);
        EXPECT_FLOAT_EQ (value ("curveFocus"), -0.5f);
    };

    processor.setCurrentProgram (3);
    processor.userPresetName = "My swell";
    nothingHappens ("user preset");

    for (auto index : { -1, 10 })
    {
        processor.userPresetName = juce::String();
        processor.lastSelectedFactoryPreset = index;
        nothingHappens (index < 0 ? "no preset" : "preset past the table");
    }
}

TEST_F (CurveDisplayTest, DoubleClickOnTheBottomEdgeTheEndPointsOrOutsideThePlotDoesNothing)
{
    // A wide view: the plot (side 192) is centred, from x 54 to 246, leaving margins either side.
    display->setBounds (0, 0, 300, 200);
    processor.setCurrentProgram (3);

    const juce::Point<float> ignored[] = {
        { 150.0f, 194.0f },  // the bottom 2 pixels of the plot
        { 150.0f, 195.9f },
        { 247.0f, 120.0f },  // right of the plot
        { 20.0f, 120.0f },   // left of the plot
        { 58.0f, 186.0f },   // by the low end point (54, 196)
        { 241.0f, 14.0f },   // by the high end point (246, 4)
        { 150.0f, 2.0f },    // above the plot
    };

    for (const auto& at : ignored)
    {
        SCOPED_TRACE (at.toString());
        setValue ("curveTaper", 0.2f);
        setValue ("curveFocus", -0.5f);
        host.clear();

        mouse->doubleClick (at);

        EXPECT_TRUE (host.parameterEvents.empty());
    }

    // Just past those spots it works: above the band, and beyond the end point's square.
    for (const juce::Point<float> at : { juce::Point<float> { 150.0f, 193.9f }, juce::Point<float> { 67.0f, 180.0f } })
    {
        SCOPED_TRACE (at.toString());
        setValue ("curveTaper", 0.2f);
        setValue ("curveFocus", -0.5f);

        mouse->doubleClick (at);

        EXPECT_FLOAT_EQ (value ("curveTaper"), 1.0f);
    }
}

TEST_F (CurveDisplayTest, DoubleClickThatResetsAHandleThenReportsTheDoubleClickOverWhatIsNowThere)
{
    // The handle leaves the pointer on reset; JUCE's double-click then lands on empty plot and
    // restores the preset's shape, as two more complete gestures.
    processor.setCurrentProgram (2); // "Deep Swell": taper 0.6, focus 0
    setValue ("curveTaper", 0.8f);
    const auto at = taperCentre();
    host.clear();

    mouse->doubleClick (at);

    EXPECT_FLOAT_EQ (value ("curveTaper"), 0.6f);
    EXPECT_FLOAT_EQ (value ("curveFocus"), 0.0f);
    EXPECT_TRUE (gesturesNest (host, true));
}

//==============================================================================
TEST_F (CurveDisplayTest, GesturesStayBalancedWhenEventsArriveOutOfTheUsualOrder)
{
    const auto taper = taperCentre();
    const auto focus = focusCentre();

    // A release with no press.
    mouse->release (taper);
    EXPECT_TRUE (host.parameterEvents.empty());

    // A press whose release was lost, then a press on the other handle.
    mouse->press (taper);
    mouse->drag (taper.translated (0.0f, -10.0f));
    mouse->press (focus);
    mouse->release (focus);
    EXPECT_TRUE (gesturesNest (host, true));
    EXPECT_EQ (eventsFor ("curveTaper").back(), Kind::gestureEnd);
    EXPECT_EQ (eventsFor ("curveFocus").back(), Kind::gestureEnd);

    // After a double-click the handle stays marked; a later single press and drag must still close.
    host.clear();
    mouse->reportDoubleClick (focusCentre());
    mouse->press (focusCentre());
    mouse->drag (focusCentre().translated (0.0f, 40.0f));
    mouse->release (focusCentre());
    EXPECT_TRUE (gesturesNest (host, true));
    EXPECT_EQ (eventsFor ("curveFocus").front(), Kind::gestureBegin);
    EXPECT_EQ (eventsFor ("curveFocus").back(), Kind::gestureEnd);

    // A double-click reported while a drag is open.
    host.clear();
    mouse->press (taperCentre());
    mouse->reportDoubleClick (taperCentre());
    mouse->drag (taperCentre().translated (0.0f, 30.0f));
    mouse->release (taperCentre().translated (0.0f, 30.0f));
    EXPECT_TRUE (gesturesNest (host, true));
}

TEST_F (CurveDisplayTest, ClosingTheViewMidDragEndsTheGesture)
{
    mouse->press (taperCentre());
    mouse->drag (taperCentre().translated (0.0f, -20.0f));
    EXPECT_TRUE (gesturesNest (host, false));

    display.reset();

    EXPECT_EQ (eventsFor ("curveTaper").back(), Kind::gestureEnd);
    EXPECT_TRUE (gesturesNest (host, true));
}

TEST_F (CurveDisplayTest, RandomMouseSequencesNeverLeaveAGestureOpenOrEndOneTwice)
{
    std::mt19937 random (20240611);
    std::uniform_real_distribution<float> coordinate (-20.0f, 220.0f);
    std::uniform_int_distribution<int> action (0, 6);
    auto gestures = 0;

    for (auto run = 0; run < 40; ++run)
    {
        SCOPED_TRACE (run);
        host.clear();
        replaceDisplay();

        for (auto step = 0; step < 60; ++step)
        {
            // Aim at a handle half the time, so drags and resets really happen.
            auto at = juce::Point<float> (coordinate (random), coordinate (random));
            if (step % 2 == 0)
                at = (step % 4 == 0 ? taperCentre() : focusCentre()).translated (coordinate (random) / 40.0f, coordinate (random) / 40.0f);

            switch (action (random))
            {
                case 0:  mouse->press (at); break;
                case 1:  mouse->press (at, {}, 2); break;
                case 2:  mouse->drag (at); break;
                case 3:  mouse->release (at); break;
                case 4:  mouse->reportDoubleClick (at); break;
                case 5:  mouse->move (at); break;
                default: mouse->exit (at); break;
            }

            ASSERT_TRUE (gesturesNest (host, false)) << "step " << step;
        }

        display.reset();
        ASSERT_TRUE (gesturesNest (host, true));
        gestures += (int) std::count_if (host.parameterEvents.begin(), host.parameterEvents.end(),
                                         [] (const auto& e) { return e.kind == Kind::gestureBegin; });
    }

    // The sequences did exercise drags, resets and restores.
    EXPECT_GT (gestures, 200);
}

//==============================================================================
TEST_F (CurveDisplayTest, HoverChangesTheCursorAndLeavingClearsIt)
{
    const auto arrow = juce::MouseCursor();
    const auto upDown = juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor);

    mouse->move ({ 100.0f, 30.0f });
    EXPECT_EQ (display->getMouseCursor(), arrow);

    mouse->move (focusCentre());
    EXPECT_EQ (display->getMouseCursor(), upDown);

    mouse->exit ({ 250.0f, 30.0f });
    EXPECT_EQ (display->getMouseCursor(), arrow);

    // During a drag the pointer may wander off the handle without losing the cursor.
    mouse->press (taperCentre());
    mouse->move ({ 180.0f, 20.0f });
    mouse->exit ({ 250.0f, 30.0f });
    EXPECT_EQ (display->getMouseCursor(), upDown);

    mouse->release ({ 180.0f, 20.0f });
    EXPECT_EQ (display->getMouseCursor(), arrow);
}

//==============================================================================
namespace
{
bool isMarkerWhite (juce::Colour c)
{
    return c.getRed() > 0xd0 && c.getGreen() > 0xd0 && c.getBlue() > 0xd0;
}

bool isCurveViolet (juce::Colour c)
{
    return GuiTestSupport::near (c, Palette::accent, 24);
}

// Where the white pedal marker (or a held handle's ring) shows inside area.
juce::Rectangle<float> whiteInk (const juce::Image& image, juce::Rectangle<int> area)
{
    return GuiTestSupport::inkBounds (image, area, isMarkerWhite).toFloat();
}
} // namespace

TEST_F (CurveDisplayTest, PedalMarkerRidesTheCurveAndFollowsItWhenReversed)
{
    const struct
    {
        int preset;
        float pedal;
    } cases[] = { { 3, 0.25f }, { 3, 0.7f }, { 0, 0.6f }, { 8, 0.4f } };

    for (const auto& c : cases)
    {
        processor.setCurrentProgram (c.preset);
        setValue ("pedal", c.pedal);
        const auto taper = value ("curveTaper"), focus = value ("curveFocus");
        std::vector<float> heights;

        for (auto reversed : { false, true })
        {
            SCOPED_TRACE ("preset " + juce::String (c.preset) + ", pedal " + juce::String (c.pedal) + (reversed ? ", reversed" : ""));
            setValue ("invert", reversed ? 1.0f : 0.0f);

            // Across at the pedal position either way; up at what the mirrored curve makes of it.
            const auto expectedX = left + c.pedal * side;
            const auto expectedY = bottom - TreadmoorCurve::evaluate (reversed ? 1.0f - c.pedal : c.pedal, taper, focus) * side;
            const auto ink = whiteInk (render(), { 0, 0, 200, 200 });

            EXPECT_NEAR (ink.getCentreX(), expectedX, 0.75f);
            EXPECT_NEAR (ink.getCentreY(), expectedY, 0.75f);
            EXPECT_NEAR (ink.getWidth(), 8.4f, 1.6f);
            EXPECT_NEAR (ink.getHeight(), 8.4f, 1.6f);
            heights.push_back (ink.getCentreY());
        }

        // Every case is far from the centre, where a curve would be its own mirror.
        EXPECT_GT (std::abs (heights[0] - heights[1]), 10.0f);
    }
}

TEST_F (CurveDisplayTest, CurveIsDrawnFromTheSharedFunctionAndMirroredWhenReversed)
{
    processor.setCurrentProgram (3); // taper 1, focus 0: far from straight
    setValue ("pedal", 0.0f);

    for (auto reversed : { false, true })
    {
        setValue ("invert", reversed ? 1.0f : 0.0f);
        const auto image = render();

        for (auto column : { 30, 52, 100, 150, 170 })
        {
            SCOPED_TRACE (juce::String (column) + (reversed ? " reversed" : ""));
            const auto x = ((float) column + 0.5f - left) / side;
            const auto expectedY = bottom - TreadmoorCurve::evaluate (reversed ? 1.0f - x : x, 1.0f, 0.0f) * side;
            const auto stroke = GuiTestSupport::inkBounds (image, { column, 0, 1, 200 }, isCurveViolet).toFloat();

            // The 3.4-pixel stroke, centred on the curve (steep columns show a taller run).
            ASSERT_FALSE (stroke.isEmpty());
            EXPECT_LE (stroke.getY(), expectedY);
            EXPECT_GE (stroke.getBottom(), expectedY);
        }
    }
}

TEST_F (CurveDisplayTest, HandlesTradeSidesWhenReversed)
{
    setValue ("pedal", 0.0f); // keeps the marker in a corner, out of the way
    setValue ("curveTaper", 0.5f);
    setValue ("curveFocus", -0.5f);

    const struct
    {
        bool taper;
        bool reversed;
        float across;
    } cases[] = { { true, false, 0.33f }, { true, true, 0.67f }, { false, false, 0.67f }, { false, true, 0.33f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.taper ? "taper" : "focus") + (c.reversed ? " reversed" : ""));
        setValue ("invert", c.reversed ? 1.0f : 0.0f);
        const juce::Point<float> centre (left + c.across * side, heightOfValue (c.taper ? 0.5f : -0.5f));

        // Held, the handle shows a white ring of radius 9.5 drawn 3.2 thick.
        mouse->press (centre);
        const auto ring = whiteInk (render(), { 16, 16, 168, 168 });
        EXPECT_NEAR (ring.getCentreX(), centre.x, 0.75f);
        EXPECT_NEAR (ring.getCentreY(), centre.y, 0.75f);
        EXPECT_NEAR (ring.getWidth(), 22.2f, 1.6f);
        mouse->release (centre);
        EXPECT_NEAR (value (c.taper ? "curveTaper" : "curveFocus"), c.taper ? 0.5f : -0.5f, 0.001f);
    }
}

TEST_F (CurveDisplayTest, HandlesLookHeldHoveredOrIdle)
{
    struct Probe
    {
        juce::Colour dot, ring, body, outside, halo;
    };

    // Pixels whose centres lie at the handle's centre, on its ring (9.5), in its body (6), just outside
    // a thin ring (12) and in the halo (16).
    const auto probe = [this] (juce::Point<float> centre)
    {
        const auto image = render();
        const auto at = [&] (float dx) { return image.getPixelAt ((int) (centre.x + dx), (int) centre.y); };
        return Probe { at (0.0f), at (9.5f), at (6.0f), at (12.0f), at (16.0f) };
    };

    const auto hoverRing = juce::Colour (0xffa06fff);
    const auto idleRing = Palette::black.overlaidWith (Palette::accent.withAlpha ((juce::uint8) 0xc7));
    // The centre dot lies over the handle's own faint body.
    const auto idleDot = Palette::black.overlaidWith (Palette::accent.withAlpha ((juce::uint8) 0x29)).overlaidWith (Palette::accent.withAlpha ((juce::uint8) 0xc7));

    for (auto taper : { true, false })
    {
        SCOPED_TRACE (taper ? "taper" : "focus");
        // Away from the curve, whose stroke would show through.
        setValue ("curveTaper", 0.5f);
        setValue ("curveFocus", -0.5f);
        const auto centre = taper ? taperCentre() : focusCentre();
        const auto other = taper ? focusCentre() : taperCentre();

        mouse->move ({ 100.0f, 30.0f });
        const auto idle = probe (centre);
        EXPECT_TRUE (GuiTestSupport::near (idle.ring, idleRing, 8)) << idle.ring.toDisplayString (true);
        EXPECT_TRUE (GuiTestSupport::near (idle.dot, idleDot, 8)) << idle.dot.toDisplayString (true);
        EXPECT_LT (idle.outside.getBlue(), 0x30);

        mouse->move (centre);
        const auto hovered = probe (centre);
        EXPECT_TRUE (GuiTestSupport::near (hovered.ring, hoverRing, 3)) << hovered.ring.toDisplayString (true);
        EXPECT_TRUE (GuiTestSupport::near (hovered.dot, hoverRing, 3)) << hovered.dot.toDisplayString (true);
        EXPECT_GT (hovered.body.getBlue(), idle.body.getBlue());
        EXPECT_LT (hovered.outside.getBlue(), 0x30);
        // Hovering one handle leaves the other idle.
        EXPECT_TRUE (GuiTestSupport::near (probe (other).ring, idleRing, 8));

        mouse->press (centre);
        const auto held = probe (centre);
        EXPECT_TRUE (GuiTestSupport::near (held.ring, Palette::text, 8)) << held.ring.toDisplayString (true);
        EXPECT_TRUE (GuiTestSupport::near (held.dot, Palette::text, 8)) << held.dot.toDisplayString (true);
        EXPECT_GT (held.body.getBlue(), hovered.body.getBlue());
        EXPECT_GT (held.halo.getBlue(), idle.halo.getBlue() + 15);
        mouse->release (centre);

        // The second press of a double-click marks the handle held until it is released.
        mouse->click (centre);
        mouse->press (centre, {}, 2);
        EXPECT_TRUE (GuiTestSupport::near (probe (centre).ring, Palette::text, 8));
        mouse->release (centre);
        mouse->exit ({ 300.0f, 300.0f });
    }
}

TEST_F (CurveDisplayTest, TinyViewsStillDrawA24PixelPlot)
{
    const struct
    {
        int width, height;
        juce::Rectangle<float> card; // in the view's coordinates: (x0 - 4, y0 - 3, s + 8, s + 6)
    } cases[] = { { 10, 10, { -11.0f, -10.0f, 32.0f, 30.0f } },
                  { 0, 0, { -12.0f, -11.0f, 32.0f, 30.0f } },
                  { 300, 40, { 130.0f, 1.0f, 40.0f, 38.0f } } };

    setValue ("pedal", 0.0f);

    for (const auto& c : cases)
    {
        display->setBounds (0, 0, c.width, c.height);

        // Painted into a larger image, over white, so what overflows the view shows.
        const juce::Point<int> origin (20, 20);
        const auto card = c.card.translated ((float) origin.x, (float) origin.y).toNearestInt();
        const auto plotBottom = card.getBottom() - 3;

        // The handles overflow the card; with both at the top, then both at the bottom, the card's other
        // edges are clear: its sides along a row 10 above the plot's bottom, its ends down the middle.
        for (auto handlesUp : { true, false })
        {
            SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height) + (handlesUp ? ", handles up" : ", handles down"));
            setValue ("curveTaper", handlesUp ? 1.0f : -1.0f);
            setValue ("curveFocus", handlesUp ? 1.0f : -1.0f);

            const auto image = GuiTestSupport::render (c.width + 40, c.height + 40, juce::Colours::white, [this, origin] (juce::Graphics& g)
            {
                g.setOrigin (origin);
                display->paint (g);
            });

            const auto isInk = [] (juce::Colour p) { return p.getBrightness() < 0.9f; };
            const auto across = GuiTestSupport::inkBounds (image, { 0, plotBottom - 10, image.getWidth(), 1 }, isInk);
            const auto down = GuiTestSupport::inkBounds (image, { card.getCentreX(), 0, 1, image.getHeight() }, isInk);

            EXPECT_EQ (across.getX(), card.getX());
            EXPECT_EQ (across.getRight(), card.getRight());

            if (handlesUp)
                EXPECT_EQ (down.getBottom(), card.getBottom());
            else
                EXPECT_EQ (down.getY(), card.getY());
        }
    }
}

TEST_F (CurveDisplayTest, NonFiniteValuesDrawAtTheLowEnd)
{
    processor.parameters.getRawParameterValue ("curveTaper")->store (std::numeric_limits<float>::quiet_NaN());
    processor.parameters.getRawParameterValue ("curveFocus")->store (-std::numeric_limits<float>::infinity());
    processor.parameters.getRawParameterValue ("pedal")->store (std::numeric_limits<float>::infinity());
    processor.parameters.getRawParameterValue ("invert")->store (std::numeric_limits<float>::quiet_NaN());

    // The marker sits at the heel, the handles on the bottom edge, where the pointer finds them.
    const auto ink = whiteInk (render(), { 0, 0, 200, 200 });
    EXPECT_NEAR (ink.getCentreX(), left, 1.0f);
    EXPECT_NEAR (ink.getCentreY(), bottom, 1.0f);

    mouse->move ({ left + 0.33f * side, bottom });
    EXPECT_EQ (display->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));

    host.clear();
    mouse->click ({ left + 0.67f * side, 180.0f });
    EXPECT_NEAR (value ("curveFocus"), valueAtHeight (180.0f), 0.001f);
    EXPECT_EQ (eventsFor ("curveFocus"), oneGesture);
}
