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
    updateFocusRingArea();
}

// Repaints the ring where it was last drawn and where it belongs now, when the two differ: after a change
// of focus and after every layout, which moves the focused control. Each paint checks too, because the
// ring can change with no call here: a window hidden and shown again, or given the keyboard back, draws a
// ring whose area was recorded empty while the window was hidden, and a later change of focus would
// leave that ring behind.
void TreadmoorAudioProcessorEditor::updateFocusRingArea()
{
    const auto* control = getFocusedControl();
    const auto area = control != nullptr ? ringAround (control->getBounds()).getSmallestIntegerContainer().expanded (1)
                                         : juce::Rectangle<int>();

    if (area == focusRingArea)
        return;

    repaint (focusRingArea);
    focusRingArea = area;
    repaint (focusRingArea);
}

void TreadmoorAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    updateFocusRingArea();

    if (auto* control = getFocusedControl())
    {
        const auto ring = ringAround (control->getBounds());
        ValueHandle::drawFocusRing (g, ring, juce::jmin (9.0f, ring.getHeight() / 2.0f));
    }
}
