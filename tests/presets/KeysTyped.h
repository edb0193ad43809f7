#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Keys as the window delivers them, without a display: to the component with the keyboard, then up
// through its parents until one uses the key.
inline void press (juce::Component& target, const juce::KeyPress& key)
{
    for (auto* component = &target; component != nullptr; component = component->getParentComponent())
        if (component->keyPressed (key))
            return;
}

// Text typed key by key.
inline void type (juce::Component& target, const juce::String& text)
{
    for (auto character : text)
        press (target, juce::KeyPress (0, juce::ModifierKeys(), character));
}
