#include "CurveDisplayTest.h"
#include "ParameterIDs.h"

using namespace CurveDisplayTesting;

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
        setValue (ParameterIDs::pedal, c.pedal);
        const auto taper = value (ParameterIDs::curveTaper), focus = value (ParameterIDs::curveFocus);
        std::vector<float> heights;

        for (auto reversed : { false, true })
        {
            SCOPED_TRACE ("preset " + juce::String (c.preset) + ", pedal " + juce::String (c.pedal) + (reversed ? ", reversed" : ""));
            setValue (ParameterIDs::invert, reversed ? 1.0f : 0.0f);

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
    setValue (ParameterIDs::pedal, 0.0f);

    for (auto reversed : { false, true })
    {
        setValue (ParameterIDs::invert, reversed ? 1.0f : 0.0f);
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
    setValue (ParameterIDs::pedal, 0.0f); // keeps the marker in a corner, out of the way
    setValue (ParameterIDs::curveTaper, 0.5f);
    setValue (ParameterIDs::curveFocus, -0.5f);

    const struct
    {
        bool taper;
        bool reversed;
        float across;
    } cases[] = { { true, false, 0.33f }, { true, true, 0.67f }, { false, false, 0.67f }, { false, true, 0.33f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.taper ? "taper" : "focus") + (c.reversed ? " reversed" : ""));
        setValue (ParameterIDs::invert, c.reversed ? 1.0f : 0.0f);
        const juce::Point<float> centre (left + c.across * side, heightOfValue (c.taper ? 0.5f : -0.5f));

        // Held, the handle shows a white ring of radius 9.5 drawn 3.2 thick.
        mouse->press (centre);
        const auto ring = whiteInk (render(), { 16, 16, 168, 168 });
        EXPECT_NEAR (ring.getCentreX(), centre.x, 0.75f);
        EXPECT_NEAR (ring.getCentreY(), centre.y, 0.75f);
        EXPECT_NEAR (ring.getWidth(), 22.2f, 1.6f);
        mouse->release (centre);
        EXPECT_NEAR (value (c.taper ? ParameterIDs::curveTaper : ParameterIDs::curveFocus), c.taper ? 0.5f : -0.5f, 0.001f);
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
        setValue (ParameterIDs::curveTaper, 0.5f);
        setValue (ParameterIDs::curveFocus, -0.5f);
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

    setValue (ParameterIDs::pedal, 0.0f);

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
            setValue (ParameterIDs::curveTaper, handlesUp ? 1.0f : -1.0f);
            setValue (ParameterIDs::curveFocus, handlesUp ? 1.0f : -1.0f);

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
    processor.getValueTreeState().getRawParameterValue (ParameterIDs::curveTaper)->store (std::numeric_limits<float>::quiet_NaN());
    processor.getValueTreeState().getRawParameterValue (ParameterIDs::curveFocus)->store (-std::numeric_limits<float>::infinity());
    processor.getValueTreeState().getRawParameterValue (ParameterIDs::pedal)->store (std::numeric_limits<float>::infinity());
    processor.getValueTreeState().getRawParameterValue (ParameterIDs::invert)->store (std::numeric_limits<float>::quiet_NaN());

    // The marker sits at the heel, the handles on the bottom edge, where the pointer finds them.
    const auto ink = whiteInk (render(), { 0, 0, 200, 200 });
    EXPECT_NEAR (ink.getCentreX(), left, 1.0f);
    EXPECT_NEAR (ink.getCentreY(), bottom, 1.0f);

    mouse->move ({ left + 0.33f * side, bottom });
    EXPECT_EQ (display->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));

    host.clear();
    mouse->click ({ left + 0.67f * side, 180.0f });
    EXPECT_NEAR (value (ParameterIDs::curveFocus), valueAtHeight (180.0f), 0.001f);
    EXPECT_EQ (eventsFor (ParameterIDs::curveFocus), oneGesture);
}
