#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The factory preset selector. A click anywhere on it opens the menu.
class PopupComboBox : public juce::ComboBox
{
public:
    using juce::ComboBox::ComboBox;
    ~PopupComboBox() override;

    void resized() override;
};
