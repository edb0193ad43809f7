#pragma once

// The editor's care of JUCE's connection to the X server, on each tick of its timer.
//
// JUCE hands a repaint to the X server without flushing its connection: with shared-memory images the
// window's next frame flushes it, but without them (a remote or virtual display) a small repaint can
// wait in the connection's buffer until other traffic pushes it out. flushDisplayConnection() sends it,
// and only writes.
//
// JUCE reads the server's events only when the connection's socket has data. Any call that waits for a
// reply (JUCE makes them, to ask for focus, window state or properties) reads the events that came
// before the reply into Xlib's queue, off the socket, and there they wait until the next event arrives.
// Among them are the exposures and the map of a window shown again: the window would stay partly
// unpainted. dispatchQueuedDisplayEvents() hands such events to JUCE; it asks the server nothing.
void flushDisplayConnection();
void dispatchQueuedDisplayEvents();
