#!/usr/bin/env bash
# Builds Treadmoor, installs the VST3, the LV2 and the standalone app for this user and renders a pedal
# sweep through the installed VST3.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TREADMOOR_BUILD_DIR:-$root/build}"
vst3_dir="${TREADMOOR_VST3_INSTALL_DIR:-$HOME/.vst3}"
vst3_preset_dir="$vst3_dir/presets/Brackenfold/Treadmoor"
lv2_dir="${TREADMOOR_LV2_INSTALL_DIR:-$HOME/.lv2}"
app_dir="${TREADMOOR_APP_INSTALL_DIR:-$HOME/.local/bin}"
data_dir="${TREADMOOR_DATA_INSTALL_DIR:-$HOME/.local/share}"
out="$root/out/treadmoor-demo.wav"

bash "$root/scripts/setup.sh"
export CCACHE_BASEDIR="$root"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTREADMOOR_VST3_INSTALL_DIR="$vst3_dir" \
    -DTREADMOOR_VST3_PRESET_INSTALL_DIR="$vst3_preset_dir" \
    -DTREADMOOR_LV2_INSTALL_DIR="$lv2_dir" -DTREADMOOR_APP_INSTALL_DIR="$app_dir" -DTREADMOOR_DATA_INSTALL_DIR="$data_dir"
cmake --build "$build" --target Treadmoor_VST3 Treadmoor_LV2 Treadmoor_Standalone treadmoor-render
cmake --install "$build"

mkdir -p "$(dirname "$out")"
# Eight seconds of the built-in 440 Hz sine: the pedal goes heel to toe and back, then rests at half travel.
"$build/tools/treadmoor-render" --plugin "$vst3_dir/Treadmoor.vst3" --seconds 8 \
    --pedal "0:0,3:1,6:0,7:0.5" --output "$out"
echo "Demo written to $out"
echo "Installed $vst3_dir/Treadmoor.vst3 with its factory presets in $vst3_preset_dir,"
echo "$lv2_dir/Treadmoor.lv2 (its presets inside) and the standalone app $app_dir/treadmoor"
