/*
 * Renders buttons and tooltips through the shared look-and-feels off screen and checks the
 * pictures pixel by pixel. StyledButton places a text button inside a parent, so that enabling can
 * be switched on either, and gives it the editor's colours. The colour tests isLight and
 * isWarningAmber are passed to GuiTestSupport::inkBounds to find text and warning glyphs, and
 * maxAlpha measures how opaque the text is drawn.
 */
#include "editor/ButtonStyles.h"
#include "GuiTestSupport.h"
#include "Palette.h"

#include <gtest/gtest.h>

namespace
{
// All three channels must be above 0xa0, so light text and glyphs count while the violet body and
// panel colours do not.
bool isLight (juce::Colour c)
{
    return c.getRed() > 0xa0 && c.getGreen() > 0xa0 && c.getBlue() > 0xa0;
}

bool isWarningAmber (juce::Colour c)
{
    // Strong red, moderate green and little blue, which picks out the warning sign's colour and
    // leaves white text out.
    return c.getRed() > 0xc0 && c.getGreen() > 0x90 && c.getBlue() < 0x70;
}

// Scans the half-open area, so getRight() and getBottom() are excluded. An empty area returns 0.
int maxAlpha (const juce::Image& image, juce::Rectangle<int> area)
{
    auto result = 0;

    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            result = juce::jmax (result, (int) image.getPixelAt (x, y).getAlpha());

    return result;
}

// A button in a parent, wearing one of the looks, in the colours the editor gives its buttons.
struct StyledButton
{
    // The parent takes the same size as the button, so disabling the parent also disables the
    // button, and the button covers the whole picture.
    StyledButton (juce::LookAndFeel& lookAndFeel, const juce::String& text, int width, int height)
        : button (text)
    {
        parent.setBounds (0, 0, width, height);
        parent.addAndMakeVisible (button);
        button.setBounds (0, 0, width, height);
        button.setLookAndFeel (&lookAndFeel);
        button.setColour (juce::TextButton::buttonColourId, Palette::panelInset);
        button.setColour (juce::TextButton::textColourOffId, Palette::text);
        button.setColour (juce::TextButton::textColourOnId, Palette::text);
    }

    // Clears the look-and-feel before the button is destroyed, so the button keeps no pointer to
    // the look-and-feel it was given.
    ~StyledButton() { button.setLookAndFeel (nullptr); }

    juce::Image render() { return GuiTestSupport::render (button, Palette::black); }

    juce::Component parent;
    juce::TextButton button;
};
} // namespace

TEST (UnifiedButtonLookAndFeel, IsOneSharedInstance)
{
    EXPECT_EQ (&getUnifiedButtonLookAndFeel(), &getUnifiedButtonLookAndFeel());
}

TEST (UnifiedButtonLookAndFeel, FontIsMediumScaledWithTheButtonWithinLimits)
{
    juce::TextButton button;
    const struct
    {
        int height;
        float size;
    } cases[] = { { 10, 10.0f }, { 17, 10.0f }, { 20, 11.6f }, { 23, 13.34f }, { 24, 13.5f }, { 60, 13.5f } };

    for (const auto& c : cases)
    {
        const auto font = getUnifiedButtonLookAndFeel().getTextButtonFont (button, c.height);
        EXPECT_NEAR (font.getHeight(), c.size, 1.0e-4f) << c.height;
        EXPECT_EQ (font.getTypefaceName(), "Inter");
        EXPECT_EQ (font.getTypefaceStyle(), "Medium");
    }
}

TEST (UnifiedButtonLookAndFeel, TextIsFaintWhenTheButtonOrAParentIsDisabled)
{
    const struct
    {
        const char* name;
        bool buttonEnabled;
        bool parentEnabled;
        int alpha;
    } cases[] = {
        { "enabled", true, true, 0xf0 },
        { "button disabled", false, true, 0x66 },
        { "parent disabled", true, false, 0x66 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StyledButton styled (getUnifiedButtonLookAndFeel(), "HHHH", 90, 24);
        // A transparent body on a transparent background leaves the text as the only opaque pixels
        // inside the outline, so the highest alpha is the text's.
        styled.button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        styled.button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
        styled.button.setEnabled (c.buttonEnabled);
        // Disabling only the parent must fade the text just as disabling the button does, which
        // shows the look-and-feel checks enabled state through the parent too.
        styled.parent.setEnabled (c.parentEnabled);

        // Only the text is opaque anywhere inside the outline; its solid strokes carry the text alpha.
        const auto image = GuiTestSupport::render (styled.button, juce::Colours::transparentBlack);
        EXPECT_EQ (maxAlpha (image, image.getBounds().reduced (4)), c.alpha);
    }
}

TEST (UnifiedButtonLookAndFeel, BodyIsVioletWhenOnAndInsetColourWhenOff)
{
    StyledButton styled (getUnifiedButtonLookAndFeel(), "Learn", 68, 24);

    // (4, 12) lies inside the outline at half the height of 24, on the plain body.
    const auto off = styled.render().getPixelAt (4, 12);
    EXPECT_TRUE (GuiTestSupport::near (off, Palette::panelInset, 6)) << off.toDisplayString (true);

    styled.button.setToggleState (true, juce::dontSendNotification);
    const auto on = styled.render().getPixelAt (4, 12);
    // The expected "on" body is the accent, at alpha 0xad, drawn over the black background. The
    // tolerance of 16 allows for antialiasing.
    const auto expectedOn = Palette::black.overlaidWith (Palette::accent.withAlpha ((juce::uint8) 0xad));
    EXPECT_TRUE (GuiTestSupport::near (on, expectedOn, 16)) << on.toDisplayString (true);

    // The outline of an "on" button is the brightened accent.
    EXPECT_EQ (Palette::accent.brighter (0.25f).withAlpha ((juce::uint8) 0xcc), juce::Colour (0xcca475ff));
}

TEST (HelpButtonLookAndFeel, DrawsTheInfoAndCloseGlyphsAsShapes)
{
    const auto glyph = [] (const juce::String& text)
    {
        StyledButton styled (helpButtonLookAndFeel, text, 60, 60);
        return styled.render();
    };

    // Glyph square: 27.6 pixels at (16.2, 16.2). Probes: the dot of the "i", its stem, the top of its
    // ring, and a point on each stroke of the cross.
    const juce::Point<int> dot (29, 24), stem (29, 32), ringTop (29, 16), crossA (25, 25), crossB (34, 25);

    const auto info = glyph ("i");
    for (auto p : { dot, stem, ringTop })
        EXPECT_TRUE (isLight (info.getPixelAt (p.x, p.y))) << p.toString();
    // The cross's probe points stay dark in the info glyph, so the two glyphs do not overlap at
    // those points.
    for (auto p : { crossA, crossB })
        EXPECT_FALSE (isLight (info.getPixelAt (p.x, p.y))) << p.toString();

    const auto close = glyph ("x");
    for (auto p : { crossA, crossB })
        EXPECT_TRUE (isLight (close.getPixelAt (p.x, p.y))) << p.toString();
    for (auto p : { dot, ringTop })
        EXPECT_FALSE (isLight (close.getPixelAt (p.x, p.y))) << p.toString();

    // The character with that code point must draw exactly the same pixels as "x".
    EXPECT_TRUE (GuiTestSupport::samePixels (glyph (juce::String::charToString ((juce::juce_wchar) 0x00d7)), close));
}

TEST (HelpButtonLookAndFeel, OtherTextIsSetCentredInMedium)
{
    StyledButton styled (helpButtonLookAndFeel, "?", 60, 60);
    const auto image = styled.render();
    // The search skips a 3-pixel border, so the outline does not count as ink.
    const auto ink = GuiTestSupport::inkBounds (image, image.getBounds().reduced (3), isLight);

    ASSERT_FALSE (ink.isEmpty());
    EXPECT_NEAR (ink.getCentreX(), 30, 2);
    EXPECT_NEAR (ink.getCentreY(), 30, 2);
    EXPECT_NEAR (ink.getHeight(), 11, 2) << "a question mark at 15 pixels";

    juce::TextButton button;
    // Buttons 10, 20 and 30 pixels tall give 11, 12.4 and 15, so the font size has a floor of 11
    // and a ceiling of 15.
    EXPECT_FLOAT_EQ (helpButtonLookAndFeel.getTextButtonFont (button, 10).getHeight(), 11.0f);
    EXPECT_FLOAT_EQ (helpButtonLookAndFeel.getTextButtonFont (button, 20).getHeight(), 12.4f);
    EXPECT_FLOAT_EQ (helpButtonLookAndFeel.getTextButtonFont (button, 30).getHeight(), 15.0f);
}

namespace
{
// Calls drawTooltip directly on a transparent image of the given size, without a tooltip window.
juce::Image tooltip (juce::LookAndFeel& lookAndFeel, const juce::String& text, int width, int height)
{
    return GuiTestSupport::render (width, height, juce::Colours::transparentBlack, [&] (juce::Graphics& g)
    {
        lookAndFeel.drawTooltip (g, text, width, height);
    });
}
} // namespace

TEST (WarningTooltipLookAndFeel, HasItsOwnTooltipColours)
{
    EXPECT_EQ (warningTooltipLookAndFeel.findColour (juce::TooltipWindow::backgroundColourId), juce::Colour (0xff17131d));
    EXPECT_EQ (warningTooltipLookAndFeel.findColour (juce::TooltipWindow::textColourId), juce::Colour (0xebffffff));
    EXPECT_EQ (warningTooltipLookAndFeel.findColour (juce::TooltipWindow::outlineColourId), juce::Colour (0xff51415f));
}

TEST (WarningTooltipLookAndFeel, MarkedTipShowsTheSignInItsColumnAndTheMessageBesideIt)
{
    // The "[warning]" marker at the very start switches the tooltip to its sign-and-message
    // layout.
    const auto image = tooltip (warningTooltipLookAndFeel, "[warning] Mapping the same CC twice", 300, 40);

    const auto sign = GuiTestSupport::inkBounds (image, image.getBounds(), isWarningAmber);
    ASSERT_FALSE (sign.isEmpty()) << "no glyph for the warning sign";
    // The sign must lie within x 8 to 32, the column the look-and-feel sets aside for it.
    EXPECT_GE (sign.getX(), 8);
    EXPECT_LE (sign.getRight(), 32);

    const auto message = GuiTestSupport::inkBounds (image, image.getBounds().reduced (2), isLight);
    ASSERT_FALSE (message.isEmpty());
    // The message starts between x 34 and 37, just right of the sign's column. Skipping a 2-pixel
    // border keeps the outline from counting as light ink.
    EXPECT_GE (message.getX(), 34);
    EXPECT_LE (message.getX(), 37);

    // A point on the top edge away from the sign shows the tooltip's own background colour.
    EXPECT_EQ (image.getPixelAt (150, 2), juce::Colour (0xff17131d));
}

TEST (WarningTooltipLookAndFeel, SpaceAfterTheMarkerIsDropped)
{
    // Spaces after the marker are dropped, so both texts draw exactly the same pixels.
    EXPECT_TRUE (GuiTestSupport::samePixels (tooltip (warningTooltipLookAndFeel, "[warning]   Check the host", 240, 30),
                                             tooltip (warningTooltipLookAndFeel, "[warning]Check the host", 240, 30)));
}

TEST (WarningTooltipLookAndFeel, TipWithoutTheLeadingMarkerIsAnOrdinaryTooltip)
{
    // A plain typography look-and-feel given the same three colours, so any pixel difference would
    // come from how the text is handled, not from the colours.
    UiTypography::LookAndFeel ordinary;
    for (auto id : { juce::TooltipWindow::backgroundColourId, juce::TooltipWindow::textColourId, juce::TooltipWindow::outlineColourId })
        ordinary.setColour (id, warningTooltipLookAndFeel.findColour (id));

    // The marker is recognised only at the very start and only in that exact case, so text after a
    // leading space, later in the line or with a capital letter is drawn as an ordinary tooltip.
    for (const auto* text : { "Careful: [warning] not a marker", " [warning] too late", "[Warning] wrong case", "Show Treadmoor help" })
    {
        SCOPED_TRACE (text);
        const auto image = tooltip (warningTooltipLookAndFeel, text, 240, 30);
        EXPECT_TRUE (GuiTestSupport::samePixels (image, tooltip (ordinary, text, 240, 30)));
        EXPECT_TRUE (GuiTestSupport::inkBounds (image, image.getBounds(), isWarningAmber).isEmpty());
    }
}

TEST (WarningTooltipLookAndFeel, NarrowTipKeepsTheSignAndDropsTheMessage)
{
    // Width 30: 14 pixels for the sign, none for the message.
    const auto image = tooltip (warningTooltipLookAndFeel, "[warning] Hidden", 30, 30);

    const auto sign = GuiTestSupport::inkBounds (image, image.getBounds(), isWarningAmber);
    ASSERT_FALSE (sign.isEmpty());
    EXPECT_GE (sign.getX(), 8);
    // The sign must end by x 22, inside the narrower width.
    EXPECT_LE (sign.getRight(), 22);
    // No light ink at all, so the message is dropped rather than squeezed into the space left.
    EXPECT_TRUE (GuiTestSupport::inkBounds (image, image.getBounds().reduced (2), isLight).isEmpty());
}
