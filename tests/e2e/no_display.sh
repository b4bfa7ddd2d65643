#!/usr/bin/env bash
# Without a display the game cannot start its window system: its line on standard error and
# GLFW's reason right after it, nothing on standard output, exit status -1 (255 as the shell sees it).
set -u
game="$1"
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY LD_PRELOAD="${VELMORA_PRELOAD:-}" "$game" >"$out" 2>"$err"
status=$?
fail=0
[ "$status" -eq 255 ] || { echo "exit status $status, expected 255"; fail=1; }
grep -qx "Failed to initialize GLFW" "$err" || { echo "missing 'Failed to initialize GLFW' on stderr"; fail=1; }
reason=$(grep -A1 -x "Failed to initialize GLFW" "$err" | sed -n 2p)
case "$reason" in
    "GLFW: "*DISPLAY*) ;;
    *) echo "no reason naming the display after 'Failed to initialize GLFW': '$reason'"; fail=1 ;;
esac
[ ! -s "$out" ] || { echo "unexpected standard output:"; cat "$out"; fail=1; }
if [ "$fail" -ne 0 ]; then
    echo "--- stderr:"; cat "$err"
fi
exit "$fail"
