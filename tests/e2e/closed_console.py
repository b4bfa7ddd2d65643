#!/usr/bin/env python3
"""The game outlives its console: with standard output a pipe nobody reads any more (a closed
terminal), the key help and the settings messages must not end the game.

Usage: closed_console.py VELMORA_BINARY

Starts the game from the current directory on the display in DISPLAY (or a virtual one),
closes the reading end of its standard output, presses F1 and toggles that print, and checks
that the game still runs and then ends with status 0 on Esc. N's night on screen shows that the
game has read the keys before it, and printed for them, before the next is pressed.
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_driver as driver  # noqa: E402


def brightness(picture):
    """Mean of the red, green and blue of one pixel in 16 a row and a column."""
    width, height, pixels = picture
    total = count = 0
    for y in range(0, height, 16):
        for x in range(0, width, 16):
            i = 3 * (y * width + x)
            total += pixels[i] + pixels[i + 1] + pixels[i + 2]
            count += 3
    return total / count


def main():
    with driver.display(), tempfile.TemporaryDirectory(prefix="velmora-closed-console-") as workdir:
        process = driver.start_game(sys.argv[1])
        process.stdout.close()  # the console is gone before the game says anything
        try:
            window = driver.find_window(process)
            shot = os.path.join(workdir, "shot.ppm")
            driver.wait_for_first_frame(window, shot)
            day = brightness(driver.capture_window(window, shot))
            # Each N is read after the keys before it, in the order pressed: the night it shows
            # (or the day after it) means every line before it was printed to the closed pipe.
            driver.press_until(window, ["F1", "n"], shot, lambda p: brightness(p) < 0.6 * day, "the night",
                               process)
            driver.press_until(window, "n", shot, lambda p: brightness(p) > 0.8 * day, "the day", process)
            driver.press_until(window, ["F2", "F2", "n"], shot, lambda p: brightness(p) < 0.6 * day,
                               "the night", process)
            if process.poll() is not None:
                raise driver.Failure("the game ended with status %d when its console was closed"
                                     % process.returncode)
            driver.xdotool("key", "--window", window, "Escape")
            status = process.wait(timeout=driver.EXIT_TIMEOUT)
            if status != 0:
                raise driver.Failure("exit status %d after Esc, expected 0" % status)
        except (driver.Failure, subprocess.SubprocessError) as e:
            print("FAILED: %s" % e)
            if process.poll() is None:
                process.kill()
                process.wait()
            return 1
    print("the game outlived its closed console")
    return 0


if __name__ == "__main__":
    sys.exit(main())
