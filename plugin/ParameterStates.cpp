/*
 * Reads and writes parameter values in a saved state tree, looking first for PARAM children
 * matched by their id and then for root properties named after the parameter. set moves a value
 * into a PARAM child and drops the root property, so the parameter is left in one layout only.
 */
#include "ParameterStates.h"

namespace ParameterStates
{
const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };

namespace
{
const juce::Identifier paramType { "PARAM" };
}

juce::ValueTree find (const juce::ValueTree& state, const juce::String& parameterId)
{
    // The first matching child wins; later duplicates are ignored here and in get, but remove
    // drops them all.
    for (auto child : state)
        if (child.getProperty (idProperty).toString() == parameterId)
            return child;

    return {};
}

float get (const juce::ValueTree& state, const juce::String& parameterId, float fallback)
{
    // A PARAM child without a value gives the fallback, even when a root property holds one.
    if (auto child = find (state, parameterId); child.isValid())
        return child.hasProperty (valueProperty) ? (float) child.getProperty (valueProperty) : fallback;

    if (state.hasProperty (parameterId))
        return (float) state.getProperty (parameterId);

    return fallback;
}

void set (juce::ValueTree& state, const juce::String& parameterId, float value)
{
    auto child = find (state, parameterId);

    if (! child.isValid())
    {
        child = juce::ValueTree (paramType);
        child.setProperty (idProperty, parameterId, nullptr);
        state.appendChild (child, nullptr);
    }

    child.setProperty (valueProperty, value, nullptr);
    state.removeProperty (parameterId, nullptr);
}

void remove (juce::ValueTree& state, const juce::String& parameterId)
{
    // Counting down keeps the remaining indices valid as children are removed.
    for (int i = state.getNumChildren(); --i >= 0;)
        if (state.getChild (i).getProperty (idProperty).toString() == parameterId)
            state.removeChild (i, nullptr);

    state.removeProperty (parameterId, nullptr);
}
}
