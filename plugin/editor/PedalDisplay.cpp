#include "PedalDisplay.h"

#include "PedalGeometry.h"
#include "Palette.h"
#include "typography.h"
#include "ParameterIDs.h"

namespace
{
using namespace PedalGeometry;

// The position as drawn: a value the host or a broken state left outside 0..1 shows at the nearer end,
// and one that is not a number at all shows at the heel.
float shownPosition (float value)
{
    return std::isnan (value) ? 0.0f : juce::jlimit (0.0f, 1.0f, value);
}

juce::Path arc (juce::Point<float> centre, float radius, float toAngle)
{
    juce::Path path;
    path.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, scaleStart, toAngle, true);
    return path;
}

juce::Point<float> onRadius (juce::Point<float> centre, float distance, float angle)
{
    return centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * distance;
}

// Past the strokes' half widths, caps and the tip's radius, for their smoothed edges.
constexpr float moveMargin = 7.0f;

// The value arc's part between two angles. Its vertices lie every 0.05 radian from the scale's start, so
// the joint before the nearer end is drawn anew too: the span starts a vertex earlier.
juce::Rectangle<float> arcSpan (juce::Point<float> centre, float radius, float from, float to)
{
    const auto first = juce::jmin (from, to) - 0.06f;
    const auto last = juce::jmax (from, to);
    juce::Array<juce::Point<float>> reach { onRadius (centre, radius, first), onRadius (centre, radius, last) };

    // Between the ends, the circle reaches furthest out at every quarter turn.
    const auto quarter = juce::MathConstants<float>::halfPi;

    for (auto angle = std::ceil (first / quarter) * quarter; angle < last; angle += quarter)
        reach.add (onRadius (centre, radius, angle));

    return juce::Rectangle<float>::findAreaContainingPoints (reach.getRawDataPointer(), reach.size()).expanded (moveMargin);
}

juce::Rectangle<float> needleAt (juce::Point<float> centre, float radius, float angle)
{
    return juce::Rectangle<float> (onRadius (centre, 0.42f * radius, angle), onRadius (centre, 0.76f * radius, angle))
        .expanded (moveMargin);
}

juce::Font percentageFont (const DialGeometry& d)
{
    return UiTypography::font (juce::jlimit (22.0f, 30.5f, 0.69f * d.stripHeight), UiTypography::Weight::medium);
}

juce::String percentage (float position)
{
    return juce::String (juce::roundToInt (position * 100.0f)) + "%";
}

juce::Rectangle<float> percentageStrip (const DialGeometry& d, float width)
{
    return { 0.0f, d.dialAreaHeight + 2.0f, width, juce::jmax (0.0f, d.stripHeight) };
}
} // namespace

PedalDisplay::PedalDisplay (juce::AudioProcessorValueTreeState& parameters, ParameterGestures& gestures)
    : positionValue (parameters.getRawParameterValue (ParameterIDs::pedal)),
      positionHandle (parameters, gestures, ParameterIDs::pedal, "Position", ParameterChangeSource::editor)
{
    positionHandle.resetText = "Reset Position";
    positionHandle.onFocusChange = [this] { repaintIfChanged(); };
    addAndMakeVisible (positionHandle);
}

PedalDisplay::~PedalDisplay() = default;

void PedalDisplay::resized()
{
    positionHandle.setBounds (getLocalBounds());

    // Shaping text costs more than painting it, too much for every tick of a moving pedal.
    widestPercentage = juce::GlyphArrangement::getStringWidth (percentageFont (dialGeometry ((float) getWidth(), (float) getHeight())),
                                                               percentage (1.0f));
}

void PedalDisplay::mouseDown (const juce::MouseEvent& event)
{
    if (ValueHandle::isMenuClick (event))
    {
        positionHandle.showParameterMenu (event.position.toInt());
        return;
    }

    // The press opens the gesture with its first value, and the release closes it. One still open
    // lost its release, or is a wheel burst: it ends first.
    positionHandle.grabKeyboardFocus();
    positionHandle.endGesture();
    setFromMouse (event.position);
}

void PedalDisplay::mouseDrag (const juce::MouseEvent& event)
{
    if (! ValueHandle::isMenuClick (event))
        setFromMouse (event.position);
}

void PedalDisplay::mouseUp (const juce::MouseEvent&)
{
    positionHandle.endGesture();
}

void PedalDisplay::mouseExit (const juce::MouseEvent&)
{
    positionHandle.endWheelBurst();
}

void PedalDisplay::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    positionHandle.wheelMoved (wheel, event.mods.isShiftDown());
}

void PedalDisplay::setFromMouse (juce::Point<float> at)
{
    if (const auto value = positionAt ((float) getHeight(), at.y))
        positionHandle.setValue (*value);
}

PedalDisplay::Shown PedalDisplay::readShown() const
{
    return { getWidth(), getHeight(), shownPosition (positionValue != nullptr ? positionValue->load() : 0.0f),
             positionHandle.hasKeyboardFocus (false) };
}

void PedalDisplay::repaintIfChanged()
{
    // A moving pedal changes only the value arc between its old and new ends, the needle at both, and
    // the percentage: under automation that is a small part of the dial on each tick.
    shown.repaintChange (*this, readShown(), &Shown::position,
                         [this] (const Shown& before, const Shown& now) { return movedAreas (before, now); });
}

std::vector<juce::Rectangle<int>> PedalDisplay::movedAreas (const Shown& before, const Shown& now) const
{
    const auto width = (float) now.width;
    const auto d = dialGeometry (width, (float) now.height);
    const auto from = scaleStart + scaleSweep * before.position;
    const auto to = scaleStart + scaleSweep * now.position;

    std::vector<juce::Rectangle<int>> areas { arcSpan (d.centre, d.radius + ringGap, from, to).getSmallestIntegerContainer(),
                                              needleAt (d.centre, d.radius, from).getSmallestIntegerContainer(),
                                              needleAt (d.centre, d.radius, to).getSmallestIntegerContainer() };

    if (percentage (before.position) != percentage (now.position))
    {
        // The text is centred in its strip, and no percentage is wider than 100 %.
        const auto strip = percentageStrip (d, width);
        areas.push_back (strip.withSizeKeepingCentre (juce::jmin (strip.getWidth(), widestPercentage + 2.0f * moveMargin), strip.getHeight())
                             .getSmallestIntegerContainer());
    }

    return areas;
}

void PedalDisplay::paint (juce::Graphics& g)
{
    g.reduceClipRegion (getLocalBounds());

    const auto now = shown.toPaint (readShown());
    const auto position = now.position;

    const auto width = (float) getWidth();
    const auto d = dialGeometry (width, (float) getHeight());
    const auto c = d.centre;
    const auto r = d.radius;

    const auto faceArea = juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (c);
    const auto highlight = c + juce::Point<float> (-4.0f, -8.0f);
    const auto faceColour = Palette::black.withAlpha ((juce::uint8) 0xf2);

    // A radial gradient costs a square root per pixel, yet past its small radius it is only its last
    // colour. So the gradient fills just the whole pixels around the highlight and a plain fill the
    // rest of the face: the same pixels for a fraction of the time.
    const auto highlightReach = 2.0f * highlight.getDistanceFrom (c);
    const auto highlightPixels = juce::Rectangle<float> (highlightReach, highlightReach).withCentre (highlight)
                                     .getSmallestIntegerContainer().expanded (2);
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (highlightPixels);

        juce::ColourGradient face (Palette::panelDark.brighter (0.08f), highlight, faceColour, c, true);
        face.addColour (0.7, Palette::panelDark);
        g.setGradientFill (face);
        g.fillEllipse (faceArea);
    }
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.excludeClipRegion (highlightPixels);
        g.setColour (faceColour);
        g.fillEllipse (faceArea);
    }

    g.setColour (Palette::panelLine.withAlpha ((juce::uint8) 0xb8));
    g.drawEllipse (faceArea, 1.4f);

    const auto arcRadius = r + ringGap;
    const auto angle = scaleStart + scaleSweep * position;

    g.setColour (Palette::panelLine.withAlpha ((juce::uint8) 0x7a));
    g.strokePath (arc (c, arcRadius, scaleStart + scaleSweep),
                  juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    g.setColour (Palette::accent);
    g.strokePath (arc (c, arcRadius, angle),
                  juce::PathStrokeType (3.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const auto tip = onRadius (c, 0.76f * r, angle);
    g.drawLine ({ onRadius (c, 0.42f * r, angle), tip }, 3.2f);

    g.setColour (Palette::text);
    g.fillEllipse (juce::Rectangle<float> (8.0f, 8.0f).withCentre (tip));

    g.setFont (percentageFont (d));
    g.drawText (percentage (position), percentageStrip (d, width), juce::Justification::centred, true);

    if (now.focused)
    {
        const auto ringRadius = arcRadius + 6.0f;
        ValueHandle::drawFocusRing (g, juce::Rectangle<float> (2.0f * ringRadius, 2.0f * ringRadius).withCentre (c), ringRadius);
    }
}
