#!/usr/bin/env bash
# Sets everything up and starts Velmora. Without a display it plays a few seconds on a
# virtual one, saves two screenshots, closes the game with Esc and reports the exit status.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VELMORA_TARGET=velmora "$root/scripts/setup.sh" "$root/build"
cd "$root"

if [ -n "${DISPLAY:-}" ]; then
    exec ./build/velmora
fi

source "$root/scripts/xvfb.sh"
# At start the player camera looks down at the player; the world camera (C) shows the planet.
# Not exec: the virtual display is stopped when this script ends.
status=0
"$root/scripts/headless_play.sh" ./build/velmora "$root/build" || status=$?
exit "$status"
