/*
 * Paints the editor's ordinary buttons, its help and close buttons, and its warning tooltips, each
 * look built on UiTypography::LookAndFeel. Small helpers pick the colour for the button's state,
 * clamp font sizes to the button's height, and find the square the help and close glyphs are drawn
 * in. applyUnifiedButtonStyle attaches the one shared unified look and sets colours on the button,
 * which the drawing methods then read back through findColour. Two looks are global objects; the
 * unified one is a function-local static made on first use.
 */
#include "ButtonStyles.h"

#include "Palette.h"

HelpButtonLookAndFeel helpButtonLookAndFeel;
WarningTooltipLookAndFeel warningTooltipLookAndFeel;

namespace
{
using UiTypography::Weight;

// Pressed wins over highlighted: a button both pressed and hovered is brightened by downAmount,
// 0.1 rather than 0.06 in the unified look.
juce::Colour brightenedForState (juce::Colour colour, bool highlighted, bool down, float highlightAmount, float downAmount)
{
    if (down)
        return colour.brighter (downAmount);

    return highlighted ? colour.brighter (highlightAmount) : colour;
}

// Applies the on or off text colour for the button's toggle state; applyUnifiedButtonStyle sets
// both to the same colour.
juce::Colour buttonTextColour (juce::Button& button)
{
    return button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                      : juce::TextButton::textColourOffId);
}

// The font scales with the button's height within fixed bounds: at factor 0.58, a 20 px button
// gets 11.6, and a 30 px one would get 17.4 but is held at 13.5.
float clampedButtonFontSize (int buttonHeight, float factor, float smallest, float largest)
{
    return juce::jlimit (smallest, largest, factor * (float) buttonHeight);
}

// The largest square that fits the button with a margin of 27 % of its height, centred.
juce::Rectangle<float> helpGlyphSquare (juce::Button& button)
{
    // For a 40 x 24 button: margin 6.48, sw 27.04, sh 11.04, side 11.04, so the square starts at
    // (14.48, 6.48); jmax keeps the side at zero on buttons under twice the margin.
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto margin = 0.27f * h;
    const auto sw = juce::jmax (0.0f, w - 2.0f * margin);
    const auto sh = juce::jmax (0.0f, h - 2.0f * margin);
    const auto side = juce::jmin (sw, sh);

    return { margin + (sw - side) / 2.0f, margin + (sh - side) / 2.0f, side, side };
}

void drawHelpGlyph (juce::Graphics& g, juce::Rectangle<float> square)
{
    const auto side = square.getWidth();
    const auto cx = square.getCentreX();

    // Ring, dot and stem scale with the side but have pixel minimums, so the glyph stays visible
    // on small buttons.
    g.drawEllipse (square, juce::jmax (1.4f, 0.095f * side));

    const auto dot = juce::jmax (1.8f, 0.16f * side);
    // The dot sits 24 % down the square and the stem runs from 43 % to 77 %, making the "i" inside
    // the ring.
    g.fillEllipse (cx - dot / 2.0f, square.getY() + 0.24f * side, dot, dot);

    const auto stemWidth = juce::jmax (1.8f, 0.14f * side);
    g.fillRoundedRectangle (cx - stemWidth / 2.0f, square.getY() + 0.43f * side, stemWidth, 0.34f * side, stemWidth / 2.0f);
}

void drawCloseGlyph (juce::Graphics& g, juce::Rectangle<float> square)
{
    const auto side = square.getWidth();
    // Both strokes span the middle 52 % of the square, corner to corner, so the cross sits inside
    // the same square the "i" would fill.
    const auto inset = 0.24f * side;
    const auto extent = juce::jmax (0.0f, side - 2.0f * inset);
    const auto x1 = square.getX() + inset;
    const auto y1 = square.getY() + inset;
    const auto x2 = x1 + extent;
    const auto y2 = y1 + extent;
    const auto thickness = juce::jmax (1.6f, 0.12f * side);

    g.drawLine (x1, y1, x2, y2, thickness);
    g.drawLine (x2, y1, x1, y2, thickness);
}
} // namespace

//==============================================================================
UnifiedButtonLookAndFeel::~UnifiedButtonLookAndFeel() = default;

void UnifiedButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                                     bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // An on button is drawn in the accent at alpha 0xad whatever backgroundColour it is given;
    // applyUnifiedButtonStyle sets buttonOnColourId to that same colour.
    const auto on = button.getToggleState();
    const auto base = brightenedForState (on ? Palette::accent.withAlpha ((juce::uint8) 0xad) : backgroundColour,
                                          shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown, 0.06f, 0.1f);

    // Inset by half a pixel plus a margin so the 1 px outline lies wholly inside the component;
    // jmax keeps the size non-negative on very small buttons.
    const juce::Rectangle<float> area (0.75f, 0.75f,
                                       juce::jmax (0.0f, (float) button.getWidth() - 1.5f),
                                       juce::jmax (0.0f, (float) button.getHeight() - 1.5f));
    // The radius is 30 % of the height, capped at 7 px: a 20 px button (area 18.5 high) gets 5.55.
    const auto corner = juce::jmin (7.0f, 0.3f * area.getHeight());

    // On buttons get a stronger gradient than off ones: lighter by 0.08 at the top against 0.04,
    // darker by 0.12 at the bottom against 0.2.
    g.setGradientFill (juce::ColourGradient::vertical (base.brighter (on ? 0.08f : 0.04f),
                                                       base.darker (on ? 0.12f : 0.2f), area));
    g.fillRoundedRectangle (area, corner);

    g.setColour (on ? Palette::accent.brighter (0.25f).withAlpha ((juce::uint8) 0xcc)
                    : Palette::panelLine.withAlpha ((juce::uint8) 0xb8));
    g.drawRoundedRectangle (area, corner, 1.0f);
}

juce::Font UnifiedButtonLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return UiTypography::font (clampedButtonFontSize (buttonHeight, 0.58f, 10.0f, 13.5f), Weight::medium);
}

void UnifiedButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();

    // Disabled buttons dim their text to alpha 0x66 instead of 0xf0.
    g.setColour (buttonTextColour (button).withAlpha ((juce::uint8) (button.isEnabled() ? 0xf0 : 0x66)));
    g.setFont (getTextButtonFont (button, h));
    // Padding of 8 px each side; drawFittedText keeps one line and may squash the text
    // horizontally to 86 % before it truncates.
    g.drawFittedText (button.getButtonText(), 8, 1, juce::jmax (0, w - 16), juce::jmax (0, h - 2),
                      juce::Justification::centred, 1, 0.86f);
}

UnifiedButtonLookAndFeel& getUnifiedButtonLookAndFeel()
{
    // Built on the first call and shared by every button styled through applyUnifiedButtonStyle.
    static UnifiedButtonLookAndFeel instance;
    return instance;
}

void applyUnifiedButtonStyle (juce::Button& button)
{
    button.setLookAndFeel (&getUnifiedButtonLookAndFeel());
    // Set on the button itself, so the drawing methods above find these colours whichever look is
    // asked.
    button.setColour (juce::TextButton::buttonColourId, Palette::panelInset);
    button.setColour (juce::TextButton::buttonOnColourId, Palette::accent.withAlpha ((juce::uint8) 0xad));
    button.setColour (juce::TextButton::textColourOffId, Palette::text);
    button.setColour (juce::TextButton::textColourOnId, Palette::text);
}

//==============================================================================
HelpButtonLookAndFeel::~HelpButtonLookAndFeel() = default;

void HelpButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                                  bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const juce::Rectangle<float> area (0.5f, 0.5f,
                                       juce::jmax (0.0f, (float) button.getWidth() - 1.0f),
                                       juce::jmax (0.0f, (float) button.getHeight() - 1.0f));
    // A smaller corner than the unified look (22 % of the height, at most 6 px), inset half a
    // pixel for the 0.9 px outline.
    const auto corner = juce::jmin (6.0f, 0.22f * area.getHeight());

    g.setColour (brightenedForState (backgroundColour, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown, 0.08f, 0.14f));
    g.fillRoundedRectangle (area, corner);

    // The outline takes the button's off text colour at lower alpha, so it follows whatever text
    // colour the button is given.
    g.setColour (button.findColour (juce::TextButton::textColourOffId).withAlpha ((juce::uint8) 0x8f));
    g.drawRoundedRectangle (area, corner, 0.9f);
}

juce::Font HelpButtonLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return UiTypography::font (clampedButtonFontSize (buttonHeight, 0.62f, 11.0f, 15.0f), Weight::medium);
}

void HelpButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto text = button.getButtonText();
    const auto colour = buttonTextColour (button);

    // Only exact matches become glyphs: "i" the info sign, "x" or U+00D7 the cross; any other text
    // falls through and is drawn with the font.
    if (text == "i")
    {
        g.setColour (colour.withAlpha ((juce::uint8) 0xf5));
        drawHelpGlyph (g, helpGlyphSquare (button));
        return;
    }

    if (text == "x" || text == juce::String::charToString ((juce::juce_wchar) 0x00d7))
    {
        g.setColour (colour.withAlpha ((juce::uint8) 0xf5));
        drawCloseGlyph (g, helpGlyphSquare (button));
        return;
    }

    const auto w = button.getWidth();
    const auto h = button.getHeight();

    g.setColour (colour);
    g.setFont (getTextButtonFont (button, h));
    // Narrower padding than the unified look, 2 px, and a squash limit of 82 %.
    g.drawFittedText (text, 2, 1, juce::jmax (0, w - 4), juce::jmax (0, h - 2), juce::Justification::centred, 1, 0.82f);
}

//==============================================================================
WarningTooltipLookAndFeel::WarningTooltipLookAndFeel()
{
    // The tooltip's own colours; drawTooltip reads the text colour back through findColour.
    setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (0xff17131d));
    setColour (juce::TooltipWindow::textColourId, juce::Colours::white.withAlpha ((juce::uint8) 0xeb));
    setColour (juce::TooltipWindow::outlineColourId, juce::Colour (0xff51415f));
}

WarningTooltipLookAndFeel::~WarningTooltipLookAndFeel() = default;

void WarningTooltipLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const juce::String marker ("[warning]");

    // Tips without the marker are drawn exactly as the base look draws them.
    if (! text.startsWith (marker))
    {
        UiTypography::LookAndFeel::drawTooltip (g, text, width, height);
        return;
    }

    drawTooltipFrame (g, width, height);

    // Icon column on the left, message beside it; both give way as the tip narrows.
    const auto available = juce::jmax (0, width - 16);
    // For a 100 px wide tip: available 84, icon 24, gap 2, text 58; at 30 px, available 14 leaves
    // an icon of 14 and no gap or text.
    const auto iconWidth = juce::jmin (24, available);
    const auto gap = juce::jmin (2, available - iconWidth);
    const auto textWidth = available - iconWidth - gap;
    const auto contentHeight = juce::jmax (0, height - 8);

    // The sign is set in the system's default bold face, not in Inter.
    g.setColour (juce::Colour (0xffffc928));
    g.setFont (juce::Font (juce::FontOptions (16.0f, juce::Font::bold)));
    g.drawText (juce::String::charToString ((juce::juce_wchar) 0x26a0), 8, 4, iconWidth, contentHeight,
                juce::Justification::centred);

    g.setColour (findColour (juce::TooltipWindow::textColourId));
    g.setFont (UiTypography::font (13.0f, Weight::regular));
    // The marker is cut off and leading white space trimmed; the message may wrap to four lines
    // and squash to 90 %, starting just right of the icon.
    g.drawFittedText (text.substring (marker.length()).trimStart(), 8 + iconWidth + gap, 4, textWidth, contentHeight,
                      juce::Justification::centredLeft, 4, 0.9f);
}
