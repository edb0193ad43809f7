#!/usr/bin/env bash
# Runs a command on a display of its own: a virtual X server with a window manager, as a desktop host
# has. JUCE's X11 code needs the window manager's atoms, which a bare X server does not have.
#
#     tests/host/window/with-display.sh COMMAND [ARGS...]
set -euo pipefail

for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "with-display: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done

# A display number well above the ones desktops use: JUCE in any other process on this machine that runs
# without DISPLAY tries :0, and must not find, and lose, this short-lived server.
xvfb_pid=""
openbox_pid=""

cleanup() {
    [[ -n "$openbox_pid" ]] && kill "$openbox_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT

for display_number in $(seq 101 160); do
    [[ -e "/tmp/.X${display_number}-lock" || -e "/tmp/.X11-unix/X${display_number}" ]] && continue
    # Without MIT-SHM: on a loaded machine an X client's shared-memory images are now and then refused
    # (BadAccess on ShmAttach), and Xlib then ends the client. Plain image transfers never fail that way.
    Xvfb ":$display_number" -screen 0 1600x1000x24 -nolisten tcp -extension MIT-SHM 2>/dev/null &
    xvfb_pid=$!

    for _ in $(seq 100); do
        [[ -e "/tmp/.X11-unix/X${display_number}" ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done

    kill -0 "$xvfb_pid" 2>/dev/null && [[ -e "/tmp/.X11-unix/X${display_number}" ]] && break
    xvfb_pid=""
done

[[ -n "$xvfb_pid" ]] || { echo "with-display: no virtual display could be started" >&2; exit 1; }
export DISPLAY=":$display_number"

openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!

# The window manager is ready once it has claimed the screen's selection.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

"$@"
