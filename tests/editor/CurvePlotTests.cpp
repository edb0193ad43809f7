#include "GuiTestSupport.h"
#include "Palette.h"
#include "curve.h"
#include "PluginProcessor.h"
#include "editor/CurvePlot.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct Plot
{
    float side;
    int count;
    CurvePlot::Heights heights;
};

Plot sampled (float side, float taper, float focus, bool reversed)
{
    Plot plot { side, CurvePlot::sampleCount (side), {} };
    CurvePlot::sample (plot.heights, plot.count, taper, focus, reversed);
    return plot;
}

// The plot drawn over the card's colour: through every sample with rounded joints, as the paths are
// literally defined, or the way the view draws them.
juce::Image draw (const Plot& plot, bool everySampleRounded)
{
    const juce::Rectangle<float> area (4.0f, 4.0f, plot.side, plot.side);
    CurvePlot::Paths paths;
    CurvePlot::buildPaths (paths, plot.heights, plot.count, area, everySampleRounded ? 0.0f : CurvePlot::drawingTolerance);

    if (everySampleRounded)
        paths.gentle = false;

    const auto size = (int) plot.side + 8;
    return GuiTestSupport::render (size, size, Palette::panelInset, [&] (juce::Graphics& g) { CurvePlot::draw (g, paths, area); });
}

struct Difference
{
    int largest = 0;
    int pixelsOver8 = 0;
};

Difference compare (const juce::Image& literal, const juce::Image& drawn)
{
    Difference difference;

    for (auto y = 0; y < literal.getHeight(); ++y)
    {
        for (auto x = 0; x < literal.getWidth(); ++x)
        {
            const auto p = literal.getPixelAt (x, y), q = drawn.getPixelAt (x, y);
            const auto d = juce::jmax (std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                       std::abs (p.getBlue() - q.getBlue()));
            difference.largest = juce::jmax (difference.largest, d);
            difference.pixelsOver8 += d > 8 ? 1 : 0;
        }
    }

    return difference;
}

// Leaving out samples that lie within a hundredth of a pixel of the line, and bevelling joints that turn
// too little for a rounded joint to show, moves only the anti-aliasing of a few edge pixels.
void expectSameDrawing (const Plot& plot)
{
    const auto difference = compare (draw (plot, true), draw (plot, false));

    EXPECT_LE (difference.largest, 32);
    // Fewer than one pixel in two along the curve's length.
    EXPECT_LE ((float) difference.pixelsOver8, plot.side / 2.0f);
}
} // namespace

TEST (CurvePlot, DrawsWhatEverySampleWithRoundedJointsDraws)
{
    for (const auto& preset : Programs::factoryTable())
    {
        for (auto side : { 24.0f, 60.0f, 239.0f, 508.0f })
        {
            for (auto reversed : { false, true })
            {
                SCOPED_TRACE (preset.name + ", side " + juce::String (side) + (reversed ? ", reversed" : ""));
                expectSameDrawing (sampled (side, preset.curveTaper, preset.curveFocus, reversed));
            }
        }
    }
}

TEST (CurvePlot, SharpTurnsKeepTheirRoundedJoints)
{
    // Not a response curve: a narrow spike, whose joints turn sharply.
    for (auto side : { 60.0f, 239.0f })
    {
        SCOPED_TRACE (side);
        Plot peak { side, CurvePlot::sampleCount (side), {} };

        for (int i = 0; i <= peak.count; ++i)
            peak.heights[(size_t) i] = juce::jmax (0.0f, 1.0f - 8.0f * std::abs ((float) i / (float) peak.count - 0.5f));

        CurvePlot::Paths paths;
        CurvePlot::buildPaths (paths, peak.heights, peak.count, { 4.0f, 4.0f, side, side });
        EXPECT_FALSE (paths.gentle);
        expectSameDrawing (peak);
    }
}

TEST (CurvePlot, SamplesTwicePerPixelWithinLimits)
{
    const struct
    {
        float side;
        int count;
    } cases[] = { { 24.0f, 128 }, { 64.0f, 128 }, { 64.3f, 129 }, { 239.0f, 478 }, { 384.0f, 768 }, { 508.0f, 768 } };

    for (const auto& c : cases)
        EXPECT_EQ (CurvePlot::sampleCount (c.side), c.count) << c.side;
}

TEST (CurvePlot, SamplesComeFromTheSharedCurveReadBackwardsWhenReversed)
{
    CurvePlot::Heights forwards, backwards;
    CurvePlot::sample (forwards, 200, 0.6f, -0.3f, false);
    CurvePlot::sample (backwards, 200, 0.6f, -0.3f, true);

    for (int i = 0; i <= 200; ++i)
    {
        const auto x = (float) i / 200.0f;
        EXPECT_EQ (forwards[(size_t) i], TreadmoorCurve::evaluate (x, 0.6f, -0.3f)) << i;
        EXPECT_EQ (backwards[(size_t) i], TreadmoorCurve::evaluate (1.0f - x, 0.6f, -0.3f)) << i;
    }
}
