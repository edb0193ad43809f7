#pragma once

#include <juce_graphics/juce_graphics.h>

#include <benchmark/benchmark.h>

// What the benchmarks that paint one view share: the image a view paints into, and the floor beside it.

// An ARGB software image of the view's size, what JUCE's software renderer paints a window into.
inline juce::Image viewImage (int width, int height)
{
    return { juce::Image::ARGB, width, height, true, juce::SoftwareImageType() };
}

// One translucent fill of an area of the benchmark's two arguments (width, height): the least a paint
// that covered the view would cost.
inline void viewFillFloor (benchmark::State& state)
{
    auto image = viewImage ((int) state.range (0), (int) state.range (1));

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.setColour (juce::Colour (0x298e53ff));
        g.fillRect (image.getBounds());
    }
}
