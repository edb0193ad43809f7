#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Turning what older versions saved into the current layout of the state's tree, before it is restored.
// Direct MIDI's older root properties are read by Direct MIDI itself (DirectMidiState.cpp).
namespace StateMigrations
{
    // The curve model a state is written with: 2, taper and focus.
    void markCurrentCurveModel (juce::ValueTree& state);

    // A tree of the older curve model (no curveModelVersion 2, or no curveTaper / curveFocus children)
    // gets the taper and focus of its shape index `curve` and amount `curveShape`, which are dropped; a
    // current value stored as a root property wins over the derived one.
    void migrateOlderCurveModel (juce::ValueTree& state);
}
