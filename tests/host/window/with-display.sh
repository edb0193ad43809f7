#!/usr/bin/env bash
# Runs a command on a display of its own: a virtual X server with a window manager, as a desktop host
# has. JUCE's X11 code needs the window manager's atoms, which a bare X server does not have.
#
#     tests/host/with-display.sh COMMAND [ARGS...]
set -euo pipefail

for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "with-display: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done

fifo_dir="$(mktemp -d)"
display_fifo="$fifo_dir/display"
mkfifo "$display_fifo"

# Xvfb picks a free display number and writes it to the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$display_fifo" 2>/dev/null &
xvfb_pid=$!
openbox_pid=""

cleanup() {
    [[ -n "$openbox_pid" ]] && kill "$openbox_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$fifo_dir"
}
trap cleanup EXIT

read -r -t 20 display_number <"$display_fifo" || { echo "with-display: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display_number"

openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!

# The window manager is ready once it has claimed the screen's selection.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

"$@"
