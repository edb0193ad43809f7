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

XErrorHandler previousErrorHandler = nullptr;

// JUCE handles a focus or configure event by walking up the window tree from the window concerned, and
// the window manager may destroy one of those windows (the frame of a window just hidden) in between.
// A plug-in's host need not catch X errors, and Xlib's default handler then ends the process; JUCE's
// own app ignores them. So while the editor hands JUCE its events, a window gone meanwhile is ignored;
// any other error goes to the handler that was there before.
int ignoreWindowsGoneMeanwhile (::Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow)
        return 0;

    return previousErrorHandler != nullptr ? previousErrorHandler (display, error) : 0;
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

    auto* x11 = juce::X11Symbols::getInstance();
    const auto previous = x11->xSetErrorHandler (ignoreWindowsGoneMeanwhile);

    if (previous != ignoreWindowsGoneMeanwhile) // not when an event handled here runs a loop that comes back
        previousErrorHandler = previous;

    // The same handler JUCE runs when the socket has data: it takes every event Xlib holds.
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (x11->xConnectionNumber (display));

    x11->xSetErrorHandler (previous);
}
#else
void flushDisplayConnection() {}
void dispatchQueuedDisplayEvents() {}
#endif
