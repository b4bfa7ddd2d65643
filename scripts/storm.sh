#!/usr/bin/env bash
# Plays the real game with an input storm for a set time and checks that it ends cleanly in a
# sane state (see tests/e2e/input_storm.py). Sets up and builds first.
# Usage: scripts/storm.sh [seconds, default 600] [build-dir] [--seed N]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
build="${2:-$root/build}"
shift $(( $# < 2 ? $# : 2 ))

"$root/scripts/setup.sh" "$build"
source "$root/scripts/xvfb.sh"
cd "$root"
python3 "$root/tests/e2e/input_storm.py" "$build/velmora" "$seconds" "$build" "$@"
