/*
 * Renders drawing into software ARGB images and reads them back pixel by pixel. Both render
 * overloads take one path: a cleared image, a background fill, then the caller's drawing, which
 * for a component is the component with its children at its own size. The probes read pixels with
 * getPixelAt, and samePixels is firstDifference finding nothing.
 */
#include "GuiTestSupport.h"

namespace GuiTestSupport
{
juce::Image render (int width, int height, juce::Colour background, const std::function<void (juce::Graphics&)>& draw)
{
    // A software image keeps its pixels in memory, so they can be read back without a display; the
    // true clears it before the fill.
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (background);
    draw (g);
    return image;
}

juce::Image render (juce::Component& component, juce::Colour background)
{
    return render (component.getWidth(), component.getHeight(), background,
                   [&component] (juce::Graphics& g) { component.paintEntireComponent (g, true); });
}

juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> area,
                                const std::function<bool (juce::Colour)>& isInk)
{
    juce::Rectangle<int> bounds;
    auto found = false;
    // Clipping keeps every read inside the image; an area wholly outside runs no loop and gives an
    // empty box.
    area = area.getIntersection (image.getBounds());

    for (auto y = area.getY(); y < area.getBottom(); ++y)
    {
        for (auto x = area.getX(); x < area.getRight(); ++x)
        {
            if (! isInk (image.getPixelAt (x, y)))
                continue;

            const juce::Rectangle<int> pixel (x, y, 1, 1);
            // The found flag decides whether this pixel starts the box or widens it.
            bounds = found ? bounds.getUnion (pixel) : pixel;
            found = true;
        }
    }

    return bounds;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    return firstDifference (a, b).isEmpty();
}

juce::String firstDifference (const juce::Image& shown, const juce::Image& expected)
{
    if (shown.getBounds() != expected.getBounds())
        return "an image of " + shown.getBounds().toString() + " where " + expected.getBounds().toString() + " was expected";

    // Rows are scanned in order, so the topmost, then leftmost, differing pixel is reported.
    for (auto y = 0; y < shown.getHeight(); ++y)
        for (auto x = 0; x < shown.getWidth(); ++x)
            if (shown.getPixelAt (x, y) != expected.getPixelAt (x, y))
                return "pixel (" + juce::String (x) + ", " + juce::String (y) + ") is " + shown.getPixelAt (x, y).toDisplayString (true)
                       + " where " + expected.getPixelAt (x, y).toDisplayString (true) + " was expected";

    return {};
}

bool isViolet (juce::Colour c)
{
    // The int casts keep the difference signed: blue 0x40 over red 0x20 gives 0x20, above 0x18, so
    // violet; a redder pixel gives a negative result.
    return (int) c.getBlue() - (int) c.getRed() > 0x18;
}

bool near (juce::Colour actual, juce::Colour expected, int tolerance)
{
    const auto close = [tolerance] (juce::uint8 p, juce::uint8 q) { return std::abs ((int) p - (int) q) <= tolerance; };

    return close (actual.getAlpha(), expected.getAlpha()) && close (actual.getRed(), expected.getRed())
           && close (actual.getGreen(), expected.getGreen()) && close (actual.getBlue(), expected.getBlue());
}
}
