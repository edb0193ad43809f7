#!/usr/bin/env bash
# Builds everything and runs the whole test suite with CTest.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TREADMOOR_BUILD_DIR:-$root/build}"

bash "$root/scripts/setup.sh"
export CCACHE_BASEDIR="$root"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build"
cd "$build"
ctest --output-on-failure --timeout 900
