#include "CurveDisplay.h"

#include "CurveGeometry.h"
#include "CurvePlot.h"
#include "Palette.h"
#include "curve.h"
#include "ParameterIDs.h"

#include <cmath>

namespace
{
using namespace CurveGeometry;

constexpr float resetSlop = 5.0f;
constexpr float handleRadius = 9.5f;
constexpr float endPointRadius = 5.0f;
constexpr float focusRingRadius = 15.0f;
constexpr float markerHaloRadius = 6.0f;

void drawHandle (juce::Graphics& g, juce::Point<float> centre, bool engaged, bool hovered)
{
    const auto body = circle (centre, handleRadius);
    const auto dot = circle (centre, 0.28f * handleRadius);

    if (engaged)
    {
        g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x2e));
        g.fillEllipse (circle (centre, 22.0f));
        g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x4c));
        g.fillEllipse (body);
        g.setColour (Palette::text.withAlpha ((juce::uint8) 0xfa));
        g.drawEllipse (body, 3.2f);
        g.fillEllipse (dot);
        return;
    }

    g.setColour (Palette::accent.withAlpha ((juce::uint8) (hovered ? 0x3d : 0x29)));
    g.fillEllipse (body);
    g.setColour (hovered ? Palette::accent.brighter (0.2f) : Palette::accent.withAlpha ((juce::uint8) 0xc7));
    g.drawEllipse (body, hovered ? 2.8f : 2.1f);
    g.fillEllipse (dot);
}
} // namespace

CurveDisplay::CurveDisplay (juce::AudioProcessorValueTreeState& state, ParameterGestures& gestures, Programs& p)
    : parameters (state),
      programs (p),
      taperHandle (state, gestures, ParameterIDs::curveTaper, "Taper", ParameterChangeSource::host),
      focusHandle (state, gestures, ParameterIDs::curveFocus, "Focus", ParameterChangeSource::host)
{
    taperHandle.resetText = "Reset Taper";
    focusHandle.resetText = "Reset Focus";
    taperHandle.setExplicitFocusOrder (1);
    focusHandle.setExplicitFocusOrder (2);

    for (auto* handle : { &taperHandle, &focusHandle })
    {
        handle->onFocusChange = [this] { repaintIfChanged(); };
        addAndMakeVisible (handle);
    }
}

CurveDisplay::~CurveDisplay() = default;

ValueHandle& CurveDisplay::getHandle (DragHandle handle) noexcept
{
    return handles[handle];
}

void CurveDisplay::resized()
{
    // Both handles travel the whole plot, on either side depending on Reverse.
    const PlotGeometry geometry ((float) getWidth(), (float) getHeight(), {});
    const auto plot = juce::Rectangle<float> (geometry.x0, geometry.y0, geometry.side, geometry.side).getSmallestIntegerContainer();
    taperHandle.setBounds (plot);
    focusHandle.setBounds (plot);
}

void CurveDisplay::mouseMove (const juce::MouseEvent& e)
{
    if (activeHandle == DragHandle::none)
        updateHoverAt (e.position);
}

void CurveDisplay::mouseExit (const juce::MouseEvent&)
{
    handles.endWheelBursts();

    if (activeHandle != DragHandle::none || hoverHandle == DragHandle::none)
        return;

    hoverHandle = DragHandle::none;
    updateCursorForHandle (DragHandle::none);
    repaintIfChanged();
}

void CurveDisplay::mouseDown (const juce::MouseEvent& e)
{
    handles.endWheelBursts();

    const PlotGeometry geometry ((float) getWidth(), (float) getHeight(), readValues (parameters));
    const auto handle = handleAt (geometry, e.position);

    if (ValueHandle::isMenuClick (e))
    {
        if (handle != DragHandle::none)
            getHandle (handle).showParameterMenu (getHandle (handle).getLocalPoint (this, e.position).toInt());

        return;
    }

    // A press while a drag is still open means its release never arrived; close it first so every
    // gesture the host sees ends. A handle left pending by an earlier double-click is stale too.
    endHandleDrag();

    if (std::exchange (pendingResetHandle, DragHandle::none) != DragHandle::none)
        repaintIfChanged();

    if (handle != DragHandle::none)
        getHandle (handle).grabKeyboardFocus();

    if (e.getNumberOfClicks() < 2)
    {
        doubleClickStart = DoubleClickStart::unknown;
        beginHandleDrag (handle, e.position);
        return;
    }

    // The second press of a double-click decides what the double-click does.
    doubleClickStart = doubleClickStartAt (e.position);

    // On a handle: wait for the release (a reset) or for movement (a drag).
    if (handle != DragHandle::none)
    {
        pendingResetHandle = handle;
        pendingResetPosition = e.position;
        repaintIfChanged();
    }
    else if (geometry.plotContains (e.position))
    {
        updateHoverAt (e.position);
    }
}

void CurveDisplay::mouseDrag (const juce::MouseEvent& e)
{
    if (pendingResetHandle != DragHandle::none)
    {
        if (e.position.getDistanceFrom (pendingResetPosition) <= resetSlop)
            return;

        const auto handle = std::exchange (pendingResetHandle, DragHandle::none);
        beginHandleDrag (handle, pendingResetPosition);
    }

    updateDirectEditFromMouse (e.position);
}

void CurveDisplay::mouseUp (const juce::MouseEvent& e)
{
    if (pendingResetHandle != DragHandle::none)
    {
        const auto handle = std::exchange (pendingResetHandle, DragHandle::none);
        // The reset is a gesture of its own, so one still open on the same parameter ends first.
        endHandleDrag();

        if (e.position.getDistanceFrom (pendingResetPosition) <= resetSlop)
            getHandle (handle).reset();

        repaintIfChanged();
    }
    else
    {
        // A click without movement still lands the handle at the pointer's height.
        updateDirectEditFromMouse (e.position);
    }

    endHandleDrag();
    updateHoverAt (e.position);
}

CurveDisplay::DoubleClickStart
CurveDisplay::doubleClickStartAt (juce::Point<float> p) const
{
    const auto width = (float) getWidth();
    const PlotGeometry geometry (width, (float) getHeight(), readValues (parameters));

    if (handleAt (geometry, p) != DragHandle::none)
        return DoubleClickStart::handle;

    // The bottom edge and the two end points are easy to hit by accident while aiming at the curve.
    const auto onBottomBand = p.y >= geometry.bottom - 2.0f && p.y < geometry.bottom + 17.0f && p.x >= 2.0f && p.x < width - 2.0f;
    const auto onEndPoint = HandleDrag::inSquare (p, geometry.lowEnd, 24.0f) || HandleDrag::inSquare (p, geometry.highEnd, 24.0f);

    return geometry.plotContains (p) && ! onBottomBand && ! onEndPoint ? DoubleClickStart::shape : DoubleClickStart::nothing;
}

void CurveDisplay::mouseDoubleClick (const juce::MouseEvent& e)
{
    // JUCE reports it after the release; a drag still open here lost its release, and the preset's
    // shape is written in gestures of its own.
    endHandleDrag();

    // By now a handle reset by this double-click has left the pointer, so what lies there decides
    // nothing: the second press did. A handle's double-click is done by its press and release.
    auto start = std::exchange (doubleClickStart, DoubleClickStart::unknown);

    if (start == DoubleClickStart::unknown)
        start = doubleClickStartAt (e.position);

    if (start == DoubleClickStart::shape)
        restorePresetShape();
}

void CurveDisplay::restorePresetShape()
{
    if (programs.restoreShape())
        repaintIfChanged();
}

void CurveDisplay::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // A drag owns its handle until the release.
    if (activeHandle != DragHandle::none)
        return;

    const PlotGeometry geometry ((float) getWidth(), (float) getHeight(), readValues (parameters));
    auto handle = handles.inWheelBurst();

    if (handle == DragHandle::none)
        handle = handleAt (geometry, e.position);

    if (handle == DragHandle::none)
        handle = e.position.getDistanceFrom (geometry.focusHandle) < e.position.getDistanceFrom (geometry.taperHandle)
                     ? DragHandle::focus
                     : DragHandle::taper;

    getHandle (handle).wheelMoved (wheel, e.mods.isShiftDown());
    repaintIfChanged();
}

void CurveDisplay::updateHoverAt (juce::Point<float> p)
{
    const PlotGeometry geometry ((float) getWidth(), (float) getHeight(), readValues (parameters));
    const auto handle = handleAt (geometry, p);

    if (handle == hoverHandle)
        return;

    hoverHandle = handle;
    updateCursorForHandle (handle);
    repaintIfChanged();
}

void CurveDisplay::updateCursorForHandle (DragHandle handle)
{
    setMouseCursor (handle == DragHandle::none ? juce::MouseCursor() : juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
}

void CurveDisplay::beginHandleDrag (DragHandle handle, juce::Point<float> p)
{
    if (handle == DragHandle::none)
        return;

    endHandleDrag();

    const PlotGeometry geometry ((float) getWidth(), (float) getHeight(), readValues (parameters));

    activeHandle = handle;
    hoverHandle = handle;
    dragStartMouse = p;
    handleStartPosition = geometry.handleCentre (handle);
    getHandle (handle).beginGesture();

    updateCursorForHandle (handle);
    repaintIfChanged();
}

void CurveDisplay::endHandleDrag()
{
    const auto handle = std::exchange (activeHandle, DragHandle::none);

    if (handle != DragHandle::none)
    {
        getHandle (handle).endGesture();
        repaintIfChanged();
    }
}

void CurveDisplay::updateDirectEditFromMouse (juce::Point<float> p)
{
    if (activeHandle == DragHandle::none)
        return;

    const PlotGeometry geometry ((float) getWidth(), (float) getHeight(), readValues (parameters));

    const auto y = juce::ModifierKeys::getCurrentModifiersRealtime().isShiftDown()
                       ? HandleDrag::fineDrag (handleStartPosition.y, dragStartMouse.y, p.y)
                       : p.y;

    if (! std::isfinite (y))
        return;

    const auto v = juce::jlimit (0.0f, 1.0f, (geometry.bottom - y) / geometry.side);
    getHandle (activeHandle).setValue (2.0f * v - 1.0f);
    repaintIfChanged();
}

CurveDisplay::Shown CurveDisplay::readShown() const
{
    const auto values = readValues (parameters);
    const auto focused = taperHandle.hasKeyboardFocus (false) ? DragHandle::taper
                       : focusHandle.hasKeyboardFocus (false) ? DragHandle::focus
                                                              : DragHandle::none;

    return { getWidth(), getHeight(), values.pedal, values.taper, values.focus, values.inverted,
             activeHandle, hoverHandle, pendingResetHandle, focused };
}

juce::Rectangle<int> CurveDisplay::markerArea (const Shown& state) const
{
    const CurveValues values { state.pedal, state.taper, state.focus, state.inverted };
    const PlotGeometry geometry ((float) state.width, (float) state.height, values);

    // With a pixel to spare for the smoothed edge of its halo.
    return circle (markerPoint (geometry, values), markerHaloRadius).getSmallestIntegerContainer().expanded (1);
}

void CurveDisplay::repaintIfChanged()
{
    // The marker is drawn last, over everything else: when nothing but the pedal moved, its old and new
    // places are all that differ.
    shown.repaintChange (*this, readShown(), &Shown::pedal, [this] (const Shown& before, const Shown& now)
    {
        return std::vector { markerArea (before), markerArea (now) };
    });
}

void CurveDisplay::paint (juce::Graphics& g)
{
    const auto now = shown.toPaint (readShown());

    const CurveValues values { now.pedal, now.taper, now.focus, now.inverted };
    const PlotGeometry geometry ((float) getWidth(), (float) getHeight(), values);
    const auto x0 = geometry.x0, y0 = geometry.y0, s = geometry.side, yB = geometry.bottom;

    // Card.
    const juce::Rectangle<float> card (x0 - 4.0f, y0 - 3.0f, s + 8.0f, s + 6.0f);
    g.setGradientFill (juce::ColourGradient (Palette::panelInset.withAlpha ((juce::uint8) 0xf0), card.getTopLeft(),
                                             Palette::black.withAlpha ((juce::uint8) 0xd1), card.getBottomLeft(), false));
    g.fillRoundedRectangle (card, 8.0f);
    g.setColour (Palette::panelLine.withAlpha ((juce::uint8) 0x5c));
    g.drawRoundedRectangle (card.reduced (0.5f), 8.0f, 0.8f);

    // Grid in quarters.
    g.setColour (Palette::panelLine.withAlpha ((juce::uint8) 0x33));

    for (auto quarter : { 0.25f, 0.5f, 0.75f })
    {
        g.drawVerticalLine (juce::roundToInt (x0 + quarter * s), y0, yB);
        g.drawHorizontalLine (juce::roundToInt (y0 + quarter * s), x0, x0 + s);
    }

    // The curve from the same function the audio uses, each point evaluated once for all three paths.
    const juce::Rectangle<float> plot (x0, y0, s, s);

    if (const PlotShape shape { plot, values.taper, values.focus, values.inverted }; pathsShape != shape)
    {
        const auto samples = CurvePlot::sampleCount (s);
        CurvePlot::Heights heights;
        CurvePlot::sample (heights, samples, values.taper, values.focus, values.inverted);
        CurvePlot::buildPaths (paths, heights, samples, plot);
        pathsShape = shape;
    }

    CurvePlot::draw (g, paths, plot);

    // End points. At least 24 pixels apart, they never overlap, so each layer is one fill for both ends;
    // a ring is the band between two circles, as JUCE draws a stroked circle.
    juce::Path dots, rings;
    rings.setUsingNonZeroWinding (false);

    for (auto end : { geometry.lowEnd, geometry.highEnd })
    {
        dots.addEllipse (circle (end, 0.42f * endPointRadius));
        rings.addEllipse (circle (end, endPointRadius + 0.7f));
        rings.addEllipse (circle (end, endPointRadius - 0.7f));
    }

    g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x8f));
    g.fillPath (dots);
    g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x6b));
    g.fillPath (rings);

    // Guides from each end to the handle that shapes it.
    g.setColour (Palette::accent.withAlpha ((juce::uint8) 0x42));
    g.drawLine ({ geometry.lowEnd, geometry.taperHandle }, 1.5f);
    g.drawLine ({ geometry.focusHandle, geometry.highEnd }, 1.5f);

    for (auto handle : { DragHandle::taper, DragHandle::focus })
    {
        const auto engaged = handle == now.active || handle == now.pendingReset;
        const auto hovered = now.active == DragHandle::none && handle == now.hover;
        drawHandle (g, geometry.handleCentre (handle), engaged, hovered);

        if (handle == now.focused)
            ValueHandle::drawFocusRing (g, circle (geometry.handleCentre (handle), focusRingRadius), focusRingRadius);
    }

    const auto marker = markerPoint (geometry, values);
    g.setColour (Palette::black.withAlpha ((juce::uint8) 0x85));
    g.fillEllipse (circle (marker, markerHaloRadius));
    g.setColour (Palette::text.withAlpha ((juce::uint8) 0xf5));
    g.fillEllipse (circle (marker, 4.2f));
}
