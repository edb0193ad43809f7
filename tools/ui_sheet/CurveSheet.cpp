// Renders the response curve view at twice its size in the states a user meets: presets of different
// steepness, reversed, and each handle hovered and held, into one PNG for review.
//
//     treadmoor-curve-sheet treadmoor-curve-sheet.png

#include "MouseSequence.h"
#include "common/ReviewSheet.h"
#include "editor/CurveDisplay.h"
#include "ParameterIDs.h"
#include "PluginProcessor.h"

namespace
{
// The default window's curve view.
constexpr int viewSize = 247;

using Display = CurveDisplay;

void setPlain (TreadmoorAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// A handle's centre in a view of viewSize with the plot's default inset of 4.
juce::Point<float> handleCentre (TreadmoorAudioProcessor& processor, const char* id, float across)
{
    const auto side = (float) viewSize - 8.0f;
    const auto value = processor.getValueTreeState().getRawParameterValue (id)->load();
    return { 4.0f + across * side, 4.0f + side - (value + 1.0f) / 2.0f * side };
}

struct Scene
{
    juce::String note;
    int preset = 0;
    float pedal = 0.6f;
    bool inverted = false;
    // Which handle the pointer rests on or holds: 0 none, 1 taper, 2 focus.
    int handle = 0;
    bool held = false;
    // Which handle has keyboard focus: 0 none, 1 taper, 2 focus.
    int focused = 0;
};

void addScene (ReviewSheet& sheet, const Scene& scene)
{
    TreadmoorAudioProcessor processor;
    processor.setCurrentProgram (scene.preset);
    setPlain (processor, ParameterIDs::pedal, scene.pedal);
    setPlain (processor, ParameterIDs::invert, scene.inverted ? 1.0f : 0.0f);

    Display display (processor.getValueTreeState(), processor.getGestures(), processor.getPrograms());
    display.setSize (viewSize, viewSize);
    MouseSequence mouse (display);

    juce::Point<float> pointer;

    if (scene.handle != 0)
    {
        // Reversed, the handles trade places.
        const auto taper = scene.handle == 1;
        pointer = handleCentre (processor, taper ? ParameterIDs::curveTaper : ParameterIDs::curveFocus, taper != scene.inverted ? 0.33f : 0.67f);

        if (scene.held)
            mouse.press (pointer);
        else
            mouse.move (pointer);
    }

    if (scene.focused != 0)
    {
        const ScopedKeyboardFocus focus (display, display.getHandle (scene.focused == 1 ? Display::DragHandle::taper
                                                                                      : Display::DragHandle::focus));
        sheet.add (display, focus.note (scene.note));
    }
    else
    {
        sheet.add (display, scene.note);
    }

    if (scene.held)
        mouse.release (pointer);
}

juce::Image renderSheet()
{
    ReviewSheet sheet (20, 120 + 4 * (viewSize + 16));

    sheet.row ("Presets", 5);
    addScene (sheet, { "Linear (default), pedal 60%", 0 });
    addScene (sheet, { "Maximum Swell (steep)", 3 });
    addScene (sheet, { "Gentle Swell (shallow)", 1 });
    addScene (sheet, { "Focused S-Curve", 8, 0.3f });

    sheet.row ("Reversed", 5);
    addScene (sheet, { "Linear, reversed, pedal 60%", 0, 0.6f, true });
    addScene (sheet, { "Maximum Swell, reversed", 3, 0.6f, true });
    addScene (sheet, { "Reversed, taper hovered", 3, 0.25f, true, 1 });

    sheet.row ("Handles", 5);
    addScene (sheet, { "Taper held", 2, 0.6f, false, 1, true });
    addScene (sheet, { "Taper hovered", 2, 0.6f, false, 1 });
    addScene (sheet, { "Focus held", 7, 0.6f, false, 2, true });
    addScene (sheet, { "Focus hovered", 7, 0.6f, false, 2 });

    sheet.row ("Keyboard focus", 5);
    addScene (sheet, { "Taper focused", 2, 0.6f, false, 0, false, 1 });
    addScene (sheet, { "Focus focused", 7, 0.6f, false, 0, false, 2 });
    addScene (sheet, { "Taper focused and held", 2, 0.6f, false, 1, true, 1 });
    addScene (sheet, { "Focus focused, reversed", 3, 0.6f, true, 0, false, 2 });

    return sheet.result();
}
} // namespace

int main (int argc, char* argv[])
{
    return runReviewSheetTool (argc, argv, "treadmoor-curve-sheet", renderSheet);
}
