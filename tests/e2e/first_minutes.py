#!/usr/bin/env python3
"""A newcomer's first minute with the real game, checked on its window's pictures.

Usage: first_minutes.py VELMORA_BINARY [OUTPUT_DIR]

Starts the game as keys_and_console.py does and checks, on screenshots of the real window:
the first frame shows the player and the planet (not an empty sky); H shows the help overlay
and hides it again; small relative mouse moves turn the view in small steps, right after the
start and after C and V, and V brings back the opening view. On failure the pictures are kept
in OUTPUT_DIR.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import Failure, display, find_window, start_game, xdotool  # noqa: E402

FIRST_FRAME_TIMEOUT = 300  # seconds: shaders, models and the first frame on a slow machine
SHOW_TIMEOUT = 60          # seconds for an input to show on screen, on the slowest frames
SETTLE = 1.5               # seconds a move that turns nothing is watched before it counts as none
MOUSE_STEP = 4             # pixels per relative move: 1 degree of pitch at 0.25 degrees a pixel
PIXELS_PER_DEGREE = 800 / 45.0  # the view is 45 degrees tall on 800 pixels
HORIZON_COLUMN = 60        # clear of the player, the start card and the counters


class Picture:
    """The window's pixels as rows of (r, g, b), read from a binary PPM."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        fields = data.split(maxsplit=4)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = fields[4][-self.width * self.height * 3:]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return self.pixels[i], self.pixels[i + 1], self.pixels[i + 2]

    def differs_from(self, other, step=8):
        """Share of the pixels (one in step a row and a column) that differ from other's."""
        differing = total = 0
        for y in range(0, self.height, step):
            for x in range(0, self.width, step):
                total += 1
                differing += max(abs(a - b) for a, b in zip(self.at(x, y), other.at(x, y))) > 5
        return differing / total

    def share(self, x0, y0, x1, y1, test, step=4):
        """Share of the pixels in the box (y from the top) for which test holds."""
        hits = total = 0
        for y in range(y0, y1, step):
            for x in range(x0, x1, step):
                total += 1
                hits += bool(test(self.at(x, y)))
        return hits / total


def is_sky(p):
    return p[0] + p[1] < 60 and p[2] < 90


def is_shirt_red(p):
    return p[0] > 140 and p[1] < 90 and p[2] < 90


def is_help_key_yellow(p):
    return p[0] > 200 and p[1] > 170 and p[2] < 120


class Game:
    def __init__(self, binary, workdir):
        self.process = start_game(binary, console=False)
        self.window = find_window(self.process)
        self.workdir = workdir
        self.shots = 0

    def shot(self, name):
        self.shots += 1
        path = os.path.join(self.workdir, "%02d-%s.ppm" % (self.shots, name))
        # A window that is not mapped yet cannot be captured: the first tries may fail.
        for _ in range(20):
            done = subprocess.run(["import", "-window", self.window, "-depth", "8", path], timeout=60,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if done.returncode == 0:
                return Picture(path)
            time.sleep(0.5)
        raise Failure("no screenshot of the window for %s" % name)

    def key(self, key):
        xdotool("key", "--window", self.window, key)

    def move_mouse(self, dx, dy):
        xdotool("mousemove_relative", "--", str(dx), str(dy))

    def shot_until(self, name, shows, what, timeout=SHOW_TIMEOUT):
        """Pictures of the window until one shows what is asked for (shows(picture) is true)."""
        deadline = time.monotonic() + timeout
        while True:
            picture = self.shot(name)
            if shows(picture):
                return picture
            if time.monotonic() > deadline:
                raise Failure("%s not shown after %d s" % (what, timeout))

    def quit(self):
        xdotool("key", "--window", self.window, "Escape")
        status = self.process.wait(timeout=60)
        if status != 0:
            raise Failure("exit status %d after Esc" % status)


def horizon(picture):
    """Rows from the top to the first pixel of the planet in the horizon column."""
    for y in range(picture.height):
        if not is_sky(picture.at(HORIZON_COLUMN, y)):
            return y
    return picture.height


def check_first_frame(game):
    # The first picture that is not black: the first frame the game has shown.
    deadline = time.monotonic() + FIRST_FRAME_TIMEOUT
    while True:
        picture = game.shot("first-frame")
        if picture.share(0, 0, 1200, 800, lambda p: sum(p) > 0, step=16) > 0.5:
            break
        if time.monotonic() > deadline:
            raise Failure("no frame shown after %d s" % FIRST_FRAME_TIMEOUT)
        time.sleep(0.5)
    ground = picture.share(0, 450, 1200, 800, lambda p: not is_sky(p))
    if ground < 0.6:
        raise Failure("the first frame's lower half is %.0f%% planet, expected most of it" % (100 * ground))
    shirt = picture.share(520, 480, 680, 700, is_shirt_red, step=2)
    if shirt < 0.05:
        raise Failure("no player at the centre of the first frame (%.1f%% shirt red)" % (100 * shirt))


def check_help_overlay(game):
    keys_column = (800, 200, 900, 640)  # the overlay's column of keys, on the right

    def yellow(picture):
        return picture.share(*keys_column, is_help_key_yellow, step=2)

    before = yellow(game.shot("before-help"))
    game.key("h")
    shown = yellow(game.shot_until("help", lambda p: yellow(p) > before + 0.03,
                                   "after H, the help overlay (%.3f of the key column yellow before)" % before))
    game.key("h")
    game.shot_until("help-hidden", lambda p: yellow(p) < shown - 0.03,
                    "after a second H, the view without the help overlay (%.3f yellow with it)" % shown)


def settled_horizon(game, when):
    """The horizon once two pictures in a row agree: on a busy machine a move may show a frame late."""
    last = horizon(game.shot(when))
    for _ in range(10):
        time.sleep(0.5)
        now = horizon(game.shot(when))
        if abs(now - last) <= 1:
            return now
        last = now
    return last


def horizon_after_move(game, when, before):
    """The horizon a move shows: watched until it leaves where it stood and settles there. A move
    that turns nothing (the very first may only be recorded) is watched for SETTLE seconds."""
    deadline = time.monotonic() + SETTLE
    while time.monotonic() < deadline:
        if abs(horizon(game.shot(when)) - before) > 1:
            break
    return settled_horizon(game, when)


def check_mouse_steps(game, when):
    """Five small moves down: each turns the view by about one degree, never by a jump."""
    expected = MOUSE_STEP * 0.25 * PIXELS_PER_DEGREE
    heights = [settled_horizon(game, when)]
    for _ in range(5):
        game.move_mouse(0, MOUSE_STEP)
        heights.append(horizon_after_move(game, when, heights[-1]))
    steps = [a - b for a, b in zip(heights, heights[1:])]
    # The very first move after the start may only be recorded; none may turn by more than it asks.
    if any(s < -2 or s > 1.5 * expected + 2 for s in steps):
        raise Failure("mouse look %s jumps: horizon rows %s for moves of %d pixels" % (when, heights, MOUSE_STEP))
    turned = heights[0] - heights[-1]
    if turned < 3.5 * expected:
        raise Failure("mouse look %s barely turns: horizon rows %s" % (when, heights))
    return heights[0]


def main():
    game_binary = sys.argv[1]
    output_dir = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else ".")
    workdir = tempfile.mkdtemp(prefix="velmora-first-minutes-")
    game = None
    with display():
        try:
            game = Game(game_binary, workdir)
            check_first_frame(game)
            check_help_overlay(game)
            opening = check_mouse_steps(game, "after-start")
            player_view = game.shot("before-c")
            game.key("c")
            game.shot_until("after-c", lambda p: p.differs_from(player_view) > 0.2, "after C, the world camera")
            game.key("v")
            game.shot_until("after-v", lambda p: abs(horizon(p) - opening) <= 2,
                            "after V, the opening view (horizon within 2 rows of %d)" % opening)
            check_mouse_steps(game, "after-c-v")
            game.quit()
        except (Failure, subprocess.SubprocessError, OSError) as e:
            print("FAILED: %s (pictures in %s)" % (e, workdir))
            subprocess.run(["cp", "-r", workdir, output_dir])
            if game is not None and game.process.poll() is None:
                game.process.kill()
            return 1
    subprocess.run(["rm", "-rf", workdir])
    print("first minutes: opening view, help overlay and mouse look as a player expects")
    return 0


if __name__ == "__main__":
    sys.exit(main())
