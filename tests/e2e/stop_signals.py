#!/usr/bin/env python3
"""SIGTERM, SIGINT and SIGHUP close the real game as Esc does: the frame ends, a screenshot still
being written reaches the disk whole and its line the console, and the status is 0.

Usage: stop_signals.py VELMORA_BINARY [OUTPUT_DIR]

For each signal the game is started with its pictures folder in a new temporary folder, F12 is
pressed, and the signal is sent as soon as the screenshot has begun (its folder appears, before
the picture is encoded, which takes seconds on a loaded machine). On failure the game's console
is printed and a screenshot of the display kept in OUTPUT_DIR.
"""
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_driver  # noqa: E402
from game_driver import (EXIT_TIMEOUT, Console, Failure, find_window, read_ppm,  # noqa: E402
                         report_failure, start_game, wait_for_first_frame, xdotool)

SIGNALS = [signal.SIGTERM, signal.SIGINT, signal.SIGHUP]


def wait_for_path(path, process, timeout=EXIT_TIMEOUT):
    deadline = time.monotonic() + timeout
    while not os.path.exists(path):
        if process.poll() is not None:
            raise Failure("the game ended before %s appeared" % path)
        if time.monotonic() > deadline:
            raise Failure("%s did not appear within %d s of F12" % (path, timeout))
        time.sleep(0.02)


def stop_with(binary, workdir, sig):
    pictures = os.path.join(workdir, sig.name)
    process = start_game(binary, extra_env={"XDG_PICTURES_DIR": pictures})
    console = Console(process)
    try:
        window = find_window(process)
        wait_for_first_frame(window, os.path.join(workdir, sig.name + "-first.ppm"))
        xdotool("key", "--window", window, "F12")
        wait_for_path(os.path.join(pictures, "Velmora"), process)
        process.send_signal(sig)
        try:
            status = process.wait(timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("the game still runs %d s after %s" % (EXIT_TIMEOUT, sig.name))
        console.finish()
        if status != 0:
            raise Failure("exit status %d after %s, expected 0" % (status, sig.name))
        stopped = "Stopped by %s: the game closes as after Esc" % sig.name
        if stopped not in console.out:
            raise Failure("no line %r" % stopped)
        saved = [line for line in console.out if line.startswith("Screenshot saved: ")]
        if len(saved) != 1:
            raise Failure("expected one 'Screenshot saved' line, got %r" % saved)
        path = saved[0][len("Screenshot saved: "):]
        if read_ppm(path)[:2] != (1200, 800):
            raise Failure("the screenshot %s is not a whole 1200x800 picture" % path)
        console.check_errors()
        print("%s: status 0, %r, %s on disk" % (sig.name, stopped, path))
    except BaseException as e:
        report_failure(str(e), process, console, workdir, sig.name)
        raise


def checks(binary, workdir):
    for sig in SIGNALS:
        stop_with(binary, workdir, sig)


def main():
    return game_driver.run_script("velmora-signals-", checks)


if __name__ == "__main__":
    sys.exit(main())
