#!/usr/bin/env python3
"""The game outlives its console: with standard output a pipe nobody reads any more (a closed
terminal), the key help and the settings messages must not end the game.

Usage: closed_console.py VELMORA_BINARY

Starts the game from the current directory on the display in DISPLAY (or a virtual one),
closes the reading end of its standard output, presses F1 and toggles that print, and checks
that the game still runs and then ends with status 0 on Esc.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_driver as driver  # noqa: E402


def main():
    with driver.display():
        process = driver.start_game(sys.argv[1])
        process.stdout.close()  # the console is gone before the game says anything
        try:
            window = driver.find_window(process)
            for key in ["F1", "n", "n", "F2", "F2"]:
                driver.xdotool("key", "--window", window, key)
                time.sleep(0.5)
            time.sleep(2.0)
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
