#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Drawing checks for the editor's pieces: they are rendered into software images (no display
// needed) and probed pixel by pixel.
namespace GuiTestSupport
{
    // The component painted with its children into an image of its size, over the background.
    juce::Image render (juce::Component& component, juce::Colour background);

    // Whatever draw() paints into a width x height image over the background.
    juce::Image render (int width, int height, juce::Colour background, const std::function<void (juce::Graphics&)>& draw);

    // The pixels of the image inside area for which isInk holds, as their bounding box (empty if none).
    juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> area,
                                    const std::function<bool (juce::Colour)>& isInk);

    // True if both images have the same size and every pixel is equal.
    bool samePixels (const juce::Image& a, const juce::Image& b);

    // Where the images first differ, in words, or an empty string if they have the same pixels.
    juce::String firstDifference (const juce::Image& shown, const juce::Image& expected);

    // The editor's violet accent at any strength over its dark panels: blue well above red.
    bool isViolet (juce::Colour);

    // True if each of the colour's channels is within tolerance of the expected one's.
    bool near (juce::Colour actual, juce::Colour expected, int tolerance);
}
