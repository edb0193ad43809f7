#pragma once

#include "EditorViews.h"
#include "GuiTestSupport.h"
#include "HostRecorder.h"
#include "MouseSequence.h"
#include "ProcessorTest.h"
#include "Palette.h"
#include "curve.h"
#include "editor/CurveDisplay.h"
#include "ParameterIDs.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

// The curve view at 200 x 200 with its processor, a recording host and a mouse, shared by the view's
// mouse and paint tests.
namespace CurveDisplayTesting
{
using Display = CurveDisplay;
using Kind = HostRecorder::Kind;

// A 200 x 200 view: the plot is the square (4, 4) to (196, 196), side 192.
constexpr float left = 4.0f, top = 4.0f, side = 192.0f, bottom = 196.0f;

inline float heightOfValue (float value, float plotBottom = bottom, float plotSide = side)
{
    return plotBottom - (value + 1.0f) / 2.0f * plotSide;
}

inline float valueAtHeight (float y)
{
    return 2.0f * juce::jlimit (0.0f, 1.0f, (bottom - y) / side) - 1.0f;
}

// Every begin has its end before the next begin of the same parameter, and no end comes without a begin.
inline ::testing::AssertionResult gesturesNest (const HostRecorder& host, bool allClosed)
{
    std::map<int, bool> open;

    for (const auto& event : host.parameterEvents)
    {
        if (event.kind == Kind::gestureBegin && std::exchange (open[event.parameterIndex], true))
            return ::testing::AssertionFailure() << "second begin on parameter " << event.parameterIndex;

        if (event.kind == Kind::gestureEnd && ! std::exchange (open[event.parameterIndex], false))
            return ::testing::AssertionFailure() << "end without begin on parameter " << event.parameterIndex;
    }

    for (const auto& [index, isOpen] : open)
        if (allClosed && isOpen)
            return ::testing::AssertionFailure() << "gesture left open on parameter " << index;

    return ::testing::AssertionSuccess();
}

// Holds Shift down for code that reads the modifiers as they are now.
struct ScopedShift
{
    ScopedShift() { juce::ModifierKeys::currentModifiers = saved.withFlags (juce::ModifierKeys::shiftModifier); }
    ~ScopedShift() { juce::ModifierKeys::currentModifiers = saved; }

    const juce::ModifierKeys saved = juce::ModifierKeys::currentModifiers;
};

class CurveDisplayTest : public testing::Test
{
protected:
    CurveDisplayTest() { display->setBounds (0, 0, 200, 200); }

    // A view of its own, for runs that close the old one first.
    void replaceDisplay()
    {
        display = makeView<Display> (processor);
        display->setBounds (0, 0, 200, 200);
        mouse = std::make_unique<MouseSequence> (*display);
    }

    juce::RangedAudioParameter& parameter (const juce::String& id) { return *processor.getValueTreeState().getParameter (id); }
    float value (const juce::String& id) { return processor.getValueTreeState().getRawParameterValue (id)->load(); }
    int indexOf (const juce::String& id) { return parameter (id).getParameterIndex(); }

    void setValue (const juce::String& id, float plain)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (plain));
    }

    std::vector<Kind> eventsFor (const juce::String& id) { return host.eventsFor (indexOf (id)); }

    juce::Point<float> taperCentre() { return { left + 0.33f * side, heightOfValue (value (ParameterIDs::curveTaper)) }; }
    juce::Point<float> focusCentre() { return { left + 0.67f * side, heightOfValue (value (ParameterIDs::curveFocus)) }; }

    juce::Image render() { return GuiTestSupport::render (*display, Palette::black); }

    TreadmoorAudioProcessor processor;
    HostRecorder host { processor };
    std::unique_ptr<Display> display = makeView<Display> (processor);
    std::unique_ptr<MouseSequence> mouse = std::make_unique<MouseSequence> (*display);
};

inline const std::vector<Kind> oneGesture { Kind::gestureBegin, Kind::value, Kind::gestureEnd };
} // namespace CurveDisplayTesting
