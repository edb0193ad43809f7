#!/usr/bin/env bash
# Builds everything and runs the whole test suite with CTest.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TREADMOOR_BUILD_DIR:-$root/build}"

bash "$root/scripts/setup.sh"
export CCACHE_BASEDIR="$root"

# The sanitizer and debug sub-builds are part of the suite, though a plain build leaves them out.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTREADMOOR_SANITIZER_TESTS=ON
cmake --build "$build"
cd "$build"
ctest --output-on-failure --timeout 900
