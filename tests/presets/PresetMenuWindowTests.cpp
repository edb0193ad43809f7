// The preset selector's menu in a real window, reached as a keyboard or screen reader user reaches it: the
// selector opened by its accessible action or by Return, the entries read and pressed, the name prompt
// taking the keyboard.
#include "EditorFixture.h"
#include "KeysTyped.h"
#include "OpenMenu.h"
#include "PresetFolderTest.h"
#include "ScopedEnvironment.h"
#include "editor/PresetDialog.h"

namespace
{
// The upper bound handed to every wait on the display in these tests.
constexpr int generousMs = 10000;
const auto ellipsis = juce::String::charToString ((juce::juce_wchar) 0x2026);

class PresetMenuOnTheDisplay : public EditorTest,
                               protected ScratchPresetFolder
{
protected:
    PresetMenuOnTheDisplay()
    {
        // A real window on the desktop is needed. Return on the selector and typing in the prompt
        // reach only the component that holds the keyboard.
        editor->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        editor->setVisible (true);
        EXPECT_TRUE (bringToFrontWithKeyboard (*editor, generousMs)) << "the window never got the keyboard";
    }

    ~PresetMenuOnTheDisplay() override
    {
        // Closes any menu a test left open and waits for it to go before the editor is torn down.
        // The wait is skipped when the editor is already null.
        juce::PopupMenu::dismissAllActiveMenus();

        if (editor != nullptr)
            dispatchUntil ([this] { return OpenMenu::in (*editor) == nullptr; }, generousMs);
    }

    // Returns null if no menu opened within the bound; callers assert on that result.
    juce::Component* waitForMenu() const
    {
        dispatchUntil ([this] { return OpenMenu::in (*editor) != nullptr; }, generousMs);
        return OpenMenu::in (*editor);
    }

    // Presses the entry through its accessibility action, as a screen reader does. The SafePointer
    // turns null once the menu component is deleted, which is how the closing is detected.
    void press (juce::Component& menu, const juce::String& title)
    {
        auto* entry = OpenMenu::entry (menu, title);
        ASSERT_NE (entry, nullptr) << "no entry " << title;
        const juce::Component::SafePointer<juce::Component> shown (&menu);
        ASSERT_TRUE (entry->getActions().invoke (juce::AccessibilityActionType::press)) << title << " cannot be pressed";
        ASSERT_TRUE (dispatchUntil ([&shown] { return shown == nullptr; }, generousMs)) << "the menu stayed open";
    }

    // Points XDG_DATA_HOME at the scratch folder for the fixture's lifetime. A UserPresetLibrary
    // made without a folder therefore reads and writes there.
    const ScopedEnvironment dataHome { "XDG_DATA_HOME", scratch.getFullPathName().toRawUTF8() };
};

TEST_F (PresetMenuOnTheDisplay, ThePlayersPresetsAndTheActionsAreEntriesAScreenReaderReadsAndPresses)
{
    ASSERT_TRUE (UserPresetLibrary().save (preset ("Ballad")).succeeded());
    auto& box = presetSelector();

    auto* handler = box.getAccessibilityHandler();
    ASSERT_NE (handler, nullptr);
    // Opens the selector through its showMenu action rather than a click, the way assistive
    // software reaches it.
    ASSERT_TRUE (handler->getActions().invoke (juce::AccessibilityActionType::showMenu));
    auto* menu = waitForMenu();
    ASSERT_NE (menu, nullptr) << "the selector's menu did not open";

    const auto entries = OpenMenu::entries (*menu);
    // At least the first factory entry plus the five entries checked at the end.
    ASSERT_GE (entries.size(), 5u);
    EXPECT_EQ (entries.front(), (std::pair<juce::String, bool> { "Linear", true }));
    const std::vector<std::pair<juce::String, bool>> last { { "Ballad", true }, { "Save Preset" + ellipsis, true },
                                                             { "Rename" + ellipsis, false }, { "Delete" + ellipsis, false },
                                                             { "Show Presets Folder", true } };
    // Compares the last five entries by text and by whether they can be pressed. Rename and Delete
    // are off because no stored preset is in force yet.
    EXPECT_EQ (std::vector (entries.end() - 5, entries.end()), last);

    press (*menu, "Ballad");
    // Pressing the entry must put "Ballad" in force in the processor, not just change the
    // selector's text.
    ASSERT_TRUE (dispatchUntil ([this] { return processor.getPrograms().status().userPresetName == "Ballad"; }, generousMs));

    // Return on the selector opens it again (the menu closed above left the box ready for the next).
    ::press (box, juce::KeyPress (juce::KeyPress::returnKey));
    menu = waitForMenu();
    ASSERT_NE (menu, nullptr) << "Return did not open the menu";
    EXPECT_TRUE (OpenMenu::entries (*menu).back().second);
    press (*menu, "Save Preset" + ellipsis);

    // The prompt is found among the editor's children by its component id, and its name field is
    // found the same way.
    auto& dialog = dynamic_cast<PresetDialog&> (*editor->findChildWithID ("presetDialog"));
    auto& field = *dialog.findChildWithID ("presetNameField");
    ASSERT_TRUE (dialog.isOpen());
    EXPECT_TRUE (dispatchUntil ([&] { return field.hasKeyboardFocus (false); }, generousMs)) << "the name field takes the keyboard";

    // The final lookup of "Night" shows that the typed text replaces any name the prompt offered.
    type (field, "Night");
    ::press (field, juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (dispatchUntil ([&] { return ! dialog.isOpen(); }, generousMs));
    EXPECT_TRUE (UserPresetLibrary().find ("Night").has_value()) << "typing replaces the name offered";
}
} // namespace
