#include "EditorViews.h"
#include "MouseSequence.h"
#include "ProcessorTest.h"
#include "editor/PluginEditor.h"
#include "ParameterIDs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

// Every way of moving a value on the three views reaches the host as a host records it: one gesture
// for one drag, one for a burst of the wheel, with every value of it in between.
namespace
{
using Kind = HostRecorder::Kind;
using Editor = TreadmoorAudioProcessorEditor;

// A view under test: built at a size, one of its values, where a press lands on that value, and a drag path.
struct ViewCase
{
    const char* name;
    const char* parameterID;
    std::function<std::unique_ptr<juce::Component> (TreadmoorAudioProcessor&)> create;
    juce::Point<float> press;
    juce::Point<float> dragStep;
};

std::ostream& operator<< (std::ostream& out, const ViewCase& c)
{
    return out << c.name;
}

long countOf (const std::vector<Kind>& kinds, Kind kind)
{
    return std::count (kinds.begin(), kinds.end(), kind);
}

template <typename View>
std::function<std::unique_ptr<juce::Component> (TreadmoorAudioProcessor&)> sized (int width, int height)
{
    return [width, height] (TreadmoorAudioProcessor& p)
    {
        auto view = makeView<View> (p);
        view->setSize (width, height);
        return std::unique_ptr<juce::Component> (std::move (view));
    };
}

// The default window's sizes. The pedal dial anywhere; the curve's taper handle at its default value
// -0.34 (x 0.33 of the plot, y 196 - 0.33 x 192); the range's heel thumb at -96 dB, the bottom of the track.
const ViewCase views[] = {
    { "pedal dial", ParameterIDs::pedal, sized<PedalDisplay> (264, 200), { 132.0f, 150.0f }, { 3.0f, -9.0f } },
    { "curve taper handle", ParameterIDs::curveTaper, sized<CurveDisplay> (200, 200), { 67.36f, 132.64f }, { 1.0f, -7.0f } },
    { "range heel thumb", ParameterIDs::heelDb, sized<LevelRangeDisplay> (75, 272), { 37.5f, 224.0f }, { 0.0f, -6.0f } },
};

class ViewGestureTest : public ProcessorTestWith<ViewCase>
{
protected:
    ViewGestureTest()
    {
        // The range thumb needs room above the heel to move into.
        setFromHost (ParameterIDs::toeDb, 12.0f);
        view = GetParam().create (processor);
        mouse = std::make_unique<MouseSequence> (*view);
        host.clear();
    }

    std::vector<Kind> events() { return host.eventsFor (parameter (GetParam().parameterID).getParameterIndex()); }
    bool startsWith (Kind kind) { const auto e = events(); return ! e.empty() && e.front() == kind; }
    bool endsWith (Kind kind) { const auto e = events(); return ! e.empty() && e.back() == kind; }

    HostRecorder host { processor };
    std::unique_ptr<juce::Component> view;
    std::unique_ptr<MouseSequence> mouse;
};

INSTANTIATE_TEST_SUITE_P (Views, ViewGestureTest, testing::ValuesIn (views));
} // namespace

TEST_P (ViewGestureTest, ADragIsOneGestureFromPressToRelease)
{
    const auto& c = GetParam();
    auto at = c.press;

    mouse->press (at);
    ASSERT_TRUE (startsWith (Kind::gestureBegin));
    const auto valueAtPress = rawValue (c.parameterID);

    for (auto step = 0; step < 10; ++step)
    {
        at += c.dragStep;
        mouse->drag (at);
    }

    // Still open until the release, whatever the drag did.
    EXPECT_EQ (countOf (events(), Kind::gestureEnd), 0);
    const auto valueBeforeRelease = rawValue (c.parameterID);
    mouse->release (at);

    auto recorded = events();
    ASSERT_GE (recorded.size(), 12u);
    EXPECT_EQ (recorded.front(), Kind::gestureBegin);
    EXPECT_EQ (recorded.back(), Kind::gestureEnd);
    EXPECT_EQ (std::count (recorded.begin(), recorded.end(), Kind::gestureBegin), 1);
    EXPECT_EQ (std::count (recorded.begin(), recorded.end(), Kind::gestureEnd), 1);
    EXPECT_GE (std::count (recorded.begin(), recorded.end(), Kind::value), 11) << "the press and every drag";

    // The drag really moved the value, and nothing but this value reached the host.
    EXPECT_GT (valueBeforeRelease, valueAtPress);
    EXPECT_EQ (host.parameterEvents.size(), recorded.size());

    // The next drag, on the value where it now is, is a gesture of its own.
    host.clear();
    mouse->press (at);
    mouse->release (at);
    EXPECT_TRUE (startsWith (Kind::gestureBegin));
    EXPECT_TRUE (endsWith (Kind::gestureEnd));
    EXPECT_EQ (countOf (events(), Kind::gestureBegin), 1);
}

TEST_P (ViewGestureTest, APressWhoseReleaseNeverCameEndsItsGestureBeforeTheNextBegins)
{
    const auto& c = GetParam();

    mouse->press (c.press);
    mouse->drag (c.press + c.dragStep);
    mouse->press (c.press);
    mouse->release (c.press);

    const std::vector<Kind> kinds = events();
    ASSERT_FALSE (kinds.empty());
    auto open = false;

    for (auto kind : kinds)
    {
        if (kind == Kind::gestureBegin)
            EXPECT_FALSE (std::exchange (open, true)) << "a second begin inside an open gesture";
        else if (kind == Kind::gestureEnd)
            EXPECT_TRUE (std::exchange (open, false)) << "an end without a begin";
        else
            EXPECT_TRUE (open) << "a value outside a gesture";
    }

    EXPECT_FALSE (open);
    EXPECT_EQ (std::count (kinds.begin(), kinds.end(), Kind::gestureBegin), 2);
}

TEST_P (ViewGestureTest, AViewClosedMidDragEndsItsGesture)
{
    const auto& c = GetParam();

    mouse->press (c.press);
    mouse->drag (c.press + c.dragStep);
    ASSERT_FALSE (endsWith (Kind::gestureEnd));

    mouse.reset();
    view.reset();

    EXPECT_TRUE (endsWith (Kind::gestureEnd));
    EXPECT_EQ (countOf (events(), Kind::gestureEnd), 1);
}

//==============================================================================
namespace
{
// A notch moves 1 % of the range, 0.1 % with Shift, never less than the parameter's own step; a smooth
// (trackpad) delta of 1 moves 5 %, a tenth of that with Shift.
struct WheelTurn
{
    const char* name;
    float deltaY;
    bool smooth;
    bool shift;
    float deltaX = 0.0f;
};

const WheelTurn turns[] = {
    { "notch up", 0.2f, false, false },
    { "notch down", -0.2f, false, false },
    { "large notch up", 1.0f, false, false },
    { "fine notch up", 0.2f, false, true },
    { "fine notch down", -0.2f, false, true },
    { "smooth up", 0.3f, true, false },
    { "smooth down", -0.1f, true, false },
    { "fine smooth up", 0.3f, true, true },
    { "sideways to the right", 0.0f, false, false, -0.2f },
    { "sideways to the left, smooth", 0.05f, true, false, 0.4f },
};

float expectedMove (const WheelTurn& turn, const juce::RangedAudioParameter& parameter)
{
    const auto& range = parameter.getNormalisableRange();
    const auto smallest = range.interval / (range.end - range.start);
    const auto amount = std::abs (turn.deltaX) > std::abs (turn.deltaY) ? -turn.deltaX : turn.deltaY;

    if (turn.smooth)
        return amount * 0.05f * (turn.shift ? 0.1f : 1.0f);

    return std::copysign (std::max (turn.shift ? 0.001f : 0.01f, smallest), amount);
}
} // namespace

TEST_P (ViewGestureTest, TheWheelMovesTheValueUnderThePointerByItsStep)
{
    const auto& c = GetParam();
    auto& p = parameter (c.parameterID);
    const auto interval = p.getNormalisableRange().interval;

    for (const auto& turn : turns)
    {
        SCOPED_TRACE (turn.name);
        setFromHost (c.parameterID, p.convertFrom0to1 (0.5f));
        host.clear();

        mouse->wheel (c.press, turn.deltaY, turn.smooth, turn.shift ? juce::ModifierKeys::shiftModifier : 0, turn.deltaX);

        EXPECT_NEAR (rawValue (c.parameterID), p.convertFrom0to1 (0.5f + expectedMove (turn, p)), 0.51f * interval + 1.0e-5f);
        EXPECT_EQ (events(), (std::vector<Kind> { Kind::gestureBegin, Kind::value }));

        // The pointer leaving ends the burst at once.
        mouse->exit (c.press);
        EXPECT_TRUE (endsWith (Kind::gestureEnd));
    }
}

TEST_P (ViewGestureTest, SmallTrackpadDeltasAddUpBeyondTheParametersStep)
{
    const auto& c = GetParam();
    auto& p = parameter (c.parameterID);
    setFromHost (c.parameterID, p.convertFrom0to1 (0.5f));

    // Each moves 0.05 % of the range: less than a tenth of a decibel on the level axis.
    for (auto i = 0; i < 20; ++i)
        mouse->wheel (c.press, 0.01f, true);

    EXPECT_NEAR (rawValue (c.parameterID), p.convertFrom0to1 (0.51f), 0.51f * p.getNormalisableRange().interval + 1.0e-5f);
    mouse->exit (c.press);
}

TEST_P (ViewGestureTest, ABurstOfTheWheelIsOneGestureThatEndsWhenTheWheelRests)
{
    const auto& c = GetParam();
    setFromHost (c.parameterID, parameter (c.parameterID).convertFrom0to1 (0.5f));
    host.clear();

    for (auto i = 0; i < 5; ++i)
        mouse->wheel (c.press, i == 2 ? -0.2f : 0.2f);

    EXPECT_EQ (events(), (std::vector<Kind> { Kind::gestureBegin, Kind::value, Kind::value, Kind::value, Kind::value, Kind::value }));

    // However long a loaded machine takes to run the timer, the rest ends the gesture, once.
    ASSERT_TRUE (dispatchUntil ([this] { return endsWith (Kind::gestureEnd); }, 20000)) << "the burst never ended";
    EXPECT_EQ (countOf (events(), Kind::gestureEnd), 1);

    // The next turn is a new gesture, and a press anywhere on the view ends it at once.
    mouse->wheel (c.press, 0.2f);
    EXPECT_EQ (countOf (events(), Kind::gestureBegin), 2);
    mouse->press ({ 0.0f, 0.0f });
    EXPECT_EQ (countOf (events(), Kind::gestureEnd), 2);
    mouse->release ({ 0.0f, 0.0f });
    EXPECT_EQ (countOf (events(), Kind::gestureBegin), countOf (events(), Kind::gestureEnd));
}

TEST_P (ViewGestureTest, AViewClosedMidBurstEndsItsGesture)
{
    const auto& c = GetParam();
    setFromHost (c.parameterID, parameter (c.parameterID).convertFrom0to1 (0.5f));
    mouse->wheel (c.press, 0.2f);

    mouse.reset();
    view.reset();

    EXPECT_TRUE (endsWith (Kind::gestureEnd));
}

TEST_F (ProcessorTest, TheCurveWheelMovesTheNearestHandleOnWhicheverSideReverseDrawsIt)
{
    CurveDisplay curve (processor.getValueTreeState(), processor.getGestures(), processor.getPrograms());
    curve.setSize (200, 200);
    MouseSequence mouse (curve);

    for (const auto inverted : { false, true })
    {
        SCOPED_TRACE (inverted ? "reversed" : "forward");
        setFromHost (ParameterIDs::invert, inverted ? 1.0f : 0.0f);
        setFromHost (ParameterIDs::curveTaper, 0.0f);
        setFromHost (ParameterIDs::curveFocus, 0.0f);

        // Low on the left of the plot, on neither handle: the one drawn on the left is nearer.
        mouse.wheel ({ 30.0f, 180.0f }, 0.2f);
        mouse.exit ({ 30.0f, 180.0f });

        EXPECT_NEAR (rawValue (inverted ? ParameterIDs::curveFocus : ParameterIDs::curveTaper), 0.02f, 0.0011f);
        EXPECT_FLOAT_EQ (rawValue (inverted ? ParameterIDs::curveTaper : ParameterIDs::curveFocus), 0.0f);
    }
}

TEST_F (ProcessorTest, TheRangeWheelTakesTheToeOnATieAndNeverLiftsTheHeelAboveTheToe)
{
    LevelRangeDisplay range (processor.getValueTreeState(), processor.getGestures(), processor.getPrograms());
    range.setSize (75, 272);
    MouseSequence mouse (range);

    // Coinciding thumbs, the pointer far from the track: the toe moves, 1 % of its 36 dB.
    setFromHost (ParameterIDs::heelDb, -20.0f);
    setFromHost (ParameterIDs::toeDb, -20.0f);
    mouse.wheel ({ 5.0f, 10.0f }, 0.2f);
    mouse.exit ({ 5.0f, 10.0f });
    EXPECT_FLOAT_EQ (rawValue (ParameterIDs::heelDb), -20.0f);
    EXPECT_NEAR (rawValue (ParameterIDs::toeDb), -19.6f, 0.051f);

    // The heel under the pointer, a decibel below the toe, turned up five notches of 0.96 dB: it stops
    // at the toe, and the burst stays with it even once the two coincide.
    HostRecorder host (processor);
    setFromHost (ParameterIDs::heelDb, -21.0f);
    setFromHost (ParameterIDs::toeDb, -20.0f);
    host.clear();

    for (auto i = 0; i < 5; ++i)
        mouse.wheel ({ 37.5f, 110.0f }, 0.2f);

    EXPECT_FLOAT_EQ (rawValue (ParameterIDs::heelDb), -20.0f);
    EXPECT_FLOAT_EQ (rawValue (ParameterIDs::toeDb), -20.0f);
    EXPECT_TRUE (host.eventsFor (parameter (ParameterIDs::toeDb).getParameterIndex()).empty());

    // Turned back down in the same burst, it leaves the toe at once: the wheel did not run on unseen.
    mouse.wheel ({ 37.5f, 110.0f }, -0.2f);
    mouse.exit ({ 37.5f, 110.0f });
    EXPECT_NEAR (rawValue (ParameterIDs::heelDb), -21.0f, 0.051f);
    EXPECT_FLOAT_EQ (rawValue (ParameterIDs::toeDb), -20.0f);
}

TEST_F (ProcessorTest, ThePlugInsOwnMovesDuringADragLieInsideItsGesture)
{
    PedalDisplay dial (processor.getValueTreeState(), processor.getGestures());
    dial.setSize (264, 200);
    MouseSequence mouse (dial);
    processor.getDirectMidi().assign (11, 1);
    processor.getDirectMidi().setEnabled (true);
    HostRecorder host (processor);
    const auto pedal = parameter (ParameterIDs::pedal).getParameterIndex();

    // A learned MIDI pedal moves the position while the dial is held: no second begin inside the drag's.
    mouse.press ({ 50.0f, 150.0f });
    processController (1, 11, 114);
    processor.getDirectMidi().flush();
    EXPECT_NEAR (rawValue (ParameterIDs::pedal), 114.0f / 127.0f, 0.0001f);
    mouse.drag ({ 50.0f, 97.0f });
    mouse.release ({ 50.0f, 97.0f });

    EXPECT_EQ (host.eventsFor (pedal), (std::vector<Kind> { Kind::gestureBegin, Kind::value, Kind::value, Kind::value, Kind::gestureEnd }));

    // Once the dial is let go, the MIDI pedal's moves are gestures of their own again.
    host.clear();
    processController (1, 11, 114);
    processor.getDirectMidi().flush();
    EXPECT_EQ (host.eventsFor (pedal), (std::vector<Kind> { Kind::gestureBegin, Kind::value, Kind::gestureEnd }));

    // A program chosen while a curve handle is held, by the host or the preset selector, likewise.
    CurveDisplay curve (processor.getValueTreeState(), processor.getGestures(), processor.getPrograms());
    curve.setSize (200, 200);
    MouseSequence curveMouse (curve);
    host.clear();
    curveMouse.press ({ 67.36f, 132.64f });
    processor.setCurrentProgram (3);
    curveMouse.release ({ 67.36f, 132.64f });

    const auto taper = host.eventsFor (parameter (ParameterIDs::curveTaper).getParameterIndex());
    EXPECT_EQ (countOf (taper, Kind::gestureBegin), 1);
    EXPECT_EQ (countOf (taper, Kind::gestureEnd), 1);
    EXPECT_EQ (taper.back(), Kind::gestureEnd);
}
