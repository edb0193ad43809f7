#include "GuiTestSupport.h"
#include "MouseSequence.h"
#include "Palette.h"
#include "ProcessorTest.h"
#include "editor/PedalDisplay.h"
#include "editor/typography.h"
#include "ParameterIDs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr auto pi = juce::MathConstants<float>::pi;
const auto background = juce::Colour (0xff203040); // unlike anything the dial draws, so its absence shows

// Where a dial of the given size puts things, worked out by hand from its proportions.
struct Dial
{
    juce::Point<float> centre;
    float radius;
    float stripTop;

    float angleFor (float position) const { return 1.18f * pi + 1.64f * pi * position; }

    juce::Point<float> at (float distance, float angle) const
    {
        return centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * distance;
    }

    juce::Point<float> tipFor (float position) const { return at (0.76f * radius, angleFor (position)); }
};

// 264 x 200, as in the default window: value strip 50 high, dial area 146 high, dial radius 68.
const Dial defaultDial { { 132.0f, 75.0f }, 68.0f, 148.0f };

juce::Colour pixelAt (const juce::Image& image, juce::Point<float> p)
{
    return image.getPixelAt ((int) std::floor (p.x), (int) std::floor (p.y));
}

// How wide the glyphs' outlines are, without the space around them.
float inkWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path outlines;
    glyphs.createPath (outlines);
    return outlines.getBounds().getWidth();
}

bool isWhiteText (juce::Colour c)
{
    return c.getBrightness() > 0.5f && c.getSaturation() < 0.2f;
}

class PedalDisplayTest : public ProcessorTest
{
protected:
    PedalDisplayTest() { dial.setSize (264, 200); }

    int pedalIndex() { return parameter (ParameterIDs::pedal).getParameterIndex(); }

    // Stands for whatever a host or a broken state may leave in the parameter, bypassing its range.
    void forcePedal (float value) { processor.getValueTreeState().getRawParameterValue (ParameterIDs::pedal)->store (value); }

    juce::Image renderAt (float position)
    {
        setFromHost (ParameterIDs::pedal, position);
        return GuiTestSupport::render (dial, background);
    }

    PedalDisplay dial { processor.getValueTreeState(), processor.getGestures() };
    MouseSequence mouse { dial };
};

using HostEvent = HostRecorder::Kind;
} // namespace

TEST_F (PedalDisplayTest, HeightOfThePointerSetsThePosition)
{
    const struct
    {
        float x, y, expected;
    } cases[] = {
        { 132.0f, 12.0f, 1.0f },   // 12 pixels below the top: the toe
        { 132.0f, 182.0f, 0.0f },  // 18 pixels above the bottom: the heel
        { 132.0f, 97.0f, 0.5f },
        { 132.0f, 54.5f, 0.75f },
        { 132.0f, 5.0f, 1.0f },    // beyond either end
        { 132.0f, 199.0f, 0.0f },
        { 0.0f, 97.0f, 0.5f },     // the horizontal position never matters
        { 263.0f, 54.5f, 0.75f },
        { -80.0f, 97.0f, 0.5f },
    };

    for (const auto& c : cases)
    {
        setFromHost (ParameterIDs::pedal, 0.3f);
        mouse.press ({ c.x, c.y });
        EXPECT_FLOAT_EQ (rawValue (ParameterIDs::pedal), c.expected) << "press at " << c.x << ", " << c.y;
        mouse.release ({ c.x, c.y });
    }
}

TEST_F (PedalDisplayTest, DragsFollowThePointerAndStayAtTheEndsBeyondThem)
{
    mouse.press ({ 100.0f, 150.0f });
    EXPECT_NEAR (rawValue (ParameterIDs::pedal), 32.0f / 170.0f, 0.0001f);

    mouse.drag ({ 100.0f, 97.0f });
    EXPECT_FLOAT_EQ (rawValue (ParameterIDs::pedal), 0.5f);

    for (auto y : { -10.0f, -400.0f, 0.0f })
    {
        mouse.drag ({ 100.0f, y });
        EXPECT_FLOAT_EQ (rawValue (ParameterIDs::pedal), 1.0f) << y;
    }

    mouse.drag ({ 100.0f, 900.0f });
    EXPECT_FLOAT_EQ (rawValue (ParameterIDs::pedal), 0.0f);
}

TEST_F (PedalDisplayTest, ADragIsOneGestureTaggedAsTheEditor)
{
    HostRecorder host (processor);

    // The editor's own moves never light the host control indicator.
    lightHostControlUntil (std::numeric_limits<juce::int64>::max());

    mouse.press ({ 50.0f, 150.0f });
    mouse.drag ({ 50.0f, 120.0f });
    mouse.drag ({ 50.0f, -30.0f });
    mouse.drag ({ 50.0f, -60.0f }); // no change in value, still reported inside the gesture
    mouse.release ({ 50.0f, -60.0f });

    const std::vector<HostEvent> oneGesture {
        HostEvent::gestureBegin, HostEvent::value, HostEvent::value, HostEvent::value, HostEvent::value, HostEvent::gestureEnd,
    };
    EXPECT_EQ (host.eventsFor (pedalIndex()), oneGesture);
    EXPECT_EQ (host.parameterEvents.size(), oneGesture.size()) << "nothing but the pedal moves";
    EXPECT_EQ (processor.getHostControl().getLitUntil(), 0);
    EXPECT_EQ (processor.getGestures().currentSource(), ParameterChangeSource::host) << "the tag is put back";
}

TEST_F (PedalDisplayTest, DisplaysWithoutTravelIgnoreTheMouse)
{
    for (const auto height : { 30, 18, 1, 0 })
    {
        dial.setSize (264, height);
        setFromHost (ParameterIDs::pedal, 0.3f);
        HostRecorder host (processor);

        for (auto y : { -5.0f, 0.0f, 12.0f, 15.0f, 30.0f })
        {
            mouse.press ({ 10.0f, y });
            mouse.drag ({ 10.0f, y + 1.0f });
            mouse.release ({ 10.0f, y + 1.0f });
        }

        EXPECT_TRUE (host.parameterEvents.empty()) << height;
        EXPECT_FLOAT_EQ (rawValue (ParameterIDs::pedal), 0.3f) << height;
    }

    // One pixel of travel is enough to work.
    dial.setSize (264, 31);
    mouse.press ({ 10.0f, 12.0f });
    EXPECT_FLOAT_EQ (rawValue (ParameterIDs::pedal), 1.0f);
}

TEST_F (PedalDisplayTest, NeedleTipAndShaftPointAtThePosition)
{
    for (const auto position : { 0.0f, 0.25f, 0.5f, 0.731f, 1.0f })
    {
        const auto image = renderAt (position);
        const auto angle = defaultDial.angleFor (position);

        EXPECT_TRUE (GuiTestSupport::near (pixelAt (image, defaultDial.tipFor (position)), Palette::text, 2)) << position;
        EXPECT_TRUE (GuiTestSupport::near (pixelAt (image, defaultDial.at (0.6f * defaultDial.radius, angle)), Palette::accent, 3))
            << position;

        // The shaft starts well clear of the centre, and nothing is drawn across the scale's opposite side.
        EXPECT_FALSE (GuiTestSupport::near (pixelAt (image, defaultDial.at (0.3f * defaultDial.radius, angle)), Palette::accent, 60))
            << position;
        EXPECT_FALSE (GuiTestSupport::near (pixelAt (image, defaultDial.at (0.6f * defaultDial.radius, angle + pi)), Palette::accent, 60))
            << position;
    }
}

TEST_F (PedalDisplayTest, ValueArcEndsAtThePositionOnTheTrack)
{
    const auto arcRadius = defaultDial.radius + 5.0f;
    const auto track = background.overlaidWith (Palette::panelLine.withAlpha ((juce::uint8) 0x7a));
    const auto onArc = [&] (const juce::Image& image, float angle) { return pixelAt (image, defaultDial.at (arcRadius, angle)); };

    for (const auto position : { 0.25f, 0.5f, 0.8f })
    {
        const auto image = renderAt (position);
        const auto end = defaultDial.angleFor (position);

        // Up to just before the end the track is covered; a little past the round cap it shows again.
        EXPECT_TRUE (GuiTestSupport::near (onArc (image, 1.2f * pi), Palette::accent, 3)) << position;
        EXPECT_TRUE (GuiTestSupport::near (onArc (image, end - 0.06f), Palette::accent, 3)) << position;
        EXPECT_TRUE (GuiTestSupport::near (onArc (image, end + 0.1f), track, 3)) << position;
        EXPECT_TRUE (GuiTestSupport::near (onArc (image, 2.8f * pi), track, 3)) << position;
    }

    // At the toe the whole track is lit, at the heel none of it.
    const auto full = renderAt (1.0f);
    const auto none = renderAt (0.0f);

    for (const auto angle : { 1.25f * pi, 1.6f * pi, 2.0f * pi, 2.4f * pi, 2.78f * pi })
    {
        EXPECT_TRUE (GuiTestSupport::near (onArc (full, angle), Palette::accent, 3)) << angle;
        EXPECT_TRUE (GuiTestSupport::near (onArc (none, angle), track, 3)) << angle;
    }

    // The scale is open at the bottom.
    EXPECT_EQ (onArc (full, 3.0f * pi), background);
}

TEST_F (PedalDisplayTest, FaceIsDarkWithAHighlightAndNothingOutsideTheDialIsFilled)
{
    const auto image = renderAt (0.5f);
    const auto c = defaultDial.centre;

    const auto highlight = c + juce::Point<float> (-4.0f, -8.0f);
    const auto face = background.overlaidWith (Palette::black.withAlpha ((juce::uint8) 0xf2));

    EXPECT_TRUE (GuiTestSupport::near (pixelAt (image, highlight), juce::Colour (0xff191c1f), 2));
    EXPECT_TRUE (GuiTestSupport::near (pixelAt (image, c + juce::Point<float> (20.0f, 30.0f)), face, 2));

    // Beyond about 9 pixels from the highlight the face is one even colour, with no seam around it.
    for (auto dx = -60.0f; dx <= 60.0f; dx += 1.0f)
    {
        for (const auto dy : { -12.0f, 0.0f, 12.0f })
        {
            const juce::Point<float> offset (dx, dy);

            if (offset.getDistanceFromOrigin() < 10.5f)
                continue;

            EXPECT_TRUE (GuiTestSupport::near (pixelAt (image, highlight + offset), face, 1)) << offset.toString();
        }
    }

    for (const auto corner : { juce::Point<int> (0, 0), { 263, 0 }, { 0, 140 }, { 263, 140 }, { 40, 75 }, { 224, 75 } })
        EXPECT_EQ (image.getPixelAt (corner.x, corner.y), background) << corner.toString();
}

TEST_F (PedalDisplayTest, PercentageIsRoundedAndCentredBelowTheDial)
{
    // The strip is 50 high, so the text size 0.69 x 50 is capped at 30.5.
    const auto font = UiTypography::font (30.5f, UiTypography::Weight::medium);
    const juce::Rectangle<int> strip (0, 148, 264, 52);
    const auto inkOf = [&] (const juce::Image& image) { return GuiTestSupport::inkBounds (image, strip, isWhiteText); };

    const auto seventyThree = renderAt (0.731f);
    const auto ink = inkOf (seventyThree);
    ASSERT_FALSE (ink.isEmpty());

    // "73%", with no space before the sign.
    EXPECT_NEAR (ink.getWidth(), inkWidth (font, "73%"), 1.5f);
    EXPECT_GT (std::abs (inkWidth (font, "73 %") - (float) ink.getWidth()), 4.0f);
    EXPECT_NEAR (ink.getCentreX(), 132, 2);
    EXPECT_NEAR (ink.getCentreY(), 148 + 25, 4);

    auto brightest = background;
    for (auto y = ink.getY(); y < ink.getBottom(); ++y)
        for (auto x = ink.getX(); x < ink.getRight(); ++x)
            if (seventyThree.getPixelAt (x, y).getBrightness() > brightest.getBrightness())
                brightest = seventyThree.getPixelAt (x, y);

    EXPECT_TRUE (GuiTestSupport::near (brightest, Palette::text, 2)) << brightest.toDisplayString (true);

    // Rounded to the nearest percent: the text is the same just below the half-way mark and changes just above it.
    const auto stripOf = [&] (const juce::Image& image) { return image.getClippedImage (strip); };
    EXPECT_TRUE (GuiTestSupport::samePixels (stripOf (renderAt (0.7349f)), stripOf (seventyThree)));
    EXPECT_FALSE (GuiTestSupport::samePixels (stripOf (renderAt (0.7351f)), stripOf (seventyThree)));

    // "0%" and "100%" are narrower and wider than "73%".
    EXPECT_LT (inkOf (renderAt (0.0f)).getWidth(), ink.getWidth());
    EXPECT_GT (inkOf (renderAt (1.0f)).getWidth(), ink.getWidth());
}

TEST_F (PedalDisplayTest, SmallDisplaysKeepADialOfRadius28)
{
    // 160 x 90: the dial area is only 56 high, which would give a radius of 23.
    dial.setSize (160, 90);
    const auto image = renderAt (0.0f);
    const Dial smallDial { { 80.0f, 30.0f }, 28.0f, 58.0f };
    const auto leftOfCentre = [&] (float distance) { return pixelAt (image, smallDial.at (distance, 1.5f * pi)); };

    EXPECT_TRUE (GuiTestSupport::near (leftOfCentre (33.0f), background.overlaidWith (Palette::panelLine.withAlpha ((juce::uint8) 0x7a)), 3));
    EXPECT_EQ (leftOfCentre (30.2f), background) << "between the rim and the track";
    EXPECT_TRUE (GuiTestSupport::near (leftOfCentre (25.0f), background.overlaidWith (Palette::black.withAlpha ((juce::uint8) 0xf2)), 2));
    EXPECT_TRUE (GuiTestSupport::near (pixelAt (image, smallDial.tipFor (0.0f)), Palette::text, 2));
}

TEST_F (PedalDisplayTest, ValuesOutsideTheRangeDrawAtTheNearerEndAndNotANumberAtTheHeel)
{
    const auto heel = renderAt (0.0f);
    const auto toe = renderAt (1.0f);

    const struct
    {
        float value;
        const juce::Image& drawnAs;
    } cases[] = {
        { std::numeric_limits<float>::quiet_NaN(), heel },
        { -std::numeric_limits<float>::quiet_NaN(), heel },
        { -std::numeric_limits<float>::infinity(), heel },
        { -0.5f, heel },
        { std::numeric_limits<float>::infinity(), toe },
        { 3.0f, toe },
    };

    for (const auto& c : cases)
    {
        forcePedal (c.value);
        EXPECT_TRUE (GuiTestSupport::samePixels (GuiTestSupport::render (dial, background), c.drawnAs)) << c.value;
    }
}

TEST_F (PedalDisplayTest, TinyAndEmptyDisplaysDrawOnlyInsideThemselves)
{
    setFromHost (ParameterIDs::pedal, 0.5f);

    for (const auto size : { juce::Point<int> (0, 0), { 1, 1 }, { 7, 3 }, { 264, 12 }, { 12, 200 }, { 40, 40 } })
    {
        dial.setSize (size.x, size.y);
        const auto image = GuiTestSupport::render (300, 260, background, [this] (juce::Graphics& g) { dial.paint (g); });

        EXPECT_TRUE (GuiTestSupport::inkBounds (image, image.getBounds(), [] (juce::Colour c) { return c != background; })
                         .getUnion (dial.getLocalBounds())
                     == dial.getLocalBounds())
            << size.toString();
    }

    // A dial that overflows its display is cut at the edges, not left out.
    const auto image = GuiTestSupport::render (300, 260, background, [this] (juce::Graphics& g) { dial.paint (g); });
    EXPECT_FALSE (GuiTestSupport::inkBounds (image, dial.getLocalBounds(), [] (juce::Colour c) { return c != background; }).isEmpty());
}
