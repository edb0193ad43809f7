#include "LearnButton.h"

namespace
{
// A right-click, or a Ctrl-click for a one-button mouse.
bool asksForMenu (const juce::MouseEvent& event)
{
    return event.mods.isPopupMenu() || (event.mods.isLeftButtonDown() && event.mods.isCtrlDown());
}
} // namespace

LearnButton::~LearnButton() = default;

// The press that asks for the menu never reaches the button, so it neither lights nor clicks it.
void LearnButton::mouseDown (const juce::MouseEvent& event)
{
    pressAskedForMenu = asksForMenu (event);

    if (! pressAskedForMenu)
        juce::TextButton::mouseDown (event);
    else if (onMenuRequest != nullptr)
        onMenuRequest();
}

void LearnButton::mouseDrag (const juce::MouseEvent& event)
{
    if (! pressAskedForMenu)
        juce::TextButton::mouseDrag (event);
}

void LearnButton::mouseUp (const juce::MouseEvent& event)
{
    if (! std::exchange (pressAskedForMenu, false))
        juce::TextButton::mouseUp (event);
}

bool LearnButton::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress (juce::KeyPress::F10Key, juce::ModifierKeys::shiftModifier, 0) && onMenuRequest != nullptr)
    {
        onMenuRequest();
        return true;
    }

    return juce::TextButton::keyPressed (key);
}

std::unique_ptr<juce::AccessibilityHandler> LearnButton::createAccessibilityHandler()
{
    // A button that a screen reader presses, reads by its text, and whose menu it can open.
    struct Handler : public juce::AccessibilityHandler
    {
        explicit Handler (LearnButton& b)
            : juce::AccessibilityHandler (b, juce::AccessibilityRole::button,
                                          juce::AccessibilityActions()
                                              .addAction (juce::AccessibilityActionType::press, [&b] { b.triggerClick(); })
                                              .addAction (juce::AccessibilityActionType::showMenu, [&b]
                                                          {
                                                              if (b.onMenuRequest != nullptr)
                                                                  b.onMenuRequest();
                                                          })),
              button (b)
        {
        }

        juce::String getTitle() const override { return button.getButtonText(); }

        LearnButton& button;
    };

    return std::make_unique<Handler> (*this);
}
