#include "EditorFixture.h"
#include "MouseSequence.h"
#include "ParameterIDs.h"

#include <gtest/gtest.h>

// A right-click (or Ctrl-click) on a value of the three views asks the host for its menu for that
// parameter; where the host has none, the plug-in's own small menu offers the double-click's reset.
namespace
{
// Stands in for a host that offers parameter menus: records which parameter was asked for and where
// its menu was to be shown.
struct RecordingHostContext : juce::AudioProcessorEditorHostContext
{
    struct Menu : juce::HostProvidedContextMenu
    {
        explicit Menu (const RecordingHostContext& c) : context (c) {}
        juce::PopupMenu getEquivalentPopupMenu() const override { return {}; }
        void showNativeMenu (juce::Point<int> position) const override { context.shownAt.push_back (position); }
        const RecordingHostContext& context;
    };

    std::unique_ptr<juce::HostProvidedContextMenu> getContextMenuForParameter (const juce::AudioProcessorParameter* p) const override
    {
        requested.push_back (p);
        return offersMenus ? std::make_unique<Menu> (*this) : nullptr;
    }

    bool offersMenus = true;
    mutable std::vector<const juce::AudioProcessorParameter*> requested;
    mutable std::vector<juce::Point<int>> shownAt;
};

// A value and where, in its view of the default window, the pointer finds it.
struct ValueSpot
{
    const char* view;
    const char* parameterID;
    juce::Point<float> at;
};

// Defaults: the pedal anywhere on the dial; taper -0.34 and focus 0.34 on a 247-pixel plot (side 239
// from 4); heel -96 dB and toe 0 dB on the 176-pixel track from y 48 of the 75 x 272 range view.
const ValueSpot spots[] = {
    { "pedalDisplay", ParameterIDs::pedal, { 132.0f, 60.0f } },
    { "curveDisplay", ParameterIDs::curveTaper, { 82.87f, 164.13f } },
    { "curveDisplay", ParameterIDs::curveFocus, { 164.13f, 82.87f } },
    { "levelRangeDisplay", ParameterIDs::heelDb, { 37.5f, 224.0f } },
    { "levelRangeDisplay", ParameterIDs::toeDb, { 37.5f, 67.56f } },
};

class ViewMenuTest : public EditorTest
{
protected:
    ViewMenuTest() { editor->setHostContext (&context); }
    ~ViewMenuTest() override { editor->setHostContext (nullptr); }

    RecordingHostContext context;
};
} // namespace

TEST_F (ViewMenuTest, ARightClickOrCtrlClickAsksTheHostForThatParametersMenu)
{
    const juce::ModifierKeys rightButton (juce::ModifierKeys::rightButtonModifier), ctrl (juce::ModifierKeys::ctrlModifier);

    for (const auto& spot : spots)
    {
        for (const auto& keys : { rightButton, ctrl })
        {
            SCOPED_TRACE (juce::String (spot.parameterID) + (keys == ctrl ? " ctrl-click" : " right-click"));
            auto& view = child (spot.view);
            MouseSequence mouse (view);
            const auto before = rawValue (spot.parameterID);
            HostRecorder host (processor);
            context.requested.clear();
            context.shownAt.clear();

            mouse.press (spot.at, keys);
            mouse.drag (spot.at.translated (0.0f, -30.0f), keys);
            mouse.release (spot.at.translated (0.0f, -30.0f), keys);

            ASSERT_EQ (context.requested.size(), 1u);
            EXPECT_EQ (context.requested.front(), &parameter (spot.parameterID));
            ASSERT_EQ (context.shownAt.size(), 1u);
            EXPECT_EQ (context.shownAt.front(), view.getPosition() + spot.at.toInt()) << "where the click was, in the editor";

            // The menu is all a right-click does: nothing moves, and the host sees no gesture.
            EXPECT_FLOAT_EQ (rawValue (spot.parameterID), before);
            EXPECT_TRUE (host.parameterEvents.empty());
        }
    }
}

TEST_F (ViewMenuTest, ARightClickAwayFromAnyValueAsksForNothing)
{
    MouseSequence curve (child ("curveDisplay"));
    curve.press ({ 200.0f, 220.0f }, juce::ModifierKeys::rightButtonModifier);
    curve.release ({ 200.0f, 220.0f }, juce::ModifierKeys::rightButtonModifier);

    MouseSequence range (child ("levelRangeDisplay"));
    range.press ({ 2.0f, 5.0f }, juce::ModifierKeys::rightButtonModifier);
    range.release ({ 2.0f, 5.0f }, juce::ModifierKeys::rightButtonModifier);

    EXPECT_TRUE (context.requested.empty());
}

TEST_F (ViewMenuTest, WithoutAHostMenuThePlugInsOwnOffersTheReset)
{
    context.offersMenus = false;
    processor.setCurrentProgram (3);
    const auto& preset = processor.getPrograms().getFactoryPreset (3);

    const struct
    {
        ValueHandle& handle;
        const char* parameterID;
        const char* entry;
        float moved, expected;
    } values[] = {
        { dynamic_cast<PedalDisplay&> (child ("pedalDisplay")).getPositionHandle(), ParameterIDs::pedal,
          "Reset Position", 0.2f, 1.0f },
        { dynamic_cast<CurveDisplay&> (child ("curveDisplay")).getHandle (CurveDisplay::DragHandle::taper),
          ParameterIDs::curveTaper, "Reset Taper", 0.7f, -0.34f },
        { dynamic_cast<CurveDisplay&> (child ("curveDisplay")).getHandle (CurveDisplay::DragHandle::focus),
          ParameterIDs::curveFocus, "Reset Focus", -0.7f, 0.34f },
        { dynamic_cast<LevelRangeDisplay&> (child ("levelRangeDisplay")).getHandle (LevelRangeDisplay::DragHandle::heel),
          ParameterIDs::heelDb, "Restore Preset Range", -70.0f, preset.heelDb },
        { dynamic_cast<LevelRangeDisplay&> (child ("levelRangeDisplay")).getHandle (LevelRangeDisplay::DragHandle::toe),
          ParameterIDs::toeDb, "Restore Preset Range", 11.0f, preset.toeDb },
    };

    for (const auto& v : values)
    {
        SCOPED_TRACE (v.parameterID);
        setFromHost (v.parameterID, v.moved);
        context.requested.clear();

        // The host was asked, had nothing, so the plug-in's own menu is the one to show.
        EXPECT_FALSE (v.handle.showHostMenu ({ 5, 5 }));
        ASSERT_EQ (context.requested.size(), 1u);

        auto menu = v.handle.createFallbackMenu();
        juce::PopupMenu::MenuItemIterator items (menu);
        ASSERT_TRUE (items.next());
        const auto& item = items.getItem();
        EXPECT_EQ (item.text, v.entry);
        EXPECT_TRUE (item.isEnabled);
        EXPECT_FALSE (items.next()) << "one entry only";

        HostRecorder host (processor);
        ASSERT_TRUE (item.action != nullptr);
        item.action();
        EXPECT_FLOAT_EQ (rawValue (v.parameterID), v.expected);
        EXPECT_EQ (host.eventsFor (parameter (v.parameterID).getParameterIndex()),
                   (std::vector<HostRecorder::Kind> { HostRecorder::Kind::gestureBegin, HostRecorder::Kind::value, HostRecorder::Kind::gestureEnd }));
    }

    // With no host context at all, nothing is asked.
    editor->setHostContext (nullptr);
    context.requested.clear();
    EXPECT_FALSE (values[0].handle.showHostMenu ({ 5, 5 }));
    EXPECT_TRUE (context.requested.empty());
}
