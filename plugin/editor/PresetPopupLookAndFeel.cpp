/*
 * Supplies the popup styling as one shared instance and gives getPopupMenuFont the same font the
 * rows are drawn with. drawPopupMenuBackground paints the fill and a one-pixel border.
 * drawPopupMenuItem lays each row out as a tick column, text and an optional submenu arrow, and
 * dims inactive rows. getOptionsForComboBoxPopupMenu keeps combo box menus inside the plug-in
 * window, in a single column.
 */
#include "PresetPopupLookAndFeel.h"

#include "Palette.h"

juce::Font getPopupMenuItemFont()
{
    return UiTypography::font (14.0f, UiTypography::Weight::medium);
}

namespace
{
class PresetPopupLookAndFeel : public UiTypography::LookAndFeel
{
public:
    PresetPopupLookAndFeel()
    {
        setColour (juce::PopupMenu::backgroundColourId, Palette::panelInset);
        setColour (juce::PopupMenu::textColourId, Palette::text.withAlpha ((juce::uint8) 0xf0));
        setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::accent.withAlpha ((juce::uint8) 0x33));
        setColour (juce::PopupMenu::highlightedTextColourId, Palette::text);
    }

    ~PresetPopupLookAndFeel() override = default;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override
    {
        g.fillAll (Palette::panelInset);

        g.setColour (Palette::panelLine.withAlpha ((juce::uint8) 0xdb));
        // The half-pixel inset puts the one-pixel stroke on whole pixels inside the bounds; jmax
        // keeps a zero-size menu from giving a negative rectangle.
        g.drawRect (juce::Rectangle<float> (0.5f, 0.5f, (float) juce::jmax (width - 1, 0), (float) juce::jmax (height - 1, 0)), 1.0f);
    }

    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable*, const juce::Colour* textColour) override
    {
        const auto x = area.getX();
        const auto y = area.getY();
        const auto w = area.getWidth();
        const auto h = area.getHeight();

        if (isSeparator)
        {
            // The rule spans the row less 10 pixels on each side, centred; for w = 200 it is 180
            // long and starts at x + 10.
            const auto length = juce::jmax (0, w - 20);
            g.setColour (Palette::panelLine.withAlpha ((juce::uint8) 0xa3));
            g.fillRect (x + w / 2 - length / 2, y + h / 2, length, 1);
            return;
        }

        // The highlight and tick backgrounds sit 4 pixels in from the sides and 2 pixels in from
        // the top and bottom.
        const juce::Rectangle<float> inner ((float) (x + 4), (float) (y + 2), (float) juce::jmax (0, w - 8), (float) juce::jmax (0, h - 4));

        if (isActive && isHighlighted)
        {
            g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x33));
            g.fillRoundedRectangle (inner, 4.0f);
            g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x94));
            g.fillRoundedRectangle (inner.withWidth (3.0f), 1.5f);
        }
        else if (isTicked)
        {
            g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x17));
            g.fillRoundedRectangle (inner, 4.0f);
        }

        // Ten pixels of margin on each side leave the columns; the tick takes up to 18 of them and
        // the text the rest. For w = 200 the text is 162 wide and starts at x + 28.
        const auto height = juce::jmax (h, 0);
        const auto columns = juce::jmax (0, w - 20);
        const auto tickWidth = juce::jmin (columns, 18);
        auto textWidth = columns - tickWidth;

        // A colour passed in by the menu wins; otherwise the highlighted row gets the full text
        // colour and other rows slightly less.
        auto ink = textColour != nullptr ? *textColour
                                         : (isHighlighted ? Palette::text : Palette::text.withAlpha ((juce::uint8) 0xeb));

        if (! isActive)
            ink = ink.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) ink.getAlpha() * 0.45f)));

        if (isTicked)
        {
            // The check mark fits the tick column less 6 pixels and runs from y + 8 to 8 pixels
            // above the row's bottom; a row shorter than 16 pixels gives a flat mark.
            const auto span = (float) juce::jmax (0, tickWidth - 6);
            const auto left = (float) (x + 13);
            const auto top = (float) (y + 8);
            const auto drop = (float) juce::jmax (0, height - 16);

            juce::Path tick;
            tick.startNewSubPath (left, top + 0.5f * drop);
            tick.lineTo (left + 0.38f * span, top + drop);
            tick.lineTo (left + span, top);

            g.setColour (Palette::accent.withAlpha ((juce::uint8) (isActive ? 0xf5 : 0x73)));
            g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        if (hasSubMenu)
        {
            const auto arrowWidth = juce::jmin (textWidth, 14);
            // The arrow sits at the right end of the columns, and its width is taken out of the
            // text's width, so the text is fitted before it reaches the arrow.
            const auto arrowX = (float) (x + 10 + columns - arrowWidth + 3);
            const auto top = (float) (y + 9);
            const auto arrowHeight = (float) juce::jmax (0, height - 18);

            juce::Path arrow;
            arrow.startNewSubPath (arrowX, top);
            arrow.lineTo (arrowX + (float) juce::jmax (0, arrowWidth - 6), top + 0.5f * arrowHeight);
            arrow.lineTo (arrowX, top + arrowHeight);

            g.setColour (ink);
            g.strokePath (arrow, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

            textWidth -= arrowWidth;
        }

        const auto textX = x + tickWidth + 10;

        g.setColour (ink);
        g.setFont (getPopupMenuItemFont());
        // The text may be squeezed to 85 percent width on one line before drawFittedText shortens
        // it.
        g.drawFittedText (text, textX, y, textWidth, height, juce::Justification::centredLeft, 1, 0.85f);

        if (shortcutKeyText.isNotEmpty())
        {
            const auto alpha = juce::jmin (255, juce::roundToInt ((float) Palette::mutedText.getAlpha() * (isActive ? 0.88f : 0.4f)));
            g.setColour (Palette::mutedText.withAlpha ((juce::uint8) alpha));
            g.setFont (UiTypography::font (11.5f, UiTypography::Weight::regular));
            // The shortcut is drawn right-aligned over the same area as the item text, and fainter
            // on inactive rows.
            g.drawText (shortcutKeyText, juce::Rectangle<float> ((float) textX, (float) y, (float) textWidth, (float) height),
                        juce::Justification::centredRight, true);
        }
    }

    juce::Font getPopupMenuFont() override
    {
        // Menu item sizes computed from this font then match the text that drawPopupMenuItem
        // paints.
        return getPopupMenuItemFont();
    }

    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label) override
    {
        // Menus open inside the plug-in's window (hosts may not allow windows of their own), at least
        // wide enough for the longest preset name, as one list.
        return juce::LookAndFeel_V2::getOptionsForComboBoxPopupMenu (box, label)
            .withParentComponent (box.getTopLevelComponent())
            .withMinimumWidth (juce::jmax (box.getWidth(), 190))
            .withMaximumNumColumns (1);
    }
};
} // namespace

UiTypography::LookAndFeel& getPresetPopupLookAndFeel()
{
    // The instance is built on the first call and destroyed at static teardown, so every caller
    // shares this one.
    static PresetPopupLookAndFeel lookAndFeel;
    return lookAndFeel;
}
