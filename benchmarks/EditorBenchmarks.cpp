#include "editor/PluginEditor.h"

#include <benchmark/benchmark.h>

// The whole window as the editor's 33 ms timer repaints it: the editor's own drawing and every child's,
// into an image with JUCE's software renderer, beside a floor that only clears the same image.
namespace
{
enum class Overlay
{
    closed,
    open
};

struct OpenEditor
{
    OpenEditor (int width, int height, Overlay overlay)
    {
        editor.setSize (width, height);
        editor.setHelpOpen (overlay == Overlay::open);
    }

    TreadmoorAudioProcessor processor;
    TreadmoorAudioProcessorEditor editor { processor };
};

void windowPaint (benchmark::State& state, Overlay overlay)
{
    const auto width = (int) state.range (0);
    const auto height = (int) state.range (1);
    OpenEditor open (width, height, overlay);
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        open.editor.paintEntireComponent (g, true);
    }
}

// What every paint pays whatever it draws: a context on the image and one fill of it.
void windowPaintFloor (benchmark::State& state)
{
    juce::Image image (juce::Image::ARGB, (int) state.range (0), (int) state.range (1), true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
    }
}

// The tick without the paint it asks for: preset selector, Direct MIDI texts, repaint requests.
void timerTick (benchmark::State& state)
{
    OpenEditor open (760, 480, Overlay::closed);
    auto& timer = static_cast<juce::Timer&> (open.editor);

    for (auto _ : state)
        timer.timerCallback();
}

BENCHMARK (windowPaintFloor)->Name ("floor/fill")->Args ({ 760, 480 })->Args ({ 1100, 720 })->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (windowPaint, closed, Overlay::closed)->Name ("editor/paint")->Args ({ 760, 480 })->Args ({ 1100, 720 })->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (windowPaint, open, Overlay::open)->Name ("editor/paint/help")->Args ({ 760, 480 })->Args ({ 1100, 720 })->Unit (benchmark::kMicrosecond);
BENCHMARK (timerTick)->Name ("editor/timerTick")->Unit (benchmark::kMicrosecond);
}
