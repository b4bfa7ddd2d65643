#!/usr/bin/env bash
# Plays a few seconds of the game on the display in DISPLAY with nobody at the keys: a
# screenshot of the player's view once the first frame is drawn, C, a screenshot of the world
# camera's view once it is drawn, then Esc. Exits with the game's exit status.
# Usage: scripts/headless_play.sh GAME OUTPUT_DIR
set -euo pipefail
game="$1"
out="$2"
player_shot="$out/velmora-screenshot.png"
world_shot="$out/velmora-screenshot-world.png"
mkdir -p "$out"

# Seconds the software renderer may take for the window, shaders, models and the first frame.
patience=300

"$game" &
pid=$!
win=""
for _ in $(seq 1 $((patience * 2))); do
    win=$(xdotool search --all --pid "$pid" --name '^Velmora$' 2>/dev/null | head -n 1) && [ -n "$win" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
done
if [ -z "$win" ]; then
    echo "run: no game window appeared" >&2
    kill "$pid" 2>/dev/null || true
    wait "$pid" || exit $?
    exit 1
fi

# Screenshots the window into $1 until the picture passes the test $2 (a function of the
# file), so a picture is taken once it is drawn, however long that takes here.
shoot_when() {
    for _ in $(seq 1 $((patience * 2))); do
        import -window "$win" "$1" 2>/dev/null && "$2" "$1" && return 0
        sleep 0.5
    done
    echo "run: the window never showed the expected picture for $1" >&2
    return 1
}
# The window is black until the first frame is swapped in.
drawn() { [ "$(convert "$1" -format '%[fx:mean>0.05]' info:)" = 1 ]; }
# After C the world camera's view differs from the player's in most of the window (the
# turning water and the items alone change a quarter of it).
world_shown() {
    local changed all
    changed=$(compare -metric AE -fuzz 5% "$player_shot" "$1" null: 2>&1 || true)
    all=$(identify -format '%[fx:w*h]' "$1")
    drawn "$1" && [ "${changed%%.*}" -gt $((all / 2)) ] 2>/dev/null
}

status=0
if shoot_when "$player_shot" drawn; then
    xdotool key --window "$win" c
    shoot_when "$world_shot" world_shown || status=1
else
    status=1
fi
[ "$status" -eq 0 ] && echo "run: screenshots of the game saved to $player_shot and $world_shot"
xdotool key --window "$win" Escape
wait "$pid" || status=$?
echo "run: the game exited with status $status"
exit "$status"
