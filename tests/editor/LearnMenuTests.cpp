#include "EditorFixture.h"
#include "MouseSequence.h"
#include "OpenMenu.h"
#include "ParameterIDs.h"
#include "editor/DirectMidiControls.h"

#include <atomic>
#include <thread>

// Calibrating a pedal's range from the window, as a player does it: a right-click (or Ctrl-click) on Learn,
// the menu entry, the pedal rocked while the audio thread runs and both timers tick, then Done.
namespace
{
using Range = TreadmoorAudioProcessor::MidiPedalRange;

// However long a loaded machine takes to open or close a menu and run the timers.
constexpr int generousMs = 10000;

class LearnMenu : public EditorTest
{
protected:
    // On the display, as a host shows the window: JUCE's menus and their accessibility need a real window.
    LearnMenu()
    {
        processor.prepareToPlay (48000.0, 64);
        editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        editor->setVisible (true);
    }

    ~LearnMenu() override
    {
        juce::PopupMenu::dismissAllActiveMenus();

        if (editor != nullptr)
            dispatchUntil ([this] { return openMenu() == nullptr; }, generousMs);
    }

    juce::Button& learn() const { return button ("learnButton"); }
    juce::Button& toggle() const { return button ("directMidiToggle"); }
    juce::Point<float> learnCentre() const { return learn().getLocalBounds().toFloat().getCentre(); }

    // The menu the window shows inside itself, as a screen reader finds it.
    juce::Component* openMenu() const { return OpenMenu::in (*editor); }

    // The open menu's entries in order, and whether each can be chosen (a disabled one has no press action).
    std::vector<std::pair<juce::String, bool>> menuEntries() const
    {
        auto* menu = openMenu();
        return menu != nullptr ? OpenMenu::entries (*menu) : std::vector<std::pair<juce::String, bool>>();
    }

    // Chooses an entry of the open menu as a user does, and waits for the window to act on it.
    void choose (const juce::String& entry)
    {
        auto* menu = openMenu();
        ASSERT_NE (menu, nullptr) << "no menu is open";
        auto* handler = OpenMenu::entry (*menu, entry);
        ASSERT_NE (handler, nullptr) << "the menu has no entry " << entry;

        // The menu is deleted in the same turn of the message loop that hands the window the choice.
        const juce::Component::SafePointer<juce::Component> shown (menu);
        ASSERT_TRUE (handler->getActions().invoke (juce::AccessibilityActionType::press)) << entry << " cannot be chosen";
        ASSERT_TRUE (dispatchUntil ([&shown] { return shown == nullptr; }, generousMs)) << "the menu stayed open";
    }

    void rightClickLearn() { MouseSequence (learn()).rightClick (learnCentre()); }

    void calibrateFromTheMenu()
    {
        rightClickLearn();
        choose ("Calibrate pedal range");
    }

    void assign (int controller, int channel, MidiPedalRange range = {})
    {
        processor.getDirectMidi().assign (controller, channel, range);
        processor.getDirectMidi().setEnabled (true);
        editor->updateDirectMidiUi();
    }

    // A pedal rocked through these values on the audio thread, one controller message per block, while
    // this thread runs the message loop and with it both timers.
    void play (int channel, int number, std::vector<int> values)
    {
        std::atomic<bool> done { false };
        std::thread audio ([&]
        {
            juce::AudioBuffer<float> buffer (2, 64);

            for (const auto value : values)
            {
                juce::MidiBuffer midi;
                midi.addEvent (juce::MidiMessage::controllerEvent (channel, number, value), 7);
                buffer.clear();
                processor.processBlock (buffer, midi);
                std::this_thread::sleep_for (std::chrono::microseconds (300));
            }

            done = true;
        });

        const auto finished = dispatchUntil ([&] { return done.load(); }, 30000);
        audio.join();
        ASSERT_TRUE (finished) << "the audio thread did not finish";

        // The processor's timer has handed the last message over (the editor's is waited for by expectTexts).
        ASSERT_TRUE (dispatchUntil ([this] { return ! processor.getDirectMidi().pending().pedal; }, generousMs));
    }

    static std::vector<int> sweep (int from, int to)
    {
        std::vector<int> values;

        for (int v = from; v != to; v += (to > from ? 1 : -1))
            values.push_back (v);

        values.push_back (to);
        return values;
    }

    float pedal() { return processor.getValueTreeState().getParameter (ParameterIDs::pedal)->convertFrom0to1 (processor.getValueTreeState().getParameter (ParameterIDs::pedal)->getValue()); }

    void expectTexts (const juce::String& toggleText, const juce::String& learnText)
    {
        ASSERT_TRUE (dispatchUntil ([&] { return toggle().getButtonText() == toggleText; }, generousMs)) << toggle().getButtonText();
        EXPECT_EQ (learn().getButtonText(), learnText);
    }
};
} // namespace

TEST_F (LearnMenu, RightClickCtrlClickShiftF10OrAScreenReaderOpensItWithoutClickingLearn)
{
    assign (11, 3);

    const auto screenReaderAsks = [this] (juce::AccessibilityActionType action)
    {
        auto* handler = learn().getAccessibilityHandler();
        ASSERT_NE (handler, nullptr);
        EXPECT_EQ (handler->getTitle(), learn().getButtonText());
        ASSERT_TRUE (handler->getActions().invoke (action));
    };

    for (const auto& [how, open] : { std::pair<const char*, std::function<void()>> { "right-click", [this] { rightClickLearn(); } },
                                     { "Ctrl-click", [this] { MouseSequence (learn()).click (learnCentre(), juce::ModifierKeys::ctrlModifier); } },
                                     { "Shift+F10", [this] { EXPECT_TRUE (static_cast<juce::Component&> (learn()).keyPressed (juce::KeyPress (juce::KeyPress::F10Key, juce::ModifierKeys::shiftModifier, 0))); } },
                                     { "screen reader", [&] { screenReaderAsks (juce::AccessibilityActionType::showMenu); } } })
    {
        SCOPED_TRACE (how);
        open();

        ASSERT_NE (openMenu(), nullptr);
        const std::vector<std::pair<juce::String, bool>> full { { "Learn controller", true }, { "Calibrate pedal range", true },
                                                                { "Reset pedal range", false },
                                                                { "Program Change selects presets", true } };
        EXPECT_EQ (menuEntries(), full);

        // The button itself was not clicked: the assignment is still there, Direct MIDI still on.
        EXPECT_EQ (processor.getDirectMidi().status().controller, 11);
        EXPECT_TRUE (processor.getDirectMidi().status().enabled);
        EXPECT_EQ (learn().getButtonText(), "Clear");

        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (dispatchUntil ([this] { return openMenu() == nullptr; }, generousMs));
    }

    // A plain click still runs the learn cycle, as does a screen reader's press.
    click (learn());
    EXPECT_EQ (processor.getDirectMidi().status().controller, -1);

    // The press, as a button's, comes through the message loop.
    assign (11, 3);
    screenReaderAsks (juce::AccessibilityActionType::press);
    EXPECT_TRUE (dispatchUntil ([this] { return processor.getDirectMidi().status().controller == -1; }, generousMs));
}

TEST_F (LearnMenu, CalibratingTakesTheSweptRangeWhenDoneIsPressed)
{
    assign (11, 3);
    calibrateFromTheMenu();
    expectTexts ("Direct MIDI: Sweep the pedal...", "Done");

    // The sound follows the pedal with the old, full range during the sweep.
    play (3, 11, sweep (40, 3));
    play (3, 11, sweep (3, 124));
    play (3, 11, sweep (124, 64));
    EXPECT_NEAR (pedal(), 64.0f / 127.0f, 0.00005f);
    EXPECT_TRUE (processor.getDirectMidi().status().range.isFull());
    expectTexts ("Direct MIDI: Sweep the pedal...", "Done");

    click (learn());
    EXPECT_EQ (processor.getDirectMidi().status().range, (Range { 3, 124 }));
    expectTexts ("Direct MIDI: CC 11 (3-124)", "Clear");

    // From now on the pedal's heel and toe are the ends of the travel.
    play (3, 11, { 3 });
    EXPECT_EQ (pedal(), 0.0f);
    play (3, 11, { 124 });
    EXPECT_EQ (pedal(), 1.0f);

    // The menu now offers to reset it, which puts the full range back.
    rightClickLearn();
    ASSERT_EQ (menuEntries().at (2), (std::pair<juce::String, bool> { "Reset pedal range", true }));
    choose ("Reset pedal range");
    EXPECT_TRUE (processor.getDirectMidi().status().range.isFull());
    expectTexts ("Direct MIDI: CC 11", "Clear");
}

TEST_F (LearnMenu, ASweepTooShortKeepsTheOldRangeAndSaysSoForAFewSeconds)
{
    assign (11, 3, { 8, 119 });

    calibrateFromTheMenu();
    play (3, 11, sweep (40, 71));  // 31 values apart: less than a quarter of the controller

    // The click relabels at once; the notice then stays for three seconds, and the kept range comes back.
    const auto doneAt = juce::Time::currentTimeMillis();
    click (learn());
    EXPECT_EQ (processor.getDirectMidi().status().range, (Range { 8, 119 }));
    EXPECT_EQ (toggle().getButtonText(), "Direct MIDI: Sweep too short");
    EXPECT_EQ (learn().getButtonText(), "Clear");

    ASSERT_TRUE (dispatchUntil ([&] { return toggle().getButtonText() == "Direct MIDI: CC 11 (8-119)"; }, 15000));
    EXPECT_GE (juce::Time::currentTimeMillis() - doneAt, DirectMidi::sweepTooShortNoticeMs);

    // 32 apart is enough.
    calibrateFromTheMenu();
    play (3, 11, sweep (40, 72));
    click (learn());
    EXPECT_EQ (processor.getDirectMidi().status().range, (Range { 40, 72 }));
    expectTexts ("Direct MIDI: CC 11 (40-72)", "Clear");
}

TEST_F (LearnMenu, ClosingTheWindowOrSwitchingDirectMidiOffAbandonsTheCalibration)
{
    assign (11, 3);
    calibrateFromTheMenu();
    play (3, 11, sweep (0, 127));

    // Off by the switch: the sweep is dropped, the assignment and its range stay.
    click (toggle());
    EXPECT_FALSE (processor.getDirectMidi().status().isCalibrating());
    EXPECT_FALSE (processor.getDirectMidi().status().enabled);
    EXPECT_TRUE (processor.getDirectMidi().status().range.isFull());
    expectTexts ("Direct MIDI: CC 11", "Clear");

    // Calibrating switches Direct MIDI on again, as learning does; then the window closes.
    calibrateFromTheMenu();
    EXPECT_TRUE (processor.getDirectMidi().status().enabled);
    play (3, 11, sweep (20, 100));
    juce::PopupMenu::dismissAllActiveMenus();
    closeWindow();

    EXPECT_FALSE (processor.getDirectMidi().status().isCalibrating());
    EXPECT_TRUE (processor.getDirectMidi().status().range.isFull());
    EXPECT_EQ (DirectMidiControls::toggleText (processor.getDirectMidi().status()), "Direct MIDI: CC 11");
    EXPECT_EQ (DirectMidiControls::learnButtonText (processor.getDirectMidi().status()), "Clear");
}

TEST_F (LearnMenu, CalibratingWithNothingAssignedLearnsTheControllerFirst)
{
    calibrateFromTheMenu();
    EXPECT_TRUE (processor.getDirectMidi().status().enabled);
    expectTexts ("Direct MIDI: Sweep the pedal...", "Done");

    play (2, 7, sweep (60, 10));
    ASSERT_EQ (processor.getDirectMidi().status().controller, 7);
    EXPECT_EQ (processor.getDirectMidi().status().channel, 2);
    EXPECT_FALSE (processor.getDirectMidi().status().isListening());
    expectTexts ("Direct MIDI: Sweep the pedal...", "Done");

    play (2, 7, sweep (10, 110));
    click (learn());
    EXPECT_EQ (processor.getDirectMidi().status().range, (Range { 10, 110 }));
    expectTexts ("Direct MIDI: CC 7 (10-110)", "Clear");
}

TEST_F (LearnMenu, LearnControllerListensEvenWithAControllerAssigned)
{
    assign (11, 3, { 3, 124 });

    rightClickLearn();
    choose ("Learn controller");
    expectTexts ("Direct MIDI: Listening...", "Cancel");

    // While listening, learning again is not offered; calibrating is.
    rightClickLearn();
    const std::vector<std::pair<juce::String, bool>> listening { { "Learn controller", false }, { "Calibrate pedal range", true },
                                                                 { "Reset pedal range", true },
                                                                 { "Program Change selects presets", true } };
    EXPECT_EQ (menuEntries(), listening);
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (dispatchUntil ([this] { return openMenu() == nullptr; }, generousMs));

    // Another pedal is learned with the full range.
    play (1, 4, { 100 });
    EXPECT_EQ (processor.getDirectMidi().status().controller, 4);
    EXPECT_TRUE (processor.getDirectMidi().status().range.isFull());
    expectTexts ("Direct MIDI: CC 4", "Clear");
}

// A ticked entry, off at first, that each choice turns over; it changes nothing else.
TEST_F (LearnMenu, ProgramChangeSelectsPresetsIsAnEntryTheUserTicksAndUnticks)
{
    assign (11, 3);
    const auto ticked = [this]
    {
        for (auto* item : openMenu()->getChildren())
            if (auto* handler = item->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == "Program Change selects presets")
                return handler->getCurrentState().isChecked();

        ADD_FAILURE() << "the menu has no Program Change entry";
        return false;
    };

    for (const auto on : { true, false })
    {
        SCOPED_TRACE (on ? "ticking" : "unticking");
        rightClickLearn();
        ASSERT_NE (openMenu(), nullptr);
        EXPECT_EQ (ticked(), ! on);

        choose ("Program Change selects presets");
        EXPECT_EQ (processor.getDirectMidi().status().programChangeSelectsPresets, on);
        EXPECT_EQ (processor.getDirectMidi().status().controller, 11);
        EXPECT_TRUE (processor.getDirectMidi().status().enabled);
        EXPECT_EQ (learn().getButtonText(), "Clear");
    }
}
