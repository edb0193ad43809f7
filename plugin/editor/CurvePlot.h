#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The response curve as the curve view draws it: sampled from TreadmoorCurve::evaluate (what the audio
// uses), turned into the curve, the straight reference and the area under the curve, then filled and
// stroked. Split in stages so each can be measured on its own.
namespace CurvePlot
{
    constexpr int minimumSamples = 128;
    constexpr int maximumSamples = 768;

    // Segments across a plot of the given side: two per pixel, within the limits.
    int sampleCount (float side) noexcept;

    // Curve outputs (0 to 1) at x = i / count for i = 0 to count, read right to left when reversed.
    using Heights = std::array<float, maximumSamples + 1>;
    void sample (Heights& heights, int count, float taper, float focus, bool reversed) noexcept;

    struct Paths
    {
        juce::Path curve, reference, area;
        // No joint of the curve turns enough for a rounded joint to differ from a bevelled one.
        bool gentle = false;
    };

    // How far, in pixels, a drawn line may pass from a sample it leaves out. Stroking costs per point, and
    // a hundredth of a pixel is below what anti-aliasing shows, so nearly collinear runs draw as one line.
    constexpr float drawingTolerance = 0.01f;

    // The curve, reference and area paths through the samples, in the plot square (view coordinates).
    // A tolerance of 0 keeps every sample.
    void buildPaths (Paths& paths, const Heights& heights, int count, juce::Rectangle<float> plot,
                     float tolerance = drawingTolerance);

    // The area, the reference line, the glow and the curve, in that order.
    void draw (juce::Graphics& g, const Paths& paths, juce::Rectangle<float> plot);
}
