// The curve view's paint at the default window's size (247 x 247) and the largest (516 x 516), whole and by
// stage: evaluating the curve points, building the three paths, and filling and stroking them. What is left
// of the whole (card, grid, end points, guides, handles, marker) is the difference. Beside the drawing
// stage, the same drawing through every sample with rounded joints, which the view's drawing matches; the
// floor is one translucent fill of the view's area.
#include "PluginProcessor.h"
#include "ViewPaint.h"
#include "editor/CurvePlot.h"
#include "editor/CurveDisplay.h"
#include "ParameterIDs.h"

#include <benchmark/benchmark.h>

namespace
{
// "Deep Swell" with the pedal at 60 %: a bent curve, as users mostly see it.
constexpr int preset = 2;
constexpr float pedal = 0.6f;

// The plot square of a square view of the given size.
juce::Rectangle<float> plotOf (int size)
{
    const auto side = juce::jmax (24.0f, (float) size - 8.0f);
    return { 4.0f, 4.0f, side, side };
}

struct Curve
{
    explicit Curve (int size) : plot (plotOf (size)), count (CurvePlot::sampleCount (plot.getWidth()))
    {
        processor.setCurrentProgram (preset);
        CurvePlot::sample (heights, count, taper(), focus(), false);
    }

    float taper() const { return processor.getValueTreeState().getRawParameterValue (ParameterIDs::curveTaper)->load(); }
    float focus() const { return processor.getValueTreeState().getRawParameterValue (ParameterIDs::curveFocus)->load(); }

    TreadmoorAudioProcessor processor;
    juce::Rectangle<float> plot;
    int count;
    CurvePlot::Heights heights;
};

void wholePaint (benchmark::State& state)
{
    const auto size = (int) state.range (0);
    TreadmoorAudioProcessor processor;
    processor.setCurrentProgram (preset);
    processor.getValueTreeState().getParameter (ParameterIDs::pedal)->setValueNotifyingHost (pedal);

    CurveDisplay display (processor.getValueTreeState(), processor.getGestures(), processor.getPrograms());
    display.setSize (size, size);
    auto image = viewImage (size, size);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        display.paint (g);
    }
}

void evaluatePoints (benchmark::State& state)
{
    Curve curve ((int) state.range (0));

    for (auto _ : state)
    {
        CurvePlot::sample (curve.heights, curve.count, curve.taper(), curve.focus(), false);
        benchmark::DoNotOptimize (curve.heights.data());
    }

    state.counters["points"] = curve.count + 1;
}

void buildPaths (benchmark::State& state)
{
    Curve curve ((int) state.range (0));

    for (auto _ : state)
    {
        CurvePlot::Paths paths;
        CurvePlot::buildPaths (paths, curve.heights, curve.count, curve.plot);
        benchmark::DoNotOptimize (paths);
    }
}

void fillAndStroke (benchmark::State& state, bool everySampleRounded)
{
    const auto size = (int) state.range (0);
    Curve curve (size);
    CurvePlot::Paths paths;
    CurvePlot::buildPaths (paths, curve.heights, curve.count, curve.plot, everySampleRounded ? 0.0f : CurvePlot::drawingTolerance);
    paths.gentle = paths.gentle && ! everySampleRounded;
    auto image = viewImage (size, size);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        CurvePlot::draw (g, paths, curve.plot);
    }
}

// Square views; the floor takes width and height.
void sizes (benchmark::internal::Benchmark* b)
{
    b->Args ({ 247, 247 })->Args ({ 516, 516 })->ArgNames ({ "w", "h" })->Unit (benchmark::kMicrosecond);
}

BENCHMARK (wholePaint)->Name ("curvePaint/whole")->Apply (sizes);
BENCHMARK (evaluatePoints)->Name ("curvePaint/evaluate")->Apply (sizes);
BENCHMARK (buildPaths)->Name ("curvePaint/paths")->Apply (sizes);
BENCHMARK_CAPTURE (fillAndStroke, view, false)->Name ("curvePaint/fillAndStroke")->Apply (sizes);
BENCHMARK_CAPTURE (fillAndStroke, everySampleRounded, true)->Name ("curvePaint/fillAndStrokeEverySampleRounded")->Apply (sizes);
BENCHMARK (viewFillFloor)->Name ("floor/viewFill")->Apply (sizes);
}
