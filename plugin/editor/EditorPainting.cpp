#include "PluginEditor.h"

#include "Palette.h"
#include "typography.h"

// What the editor draws behind its children: background, frame, header, panels, headings, the Host
// Control indicator and the divider. Geometry comes from the last layout; the drawing is kept in an image
// until what it shows or the layout changes.
namespace
{
// A panel card: a softly lit gradient with an inner highlight and a thin outline, on half-pixel
// edges so the outline stays sharp.
void drawPanel (juce::Graphics& g, juce::Rectangle<int> area)
{
    const juce::Rectangle<float> r ((float) area.getX() + 0.25f, (float) area.getY() + 0.25f,
                                    juce::jmax (0.0f, (float) area.getWidth() - 0.5f),
                                    juce::jmax (0.0f, (float) area.getHeight() - 0.5f));

    juce::ColourGradient gradient (Palette::panelRaised.withAlpha ((juce::uint8) 0xfa), r.getX(), r.getY(),
                                   Palette::panel.withAlpha ((juce::uint8) 0xfa), r.getX(), r.getBottom(), false);
    gradient.addColour (0.72, Palette::panel);
    g.setGradientFill (gradient);
    g.fillRoundedRectangle (r, 6.0f);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x06));
    g.drawRoundedRectangle (r.getX() + 0.7f, r.getY() + 0.7f, juce::jmax (0.0f, r.getWidth() - 1.4f),
                            juce::jmax (0.0f, r.getHeight() - 1.4f), 5.5f, 1.0f);

    g.setColour (Palette::panelLine.withAlpha ((juce::uint8) 0x94));
    g.drawRoundedRectangle (r, 6.0f, 0.85f);
}

void drawSectionHeading (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& text)
{
    g.setColour (Palette::mutedText.withAlpha ((juce::uint8) 0xd6));
    g.setFont (UiTypography::options (12.0f));
    g.drawFittedText (text, area, juce::Justification::centredLeft, 1);
}

// A violet dot with a soft halo, left of a heading's text.
void drawHeadingMarker (juce::Graphics& g, juce::Rectangle<int> heading)
{
    if (heading.getWidth() <= 0 || heading.getHeight() <= 0)
        return;

    const juce::Point<float> centre ((float) heading.getX() + 6.0f, (float) heading.getY() + 10.0f);

    g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x57));
    g.fillEllipse (juce::Rectangle<float> (10.8f, 10.8f).withCentre (centre));
    g.setColour (Palette::accent.withAlpha ((juce::uint8) 0xe0));
    g.fillEllipse (juce::Rectangle<float> (5.12f, 5.12f).withCentre (centre));
}

// The heading's text starts right of its marker.
juce::Rectangle<int> headingText (juce::Rectangle<int> heading)
{
    return { heading.getX() + 20, heading.getY(), juce::jmax (0, heading.getWidth() - 20), heading.getHeight() };
}

void drawHostControlIndicator (juce::Graphics& g, juce::Rectangle<int> badge)
{
    const juce::Rectangle<int> pill (badge.getX() + 1, badge.getY() + 1, juce::jmax (0, badge.getWidth() - 2),
                                     juce::jmax (0, badge.getHeight() - 2));
    const auto corner = (float) pill.getHeight() / 2.0f;

    g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x4c));
    g.fillRoundedRectangle (pill.toFloat(), corner);
    g.setColour (Palette::accent.withAlpha ((juce::uint8) 0xf2));
    g.drawRoundedRectangle (pill.toFloat(), corner, 1.0f);

    g.setColour (Palette::text);
    g.setFont (UiTypography::options (11.5f));
    g.drawFittedText ("Host Control", pill.reduced (9, 0), juce::Justification::centred, 1, 0.74f);
}
} // namespace

void TreadmoorAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto now = shown.toPaint (readShown());
    paintedSinceTick = true;

    // Repaints are mostly small areas behind a view that changed, yet the gradients here cost the same
    // under every one of them. What is drawn depends only on the record and the layout, so it is drawn
    // once into an image at the window's own pixels and copied from there, which gives the same pixels.
    // The drawing starts with an opaque fill, so the image needs no alpha: an opaque pixel is copied,
    // where one with alpha would be blended.
    if (! juce::exactlyEqual (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f))
    {
        paintWindow (g, now);
        return;
    }

    if (! windowImage.isValid() || windowImage.getBounds() != getLocalBounds() || windowImageState != now)
    {
        windowImage = juce::Image (juce::Image::RGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), true,
                                   juce::SoftwareImageType());
        juce::Graphics imageGraphics (windowImage);
        paintWindow (imageGraphics, now);
        windowImageState = now;
    }

    g.drawImageAt (windowImage, 0, 0);
}

void TreadmoorAudioProcessorEditor::paintWindow (juce::Graphics& g, const Shown& now)
{
    g.fillAll (Palette::black);

    const auto content = contentBounds.toFloat();
    g.setGradientFill (juce::ColourGradient::vertical (Palette::surface.brighter (0.03f), content.getY(),
                                                       Palette::surface.darker (0.12f), content.getBottom()));
    g.fillRoundedRectangle (content, 7.0f);

    g.setColour (Palette::panelLine.withAlpha ((juce::uint8) 0x8a));
    g.drawRoundedRectangle (content.getX() + 0.25f, content.getY() + 0.25f, juce::jmax (0.0f, content.getWidth() - 0.5f),
                            juce::jmax (0.0f, content.getHeight() - 0.5f), 7.0f, 0.9f);

    // Drawn at the frame outline's opacity, so the picture sits back behind the name.
    if (pedalImage.isValid() && ! logoBounds.isEmpty())
    {
        const auto logo = logoBounds.toFloat();
        const auto scale = juce::jmin (logo.getWidth() / (float) pedalImage.getWidth(),
                                       logo.getHeight() / (float) pedalImage.getHeight(), 1.0f);
        const auto left = logo.getX() + (logo.getWidth() - (float) pedalImage.getWidth() * scale) / 2.0f;
        const auto top = logo.getY() + (logo.getHeight() - (float) pedalImage.getHeight() * scale) / 2.0f;
        g.drawImageTransformed (pedalImage, juce::AffineTransform::scale (scale).translated (left, top));
    }

    g.setColour (Palette::headerAccent);
    g.setFont (UiTypography::font (titleBounds.getHeight() >= 27 ? 21.0f : 18.0f, UiTypography::Weight::semibold));
    g.drawFittedText ("Treadmoor", titleBounds, juce::Justification::centredLeft, 1, 0.0f);

    drawPanel (g, positionPanel);
    drawPanel (g, responsePanel);

    if (! rangePanel.isEmpty())
        drawPanel (g, rangePanel);

    drawHeadingMarker (g, positionHeading);
    drawHeadingMarker (g, responseHeading);
    drawHeadingMarker (g, rangeHeading);

    drawSectionHeading (g, headingText (positionHeading), "POSITION");

    if (now.hostControlLit)
        drawHostControlIndicator (g, hostControlBadge);

    if (! responseHeading.isEmpty())
        drawSectionHeading (g, headingText (responseHeading), "RESPONSE");

    if (! rangeHeading.isEmpty())
        drawSectionHeading (g, headingText (rangeHeading), "RANGE");

    if (! positionDivider.isEmpty())
    {
        g.setColour (Palette::panelLine.withAlpha ((juce::uint8) 0x94));
        g.fillRect (positionDivider.toFloat().withHeight (1.0f));
    }

}
