"""What the end-to-end scripts share: the game's console texts, a virtual display, the game
started with the sanitizer runtime when there is one, its window, its console and xdotool.

Every script starts the game from the current directory (the repository root, where it finds
Shader/ and Persistence/), on the display in DISPLAY or on a virtual one started here.
"""
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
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

    def wait_for(self, prefix, stream="out", timeout=LINE_TIMEOUT):
        """The first line of the stream that starts with prefix, whatever came before it; waits
        for it as the lines arrive."""
        lines = self.out if stream == "out" else self.err
        deadline = time.monotonic() + timeout
        with self.changed:
            while True:
                for line in lines:
                    if line.startswith(prefix):
                        return line
                left = deadline - time.monotonic()
                if left <= 0:
                    raise Failure("waited %d s for a line starting %r on standard %s"
                                  % (timeout, prefix, "output" if stream == "out" else "error"))
                self.changed.wait(left)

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


def start_game(binary, console=True, extra_env=None, args=(), cwd=None):
    """The game as a child process; with console=True its output is read by a Console."""
    env = dict(os.environ, **(extra_env or {}))
    # OpenAL's silent driver unless a test asks for another: the game then opens a device on a
    # machine without a sound card too, and its console stays what the tests expect.
    if "ALSOFT_DRIVERS" not in (extra_env or {}):
        env["ALSOFT_DRIVERS"] = "null"
    if os.environ.get("VELMORA_PRELOAD"):  # sanitizer runtime for the game only
        env["LD_PRELOAD"] = os.environ["VELMORA_PRELOAD"]
    stream = subprocess.PIPE if console else subprocess.DEVNULL
    return subprocess.Popen([os.path.abspath(binary), *args], stdin=subprocess.DEVNULL, stdout=stream,
                            stderr=stream, env=env, cwd=cwd)


# Private displays are looked for from here up: the numbers below are left to people and to
# the displays the test suite itself is started on.
FIRST_PRIVATE_DISPLAY = 150


def start_virtual_display():
    """Starts Xvfb on a free display number; returns (process, display name)."""
    for number in range(FIRST_PRIVATE_DISPLAY, FIRST_PRIVATE_DISPLAY + 200):
        if os.path.exists("/tmp/.X%d-lock" % number) or os.path.exists("/tmp/.X11-unix/X%d" % number):
            continue
        xvfb = subprocess.Popen(
            ["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if display_is_ours(xvfb, number):
            return xvfb, ":%d" % number
        xvfb.kill()
        xvfb.wait()
    raise Failure("Xvfb found no free display from :%d on" % FIRST_PRIVATE_DISPLAY)


def display_is_ours(xvfb, number):
    """Waits until the display answers; false when another Xvfb took the number first (its lock
    file, which Xvfb makes atomically, then names another process)."""
    lock = "/tmp/.X%d-lock" % number
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and xvfb.poll() is None:
        try:
            with open(lock) as f:
                owner = int(f.read().strip() or 0)
        except (OSError, ValueError):
            owner = 0
        if owner and owner != xvfb.pid:
            return False
        if owner == xvfb.pid and subprocess.run(["xdpyinfo", "-display", ":%d" % number],
                                                capture_output=True).returncode == 0:
            return True
        time.sleep(0.1)
    return False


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


def wait_for_clean_exit(process, console):
    """After Esc: the game ends within EXIT_TIMEOUT with status 0 and its console is all read."""
    try:
        status = process.wait(timeout=EXIT_TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure("the game still runs %d s after Esc" % EXIT_TIMEOUT)
    console.finish()
    if status != 0:
        raise Failure("exit status %d after Esc, expected 0" % status)


def report_failure(message, process, console, output_dir, name):
    """Says what failed, keeps a screenshot, ends the game and prints everything it said."""
    print("FAILED: %s" % message)
    save_screenshot(output_dir, name)
    if process.poll() is None:
        process.kill()
        process.wait()
    console.finish()
    console.dump()


def capture_window(window, path):
    """The window's pixels as a binary PPM at path; a window not mapped yet is retried."""
    for _ in range(20):
        done = subprocess.run(["import", "-window", window, "-depth", "8", path], timeout=60,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if done.returncode == 0:
            return read_ppm(path)
        time.sleep(0.5)
    raise Failure("no picture of the window for %s" % path)


def read_ppm(path):
    """(width, height, RGB bytes) of a binary PPM; other image files are converted first."""
    if not path.endswith(".ppm"):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, timeout=60,
                              check=True).stdout
    else:
        with open(path, "rb") as f:
            data = f.read()
    fields = data.split(maxsplit=4)
    width, height = int(fields[1]), int(fields[2])
    return width, height, fields[4][-width * height * 3:]


def wait_for_first_frame(window, path, timeout=START_TIMEOUT):
    """Waits until the window shows something other than black: the game is in its frame loop."""
    deadline = time.monotonic() + timeout
    while True:
        width, height, pixels = capture_window(window, path)
        lit = sum(1 for i in range(0, len(pixels), 3 * 97) if pixels[i] or pixels[i + 1] or pixels[i + 2])
        if lit > 0.5 * len(pixels) / (3 * 97):
            return
        if time.monotonic() > deadline:
            raise Failure("no frame shown after %d s" % timeout)
        time.sleep(0.5)


def press_until(window, keys, path, shows, what, process=None, timeout=LINE_TIMEOUT):
    """Presses the keys, then takes pictures of the window until one shows what they do
    (shows(picture) is true) and returns it: a wait for the game to have read them, however
    slow its frames. With process given, the game ending meanwhile is a failure too."""
    keys = [keys] if isinstance(keys, str) else list(keys)
    xdotool("key", "--window", window, *keys)
    deadline = time.monotonic() + timeout
    while True:
        if process is not None and process.poll() is not None:
            raise Failure("the game ended with status %d after %s" % (process.returncode, " ".join(keys)))
        picture = capture_window(window, path)
        if shows(picture):
            return picture
        if time.monotonic() > deadline:
            raise Failure("%s not shown %d s after %s" % (what, timeout, " ".join(keys)))


def yellow_in_rows(picture, rows):
    """Pixels of the notices' yellow in the rows (counted from the top), every other column."""
    width, _, pixels = picture
    count = 0
    for y in rows:
        for x in range(0, width, 2):
            i = 3 * (y * width + x)
            count += pixels[i] > 200 and pixels[i + 1] > 170 and pixels[i + 2] < 120
    return count


# Rows from the top holding the pause notice, "Paused - P to go on".
PAUSE_NOTICE_ROWS = range(230, 320)


def pause_notice_shown(before):
    """For press_until: the pause notice's yellow has come over the picture before P."""
    return lambda picture: yellow_in_rows(picture, PAUSE_NOTICE_ROWS) > yellow_in_rows(before, PAUSE_NOTICE_ROWS) + 300


def world_camera_shown(player_view):
    """For press_until: the picture has left the player camera's view (most pixels changed)."""
    return lambda picture: share_differing(player_view, picture) > 0.3


def share_differing(a, b, tolerance=5, skip_rows=()):
    """Share of the pixels of two same-sized pictures that differ by more than tolerance in some
    channel; rows in skip_rows (counted from the top) are left out."""
    width, height, pa = a
    _, _, pb = b
    differing = total = 0
    for y in range(height):
        if y in skip_rows:
            continue
        row = 3 * width * y
        ra, rb = pa[row:row + 3 * width], pb[row:row + 3 * width]
        total += width
        if ra == rb:
            continue
        for x in range(0, 3 * width, 3):
            if (abs(ra[x] - rb[x]) > tolerance or abs(ra[x + 1] - rb[x + 1]) > tolerance
                    or abs(ra[x + 2] - rb[x + 2]) > tolerance):
                differing += 1
    return differing / total


def differing_rows(a, b, tolerance=5):
    """The first and last rows (from the top) where two same-sized pictures differ by more than
    tolerance, or None: where a change lies, for a failure's message."""
    width, height, pa = a
    _, _, pb = b
    rows = [y for y in range(height)
            if any(abs(x - y2) > tolerance for x, y2 in zip(pa[3 * width * y:3 * width * (y + 1)],
                                                             pb[3 * width * y:3 * width * (y + 1)]))]
    return (rows[0], rows[-1]) if rows else None


def parse_state(line):
    """The fields of the game's exit state line ("state key=value ...") as a dict of strings."""
    state = {}
    key = None
    for field in line.split(" ")[1:]:
        if "=" in field:
            key, value = field.split("=", 1)
            state[key] = value
        elif key is not None:  # a data folder whose path holds a space
            state[key] += " " + field
    return state


def run_script(prefix, checks):
    """A script's main: checks(binary, workdir) on the display, the binary and the folder for
    failure pictures taken from the command line. On a failure it says what failed and copies the
    work folder's pictures there; returns the exit status."""
    binary = sys.argv[1]
    output_dir = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else ".")
    workdir = tempfile.mkdtemp(prefix=prefix)
    with display():
        try:
            checks(binary, workdir)
        except (Failure, subprocess.SubprocessError, OSError) as e:
            print("FAILED: %s (pictures in %s)" % (e, output_dir))
            subprocess.run(["cp", "-r", workdir, output_dir])
            return 1
    shutil.rmtree(workdir)
    return 0
