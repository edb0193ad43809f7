/*
 * Converts a saved state tree from the older curve model, a shape index "curve" with an amount
 * "curveShape", into curveTaper and curveFocus parameter children, and stamps the tree with
 * curveModelVersion. migrateOlderCurveModel works on the tree before it is restored, and
 * markCurrentCurveModel on the tree being saved, so a state saved by this code skips the
 * derivation when loaded again.
 */
#include "StateMigrations.h"

#include "ParameterIDs.h"
#include "ParameterStates.h"
#include "ProcessorInternals.h"

#include <algorithm>
#include <cmath>

namespace StateMigrations
{
namespace
{
using ProcessorInternals::clampUnitOr;

// A tree with no curveModelVersion reads as version 1, below this, so it is migrated.
constexpr int currentCurveModelVersion = 2;

// Taper and focus of the older curve model's five shapes, for a shape amount s in [-1, 1].
std::pair<float, float> olderCurveToTaperFocus (int index, float s)
{
    // The caller clamps index to 0..4. For example, index 1 with s = 0.5 gives 0.16 * 0.5 + 0.42 =
    // 0.5 before clampUnitOr, and focus 0.
    switch (index)
    {
        case 0:  return { 0.0f, 0.0f };
        case 1:  return { clampUnitOr (0.16f * s + 0.42f, -1.0f), 0.0f };
        case 2:  return { clampUnitOr (-0.12f * s - 0.58f, -1.0f), -0.15f };
        case 3:  return { clampUnitOr (0.18f * s + 0.72f, -1.0f), 0.18f };
        // Using |s| means s = -1 and s = 1 give the same focus, 0.8.
        default: return { 0.0f, clampUnitOr (0.35f * std::abs (s) + 0.45f, -1.0f) };
    }
}
}

void markCurrentCurveModel (juce::ValueTree& state)
{
    state.setProperty ("curveModelVersion", currentCurveModelVersion, nullptr);
}

void migrateOlderCurveModel (juce::ValueTree& state)
{
    const int version = state.getProperty ("curveModelVersion", 1);
    const auto hasTaper = ParameterStates::find (state, ParameterIDs::curveTaper).isValid();
    const auto hasFocus = ParameterStates::find (state, ParameterIDs::curveFocus).isValid();

    // Having both children but an older version still falls through to the cleanup below, without
    // any new derivation.
    if (hasTaper && hasFocus && version >= currentCurveModelVersion)
        return;

    if (! hasTaper || ! hasFocus)
    {
        const auto olderCurve = ParameterStates::get (state, "curve", 1.0f);
        const auto olderShape = ParameterStates::get (state, "curveShape", 0.0f);
        const auto shape = clampUnitOr (olderShape, -1.0f);
        // Rounded then clamped: 2.6 gives 3, 7 gives 4, -1 gives 0.
        const auto index = std::clamp (juce::roundToInt (olderCurve), 0, 4);
        const auto [taper, focus] = olderCurveToTaperFocus (index, shape);

        // A current value stored as a root property wins over the one derived from the older model.
        if (! hasTaper)
            ParameterStates::set (state, ParameterIDs::curveTaper, ParameterStates::get (state, ParameterIDs::curveTaper, taper));

        if (! hasFocus)
            ParameterStates::set (state, ParameterIDs::curveFocus, ParameterStates::get (state, ParameterIDs::curveFocus, focus));
    }

    // This runs for every tree that gets past the early return. It drops leftovers of the older
    // model and root copies of the current values, so they do not reach replaceState.
    ParameterStates::remove (state, "curve");
    ParameterStates::remove (state, "curveShape");
    state.removeProperty (ParameterIDs::curveTaper, nullptr);
    state.removeProperty (ParameterIDs::curveFocus, nullptr);
    markCurrentCurveModel (state);
}
}
