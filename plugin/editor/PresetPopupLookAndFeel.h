#pragma once

#include "typography.h"

// The look of the editor's drop-down menus (the preset selector's list and the support menu): dark
// rows with a violet highlight bar and check mark. One instance, made on first use, that lives as
// long as the module, so it outlives every editor and every menu still fading out.
UiTypography::LookAndFeel& getPresetPopupLookAndFeel();

// The menus' rows, and the preset selector's text set like them.
juce::Font getPopupMenuItemFont();
