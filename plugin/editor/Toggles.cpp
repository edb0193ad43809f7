/*
 * Paints the editor's two switches through drawSwitch. It draws a gradient pill, a dark track with
 * a sliding knob, and a one-line label, in the accent colour when the toggle state is on. The two
 * classes differ only in track length and label style. The reverse switch always shows a fixed
 * label, while the Direct MIDI switch shows its button text and uses smaller type when narrow.
 */
#include "Toggles.h"

#include "Palette.h"
#include "typography.h"

namespace
{
// The lit pill both switches sit in, filling (1, 1, width, height).
void drawPillButtonBackground (juce::Graphics& g, float width, float height, juce::Colour fill, juce::Colour outline,
                               bool highlighted, bool down)
{
    const juce::Rectangle<float> area (1.0f, 1.0f, width, height);
    // Pressed brightens the top of the gradient most and hover a little less; the bottom is always
    // the fill darkened.
    const auto top = down ? fill.brighter (0.1f) : (highlighted ? fill.brighter (0.06f) : fill);

    g.setGradientFill (juce::ColourGradient::vertical (top, fill.darker (0.2f), area));
    // A corner radius of half the height rounds the ends into a full pill.
    g.fillRoundedRectangle (area, height / 2.0f);

    g.setColour (outline);
    g.drawRoundedRectangle (area, height / 2.0f, 0.9f);
}

struct LabelStyle
{
    float fontSize;
    int x;
    int rightMargin;
    float minimumHorizontalScale;
};

// Pill, track and knob of a switch whose track is trackWidth long, then its one-line label.
void drawSwitch (juce::Graphics& g, juce::Button& button, float trackWidth, const juce::String& label,
                 const LabelStyle& style, bool highlighted, bool down)
{
    const auto on = button.getToggleState();
    const auto width = (float) juce::jmax (0, button.getWidth() - 2);
    const auto height = (float) juce::jmax (0, button.getHeight() - 2);

    drawPillButtonBackground (g, width, height,
                              on ? Palette::accent.withAlpha ((juce::uint8) 0x40) : Palette::panelInset,
                              on ? Palette::accent.withAlpha ((juce::uint8) 0xb8) : Palette::panelLine.withAlpha ((juce::uint8) 0xb2),
                              highlighted, down);

    // The knob is the pill's height less 10, so the track and knob sit 5 pixels inside the pill;
    // for example, a 30-pixel button gives a 28-pixel pill and an 18-pixel knob.
    const auto knob = juce::jmax (0.0f, height - 10.0f);
    g.setColour (Palette::black.withAlpha ((juce::uint8) 0xb8));
    g.fillRoundedRectangle (5.0f, 6.0f, trackWidth, knob, knob / 2.0f);

    g.setColour (on ? Palette::accent.withAlpha ((juce::uint8) 0xeb) : Palette::panelLine.brighter (0.18f));
    // When off, the knob sits at the track's left end; when on, it sits trackWidth minus the knob
    // further along.
    g.fillEllipse (on ? 5.0f + trackWidth - knob : 5.0f, 6.0f, knob, knob);

    // The text runs from style.x to the right margin. For a 140-pixel Direct MIDI switch, width
    // 138 with x 41 and margin 7 leaves 91 pixels.
    const auto textWidth = juce::jmax (0.0f, juce::jmax (0.0f, width + 1.0f - (float) style.x) - (float) style.rightMargin);
    g.setColour (on ? Palette::text.withAlpha ((juce::uint8) 0xf5) : Palette::mutedText.withAlpha ((juce::uint8) 0xd1));
    g.setFont (UiTypography::font (style.fontSize, UiTypography::Weight::medium));
    g.drawFittedText (label, style.x, 1, juce::roundToInt (textWidth), juce::roundToInt (height),
                      juce::Justification::centredLeft, 1, style.minimumHorizontalScale);
}
} // namespace

InvertToggle::~InvertToggle() = default;

void InvertToggle::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                                                               bool shouldDrawButtonAsDown)
{
    // The host calls the parameter "Reverse", so the switch does too, whatever name it was built with.
    drawSwitch (g, *this, 20.0f, "Reverse", { 11.5f, 33, 7, 0.74f }, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}

DirectMidiToggle::~DirectMidiToggle() = default;

void DirectMidiToggle::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                                                                   bool shouldDrawButtonAsDown)
{
    // Narrow switches get smaller, tighter text so the status still fits on one line.
    const auto narrow = getWidth() < 133;
    const LabelStyle style { narrow ? 11.0f : 12.0f, narrow ? 37 : 41, narrow ? 5 : 7, 0.68f };

    drawSwitch (g, *this, 26.0f, getButtonText(), style, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}
