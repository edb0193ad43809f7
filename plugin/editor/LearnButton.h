#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The Learn button. A click runs the learn cycle; a right-click or Ctrl-click asks for its menu instead,
// as do Shift+F10 and a screen reader's menu action.
class LearnButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;
    ~LearnButton() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    std::function<void()> onMenuRequest;

private:
    bool pressAskedForMenu = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LearnButton)
};
