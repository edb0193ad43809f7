#pragma once

#include "CurvePlot.h"
#include "HandleDrag.h"
#include "Programs.h"
#include "ShownRecord.h"
#include "ValueHandle.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The response curve as a square plot with the live pedal marker, and two handles dragged
// vertically to set Taper and Focus.
class CurveDisplay : public juce::Component
{
public:
    enum class DragHandle
    {
        none,
        taper,
        focus
    };

    // Double-clicking the plot puts back the shape of the factory preset the programs chose last.
    CurveDisplay (juce::AudioProcessorValueTreeState&, ParameterGestures&, Programs&);
    ~CurveDisplay() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void resized() override;
    void paint (juce::Graphics&) override;

    ValueHandle& getHandle (DragHandle) noexcept;

    // Repaints what changed since it was last shown: only around the pedal marker when the pedal
    // alone has moved, else the whole view.
    void repaintIfChanged();

private:
    // What the second press of a double-click landed on; the double-click does that one thing.
    enum class DoubleClickStart
    {
        unknown,
        handle,
        shape,
        nothing
    };

    // Everything the view draws: its size, the values and the handles' states.
    struct Shown
    {
        int width = 0, height = 0;
        float pedal = 0.0f, taper = -1.0f, focus = -1.0f;
        bool inverted = false;
        DragHandle active = DragHandle::none, hover = DragHandle::none, pendingReset = DragHandle::none,
                   focused = DragHandle::none;

        // Exact on purpose: any change of value is one to draw.
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wfloat-equal")
        bool operator== (const Shown&) const = default;
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    };

    Shown readShown() const;
    juce::Rectangle<int> markerArea (const Shown&) const;
    void updateHoverAt (juce::Point<float>);
    void updateCursorForHandle (DragHandle);
    void beginHandleDrag (DragHandle, juce::Point<float>);
    void endHandleDrag();
    void updateDirectEditFromMouse (juce::Point<float>);
    DoubleClickStart doubleClickStartAt (juce::Point<float>) const;
    void restorePresetShape();

    const juce::AudioProcessorValueTreeState& parameters;
    Programs& programs;
    ValueHandle taperHandle, focusHandle;
    HandleDrag::Pair<DragHandle> handles { taperHandle, DragHandle::taper, focusHandle, DragHandle::focus };
    DragHandle activeHandle = DragHandle::none;
    DragHandle hoverHandle = DragHandle::none;
    DragHandle pendingResetHandle = DragHandle::none;
    DoubleClickStart doubleClickStart = DoubleClickStart::unknown;
    juce::Point<float> dragStartMouse;
    juce::Point<float> handleStartPosition;
    juce::Point<float> pendingResetPosition;
    ShownRecord<Shown> shown;

    // The curve's paths for the plot and shape they were built for: a repaint around the moving
    // marker draws them again without sampling the curve again.
    struct PlotShape
    {
        juce::Rectangle<float> plot;
        float taper = 0.0f, focus = 0.0f;
        bool inverted = false;

        // Exact on purpose: any change of value is one to draw.
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wfloat-equal")
        bool operator== (const PlotShape&) const = default;
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    };

    std::optional<PlotShape> pathsShape;
    CurvePlot::Paths paths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CurveDisplay)
};
