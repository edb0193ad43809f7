#pragma once

#include "ParameterGestures.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// One value a view lets the user set (the pedal on the dial, a curve handle, a level thumb): a transparent,
// focusable child of the view that carries the value's keys, wheel, parameter menu and accessibility, and
// the one host gesture that the view's drags, the wheel and the keys all go through. It draws nothing
// itself; the view draws the value and, while the handle has keyboard focus, a focus ring around it.
class ValueHandle : public juce::Component,
                    private juce::Timer
{
public:
    ValueHandle (juce::AudioProcessorValueTreeState&, ParameterGestures&, const juce::String& parameterID, const juce::String& title,
                 ParameterChangeSource changeSource);
    ~ValueHandle() override;

    // The view's rule for any value written here, in plain units (the heel never above the toe, ...).
    std::function<float (float)> limit = [] (float value) { return value; };
    // What a double-click on the view does for this value; Delete, Backspace and the menu's reset entry
    // do the same. Puts the parameter's default back unless the view says otherwise.
    std::function<void()> reset;
    juce::String resetText { "Reset" };
    // What the view does when this value gains or loses keyboard focus: it takes the focus into what it
    // shows at once, so that its next paint, whenever it comes, draws the ring where the focus now is.
    std::function<void()> onFocusChange;

    juce::RangedAudioParameter* getParameter() const noexcept { return parameter; }
    float getValue() const;
    // The value as the host shows it: its text and its unit ("73 %", "-12.0 dB").
    juce::String getValueText() const;

    // A press begins the gesture and its release ends it; every value in between lies inside it.
    void beginGesture();
    void setValue (float plainValue); // opens a gesture when none is open
    void endGesture();
    bool isInGesture() const noexcept { return gestureOpen; }
    void setValueAsOneGesture (float plainValue);
    void resetToDefault();

    // A burst of wheel movement is one gesture: it ends when the wheel has rested, or when the view says
    // the pointer left. Notches move a step (fine with Shift); smooth deltas move in proportion.
    void wheelMoved (const juce::MouseWheelDetails&, bool fine);
    void endWheelBurst();
    bool isInWheelBurst() const noexcept { return wheelBurst; }

    // Asks the host for its menu for this parameter, or shows the plug-in's own with the reset entry.
    // The position is in the handle's coordinates.
    void showParameterMenu (juce::Point<int> position);
    bool showHostMenu (juce::Point<int> position);
    juce::PopupMenu createFallbackMenu();

    // Steps as fractions of the parameter's range; never below one step of the parameter itself.
    static constexpr float step = 0.01f;
    static constexpr float fineStep = 0.001f;
    static constexpr float coarseStep = 0.1f;
    // A smooth wheel delta of 1 moves this much of the range: a typical notch's worth (about 0.2) a step.
    static constexpr float smoothScale = 0.05f;
    static constexpr int wheelRestMs = 250;

    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    // A right-click, or a Ctrl-click, asks for the parameter's menu rather than moving anything.
    static bool isMenuClick (const juce::MouseEvent& e) { return e.mods.isPopupMenu() || e.mods.isCtrlDown(); }

    // The ring every view draws around a focused value, in the window's accent.
    static void drawFocusRing (juce::Graphics&, juce::Rectangle<float> area, float cornerSize);

private:
    void timerCallback() override;
    float normalisedStep (float fraction) const;
    void stepBy (float normalisedDelta);
    void resetAfterAnyGesture();

    ParameterGestures& gestures;
    juce::RangedAudioParameter* const parameter;
    const ParameterChangeSource source;
    bool gestureOpen = false;
    bool wheelBurst = false;
    float wheelTarget = 0.0f; // normalised, so smooth deltas smaller than the parameter's step add up

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueHandle)
};
