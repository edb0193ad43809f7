/*
 * Tests UiTypography's font helpers and the face table behind them. Each weight must resolve to
 * its own Inter face with tabular figures turned on, and options() must always use SemiBold.
 * loadFaces is fed good and broken font files: when any one file fails, all three slots share a
 * single fallback face and exactly one line goes to stderr. The last tests check where tooltips
 * are placed and how they are sized.
 */
#include "editor/typography.h"
#include "editor/typographyFaces.h"

#include "TreadmoorFonts.h"

#include <gtest/gtest.h>

using UiTypography::Weight;
using UiTypography::detail::FontFile;

namespace
{
// Returns the value of the first setting with the tag, or nullopt when there is none, so a missing
// feature fails apart from a feature set to 0.
std::optional<juce::uint32> featureValue (juce::Span<const juce::FontFeatureSetting> settings, juce::FontFeatureTag tag)
{
    for (const auto& setting : settings)
        if (setting.tag == tag)
            return setting.value;

    return std::nullopt;
}

const juce::Typeface::Ptr& faceOf (Weight weight)
{
    return UiTypography::detail::faces()[(size_t) weight];
}

// These three files are in Regular, Medium, SemiBold order, which is the order of the table that
// loadFaces returns.
const FontFile regularFile { TreadmoorFonts::InterRegular_ttf, (size_t) TreadmoorFonts::InterRegular_ttfSize };
const FontFile mediumFile { TreadmoorFonts::InterMedium_ttf, (size_t) TreadmoorFonts::InterMedium_ttfSize };
const FontFile semiboldFile { TreadmoorFonts::InterSemiBold_ttf, (size_t) TreadmoorFonts::InterSemiBold_ttfSize };
} // namespace

TEST (Typography, EachWeightIsItsInterFaceWithTabularFigures)
{
    const struct
    {
        Weight weight;
        const char* style;
    } cases[] = { { Weight::regular, "Regular" }, { Weight::medium, "Medium" }, { Weight::semibold, "SemiBold" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.style);
        const auto font = UiTypography::font (12.0f, c.weight);
        const auto face = font.getTypefacePtr();

        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face, faceOf (c.weight));
        EXPECT_EQ (face->getName(), "Inter");
        EXPECT_EQ (face->getStyle(), c.style);
        EXPECT_FLOAT_EQ (font.getHeight(), 12.0f);
        EXPECT_FLOAT_EQ (font.getHorizontalScale(), 1.0f);
        // A "tnum" value of 1 turns tabular figures on.
        EXPECT_EQ (featureValue (font.getFeatureSettings(), "tnum"), std::optional<juce::uint32> (1));
    }
}

TEST (Typography, TabularFiguresGiveEveryDigitTheSameAdvance)
{
    const auto font = UiTypography::font (14.0f, Weight::medium);
    // With every digit given the same advance, four of any digit measure exactly as wide as
    // "1111".
    const auto widthOfOne = juce::GlyphArrangement::getStringWidth (font, "1111");

    for (const auto* digits : { "0000", "4444", "7777" })
        EXPECT_FLOAT_EQ (juce::GlyphArrangement::getStringWidth (font, digits), widthOfOne) << digits;
}

TEST (Typography, OptionsAreAlwaysSemiBold)
{
    const auto options = UiTypography::options (10.5f);

    EXPECT_EQ (options.getTypeface(), faceOf (Weight::semibold));
    EXPECT_FLOAT_EQ (options.getHeight(), 10.5f);
    EXPECT_EQ (featureValue (options.getFeatureSettings(), "tnum"), std::optional<juce::uint32> (1));
}

TEST (Typography, InterFilesLoadWithoutComplaint)
{
    // stderr is captured, so a successful load is shown to print nothing at all.
    testing::internal::CaptureStderr();
    const auto table = UiTypography::detail::loadFaces ({ regularFile, mediumFile, semiboldFile });
    EXPECT_EQ (testing::internal::GetCapturedStderr(), "");

    for (const auto& face : table)
    {
        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face->getName(), "Inter");
    }

    // Different pointers for neighbouring weights show that no fallback face was shared.
    EXPECT_NE (table[0], table[1]);
    EXPECT_NE (table[1], table[2]);
}

TEST (Typography, OneUnusableFaceSendsEveryWeightToTheFallbackWithOneLine)
{
    // The licence text is used as data that is not a font, and a null pointer with size 0 as a
    // missing file.
    const FontFile notAFont { TreadmoorFonts::LICENSE_txt, (size_t) TreadmoorFonts::LICENSE_txtSize };
    const FontFile empty { nullptr, 0 };

    // A real font of another family: DejaVu comes with fontconfig, which JUCE needs here anyway.
    juce::MemoryBlock otherFamily;
    // The test needs this DejaVu file at this path. The ASSERT stops it there when the file is
    // absent.
    ASSERT_TRUE (juce::File ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf").loadFileAsData (otherFamily));
    const FontFile otherFont { otherFamily.getData(), otherFamily.getSize() };

    const struct
    {
        const char* name;
        std::array<FontFile, 3> files;
    } cases[] = {
        { "SemiBold is not a font", { regularFile, mediumFile, notAFont } },
        { "Regular is missing", { empty, mediumFile, semiboldFile } },
        { "Medium is another family", { regularFile, otherFont, semiboldFile } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        testing::internal::CaptureStderr();
        const auto table = UiTypography::detail::loadFaces (c.files);
        const auto log = testing::internal::GetCapturedStderr();

        // Whichever file fails, slot 0 holds a face that is not Inter, and slots 1 and 2 point to
        // that same face.
        ASSERT_NE (table[0], nullptr);
        EXPECT_NE (table[0]->getName(), "Inter");
        EXPECT_EQ (table[1], table[0]);
        EXPECT_EQ (table[2], table[0]);
        // The single line names the fallback face that was actually chosen.
        EXPECT_EQ (log, "Inter unavailable; UI fallback: " + table[0]->getName().toStdString() + "\n");
    }
}

TEST (Typography, TooltipGoesBesideThePointerAndStaysInsideTheArea)
{
    const juce::Rectangle<int> area (0, 0, 800, 600);

    const struct
    {
        juce::Point<float> layout;
        juce::Point<int> pointer;
        // A 100 × 16 layout becomes 114 × 22. The pointer at (10, 10) puts the tooltip at (34,
        // 16), i.e. 24 right and 6 down. The pointer at (790, 590), past the centre, puts its
        // right edge at 778 and its bottom at 584, i.e. 12 left and 6 up. A pointer at x -50 would
        // give x -26, which is clamped to 0.
        juce::Rectangle<int> expected;
    } cases[] = {
        { { 100.0f, 16.0f }, { 10, 10 }, { 34, 16, 114, 22 } },      // below and right of the pointer
        { { 100.0f, 16.0f }, { 790, 590 }, { 664, 562, 114, 22 } },  // past the centre: above and left
        { { 100.9f, 16.9f }, { 10, 10 }, { 34, 16, 114, 22 } },      // fractions are dropped
        { { 100.0f, 16.0f }, { 400, 300 }, { 424, 306, 114, 22 } },  // exactly at the centre counts as before it
        { { 100.0f, 16.0f }, { 790, 10 }, { 664, 16, 114, 22 } },
        { { 100.0f, 16.0f }, { -50, 10 }, { 0, 16, 114, 22 } },      // pushed back inside
        { { 900.0f, 700.0f }, { 10, 10 }, area },                    // larger than the area: shrunk to it
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.pointer.toString());
        EXPECT_EQ (UiTypography::tooltipBoundsFor (c.layout, c.pointer, area), c.expected);
    }
}

TEST (Typography, TooltipIsMeasuredInRegular13AndWrapsLongText)
{
    UiTypography::LookAndFeel lookAndFeel;
    const juce::Rectangle<int> area (0, 0, 2000, 1000);

    const juce::String shortTip ("Show Treadmoor help");
    const auto oneLine = lookAndFeel.getTooltipBounds (shortTip, { 10, 10 }, area);
    const auto textWidth = juce::GlyphArrangement::getStringWidth (UiTypography::font (13.0f, Weight::regular), shortTip);
    // The width is the Regular 13 text width plus 14, as in the placement cases.
    EXPECT_NEAR (oneLine.getWidth(), textWidth + 14.0f, 1.0f);
    EXPECT_EQ (oneLine.getPosition(), juce::Point<int> (34, 16));

    const auto longTip = juce::String::repeatedString ("Direct MIDI maps a learned CC to Position. ", 6);
    const auto wrapped = lookAndFeel.getTooltipBounds (longTip, { 10, 10 }, area);
    EXPECT_LE (wrapped.getWidth(), 414);
    // Removing the 6 pixels of vertical padding, the wrapped text must be at least three single
    // lines high.
    EXPECT_GE (wrapped.getHeight() - 6, 3 * (oneLine.getHeight() - 6));
}
