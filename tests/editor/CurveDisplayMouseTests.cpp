#include "CurveDisplayTest.h"
#include "ParameterIDs.h"

#include <random>

using namespace CurveDisplayTesting;

TEST_F (CurveDisplayTest, DraggingAHandleFollowsThePointersHeightWithinTheLimits)
{
    const struct
    {
        const char* id;
        float dragY;
        float expected;
    } cases[] = {
        { ParameterIDs::curveTaper, top, 1.0f },        { ParameterIDs::curveTaper, bottom, -1.0f },   { ParameterIDs::curveTaper, -80.0f, 1.0f },
        { ParameterIDs::curveTaper, 400.0f, -1.0f },    { ParameterIDs::curveTaper, 100.0f, 0.0f },    { ParameterIDs::curveFocus, top, 1.0f },
        { ParameterIDs::curveFocus, 500.0f, -1.0f },    { ParameterIDs::curveFocus, 148.0f, -0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " to y " + juce::String (c.dragY));
        setValue (ParameterIDs::curveTaper, -0.34f);
        setValue (ParameterIDs::curveFocus, 0.34f);
        host.clear();

        const juce::String id (c.id);
        const auto start = id == ParameterIDs::curveTaper ? taperCentre() : focusCentre();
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
        EXPECT_TRUE (eventsFor (id == ParameterIDs::curveTaper ? ParameterIDs::curveFocus : ParameterIDs::curveTaper).empty());
    }
}

TEST_F (CurveDisplayTest, ShiftMovesTheHandleSixteenPixelsPerHundredFromWhereTheDragBegan)
{
    setValue (ParameterIDs::curveTaper, 0.0f);
    host.clear();
    const auto start = taperCentre(); // y 100
    // Pressed off-centre: fine mode still starts from the handle, not from the pointer.
    const juce::Point<float> pressAt (start.x + 5.0f, start.y + 10.0f);

    {
        const ScopedShift shift;
        mouse->press (pressAt);
        mouse->drag (pressAt.translated (0.0f, 100.0f));
        EXPECT_NEAR (heightOfValue (value (ParameterIDs::curveTaper)), start.y + 16.0f, 0.2f);

        mouse->drag (pressAt.translated (0.0f, -100.0f));
        EXPECT_NEAR (heightOfValue (value (ParameterIDs::curveTaper)), start.y - 16.0f, 0.2f);
    }

    // Letting go of Shift mid-drag: the handle jumps to the pointer's height.
    mouse->drag (pressAt.translated (0.0f, 50.0f));
    EXPECT_NEAR (value (ParameterIDs::curveTaper), valueAtHeight (pressAt.y + 50.0f), 0.001f);

    // Pressing it again: back to 0.16 of the whole travel since the press.
    {
        const ScopedShift shift;
        mouse->drag (pressAt.translated (0.0f, 50.0f));
        EXPECT_NEAR (heightOfValue (value (ParameterIDs::curveTaper)), start.y + 8.0f, 0.2f);
        mouse->release (pressAt.translated (0.0f, 50.0f));
    }

    EXPECT_NEAR (heightOfValue (value (ParameterIDs::curveTaper)), start.y + 8.0f, 0.2f);
    EXPECT_EQ (eventsFor (ParameterIDs::curveTaper).front(), Kind::gestureBegin);
    EXPECT_EQ (eventsFor (ParameterIDs::curveTaper).back(), Kind::gestureEnd);
    EXPECT_TRUE (gesturesNest (host, true));
}

TEST_F (CurveDisplayTest, WhereTheHitSquaresOverlapAnEquidistantPointPicksTaper)
{
    // A 108 x 108 view has a plot of side 100 from (4, 4): taper at x 37, focus at x 71, 34 apart, so
    // their 44-pixel squares overlap. With both values 0 both sit at y 54; (54, 54) is 17 from each.
    display->setBounds (0, 0, 108, 108);
    setValue (ParameterIDs::curveTaper, 0.0f);
    setValue (ParameterIDs::curveFocus, 0.0f);

    const struct
    {
        juce::Point<float> at;
        const char* moved;
        const char* kept;
    } cases[] = { { { 54.0f, 54.0f }, ParameterIDs::curveTaper, ParameterIDs::curveFocus },
                  { { 54.0f, 70.0f }, ParameterIDs::curveTaper, ParameterIDs::curveFocus },
                  { { 54.5f, 54.0f }, ParameterIDs::curveFocus, ParameterIDs::curveTaper },
                  { { 40.0f, 60.0f }, ParameterIDs::curveTaper, ParameterIDs::curveFocus } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.at.toString());
        setValue (ParameterIDs::curveTaper, 0.0f);
        setValue (ParameterIDs::curveFocus, 0.0f);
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
        setValue (ParameterIDs::curveTaper, -0.34f);
        host.clear();
        mouse->click (c.at);
        EXPECT_EQ (eventsFor (ParameterIDs::curveTaper).empty(), ! c.hit);
    }
}

TEST_F (CurveDisplayTest, AClickWithoutMovementSetsTheValueInsideOneGesture)
{
    host.clear();
    const juce::Point<float> at (taperCentre().x, 120.0f); // 12.64 above the centre, still on the handle

    mouse->press (at);
    EXPECT_EQ (eventsFor (ParameterIDs::curveTaper), std::vector<Kind> { Kind::gestureBegin });
    EXPECT_FLOAT_EQ (value (ParameterIDs::curveTaper), -0.34f);

    mouse->release (at);
    EXPECT_EQ (eventsFor (ParameterIDs::curveTaper), oneGesture);
    EXPECT_NEAR (value (ParameterIDs::curveTaper), valueAtHeight (120.0f), 0.001f);
    EXPECT_TRUE (eventsFor (ParameterIDs::curveFocus).empty());
}

TEST_F (CurveDisplayTest, DoubleClickOnAHandleResetsItAsOneGesture)
{
    const struct
    {
        const char* id;
        float start;
        float reset;
    } cases[] = { { ParameterIDs::curveTaper, 0.5f, -0.34f }, { ParameterIDs::curveFocus, -0.8f, 0.34f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        const juce::String id (c.id);
        setValue (id, c.start);
        const auto at = id == ParameterIDs::curveTaper ? taperCentre() : focusCentre();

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
    setValue (ParameterIDs::curveFocus, 0.0f);
    const auto at = focusCentre(); // y 100
    mouse->click (at);
    host.clear();

    mouse->press (at, {}, 2);
    mouse->drag (at.translated (3.0f, -4.0f)); // exactly 5 away: still waiting
    EXPECT_TRUE (host.parameterEvents.empty());
    EXPECT_EQ (value (ParameterIDs::curveFocus), 0.0f);

    {
        // Shift measures from the pending press, where the drag begins.
        const ScopedShift shift;
        mouse->drag (at.translated (0.0f, -50.0f));
    }

    EXPECT_NEAR (heightOfValue (value (ParameterIDs::curveFocus)), at.y - 8.0f, 0.2f);
    mouse->release (at.translated (0.0f, -60.0f));

    EXPECT_NEAR (value (ParameterIDs::curveFocus), valueAtHeight (at.y - 60.0f), 0.001f);
    const auto events = eventsFor (ParameterIDs::curveFocus);
    ASSERT_GE (events.size(), 3u);
    EXPECT_EQ (events.front(), Kind::gestureBegin);
    EXPECT_EQ (std::count (events.begin(), events.end(), Kind::gestureBegin), 1);
    EXPECT_EQ (events.back(), Kind::gestureEnd);
}

TEST_F (CurveDisplayTest, DoubleClickOnEmptyPlotRestoresTheSelectedPresetsShape)
{
    processor.setCurrentProgram (3); // "Maximum Swell": taper 1, focus 0
    setValue (ParameterIDs::curveTaper, 0.2f);
    setValue (ParameterIDs::curveFocus, -0.5f);
    host.clear();

    mouse->doubleClick ({ 100.0f, 150.0f });

    EXPECT_FLOAT_EQ (value (ParameterIDs::curveTaper), 1.0f);
    EXPECT_FLOAT_EQ (value (ParameterIDs::curveFocus), 0.0f);
    EXPECT_EQ (eventsFor (ParameterIDs::curveTaper), oneGesture);
    EXPECT_EQ (eventsFor (ParameterIDs::curveFocus), oneGesture);

    // Taper first, then focus.
    ASSERT_EQ (host.parameterEvents.size(), 6u);
    EXPECT_EQ (host.parameterEvents.front().parameterIndex, indexOf (ParameterIDs::curveTaper));
    EXPECT_EQ (host.parameterEvents.back().parameterIndex, indexOf (ParameterIDs::curveFocus));
}

TEST_F (CurveDisplayTest, DoubleClickOnEmptyPlotDoesNothingWithoutAFactoryPresetInForce)
{
    const auto nothingHappens = [this] (const char* what)
    {
        SCOPED_TRACE (what);
        setValue (ParameterIDs::curveTaper, 0.2f);
        setValue (ParameterIDs::curveFocus, -0.5f);
        host.clear();

        mouse->doubleClick ({ 100.0f, 150.0f });

        EXPECT_TRUE (host.parameterEvents.empty());
        EXPECT_FLOAT_EQ (value (ParameterIDs::curveTaper), 0.2f);
        EXPECT_FLOAT_EQ (value (ParameterIDs::curveFocus), -0.5f);
    };

    processor.setCurrentProgram (3);
    processor.getPrograms().setUserPresetName ("My swell");
    nothingHappens ("user preset");

    // States that name no factory preset, or one past the table.
    for (auto index : { -1, 10 })
    {
        restoreEditedState (processor, [index] (juce::XmlElement& xml)
        {
            xml.setAttribute ("userPresetName", "");
            xml.setAttribute ("currentProgram", -1);
            xml.setAttribute ("lastSelectedFactoryPreset", index);
        });
        ASSERT_EQ (processor.getPrograms().status().lastFactoryPreset, -1);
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
        setValue (ParameterIDs::curveTaper, 0.2f);
        setValue (ParameterIDs::curveFocus, -0.5f);
        host.clear();

        mouse->doubleClick (at);

        EXPECT_TRUE (host.parameterEvents.empty());
    }

    // Just past those spots it works: above the band, and beyond the end point's square.
    for (const juce::Point<float> at : { juce::Point<float> { 150.0f, 193.9f }, juce::Point<float> { 67.0f, 180.0f } })
    {
        SCOPED_TRACE (at.toString());
        setValue (ParameterIDs::curveTaper, 0.2f);
        setValue (ParameterIDs::curveFocus, -0.5f);

        mouse->doubleClick (at);

        EXPECT_FLOAT_EQ (value (ParameterIDs::curveTaper), 1.0f);
    }
}

TEST_F (CurveDisplayTest, ADoubleClickOnAHandleResetsOnlyThatHandleWhereverTheResetLeavesIt)
{
    // The reset moves the handle away from the pointer, which JUCE's double-click report then finds over
    // empty plot, over the bottom edge or still over the handle: it must not restore the preset's
    // shape (taper 0.6, focus 0 here) on top of the reset.
    processor.setCurrentProgram (2);

    for (const auto inverted : { false, true })
    {
        setValue (ParameterIDs::invert, inverted ? 1.0f : 0.0f);

        for (const auto* id : { ParameterIDs::curveTaper, ParameterIDs::curveFocus })
        {
            const juce::String handle (id), other (handle == ParameterIDs::curveTaper ? ParameterIDs::curveFocus : ParameterIDs::curveTaper);
            const auto reset = handle == ParameterIDs::curveTaper ? -0.34f : 0.34f;

            for (const auto start : { 1.0f, 0.8f, 0.2f, reset, -0.6f, -1.0f })
            {
                SCOPED_TRACE (handle + (inverted ? " reversed" : "") + " from " + juce::String (start));
                setValue (handle, start);
                setValue (other, -0.9f);

                const auto x = left + side * ((handle == ParameterIDs::curveTaper) != inverted ? 0.33f : 0.67f);
                const juce::Point<float> at (x, heightOfValue (start));

                mouse->click (at);
                host.clear();
                mouse->press (at, {}, 2);
                mouse->release (at);
                mouse->reportDoubleClick (at);

                EXPECT_FLOAT_EQ (value (handle), reset);
                EXPECT_FLOAT_EQ (value (other), -0.9f);
                EXPECT_EQ (eventsFor (handle), oneGesture);
                EXPECT_TRUE (eventsFor (other).empty());
            }
        }
    }
}

TEST_F (CurveDisplayTest, NoHandleLooksHeldOnceADoubleClickIsOver)
{
    setValue (ParameterIDs::curveTaper, 0.8f);
    setValue (ParameterIDs::curveFocus, -0.5f);
    const auto at = taperCentre();

    mouse->click (at);
    mouse->press (at, {}, 2);
    mouse->release (at);
    mouse->reportDoubleClick (at);
    mouse->exit ({ 300.0f, 300.0f });

    // A held handle has a white ring; an idle one a violet ring.
    const auto image = render();

    for (const auto centre : { taperCentre(), focusCentre() })
    {
        const auto ring = image.getPixelAt ((int) (centre.x + 9.5f), (int) centre.y);
        EXPECT_TRUE (GuiTestSupport::isViolet (ring)) << ring.toDisplayString (true);
        EXPECT_FALSE (GuiTestSupport::near (ring, Palette::text, 40)) << ring.toDisplayString (true);
    }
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
    EXPECT_EQ (eventsFor (ParameterIDs::curveTaper).back(), Kind::gestureEnd);
    EXPECT_EQ (eventsFor (ParameterIDs::curveFocus).back(), Kind::gestureEnd);

    // After a double-click the handle stays marked; a later single press and drag must still close.
    host.clear();
    mouse->reportDoubleClick (focusCentre());
    mouse->press (focusCentre());
    mouse->drag (focusCentre().translated (0.0f, 40.0f));
    mouse->release (focusCentre());
    EXPECT_TRUE (gesturesNest (host, true));
    EXPECT_EQ (eventsFor (ParameterIDs::curveFocus).front(), Kind::gestureBegin);
    EXPECT_EQ (eventsFor (ParameterIDs::curveFocus).back(), Kind::gestureEnd);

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

    EXPECT_EQ (eventsFor (ParameterIDs::curveTaper).back(), Kind::gestureEnd);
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
