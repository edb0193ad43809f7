#pragma once

#include <juce_data_structures/juce_data_structures.h>

// A saved state's parameter values: PARAM children with an `id` and a `value`, or, in trees some older
// versions wrote, properties of the root named after the parameter.
namespace ParameterStates
{
    juce::ValueTree find (const juce::ValueTree& state, const juce::String& parameterId);
    // The value from the PARAM child, else from the root property, else the fallback.
    float get (const juce::ValueTree& state, const juce::String& parameterId, float fallback);
    // Sets the PARAM child's value, adding the child when there is none, and drops the root property.
    void set (juce::ValueTree& state, const juce::String& parameterId, float value);
    // Drops the parameter's PARAM children and its root property.
    void remove (juce::ValueTree& state, const juce::String& parameterId);

    extern const juce::Identifier idProperty;
    extern const juce::Identifier valueProperty;
}
