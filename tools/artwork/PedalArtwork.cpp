// Draws Treadmoor's 160 x 160 picture: an expression pedal, seen from the side, on a violet tile,
// with the sweep of the pedal's travel above it. Writes an RGBA PNG; the committed copy lives in
// resources/ and is embedded into the plug-in.
//
//     treadmoor-artwork resources/Treadmoor_Pedal_Spectrum_160x160.png

#include "Palette.h"
#include "common/PngFile.h"

#include <juce_graphics/juce_graphics.h>

#include <iostream>

namespace
{
constexpr int side = 160;

void drawTile (juce::Graphics& g)
{
    const juce::Rectangle<float> tile (6.0f, 6.0f, 148.0f, 148.0f);
    const auto corner = 34.0f;

    juce::ColourGradient fill (Palette::accent.brighter (0.25f), tile.getX(), tile.getY(),
                               Palette::accentDim.darker (0.45f), tile.getRight(), tile.getBottom(), false);
    fill.addColour (0.45, Palette::accent);
    g.setGradientFill (fill);
    g.fillRoundedRectangle (tile, corner);

    // A soft glow from the top left, so the tile does not read as a flat swatch when scaled down.
    juce::ColourGradient glow (juce::Colours::white.withAlpha ((juce::uint8) 0x38), 40.0f, 30.0f,
                               juce::Colours::white.withAlpha ((juce::uint8) 0x00), 120.0f, 110.0f, true);
    g.setGradientFill (glow);
    g.fillRoundedRectangle (tile, corner);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x40));
    g.drawRoundedRectangle (tile.reduced (1.0f), corner - 1.0f, 2.0f);
}

// The travel of the pedal: arcs of growing level, brightest at the toe end.
void drawSweep (juce::Graphics& g)
{
    const juce::Point<float> hinge (121.0f, 98.0f);
    const auto start = -1.42f;
    const auto end = -0.62f;

    for (int i = 0; i < 4; ++i)
    {
        const auto radius = 62.0f + 10.0f * (float) i;
        juce::Path arc;
        arc.addCentredArc (hinge.x, hinge.y, radius, radius, 0.0f, start, end, true);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (0x30 + 0x28 * i)));
        g.strokePath (arc, juce::PathStrokeType (3.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

void drawPedal (juce::Graphics& g)
{
    const auto body = Palette::panelDark;

    // Base: the part that stands on the floor, with the hinge block at the heel.
    juce::Path base;
    base.addRoundedRectangle (18.0f, 112.0f, 124.0f, 22.0f, 7.0f);
    base.addRoundedRectangle (106.0f, 90.0f, 30.0f, 28.0f, 6.0f);
    g.setColour (body);
    g.fillPath (base);
    g.setColour (Palette::accent.brighter (0.5f).withAlpha ((juce::uint8) 0x70));
    g.strokePath (base, juce::PathStrokeType (1.5f));

    // Treadle: tilted up from the hinge towards the toe, with grip ribs across its top.
    const auto tilt = juce::AffineTransform::rotation (-0.3f, 121.0f, 98.0f);
    juce::Path treadle;
    treadle.addRoundedRectangle (20.0f, 88.0f, 108.0f, 19.0f, 7.0f);
    g.setColour (body.brighter (0.12f));
    g.fillPath (treadle, tilt);
    g.setColour (Palette::text.withAlpha ((juce::uint8) 0xc8));
    g.strokePath (treadle, juce::PathStrokeType (2.0f), tilt);

    juce::Path ribs;
    for (int i = 0; i < 6; ++i)
    {
        const auto x = 32.0f + 14.0f * (float) i;
        ribs.addLineSegment ({ x, 92.5f, x + 7.0f, 92.5f }, 3.5f);
    }
    g.setColour (Palette::accent.brighter (0.35f));
    g.fillPath (ribs, tilt);

    // Hinge pin.
    g.setColour (Palette::text);
    g.fillEllipse (114.0f, 91.0f, 14.0f, 14.0f);
    g.setColour (body);
    g.fillEllipse (118.0f, 95.0f, 6.0f, 6.0f);
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: treadmoor-artwork <output.png>\n";
        return 2;
    }

    juce::Image image (juce::Image::ARGB, side, side, true);
    {
        juce::Graphics g (image);
        drawTile (g);
        drawSweep (g);
        drawPedal (g);
    }

    return writePngFile (image, argv[1], "treadmoor-artwork") ? 0 : 1;
}
