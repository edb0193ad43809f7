// The window's own question about presets, answered with the keyboard alone, as a player without a mouse
// or with a screen reader does.
#include "KeysTyped.h"
#include "PresetFolderTest.h"
#include "ProcessorTest.h"
#include "editor/PresetDialog.h"

#include <optional>

namespace
{
// Return and Escape in the field, and Return on a button, act through the message loop: the fixture runs it
// until what they do is seen.
constexpr int generousMs = 10000;

// Puts the dialog, hidden, inside a 760×480 component that has no desktop peer; each test opens it
// with askForName, askToConfirm or tell.
class PresetDialogInWindow : public ProcessorTest
{
protected:
    PresetDialogInWindow()
    {
        window.setSize (760, 480);
        window.addChildComponent (dialog);
    }

    juce::Component& child (const juce::String& id)
    {
        // JUCE's findChildWithID looks only among the dialog's direct children, so each ID used
        // here must belong to one of them.
        auto* found = dialog.findChildWithID (id);

        // Throwing names the missing ID in the failure instead of dereferencing null.
        if (found == nullptr)
            throw std::logic_error ("the dialog has no " + id.toStdString());

        return *found;
    }

    // A reference dynamic_cast throws std::bad_cast if the child is not a TextEditor.
    juce::TextEditor& field() { return dynamic_cast<juce::TextEditor&> (child ("presetNameField")); }

    juce::Component window;
    PresetDialog dialog;
};

TEST_F (PresetDialogInWindow, TypedNameIsConfirmedWithReturn)
{
    std::optional<juce::String> confirmed;
    dialog.askForName ("Save Preset", "Linear", "Save", [&] (const juce::String& name) { confirmed = name; });

    ASSERT_TRUE (dialog.isOpen());
    EXPECT_EQ (dialog.getBounds(), window.getLocalBounds()) << "covers the window, so nothing behind is clicked";
    EXPECT_EQ (field().getHighlightedText(), "Linear") << "the offered name is selected, so typing replaces it";

    type (field(), "Warm Ballad");
    // press offers the key to the field first, then to the dialog and the window, until one uses
    // it.
    press (field(), juce::KeyPress (juce::KeyPress::returnKey));

    // Return acts through the message loop, so the loop is pumped for up to 10 seconds until the
    // callback has run.
    ASSERT_TRUE (dispatchUntil ([&] { return confirmed.has_value(); }, generousMs)) << "Return saves";
    EXPECT_EQ (*confirmed, "Warm Ballad");
    // Confirming does not close the dialog; the callback decides whether it closes.
    EXPECT_TRUE (dialog.isOpen()) << "the asker closes it once the name is taken";
}

TEST_F (PresetDialogInWindow, EscapeCancelsFromTheFieldOrAButton)
{
    // Each pass reopens the dialog, since the previous Escape closed it.
    for (auto* from : { "presetNameField", "presetDialogConfirm" })
    {
        bool confirmed = false;
        dialog.askForName ("Save Preset", {}, "Save", [&] (const juce::String&) { confirmed = true; });
        type (field(), "Gone");
        press (child (from), juce::KeyPress (juce::KeyPress::escapeKey));

        EXPECT_TRUE (dispatchUntil ([&] { return ! dialog.isOpen(); }, generousMs)) << from;
        EXPECT_FALSE (confirmed) << from;
    }
}

TEST_F (PresetDialogInWindow, AProblemIsShownUnderTheNameStillTypedUntilItIsChanged)
{
    // The callback reports a problem instead of taking the name, as a failed save would.
    dialog.askForName ("Save Preset", {}, "Save", [&] (const juce::String&) { dialog.showProblem ("The folder is read-only."); });
    type (field(), "Ballad");
    press (field(), juce::KeyPress (juce::KeyPress::returnKey));

    ASSERT_TRUE (dispatchUntil ([&] { return dialog.getMessageText().isNotEmpty(); }, generousMs));
    EXPECT_TRUE (dialog.isOpen());
    EXPECT_EQ (field().getText(), "Ballad") << "nothing typed is lost";
    EXPECT_EQ (dialog.getMessageText(), "The folder is read-only.");

    // Typing one more letter ("Ballads") changes the name, which must clear the problem.
    type (field(), "s");
    EXPECT_TRUE (dispatchUntil ([&] { return dialog.getMessageText().isEmpty(); }, generousMs)) << "a changed name starts afresh";
}

TEST_F (PresetDialogInWindow, AQuestionIsAnsweredWithReturnOnItsButtonsOrEscape)
{
    struct Case
    {
        const char* button;
        juce::KeyPress key;
        bool confirms;
    };

    // Return on Confirm confirms, while Return on Cancel and Escape on Confirm both cancel; each
    // case expects exactly one callback to run.
    for (const auto& c : { Case { "presetDialogConfirm", juce::KeyPress (juce::KeyPress::returnKey), true },
                           Case { "presetDialogCancel", juce::KeyPress (juce::KeyPress::returnKey), false },
                           Case { "presetDialogConfirm", juce::KeyPress (juce::KeyPress::escapeKey), false } })
    {
        int confirmed = 0, cancelled = 0;
        dialog.askToConfirm ("Replace Preset", "Replace it?", "Replace", [&] { ++confirmed; }, [&] { ++cancelled; });

        // A yes/no question hides the name field.
        EXPECT_FALSE (child ("presetNameField").isVisible());
        press (child (c.button), c.key);

        EXPECT_TRUE (dispatchUntil ([&] { return ! dialog.isOpen(); }, generousMs)) << c.button;
        EXPECT_EQ (confirmed, c.confirms ? 1 : 0) << c.button;
        EXPECT_EQ (cancelled, c.confirms ? 0 : 1) << c.button;
    }
}

TEST_F (PresetDialogInWindow, ScreenReadersFindADialogWithItsTitleMessageAndField)
{
    dialog.askForName ("Rename Preset", "Ballad", "Rename", [] (const juce::String&) {});

    // What the screen reader gets; JUCE hands it out only for a window on a display.
    const auto handler = dialog.createAccessibilityHandler();
    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::dialogWindow);
    EXPECT_EQ (handler->getTitle(), "Rename Preset");

    const auto fieldHandler = field().createAccessibilityHandler();
    EXPECT_EQ (fieldHandler->getTitle(), "Preset name");
    ASSERT_NE (fieldHandler->getTextInterface(), nullptr);
    EXPECT_EQ (fieldHandler->getTextInterface()->getAllText(), "Ballad");

    // The same dialog is reused, and the handler created earlier must report the new title and
    // description.
    dialog.tell ("Preset Not Deleted", "It is still there.");
    EXPECT_EQ (handler->getTitle(), "Preset Not Deleted");
    EXPECT_EQ (handler->getDescription(), "It is still there.");
    EXPECT_FALSE (child ("presetDialogCancel").isVisible()) << "a message has only OK";
    EXPECT_EQ (dynamic_cast<juce::Button&> (child ("presetDialogConfirm")).getButtonText(), "OK");
}
} // namespace
