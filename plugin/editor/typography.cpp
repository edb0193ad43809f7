/*
 * Loads the three embedded Inter faces once per process into a table indexed by Weight. If any
 * face fails to load or is not named Inter, every weight falls back to one system sans-serif face,
 * and the fallback is logged to stderr. font() and options() build fonts from that table with
 * tabular figures. Most LookAndFeel overrides take the size and horizontal squeeze that
 * LookAndFeel_V4 would use and swap in one of the three weights. Text editors are converted on
 * their first background paint, and each tooltip is laid out twice: once to size its window and
 * once to draw it.
 */
#include "typography.h"
#include "typographyFaces.h"

#include "TreadmoorFonts.h"

#include <iostream>

namespace UiTypography
{
namespace
{
// JUCE dereferences the result of a failed load, so it only gets data that starts like a TrueType
// or OpenType font; anything else counts as a face that could not be made.
juce::Typeface::Ptr createTypeface (const detail::FontFile& file)
{
    // Null data, or data shorter than 12 bytes, is refused before its first four bytes are read as
    // a big-endian tag.
    if (file.data == nullptr || file.size < 12)
        return nullptr;

    const auto version = juce::ByteOrder::bigEndianInt (file.data);

    // Only the three tags listed pass; a zero-filled buffer or any other format returns nullptr
    // here and never reaches JUCE.
    if (version != 0x00010000 && version != 0x74727565 /* true */ && version != 0x4f54544f /* OTTO */)
        return nullptr;

    return juce::Typeface::createSystemTypefaceFor (file.data, file.size);
}
} // namespace

namespace detail
{
// Each file goes into the slot of its own index. The table is returned unchanged only when all
// three load and each reports the family name Inter.
FaceTable loadFaces (const std::array<FontFile, 3>& files)
{
    FaceTable table;
    auto allInter = true;

    for (size_t i = 0; i < files.size(); ++i)
    {
        table[i] = createTypeface (files[i]);
        allInter = allInter && table[i] != nullptr && table[i]->getName() == "Inter";
    }

    if (allInter)
        return table;

    // One face for every weight: a half-Inter UI would look more broken than a consistent fallback.
    // Many Linux systems have no Arial; they get their default sans-serif face instead.
    auto fallback = juce::Typeface::createSystemTypefaceFor (juce::Font (juce::FontOptions ("Arial", "Regular", 14.0f)));

    // This face may also come back null; then every slot holds null, and optionsFor falls back to
    // default FontOptions.
    if (fallback == nullptr)
        fallback = juce::Font::getDefaultTypefaceForFont (juce::Font (juce::FontOptions (juce::Font::getDefaultSansSerifFontName(), "Regular", 14.0f)));

    table.fill (fallback);

    // The log names the face actually used, or the default sans-serif name when no face could be
    // made.
    const auto fallbackName = fallback != nullptr ? fallback->getName() : juce::Font::getDefaultSansSerifFontName();
    std::cerr << "Inter unavailable; UI fallback: " << fallbackName.toStdString() << std::endl;
    return table;
}

const FaceTable& faces()
{
    // A function-local static, so the faces load on the first call only, and the language makes
    // that first initialisation thread-safe. The order of the three entries must match the values
    // of Weight.
    static const FaceTable table = loadFaces ({ {
        { TreadmoorFonts::InterRegular_ttf, (size_t) TreadmoorFonts::InterRegular_ttfSize },
        { TreadmoorFonts::InterMedium_ttf, (size_t) TreadmoorFonts::InterMedium_ttfSize },
        { TreadmoorFonts::InterSemiBold_ttf, (size_t) TreadmoorFonts::InterSemiBold_ttfSize },
    } });

    return table;
}
} // namespace detail

namespace
{
const juce::Typeface::Ptr& face (Weight weight)
{
    // The Weight value is the array index: regular, medium and semibold are slots 0, 1 and 2.
    return detail::faces()[(size_t) weight];
}

juce::FontOptions optionsFor (float height, Weight weight)
{
    // Built from the face itself, which brings its family and style names: JUCE asserts when a typeface
    // is put into options that already name a style, as default options do.
    const auto& typeface = face (weight);
    // With a null face, default options are used, so text still renders at the requested height in
    // JUCE's default face.
    const auto base = typeface != nullptr ? juce::FontOptions (typeface) : juce::FontOptions{};
    // "tnum" gives every digit the same advance width.
    return base.withHeight (height).withFeatureSetting ({ "tnum", 1 });
}

// The base class's choice of size and squeeze, set in one of our weights.
juce::Font restyled (const juce::Font& base, Weight weight)
{
    // A base font 15 high with horizontal scale 0.9 becomes a 15-high font in the chosen weight,
    // still scaled to 0.9.
    return font (base.getHeight(), weight).withHorizontalScale (base.getHorizontalScale());
}

bool isOneOfOurFaces (const juce::Typeface::Ptr& typeface)
{
    const auto& table = detail::faces();
    // Compares pointers, so only the typeface objects held in the table count; a separately
    // created Inter face does not match.
    return std::find (table.begin(), table.end(), typeface) != table.end();
}

Weight weightOfFace (const juce::Typeface::Ptr& typeface)
{
    // A face that is neither the semibold nor the medium one, including foreign faces, counts as
    // regular. When every slot holds the same fallback, semibold wins.
    if (typeface == face (Weight::semibold))
        return Weight::semibold;

    return typeface == face (Weight::medium) ? Weight::medium : Weight::regular;
}

juce::TextLayout tooltipLayout (const juce::String& text, juce::Colour colour)
{
    juce::AttributedString string;
    string.setJustification (juce::Justification::centred);
    string.append (text, font (13.0f, Weight::regular), colour);

    juce::TextLayout layout;
    // Lines are balanced within 400 pixels. getTooltipBounds and drawTooltip both rebuild this
    // same layout, so the window is sized for exactly what gets drawn.
    layout.createLayoutWithBalancedLineLengths (string, 400.0f);
    return layout;
}

float toggleFontSize (const juce::ToggleButton& button)
{
    // Three quarters of the button height, capped at 15: a 16-high button gets 12, a 24-high one
    // gets 15.
    return juce::jmin (15.0f, (float) button.getHeight() * 0.75f);
}
} // namespace

juce::Font font (float height, Weight weight)
{
    return juce::Font (optionsFor (height, weight));
}

juce::FontOptions options (float height)
{
    return optionsFor (height, Weight::semibold);
}

juce::Rectangle<int> tooltipBoundsFor (juce::Point<float> layoutSize, juce::Point<int> screenPos,
                                       juce::Rectangle<int> parentArea)
{
    // The window is the layout plus 14 pixels of width and 6 of height.
    const auto w = (int) layoutSize.x + 14;
    const auto h = (int) layoutSize.y + 6;

    // With the parent centre at (500, 400), the pointer at (700, 300) and a 100 by 20 layout, w is
    // 114 and h is 26. The pointer is right of centre, so x = 700 - 126 = 574. It is above centre,
    // so y = 306. The result is then kept inside parentArea.
    return juce::Rectangle<int> (screenPos.x > parentArea.getCentreX() ? screenPos.x - (w + 12) : screenPos.x + 24,
                                 screenPos.y > parentArea.getCentreY() ? screenPos.y - (h + 6) : screenPos.y + 6,
                                 w, h)
        .constrainedWithin (parentArea);
}

//==============================================================================
LookAndFeel::~LookAndFeel() = default;

juce::Typeface::Ptr LookAndFeel::getTypefaceForFont (const juce::Font& f)
{
    // Bold fonts map to semibold and every other font to regular; medium is reached only through
    // explicit font() calls.
    return face (f.isBold() ? Weight::semibold : Weight::regular);
}

juce::Font LookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    return restyled (LookAndFeel_V4::getTextButtonFont (button, buttonHeight), Weight::medium);
}

void LookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                    bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto fontSize = toggleFontSize (button);
    const auto tickWidth = fontSize * 1.1f;

    // The tick box is a square 1.1 times the font size, inset 4 pixels from the left and centred
    // vertically.
    drawTickBox (g, button, 4.0f, ((float) button.getHeight() - tickWidth) * 0.5f, tickWidth, tickWidth,
                 button.getToggleState(), button.isEnabled(), shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (font (fontSize, Weight::medium));

    if (! button.isEnabled())
        g.setOpacity (0.5f);

    // Text starts 10 pixels past the tick box's rounded width, keeps 2 pixels clear on the right,
    // and may wrap to 10 lines.
    g.drawFittedText (button.getButtonText(),
                      button.getLocalBounds().withTrimmedLeft (juce::roundToInt (tickWidth) + 10).withTrimmedRight (2),
                      juce::Justification::centredLeft, 10);
}

void LookAndFeel::changeToggleButtonWidthToFitText (juce::ToggleButton& button)
{
    const auto fontSize = toggleFontSize (button);
    const auto textWidth = juce::GlyphArrangement::getStringWidthInt (font (fontSize, Weight::medium), button.getButtonText());

    // The extra 14 pixels match the 4-pixel inset and 10-pixel gap that drawToggleButton leaves
    // before the text.
    button.setSize (textWidth + juce::roundToInt (fontSize * 1.1f) + 14, button.getHeight());
}

juce::Font LookAndFeel::getAlertWindowTitleFont()
{
    return restyled (LookAndFeel_V4::getAlertWindowTitleFont(), Weight::semibold);
}

juce::Font LookAndFeel::getAlertWindowMessageFont()
{
    return restyled (LookAndFeel_V4::getAlertWindowMessageFont(), Weight::regular);
}

juce::Font LookAndFeel::getAlertWindowFont()
{
    return restyled (LookAndFeel_V4::getAlertWindowFont(), Weight::regular);
}

void LookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // Text editors pick their font before any look-and-feel is asked, so convert them on first paint;
    // once in Inter they are left alone.
    const auto current = editor.getFont();

    // Passing true also makes this the editor's font for text typed later. Its typeface is then
    // one of ours, so later paints skip the conversion.
    if (! isOneOfOurFaces (current.getTypefacePtr()))
        editor.applyFontToAllText (font (current.getHeight(), Weight::medium).withHorizontalScale (current.getHorizontalScale()), true);

    LookAndFeel_V4::fillTextEditorBackground (g, width, height, editor);
}

juce::Font LookAndFeel::getPopupMenuFont()
{
    return restyled (LookAndFeel_V4::getPopupMenuFont(), Weight::regular);
}

juce::Font LookAndFeel::getMenuBarFont (juce::MenuBarComponent& menuBar, int itemIndex, const juce::String& itemText)
{
    return restyled (LookAndFeel_V4::getMenuBarFont (menuBar, itemIndex, itemText), Weight::medium);
}

juce::Font LookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    return restyled (LookAndFeel_V4::getComboBoxFont (box), Weight::medium);
}

juce::Font LookAndFeel::getLabelFont (juce::Label& label)
{
    const auto own = label.getFont();

    // Labels inside a slider, such as its text box, always use medium, whatever their own font.
    if (dynamic_cast<juce::Slider*> (label.getParentComponent()) != nullptr)
        return restyled (own, Weight::medium);

    if (own.isBold())
        return restyled (own, Weight::semibold);

    // A non-bold label keeps its weight when its face is one of ours; any other face becomes
    // regular.
    return restyled (own, weightOfFace (own.getTypefacePtr()));
}

juce::Font LookAndFeel::getSliderPopupFont (juce::Slider& slider)
{
    return restyled (LookAndFeel_V4::getSliderPopupFont (slider), Weight::medium);
}

juce::Rectangle<int> LookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                    juce::Rectangle<int> parentArea)
{
    const auto layout = tooltipLayout (tipText, findColour (juce::TooltipWindow::textColourId));
    return tooltipBoundsFor ({ layout.getWidth(), layout.getHeight() }, screenPos, parentArea);
}

void LookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    drawTooltipFrame (g, width, height);
    tooltipLayout (text, findColour (juce::TooltipWindow::textColourId)).draw (g, { (float) width, (float) height });
}

void LookAndFeel::drawTooltipFrame (juce::Graphics& g, int width, int height)
{
    const juce::Rectangle<float> bounds ((float) width, (float) height);
    const auto cornerSize = 5.0f;

    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds, cornerSize);

    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRoundedRectangle (bounds.reduced (0.5f), cornerSize, 1.0f);
}

juce::Font LookAndFeel::getTabButtonFont (juce::TabBarButton& button, float height)
{
    return restyled (LookAndFeel_V4::getTabButtonFont (button, height), Weight::semibold);
}
} // namespace UiTypography
