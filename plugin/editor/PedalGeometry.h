#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

// Where the pedal dial puts its face, scale and percentage, and the position a press at some height
// means: pure functions of the view's size, shared by its painting and its mouse handling, and testable
// without a window.
namespace PedalGeometry
{
constexpr float ringGap = 5.0f;
constexpr float radiusFactor = 0.32f;
constexpr float smallestRadius = 28.0f;
constexpr float largestRadius = 118.0f;

// The scale runs clockwise from lower left to lower right, open at the bottom.
constexpr float scaleStart = 1.18f * juce::MathConstants<float>::pi;
constexpr float scaleSweep = 1.64f * juce::MathConstants<float>::pi;

// The mouse's travel: 1 (toe) 12 pixels below the top edge, 0 (heel) 18 pixels above the bottom one.
constexpr float topMargin = 12.0f;
constexpr float bottomMargin = 18.0f;

struct DialGeometry
{
    float stripHeight;    // the percentage text's strip below the dial
    float dialAreaHeight;
    juce::Point<float> centre;
    float radius;
};

inline DialGeometry dialGeometry (float width, float height)
{
    DialGeometry d;
    d.stripHeight = juce::jlimit (30.0f, 56.0f, 0.25f * height);
    d.dialAreaHeight = juce::jmax (0.0f, juce::jmax (0.0f, height - d.stripHeight) - 4.0f);

    const auto dialAreaWidth = juce::jmax (0.0f, width - 8.0f);
    d.centre = { 4.0f + dialAreaWidth * 0.5f, 2.0f + d.dialAreaHeight * 0.5f };

    // Never smaller than the smallest readable dial, even if it then overflows its area.
    const auto candidate = juce::jmin (d.dialAreaHeight * 0.5f - ringGap, radiusFactor * dialAreaWidth);
    d.radius = candidate < smallestRadius ? smallestRadius : juce::jmin (candidate, largestRadius);
    return d;
}

// The position a press or drag at this height sets, within 0 to 1. A view too low to have any travel
// gives none: no height means anything there.
inline std::optional<float> positionAt (float viewHeight, float y)
{
    const auto travel = juce::jmax (0.0f, juce::jmax (0.0f, viewHeight - topMargin) - bottomMargin);

    if (travel <= 0.0f)
        return std::nullopt;

    return juce::jlimit (0.0f, 1.0f, (topMargin + travel - y) / travel);
}
} // namespace PedalGeometry
