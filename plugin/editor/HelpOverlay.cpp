/*
 * Paints the help panel over the editor window: a dimmed backdrop, a framed panel, a title, the
 * six help rows in one or two columns, and the release text at the foot. layOut has to run before
 * paint, because it stores the content area, the panel and the small and twoColumns choices in
 * geometry, and places footerText and the link only while the overlay is visible. paint reads only
 * that stored geometry, so a change of size or visibility needs a fresh layOut. Rows are drawn
 * top-down, each one taking its height from the area that remains.
 */
#include "HelpOverlay.h"

#include "Palette.h"
#include "typography.h"

#include <cmath>

namespace
{
struct HelpRow
{
    const char* title;
    const char* longText;  // two columns
    const char* shortText; // one column
};

// The six things a user touches, in reading order; the first three fill the left column.
const HelpRow helpRows[] {
    { "Position", "Live pedal value. Direct MIDI and Host Control both act on Position.",
      "Live pedal value. Direct MIDI and Host Control act on Position." },
    { "Direct MIDI", "Learns a MIDI expression pedal and drives Position. Right-click Learn to calibrate the pedal's range.",
      "Learns a MIDI pedal to drive Position. Right-click Learn to calibrate its range." },
    { "Host Control", "Appears when the host controls Position through automation or parameter control.",
      "Appears when the host controls Position." },
    { "Response", "Shapes how pedal movement becomes volume movement.",
      "Shapes how pedal movement becomes volume movement." },
    { "Reverse", "Flips the response direction. Reverse belongs to Response.",
      "Flips the response direction. Reverse belongs to Response." },
    { "Range", "Sets the output level range: quietest heel value to loudest toe value.",
      "Sets the output level range from heel to toe." },
};

// Pixel sizes for one row. A row uses titleHeight, then lines times lineHeight, then gap.
struct RowStyle
{
    int titleHeight;
    int lineHeight;
    int gap;
    float titleSize;
    float textSize;
    int lines;
};

// Draws a row at the top of area and removes what it used; a row that no longer fits is left out.
void drawHelpRow (juce::Graphics& g, juce::Rectangle<int>& area, const juce::String& title, const juce::String& text,
                  const RowStyle& style)
{
    // A row needs room for its title and at least one text line. With the small style that is 13 +
    // 12 = 25 px, so later rows drop out first as the panel shrinks.
    if (area.getHeight() < style.titleHeight + style.lineHeight)
        return;

    g.setColour (Palette::accent.withAlpha ((juce::uint8) 0xf0));
    g.setFont (juce::Font (UiTypography::options (style.titleSize)));
    g.drawFittedText (title, area.removeFromTop (juce::jmin (style.titleHeight, area.getHeight())),
                      juce::Justification::centredLeft, 1);

    g.setColour (Palette::text.withAlpha ((juce::uint8) 0xeb));
    g.setFont (UiTypography::font (style.textSize, UiTypography::Weight::regular));
    // The body text may be squeezed to 88% width before drawFittedText shortens it.
    g.drawFittedText (text, area.removeFromTop (juce::jmin (style.lines * style.lineHeight, area.getHeight())),
                      juce::Justification::topLeft, style.lines, 0.88f);

    area.removeFromTop (juce::jmin (style.gap, area.getHeight()));
}

juce::Font footerFont()
{
    return UiTypography::font (11.5f, UiTypography::Weight::regular);
}

int roundedUpWidth (const juce::String& text)
{
    // Rounded up so the footer rectangle never clips the last glyph.
    return (int) std::ceil (juce::GlyphArrangement::getStringBounds (footerFont(), text).getWidth());
}
} // namespace

HelpOverlay::HelpOverlay()
{
    // Clicks on it reach the window beneath, as they did on the window's own drawing.
    setInterceptsMouseClicks (false, false);
}

HelpOverlay::~HelpOverlay() = default;

juce::String HelpOverlay::getReleaseFooterPrefix()
{
    return "v" + juce::String (JucePlugin_VersionString) + " " + juce::String::charToString ((juce::juce_wchar) 0x2022) + " ";
}

void HelpOverlay::layOut (juce::Rectangle<int> content, juce::Rectangle<int> support, juce::HyperlinkButton& link)
{
    geometry.content = content;

    // The panel keeps 26 px from the content's top and bottom. Content under 53 px tall gives
    // bottom == top, a panel of zero height. For example, y 0 and height 400 give top 26 and
    // bottom 374.
    const auto top = content.getY() + 26;
    auto bottom = content.getHeight() >= 53 ? content.getBottom() - 26 : top;

    // The Support button stays usable while the help is open, so the panel ends above it.
    if (support.getWidth() > 0 && support.getHeight() > 0 && support.getY() > top && support.getY() - 10 < bottom)
        bottom = support.getY() - 10;

    geometry.panel = { content.getX() + 22, top, juce::jmax (0, content.getWidth() - 44), juce::jmax (0, bottom - top) };
    // A 540 x 300 panel is small and still gets two columns. A tall panel, 520 px or more, always
    // stacks its rows in one column.
    geometry.small = geometry.panel.getWidth() < 560 || geometry.panel.getHeight() < 360;
    geometry.twoColumns = geometry.panel.getWidth() >= 520 && geometry.panel.getHeight() < 520;

    // Cleared first, so a hidden overlay ends with an empty footerText, which paint skips, and a
    // link with no room.
    footerText = {};
    link.setBounds ({});

    if (! isVisible())
        return;

    const auto small = geometry.small;
    const auto prefixWidth = roundedUpWidth (getReleaseFooterPrefix());
    const auto linkWidth = roundedUpWidth (link.getButtonText());

    // This matches inner's left edge in paint: panel x (content + 22), plus margin, plus 12, gives
    // content + 34 + margin.
    const auto x = content.getX() + 34 + (small ? 0 : 8);
    const auto y = geometry.panel.getBottom() - 32 + (small ? 8 : 0);
    const auto height = small ? 16 : 20;

    footerText = { x, y, prefixWidth + 2, height };

    // The link ends where the panel's text area does, however long the version text.
    const auto linkX = footerText.getRight();
    // The link's right edge lands at the panel's right minus 12 minus twice the margin. Its width
    // is its text plus 8, capped by that, and never negative.
    const auto available = geometry.panel.getWidth() + x - linkX - 24 - (small ? 0 : 16);
    link.setBounds (linkX, y, juce::jmax (0, juce::jmin (linkWidth + 8, available)), height);
}

void HelpOverlay::paint (juce::Graphics& g)
{
    const auto& content = geometry.content;
    const auto& panel = geometry.panel;
    const auto small = geometry.small;
    const auto margin = small ? 0 : 8;

    // Inset one pixel with the same 7 px corner as the editor's content frame, so the dimming
    // covers it exactly.
    g.setColour (Palette::black.withAlpha ((juce::uint8) 0xe6));
    g.fillRoundedRectangle (juce::Rectangle<int> (content.getX() + 1, content.getY() + 1,
                                                  juce::jmax (0, content.getWidth() - 2), juce::jmax (0, content.getHeight() - 2)).toFloat(),
                            7.0f);

    g.setColour (Palette::surface.withAlpha ((juce::uint8) 0xfc));
    g.fillRoundedRectangle (panel.toFloat(), 8.0f);
    g.setColour (Palette::accent.withAlpha ((juce::uint8) 0xb2));
    g.drawRoundedRectangle (panel.toFloat(), 8.0f, 1.2f);

    // The text area is the panel less 12 px left and right, 10 px top and bottom, plus the margin
    // on every side.
    juce::Rectangle<int> inner (panel.getX() + margin + 12, panel.getY() + margin + 10,
                                juce::jmax (0, panel.getWidth() - 2 * margin - 24),
                                juce::jmax (0, panel.getHeight() - 2 * margin - 20));

    g.setColour (Palette::accent);
    g.setFont (juce::Font (UiTypography::options (small ? 16.0f : 22.0f)));
    g.drawFittedText ("Treadmoor Help", inner.removeFromTop (small ? 21 : 30), juce::Justification::centredLeft, 1);
    inner.removeFromTop (small ? 4 : 10);

    // Two columns have room for the long texts on two lines; one column gets the short ones on one line.
    const RowStyle style { small ? 13 : 17, small ? 12 : 16, small ? 4 : 9, small ? 10.6f : 12.5f, small ? 10.2f : 12.6f,
                           geometry.twoColumns ? 2 : 1 };

    if (geometry.twoColumns)
    {
        const auto columnGap = small ? 18 : 26;

        // The left column takes half of what the gap leaves, clamped so a narrow panel gives zero.
        // For example, width 500 and gap 26 give columns of 237 px.
        auto left = inner.removeFromLeft (juce::jlimit (0, inner.getWidth(), (inner.getWidth() - columnGap) / 2));
        inner.removeFromLeft (juce::jmin (inner.getWidth(), columnGap));

        for (size_t i = 0; i < std::size (helpRows); ++i)
            drawHelpRow (g, i < 3 ? left : inner, helpRows[i].title, helpRows[i].longText, style);
    }
    else
    {
        for (const auto& row : helpRows)
            drawHelpRow (g, inner, row.title, row.shortText, style);
    }

    if (! footerText.isEmpty())
    {
        g.setColour (Palette::mutedText.withAlpha ((juce::uint8) 0xad));
        g.setFont (footerFont());
        // Only the prefix is painted here; the link button to its right draws its own text.
        g.drawText (getReleaseFooterPrefix(), footerText.toFloat(), juce::Justification::centredLeft, true);
    }
}
