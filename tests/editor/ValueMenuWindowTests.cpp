// The plug-in's own parameter menu, the only one LV2 hosts and the standalone app give: opened as a user
// opens it, by a right-click on a value in a window whose host offers no menu. JUCE shows the menu as a
// window of its own, so these run on a display (tests/host/window/with-display.sh).
#include "EditorFixture.h"
#include "HostRecorder.h"
#include "MouseSequence.h"
#include "ParameterIDs.h"

namespace
{
// However long a loaded machine takes to map a window.
constexpr int displayTimeoutMs = 30000;

class ValueMenuOnTheDisplay : public EditorTest
{
protected:
    ValueMenuOnTheDisplay()
    {
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    ~ValueMenuOnTheDisplay() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        dispatchUntil ([] { return openMenu() == nullptr; }, displayTimeoutMs);
    }

    // The menu open on the display, as a screen reader finds it.
    static juce::Component* openMenu()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = desktop.getComponent (i); window->isVisible())
                if (auto* handler = window->getAccessibilityHandler(); handler != nullptr && handler->getRole() == juce::AccessibilityRole::popupMenu)
                    return window;

        return nullptr;
    }

    // The entries of the open menu, as a screen reader reads them.
    static std::vector<juce::AccessibilityHandler*> menuEntries()
    {
        std::vector<juce::AccessibilityHandler*> entries;

        if (auto* menu = openMenu())
            for (auto* item : menu->getChildren())
                if (auto* handler = item->getAccessibilityHandler(); handler != nullptr && handler->getTitle().isNotEmpty())
                    entries.push_back (handler);

        return entries;
    }
};
} // namespace

TEST_F (ValueMenuOnTheDisplay, ARightClickWithoutAHostMenuOpensThePlugInsOwnAndItsResetWorks)
{
    ASSERT_EQ (editor->getHostContext(), nullptr) << "as in an LV2 host or the standalone app";
    setFromHost (ParameterIDs::pedal, 0.2f);

    // The pedal anywhere on the dial.
    MouseSequence (child ("pedalDisplay")).rightClick ({ 132.0f, 60.0f });
    ASSERT_TRUE (dispatchUntil ([] { return openMenu() != nullptr; }, displayTimeoutMs)) << "no menu opened";

    const auto entries = menuEntries();
    ASSERT_EQ (entries.size(), 1u);
    EXPECT_EQ (entries.front()->getTitle(), "Reset Position");
    EXPECT_FLOAT_EQ (rawValue (ParameterIDs::pedal), 0.2f) << "the right-click itself moves nothing";

    // Chosen as a user does: the pedal goes back to its default in one gesture the host sees.
    HostRecorder host (processor);
    ASSERT_TRUE (entries.front()->getActions().invoke (juce::AccessibilityActionType::press));
    ASSERT_TRUE (dispatchUntil ([] { return openMenu() == nullptr; }, displayTimeoutMs)) << "the menu stayed open";
    EXPECT_FLOAT_EQ (rawValue (ParameterIDs::pedal), 1.0f);
    EXPECT_EQ (host.eventsFor (parameter (ParameterIDs::pedal).getParameterIndex()),
               (std::vector<HostRecorder::Kind> { HostRecorder::Kind::gestureBegin, HostRecorder::Kind::value, HostRecorder::Kind::gestureEnd }));
}
