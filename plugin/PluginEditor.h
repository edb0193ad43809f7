#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The plug-in's window. So far it declares the switch-style toggles it will hold.
class TreadmoorAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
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
};
