#!/usr/bin/env bash
# Builds Treadmoor, installs the VST3, the LV2 and the standalone app for this user (~/.vst3, ~/.lv2 and
# ~/.local, unless the build was configured with another prefix) and renders a pedal sweep through the
# installed VST3.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TREADMOOR_BUILD_DIR:-$root/build}"
out="$root/out/treadmoor-demo.wav"

bash "$root/scripts/setup.sh"
export CCACHE_BASEDIR="$root"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target Treadmoor_VST3 Treadmoor_LV2 Treadmoor_Standalone treadmoor-render
cmake --install "$build"

# Where the install put each product, as it recorded them.
installed() { grep -m1 -oE "^.*/$1" "$build/install_manifest.txt"; }
vst3="$(installed Treadmoor.vst3)"

mkdir -p "$(dirname "$out")"
# Eight seconds of the built-in 440 Hz sine: the pedal goes heel to toe and back, then rests at half travel.
"$build/tools/treadmoor-render" --plugin "$vst3" --seconds 8 --pedal "0:0,3:1,6:0,7:0.5" --output "$out"
echo "Demo written to $out"
echo "Installed $vst3, $(installed Treadmoor.lv2) and the standalone app $(installed bin/treadmoor)"
