// Keyboard focus in the window as a user meets it: the editor on a real display (with-display.sh starts
// one), keys delivered through its window as the system delivers them, and focus rings seen in pixels.
#include "GuiTestSupport.h"
#include "HostRecorder.h"
#include "MouseSequence.h"
#include "Palette.h"
#include "ProcessorTest.h"
#include "editor/PluginEditor.h"
#include "ParameterIDs.h"
#include "editor/DirectMidiControls.h"

#include <gtest/gtest.h>

#include <map>

// The window asks hosts for the keyboard: without it some hosts never hand the window a key.
static_assert (JucePlugin_EditorRequiresKeyboardFocus == 1);

namespace
{
using Editor = TreadmoorAudioProcessorEditor;
using Kind = HostRecorder::Kind;
const auto background = juce::Colour (0xff203040);

// However long a loaded machine takes to map a window and hand it the keyboard.
constexpr int displayTimeoutMs = 30000;

// The ring is the accent, lightened: clearly violet and bright against the dark window.
bool isRing (juce::Colour c)
{
    return GuiTestSupport::isViolet (c) && c.getBrightness() > 0.6f;
}

class ViewFocusTest : public ProcessorTest
{
protected:
    void SetUp() override
    {
        editor.reset (dynamic_cast<Editor*> (processor.createEditorAndMakeActive()));
        ASSERT_NE (editor, nullptr);
        editor->addToDesktop (0);
        editor->setVisible (true);
        ASSERT_TRUE (bringToFrontWithKeyboard (*editor, displayTimeoutMs)) << "the window never received the keyboard";
    }

    void TearDown() override
    {
        if (editor != nullptr)
            processor.editorBeingDeleted (editor.get());

        editor.reset();
    }

    template <typename View>
    View& view (const char* id) { return dynamic_cast<View&> (*editor->findChildWithID (id)); }

    ValueHandle& curveHandle (CurveDisplay::DragHandle h) { return view<CurveDisplay> ("curveDisplay").getHandle (h); }
    ValueHandle& rangeHandle (LevelRangeDisplay::DragHandle h) { return view<LevelRangeDisplay> ("levelRangeDisplay").getHandle (h); }

    // The name a control goes by: its member name, or for a view's value its title.
    static juce::String nameOf (juce::Component* c)
    {
        if (c == nullptr)
            return "nothing";

        return c->getComponentID().isNotEmpty() ? c->getComponentID() : c->getTitle();
    }

    juce::String focusedName() const { return nameOf (juce::Component::getCurrentlyFocusedComponent()); }

    // A key as the system delivers it to the window; true if the window used it.
    bool press (const juce::KeyPress& key) { return editor->getPeer()->handleKeyPress (key); }

    std::unique_ptr<Editor> editor;
};
} // namespace

TEST_F (ViewFocusTest, TabWalksTheWindowInReadingOrderAndShiftTabWalksBack)
{
    const std::vector<juce::String> order { "hostedPresetSelector", "Position", "Taper", "Focus", "Min", "Max",
                                            "invertToggle", "directMidiToggle", "learnButton", "supportButton" };

    // The window hands focus to its first control.
    editor->grabKeyboardFocus();
    ASSERT_TRUE (dispatchUntil ([this] { return focusedName() == "hostedPresetSelector"; }, displayTimeoutMs)) << focusedName();

    std::vector<juce::String> forwards { focusedName() };

    for (size_t i = 1; i < order.size(); ++i)
    {
        EXPECT_TRUE (press (juce::KeyPress (juce::KeyPress::tabKey)));
        forwards.push_back (focusedName());
    }

    EXPECT_EQ (forwards, order);

    std::vector<juce::String> backwards { focusedName() };

    for (size_t i = 1; i < order.size(); ++i)
    {
        press (juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
        backwards.push_back (focusedName());
    }

    EXPECT_EQ (backwards, std::vector<juce::String> (order.rbegin(), order.rend()));
}

TEST_F (ViewFocusTest, AClickOnAValueFocusesItAndKeysThenReachIt)
{
    auto& curve = view<CurveDisplay> ("curveDisplay");
    MouseSequence mouse (curve);
    HostRecorder host (processor);

    // The focus handle at its default 0.34 on the 247-pixel plot.
    const juce::Point<float> focusAt (164.13f, 82.87f);
    mouse.click (focusAt);
    EXPECT_EQ (focusedName(), "Focus");

    processor.getValueTreeState().getParameter (ParameterIDs::curveFocus)->setValueNotifyingHost (0.5f);
    host.clear();

    EXPECT_TRUE (press (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_NEAR (processor.getValueTreeState().getRawParameterValue (ParameterIDs::curveFocus)->load(), 0.02f, 0.0011f);
    EXPECT_EQ (host.eventsFor (processor.getValueTreeState().getParameter (ParameterIDs::curveFocus)->getParameterIndex()),
               (std::vector<Kind> { Kind::gestureBegin, Kind::value, Kind::gestureEnd }));

    // Keys the window does not use go back to the host: space still runs its transport.
    host.clear();
    EXPECT_FALSE (press (juce::KeyPress (juce::KeyPress::spaceKey)));
    EXPECT_FALSE (press (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_TRUE (host.parameterEvents.empty());
    EXPECT_EQ (focusedName(), "Focus");

    // A click on the dial moves the focus to it.
    MouseSequence dial (view<PedalDisplay> ("pedalDisplay"));
    dial.click ({ 132.0f, 97.0f });
    EXPECT_EQ (focusedName(), "Position");
}

TEST_F (ViewFocusTest, TheFocusedValueIsRingedInItsView)
{
    // Where each view draws its ring at the defaults, and the view it lies in.
    const struct
    {
        const char* name;
        juce::Component& view;
        ValueHandle& handle;
        juce::Point<int> onRing;
    } values[] = {
        // The dial's centre is (132, 75), its track 73 out; the ring 79 out, left of the centre.
        { "Position", view<PedalDisplay> ("pedalDisplay"), view<PedalDisplay> ("pedalDisplay").getPositionHandle(), { 53, 75 } },
        // 15 right of the handles' centres.
        { "Taper", view<CurveDisplay> ("curveDisplay"), curveHandle (CurveDisplay::DragHandle::taper), { 97, 164 } },
        { "Focus", view<CurveDisplay> ("curveDisplay"), curveHandle (CurveDisplay::DragHandle::focus), { 179, 82 } },
        // 23 left of the flat thumbs' centres.
        { "Min", view<LevelRangeDisplay> ("levelRangeDisplay"), rangeHandle (LevelRangeDisplay::DragHandle::heel), { 14, 224 } },
        { "Max", view<LevelRangeDisplay> ("levelRangeDisplay"), rangeHandle (LevelRangeDisplay::DragHandle::toe), { 14, 67 } },
    };

    for (const auto& v : values)
    {
        SCOPED_TRACE (v.name);
        v.handle.grabKeyboardFocus();
        ASSERT_TRUE (v.handle.hasKeyboardFocus (false));

        const auto focused = GuiTestSupport::render (v.view, background).getPixelAt (v.onRing.x, v.onRing.y);
        EXPECT_TRUE (isRing (focused)) << focused.toDisplayString (true) << " in a view of " << v.view.getBounds().toString() << " in a window of " << editor->getBounds().toString();

        // Focus elsewhere: no ring, and the view repainted itself to take it away.
        editor->findChildWithID ("supportButton")->grabKeyboardFocus();
        const auto unfocused = GuiTestSupport::render (v.view, background).getPixelAt (v.onRing.x, v.onRing.y);
        EXPECT_FALSE (isRing (unfocused)) << unfocused.toDisplayString (true);
    }
}

TEST_F (ViewFocusTest, TheFocusedSwitchOrButtonIsRingedInTheWindow)
{
    for (const auto* id : { "hostedPresetSelector", "invertToggle", "directMidiToggle", "learnButton", "supportButton" })
    {
        SCOPED_TRACE (id);
        auto& control = *editor->findChildWithID (id);
        const juce::Point<int> onRing (control.getX() - 3, control.getBounds().getCentreY());

        control.grabKeyboardFocus();
        ASSERT_TRUE (dispatchUntil ([&] { return control.hasKeyboardFocus (true); }, displayTimeoutMs));
        EXPECT_TRUE (isRing (GuiTestSupport::render (*editor, background).getPixelAt (onRing.x, onRing.y)));

        view<PedalDisplay> ("pedalDisplay").getPositionHandle().grabKeyboardFocus();
        EXPECT_FALSE (isRing (GuiTestSupport::render (*editor, background).getPixelAt (onRing.x, onRing.y)));
    }
}

TEST_F (ViewFocusTest, AFocusedDialKeepsItsPercentageWhite)
{
    auto& dial = view<PedalDisplay> ("pedalDisplay");
    dial.getPositionHandle().grabKeyboardFocus();
    ASSERT_TRUE (dial.getPositionHandle().hasKeyboardFocus (false));

    // The strip below the dial, 50 high in the 264 x 200 view.
    const auto image = GuiTestSupport::render (dial, background);
    const auto whiteText = GuiTestSupport::inkBounds (image, { 0, 150, 264, 50 }, [] (juce::Colour c)
    {
        return GuiTestSupport::near (c, Palette::text, 3);
    });
    EXPECT_GT (whiteText.getWidth(), 40) << "the percentage is drawn in the text colour, not the ring's";
}

TEST_F (ViewFocusTest, AScreenReaderFindsEveryValueAsASliderAndEveryControlByItsShownText)
{
    auto* window = editor->getAccessibilityHandler();
    ASSERT_NE (window, nullptr);

    std::vector<juce::String> sliders;
    std::map<juce::String, juce::String> titles; // member name -> title
    std::function<void (juce::AccessibilityHandler&)> walk = [&] (juce::AccessibilityHandler& element)
    {
        if (element.getRole() == juce::AccessibilityRole::slider)
            sliders.push_back (element.getTitle() + ": " + element.getValueInterface()->getCurrentValueAsString());

        if (const auto id = element.getComponent().getComponentID(); id.isNotEmpty())
            titles[id] = element.getTitle();

        for (auto* child : element.getChildren())
            walk (*child);
    };
    walk (*window);

    // The defaults, in the host's own texts.
    EXPECT_EQ (sliders, (std::vector<juce::String> { "Position: 100 %", "Taper: 71% @ 50%", "Focus: 67 %", "Min: -96.0 dB", "Max: 0.0 dB" }));

    // The switches and buttons go by what they show.
    EXPECT_EQ (titles["invertToggle"], "Reverse");
    EXPECT_EQ (titles["directMidiToggle"], DirectMidiControls::toggleText (processor.getDirectMidi().status()));
    EXPECT_EQ (titles["learnButton"], "Learn");
    EXPECT_EQ (titles["supportButton"], "Support");
    EXPECT_EQ (titles["hostedPresetSelector"], "Preset");
}
