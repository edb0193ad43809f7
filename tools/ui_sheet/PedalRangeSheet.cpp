// Renders the pedal dial and the level range view at twice their size, at the sizes of both windows
// and in the states a user meets (heel, middle, toe; ranges wide and narrow; a thumb held), into one
// PNG for review.
//
//     treadmoor-pedal-range-sheet treadmoor-pedal-range-sheet.png

#include "MouseSequence.h"
#include "common/ReviewSheet.h"
#include "editor/LevelRangeDisplay.h"
#include "editor/PedalDisplay.h"
#include "ParameterIDs.h"
#include "PluginProcessor.h"

namespace
{
using Dial = PedalDisplay;
using Range = LevelRangeDisplay;

// Sets a parameter by its plain value. convertTo0to1 maps it into the 0..1 range that
// setValueNotifyingHost takes, so callers can pass values such as -40.5 dB or a pedal position as
// they are.
void setPlain (TreadmoorAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void addDial (ReviewSheet& sheet, int width, int height, float position, bool focused = false)
{
    // A fresh processor for each cell keeps each dial's parameter state apart from every other
    // cell on the sheet.
    TreadmoorAudioProcessor processor;
    setPlain (processor, ParameterIDs::pedal, position);

    Dial dial (processor.getValueTreeState(), processor.getGestures());
    dial.setSize (width, height);
    // Labels the cell with its size and position, e.g. "264 x 200, 0.5".
    const auto note = juce::String (width) + " x " + juce::String (height) + ", " + juce::String (position);

    if (! focused)
    {
        sheet.add (dial, note);
        return;
    }

    // The focus lasts as long as this scoped object, so it is still in place while sheet.add draws
    // the dial.
    const ScopedKeyboardFocus focus (dial, dial.getPositionHandle());
    sheet.add (dial, focus.note (note + ", focused"));
}

// One cell of the range view: its label, its size, the heel and toe levels in dB, and optionally a
// held pointer and a focused thumb.
struct RangeScene
{
    juce::String note;
    int width, height;
    float heelDb, toeDb;
    // Where the pointer holds a thumb down, in the view; none when negative.
    juce::Point<float> held { -1.0f, -1.0f };
    // The thumb with keyboard focus, if any.
    Range::DragHandle focused = Range::DragHandle::none;
};

void addRange (ReviewSheet& sheet, const RangeScene& scene)
{
    TreadmoorAudioProcessor processor;
    setPlain (processor, ParameterIDs::heelDb, scene.heelDb);
    setPlain (processor, ParameterIDs::toeDb, scene.toeDb);

    Range range (processor.getValueTreeState(), processor.getGestures(), processor.getPrograms());
    range.setSize (scene.width, scene.height);
    MouseSequence mouse (range);

    // Only the x coordinate decides whether a thumb is held, so scenes leave held at {-1, -1} to
    // mean none.
    const auto holding = scene.held.x >= 0.0f;

    // The press comes before sheet.add so the view is drawn mid-drag. The matching release at the
    // end leaves no button down when the view is destroyed.
    if (holding)
        mouse.press (scene.held);

    if (scene.focused != Range::DragHandle::none)
    {
        const ScopedKeyboardFocus focus (range, range.getHandle (scene.focused));
        sheet.add (range, focus.note (scene.note));
    }
    else
    {
        sheet.add (range, scene.note);
    }

    if (holding)
        mouse.release (scene.held);
}

juce::Image renderSheet()
{
    ReviewSheet sheet (43, 120 + 2 * (400 + 16) + 24);

    sheet.row ("Pedal dial", 4);
    // Heel, middle and toe positions at the dial's usual size.
    for (const auto position : { 0.0f, 0.5f, 1.0f })
        addDial (sheet, 264, 200, position);

    sheet.row ("Dial, other sizes", 9);
    addDial (sheet, 264, 440, 0.731f);
    addDial (sheet, 160, 90, 0.25f);
    addDial (sheet, 60, 40, 0.8f);

    sheet.row ("Range, vertical", 6);
    addRange (sheet, { "default", 75, 272, -96.0f, 0.0f });
    addRange (sheet, { "-40.5..-6", 75, 272, -40.5f, -6.0f });
    // The held point is centred across the 75 px width at x = 37.5. For y, 176 * 90 / 108 is about
    // 146.7 px above 224, which gives about 77.3. Here 90 is -6 dB's distance above -96, and 108
    // is the span from -96 to 12 dB, so the point matches this scene's toe level.
    addRange (sheet, { "toe held", 75, 272, -40.5f, -6.0f, { 37.5f, 224.0f - 176.0f * 90.0f / 108.0f } });
    addRange (sheet, { "together", 75, 272, -20.0f, -20.0f });
    addRange (sheet, { "-24..12", 75, 272, -24.0f, 12.0f });
    addRange (sheet, { "150 high", 75, 150, -60.0f, -3.3f });

    sheet.row ("Range, 82 x 512", 10);
    addRange (sheet, { "-72..-0.1", 82, 512, -72.0f, -0.1f });
    // The same rule applies in the taller view. The point is centred at x = 41, and -72 dB is 24
    // of 108 dB up a 416 px track from 464, which gives about 371.6.
    addRange (sheet, { "heel held", 82, 512, -72.0f, -0.1f, { 41.0f, 464.0f - 416.0f * 24.0f / 108.0f } });

    sheet.row ("Range, horizontal", 3);
    addRange (sheet, { "-96 to 0 dB (default), 400 x 100", 400, 100, -96.0f, 0.0f });
    // In the horizontal view the fraction runs along x instead. -60 dB is 36 of 108 dB, so x is 64
    // + 272 * 36 / 108, about 154.7, and y sits at mid-height 50.
    addRange (sheet, { "heel held at -60 dB", 400, 100, -60.0f, 12.0f, { 64.0f + 272.0f * 36.0f / 108.0f, 50.0f } });

    sheet.row ("", 3);
    addRange (sheet, { "thumbs together, 220 x 60", 220, 60, -12.3f, -12.3f });
    addRange (sheet, { "-24 to 12 dB, 300 x 80", 300, 80, -24.0f, 12.0f });

    sheet.row ("Keyboard focus", 5);
    addDial (sheet, 264, 200, 0.731f, true);
    // {-1, -1} keeps the pointer off, so only keyboard focus changes the drawing.
    addRange (sheet, { "heel focused", 75, 272, -40.5f, -6.0f, { -1.0f, -1.0f }, Range::DragHandle::heel });
    addRange (sheet, { "toe focused", 75, 272, -40.5f, -6.0f, { -1.0f, -1.0f }, Range::DragHandle::toe });

    sheet.row ("", 3);
    addRange (sheet, { "toe focused, 400 x 100", 400, 100, -60.0f, 0.0f, { -1.0f, -1.0f }, Range::DragHandle::toe });

    return sheet.result();
}
} // namespace

int main (int argc, char* argv[])
{
    // Hands the command-line arguments, the tool's name and the renderer to the shared runner,
    // whose result becomes the exit code.
    return runReviewSheetTool (argc, argv, "treadmoor-pedal-range-sheet", renderSheet);
}
