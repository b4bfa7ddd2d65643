#!/usr/bin/env python3
"""The real game when its frames stall or its display goes away: a frame held past five seconds
is named on the console as it ends, and a screenshot being written when the X server is lost
still reaches the disk whole, with its line.

Usage: stalled_frames.py VELMORA_BINARY [OUTPUT_DIR]

The slow frame: the game is stopped (SIGSTOP) in its frame loop until more than the slow-frame
bound has passed, then continued; the frame it was in ends with the "Slow frame" line naming the
passes' programs, and Esc still closes the game with status 0. The lost display: the game runs
on an X server of its own, F12 is pressed, and the server is killed as soon as the screenshot
has begun (its folder appears, before the picture is encoded); the game ends from the window
system's error handler, not by a signal, with the "Screenshot saved" line and the whole picture
on disk. On failure the game's console is printed and the pictures kept in OUTPUT_DIR.
"""
import os
import re
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_driver  # noqa: E402
from game_driver import (EXIT_TIMEOUT, Console, Failure, display, find_window, read_ppm,  # noqa: E402
                         report_failure, start_game, start_virtual_display, wait_for_clean_exit,
                         wait_for_first_frame, xdotool)

SLOW_FRAME_SECONDS = 5.0  # the game names a frame longer than this (src/app/frame.h)
SLOW_FRAME = re.compile(r"^Slow frame: \d+\.\d s; its passes drew with (.+)$")


def wait_until(what, done, process, timeout=EXIT_TIMEOUT, step=0.02):
    deadline = time.monotonic() + timeout
    while not done():
        if process.poll() is not None:
            raise Failure("the game ended before %s" % what)
        if time.monotonic() > deadline:
            raise Failure("%s did not happen within %d s" % (what, timeout))
        time.sleep(step)


def process_state(pid):
    """The state letter of /proc/PID/stat: R, S, T (stopped) and so on."""
    with open("/proc/%d/stat" % pid) as f:
        return f.read().rsplit(")", 1)[1].split()[0]


def slow_frame(binary, workdir):
    process = start_game(binary)
    console = Console(process)
    try:
        window = find_window(process)
        wait_for_first_frame(window, os.path.join(workdir, "slow-first.ppm"))
        process.send_signal(signal.SIGSTOP)
        wait_until("the stop", lambda: process_state(process.pid) == "T", process)
        stopped_at = time.monotonic()
        # The stall itself: the frame it falls in lasts as long as the game stays stopped.
        wait_until("the stall past the bound",
                   lambda: time.monotonic() - stopped_at > SLOW_FRAME_SECONDS + 1, process, step=0.2)
        process.send_signal(signal.SIGCONT)
        line = console.wait_for("Slow frame: ")
        named = SLOW_FRAME.match(line)
        if not named:
            raise Failure("the slow-frame line does not name the passes' programs: %r" % line)
        programs = named.group(1).split("; ")
        if any(not p.strip() for p in programs):
            raise Failure("an empty program name in %r" % line)
        xdotool("key", "--window", window, "Escape")
        wait_for_clean_exit(process, console)
        console.check_errors()
        slow = [l for l in console.out if l.startswith("Slow frame: ")]
        if len(slow) != 1:
            raise Failure("one stall, %d slow-frame lines: %r" % (len(slow), slow))
        print("slow frame: %r" % line)
    except BaseException as e:
        report_failure(str(e), process, console, workdir, "slow-frame")
        raise


def lost_display(binary, workdir):
    pictures = os.path.join(workdir, "lost-display")
    xvfb, own_display = start_virtual_display()
    shown_on = os.environ.get("DISPLAY")
    os.environ["DISPLAY"] = own_display  # the game, xdotool and import all on the server killed below
    process = start_game(binary, extra_env={"XDG_PICTURES_DIR": pictures})
    console = Console(process)
    try:
        window = find_window(process)
        wait_for_first_frame(window, os.path.join(workdir, "lost-first.ppm"))
        xdotool("key", "--window", window, "F12")
        wait_until("the screenshot's folder", lambda: os.path.exists(os.path.join(pictures, "Velmora")), process)
        xvfb.kill()
        xvfb.wait()
        try:
            status = process.wait(timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("the game still runs %d s after its X server was killed" % EXIT_TIMEOUT)
        console.finish()
        if status < 0:
            raise Failure("the game was ended by signal %d when its X server went away" % -status)
        saved = [line for line in console.out if line.startswith("Screenshot saved: ")]
        if len(saved) != 1:
            raise Failure("expected one 'Screenshot saved' line, got %r" % saved)
        path = saved[0][len("Screenshot saved: "):]
        if os.path.dirname(path) != os.path.join(pictures, "Velmora"):
            raise Failure("screenshot written to %r, not into %s/Velmora" % (path, pictures))
        if read_ppm(path)[:2] != (1200, 800):
            raise Failure("the screenshot %s is not a whole 1200x800 picture" % path)
        print("lost display: status %d, %r" % (status, saved[0]))
    except BaseException as e:
        if xvfb.poll() is None:
            report_failure(str(e), process, console, workdir, "lost-display")
        else:
            print("FAILED: %s" % e)
            if process.poll() is None:
                process.kill()
                process.wait()
            console.finish()
            console.dump()
        raise
    finally:
        if xvfb.poll() is None:
            xvfb.kill()
            xvfb.wait()
        if shown_on is None:
            del os.environ["DISPLAY"]
        else:
            os.environ["DISPLAY"] = shown_on


def checks(binary, workdir):
    slow_frame(binary, workdir)
    lost_display(binary, workdir)


def main():
    return game_driver.run_script("velmora-stalls-", checks)


if __name__ == "__main__":
    sys.exit(main())
