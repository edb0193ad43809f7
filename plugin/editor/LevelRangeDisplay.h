#pragma once

#include "HandleDrag.h"
#include "Programs.h"
#include "ShownRecord.h"
#include "ValueHandle.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace LevelRangeGeometry
{
struct TrackGeometry;
}

// The heel and toe levels as two thumbs on one track, horizontal when wide and low, vertical
// otherwise. A double-click puts back the selected factory preset's range.
class LevelRangeDisplay : public juce::Component
{
public:
    enum class DragHandle
    {
        none,
        heel,
        toe
    };

    // Double-clicking it puts back the range of the factory preset the programs chose last.
    LevelRangeDisplay (juce::AudioProcessorValueTreeState&, ParameterGestures&, Programs&);
    ~LevelRangeDisplay() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void resized() override;
    void paint (juce::Graphics&) override;

    ValueHandle& getHandle (DragHandle) noexcept;

    // Repaints the view if what it shows has changed since it was last shown.
    void repaintIfChanged();

private:
    struct Shown
    {
        int width = 0, height = 0;
        float heel = 0.0f, toe = 0.0f;
        DragHandle active = DragHandle::none, focused = DragHandle::none;

        // Exact on purpose: any change of value is one to draw.
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wfloat-equal")
        bool operator== (const Shown&) const = default;
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    };

    Shown readShown() const;
    float levelOf (DragHandle) const;
    LevelRangeGeometry::TrackGeometry geometry() const;
    DragHandle handleAt (juce::Point<float>, bool nearestAnywhere) const;
    void updateFromMouse (juce::Point<float> position, juce::ModifierKeys modifiers);
    void restorePresetRange();

    const std::atomic<float>* const heelLevel;
    const std::atomic<float>* const toeLevel;
    Programs& programs;
    ValueHandle heelHandle, toeHandle;
    HandleDrag::Pair<DragHandle> handles { heelHandle, DragHandle::heel, toeHandle, DragHandle::toe };
    DragHandle activeHandle = DragHandle::none;
    juce::Point<float> dragStartMouse;
    float dragStartValue = 0.0f;
    ShownRecord<Shown> shown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelRangeDisplay)
};
