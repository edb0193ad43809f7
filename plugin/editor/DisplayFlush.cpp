// JUCE keeps its X11 declarations to itself unless asked; they are asked for here only, because the X
// headers' macros (None, Bool, Status...) clash with names elsewhere in the editor.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "DisplayFlush.h"

void flushDisplayConnection()
{
   #if JUCE_LINUX || JUCE_BSD
    if (auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating())
        if (auto* display = windowSystem->getDisplay())
            juce::X11Symbols::getInstance()->xFlush (display);
   #endif
}
