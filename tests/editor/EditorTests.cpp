#include "EditorFixture.h"

#include "editor/ButtonStyles.h"
#include "GuiTestSupport.h"
#include "HostRecorder.h"
#include "MouseSequence.h"
#include "RepaintRecorder.h"
#include "ParameterIDs.h"
#include "editor/DirectMidiControls.h"

// The window as a host opens it: what it shows at first, how its controls reach the processor, how it
// follows the processor on its timer, and what closing it ends.
namespace
{
const std::vector<HostRecorder::Kind> oneGesture { HostRecorder::Kind::gestureBegin, HostRecorder::Kind::value,
                                                   HostRecorder::Kind::gestureEnd };

// The timer repaints only what changed, so a tick is seen by giving it something to show: the heel
// level, moved by the host, which lights nothing and only the level range view draws.
class EditorTimer : public EditorTest
{
protected:
    EditorTimer() : repaints (RepaintRecorder::attachTo (*editor)) {}

    // Runs the message loop until a repaint inside area has been asked for since the recorder was cleared.
    bool waitForRepaintIn (juce::Rectangle<int> area)
    {
        return dispatchUntil ([&] { return repaints.touches (area); });
    }

    // Runs the message loop until the editor's next tick has been handled.
    bool waitForNextTick()
    {
        heelNudged = ! heelNudged;
        setFromHost (ParameterIDs::heelDb, heelNudged ? -31.0f : -30.0f);
        repaints.clear();
        return waitForRepaintIn (boundsOf ("levelRangeDisplay"));
    }

    RepaintRecorder& repaints;
    bool heelNudged = false;
};

using EditorWindow = EditorTest;

TEST_F (EditorWindow, OpensAt760By480WithHelpClosedAndEveryLiveControlShown)
{
    EXPECT_EQ (editor->getWidth(), 760);
    EXPECT_EQ (editor->getHeight(), 480);
    EXPECT_FALSE (editor->isHelpOpen());

    for (const auto* id : { "pedalDisplay", "curveDisplay", "levelRangeDisplay", "hostedPresetSelector", "directMidiToggle",
                            "learnButton", "invertToggle", "supportButton" })
    {
        EXPECT_TRUE (child (id).isVisible()) << id;
        EXPECT_TRUE (child (id).isEnabled()) << id;
    }

    EXPECT_FALSE (child ("helpButton").isVisible());
    EXPECT_FALSE (child ("websiteLink").isVisible());
    EXPECT_EQ (button ("learnButton").getButtonText(), "Learn");
    EXPECT_EQ (button ("directMidiToggle").getButtonText(), "Direct MIDI: Unassigned");
    EXPECT_EQ (button ("supportButton").getButtonText(), "Support");
    EXPECT_EQ (button ("helpButton").getButtonText(), "i");
}

TEST_F (EditorWindow, IsResizableByTheHostAndWithACornerWithinItsLimits)
{
    EXPECT_TRUE (editor->isResizable());

    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 570);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1100);
    EXPECT_EQ (constrainer->getMinimumHeight(), 360);
    EXPECT_EQ (constrainer->getMaximumHeight(), 720);
    EXPECT_EQ (constrainer->getFixedAspectRatio(), 0.0);

    juce::ResizableCornerComponent* corner = nullptr;

    for (auto* c : editor->getChildren())
        if (auto* found = dynamic_cast<juce::ResizableCornerComponent*> (c))
            corner = found;

    ASSERT_NE (corner, nullptr);
    EXPECT_TRUE (corner->isVisible());
    EXPECT_EQ (corner->getBounds().getBottomRight(), editor->getLocalBounds().getBottomRight());
}

TEST_F (EditorWindow, LinkShowsTheMakersDomainAndOpensItsPage)
{
    auto& link = dynamic_cast<juce::HyperlinkButton&> (child ("websiteLink"));

    EXPECT_EQ (link.getButtonText(), "brackenfold.audio");
    EXPECT_EQ (link.getURL().toString (false), "https://brackenfold.audio");
}

TEST_F (EditorWindow, TooltipsNameTheHelpAndWarnAboutASecondControlPath)
{
    EXPECT_EQ (dynamic_cast<juce::SettableTooltipClient&> (child ("helpButton")).getTooltip(), "Show Treadmoor help");
    EXPECT_EQ (dynamic_cast<juce::SettableTooltipClient&> (child ("directMidiToggle")).getTooltip(),
               "[warning] Direct MIDI maps a learned CC to Position. Mapping the same CC to Position in your host "
               "creates a second control path and may cause conflicting movement.");

    // The window's own tooltip window shows them, in the warning style, while the pointer is over the
    // window; away from it, nothing is left watching the pointer.
    const auto tips = [this]
    {
        juce::TooltipWindow* found = nullptr;

        for (auto* c : editor->getChildren())
            if (auto* tooltipWindow = dynamic_cast<juce::TooltipWindow*> (c))
                found = tooltipWindow;

        return found;
    };

    EXPECT_EQ (tips(), nullptr);

    MouseSequence (*editor).enter ({ 20.0f, 20.0f });
    ASSERT_NE (tips(), nullptr);
    EXPECT_EQ (&tips()->getLookAndFeel(), &warningTooltipLookAndFeel);

    // The pointer is nowhere near the window (these tests have none), so the next tick takes it away.
    static_cast<juce::Timer&> (*editor).timerCallback();
    EXPECT_EQ (tips(), nullptr);
}

TEST_F (EditorWindow, DirectMidiToggleSwitchesTheParameterAsOneGesture)
{
    HostRecorder host (processor);
    const auto index = parameter (ParameterIDs::directMidiEnable).getParameterIndex();

    click (button ("directMidiToggle"));

    EXPECT_TRUE (processor.getDirectMidi().status().enabled);
    EXPECT_TRUE (button ("directMidiToggle").getToggleState());
    EXPECT_EQ (host.eventsFor (index), oneGesture);

    click (button ("directMidiToggle"));

    EXPECT_FALSE (processor.getDirectMidi().status().enabled);
    EXPECT_FALSE (button ("directMidiToggle").getToggleState());
}

// A state the host restores ends a running calibration, while the button still shows Done until the
// window's next tick. A click on that Done only brings the button up to date: it must not clear the
// assignment the state brought back.
TEST_F (EditorWindow, DoneClickedJustAfterARestoreKeepsTheRestoredAssignment)
{
    processor.getDirectMidi().assign (11, 3);
    processor.getDirectMidi().setEnabled (true);
    juce::MemoryBlock assigned;
    processor.getStateInformation (assigned);

    processor.getDirectMidi().calibrate();
    editor->updateDirectMidiUi();
    ASSERT_EQ (button ("learnButton").getButtonText(), "Done");

    processor.setStateInformation (assigned.getData(), (int) assigned.getSize());
    click (button ("learnButton"));

    EXPECT_EQ (processor.getDirectMidi().status().controller, 11);
    EXPECT_EQ (processor.getDirectMidi().status().channel, 3);
    EXPECT_TRUE (processor.getDirectMidi().status().enabled);
    EXPECT_FALSE (processor.getDirectMidi().status().isCalibrating());
    EXPECT_EQ (button ("learnButton").getButtonText(), "Clear");
}

TEST_F (EditorWindow, ReverseSwitchIsBoundToTheInvertParameterBothWays)
{
    HostRecorder host (processor);
    auto& reverse = button ("invertToggle");

    click (reverse);
    EXPECT_EQ (rawValue (ParameterIDs::invert), 1.0f);
    EXPECT_EQ (host.eventsFor (parameter (ParameterIDs::invert).getParameterIndex()), oneGesture);

    setFromHost (ParameterIDs::invert, 0.0f);
    EXPECT_FALSE (reverse.getToggleState());
}

TEST_F (EditorWindow, HelpButtonClosesTheHelpItOpened)
{
    editor->setHelpOpen (true);
    ASSERT_TRUE (child ("helpButton").isVisible());

    click (button ("helpButton"));

    EXPECT_FALSE (editor->isHelpOpen());
    EXPECT_TRUE (child ("pedalDisplay").isVisible());
    EXPECT_FALSE (child ("helpButton").isVisible());
}

TEST_F (EditorWindow, ClosingTheWindowEndsARunningLearn)
{
    click (button ("learnButton"));
    processController (5, 7, 64);
    ASSERT_TRUE (processor.getDirectMidi().pending().learnedController);
    ASSERT_TRUE (processor.getDirectMidi().status().isListening());

    closeWindow();

    EXPECT_FALSE (processor.getDirectMidi().status().isListening());
    EXPECT_FALSE (processor.getDirectMidi().pending().learnedController);
    // Only the learn ends: Direct MIDI stays as the learn left it.
    EXPECT_TRUE (processor.getDirectMidi().status().enabled);
}

TEST_F (EditorWindow, ClosingTheWindowWithoutALearnChangesNothing)
{
    processor.getDirectMidi().assign (7, 0);
    processor.getDirectMidi().setEnabled (true);

    closeWindow();

    EXPECT_EQ (processor.getDirectMidi().status().controller, 7);
    EXPECT_TRUE (processor.getDirectMidi().status().enabled);
}

TEST_F (EditorTimer, TicksAboutThirtyTimesASecond)
{
    // JUCE posts a timer's ticks at least 33 ms apart with one at most in flight, and counts a tick's delay
    // in the message queue into the wait for the next: a tick delivered late makes the next come early. So
    // only a span that starts before a tick is bounded: of eleven ticks after it, the last ten were posted
    // after it, 33 ms apart. (A timer of 16 ms would take about 180 ms.)
    const auto start = juce::Time::getMillisecondCounterHiRes();

    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE (waitForNextTick());

    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 9 * 33 - 5);
}

// The hold's length is the processor's (HostControlIndicatorTests). Here the hold is made to outlast the
// checks and then to run out when the test says, so that no check races the clock on a busy machine.
TEST_F (EditorTimer, HostAutomationLightsHostControlOnTheNextTickUntilItsHoldRunsOut)
{
    const auto badge = boundsOf ("hostControlBadge").expanded (4);
    const auto lit = [&] { return ! GuiTestSupport::inkBounds (renderWindow(), badge, GuiTestSupport::isViolet).isEmpty(); };

    ASSERT_TRUE (waitForNextTick());
    EXPECT_FALSE (lit());

    // No tick comes between these two: the timer runs on this thread.
    setFromHost (ParameterIDs::pedal, 0.25f);
    lightHostControlUntil (juce::Time::currentTimeMillis() + 3'600'000);

    for (int tick = 0; tick < 5; ++tick)
    {
        ASSERT_TRUE (waitForNextTick());
        EXPECT_TRUE (lit()) << "tick " << tick << " of the hold";
    }

    // Going out is a change the window must be asked to show, once.
    lightHostControlUntil (juce::Time::currentTimeMillis() - 1);
    int badgeRepaints = 0;

    for (int tick = 0; tick < 5; ++tick)
    {
        ASSERT_TRUE (waitForNextTick());
        EXPECT_FALSE (lit()) << "tick " << tick << " after the hold ran out";
        badgeRepaints += repaints.touches (badge) ? 1 : 0;
    }

    EXPECT_EQ (badgeRepaints, 1);

    // Lit again by the host, put out at once by a move in the editor.
    setFromHost (ParameterIDs::pedal, 0.5f);
    lightHostControlUntil (juce::Time::currentTimeMillis() + 3'600'000);
    ASSERT_TRUE (waitForNextTick());
    EXPECT_TRUE (lit());
    processor.setPedalFromEditor (0.75f);
    ASSERT_TRUE (waitForNextTick());
    EXPECT_FALSE (lit());
}

TEST_F (EditorTimer, DirectMidiTextsFollowTheProcessorWithinATick)
{
    // A learn started elsewhere (a second editor of the same instance, say) and finished by a controller.
    const auto toggle = boundsOf ("directMidiToggle");
    repaints.clear();
    DirectMidiControls::clickLearn (processor.getDirectMidi());
    ASSERT_TRUE (waitForRepaintIn (toggle));
    EXPECT_EQ (button ("directMidiToggle").getButtonText(), "Direct MIDI: Listening...");
    EXPECT_EQ (button ("learnButton").getButtonText(), "Cancel");

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (3, 11, 127), 0);
    juce::AudioBuffer<float> audio (2, 64);
    audio.clear();
    processor.processBlock (audio, midi);

    repaints.clear();
    ASSERT_TRUE (dispatchUntil ([&] { return processor.getDirectMidi().status().controller == 11; }));
    ASSERT_TRUE (waitForRepaintIn (toggle));

    EXPECT_EQ (button ("directMidiToggle").getButtonText(), "Direct MIDI: CC 11");
    EXPECT_TRUE (button ("directMidiToggle").getToggleState());
    EXPECT_EQ (button ("learnButton").getButtonText(), "Clear");

    // The host switches Direct MIDI off: the switch follows, the assignment stays.
    repaints.clear();
    setFromHost (ParameterIDs::directMidiEnable, 0.0f);
    ASSERT_TRUE (waitForRepaintIn (toggle));
    EXPECT_FALSE (button ("directMidiToggle").getToggleState());
    EXPECT_EQ (button ("directMidiToggle").getButtonText(), "Direct MIDI: CC 11");
}

TEST_F (EditorTimer, PresetChangesOutsideTheEditorShowWithinATick)
{
    // Nudging the heel would make the preset "Custom", so the selector's own repaint marks the tick.
    auto& selector = presetSelector();

    repaints.clear();
    processor.setCurrentProgram (3);
    ASSERT_TRUE (waitForRepaintIn (selector.getBounds()));
    EXPECT_EQ (selector.getSelectedId(), 4);
    EXPECT_EQ (selector.getText(), processor.getPrograms().getFactoryPreset (3).name);

    repaints.clear();
    setFromHost (ParameterIDs::curveFocus, 0.9f);
    ASSERT_TRUE (waitForRepaintIn (selector.getBounds()));
    EXPECT_EQ (selector.getSelectedId(), 0);
    EXPECT_EQ (selector.getText(), "Custom");
}
}
