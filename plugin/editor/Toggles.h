#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The "Reverse" switch, bound to the "invert" parameter. Draws its own label, whatever its text.
class InvertToggle : public juce::ToggleButton
{
public:
    using juce::ToggleButton::ToggleButton;
    ~InvertToggle() override;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};

// The Direct MIDI switch. Its text tells the state ("Direct MIDI: CC 11", ...).
class DirectMidiToggle : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;
    ~DirectMidiToggle() override;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};
