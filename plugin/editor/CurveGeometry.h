#pragma once

#include "CurveDisplay.h"
#include "HandleDrag.h"
#include "ParameterIDs.h"
#include "curve.h"

#include <cmath>

// Where the curve view puts everything, from its size and the values it shows: pure functions, shared by
// its painting and its mouse handling, and testable without a window.
namespace CurveGeometry
{
using DragHandle = CurveDisplay::DragHandle;

constexpr float inset = 4.0f;
constexpr float minimumSide = 24.0f;

// What the view shows, read afresh from the parameters; anything missing or not finite reads as the
// parameter's low end so a damaged value still draws and hit-tests somewhere defined.
struct CurveValues
{
    float pedal = 0.0f;
    float taper = -1.0f;
    float focus = -1.0f;
    bool inverted = false;
};

inline float readRaw (const juce::AudioProcessorValueTreeState& state, const char* parameterID, float fallback)
{
    if (auto* raw = state.getRawParameterValue (parameterID))
    {
        const auto value = raw->load();

        if (std::isfinite (value))
            return value;
    }

    return fallback;
}

inline CurveValues readValues (const juce::AudioProcessorValueTreeState& state)
{

    return { juce::jlimit (0.0f, 1.0f, readRaw (state, ParameterIDs::pedal, 0.0f)),
             juce::jlimit (-1.0f, 1.0f, readRaw (state, ParameterIDs::curveTaper, -1.0f)),
             juce::jlimit (-1.0f, 1.0f, readRaw (state, ParameterIDs::curveFocus, -1.0f)),
             readRaw (state, ParameterIDs::invert, 0.0f) > 0.5f };
}

// The square plot and everything placed on it, from the component's size and the current values.
struct PlotGeometry
{
    float x0 = 0.0f, y0 = 0.0f, side = minimumSide, bottom = minimumSide;
    juce::Point<float> taperHandle, focusHandle, lowEnd, highEnd;

    PlotGeometry (float width, float height, const CurveValues& values)
    {
        const auto availableWidth = juce::jmax (0.0f, width - 2.0f * inset);
        const auto availableHeight = juce::jmax (0.0f, height - 2.0f * inset);

        side = juce::jmax (minimumSide, juce::jmin (availableWidth, availableHeight));
        x0 = inset + availableWidth / 2.0f - side / 2.0f;
        y0 = inset + availableHeight / 2.0f - side / 2.0f;
        bottom = y0 + side;

        // Reversed, the curve runs right to left, so the handles follow their control points across.
        const auto taperX = values.inverted ? 0.67f : 0.33f;
        const auto focusX = values.inverted ? 0.33f : 0.67f;
        taperHandle = { x0 + taperX * side, heightOf ((values.taper + 1.0f) / 2.0f) };
        focusHandle = { x0 + focusX * side, heightOf ((values.focus + 1.0f) / 2.0f) };

        lowEnd = values.inverted ? juce::Point<float> (x0 + side, bottom) : juce::Point<float> (x0, bottom);
        highEnd = values.inverted ? juce::Point<float> (x0, y0) : juce::Point<float> (x0 + side, y0);
    }

    float heightOf (float curveOutput) const noexcept { return bottom - curveOutput * side; }
    float positionOf (float pedal) const noexcept { return x0 + pedal * side; }

    juce::Point<float> handleCentre (DragHandle handle) const noexcept
    {
        return handle == DragHandle::focus ? focusHandle : taperHandle;
    }

    bool plotContains (juce::Point<float> p) const noexcept
    {
        return p.x >= x0 && p.x < x0 + side && p.y >= y0 && p.y < bottom;
    }
};

// Where the hit squares overlap, taper wins ties: focus must be strictly closer.
inline DragHandle handleAt (const PlotGeometry& geometry, juce::Point<float> p)
{
    const auto onTaper = HandleDrag::hits (geometry.taperHandle, p);
    const auto onFocus = HandleDrag::hits (geometry.focusHandle, p);

    if (onTaper && onFocus)
        return p.getDistanceFrom (geometry.focusHandle) < p.getDistanceFrom (geometry.taperHandle) ? DragHandle::focus
                                                                                                    : DragHandle::taper;
    if (onTaper)
        return DragHandle::taper;

    return onFocus ? DragHandle::focus : DragHandle::none;
}

inline juce::Rectangle<float> circle (juce::Point<float> centre, float radius)
{
    return { centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius };
}

// The live pedal: across at its position, up at what the (possibly reversed) curve makes of it.
inline juce::Point<float> markerPoint (const PlotGeometry& geometry, const CurveValues& values)
{
    const auto pedal = values.pedal;
    return { geometry.positionOf (pedal),
             geometry.heightOf (TreadmoorCurve::evaluate (values.inverted ? 1.0f - pedal : pedal, values.taper, values.focus)) };
}
} // namespace CurveGeometry
