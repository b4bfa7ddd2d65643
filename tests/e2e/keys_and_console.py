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
import select
import subprocess
import sys
import threading
import time

START_TIMEOUT = 300  # seconds until the first answer: window, shaders, models, first frame
LINE_TIMEOUT = 60    # seconds for any later console line; a slow frame takes well under one
EXIT_TIMEOUT = 60    # seconds from Esc to the end of the process

# The key help as the console shows it. The game flushes only at its ends of line, so through
# a pipe the lines after the last one arrive with the next message.
HELP_FLUSHED = [
    "C: Switch to 'World camera'",
    "V: Switch to 'Player camera'",
    "B: Switch to Bloom mode",
    "N: Switch to Night mode",
    "Mouse move: look around",
    "",
    "Player camera specific keys:",
    "W: Rotate world forwards",
    "S: Rotate world backwards",
    "A: Rotate world to the left",
    "D: Rotate world to the right",
    "Space: Jump",
    "Mouse left click: Increase rotation speed",
    "Mouse right click: Decrease rotation speed",
    "",
    "World camera specific keys:",
    "W: Move camera further in",
    "S: Move camera further out",
    "A: Move camera to the left",
    "D: Move camera to the right",
    "Space: Move camera to the top",
    "Shift + Space: Move camera to the bottom",
    "",
]
HELP_TAIL = [
    "Special keys:",
    "F2: Frametime on / off",
    "F3: Wireframe on / off",
    "F6: Shadows on / off",
    "F7: BoundingBox on / off",
    "F10: Switch between 'Shadow Mapping' and 'Omnidirectional mapping'",
    "",
]

# Key, message of the first press, message of the second press, in the game's order.
TOGGLES = [
    ("n", "Nightmode on", "Nightmode off"),
    ("b", "Bloom off", "Bloom on"),
    ("F2", "Frametime on", "Frametime off"),
    ("F3", "Wireframe on", "Wireframe off"),
    ("F4", "Texture sampling bilinear", "Texture sampling neighbor"),
    ("F5", "Mip mapping off", "Mip mapping neighbor"),
    ("F6", "Shadows off", "Shadows on"),
    ("F7", "BoundingBox on", "BoundingBox off"),
    ("F8", "View Frustum Culling off", "View Frustum Culling on"),
    ("F9", "Blending off", "Blending on"),
    ("F10", "Shadow: Omnidirectional shadow mapping", "Shadow: Shadow Mapping"),
]


class Failure(Exception):
    pass


class Console:
    """Collects the game's standard output and standard error, line by line."""

    def __init__(self, process):
        self.out = []
        self.err = []
        self.read = 0  # standard output lines already checked
        self.changed = threading.Condition()
        self.readers = [
            threading.Thread(target=self.collect, args=(process.stdout, self.out), daemon=True),
            threading.Thread(target=self.collect, args=(process.stderr, self.err), daemon=True),
        ]
        for r in self.readers:
            r.start()

    def collect(self, stream, lines):
        for raw in stream:
            with self.changed:
                lines.append(raw.decode("utf-8", "replace").rstrip("\n"))
                self.changed.notify_all()

    def finish(self):
        for r in self.readers:
            r.join(timeout=10)

    def check_errors(self):
        if self.err:
            raise Failure("unexpected standard error: %r" % self.err[0])

    def expect(self, line, timeout=LINE_TIMEOUT):
        deadline = time.monotonic() + timeout
        with self.changed:
            while len(self.out) <= self.read and not self.err:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise Failure("waited %d s for %r" % (timeout, line))
                self.changed.wait(left)
            self.check_errors()
            got = self.out[self.read]
            if got != line:
                raise Failure("expected %r, got %r" % (line, got))
            self.read += 1

    def expect_all(self, lines, first_timeout=LINE_TIMEOUT):
        for i, line in enumerate(lines):
            self.expect(line, first_timeout if i == 0 else LINE_TIMEOUT)

    def expect_nothing_more(self):
        self.check_errors()
        if len(self.out) > self.read:
            raise Failure("unexpected standard output: %r" % self.out[self.read])

    def dump(self):
        print("--- standard output (%d lines, %d checked):" % (len(self.out), self.read))
        for line in self.out:
            print("  | " + line)
        print("--- standard error (%d lines):" % len(self.err))
        for line in self.err:
            print("  | " + line)


def start_virtual_display():
    """Starts Xvfb on a free display number; returns (process, display name)."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    ready, _, _ = select.select([read_end], [], [], 30)
    number = os.read(read_end, 64).decode().strip() if ready else ""
    # read_end stays open: Xvfb may write to it again, and a closed pipe would kill it.
    if not number:
        xvfb.kill()
        raise Failure("Xvfb did not start")
    return xvfb, ":" + number


def xdotool(*args, timeout=30):
    result = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=timeout)
    if result.returncode != 0:
        raise Failure("xdotool %s failed: %s" % (" ".join(args), result.stderr.strip()))
    return result.stdout


def find_window(process):
    """The game's window, found by process as well as title: other games may share the display."""
    deadline = time.monotonic() + START_TIMEOUT
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise Failure("the game ended with status %d before its window appeared"
                          % process.returncode)
        found = subprocess.run(["xdotool", "search", "--all", "--pid", str(process.pid),
                                "--name", "^Velmora$"], capture_output=True, text=True)
        if found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.5)
    raise Failure("no window titled 'Velmora' after %d s" % START_TIMEOUT)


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


def save_screenshot(output_dir):
    path = os.path.join(output_dir, "keys_and_console_failure.png")
    try:
        subprocess.run(["import", "-window", "root", path], timeout=60, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        print("screenshot saved: " + path)
    except (OSError, subprocess.SubprocessError) as e:
        print("no screenshot: %s" % e)


def main():
    game = os.path.abspath(sys.argv[1])
    output_dir = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else ".")
    xvfb = None
    if not os.environ.get("DISPLAY"):
        xvfb, os.environ["DISPLAY"] = start_virtual_display()

    game_env = dict(os.environ)
    if os.environ.get("VELMORA_PRELOAD"):  # sanitizer runtime for the game only
        game_env["LD_PRELOAD"] = os.environ["VELMORA_PRELOAD"]
    process = subprocess.Popen([game], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, env=game_env)
    console = Console(process)
    try:
        play(console, find_window(process))
        try:
            status = process.wait(timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure("the game still runs %d s after Esc" % EXIT_TIMEOUT)
        console.finish()
        if status != 0:
            raise Failure("exit status %d after Esc, expected 0" % status)
        console.expect_nothing_more()
    except (Failure, subprocess.SubprocessError) as e:
        print("FAILED: %s" % e)
        save_screenshot(output_dir)
        if process.poll() is None:
            process.kill()
            process.wait()
        console.finish()
        console.dump()
        return 1
    finally:
        if xvfb is not None:
            xvfb.terminate()
            xvfb.wait()
    print("keys and console as expected; %d lines checked; exit status 0" % console.read)
    return 0


if __name__ == "__main__":
    sys.exit(main())
