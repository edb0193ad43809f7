#pragma once

#include "ShownRecord.h"
#include "ValueHandle.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The pedal position as a dial with a value arc, a needle and a percentage. Clicking or dragging
// anywhere sets the position from the mouse's height, one host gesture from press to release.
class PedalDisplay : public juce::Component
{
public:
    PedalDisplay (juce::AudioProcessorValueTreeState&, ParameterGestures&);
    ~PedalDisplay() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void resized() override;
    void paint (juce::Graphics&) override;

    ValueHandle& getPositionHandle() noexcept { return positionHandle; }

    // Repaints the dial if what it shows has changed since it was last shown.
    void repaintIfChanged();

private:
    struct Shown
    {
        int width = 0, height = 0;
        float position = 0.0f;
        bool focused = false;

        // Exact on purpose: any change of value is one to draw.
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wfloat-equal")
        bool operator== (const Shown&) const = default;
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    };

    Shown readShown() const;
    // Where the dial's pixels differ when only the position moved.
    std::vector<juce::Rectangle<int>> movedAreas (const Shown& before, const Shown& now) const;
    void setFromMouse (juce::Point<float>);

    const std::atomic<float>* const positionValue;
    ValueHandle positionHandle;
    ShownRecord<Shown> shown;
    float widestPercentage = 0.0f; // "100%" at the size the dial has

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PedalDisplay)
};
