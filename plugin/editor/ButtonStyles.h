#pragma once

#include "typography.h"

// Ordinary text buttons: a softly lit rounded body that turns violet while the button is on. The
// colours come from the button (buttonColourId, textColourOffId, textColourOnId).
class UnifiedButtonLookAndFeel : public UiTypography::LookAndFeel
{
public:
    ~UnifiedButtonLookAndFeel() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};

// The help button: draws an "i" or a cross ("x" or "×") as crisp shapes at any size, other text as text.
class HelpButtonLookAndFeel : public UiTypography::LookAndFeel
{
public:
    ~HelpButtonLookAndFeel() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};

// The editor's tooltip window. Tips that start with "[warning]" get an amber warning sign beside
// the rest of their text; all others look as UiTypography::LookAndFeel draws them.
class WarningTooltipLookAndFeel : public UiTypography::LookAndFeel
{
public:
    WarningTooltipLookAndFeel();
    ~WarningTooltipLookAndFeel() override;

    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;
};

// The one instance shared by every ordinary button, made on first use.
UnifiedButtonLookAndFeel& getUnifiedButtonLookAndFeel();

// Gives a button that look and the window's button colours.
void applyUnifiedButtonStyle (juce::Button&);

// Both live as long as the module, so they outlive every editor that uses them.
extern HelpButtonLookAndFeel helpButtonLookAndFeel;
extern WarningTooltipLookAndFeel warningTooltipLookAndFeel;
