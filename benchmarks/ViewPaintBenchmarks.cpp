// One whole paint of the pedal dial and of the level range view with JUCE's software renderer, at the
// sizes the default window (760 x 480) and the 1100 x 720 window give them. The floor is one
// translucent fill of the same area, the least a paint that covered the view would cost.
#include "PluginProcessor.h"
#include "EditorViews.h"
#include "ViewPaint.h"
#include "editor/LevelRangeDisplay.h"
#include "editor/PedalDisplay.h"
#include "ParameterIDs.h"

#include <benchmark/benchmark.h>

namespace
{
// Paints the view, set up as a user typically sees it, over and over into an image of its size.
template <typename View>
void paintView (benchmark::State& state, const std::function<void (TreadmoorAudioProcessor&)>& setUp)
{
    TreadmoorAudioProcessor processor;
    setUp (processor);

    const auto view = makeView<View> (processor);
    view->setSize ((int) state.range (0), (int) state.range (1));
    auto image = viewImage (view->getWidth(), view->getHeight());

    // The first paint loads the process-wide typefaces, which no later repaint pays for.
    {
        juce::Graphics g (image);
        view->paint (g);
    }

    for (auto _ : state)
    {
        juce::Graphics g (image);
        view->paint (g);
    }
}

void setPlain (TreadmoorAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void pedalDisplay (benchmark::State& state)
{
    paintView<PedalDisplay> (state, [] (auto& processor) { setPlain (processor, ParameterIDs::pedal, 0.731f); });
}

void levelRangeDisplay (benchmark::State& state)
{
    paintView<LevelRangeDisplay> (state, [] (auto& processor)
    {
        setPlain (processor, ParameterIDs::heelDb, -40.5f);
        setPlain (processor, ParameterIDs::toeDb, -6.0f);
    });
}

void dialSizes (benchmark::internal::Benchmark* b)
{
    b->Args ({ 264, 200 })->Args ({ 264, 440 })->ArgNames ({ "w", "h" })->Unit (benchmark::kMicrosecond);
}

void rangeSizes (benchmark::internal::Benchmark* b)
{
    b->Args ({ 75, 272 })->Args ({ 82, 512 })->ArgNames ({ "w", "h" })->Unit (benchmark::kMicrosecond);
}

BENCHMARK (pedalDisplay)->Name ("viewPaint/pedalDisplay")->Apply (dialSizes);
BENCHMARK (viewFillFloor)->Name ("floor/viewFill")->Apply (dialSizes);
BENCHMARK (levelRangeDisplay)->Name ("viewPaint/levelRangeDisplay")->Apply (rangeSizes);
BENCHMARK (viewFillFloor)->Name ("floor/viewFill")->Apply (rangeSizes);
}
