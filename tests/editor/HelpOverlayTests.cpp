/*
 * Tests the editor's help overlay, both through the editor's state and through rendered pixels.
 * setHelpOpen and a click on the help button switch between two layouts. When the help is open,
 * the main controls are hidden and the help button shows "x" in front of the overlay, with the
 * website link and footer laid out. When it is closed, those controls come back and the footer
 * rectangle and link bounds are emptied. The pixel tests render images and sort their ink by
 * colour with the predicates below. paintOnly compares dimming against the closed render, and
 * HelpOverlayAtSize checks each OverlaySize row's geometry after resizing and opening.
 */
#include "GuiTestSupport.h"
#include "MouseSequence.h"
#include "Palette.h"
#include "ProcessorTest.h"
#include "editor/PluginEditor.h"
#include "editor/typography.h"

#include <gtest/gtest.h>

namespace
{
// Ink of the overlay's texts over its dark panel: the violet titles and link, the light row texts and
// the grey version text. Anti-aliased fringes count as none of them.
bool isViolet (juce::Colour c) { return c.getBlue() > 80 && c.getBlue() > c.getGreen() + 40; }
// All three channels must be above 150, so only light pixels pass: (200, 190, 210) counts, (200,
// 120, 210) does not.
bool isRowText (juce::Colour c) { return juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) > 150; }

// Grey ink: red and blue must be within 24 of each other and blue strictly between 60 and 160;
// green is not checked. For example (100, 100, 110) passes, and it is not violet because 110 is
// not above 100 + 40.
bool isVersionText (juce::Colour c)
{
    // The upper bound on blue keeps light row text such as (200, 200, 200) from counting as
    // version text.
    return std::abs ((int) c.getRed() - (int) c.getBlue()) < 25 && c.getBlue() > 60 && c.getBlue() < 160;
}

// Returns the first layout rectangle with this name. When none matches, it records a non-fatal
// failure and returns an empty rectangle, so the test goes on but is marked failed.
juce::Rectangle<int> layoutRectangle (const TreadmoorAudioProcessorEditor& editor, const juce::String& name)
{
    for (const auto& [rectangleName, rectangle] : editor.getLayoutRectangles())
        if (rectangleName == name)
            return rectangle;

    // The test carries on after this, so a missing name cannot make a later isEmpty check pass
    // unnoticed.
    ADD_FAILURE() << "no layout rectangle " << name;
    return {};
}

// What the editor draws itself and, while it is open, the help over it: none of the controls.
juce::Image paintOnly (TreadmoorAudioProcessorEditor& editor)
{
    // The image is rendered on white at the editor's size. The controls are never painted, so a
    // closed render and an open render differ only by what the editor and the overlay draw.
    return GuiTestSupport::render (editor.getWidth(), editor.getHeight(), juce::Colours::white, [&editor] (juce::Graphics& g)
    {
        editor.paint (g);

        // The overlay is found by its component ID on each render. While it is absent or hidden,
        // the image holds only the editor's own painting.
        if (auto* help = editor.findChildWithID ("helpOverlay"); help != nullptr && help->isVisible())
            help->paintEntireComponent (g, false);
    });
}
} // namespace

// Base classes are built before members, so the processor exists when the editor member is
// constructed from it.
class HelpOverlayTest : public ProcessorTest
{
protected:
    // A missing ID throws std::invalid_argument instead of yielding a null reference; GoogleTest
    // reports the exception as a test failure.
    juce::Component& child (const juce::String& id)
    {
        if (auto* found = editor.findChildWithID (id))
            return *found;

        throw std::invalid_argument ("no child \"" + id.toStdString() + "\"");
    }

    // The cast is to a reference, so a child that is not a Button throws std::bad_cast rather than
    // returning null.
    juce::Button& helpButton() { return dynamic_cast<juce::Button&> (child ("helpButton")); }

    TreadmoorAudioProcessorEditor editor { processor };
};

TEST_F (HelpOverlayTest, OpeningHidesTheControlsAndClosingWithTheCrossBringsThemBack)
{
    const juce::StringArray controls { "pedalDisplay", "curveDisplay", "levelRangeDisplay", "directMidiToggle",
                                       "learnButton", "invertToggle", "hostedPresetSelector" };
    const auto expectControlsVisible = [&] (bool visible)
    {
        for (const auto& id : controls)
            EXPECT_EQ (child (id).isVisible(), visible) << id;
    };

    // The closed state comes first: the help button and the link are both hidden.
    ASSERT_FALSE (editor.isHelpOpen());
    expectControlsVisible (true);
    EXPECT_FALSE (helpButton().isVisible());
    EXPECT_FALSE (child ("websiteLink").isVisible());
    EXPECT_EQ (helpButton().getButtonText(), "i");
    EXPECT_EQ (helpButton().getTooltip(), "Show Treadmoor help");

    // Opening switches the controls off, turns the help button into the close cross and lays out
    // the footer.
    editor.setHelpOpen (true);
    EXPECT_TRUE (editor.isHelpOpen());
    expectControlsVisible (false);
    EXPECT_TRUE (helpButton().isVisible());
    EXPECT_TRUE (child ("websiteLink").isVisible());
    EXPECT_TRUE (child ("supportButton").isVisible());
    EXPECT_EQ (helpButton().getButtonText(), "x");
    EXPECT_EQ (helpButton().getTooltip(), "Close Treadmoor help");
    EXPECT_FALSE (layoutRectangle (editor, "helpFooterText").isEmpty());
    EXPECT_FALSE (child ("websiteLink").getBounds().isEmpty());

    // Nothing shown in front of the cross covers it.
    for (auto i = editor.getIndexOfChildComponent (&helpButton()) + 1; i < editor.getNumChildComponents(); ++i)
    {
        const auto* sibling = editor.getChildComponent (i);
        EXPECT_FALSE (sibling->isVisible() && sibling->getBounds().intersects (helpButton().getBounds()))
            << sibling->getComponentID();
    }

    // Closing goes through a real mouse click at the cross's centre, not setHelpOpen (false).
    MouseSequence (helpButton()).click (helpButton().getLocalBounds().getCentre().toFloat());
    EXPECT_FALSE (editor.isHelpOpen());
    expectControlsVisible (true);
    EXPECT_FALSE (helpButton().isVisible());
    EXPECT_FALSE (child ("websiteLink").isVisible());
    EXPECT_EQ (helpButton().getButtonText(), "i");
    EXPECT_EQ (helpButton().getTooltip(), "Show Treadmoor help");
    // Closing empties the footer rectangle and the link's bounds, not just their visibility.
    EXPECT_TRUE (layoutRectangle (editor, "helpFooterText").isEmpty());
    EXPECT_TRUE (child ("websiteLink").getBounds().isEmpty());
}

TEST_F (HelpOverlayTest, LeavesTheSupportButtonAsItWas)
{
    auto& support = child ("supportButton");

    // Opening must not force the support button's visibility: it is hidden before opening and must
    // still be hidden afterwards.
    support.setVisible (false);
    editor.setHelpOpen (true);
    EXPECT_FALSE (support.isVisible());

    // Closing likewise keeps a visibility that was set while the help was open.
    support.setVisible (true);
    editor.setHelpOpen (false);
    EXPECT_TRUE (support.isVisible());
}

TEST_F (HelpOverlayTest, DimsTheWindowAndLaysItsPanelOverThePanels)
{
    // Both renders come from the same editor before and after opening, so any difference is the
    // overlay.
    const auto closed = paintOnly (editor);
    editor.setHelpOpen (true);
    const auto open = paintOnly (editor);
    // The expected pixels composite the closed render with the dim layer and, inside the panel,
    // with the panel fill too. They are compared with a tolerance of 2.
    const auto dim = Palette::black.withAlpha ((juce::uint8) 0xe6);
    const auto panelFill = Palette::surface.withAlpha ((juce::uint8) 0xfc);

    // Inside the frame but left of the overlay's panel: the frame, then the position panel, dimmed.
    for (const auto& at : { juce::Point<int> (20, 200), { 28, 200 } })
        EXPECT_TRUE (GuiTestSupport::near (open.getPixelAt (at.x, at.y), closed.getPixelAt (at.x, at.y).overlaidWith (dim), 2))
            << at.toString();

    // Blank parts of the overlay's panel, over the response and range panels.
    for (const auto& at : { juce::Point<int> (600, 400), { 700, 300 } })
        EXPECT_TRUE (GuiTestSupport::near (open.getPixelAt (at.x, at.y),
                                           closed.getPixelAt (at.x, at.y).overlaidWith (dim).overlaidWith (panelFill), 2))
            << at.toString();

    // Outside the frame nothing changes.
    EXPECT_EQ (open.getPixelAt (5, 200), closed.getPixelAt (5, 200));
}

//==============================================================================
struct OverlaySize
{
    // The editor size that renderOpen applies before opening the help.
    int width, height;
    // The outline is expected at this rectangle's edges, within 1 pixel.
    juce::Rectangle<int> panel;
    // All of the title's violet ink must fall inside this band, starting within 3 pixels of its
    // left edge.
    juce::Rectangle<int> titleBand;
    // The font height used to measure the title's expected ink height.
    float titleSize;
    std::vector<juce::Range<int>> columns; // x ranges, left to right
    // Rows are one pitch apart, where pitch = titleHeight + lines * lineHeight + gap. At 760 x 480
    // that is 17 + 2 * 16 + 9 = 58; at 1100 x 720 it is 17 + 16 + 9 = 42.
    int firstRowTop, titleHeight, lineHeight, lines, gap;
    juce::Rectangle<int> versionText;       // its width is measured, so only x, y and height are given
    int textRight;                          // the right edge of the overlay's text area
};

// Failure messages then show a parameter as, for example, "760 x 480".
void PrintTo (const OverlaySize& size, std::ostream* os) { *os << size.width << " x " << size.height; }

class HelpOverlayAtSize : public HelpOverlayTest,
                          public testing::WithParamInterface<OverlaySize>
{
protected:
    // Sizes the editor to the row before opening the help, then renders it on black.
    juce::Image renderOpen()
    {
        editor.setSize (GetParam().width, GetParam().height);
        editor.setHelpOpen (true);
        return GuiTestSupport::render (editor, Palette::black);
    }
};

TEST_P (HelpOverlayAtSize, PanelIsOutlinedWhereTheGeometrySays)
{
    const auto image = renderOpen();
    const auto panel = GetParam().panel;

    // Scan a row and a column crossing the panel away from any text; the 1.2 line straddles each edge.
    const auto row = GuiTestSupport::inkBounds (image, { 0, panel.getCentreY(), image.getWidth(), 1 }, isViolet);
    // A row at the panel's vertical centre and a column three quarters across it. At 760 x 480
    // these are y = 38 + 381 / 2 = 228 and x = 34 + 692 * 3 / 4 = 553.
    const auto column = GuiTestSupport::inkBounds (image, { panel.getX() + panel.getWidth() * 3 / 4, 0, 1, image.getHeight() }, isViolet);

    EXPECT_NEAR (row.getX(), panel.getX(), 1);
    EXPECT_NEAR (row.getRight(), panel.getRight(), 1);
    EXPECT_NEAR (column.getY(), panel.getY(), 1);
    EXPECT_NEAR (column.getBottom(), panel.getBottom(), 1);
}

TEST_P (HelpOverlayAtSize, TitleFillsItsBandAtItsSize)
{
    const auto image = renderOpen();
    const auto& size = GetParam();
    const auto band = size.titleBand;

    // Everything violet between the panel's top and the first row is the title, inside its band.
    const auto title = GuiTestSupport::inkBounds (image, { band.getX() - 6, size.panel.getY() + 3, band.getWidth() + 6,
                                                           size.firstRowTop - size.panel.getY() - 3 }, isViolet);
    // The search box starts 6 pixels left of the band and 3 below the panel's top, which leaves
    // out the outline. At 760 x 480 it spans x 48 to 706 and y 41 to 96.
    ASSERT_FALSE (title.isEmpty());
    EXPECT_TRUE (band.contains (title)) << title.toString();
    EXPECT_LE (title.getX(), band.getX() + 3);

    juce::Path outline;
    juce::GlyphArrangement glyphs;
    // The expected height is that of "Treadmoor Help" laid out in the UI font at titleSize, taken
    // from the glyph outline. It is compared with the rendered ink within 1.5 pixels.
    glyphs.addLineOfText (juce::Font (UiTypography::options (size.titleSize)), "Treadmoor Help", 0.0f, 0.0f);
    glyphs.createPath (outline);
    EXPECT_NEAR (title.getHeight(), outline.getBounds().getHeight(), 1.5f);
}

TEST_P (HelpOverlayAtSize, RowsStackInTheirColumnsAndSkipNothing)
{
    const auto image = renderOpen();
    const auto& size = GetParam();
    // The text band's height; at 760 x 480 it is 2 * 16 = 32.
    const auto textHeight = size.lines * size.lineHeight;
    const auto pitch = size.titleHeight + textHeight + size.gap;
    // There are six rows in all: with two columns each holds 3, with one column it holds 6.
    const auto rowsPerColumn = 6 / (int) size.columns.size();
    auto tallestText = 0;

    for (const auto& column : size.columns)
    {
        for (int row = 0; row < rowsPerColumn; ++row)
        {
            SCOPED_TRACE ("column at " + std::to_string (column.getStart()) + ", row " + std::to_string (row));
            // Row tops at 760 x 480 are 96, 154 and 212 in each column.
            const auto top = size.firstRowTop + row * pitch;
            const juce::Rectangle<int> titleBand (column.getStart(), top, column.getLength(), size.titleHeight);
            const juce::Rectangle<int> textBand (column.getStart(), titleBand.getBottom(), column.getLength(), textHeight);

            // From this row's top to the next row's: the title, then the text, then only the gap.
            const juce::Rectangle<int> searched (column.getStart() - 4, top, column.getLength() + 8, pitch);
            // The searched box reaches 4 pixels past each side of the column and one full pitch
            // down, so ink spilling into the gap or the next row's top would fail the containment
            // checks.
            const auto title = GuiTestSupport::inkBounds (image, searched, isViolet);
            const auto text = GuiTestSupport::inkBounds (image, searched, isRowText);

            ASSERT_FALSE (title.isEmpty());
            ASSERT_FALSE (text.isEmpty());
            EXPECT_TRUE (titleBand.contains (title)) << title.toString();
            EXPECT_TRUE (textBand.contains (text)) << text.toString();
            EXPECT_LE (title.getX(), column.getStart() + 2);
            EXPECT_LE (text.getX(), column.getStart() + 2);

            // The tallest text is kept to tell one-line rows from two-line rows after the loop.
            tallestText = juce::jmax (tallestText, text.getHeight());
        }
    }

    // Long texts that do not fit one line, even squeezed, use their second; short ones keep to one.
    if (size.lines == 2)
        EXPECT_GT (tallestText, size.lineHeight);
    else
        EXPECT_LE (tallestText, size.lineHeight);

    // Between the columns, from the first row down to the footer, there must be no ink of either
    // kind. At 760 x 480 that area is x 367 to 393 and y 96 to 387.
    if (size.columns.size() == 2)
    {
        const auto gap = juce::Rectangle<int>::leftTopRightBottom (size.columns[0].getEnd(), size.firstRowTop,
                                                                   size.columns[1].getStart(), size.versionText.getY());
        EXPECT_TRUE (GuiTestSupport::inkBounds (image, gap, isRowText).isEmpty());
        EXPECT_TRUE (GuiTestSupport::inkBounds (image, gap, isViolet).isEmpty());
    }
}

TEST_P (HelpOverlayAtSize, FooterShowsTheReleaseThenTheLinkInsideTheTextArea)
{
    const auto image = renderOpen();
    const auto& size = GetParam();
    const auto version = layoutRectangle (editor, "helpFooterText");
    const auto link = child ("websiteLink").getBounds();

    // Only x, y and height are compared because the version text's width is measured.
    EXPECT_EQ (version.getX(), size.versionText.getX());
    EXPECT_EQ (version.getY(), size.versionText.getY());
    EXPECT_EQ (version.getHeight(), size.versionText.getHeight());
    // The link starts exactly where the version text ends, on the same row and at the same height.
    EXPECT_EQ (link.getX(), version.getRight());
    EXPECT_EQ (link.getY(), version.getY());
    EXPECT_EQ (link.getHeight(), version.getHeight());
    EXPECT_LE (link.getRight(), size.textRight);

    const auto footerRow = juce::Rectangle<int>::leftTopRightBottom (version.getX() - 4, version.getY() - 4,
                                                                     size.textRight + 4, version.getBottom() + 4);
    // The footer row is padded by 4 pixels on each side and reaches past textRight. Its grey ink
    // is the version text and its violet ink is the link.
    const auto versionInk = GuiTestSupport::inkBounds (image, footerRow, isVersionText);
    const auto linkInk = GuiTestSupport::inkBounds (image, footerRow, isViolet);

    // The whole release text fits (no ellipsis eats it), and the domain follows it, uncut.
    ASSERT_FALSE (versionInk.isEmpty());
    ASSERT_FALSE (linkInk.isEmpty());
    EXPECT_TRUE (version.contains (versionInk)) << versionInk.toString();
    EXPECT_LE (versionInk.getX(), version.getX() + 2);
    EXPECT_TRUE (link.contains (linkInk)) << linkInk.toString();
    EXPECT_LE (linkInk.getX(), link.getX() + 3);
    // The link's ink ends strictly before the link's right edge.
    EXPECT_LT (linkInk.getRight(), link.getRight());
}

// Three sizes are tested: a two-column layout, a tall one-column layout, and a small one with
// tighter margins.
INSTANTIATE_TEST_SUITE_P (
    ReferenceSizes, HelpOverlayAtSize,
    testing::Values (
        // Two columns of long texts; the panel ends 10 above the Support button.
        OverlaySize { 760, 480, { 34, 38, 692, 381 }, { 54, 56, 652, 30 }, 22.0f, { { 54, 367 }, { 393, 706 } },
                      96, 17, 16, 2, 9, { 54, 387, 0, 20 }, 706 },
        // Too tall for two columns: one column of short texts, rows 42 apart.
        OverlaySize { 1100, 720, { 34, 38, 1032, 621 }, { 54, 56, 992, 30 }, 22.0f, { { 54, 1046 } },
                      96, 17, 16, 1, 9, { 54, 627, 0, 20 }, 1046 },
        // Small: tighter margins, smaller type, rows 29 apart.
        OverlaySize { 570, 360, { 34, 38, 502, 268 }, { 46, 48, 478, 21 }, 16.0f, { { 46, 524 } },
                      73, 13, 12, 1, 4, { 46, 282, 0, 16 }, 524 }),
    [] (const testing::TestParamInfo<OverlaySize>& size)
    {
        // Test names take the form "760x480".
        return std::to_string (size.param.width) + "x" + std::to_string (size.param.height);
    });
