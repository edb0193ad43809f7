#include "EditorChanges.h"
#include "EditorFixture.h"
#include "GuiTestSupport.h"
#include "MouseSequence.h"
#include "RepaintRecorder.h"
#include "ParameterIDs.h"

#include <cstring>

// What the editor's timer asks the window to repaint: nothing when nothing changed, only the view that
// changed (or the part of it) when something did, and always enough that no stale pixel survives.
namespace
{
class EditorRepaints : public EditorTest
{
protected:
    EditorRepaints()
        : window (RepaintRecorder::attachTo (*editor)),
          dial (RepaintRecorder::attachTo (child ("pedalDisplay"))),
          curve (RepaintRecorder::attachTo (child ("curveDisplay"))),
          levels (RepaintRecorder::attachTo (child ("levelRangeDisplay")))
    {
        // The first tick takes in what the freshly opened window shows.
        tick();
        clearAll();
    }

    // One tick of the editor's timer, as the message thread runs it.
    void tick() { static_cast<juce::Timer&> (*editor).timerCallback(); }

    void clearAll()
    {
        for (auto* recorder : { &window, &dial, &curve, &levels })
            recorder->clear();
    }

    // Every pixel in which the two renders of the window differ lies in an area the window was asked to
    // repaint; and something changed, or the check would say nothing.
    void expectRepaintedWhereChanged (const juce::Image& before, const juce::Image& after, const juce::String& what)
    {
        int changed = 0;

        for (int y = 0; y < after.getHeight(); ++y)
        {
            for (int x = 0; x < after.getWidth(); ++x)
            {
                if (before.getPixelAt (x, y) == after.getPixelAt (x, y))
                    continue;

                ++changed;

                if (! window.covers ({ x, y, 1, 1 }))
                {
                    ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") changed and was not repainted; repainted: "
                                  << window.bounds().toString();
                    return;
                }
            }
        }

        EXPECT_GT (changed, 0) << what << " changed nothing in the window";
    }

    RepaintRecorder& window;
    RepaintRecorder& dial;
    RepaintRecorder& curve;
    RepaintRecorder& levels;
};

// A window that repaints just the areas it is asked to, from a full render of the editor as it is now.
class ModelWindow
{
public:
    explicit ModelWindow (const juce::Image& first) : pixels (first.createCopy()) {}

    // A resized window is drawn whole by its peer.
    void repaint (const RepaintRecorder& asked, const juce::Image& fullRender)
    {
        if (fullRender.getBounds() != pixels.getBounds())
        {
            pixels = fullRender.createCopy();
            return;
        }

        const juce::Image::BitmapData from (fullRender, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData to (pixels, juce::Image::BitmapData::writeOnly);

        for (auto area : asked.areas())
        {
            area = area.getIntersection (pixels.getBounds());

            for (auto y = area.getY(); y < area.getBottom(); ++y)
                std::memcpy (to.getPixelPointer (area.getX(), y), from.getPixelPointer (area.getX(), y),
                             (size_t) (area.getWidth() * from.pixelStride));
        }
    }

    const juce::Image& image() const { return pixels; }

private:
    juce::Image pixels;
};

TEST_F (EditorRepaints, NothingWhenNothingChanged)
{
    setFromHost (ParameterIDs::heelDb, -20.0f);
    tick();
    clearAll();

    for (int i = 0; i < 5; ++i)
        tick();

    EXPECT_TRUE (window.areas().empty()) << window.bounds().toString();

    // The same on the running timer, over ten of its ticks: each is counted by a change of the heel level,
    // which only the level range view shows, and nothing else in the window is repainted.
    const auto levelView = boundsOf ("levelRangeDisplay");

    for (int i = 0; i < 10; ++i)
    {
        clearAll();
        setFromHost (ParameterIDs::heelDb, i % 2 == 0 ? -21.0f : -20.0f);
        ASSERT_FALSE (window.any()) << "repainted before the tick: " << window.bounds().toString();
        ASSERT_TRUE (dispatchUntil ([&] { return window.touches (levelView); }, 10000)) << "the editor's timer did not tick";

        for (const auto& area : window.areas())
            EXPECT_TRUE (levelView.contains (area)) << area.toString() << " repainted at tick " << i;
    }
}

TEST_F (EditorRepaints, TheHelpOverlayIsNotRepaintedWhileItStandsOpen)
{
    editor->setHelpOpen (true);
    tick();
    clearAll();

    // Values move behind it: the hidden views show none of it.
    setFromHost (ParameterIDs::heelDb, -50.0f);
    setFromHost (ParameterIDs::curveTaper, 0.5f);
    processor.setPedalFromEditor (0.8f);

    for (int i = 0; i < 5; ++i)
        tick();

    EXPECT_TRUE (window.areas().empty()) << window.bounds().toString();

    // Closing it repaints the window whole, with the views showing where things now stand.
    editor->setHelpOpen (false);
    EXPECT_TRUE (window.covers (editor->getLocalBounds())) << window.bounds().toString();
}

// Who moves the pedal: the dial and the marker on the curve follow; the level range view is left alone,
// and of the curve only the marker's old and new places are repainted.
struct PedalMove
{
    const char* who;
    ParameterChangeSource source;
    bool lightsHostControl;
};

class PedalMoves : public EditorRepaints,
                   public testing::WithParamInterface<PedalMove> {};

TEST_P (PedalMoves, RepaintTheDialAndTheCurveMarkerOnly)
{
    const auto& move = GetParam();
    const auto before = renderWindow();
    processor.getGestures().set (processor.getValueTreeState().getParameter (ParameterIDs::pedal), 0.7f, move.source);
    tick();

    expectRepaintedWhereChanged (before, renderWindow(), "the pedal moved");
    EXPECT_TRUE (dial.any());
    EXPECT_FALSE (levels.any()) << levels.bounds().toString();
    EXPECT_FALSE (window.touches (boundsOf ("levelRangeDisplay"))) << window.bounds().toString();

    ASSERT_TRUE (curve.any());

    for (const auto& area : curve.areas())
    {
        EXPECT_LE (area.getWidth(), 16) << area.toString();
        EXPECT_LE (area.getHeight(), 16) << area.toString();
    }

    EXPECT_EQ (window.touches (boundsOf ("hostControlBadge")), move.lightsHostControl);
}

INSTANTIATE_TEST_SUITE_P (EditorRepaints, PedalMoves,
                          testing::Values (PedalMove { "host", ParameterChangeSource::host, true },
                                           PedalMove { "editor", ParameterChangeSource::editor, false },
                                           PedalMove { "Direct MIDI", ParameterChangeSource::directMidi, false }),
                          [] (const auto& testCase) { return juce::String (testCase.param.who).removeCharacters (" ").toStdString(); });

// Automation moves the pedal a little on every tick: only a small part of the dial is repainted, and the
// window still equals a full render after every step, round the whole scale and back, at each size.
TEST_F (EditorRepaints, APedalMovingInSmallStepsRepaintsLittleOfTheDial)
{
    auto* pedal = processor.getValueTreeState().getParameter (ParameterIDs::pedal);

    for (const auto& size : { juce::Point (760, 480), juce::Point (570, 360), juce::Point (1100, 720), juce::Point (570, 720) })
    {
        editor->setSize (size.x, size.y);
        processor.getGestures().set (pedal, 0.0f, ParameterChangeSource::host);
        tick();
        ModelWindow screen (renderWindow());
        const auto dialArea = child ("pedalDisplay").getLocalBounds();

        for (int step = 1; step <= 160; ++step)
        {
            const auto value = (float) (step <= 80 ? step : 160 - step) / 80.0f;
            clearAll();
            processor.getGestures().set (pedal, value, ParameterChangeSource::host);
            tick();

            auto repainted = 0;

            for (const auto& area : dial.areas())
                repainted += area.getIntersection (dialArea).getWidth() * area.getIntersection (dialArea).getHeight();

            EXPECT_LT (repainted, dialArea.getWidth() * dialArea.getHeight() / 3)
                << "at " << value << " in " << size.toString() << ": " << dial.bounds().toString();

            const auto fullRender = renderWindow();
            screen.repaint (window, fullRender);
            const auto difference = GuiTestSupport::firstDifference (screen.image(), fullRender);
            ASSERT_TRUE (difference.isEmpty()) << "pedal at " << value << " in " << size.toString() << ": " << difference;
        }
    }
}

// A host moves the pedal at its own pace, so it often moves again between the tick that asked for a
// repaint and the paint. The paint draws what the tick recorded, so the window shows one state and the
// next tick still repaints the curve only around its marker.
TEST_F (EditorRepaints, APedalMovedBetweenTickAndPaintWaitsForTheNextTick)
{
    ModelWindow screen (renderWindow());
    auto* pedal = processor.getValueTreeState().getParameter (ParameterIDs::pedal);

    for (const auto& [ticked, painted] : { std::pair (0.3f, 0.8f), std::pair (0.55f, 0.1f), std::pair (0.9f, 0.9f) })
    {
        clearAll();
        processor.getGestures().set (pedal, ticked, ParameterChangeSource::host);
        tick();
        processor.getGestures().set (pedal, painted, ParameterChangeSource::host);
        screen.repaint (window, renderWindow());

        auto difference = GuiTestSupport::firstDifference (screen.image(), renderWindow());
        ASSERT_TRUE (difference.isEmpty()) << "painted after the pedal moved to " << painted << ": " << difference;

        clearAll();
        tick();

        for (const auto& area : curve.areas())
        {
            EXPECT_LE (area.getWidth(), 16) << area.toString();
            EXPECT_LE (area.getHeight(), 16) << area.toString();
        }

        screen.repaint (window, renderWindow());
        difference = GuiTestSupport::firstDifference (screen.image(), renderWindow());
        ASSERT_TRUE (difference.isEmpty()) << "at the tick after, the pedal at " << painted << ": " << difference;
    }
}

// Which views a change of each other parameter repaints.
struct ParameterChange
{
    const char* id;
    float value;
    bool dial, curve, levels;
};

class ParameterChanges : public EditorRepaints,
                         public testing::WithParamInterface<ParameterChange> {};

TEST_P (ParameterChanges, RepaintOnlyTheViewsThatShowThem)
{
    const auto& change = GetParam();
    const auto before = renderWindow();
    setFromHost (change.id, change.value);
    tick();

    expectRepaintedWhereChanged (before, renderWindow(), change.id);
    EXPECT_EQ (dial.any(), change.dial);
    EXPECT_EQ (curve.any(), change.curve);
    EXPECT_EQ (levels.any(), change.levels);

    // A curve that changes shape is repainted whole.
    if (change.curve)
    {
        EXPECT_TRUE (curve.covers (child ("curveDisplay").getLocalBounds())) << curve.bounds().toString();
    }
}

INSTANTIATE_TEST_SUITE_P (EditorRepaints, ParameterChanges,
                          testing::Values (ParameterChange { ParameterIDs::heelDb, -41.5f, false, false, true },
                                           ParameterChange { ParameterIDs::toeDb, 3.5f, false, false, true },
                                           ParameterChange { ParameterIDs::curveTaper, 0.61f, false, true, false },
                                           ParameterChange { ParameterIDs::curveFocus, -0.23f, false, true, false },
                                           ParameterChange { ParameterIDs::invert, 1.0f, false, true, false }),
                          [] (const auto& testCase) { return std::string (testCase.param.id); });

TEST_F (EditorRepaints, HoverAndDragStatesAreShownAsTheyChange)
{
    auto& curveView = child ("curveDisplay");
    MouseSequence mouse (curveView);

    // Straight onto the taper handle, whose place is a third of the way across.
    const auto side = (float) juce::jmin (curveView.getWidth(), curveView.getHeight()) - 8.0f;
    const juce::Point<float> taper ((float) curveView.getWidth() / 2.0f - side / 2.0f + 0.33f * side,
                                    (float) curveView.getHeight() / 2.0f + side / 2.0f
                                        - (rawValue (ParameterIDs::curveTaper) + 1.0f) / 2.0f * side);

    // Each change of hover or hold shows in the window, and the window is asked to repaint all of it.
    const auto expectShown = [&] (const juce::String& what, const std::function<void()>& change)
    {
        clearAll();
        const auto before = renderWindow();
        change();
        tick();
        expectRepaintedWhereChanged (before, renderWindow(), what);
    };

    expectShown ("hover on the taper handle", [&] { mouse.move (taper); });
    expectShown ("hover left the curve", [&] { mouse.exit ({ -1.0f, -1.0f }); });

    // A thumb held on the level range lights up, and goes out when let go.
    auto& levelView = child ("levelRangeDisplay");
    MouseSequence levelMouse (levelView);
    expectShown ("level range thumb held", [&] { levelMouse.press (levelView.getLocalBounds().toFloat().getCentre()); });
    expectShown ("level range thumb let go", [&] { levelMouse.release (levelView.getLocalBounds().toFloat().getCentre()); });
}

TEST_F (EditorRepaints, AfterEveryTickTheRepaintedWindowEqualsAFullRender)
{
    ModelWindow screen (renderWindow());
    EditorChanges changes (processor, *editor, 14);
    juce::StringArray made;

    for (int step = 0; step < 400; ++step)
    {
        clearAll();
        const auto wasVisible = editor->isVisible();
        made.add (changes.makeOne());
        changes.pinHostControlHold();
        tick();

        // A hidden window shows nothing; shown again, it is drawn whole.
        if (! editor->isVisible())
            continue;

        if (! wasVisible)
        {
            ASSERT_TRUE (window.covers (editor->getLocalBounds())) << "shown again without a whole repaint: " << window.bounds().toString();
        }

        const auto fullRender = renderWindow();
        screen.repaint (window, fullRender);

        const auto difference = GuiTestSupport::firstDifference (screen.image(), fullRender);
        ASSERT_TRUE (difference.isEmpty()) << "after step " << step << ", " << made[step] << ": " << difference;
    }

    for (const auto& kind : changes.kinds())
        EXPECT_TRUE (made.joinIntoString ("\n").contains (kind + ": ")) << kind << " never made";
}
} // namespace
