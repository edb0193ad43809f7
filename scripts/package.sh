#!/usr/bin/env bash
# Builds the VST3, the LV2 and the app and makes the Debian package of them:
# out/treadmoor_<version>-1_<arch>.deb, to install with `apt install ./out/treadmoor_...deb`.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TREADMOOR_BUILD_DIR:-$root/build}"

bash "$root/scripts/setup.sh"
export CCACHE_BASEDIR="$root"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target Treadmoor_VST3 Treadmoor_LV2 Treadmoor_Standalone
deb="$(bash "$root/packaging/debian/build-deb.sh" "$build" "$root/out")"
echo "Package written to $deb"
