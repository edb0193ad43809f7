#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Drives a component with the mouse events JUCE itself would deliver for a left-button press, drags,
// release and double-click, with the click count, press position and modifier keys a real mouse gives.
class MouseSequence
{
public:
    explicit MouseSequence (juce::Component& target) : component (target) {}

    void press (juce::Point<float> at, juce::ModifierKeys keys = {}, int clicks = 1)
    {
        pressPosition = at;
        pressTime = juce::Time::getCurrentTime();
        dragged = false;
        component.mouseDown (event (at, keys.withFlags (juce::ModifierKeys::leftButtonModifier), clicks));
    }

    void drag (juce::Point<float> to, juce::ModifierKeys keys = {})
    {
        dragged = true;
        component.mouseDrag (event (to, keys.withFlags (juce::ModifierKeys::leftButtonModifier), 1));
    }

    // JUCE reports the button that was let go in the release's modifiers.
    void release (juce::Point<float> at, juce::ModifierKeys keys = {})
    {
        component.mouseUp (event (at, keys.withFlags (juce::ModifierKeys::leftButtonModifier), 1));
    }

    void click (juce::Point<float> at, juce::ModifierKeys keys = {})
    {
        press (at, keys);
        release (at, keys);
    }

    // Down, up, a second down that counts two clicks, up, then the double-click itself.
    void doubleClick (juce::Point<float> at)
    {
        click (at);
        press (at, {}, 2);
        component.mouseUp (event (at, juce::ModifierKeys::leftButtonModifier, 2));
        reportDoubleClick (at);
    }

    // A press and release of the right button, which asks for a context menu.
    void rightClick (juce::Point<float> at)
    {
        pressPosition = at;
        pressTime = juce::Time::getCurrentTime();
        dragged = false;
        component.mouseDown (event (at, juce::ModifierKeys::rightButtonModifier, 1));
        component.mouseUp (event (at, juce::ModifierKeys::rightButtonModifier, 1));
    }

    // The double-click report alone, for event orders a component must survive without JUCE producing them.
    void reportDoubleClick (juce::Point<float> at) { component.mouseDoubleClick (event (at, {}, 2)); }

    // The wheel or a trackpad turned over the component, with no button held.
    void wheel (juce::Point<float> at, float deltaY, bool smooth = false, juce::ModifierKeys keys = {}, float deltaX = 0.0f)
    {
        juce::MouseWheelDetails details;
        details.deltaX = deltaX;
        details.deltaY = deltaY;
        details.isReversed = false;
        details.isSmooth = smooth;
        details.isInertial = false;
        component.mouseWheelMove (event (at, keys, 0), details);
    }

    // The pointer entering the component, moving with no button held, and leaving it.
    void enter (juce::Point<float> at) { component.mouseEnter (event (at, {}, 0)); }
    void move (juce::Point<float> to) { component.mouseMove (event (to, {}, 0)); }
    void exit (juce::Point<float> at) { component.mouseExit (event (at, {}, 0)); }

private:
    juce::MouseEvent event (juce::Point<float> at, juce::ModifierKeys keys, int clicks) const
    {
        return { juce::Desktop::getInstance().getMainMouseSource(), at, keys,
                 juce::MouseInputSource::defaultPressure,
                 juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                 juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
                 &component, &component, juce::Time::getCurrentTime(), pressPosition, pressTime, clicks, dragged };
    }

    juce::Component& component;
    juce::Point<float> pressPosition;
    juce::Time pressTime;
    bool dragged = false;
};
