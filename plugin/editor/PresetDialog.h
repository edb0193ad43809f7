#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A question about presets asked inside the window, in its own look, over its dimmed controls: a name
// to type, a yes or no, or a message to read. Not a native dialog: a host may not let a plug-in's window
// open others. The keyboard alone answers it (Return confirms, Escape cancels, Tab moves between the
// field and the buttons), and a screen reader finds a dialog with a title, its message and the field.
// It takes the whole window, so nothing behind it can be clicked meanwhile.
class PresetDialog : public juce::Component
{
public:
    PresetDialog();
    ~PresetDialog() override;

    // Asks for a name, the field holding name selected; onConfirm gets what was typed. The question
    // stays open until close() or a cancel, so a problem can be shown under the name still typed.
    void askForName (const juce::String& title, const juce::String& name, const juce::String& confirmText,
                     std::function<void (const juce::String&)> onConfirm);

    // Asks a yes or no; the dialog closes before either answer's action runs.
    void askToConfirm (const juce::String& title, const juce::String& message, const juce::String& confirmText,
                       std::function<void()> onConfirm, std::function<void()> onCancel = {});

    // A message to read, closed with OK.
    void tell (const juce::String& title, const juce::String& message);

    // Below the name still typed, what went wrong with it.
    void showProblem (const juce::String& message);

    void close();
    bool isOpen() const noexcept { return isVisible(); }

    juce::String getTitleText() const { return titleLabel.getText(); }
    juce::String getMessageText() const { return messageLabel.getText(); }

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    void open (const juce::String& title, const juce::String& message, bool withField, const juce::String& confirmText,
               const juce::String& cancelText);
    void confirm();
    void cancel();
    juce::Rectangle<int> panelBounds() const;

    juce::Label titleLabel, messageLabel;
    juce::TextEditor nameField;
    juce::TextButton confirmButton, cancelButton;
    std::function<void()> confirmAction, cancelAction;
    bool messageIsProblem = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetDialog)
};
