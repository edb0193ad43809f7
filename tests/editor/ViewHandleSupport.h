#pragma once

#include "EditorViews.h"
#include "editor/PluginEditor.h"
#include "ParameterIDs.h"

#include <functional>
#include <memory>

// Every value the three views let the user set, each in a view of the default window's size, for tests
// that go through each value's keys, menu and accessibility alike.
namespace ViewHandles
{
using Editor = TreadmoorAudioProcessorEditor;

struct Case
{
    const char* name;
    const char* parameterID;
    const char* title;
    float sample;           // a value, and how the host and a screen reader read it
    const char* sampleText;
    std::function<std::unique_ptr<juce::Component> (TreadmoorAudioProcessor&)> createView;
    std::function<ValueHandle& (juce::Component&)> handleOf;
};

inline std::ostream& operator<< (std::ostream& out, const Case& c)
{
    return out << c.name;
}

template <typename View>
std::unique_ptr<juce::Component> makeView (TreadmoorAudioProcessor& p, int width, int height)
{
    auto view = ::makeView<View> (p);
    view->setSize (width, height);
    return view;
}

inline const Case all[] = {
    { ParameterIDs::pedal, ParameterIDs::pedal, "Position", 0.73f, "73 %",
      [] (auto& p) { return makeView<PedalDisplay> (p, 264, 200); },
      [] (juce::Component& v) -> ValueHandle& { return dynamic_cast<PedalDisplay&> (v).getPositionHandle(); } },
    { "taper", ParameterIDs::curveTaper, "Taper", 0.0f, "50% @ 50%",
      [] (auto& p) { return makeView<CurveDisplay> (p, 247, 247); },
      [] (juce::Component& v) -> ValueHandle& { return dynamic_cast<CurveDisplay&> (v).getHandle (CurveDisplay::DragHandle::taper); } },
    { "focus", ParameterIDs::curveFocus, "Focus", 0.5f, "75 %",
      [] (auto& p) { return makeView<CurveDisplay> (p, 247, 247); },
      [] (juce::Component& v) -> ValueHandle& { return dynamic_cast<CurveDisplay&> (v).getHandle (CurveDisplay::DragHandle::focus); } },
    { "heel", ParameterIDs::heelDb, "Min", -12.0f, "-12.0 dB",
      [] (auto& p) { return makeView<LevelRangeDisplay> (p, 75, 272); },
      [] (juce::Component& v) -> ValueHandle& { return dynamic_cast<LevelRangeDisplay&> (v).getHandle (LevelRangeDisplay::DragHandle::heel); } },
    { "toe", ParameterIDs::toeDb, "Max", 6.5f, "6.5 dB",
      [] (auto& p) { return makeView<LevelRangeDisplay> (p, 75, 272); },
      [] (juce::Component& v) -> ValueHandle& { return dynamic_cast<LevelRangeDisplay&> (v).getHandle (LevelRangeDisplay::DragHandle::toe); } },
};
} // namespace ViewHandles
