#!/usr/bin/env python3
"""Plays the real game through its keyboard and reads its console as a player would.

Usage: keys_and_console.py VELMORA_BINARY [OUTPUT_DIR]

Runs the game from the current directory (the repository root, where it finds Shader/ and
Persistence/), on the display in DISPLAY or on a virtual one started here. It presses F1, N, B
and F2..F10 twice each, holds N across several frames, presses F1 a second time and ends the
game with Esc. Every console line must be one the keys asked for, in order: anything else
(a shader, model or framebuffer message, a driver warning) fails the run. On failure the
captured console is printed and a screenshot is saved in OUTPUT_DIR.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import (HELP_FLUSHED, HELP_TAIL, START_TIMEOUT, TOGGLES, Console,  # noqa: E402
                         Failure, display, find_window, report_failure, start_game, wait_for_clean_exit,
                         xdotool)


def play(console, window):
    def press(key):
        xdotool("key", "--window", window, key)

    # The first answer shows the game is in its frame loop.
    press("F1")
    console.expect_all(HELP_FLUSHED, first_timeout=START_TIMEOUT)

    # A second F1 must print nothing: the next lines are the rest of the first help, then N's.
    press("F1")
    for i, (key, first, _) in enumerate(TOGGLES):
        press(key)
        if i == 0:
            console.expect_all(HELP_TAIL)
        console.expect(first)
    for key, _, second in TOGGLES:
        press(key)
        console.expect(second)

    # N held down toggles once: F2 shows that later frames read it still held. A release and
    # a press within one frame's events read as held (sticky keys), so F2 again marks the
    # frame that reads N released before N is pressed anew.
    xdotool("keydown", "--window", window, "n")
    console.expect("Nightmode on")
    press("F2")
    console.expect("Frametime on")
    xdotool("keyup", "--window", window, "n")
    press("F2")
    console.expect("Frametime off")
    press("n")
    console.expect("Nightmode off")

    press("Escape")


def main():
    game = sys.argv[1]
    output_dir = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else ".")
    with display():
        process = start_game(game)
        console = Console(process)
        try:
            play(console, find_window(process))
            wait_for_clean_exit(process, console)
            console.expect_nothing_more()
        except (Failure, subprocess.SubprocessError) as e:
            report_failure(e, process, console, output_dir, "keys_and_console_failure")
            return 1
    print("keys and console as expected; %d lines checked; exit status 0" % console.read)
    return 0


if __name__ == "__main__":
    sys.exit(main())
