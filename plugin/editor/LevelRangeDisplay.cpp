#include "LevelRangeDisplay.h"

#include "LevelValueText.h"
#include "Palette.h"
#include "typography.h"
#include "ParameterIDs.h"

namespace
{
using DragHandle = LevelRangeDisplay::DragHandle;

// A level parameter with the range it is taken to have should the parameter state not hold it.
struct LevelParameter
{
    const char* id;
    juce::Range<float> fallbackRange;
};

const LevelParameter heelLevel { ParameterIDs::heelDb, { -96.0f, 0.0f } };
const LevelParameter toeLevel { ParameterIDs::toeDb, { -24.0f, 12.0f } };

const LevelParameter& levelFor (DragHandle handle)
{
    return handle == DragHandle::heel ? heelLevel : toeLevel;
}

juce::Range<float> rangeOf (const TreadmoorAudioProcessor& processor, const LevelParameter& level)
{
    if (const auto* parameter = processor.getValueTreeState().getParameter (level.id))
    {
        const auto& range = parameter->getNormalisableRange();
        return { range.start, range.end };
    }

    return level.fallbackRange;
}

// The level's plain value. One that is not a number reads as the bottom of its range, anything else
// outside the range as the nearer end, so the thumbs and texts always have a place and a value.
float valueOf (const TreadmoorAudioProcessor& processor, const LevelParameter& level)
{
    const auto range = rangeOf (processor, level);
    const auto* raw = processor.getValueTreeState().getRawParameterValue (level.id);
    const auto value = raw != nullptr ? raw->load() : range.getStart();

    return std::isnan (value) ? range.getStart() : juce::jlimit (range.getStart(), range.getEnd(), value);
}

// Wide and low: the track runs left to right; otherwise bottom to top.
bool isHorizontal (float width, float height)
{
    return height <= 112.0f && width >= 220.0f && width > 2.4f * height;
}

juce::Rectangle<float> trackFor (float width, float height)
{
    if (isHorizontal (width, height))
    {
        const auto labelSpace = juce::jlimit (42.0f, 54.0f, 0.14f * juce::jmax (0.0f, width - 12.0f));
        return { labelSpace + 10.0f, juce::jmax (0.0f, height) / 2.0f - 1.0f,
                 juce::jmax (72.0f, width - 2.0f * labelSpace - 20.0f), 2.0f };
    }

    return { juce::jmax (0.0f, width - 12.0f) / 2.0f + 5.0f, 48.0f, 2.0f, juce::jmax (40.0f, height - 96.0f) };
}

// Where a press takes the nearer thumb though it misses both: along the track and a little past its ends.
juce::Rectangle<float> grabAreaFor (float width, float height)
{
    const auto track = trackFor (width, height);
    return isHorizontal (width, height) ? track.expanded (8.0f, 24.0f) : track.expanded (24.0f, 8.0f);
}

// A thumb's rounded rectangles, relative to its centre, from back to front.
struct PillShape
{
    juce::Rectangle<float> glow, border, body, outline;
};

const PillShape uprightPill { { -8.0f, -15.0f, 16.0f, 30.0f },
                              { -4.0f, -13.0f, 8.0f, 26.0f },
                              { -3.0f, -12.0f, 6.0f, 24.0f },
                              { -2.5f, -11.5f, 5.0f, 23.0f } };

// The focus ring around a thumb, clear of its glow.
const juce::Rectangle<float> uprightFocusRing { -10.0f, -18.0f, 20.0f, 36.0f };
const juce::Rectangle<float> flatFocusRing { -23.0f, -10.5f, 46.0f, 21.0f };

const PillShape flatPill { { -20.0f, -8.75f, 40.0f, 17.5f },
                           { -16.0f, -3.75f, 32.0f, 7.5f },
                           { -15.0f, -2.75f, 30.0f, 5.5f },
                           { -14.5f, -2.25f, 29.0f, 4.5f } };

void drawThumb (juce::Graphics& g, const PillShape& shape, juce::Point<float> centre, bool active)
{
    if (active)
    {
        g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x2b));
        g.fillRoundedRectangle (shape.glow + centre, 6.0f);
    }

    g.setColour (Palette::panelInset.withAlpha ((juce::uint8) 0xf5));
    g.fillRoundedRectangle (shape.border + centre, 3.5f);

    g.setColour (active ? Palette::text.withAlpha ((juce::uint8) 0xf5) : Palette::accent.withAlpha ((juce::uint8) 0xd1));
    g.fillRoundedRectangle (shape.body + centre, 3.0f);

    g.setColour (active ? Palette::accent.withAlpha ((juce::uint8) 0xc2) : Palette::text.withAlpha ((juce::uint8) 0x57));
    g.drawRoundedRectangle (shape.outline + centre, 3.0f, 0.9f);
}

void drawValueText (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& text, float minimumHorizontalScale,
                    juce::Justification justification)
{
    g.setColour (Palette::text.withAlpha ((juce::uint8) 0xf0));
    g.setFont (UiTypography::font (12.0f, UiTypography::Weight::medium));
    g.drawFittedText (text, area, justification, 1, minimumHorizontalScale);
}
} // namespace

juce::String levelValueText (float db)
{
    // Anything that would print as a sliver of a decibel, or as minus zero, reads as plain 0.
    const auto shown = std::abs (db) < 0.001f ? 0.0 : (double) db;
    return juce::String (shown) + " dB";
}

LevelRangeDisplay::LevelRangeDisplay (TreadmoorAudioProcessor& p)
    : processor (p),
      heelHandle (p, heelLevel.id, "Min", ParameterChangeSource::host),
      toeHandle (p, toeLevel.id, "Max", ParameterChangeSource::host)
{
    // The heel never passes the toe, nor the toe the heel, however either is moved.
    heelHandle.limit = [this] (float value) { return juce::jmin (value, valueOf (processor, toeLevel)); };
    toeHandle.limit = [this] (float value) { return juce::jmax (value, valueOf (processor, heelLevel)); };

    for (auto* handle : { &heelHandle, &toeHandle })
    {
        handle->reset = [this] { restorePresetRange(); };
        handle->resetText = "Restore Preset Range";
        addAndMakeVisible (handle);
    }

    heelHandle.setExplicitFocusOrder (1);
    toeHandle.setExplicitFocusOrder (2);
}

LevelRangeDisplay::~LevelRangeDisplay() = default;

ValueHandle& LevelRangeDisplay::getHandle (DragHandle handle) noexcept
{
    return handle == DragHandle::heel ? heelHandle : toeHandle;
}

void LevelRangeDisplay::resized()
{
    // Both thumbs ride the same track.
    const auto area = grabAreaFor ((float) getWidth(), (float) getHeight()).getSmallestIntegerContainer();
    heelHandle.setBounds (area);
    toeHandle.setBounds (area);
}

void LevelRangeDisplay::restorePresetRange()
{
    if (processor.getPrograms().restoreRange())
        repaintIfChanged();
}

std::pair<float, float> LevelRangeDisplay::getDbAxis() const
{
    const auto heel = rangeOf (processor, heelLevel);
    const auto toe = rangeOf (processor, toeLevel);
    return { juce::jmin (heel.getStart(), toe.getStart()), juce::jmax (heel.getEnd(), toe.getEnd()) };
}

juce::Point<float> LevelRangeDisplay::getHandlePoint (float value,
                                                                                     juce::Rectangle<float> track) const
{
    const auto [lowest, highest] = getDbAxis();
    const auto t = juce::jlimit (0.0f, 1.0f, (value - lowest) / juce::jmax (highest - lowest, 0.001f));

    if (isHorizontal ((float) getWidth(), (float) getHeight()))
        return { track.getX() + t * track.getWidth(), track.getCentreY() };

    return { track.getCentreX(), track.getBottom() - t * track.getHeight() };
}

LevelRangeDisplay::DragHandle
LevelRangeDisplay::handleAt (juce::Point<float> at, bool nearestAnywhere) const
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto horizontal = isHorizontal (width, height);
    const auto track = trackFor (width, height);
    const auto heel = getHandlePoint (valueOf (processor, heelLevel), track);
    const auto toe = getHandlePoint (valueOf (processor, toeLevel), track);

    // Along the track only; on a tie the toe wins, so coinciding thumbs can always be pulled apart upwards.
    const auto nearer = [&]
    {
        const auto along = [&] (juce::Point<float> thumb) { return std::abs (horizontal ? thumb.x - at.x : thumb.y - at.y); };
        return along (heel) < along (toe) ? DragHandle::heel : DragHandle::toe;
    };

    const auto hits = [&] (juce::Point<float> thumb) { return juce::Rectangle<float> (44.0f, 44.0f).withCentre (thumb).contains (at); };
    const auto onHeel = hits (heel);
    const auto onToe = hits (toe);
    const auto nearTrack = grabAreaFor (width, height).contains (at);

    if (onHeel && onToe)
        return nearer();

    if (onHeel)
        return DragHandle::heel;

    if (onToe)
        return DragHandle::toe;

    return nearTrack || nearestAnywhere ? nearer() : DragHandle::none;
}

void LevelRangeDisplay::mouseDown (const juce::MouseEvent& event)
{
    const auto at = event.position;
    heelHandle.endWheelBurst();
    toeHandle.endWheelBurst();

    if (ValueHandle::isMenuClick (event))
    {
        if (const auto handle = handleAt (at, false); handle != DragHandle::none)
            getHandle (handle).showParameterMenu (getHandle (handle).getLocalPoint (this, at).toInt());

        return;
    }

    // A press without a release in between must not leave a gesture open.
    if (activeHandle != DragHandle::none)
        getHandle (std::exchange (activeHandle, DragHandle::none)).endGesture();

    if (event.getNumberOfClicks() >= 2)
    {
        restorePresetRange();
        return;
    }

    const auto handle = handleAt (at, false);

    if (handle == DragHandle::none)
        return;

    auto& value = getHandle (handle);
    value.grabKeyboardFocus();
    activeHandle = handle;
    dragStartMouse = at;
    dragStartValue = valueOf (processor, levelFor (handle));
    value.beginGesture();

    repaintIfChanged();
    updateFromMouse (at, event.mods);
}

void LevelRangeDisplay::updateFromMouse (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    if (activeHandle == DragHandle::none)
        return;

    const auto axis = getDbAxis();
    const auto horizontal = isHorizontal ((float) getWidth(), (float) getHeight());
    const auto track = trackFor ((float) getWidth(), (float) getHeight());

    const auto levelAt = [&] (juce::Point<float> p)
    {
        const auto fraction = horizontal ? (p.x - track.getX()) / track.getWidth()
                                         : (track.getBottom() - p.y) / track.getHeight();
        return axis.first + (axis.second - axis.first) * juce::jlimit (0.0f, 1.0f, fraction);
    };

    // Shift gives fine control: the pointer's movement since the press, scaled down, from the value at the press.
    auto value = modifiers.isShiftDown() ? dragStartValue + 0.16f * (levelAt (position) - levelAt (dragStartMouse))
                                         : levelAt (position);

    getHandle (activeHandle).setValue (value);
    repaintIfChanged();
}

void LevelRangeDisplay::mouseDrag (const juce::MouseEvent& event)
{
    updateFromMouse (event.position, event.mods);
}

void LevelRangeDisplay::mouseUp (const juce::MouseEvent&)
{
    if (activeHandle != DragHandle::none)
        getHandle (std::exchange (activeHandle, DragHandle::none)).endGesture();

    repaintIfChanged();
}

void LevelRangeDisplay::mouseDoubleClick (const juce::MouseEvent&)
{
    restorePresetRange();
}

void LevelRangeDisplay::mouseExit (const juce::MouseEvent&)
{
    heelHandle.endWheelBurst();
    toeHandle.endWheelBurst();
}

void LevelRangeDisplay::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // A drag owns its thumb until the release.
    if (activeHandle != DragHandle::none)
        return;

    // A burst stays with the thumb it began on, even when the thumbs meet on the way.
    auto handle = heelHandle.isInWheelBurst() ? DragHandle::heel : toeHandle.isInWheelBurst() ? DragHandle::toe : DragHandle::none;

    if (handle == DragHandle::none)
        handle = handleAt (event.position, true);

    getHandle (handle).wheelMoved (wheel, event.mods.isShiftDown());
    repaintIfChanged();
}

LevelRangeDisplay::Shown LevelRangeDisplay::readShown() const
{
    const auto focused = heelHandle.hasKeyboardFocus (false) ? DragHandle::heel
                       : toeHandle.hasKeyboardFocus (false)  ? DragHandle::toe
                                                             : DragHandle::none;

    return { getWidth(), getHeight(), valueOf (processor, heelLevel), valueOf (processor, toeLevel), activeHandle, focused };
}

void LevelRangeDisplay::repaintIfChanged()
{
    if (shown.changeTo (readShown()))
        repaint();
}

void LevelRangeDisplay::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    if (width <= 0.0f || height <= 0.0f)
        return;

    const auto now = shown.toPaint (readShown());

    const auto track = trackFor (width, height);
    const auto heel = getHandlePoint (now.heel, track);
    const auto toe = getHandlePoint (now.toe, track);
    const auto heelText = levelValueText (now.heel);
    const auto toeText = levelValueText (now.toe);
    const auto trackColour = Palette::text.withAlpha ((juce::uint8) 0x42);

    const auto drawFocusRings = [&now] (juce::Graphics& graphics, juce::Rectangle<float> ring, juce::Point<float> heelAt, juce::Point<float> toeAt)
    {
        for (const auto& [handle, centre] : { std::pair (DragHandle::heel, heelAt), std::pair (DragHandle::toe, toeAt) })
            if (handle == now.focused)
                ValueHandle::drawFocusRing (graphics, ring + centre, 7.0f);
    };
    const auto rangeColour = Palette::accent.withAlpha ((juce::uint8) 0xad);

    if (isHorizontal (width, height))
    {
        const auto thickness = juce::jlimit (2.6f, 3.8f, 0.1f * height);
        const auto cy = track.getCentreY();

        g.setColour (trackColour);
        g.fillRoundedRectangle (track.getX(), cy - thickness / 2.0f - 0.8f, track.getWidth(),
                                juce::jmax (0.0f, thickness + 1.6f), (thickness + 1.6f) / 2.0f);

        const auto left = juce::jmin (heel.x, toe.x);
        g.setColour (rangeColour);
        g.fillRoundedRectangle (left, cy - thickness / 2.0f - 0.5f, juce::jmax (heel.x, toe.x) - left,
                                thickness + 1.0f, (thickness + 1.0f) / 2.0f);

        drawThumb (g, uprightPill, heel, now.active == DragHandle::heel);
        drawThumb (g, uprightPill, toe, now.active == DragHandle::toe);
        drawFocusRings (g, uprightFocusRing, heel, toe);

        const auto labelWidth = juce::jlimit (54.0f, 76.0f, 0.2f * width);
        const auto right = juce::roundToInt (width - labelWidth);
        const auto lw = juce::roundToInt (labelWidth);

        g.setColour (Palette::mutedText.withAlpha ((juce::uint8) 0xc2));
        g.setFont (juce::Font (UiTypography::options (10.5f)));
        g.drawText ("MIN", 0, 5, lw, 14, juce::Justification::centredLeft, false);
        g.drawText ("MAX", right, 5, lw, 14, juce::Justification::centredRight, false);

        const auto valueY = juce::roundToInt (height - 22.0f);
        drawValueText (g, { 0, valueY, lw, 18 }, heelText, 0.7f, juce::Justification::centredLeft);
        drawValueText (g, { right, valueY, lw, 18 }, toeText, 0.7f, juce::Justification::centredRight);
        return;
    }

    const auto thickness = juce::jlimit (2.2f, 3.4f, 0.036f * width);
    const auto cx = track.getCentreX();

    g.setColour (trackColour);
    g.fillRoundedRectangle (cx - thickness / 2.0f - 0.8f, track.getY(), juce::jmax (0.0f, thickness + 1.6f),
                            track.getHeight(), (thickness + 1.6f) / 2.0f);

    const auto top = juce::jmin (heel.y, toe.y);
    g.setColour (rangeColour);
    g.fillRoundedRectangle (cx - thickness / 2.0f - 0.35f, top, juce::jmax (0.0f, thickness + 0.7f),
                            juce::jmax (0.0f, juce::jmax (heel.y, toe.y) - top), (thickness + 0.7f) / 2.0f);

    drawThumb (g, flatPill, toe, now.active == DragHandle::toe);
    drawThumb (g, flatPill, heel, now.active == DragHandle::heel);
    drawFocusRings (g, flatFocusRing, heel, toe);

    // Tall enough for the labels; otherwise the values alone, moved towards the ends.
    const auto labelled = height >= 160.0f;
    const auto textWidth = juce::roundToInt (juce::jmax (0.0f, width - 4.0f));

    const auto drawLabel = [&] (const juce::String& text, int y)
    {
        g.setColour (Palette::mutedText.withAlpha ((juce::uint8) 0xbd));
        g.setFont (juce::Font (UiTypography::options (10.6f)));
        g.drawFittedText (text, 2, y, textWidth, 12, juce::Justification::centred, 1, 0.82f);
    };

    if (labelled)
        drawLabel ("MAX", 0);

    drawValueText (g, { 2, labelled ? 15 : 8, textWidth, 16 }, toeText, 0.74f, juce::Justification::centred);

    if (labelled)
        drawLabel ("MIN", juce::roundToInt (height - 38.0f));

    drawValueText (g, { 2, juce::roundToInt (height - (labelled ? 23.0f : 26.0f)), textWidth, 16 }, heelText, 0.74f,
                   juce::Justification::centred);
}
