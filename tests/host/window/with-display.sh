#!/usr/bin/env bash
# Runs a command on a display of its own: a virtual X server with a window manager, as a desktop host
# has. JUCE's X11 code needs the window manager's atoms, which a bare X server does not have.
#
#     tests/host/window/with-display.sh [--shared-memory] COMMAND [ARGS...]
#
# --shared-memory gives the server the MIT-SHM extension, as a desktop's X server has, through which JUCE
# hands over its drawing without copying it down the socket: for measuring, not for tests (see below).
set -euo pipefail

server_options=(-extension MIT-SHM)

if [[ "${1:-}" == "--shared-memory" ]]; then
    server_options=()
    shift
fi

for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null || { echo "with-display: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done

# A display number well above the ones desktops use: JUCE in any other process on this machine that runs
# without DISPLAY tries :0, and must not find, and lose, this short-lived server.
xvfb_pid=""
openbox_pid=""

cleanup() {
    [[ -n "${wm_log:-}" ]] && rm -f "$wm_log"
    [[ -n "$openbox_pid" ]] && kill "$openbox_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT

# Servers start one at a time: two starting on one number at once can leave neither with the display (the
# loser, exiting, removes the winner's lock file, and a third server takes the number from under it).
# The servers do not inherit the lock: one left behind by a killed script would hold it for ever.
exec {start_lock}>"/tmp/.treadmoor-with-display.lock"
flock "$start_lock"

for display_number in $(seq 101 160); do
    [[ -e "/tmp/.X${display_number}-lock" || -e "/tmp/.X11-unix/X${display_number}" ]] && continue
    # Tests run without MIT-SHM: on a loaded machine an X client's shared-memory images are now and then
    # refused (BadAccess on ShmAttach), and Xlib then ends the client. Plain image transfers never fail so.
    Xvfb ":$display_number" -screen 0 1600x1000x24 -nolisten tcp -noreset "${server_options[@]}" 2>/dev/null {start_lock}>&- &
    xvfb_pid=$!

    # A loaded machine can take many seconds to bring a server up; a dead one ends the wait at once. The
    # display is ours only when its lock file holds our server's pid (another test starting at the same
    # moment may have taken the number, and then its socket is there while our server gives up), and
    # ready once it answers a client: its socket appears a moment before it accepts connections.
    ours() {
        [[ "$(tr -d ' \n' 2>/dev/null < "/tmp/.X${display_number}-lock")" == "$xvfb_pid" ]] \
            && xprop -display ":$display_number" -root >/dev/null 2>&1
    }

    for _ in $(seq 600); do
        ours && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done

    kill -0 "$xvfb_pid" 2>/dev/null && ours && break
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
done

flock --unlock "$start_lock"
exec {start_lock}>&-
[[ -n "$xvfb_pid" ]] || { echo "with-display: no virtual display could be started" >&2; exit 1; }
export DISPLAY=":$display_number"

wm_log="$(mktemp)"
openbox --sm-disable >"$wm_log" 2>&1 &
openbox_pid=$!

# The window manager is ready once it has claimed the screen's selection. Without it JUCE's windows fail
# (missing atoms) in ways that look like the plug-in's faults, so the command never runs on a bare server.
wm_wait_seconds=120
wm_ready=false

for _ in $(seq $((wm_wait_seconds * 10))); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        wm_ready=true
        break
    fi

    kill -0 "$openbox_pid" 2>/dev/null || break
    sleep 0.1
done

if ! $wm_ready; then
    if kill -0 "$openbox_pid" 2>/dev/null; then
        echo "with-display: the window manager (openbox) was not ready on $DISPLAY after ${wm_wait_seconds} s; not running $1" >&2
    else
        echo "with-display: the window manager (openbox) exited on $DISPLAY before it was ready; not running $1" >&2
    fi
    sed 's/^/with-display: openbox: /' "$wm_log" >&2
    exit 1
fi

"$@"
