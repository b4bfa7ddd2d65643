#!/usr/bin/env python3
"""I and G in the real game: I shows the shadow map's inset at the left of the window and a second
press takes it away (by day the path has one target); G turns the view to the world camera's
view of the technique, though the game is paused.

Usage: showcase_inset_orbit.py VELMORA_BINARY [OUTPUT_DIR]

The game is paused (P), so nothing moves but what the keys move. Each step waits until the window
shows the state it expects, or fails after LINE_TIMEOUT; on failure the last picture is kept in
OUTPUT_DIR.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_driver  # noqa: E402
from game_driver import (EXIT_TIMEOUT, LINE_TIMEOUT, Console, Failure, capture_window,  # noqa: E402
                         find_window, start_game, wait_for_first_frame, xdotool)

# The shadow map's picture, rows counted from the top: a square of 225 pixels from x 28, its
# bottom 275 pixels above the window's bottom edge.
MAP_COLUMNS = range(40, 240)
MAP_ROWS = range(800 - 490, 800 - 290)


def near_white(picture):
    """Pixels of the map's square that are a light grey or white, as the depths far from the light."""
    width, _, pixels = picture
    count = 0
    for y in MAP_ROWS:
        for x in MAP_COLUMNS:
            i = 3 * (y * width + x)
            r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
            count += 1 if min(r, g, b) > 215 and max(r, g, b) - min(r, g, b) < 12 else 0
    return count


def changed(a, b):
    """The share of pixels that differ between two pictures, looked at every 7th pixel."""
    pa, pb = a[2], b[2]
    step = 3 * 7
    seen = differ = 0
    for i in range(0, min(len(pa), len(pb)) - 2, step):
        seen += 1
        differ += 1 if abs(pa[i] - pb[i]) + abs(pa[i + 1] - pb[i + 1]) + abs(pa[i + 2] - pb[i + 2]) > 24 else 0
    return differ / max(seen, 1)


def wait_for(window, path, what, measure, condition):
    """Takes pictures until condition(measure(picture)) holds; returns the picture and the measure."""
    deadline = time.monotonic() + LINE_TIMEOUT
    while True:
        picture = capture_window(window, path)
        value = measure(picture)
        if condition(value):
            return picture, value
        if time.monotonic() > deadline:
            raise Failure("%s: measured %s" % (what, value))
        time.sleep(0.5)


def play(binary, workdir):
    process = start_game(binary)
    console = Console(process)
    try:
        window = find_window(process)
        path = os.path.join(workdir, "window.ppm")
        wait_for_first_frame(window, path)
        xdotool("key", "--window", window, "p")
        _, before = wait_for(window, path, "before I", near_white, lambda n: n < 2000)
        xdotool("key", "--window", window, "i")
        _, shown = wait_for(window, path, "after I", near_white, lambda n: n > 15000)
        xdotool("key", "--window", window, "i")
        plain, _ = wait_for(window, path, "after I again", near_white, lambda n: n < 2000)
        xdotool("key", "--window", window, "g")
        _, moved = wait_for(window, path, "after G", lambda p: changed(plain, p), lambda share: share > 0.3)
        xdotool("key", "--window", window, "Escape")
        if process.wait(timeout=EXIT_TIMEOUT) != 0:
            raise Failure("exit status %d after Esc" % process.returncode)
        console.finish()
        print("shadow map's square: %d light pixels before I, %d with it; G changed %.0f%% of the picture"
              % (before, shown, 100 * moved))
    except BaseException:
        console.dump()
        if process.poll() is None:
            process.kill()
        raise


def checks(binary, workdir):
    play(binary, workdir)


def main():
    return game_driver.run_script("velmora-inset-orbit-", checks)


if __name__ == "__main__":
    sys.exit(main())
