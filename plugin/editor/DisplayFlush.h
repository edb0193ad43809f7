#pragma once

// Sends the drawing JUCE has queued for the window system now, without waiting for anything back.
// JUCE hands a repaint to the X server without flushing its connection: with shared-memory images the
// window's next frame flushes it, but without them (a remote or virtual display) a small repaint can
// wait in the connection's buffer until other traffic pushes it out.
//
// A round trip would flush too, but it reads the events the server sent before its reply into Xlib's
// queue, and JUCE reads that queue only when the connection's socket has data: the window's map and
// exposure events would wait there until the next event arrived, and a window shown again would stay
// partly unpainted. A flush only writes.
void flushDisplayConnection();
