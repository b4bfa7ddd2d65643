#!/usr/bin/env python3
"""T in the real game: the mode strip appears along the bottom of the window with the timing
panel, grows by the words of a setting moved from its start (F7, the boxes), and goes with the
panel when T is pressed again.

Usage: showcase_mode_strip.py VELMORA_BINARY [OUTPUT_DIR]

The game is paused (P), so the picture under the strip stays still. Each step waits until the
window shows the state it expects, or fails after LINE_TIMEOUT; on failure the last picture is
kept in OUTPUT_DIR.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_driver  # noqa: E402
from game_driver import (EXIT_TIMEOUT, LINE_TIMEOUT, Console, Failure, capture_window,  # noqa: E402
                         find_window, start_game, wait_for_first_frame, xdotool)

STRIP_ROWS = range(774, 799)   # rows from the top the strip's line covers, outline included
STRIP_INK = (140, 230, 255)    # its colour
TOLERANCE = 16


def strip_ink(picture):
    """How many pixels of the strip's rows are of its colour, and the rightmost such column (-1)."""
    width, _, pixels = picture
    count, rightmost = 0, -1
    for y in STRIP_ROWS:
        row = y * width * 3
        for x in range(width // 2 + 100):  # its longest line ends left of this
            i = row + 3 * x
            if all(abs(pixels[i + k] - STRIP_INK[k]) <= TOLERANCE for k in range(3)):
                count += 1
                rightmost = max(rightmost, x)
    return count, rightmost


def wait_for_strip(window, path, what, condition):
    """Takes pictures until condition(ink count, rightmost column) holds; returns the pair."""
    deadline = time.monotonic() + LINE_TIMEOUT
    while True:
        ink = strip_ink(capture_window(window, path))
        if condition(*ink):
            return ink
        if time.monotonic() > deadline:
            raise Failure("%s: %d pixels of the strip's colour, the last in column %d" % (what, ink[0], ink[1]))
        time.sleep(0.5)


def play(binary, workdir):
    process = start_game(binary)
    console = Console(process)
    try:
        window = find_window(process)
        picture = os.path.join(workdir, "window.ppm")
        wait_for_first_frame(window, picture)
        xdotool("key", "--window", window, "p")
        hidden, _ = wait_for_strip(window, picture, "before T", lambda count, last: count < 20)
        xdotool("key", "--window", window, "t")
        shown, start_end = wait_for_strip(window, picture, "after T", lambda count, last: count > 150)
        xdotool("key", "--window", window, "F7")
        console.wait_for("BoundingBox on")
        _, boxes_end = wait_for_strip(window, picture, "after F7", lambda count, last: last > start_end + 30)
        xdotool("key", "--window", window, "t")
        wait_for_strip(window, picture, "after T again", lambda count, last: count < 20)
        xdotool("key", "--window", window, "Escape")
        if process.wait(timeout=EXIT_TIMEOUT) != 0:
            raise Failure("exit status %d after Esc" % process.returncode)
        console.finish()
        print("strip: %d pixels before T, %d with it, ending at column %d, then %d with the boxes named"
              % (hidden, shown, start_end, boxes_end))
    except BaseException:
        console.dump()
        if process.poll() is None:
            process.kill()
        raise


def checks(binary, workdir):
    play(binary, workdir)


def main():
    return game_driver.run_script("velmora-mode-strip-", checks)


if __name__ == "__main__":
    sys.exit(main())
