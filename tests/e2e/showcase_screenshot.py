#!/usr/bin/env python3
"""F12 in the real game: a PNG of the window's size with the pixels on screen, and a folder
that cannot be written gives one clear line while the game plays on.

Usage: showcase_screenshot.py VELMORA_BINARY [OUTPUT_DIR]

The first run pauses in the world camera (a still picture), presses F12 and compares the file
named on the console with the window as the screen shows it. The second run points the
pictures folder into /proc, where no one may create a folder, presses F12 and then F2, whose
console line shows the game still answering. On failure the pictures are kept in OUTPUT_DIR.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_driver  # noqa: E402
from game_driver import (EXIT_TIMEOUT, LINE_TIMEOUT, Console, Failure, capture_window,  # noqa: E402
                         find_window, pause_notice_shown, press_until, read_ppm, share_differing,
                         start_game, wait_for_first_frame, world_camera_shown, xdotool)

NOTICE_ROWS = range(700, 770)  # rows from the top holding the "Screenshot saved" notice


def press(window, key):
    xdotool("key", "--window", window, key)


def wait_for_line(console, prefix, stream="out"):
    deadline = time.monotonic() + LINE_TIMEOUT
    while time.monotonic() < deadline:
        lines = console.out if stream == "out" else console.err
        for line in lines:
            if line.startswith(prefix):
                return line
        time.sleep(0.2)
    raise Failure("no line starting %r on standard %s" % (prefix, "output" if stream == "out" else "error"))


def quit_game(process, window):
    xdotool("key", "--window", window, "Escape")
    status = process.wait(timeout=EXIT_TIMEOUT)
    if status != 0:
        raise Failure("exit status %d after Esc" % status)


def saved_screenshot(binary, workdir):
    pictures = os.path.join(workdir, "pictures")
    process = start_game(binary, extra_env={"XDG_PICTURES_DIR": pictures})
    console = Console(process)
    try:
        window = find_window(process)
        wait_for_first_frame(window, os.path.join(workdir, "first.ppm"))
        first = capture_window(window, os.path.join(workdir, "first.ppm"))
        world = press_until(window, "c", os.path.join(workdir, "world.ppm"), world_camera_shown(first),
                            "the world camera")
        press_until(window, "p", os.path.join(workdir, "paused.ppm"), pause_notice_shown(world), "the pause notice")
        press(window, "F12")
        line = wait_for_line(console, "Screenshot saved: ")
        path = line[len("Screenshot saved: "):]
        if os.path.dirname(path) != os.path.join(pictures, "Velmora"):
            raise Failure("screenshot written to %r, not into %s/Velmora" % (path, pictures))
        on_screen = capture_window(window, os.path.join(workdir, "on-screen.ppm"))
        saved = read_ppm(path)
        if saved[:2] != (1200, 800):
            raise Failure("the screenshot is %dx%d, the window 1200x800" % saved[:2])
        differing = share_differing(saved, on_screen, tolerance=6, skip_rows=NOTICE_ROWS)
        if differing > 0.002:
            raise Failure("the screenshot differs from the screen on %.2f%% of its pixels" % (100 * differing))
        quit_game(process, window)
        console.finish()
        console.check_errors()
        if len(os.listdir(os.path.dirname(path))) != 1:
            raise Failure("one F12, several files: %s" % os.listdir(os.path.dirname(path)))
        print("F12: %s, 1200x800, %.3f%% of the pixels off the screen's" % (path, 100 * differing))
    except BaseException:
        console.dump()
        if process.poll() is None:
            process.kill()
        raise


def wait_for_display():
    """An X server resets when its last client leaves, refusing connections for a moment."""
    time.sleep(1)
    for _ in range(100):
        if subprocess.run(["xdpyinfo"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
            return
        time.sleep(0.2)
    raise Failure("the display did not come back after the first run")


def refused_screenshot(binary, workdir):
    wait_for_display()
    pictures = "/proc/velmora-pictures"  # no one may make a folder in /proc, the superuser neither
    process = start_game(binary, extra_env={"XDG_PICTURES_DIR": pictures})
    console = Console(process)
    try:
        window = find_window(process)
        wait_for_first_frame(window, os.path.join(workdir, "first-refused.ppm"))
        press(window, "F12")
        line = wait_for_line(console, "Screenshot not saved: ", stream="err")
        if pictures + "/Velmora" not in line:
            raise Failure("the failure line does not name the folder: %r" % line)
        press(window, "F2")
        wait_for_line(console, "Frametime on")
        quit_game(process, window)
        console.finish()
        if len(console.err) != 1:
            raise Failure("more than the one failure line on standard error: %r" % console.err)
        print("unwritable folder: %r, and the game plays on" % line)
    except BaseException:
        console.dump()
        if process.poll() is None:
            process.kill()
        raise


def checks(binary, workdir):
    saved_screenshot(binary, workdir)
    refused_screenshot(binary, workdir)


def main():
    return game_driver.run_script("velmora-screenshot-", checks)


if __name__ == "__main__":
    sys.exit(main())
