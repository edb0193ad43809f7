#include "PluginEditor.h"

// Keyboard focus across the window: the ring around a focused switch, button, link or preset selector.
// The three views draw their own rings, around the value that has focus.
namespace
{
juce::Rectangle<float> ringAround (juce::Rectangle<int> control)
{
    return control.toFloat().expanded (2.5f);
}
} // namespace

juce::Component* TreadmoorAudioProcessorEditor::getFocusedControl() const
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    // The selector's own text field may hold focus for it.
    if (focused != nullptr && focused->getParentComponent() == &hostedPresetSelector)
        focused = focused->getParentComponent();

    if (focused == nullptr || focused->getParentComponent() != this || ! isOnScreen (*focused))
        return nullptr;

    if (focused == &pedalDisplay || focused == &curveDisplay || focused == &levelRangeDisplay)
        return nullptr;

    return focused;
}

void TreadmoorAudioProcessorEditor::globalFocusChanged (juce::Component*)
{
    // Only the rings' areas change: the old one is cleared and the new one drawn.
    repaint (focusRingArea);
    updateFocusRingArea();
    repaint (focusRingArea);
}

// Also after every layout, which moves the focused control: a later change of focus must clear the
// ring where it was last drawn, not where the control stood before.
void TreadmoorAudioProcessorEditor::updateFocusRingArea()
{
    if (auto* control = getFocusedControl())
        focusRingArea = ringAround (control->getBounds()).getSmallestIntegerContainer().expanded (1);
    else
        focusRingArea = {};
}

void TreadmoorAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    if (auto* control = getFocusedControl())
    {
        const auto ring = ringAround (control->getBounds());
        ValueHandle::drawFocusRing (g, ring, juce::jmin (9.0f, ring.getHeight() / 2.0f));
    }
}
