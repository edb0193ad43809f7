// JUCE keeps its X11 declarations to itself unless asked; they are asked for here only, because the X
// headers' macros (None, Bool, Status...) clash with names elsewhere in the editor.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
 #include <juce_events/native/juce_EventLoopInternal_linux.h>
#endif

#include "DisplayConnection.h"

#if JUCE_LINUX || JUCE_BSD
namespace
{
::Display* openDisplay()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
}
} // namespace

void flushDisplayConnection()
{
    if (auto* display = openDisplay())
    {
        juce::XWindowSystemUtilities::ScopedXLock xLock;
        juce::X11Symbols::getInstance()->xFlush (display);
    }
}

void dispatchQueuedDisplayEvents()
{
    auto* display = openDisplay();

    if (display == nullptr)
        return;

    {
        juce::XWindowSystemUtilities::ScopedXLock xLock;

        if (juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready) == 0)
            return;
    }

    // The same handler JUCE runs when the socket has data: it takes every event Xlib holds.
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (juce::X11Symbols::getInstance()->xConnectionNumber (display));
}
#else
void flushDisplayConnection() {}
void dispatchQueuedDisplayEvents() {}
#endif
