#include "CurvePlot.h"

#include "Palette.h"
#include "curve.h"

#include <cmath>

namespace CurvePlot
{
namespace
{
using Points = std::array<juce::Point<float>, maximumSamples + 1>;

// JUCE rounds a stroke's joint only where it turns by more than 0.1 radian; below that its rounded
// joint is a bevel. The margin leaves borderline joints to JUCE.
constexpr float bevelEquivalentTurn = 0.09f;

// Douglas-Peucker: keeps both ends and, span by span, the point farthest from the chord while it lies
// farther than tolerance from it. Every point left out lies within tolerance of the line drawn.
// Returns how many points are kept, moved to the front of points.
int keepOutlinePoints (Points& points, int last, float tolerance)
{
    if (tolerance <= 0.0f)
        return last + 1;

    std::array<bool, maximumSamples + 1> kept {};
    kept[0] = kept[(size_t) last] = true;

    std::array<std::pair<int, int>, maximumSamples + 1> spans;
    size_t numSpans = 0;
    spans[numSpans++] = { 0, last };

    while (numSpans > 0)
    {
        const auto [from, to] = spans[--numSpans];
        const auto start = points[(size_t) from], chord = points[(size_t) to] - start;
        // Distances are compared multiplied by the chord's length, which saves a division per point.
        auto farthestDistance = tolerance * std::sqrt (chord.getDistanceSquaredFromOrigin());
        auto farthest = -1;

        for (int i = from + 1; i < to; ++i)
        {
            const auto v = points[(size_t) i] - start;
            const auto distance = std::abs (chord.x * v.y - chord.y * v.x);

            if (distance > farthestDistance)
            {
                farthestDistance = distance;
                farthest = i;
            }
        }

        if (farthest < 0)
            continue;

        kept[(size_t) farthest] = true;
        spans[numSpans++] = { from, farthest };
        spans[numSpans++] = { farthest, to };
    }

    auto numKept = 0;

    for (int i = 0; i <= last; ++i)
        if (kept[(size_t) i])
            points[(size_t) numKept++] = points[(size_t) i];

    return numKept;
}

bool turnsGently (const Points& points, int numPoints)
{
    const auto limit = std::sin (bevelEquivalentTurn);

    for (int i = 2; i < numPoints; ++i)
    {
        const auto a = points[(size_t) i - 1] - points[(size_t) i - 2];
        const auto b = points[(size_t) i] - points[(size_t) i - 1];
        const auto lengths = std::sqrt (a.getDistanceSquaredFromOrigin() * b.getDistanceSquaredFromOrigin());

        if (a.getDotProduct (b) <= 0.0f || std::abs (a.x * b.y - a.y * b.x) >= limit * lengths)
            return false;
    }

    return true;
}
} // namespace

int sampleCount (float side) noexcept
{
    return juce::jlimit (minimumSamples, maximumSamples, juce::roundToInt (2.0f * side));
}

void sample (Heights& heights, int count, float taper, float focus, bool reversed) noexcept
{
    for (int i = 0; i <= count; ++i)
    {
        const auto x = (float) i / (float) count;
        heights[(size_t) i] = TreadmoorCurve::evaluate (reversed ? 1.0f - x : x, taper, focus);
    }
}

void buildPaths (Paths& paths, const Heights& heights, int count, juce::Rectangle<float> plot, float tolerance)
{
    const auto x0 = plot.getX(), s = plot.getWidth(), yB = plot.getBottom();
    Points points;

    for (int i = 0; i <= count; ++i)
    {
        const auto x = (float) i / (float) count;
        points[(size_t) i] = { x0 + x * s, yB - heights[(size_t) i] * s };
    }

    const auto numPoints = keepOutlinePoints (points, count, tolerance);
    paths.gentle = turnsGently (points, numPoints);

    paths.curve.clear();
    paths.curve.preallocateSpace (3 * numPoints);
    paths.curve.startNewSubPath (points[0]);

    paths.area.clear();
    paths.area.preallocateSpace (3 * numPoints + 10);
    paths.area.startNewSubPath (x0, yB);
    paths.area.lineTo (points[0]);

    for (int i = 1; i < numPoints; ++i)
    {
        paths.curve.lineTo (points[(size_t) i]);
        paths.area.lineTo (points[(size_t) i]);
    }

    paths.area.lineTo (x0 + s, yB);
    paths.area.closeSubPath();

    // Every point (x0 + x s, yB - x s) lies on one straight line, drawn from end to end.
    paths.reference.clear();
    paths.reference.startNewSubPath (x0, yB);
    paths.reference.lineTo (x0 + s, yB - s);
}

void draw (juce::Graphics& g, const Paths& paths, juce::Rectangle<float> plot)
{
    g.setGradientFill (juce::ColourGradient (Palette::accent.withAlpha ((juce::uint8) 0x29), plot.getTopRight(),
                                             Palette::accentDim.withAlpha ((juce::uint8) 0x09), plot.getBottomLeft(), false));
    g.fillPath (paths.area);

    // A rounded joint costs an angle computation per point; where none would be rounded, a bevel draws the same.
    const auto curveJoints = paths.gentle ? juce::PathStrokeType::beveled : juce::PathStrokeType::curved;
    const auto stroke = [&g] (const juce::Path& path, float thickness, juce::PathStrokeType::JointStyle joints, juce::Colour colour)
    {
        g.setColour (colour);
        g.strokePath (path, juce::PathStrokeType (thickness, joints, juce::PathStrokeType::rounded));
    };

    stroke (paths.reference, 0.9f, juce::PathStrokeType::curved, Palette::text.withAlpha ((juce::uint8) 0x29));
    stroke (paths.curve, 5.2f, curveJoints, Palette::accentDim.withAlpha ((juce::uint8) 0x61));
    stroke (paths.curve, 3.4f, curveJoints, Palette::accent.withAlpha ((juce::uint8) 0xf5));
}
}
