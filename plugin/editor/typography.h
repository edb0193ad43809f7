#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Every text of the editor is set in the embedded Inter faces with tabular figures, so numbers do
// not jitter as they change and the window looks the same on every machine.
namespace UiTypography
{
    // Also the index of the face in the process-wide face table.
    enum class Weight
    {
        regular = 0,
        medium = 1,
        semibold = 2
    };

    // The one way to make a font: the face of the weight at a JUCE font height, with tabular figures.
    juce::Font font (float height, Weight weight);

    // font() as options, always in the SemiBold face, for code that wants juce::FontOptions.
    juce::FontOptions options (float height);

    // Where a tooltip whose text lays out to layoutSize goes: below-right of the pointer, or above or
    // to the left when the pointer is past the middle of parentArea, and always inside parentArea.
    juce::Rectangle<int> tooltipBoundsFor (juce::Point<float> layoutSize, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea);

    // Routes the text of JUCE's standard widgets through the faces above. The base of every
    // look-and-feel of the editor.
    class LookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        ~LookAndFeel() override;

        juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;
        juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
        void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
        void changeToggleButtonWidthToFitText (juce::ToggleButton&) override;
        juce::Font getAlertWindowTitleFont() override;
        juce::Font getAlertWindowMessageFont() override;
        juce::Font getAlertWindowFont() override;
        void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
        juce::Font getPopupMenuFont() override;
        juce::Font getMenuBarFont (juce::MenuBarComponent&, int itemIndex, const juce::String& itemText) override;
        juce::Font getComboBoxFont (juce::ComboBox&) override;
        juce::Font getLabelFont (juce::Label&) override;
        juce::Font getSliderPopupFont (juce::Slider&) override;
        juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                               juce::Rectangle<int> parentArea) override;
        void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;
        juce::Font getTabButtonFont (juce::TabBarButton&, float height) override;

    protected:
        // The rounded tooltip background and outline in the tooltip colours of this look-and-feel.
        void drawTooltipFrame (juce::Graphics&, int width, int height);
    };
}
