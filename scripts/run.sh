#!/usr/bin/env bash
# Sets everything up and starts Velmora. Without a display it plays a few seconds on a
# virtual one, saves a screenshot, closes the game with Esc and reports the exit status.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VELMORA_TARGET=velmora "$root/scripts/setup.sh" "$root/build"
cd "$root"

if [ -n "${DISPLAY:-}" ]; then
    exec ./build/velmora
fi

source "$root/scripts/xvfb.sh"
./build/velmora &
game=$!
win=$(timeout 60 xdotool search --sync --name '^Velmora$' | head -n 1)
sleep 3
# At start the player camera looks down at the player; the world camera (C) shows the planet.
shot="$root/build/velmora-screenshot.png"
import -window "$win" "$shot"
xdotool key --window "$win" c
sleep 3
import -window "$win" "$root/build/velmora-screenshot-world.png"
echo "run: screenshots of the game saved to $shot and $root/build/velmora-screenshot-world.png"
xdotool key --window "$win" Escape
status=0
wait "$game" || status=$?
echo "run: the game exited with status $status"
exit "$status"
