/*
 * Tests that UiTypography::LookAndFeel gives standard JUCE widgets fonts taken from the shared
 * table of Inter faces, with the weight chosen by what each widget asked for. Most tests ask the
 * look-and-feel for a widget's font and compare the typeface pointer with the table entry for the
 * expected weight, then check the height. The drawing tests render through the look-and-feel and
 * compare the pixels with a hand-drawn image or with colour samples. Any component given the
 * look-and-feel is set back to nullptr before the test ends, so nothing still points at it when it
 * is destroyed.
 */
#include "GuiTestSupport.h"
#include "editor/typography.h"
#include "editor/typographyFaces.h"

#include <gtest/gtest.h>

using UiTypography::Weight;

namespace
{
// Indexes the face table with the weight's enum value, so this relies on Weight values being the
// table positions. The comparison is by pointer, so a different face object with the same name
// would still fail.
const juce::Typeface::Ptr& faceOf (Weight weight)
{
    return UiTypography::detail::faces()[(size_t) weight];
}

// A font passes only when it uses the very face object for that weight and has exactly the given
// height.
void expectFont (const juce::Font& font, Weight weight, float height)
{
    EXPECT_EQ (font.getTypefacePtr(), faceOf (weight));
    EXPECT_FLOAT_EQ (font.getHeight(), height);
}
} // namespace

TEST (TypographyLookAndFeel, LabelsKeepTheirSizeAndGetAnInterWeight)
{
    UiTypography::LookAndFeel lookAndFeel;

    juce::Label inter;
    inter.setFont (UiTypography::font (13.0f, Weight::medium));
    expectFont (lookAndFeel.getLabelFont (inter), Weight::medium, 13.0f);

    juce::Label interSemiBold;
    interSemiBold.setFont (UiTypography::font (11.0f, Weight::semibold));
    expectFont (lookAndFeel.getLabelFont (interSemiBold), Weight::semibold, 11.0f);

    juce::Label bold;
    // A JUCE bold request with no Inter face becomes SemiBold. The 15-pixel height is kept.
    bold.setFont (juce::Font (juce::FontOptions (15.0f, juce::Font::bold)));
    expectFont (lookAndFeel.getLabelFont (bold), Weight::semibold, 15.0f);

    juce::Label plain;
    // The plain font maps to Regular, and its 0.8 horizontal scale must come through unchanged.
    plain.setFont (juce::Font (juce::FontOptions (17.0f).withHorizontalScale (0.8f)));
    const auto plainFont = lookAndFeel.getLabelFont (plain);
    expectFont (plainFont, Weight::regular, 17.0f);
    EXPECT_FLOAT_EQ (plainFont.getHorizontalScale(), 0.8f);

    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::TextBoxLeft);
    slider.setLookAndFeel (&lookAndFeel);
    // The slider's first child is taken as its text box. The ASSERT stops the test if it is not a
    // label, before it is dereferenced.
    auto* textBox = dynamic_cast<juce::Label*> (slider.getChildComponent (0));
    ASSERT_NE (textBox, nullptr);
    // The expected height is the label's own height, so only the Medium weight is checked here.
    expectFont (lookAndFeel.getLabelFont (*textBox), Weight::medium, textBox->getFont().getHeight());
    slider.setLookAndFeel (nullptr);
}

TEST (TypographyLookAndFeel, StandardWidgetsGetTheirSizesInInter)
{
    UiTypography::LookAndFeel lookAndFeel;
    juce::TextButton button;
    juce::ComboBox box;
    box.setSize (120, 20);

    // The same button asked at heights 20 and 40 gets 12 and 16, so the size follows the height
    // that is passed in.
    expectFont (lookAndFeel.getTextButtonFont (button, 20), Weight::medium, 12.0f);
    expectFont (lookAndFeel.getTextButtonFont (button, 40), Weight::medium, 16.0f);
    expectFont (lookAndFeel.getComboBoxFont (box), Weight::medium, 16.0f);
    expectFont (lookAndFeel.getPopupMenuFont(), Weight::regular, 17.0f);
    expectFont (lookAndFeel.getAlertWindowTitleFont(), Weight::semibold, 18.0f);
    expectFont (lookAndFeel.getAlertWindowMessageFont(), Weight::regular, 16.0f);
    expectFont (lookAndFeel.getAlertWindowFont(), Weight::regular, 14.0f);
}

TEST (TypographyLookAndFeel, BoldFontsAskingForATypefaceGetSemiBoldOthersRegular)
{
    UiTypography::LookAndFeel lookAndFeel;

    // Both the bold flag and a "Bold Italic" style name count as bold. A "SemiBold" style name
    // without the flag is not bold, so that request gets Regular even though it names Inter.
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (juce::FontOptions (12.0f, juce::Font::bold))), faceOf (Weight::semibold));
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (juce::FontOptions ("Serif", "Bold Italic", 12.0f))), faceOf (Weight::semibold));
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (juce::FontOptions ("Inter", "SemiBold", 12.0f))), faceOf (Weight::regular));
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (juce::FontOptions (12.0f))), faceOf (Weight::regular));
}

namespace
{
// Records the tick box instead of drawing it, so the text can be compared on its own.
class TickBoxRecorder : public UiTypography::LookAndFeel
{
public:
    // Keeps the rectangle it is given and draws nothing, so the rendered toggle holds only its
    // text.
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool, bool, bool, bool) override
    {
        tickBox = { x, y, w, h };
    }

    // Stays empty until the toggle is drawn.
    juce::Rectangle<float> tickBox;
};
} // namespace

TEST (TypographyLookAndFeel, ToggleButtonTextIsMedium15At20PixelsHigh)
{
    TickBoxRecorder lookAndFeel;
    juce::ToggleButton toggle ("Reverse pedal");
    toggle.setLookAndFeel (&lookAndFeel);
    toggle.setBounds (0, 0, 160, 20);

    const auto drawn = GuiTestSupport::render (toggle, juce::Colours::black);
    // On a toggle 20 high, the tick box is 16.5 square at (4, 1.75).
    EXPECT_EQ (lookAndFeel.tickBox, juce::Rectangle<float> (4.0f, 1.75f, 16.5f, 16.5f));

    // The text starts 10 pixels past the rounded tick width (JUCE rounds 16.5 to the even 16).
    const auto tickWidth = juce::roundToInt (16.5f);
    const auto expected = GuiTestSupport::render (160, 20, juce::Colours::black, [&] (juce::Graphics& g)
    {
        g.setColour (toggle.findColour (juce::ToggleButton::textColourId));
        g.setFont (UiTypography::font (15.0f, Weight::medium));
        // With tickWidth 16, the text box starts at x 26 and is 132 wide, 2 pixels short of the
        // toggle's right edge.
        g.drawFittedText ("Reverse pedal", juce::Rectangle<int> (tickWidth + 10, 0, 148 - tickWidth, 20),
                          juce::Justification::centredLeft, 10);
    });
    EXPECT_TRUE (GuiTestSupport::samePixels (drawn, expected));

    lookAndFeel.changeToggleButtonWidthToFitText (toggle);
    const auto textWidth = juce::GlyphArrangement::getStringWidth (UiTypography::font (15.0f, Weight::medium), "Reverse pedal");
    // The fitted width is the text's width rounded up, plus 16 for the tick, plus 14. The height
    // stays 20.
    EXPECT_EQ (toggle.getWidth(), (int) std::ceil (textWidth) + tickWidth + 14);
    EXPECT_EQ (toggle.getHeight(), 20);

    toggle.setLookAndFeel (nullptr);
}

TEST (TypographyLookAndFeel, TextEditorIsConvertedToInterMediumOnceOnFirstPaint)
{
    UiTypography::LookAndFeel lookAndFeel;
    juce::TextEditor editor;
    editor.setLookAndFeel (&lookAndFeel);
    editor.setBounds (0, 0, 200, 30);
    // The font is set before the text, so the text is first laid out in plain 15.
    editor.setFont (juce::Font (juce::FontOptions (15.0f)));
    editor.setText ("CC 11");

    GuiTestSupport::render (editor, juce::Colours::black);
    // The first render replaced the plain font with Inter Medium and kept its height.
    expectFont (editor.getFont(), Weight::medium, 15.0f);

    // Already Inter: a later choice of weight is the owner's and stays.
    editor.applyFontToAllText (UiTypography::font (20.0f, Weight::regular));
    GuiTestSupport::render (editor, juce::Colours::black);
    expectFont (editor.getFont(), Weight::regular, 20.0f);

    editor.setLookAndFeel (nullptr);
}

TEST (TypographyLookAndFeel, TooltipIsDrawnInItsColoursWithItsTextCentred)
{
    UiTypography::LookAndFeel lookAndFeel;
    lookAndFeel.setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (0xff203040));
    lookAndFeel.setColour (juce::TooltipWindow::outlineColourId, juce::Colour (0xffff0000));
    lookAndFeel.setColour (juce::TooltipWindow::textColourId, juce::Colours::white);

    const auto image = GuiTestSupport::render (200, 30, juce::Colours::transparentBlack, [&] (juce::Graphics& g)
    {
        lookAndFeel.drawTooltip (g, "Tip", 200, 30);
    });

    // The sample at y 3 is inside the outline, so it shows the background fill.
    EXPECT_EQ (image.getPixelAt (100, 3), juce::Colour (0xff203040));
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "rounded corner";
    EXPECT_GT (image.getPixelAt (100, 0).getRed(), 0xa0) << "outline";

    // Only the white text passes the green > 0x80 test, since the red outline has no green and the
    // background's green is 0x30. Trimming 3 pixels from each side also leaves out the border.
    const auto text = GuiTestSupport::inkBounds (image, image.getBounds().reduced (3), [] (juce::Colour c) { return c.getGreen() > 0x80; });
    ASSERT_FALSE (text.isEmpty());
    EXPECT_NEAR (text.getCentreX(), 100, 2);
    EXPECT_NEAR (text.getCentreY(), 15, 3);
}
