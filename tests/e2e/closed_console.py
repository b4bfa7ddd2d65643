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

import keys_and_console as game_console


def main():
    game = os.path.abspath(sys.argv[1])
    xvfb = None
    if not os.environ.get("DISPLAY"):
        xvfb, os.environ["DISPLAY"] = game_console.start_virtual_display()
    env = dict(os.environ)
    if os.environ.get("VELMORA_PRELOAD"):  # sanitizer runtime for the game only
        env["LD_PRELOAD"] = os.environ["VELMORA_PRELOAD"]
    process = subprocess.Popen([game], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, env=env)
    process.stdout.close()  # the console is gone before the game says anything
    try:
        window = game_console.find_window(process)
        for key in ["F1", "n", "n", "F2", "F2"]:
            game_console.xdotool("key", "--window", window, key)
            time.sleep(0.5)
        time.sleep(2.0)
        if process.poll() is not None:
            raise game_console.Failure("the game ended with status %d when its console was closed"
                                       % process.returncode)
        game_console.xdotool("key", "--window", window, "Escape")
        status = process.wait(timeout=game_console.EXIT_TIMEOUT)
        if status != 0:
            raise game_console.Failure("exit status %d after Esc, expected 0" % status)
    except (game_console.Failure, subprocess.SubprocessError) as e:
        print("FAILED: %s" % e)
        if process.poll() is None:
            process.kill()
            process.wait()
        return 1
    finally:
        if xvfb is not None:
            xvfb.terminate()
            xvfb.wait()
    print("the game outlived its closed console")
    return 0


if __name__ == "__main__":
    sys.exit(main())
