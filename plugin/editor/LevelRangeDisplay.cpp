/*
 * Shows the heel and toe levels as two thumbs on one track and turns presses, drags and wheel
 * turns into changes of those parameters through their two ValueHandles. A TrackGeometry, rebuilt
 * from the current size and the parameters' ranges, maps levels to points for painting and points
 * to levels for the mouse. A drag keeps its thumb in activeHandle from press to release, with the
 * gesture opened on the press and closed on the release. After a change, repaintIfChanged compares
 * a Shown snapshot (size, both levels, active and focused thumb) with the last one and repaints
 * only on a difference, and paint draws from the snapshot it reads.
 */
#include "LevelRangeDisplay.h"

#include "LevelRangeGeometry.h"
#include "LevelValueText.h"
#include "Palette.h"
#include "typography.h"
#include "ParameterIDs.h"

namespace
{
using namespace LevelRangeGeometry;

// The plug-in always has both levels: their ranges are the parameters' own.
juce::Range<float> rangeOf (const ValueHandle& level)
{
    // Both bounds come from the parameter's NormalisableRange, so thumbs and clamping follow
    // whatever range the parameter was made with.
    if (const auto* parameter = level.getParameter())
        return { parameter->getNormalisableRange().start, parameter->getNormalisableRange().end };

    // With no parameter the range is empty, so levelOf clamps every value to its start.
    return {};
}

// A thumb's rounded rectangles, relative to its centre, from back to front.
struct PillShape
{
    juce::Rectangle<float> glow, border, body, outline;
};

// Each rectangle is centred on the thumb's centre; for example, the upright glow spans 16 by 30
// pixels around it. Upright pills sit on the horizontal track and flat ones on the vertical track.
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

// Only the active thumb gets the glow, and it swaps its body and outline colours against an idle
// one.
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

// The text stays on one line and may be narrowed down to minimumHorizontalScale to fit the area.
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

// The raw atomics feed levelOf, which copes with a null pointer; the handles carry the parameters
// and their gestures.
LevelRangeDisplay::LevelRangeDisplay (juce::AudioProcessorValueTreeState& parameters, ParameterGestures& gestures, Programs& p)
    : heelLevel (parameters.getRawParameterValue (ParameterIDs::heelDb)),
      toeLevel (parameters.getRawParameterValue (ParameterIDs::toeDb)),
      programs (p),
      heelHandle (parameters, gestures, ParameterIDs::heelDb, "Min", ParameterChangeSource::host),
      toeHandle (parameters, gestures, ParameterIDs::toeDb, "Max", ParameterChangeSource::host)
{
    // The heel never passes the toe, nor the toe the heel, however either is moved.
    heelHandle.limit = [this] (float value) { return juce::jmin (value, levelOf (DragHandle::toe)); };
    // Each limit reads the other level live: with the toe at -6 dB, dragging the heel to 0 dB
    // leaves it at -6 dB.
    toeHandle.limit = [this] (float value) { return juce::jmax (value, levelOf (DragHandle::heel)); };

    for (auto* handle : { &heelHandle, &toeHandle })
    {
        // Resetting either thumb restores the preset's whole range instead of one parameter's
        // default.
        handle->reset = [this] { restorePresetRange(); };
        handle->resetText = "Restore Preset Range";
        handle->onFocusChange = [this] { repaintIfChanged(); };
        addAndMakeVisible (handle);
    }

    // Tab reaches the heel before the toe.
    heelHandle.setExplicitFocusOrder (1);
    toeHandle.setExplicitFocusOrder (2);
}

LevelRangeDisplay::~LevelRangeDisplay() = default;

ValueHandle& LevelRangeDisplay::getHandle (DragHandle handle) noexcept
{
    return handles[handle];
}

// The level's plain value. One that is not a number reads as the bottom of its range, anything else
// outside the range as the nearer end, so the thumbs and texts always have a place and a value.
float LevelRangeDisplay::levelOf (DragHandle handle) const
{
    // For example, with a range of -60..0 dB, a stored 5 reads as 0 and NaN as -60.
    const auto range = rangeOf (handles[handle]);
    const auto* raw = handle == DragHandle::heel ? heelLevel : toeLevel;
    const auto value = raw != nullptr ? raw->load() : range.getStart();

    return std::isnan (value) ? range.getStart() : juce::jlimit (range.getStart(), range.getEnd(), value);
}

LevelRangeGeometry::TrackGeometry LevelRangeDisplay::geometry() const
{
    // Built anew on each call, so size and range changes need no cached state.
    return { (float) getWidth(), (float) getHeight(), rangeOf (heelHandle), rangeOf (toeHandle) };
}

void LevelRangeDisplay::resized()
{
    // Both thumbs ride the same track.
    const auto area = geometry().grabArea().getSmallestIntegerContainer();
    // Both handle components cover the same grab area, the track plus its margins, rounded out to
    // whole pixels.
    heelHandle.setBounds (area);
    toeHandle.setBounds (area);
}

void LevelRangeDisplay::restorePresetRange()
{
    // Repaints only when the programs report that a range was restored.
    if (programs.restoreRange())
        repaintIfChanged();
}

LevelRangeDisplay::DragHandle LevelRangeDisplay::handleAt (juce::Point<float> at, bool nearestAnywhere) const
{
    return geometry().handleAt (at, levelOf (DragHandle::heel), levelOf (DragHandle::toe), nearestAnywhere);
}

void LevelRangeDisplay::mouseDown (const juce::MouseEvent& event)
{
    const auto at = event.position;
    // Any wheel burst on either thumb ends before the press is handled.
    handles.endWheelBursts();

    // The menu belongs to the thumb under the press, or the nearer one inside the grab area;
    // elsewhere the click does nothing, and no gesture starts either way.
    if (ValueHandle::isMenuClick (event))
    {
        if (const auto handle = handleAt (at, false); handle != DragHandle::none)
            getHandle (handle).showParameterMenu (getHandle (handle).getLocalPoint (this, at).toInt());

        return;
    }

    // A press without a release in between must not leave a gesture open.
    if (activeHandle != DragHandle::none)
        getHandle (std::exchange (activeHandle, DragHandle::none)).endGesture();

    // The second press of a double-click restores the range and starts no drag.
    if (event.getNumberOfClicks() >= 2)
    {
        restorePresetRange();
        return;
    }

    const auto handle = handleAt (at, false);

    if (handle == DragHandle::none)
        return;

    // The start point and value are kept for a Shift drag, and the gesture opens before the first
    // value is set.
    auto& value = getHandle (handle);
    value.grabKeyboardFocus();
    activeHandle = handle;
    dragStartMouse = at;
    dragStartValue = levelOf (handle);
    value.beginGesture();

    repaintIfChanged();
    // The press itself already moves the thumb to the pointer, or by the fine-drag rule if Shift
    // is held.
    updateFromMouse (at, event.mods);
}

void LevelRangeDisplay::updateFromMouse (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    if (activeHandle == DragHandle::none)
        return;

    const auto track = geometry();
    // With Shift, HandleDrag::fineDrag gets the starting value and the levels under the press and
    // the pointer; without it the thumb goes straight to the level under the pointer.
    const auto value = modifiers.isShiftDown() ? HandleDrag::fineDrag (dragStartValue, track.levelAt (dragStartMouse), track.levelAt (position))
                                               : track.levelAt (position);

    // The handle's limit then keeps the heel at or below the toe.
    getHandle (activeHandle).setValue (value);
    repaintIfChanged();
}

void LevelRangeDisplay::mouseDrag (const juce::MouseEvent& event)
{
    updateFromMouse (event.position, event.mods);
}

void LevelRangeDisplay::mouseUp (const juce::MouseEvent&)
{
    // activeHandle is cleared before the gesture ends, so no later event sees a drag that is over.
    if (activeHandle != DragHandle::none)
        getHandle (std::exchange (activeHandle, DragHandle::none)).endGesture();

    // Repainting here drops the active thumb's highlight.
    repaintIfChanged();
}

void LevelRangeDisplay::mouseDoubleClick (const juce::MouseEvent&)
{
    restorePresetRange();
}

void LevelRangeDisplay::mouseExit (const juce::MouseEvent&)
{
    handles.endWheelBursts();
}

void LevelRangeDisplay::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // A drag owns its thumb until the release.
    if (activeHandle != DragHandle::none)
        return;

    // A running burst keeps its thumb; otherwise, with nearestAnywhere set, handleAt always names
    // a thumb, so every wheel turn moves one.
    auto handle = handles.inWheelBurst();

    if (handle == DragHandle::none)
        handle = handleAt (event.position, true);

    getHandle (handle).wheelMoved (wheel, event.mods.isShiftDown());
    repaintIfChanged();
}

LevelRangeDisplay::Shown LevelRangeDisplay::readShown() const
{
    // Only focus on the handle itself counts, not on any child of it.
    const auto focused = heelHandle.hasKeyboardFocus (false) ? DragHandle::heel
                       : toeHandle.hasKeyboardFocus (false)  ? DragHandle::toe
                                                             : DragHandle::none;

    return { getWidth(), getHeight(), levelOf (DragHandle::heel), levelOf (DragHandle::toe), activeHandle, focused };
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

    // Nothing is drawn at zero size.
    if (width <= 0.0f || height <= 0.0f)
        return;

    const auto now = shown.toPaint (readShown());

    const auto geometry = this->geometry();
    const auto track = geometry.track;
    // Thumbs are placed from the snapshot's levels, the values the change check last compared.
    const auto heel = geometry.thumbAt (now.heel);
    const auto toe = geometry.thumbAt (now.toe);
    const auto heelText = levelValueText (now.heel);
    const auto toeText = levelValueText (now.toe);
    const auto trackColour = Palette::text.withAlpha ((juce::uint8) 0x42);

    // Draws a ring only around the focused thumb, if any.
    const auto drawFocusRings = [&now] (juce::Graphics& graphics, juce::Rectangle<float> ring, juce::Point<float> heelAt, juce::Point<float> toeAt)
    {
        for (const auto& [handle, centre] : { std::pair (DragHandle::heel, heelAt), std::pair (DragHandle::toe, toeAt) })
            if (handle == now.focused)
                ValueHandle::drawFocusRing (graphics, ring + centre, 7.0f);
    };
    const auto rangeColour = Palette::accent.withAlpha ((juce::uint8) 0xad);

    if (geometry.horizontal)
    {
        // Scales with height: 30 px gives 3.0, while 100 px gives 10, held at 3.8.
        const auto thickness = juce::jlimit (2.6f, 3.8f, 0.1f * height);
        const auto cy = track.getCentreY();

        g.setColour (trackColour);
        g.fillRoundedRectangle (track.getX(), cy - thickness / 2.0f - 0.8f, track.getWidth(),
                                juce::jmax (0.0f, thickness + 1.6f), (thickness + 1.6f) / 2.0f);

        // The accent bar spans between the two thumbs whichever side each is on.
        const auto left = juce::jmin (heel.x, toe.x);
        g.setColour (rangeColour);
        g.fillRoundedRectangle (left, cy - thickness / 2.0f - 0.5f, juce::jmax (heel.x, toe.x) - left,
                                thickness + 1.0f, (thickness + 1.0f) / 2.0f);

        // The toe is drawn last, so it lies on top where the thumbs overlap.
        drawThumb (g, uprightPill, heel, now.active == DragHandle::heel);
        drawThumb (g, uprightPill, toe, now.active == DragHandle::toe);
        drawFocusRings (g, uprightFocusRing, heel, toe);

        // For example, a width of 300 gives 60-pixel label and value columns at both edges.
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

    // Scales with width: 50 px gives 1.8, raised to 2.2.
    const auto thickness = juce::jlimit (2.2f, 3.4f, 0.036f * width);
    const auto cx = track.getCentreX();

    g.setColour (trackColour);
    g.fillRoundedRectangle (cx - thickness / 2.0f - 0.8f, track.getY(), juce::jmax (0.0f, thickness + 1.6f),
                            track.getHeight(), (thickness + 1.6f) / 2.0f);

    const auto top = juce::jmin (heel.y, toe.y);
    g.setColour (rangeColour);
    g.fillRoundedRectangle (cx - thickness / 2.0f - 0.35f, top, juce::jmax (0.0f, thickness + 0.7f),
                            juce::jmax (0.0f, juce::jmax (heel.y, toe.y) - top), (thickness + 0.7f) / 2.0f);

    // Here the heel is drawn last and lies on top.
    drawThumb (g, flatPill, toe, now.active == DragHandle::toe);
    drawThumb (g, flatPill, heel, now.active == DragHandle::heel);
    drawFocusRings (g, flatFocusRing, heel, toe);

    // Tall enough for the labels; otherwise the values alone, moved towards the ends.
    const auto labelled = height >= 160.0f;
    // Texts span the width less a 2-pixel margin on each side.
    const auto textWidth = juce::roundToInt (juce::jmax (0.0f, width - 4.0f));

    const auto drawLabel = [&] (const juce::String& text, int y)
    {
        g.setColour (Palette::mutedText.withAlpha ((juce::uint8) 0xbd));
        g.setFont (juce::Font (UiTypography::options (10.6f)));
        g.drawFittedText (text, 2, y, textWidth, 12, juce::Justification::centred, 1, 0.82f);
    };

    if (labelled)
        drawLabel ("MAX", 0);

    // The toe's value sits at the top, where the highest level is: at y 15 under the label, or 8
    // without one.
    drawValueText (g, { 2, labelled ? 15 : 8, textWidth, 16 }, toeText, 0.74f, juce::Justification::centred);

    if (labelled)
        drawLabel ("MIN", juce::roundToInt (height - 38.0f));

    // The heel's value sits near the bottom: with a height of 200 and labels, at y 177.
    drawValueText (g, { 2, juce::roundToInt (height - (labelled ? 23.0f : 26.0f)), textWidth, 16 }, heelText, 0.74f,
                   juce::Justification::centred);
}
