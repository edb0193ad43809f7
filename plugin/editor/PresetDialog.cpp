/*
 * Shows a panel over its parent window that asks for a preset name, asks to confirm an action, or
 * tells the user something. Each asking method stores a confirm action and an optional cancel
 * action, then open() sets the texts, covers the parent and brings the dialog to the front.
 * Confirming runs the stored action. askToConfirm and tell close the dialog first; askForName
 * leaves closing to its callback. Cancelling closes the dialog and then runs the cancel action.
 * showProblem puts an error in the message line until the name is edited.
 */
#include "PresetDialog.h"

#include "ButtonStyles.h"
#include "Palette.h"
#include "typography.h"

namespace
{
// Heights stack in panelBounds() and resized(). With the name field the panel is
// 2*18+22+10+30+10+44+10+30 = 192 pixels tall; without it, 152.
constexpr int padding = 18;
constexpr int titleHeight = 22;
constexpr int fieldHeight = 30;
constexpr int messageHeight = 44;
constexpr int buttonHeight = 30;
constexpr int buttonWidth = 96;
constexpr int gap = 10;

// A problem is said in a warm colour that stands apart from the violet of the values.
const juce::Colour problemColour { 0xffffb35c };
} // namespace

PresetDialog::PresetDialog()
{
    setComponentID ("presetDialog");
    setWantsKeyboardFocus (true);
    // Tab goes round the field and the buttons, never to the controls behind.
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    // Hidden until one of the asking methods opens it.
    setVisible (false);

    for (auto [child, id] : { std::pair<juce::Component*, const char*> { &titleLabel, "presetDialogTitle" },
                              { &messageLabel, "presetDialogMessage" },
                              { &nameField, "presetNameField" },
                              { &confirmButton, "presetDialogConfirm" },
                              { &cancelButton, "presetDialogCancel" } })
    {
        child->setComponentID (id);
        addAndMakeVisible (child);
    }

    titleLabel.setFont (UiTypography::font (16.0f, UiTypography::Weight::semibold));
    titleLabel.setColour (juce::Label::textColourId, Palette::accent);
    titleLabel.setJustificationType (juce::Justification::centredLeft);

    messageLabel.setFont (UiTypography::font (12.6f, UiTypography::Weight::regular));
    messageLabel.setJustificationType (juce::Justification::topLeft);
    messageLabel.setMinimumHorizontalScale (0.9f);

    nameField.setTitle ("Preset name");
    nameField.setFont (UiTypography::font (14.0f, UiTypography::Weight::medium));
    nameField.setIndents (8, 7);
    nameField.setColour (juce::TextEditor::backgroundColourId, Palette::panelInset);
    nameField.setColour (juce::TextEditor::textColourId, Palette::text);
    nameField.setColour (juce::TextEditor::outlineColourId, Palette::panelLine);
    nameField.setColour (juce::TextEditor::focusedOutlineColourId, Palette::accent);
    nameField.setColour (juce::TextEditor::highlightColourId, Palette::accent.withAlpha ((juce::uint8) 0x66));
    nameField.setColour (juce::CaretComponent::caretColourId, Palette::text);
    // Return and Escape in the field go to the same confirm and cancel paths as the buttons and
    // keyPressed.
    nameField.onReturnKey = [this] { confirm(); };
    nameField.onEscapeKey = [this] { cancel(); };
    nameField.onTextChange = [this]
    {
        // A problem shown is about the name as it was; a new name starts afresh.
        if (messageIsProblem)
            showProblem ({});
    };

    for (auto* button : { &confirmButton, &cancelButton })
        applyUnifiedButtonStyle (*button);

    confirmButton.onClick = [this] { confirm(); };
    cancelButton.onClick = [this] { cancel(); };
}

PresetDialog::~PresetDialog()
{
    // Each button's look and feel is cleared before the buttons are destroyed.
    for (auto* button : { &confirmButton, &cancelButton })
        button->setLookAndFeel (nullptr);
}

void PresetDialog::askForName (const juce::String& title, const juce::String& name, const juce::String& confirmText,
                               std::function<void (const juce::String&)> onConfirm)
{
    // The field is read when the user confirms, not now. The dialog stays open, so the callback
    // must close it or call showProblem to keep it open.
    confirmAction = [this, confirm = std::move (onConfirm)] { confirm (nameField.getText()); };
    cancelAction = nullptr;
    // Sends no change notification, so onTextChange does not fire for the preset text.
    nameField.setText (name, false);
    open (title, {}, true, confirmText, "Cancel");
    // Selecting the whole name lets typing replace it at once.
    nameField.selectAll();
    nameField.grabKeyboardFocus();
}

void PresetDialog::askToConfirm (const juce::String& title, const juce::String& message, const juce::String& confirmText,
                                 std::function<void()> onConfirm, std::function<void()> onCancel)
{
    confirmAction = [this, confirm = std::move (onConfirm)]
    {
        // Closing first lets the callback open a new question without this close hiding it.
        close();
        confirm();
    };
    cancelAction = std::move (onCancel);
    open (title, message, false, confirmText, "Cancel");
    confirmButton.grabKeyboardFocus();
}

void PresetDialog::tell (const juce::String& title, const juce::String& message)
{
    confirmAction = [this] { close(); };
    cancelAction = nullptr;
    // An empty cancel text hides the Cancel button. Escape still reaches cancel(), which only
    // closes.
    open (title, message, false, "OK", {});
    confirmButton.grabKeyboardFocus();
}

void PresetDialog::showProblem (const juce::String& message)
{
    // An empty message clears the problem state, so later edits stop calling this.
    messageIsProblem = message.isNotEmpty();
    messageLabel.setText (message, juce::dontSendNotification);
    messageLabel.setColour (juce::Label::textColourId, problemColour);

    // Only a non-empty problem is announced, at high priority, so a screen reader hears it while
    // focus stays in the field.
    if (auto* handler = getAccessibilityHandler(); handler != nullptr && messageIsProblem)
        handler->postAnnouncement (message, juce::AccessibilityHandler::AnnouncementPriority::high);
}

void PresetDialog::open (const juce::String& title, const juce::String& message, bool withField,
                         const juce::String& confirmText, const juce::String& cancelText)
{
    titleLabel.setText (title, juce::dontSendNotification);
    setTitle (title);
    // Any problem from an earlier question is forgotten.
    messageIsProblem = false;
    messageLabel.setText (message, juce::dontSendNotification);
    messageLabel.setColour (juce::Label::textColourId, Palette::text.withAlpha ((juce::uint8) 0xeb));
    nameField.setVisible (withField);
    confirmButton.setButtonText (confirmText);
    cancelButton.setButtonText (cancelText);
    cancelButton.setVisible (cancelText.isNotEmpty());

    // Covering the whole parent makes the dim backdrop take every click meant for the controls
    // behind it.
    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());

    setVisible (true);
    toFront (false);
    // Called directly because setBounds triggers no resize when the bounds are unchanged, while
    // the field's visibility may have changed.
    resized();
    repaint();
}

void PresetDialog::close()
{
    confirmAction = nullptr;
    cancelAction = nullptr;
    setVisible (false);
}

// Runs a copy, because the action may call close(), which clears confirmAction while the action is
// still running.
void PresetDialog::confirm()
{
    // The action may open the dialog again with a new question, or close it.
    if (auto action = confirmAction)
        action();
}

void PresetDialog::cancel()
{
    // Taken out before close() clears it. It runs after the dialog is hidden, so it may open the
    // dialog again.
    auto action = std::exchange (cancelAction, nullptr);
    close();

    if (action != nullptr)
        action();
}

juce::Rectangle<int> PresetDialog::panelBounds() const
{
    // For example, a parent 300 pixels wide gives a 260-pixel panel. A parent narrower than 40
    // pixels gives a width of 0.
    const auto width = juce::jmin (440, getWidth() - 40);
    const auto height = 2 * padding + titleHeight + gap + (nameField.isVisible() ? fieldHeight + gap : 0) + messageHeight
                      + gap + buttonHeight;
    return getLocalBounds().withSizeKeepingCentre (juce::jmax (0, width), height);
}

void PresetDialog::paint (juce::Graphics& g)
{
    // The dim backdrop over the whole window, under the panel.
    g.fillAll (Palette::black.withAlpha ((juce::uint8) 0xc8));

    const auto panel = panelBounds().toFloat();
    g.setColour (Palette::surface);
    g.fillRoundedRectangle (panel, 8.0f);
    g.setColour (Palette::accent.withAlpha ((juce::uint8) 0xb2));
    g.drawRoundedRectangle (panel.reduced (0.5f), 8.0f, 1.2f);
}

void PresetDialog::resized()
{
    auto area = panelBounds().reduced (padding);

    titleLabel.setBounds (area.removeFromTop (titleHeight));
    area.removeFromTop (gap);

    if (nameField.isVisible())
    {
        nameField.setBounds (area.removeFromTop (fieldHeight));
        area.removeFromTop (gap);
    }

    messageLabel.setBounds (area.removeFromTop (messageHeight));
    area.removeFromTop (gap);

    auto buttons = area.removeFromTop (buttonHeight);
    // Confirm sits at the right and Cancel 8 pixels to its left. A hidden Cancel is still given
    // bounds.
    confirmButton.setBounds (buttons.removeFromRight (buttonWidth));
    buttons.removeFromRight (8);
    cancelButton.setBounds (buttons.removeFromRight (buttonWidth));
}

bool PresetDialog::keyPressed (const juce::KeyPress& key)
{
    // Handles Escape and Return here when focus is on the dialog itself rather than on the field.
    if (key == juce::KeyPress::escapeKey)
    {
        cancel();
        return true;
    }

    if (key == juce::KeyPress::returnKey)
    {
        confirm();
        return true;
    }

    return false;
}

std::unique_ptr<juce::AccessibilityHandler> PresetDialog::createAccessibilityHandler()
{
    // A dialog read by its title, then its message.
    struct Handler : public juce::AccessibilityHandler
    {
        // Reads the title and message from the dialog each time it is asked, so a screen reader
        // always gets the current question.
        explicit Handler (PresetDialog& d) : juce::AccessibilityHandler (d, juce::AccessibilityRole::dialogWindow), dialog (d) {}

        juce::String getTitle() const override { return dialog.getTitleText(); }
        juce::String getDescription() const override { return dialog.getMessageText(); }

        PresetDialog& dialog;
    };

    return std::make_unique<Handler> (*this);
}
