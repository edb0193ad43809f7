#include "EditorFixture.h"

#include "GuiTestSupport.h"
#include "Palette.h"
#include "TreadmoorFonts.h"

// What the editor paints itself, behind its children, probed pixel by pixel at the default size.
namespace
{
using GuiTestSupport::inkBounds;
using GuiTestSupport::isViolet;
using GuiTestSupport::near;

bool isGreyText (juce::Colour c)
{
    return c.getRed() > 0x40 && std::abs ((int) c.getRed() - (int) c.getBlue()) < 0x18;
}

bool isWhiteText (juce::Colour c)
{
    return c.getRed() > 0xa0 && c.getGreen() > 0xa0 && c.getBlue() > 0xa0;
}

bool isHeaderAccent (juce::Colour c)
{
    return c.getRed() > 0x50 && (int) c.getBlue() - (int) c.getGreen() > 0x40;
}

int brightness (juce::Colour c)
{
    return (int) c.getRed() + (int) c.getGreen() + (int) c.getBlue();
}

class EditorPainting : public EditorTest
{
protected:
    // Only the editor's own drawing, without its children in the way.
    juce::Image paintOnly() const
    {
        return GuiTestSupport::render (editor->getWidth(), editor->getHeight(), juce::Colours::transparentBlack,
                                       [this] (juce::Graphics& g) { editor->paint (g); });
    }

    // The content frame's gradient at a height of the default window.
    static juce::Colour frameAt (int y)
    {
        const auto top = Palette::surface.brighter (0.03f);
        const auto bottom = Palette::surface.darker (0.12f);
        return top.interpolatedWith (bottom, ((float) y + 0.5f - 12.0f) / 456.0f);
    }

    void lightHostControl() { lightHostControlUntil (juce::Time::currentTimeMillis() + 60000); }
};

TEST_F (EditorPainting, BackgroundAndFrame)
{
    const auto image = paintOnly();

    EXPECT_EQ (image.getPixelAt (5, 5), Palette::black);
    EXPECT_EQ (image.getPixelAt (754, 474), Palette::black);
    // The frame's corners are rounded: its very corner pixel is still background.
    EXPECT_TRUE (near (image.getPixelAt (12, 12), Palette::black, 3));

    for (const auto y : { 60, 240, 420 })
    {
        EXPECT_TRUE (near (image.getPixelAt (18, y), frameAt (y), 2)) << y;
        // The outline runs on the frame's edge, lighter than the content and the background beside it.
        EXPECT_GT (brightness (image.getPixelAt (12, y)), brightness (image.getPixelAt (18, y)) + 6) << y;
        EXPECT_GT (brightness (image.getPixelAt (747, y)), brightness (image.getPixelAt (742, y)) + 6) << y;
    }
}

TEST_F (EditorPainting, ThreePanelsWithOutlinesOnTheirEdges)
{
    const auto image = paintOnly();

    for (const auto panel : { juce::Rectangle<int> (24, 82, 300, 332), juce::Rectangle<int> (340, 82, 283, 332),
                              juce::Rectangle<int> (637, 82, 99, 332) })
    {
        SCOPED_TRACE (panel.toString());

        // Opaque panel colour at 72 % of the way down, the lit top above it.
        const auto x = panel.getX() + 10;
        EXPECT_TRUE (near (image.getPixelAt (x, 321), Palette::panel, 1));
        EXPECT_TRUE (near (image.getPixelAt (x, 84), Palette::panelRaised, 3));

        for (const auto edge : { panel.getX(), panel.getRight() - 1 })
        {
            const auto outline = brightness (image.getPixelAt (edge, 250));
            EXPECT_GT (outline, brightness (image.getPixelAt (edge + (edge == panel.getX() ? 3 : -3), 250)) + 6) << edge;
            EXPECT_GT (outline, brightness (image.getPixelAt (edge + (edge == panel.getX() ? -2 : 2), 250)) + 6) << edge;
        }
    }

    // Between the response and range panels the frame shows through.
    EXPECT_TRUE (near (image.getPixelAt (630, 250), frameAt (250), 2));
}

TEST_F (EditorPainting, HeadingMarkersAndTexts)
{
    const auto image = paintOnly();

    for (const auto centre : { juce::Point<int> (48, 110), juce::Point<int> (364, 108), juce::Point<int> (661, 108) })
    {
        SCOPED_TRACE (centre.toString());

        // A bright core of about 5 pixels in a halo of about 11.
        EXPECT_TRUE (near (image.getPixelAt (centre.x, centre.y), Palette::accent, 0x28));
        EXPECT_GT (brightness (image.getPixelAt (centre.x, centre.y)), brightness (image.getPixelAt (centre.x + 4, centre.y)) + 60);

        const auto halo = inkBounds (image, juce::Rectangle<int> (centre.x - 10, centre.y - 10, 20, 20), isViolet);
        EXPECT_NEAR (halo.getCentreX(), centre.x, 1);
        EXPECT_NEAR (halo.getCentreY(), centre.y, 1);
        EXPECT_NEAR (halo.getWidth(), 11, 1);
        EXPECT_NEAR (halo.getHeight(), 11, 1);
    }

    struct Heading
    {
        const char* text;
        juce::Rectangle<int> area;
    };

    for (const auto& [text, area] : { Heading { "POSITION", { 62, 100, 100, 20 } }, Heading { "RESPONSE", { 378, 98, 117, 20 } },
                                      Heading { "RANGE", { 675, 98, 43, 20 } } })
    {
        const auto ink = inkBounds (image, area.expanded (12, 6), isGreyText);

        EXPECT_FALSE (ink.isEmpty()) << text;
        EXPECT_TRUE (area.contains (ink)) << text << " " << ink.toString();
        EXPECT_LE (ink.getX(), area.getX() + 2) << text;
        // Capitals of size 12 (about 7 pixels high), centred on the heading's height.
        EXPECT_NEAR (ink.getCentreY(), area.getCentreY(), 1) << text;
        EXPECT_NEAR (ink.getHeight(), 7, 1) << text;
    }
}

TEST_F (EditorPainting, ProductNameAndPicture)
{
    const auto image = paintOnly();

    const auto name = inkBounds (image, { 80, 15, 200, 50 }, isHeaderAccent);
    EXPECT_TRUE (juce::Rectangle<int> (84, 24, 182, 34).contains (name)) << name.toString();
    EXPECT_LE (name.getX(), 86);
    // Size 21: the ascenders of "Treadmoor" stand about 13 pixels high (size 18 would give 11).
    EXPECT_NEAR (name.getHeight(), 13, 1);

    // The picture fills its 40-pixel square at a quarter of its size, dimmed to about 54 %.
    const auto picture = inkBounds (image, { 30, 15, 52, 52 },
                                    [] (juce::Colour c) { return brightness (c) > brightness (Palette::surface) + 30; });
    EXPECT_TRUE (juce::Rectangle<int> (36, 21, 40, 40).contains (picture)) << picture.toString();
    EXPECT_GE (picture.getWidth(), 36);
    EXPECT_NEAR (picture.getCentreX(), 56, 1);
    EXPECT_NEAR (picture.getCentreY(), 41, 1);

    const auto source = juce::ImageFileFormat::loadFrom (TreadmoorFonts::Treadmoor_Pedal_Spectrum_160x160_png,
                                                         (size_t) TreadmoorFonts::Treadmoor_Pedal_Spectrum_160x160_pngSize);
    ASSERT_TRUE (source.isValid());

    for (const auto& [x, y] : { std::pair (44, 29), std::pair (66, 30) })
    {
        // A plain stretch of the picture, where scaling does not mix in other colours.
        const auto original = source.getPixelAt ((x - 36) * 4 + 2, (y - 21) * 4 + 2);
        const auto expected = frameAt (y).overlaidWith (original.withMultipliedAlpha (138.0f / 255.0f));
        EXPECT_TRUE (near (image.getPixelAt (x, y), expected, 10)) << x << ", " << y;
    }
}

TEST_F (EditorPainting, DividerAboveTheDirectMidiRow)
{
    const auto image = paintOnly();

    for (const auto x : { 42, 150, 305 })
    {
        const auto expected = image.getPixelAt (x, 356).overlaidWith (Palette::panelLine.withAlpha ((juce::uint8) 0x94));
        EXPECT_TRUE (near (image.getPixelAt (x, 358), expected, 2)) << x;
    }

    EXPECT_FALSE (near (image.getPixelAt (41, 358), Palette::panelLine.withAlpha ((juce::uint8) 0x94), 2));
    EXPECT_EQ (image.getPixelAt (150, 357), image.getPixelAt (150, 356));
}

TEST_F (EditorPainting, HostControlPillShowsOnlyWhileTheHostHoldsThePedal)
{
    const juce::Rectangle<int> around (166, 90, 150, 40);

    EXPECT_TRUE (inkBounds (paintOnly(), around, isViolet).isEmpty());

    lightHostControl();
    const auto image = paintOnly();

    // The pill (177, 99, 128, 22) with its 1-pixel outline centred on its edge.
    const auto pill = inkBounds (image, around, isViolet);
    EXPECT_NEAR (pill.getX(), 176, 1);
    EXPECT_NEAR (pill.getY(), 98, 1);
    EXPECT_NEAR (pill.getRight(), 306, 1);
    EXPECT_NEAR (pill.getBottom(), 122, 1);
    // Rounded ends: corner 11, so the pill's corner pixels are not filled.
    EXPECT_FALSE (isViolet (image.getPixelAt (177, 99)));

    const auto text = inkBounds (image, around, isWhiteText);
    EXPECT_TRUE (juce::Rectangle<int> (186, 99, 110, 22).contains (text)) << text.toString();
    EXPECT_NEAR (text.getCentreX(), 241, 2);
    EXPECT_NEAR (text.getCentreY(), 110, 2);

    lightHostControlUntil (juce::Time::currentTimeMillis() - 1);
    EXPECT_TRUE (inkBounds (paintOnly(), around, isViolet).isEmpty());
}

TEST_F (EditorPainting, RangeMarkerAndHeadingOnlyWithTheRangePanel)
{
    // Violet runs along the heading row: one marker per panel heading.
    const auto markersAlongHeadings = [this]
    {
        const auto image = paintOnly();
        const auto y = boundsOf ("responseHeading").getY() + 10;
        auto runs = 0;
        auto inRun = false;

        for (auto x = 0; x < image.getWidth(); ++x)
        {
            const auto violet = isViolet (image.getPixelAt (x, y));
            runs += violet && ! inRun ? 1 : 0;
            inRun = violet;
        }

        return runs;
    };

    for (const auto& [width, markers] : { std::pair (643, 3), std::pair (644, 2), std::pair (660, 2), std::pair (675, 2),
                                         std::pair (676, 3), std::pair (760, 3) })
    {
        editor->setSize (width, 480);
        EXPECT_EQ (markersAlongHeadings(), markers) << width;
    }
}

TEST_F (EditorPainting, WholeWindowShowsTheChildrenOverThePanels)
{
    // The children draw over what the editor paints: the curve's well is not the panel behind it.
    const auto window = renderWindow();
    const auto behind = paintOnly();
    const auto curveCentre = boundsOf ("curveDisplay").getCentre();

    EXPECT_NE (window.getPixelAt (curveCentre.x, curveCentre.y), behind.getPixelAt (curveCentre.x, curveCentre.y));
    // Outside every child both are the same.
    EXPECT_EQ (window.getPixelAt (30, 321), behind.getPixelAt (30, 321));
}
}
