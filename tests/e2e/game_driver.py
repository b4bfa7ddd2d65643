"""What the end-to-end scripts share: the game's console texts, a virtual display, the game
started with the sanitizer runtime when there is one, its window, its console and xdotool.

Every script starts the game from the current directory (the repository root, where it finds
Shader/ and Persistence/), on the display in DISPLAY or on a virtual one started here.
"""
import contextlib
import os
import select
import subprocess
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


@contextlib.contextmanager
def display():
    """The display in DISPLAY, or a virtual one for the time of the block."""
    if os.environ.get("DISPLAY"):
        yield os.environ["DISPLAY"]
        return
    xvfb, os.environ["DISPLAY"] = start_virtual_display()
    try:
        yield os.environ["DISPLAY"]
    finally:
        xvfb.terminate()
        xvfb.wait()
        del os.environ["DISPLAY"]


def start_game(binary, console=True, extra_env=None):
    """The game as a child process; with console=True its output is read by a Console."""
    env = dict(os.environ, **(extra_env or {}))
    # OpenAL's silent driver unless a test asks for another: the game then opens a device on a
    # machine without a sound card too, and its console stays what the tests expect.
    if "ALSOFT_DRIVERS" not in (extra_env or {}):
        env["ALSOFT_DRIVERS"] = "null"
    if os.environ.get("VELMORA_PRELOAD"):  # sanitizer runtime for the game only
        env["LD_PRELOAD"] = os.environ["VELMORA_PRELOAD"]
    stream = subprocess.PIPE if console else subprocess.DEVNULL
    return subprocess.Popen([os.path.abspath(binary)], stdin=subprocess.DEVNULL, stdout=stream,
                            stderr=stream, env=env)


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


def save_screenshot(output_dir, name="failure"):
    path = os.path.join(output_dir, name + ".png")
    try:
        subprocess.run(["import", "-window", "root", path], timeout=60, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        print("screenshot saved: " + path)
    except (OSError, subprocess.SubprocessError) as e:
        print("no screenshot: %s" % e)
