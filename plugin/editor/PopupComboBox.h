#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The preset selector. A click anywhere on it opens the menu; so do Return and a screen reader's press,
// which onShowPopup may answer with a menu of its own.
class PopupComboBox : public juce::ComboBox
{
public:
    using juce::ComboBox::ComboBox;
    ~PopupComboBox() override;

    void resized() override;
    void showPopup() override;

    // The box's own text, whose height a menu's rows take.
    juce::Label* getTextLabel() const;

    std::function<void()> onShowPopup;
};
