#!/usr/bin/env bash
# Builds Treadmoor, installs the VST3 for this user and renders a pedal sweep through the installed bundle.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TREADMOOR_BUILD_DIR:-$root/build}"
bundle="${TREADMOOR_VST3_INSTALL_DIR:-$HOME/.vst3}"
out="$root/out/treadmoor-demo.wav"

bash "$root/scripts/setup.sh"
export CCACHE_BASEDIR="$root"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTREADMOOR_VST3_INSTALL_DIR="$bundle"
cmake --build "$build" --target Treadmoor_VST3 treadmoor-render
cmake --install "$build"

mkdir -p "$(dirname "$out")"
# Four seconds of the built-in signal, the pedal going heel to toe and back again.
"$build/tools/treadmoor-render" --plugin "$bundle/Treadmoor.vst3" --seconds 4 \
    --pedal "0:0,2:1,4:0" --output "$out"
echo "Demo written to $out"
