#!/usr/bin/env bash
# Plays the real game with an input storm for a set time and checks that it ends cleanly in a
# sane state (see tests/e2e/input_storm.py). Sets up and builds first.
# Usage: scripts/storm.sh [seconds, default 600] [build-dir] [--seed N]
# A build-dir configured with VELMORA_SANITIZE=ON (such as build-sanitize) runs the game under
# the sanitizers.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
build="${2:-$root/build}"
shift $(( $# < 2 ? $# : 2 ))

# A sanitizer build stays one: it is set up again with its own options, and the game gets the
# same preload as under CTest (the sanitizer runtime first, then the library that keeps the
# graphics driver loaded for the leak checker).
if grep -q '^VELMORA_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
    "$root/scripts/setup.sh" "$build" -DVELMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
    VELMORA_PRELOAD="$(cat "$build/velmora-preload")"
    export VELMORA_PRELOAD
else
    "$root/scripts/setup.sh" "$build"
fi
source "$root/scripts/xvfb.sh"
cd "$root"
python3 "$root/tests/e2e/input_storm.py" "$build/velmora" "$seconds" "$build" "$@"
