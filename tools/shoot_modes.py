#!/usr/bin/env python3
"""Full-size screenshots of the real game in every mode a visitor switches to, from both cameras,
for looking at by eye: the game is started on the display in DISPLAY, driven with xdotool as a
player would, and each picture is taken once the window has settled on the new mode.

    DISPLAY=:99 python3 tools/shoot_modes.py GAME OUTPUT_DIR [MODE ...]

Run it from the repository root (the game reads Shader/ and Persistence/ from there). Without
MODE names it shoots all of them; the names are printed as they are taken.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'e2e'))
import game_driver  # noqa: E402
from game_driver import capture_window, share_differing  # noqa: E402

# Mode: the keys that switch it on from the start state, and the keys that switch it off again.
MODES = {
    'day': ([], []),
    'day-cube-map': (['F10'], ['F10']),
    'day-shadows-off': (['F6'], ['F6']),
    'day-wireframe': (['F3'], ['F3']),
    'day-boxes': (['F7'], ['F7']),
    'day-blending-off': (['F9'], ['F9']),
    'night': (['n'], ['n']),
    'night-no-bloom': (['n', 'b'], ['b', 'n']),
    'night-wireframe': (['n', 'F3'], ['F3', 'n']),
    'night-boxes': (['n', 'F7'], ['F7', 'n']),
}
CAMERAS = {'player': 'v', 'world': 'c'}
SETTLE_TIMEOUT = 60  # seconds for the window to stop changing after a key


def settled(window, path):
    """Waits until two pictures in a row agree (the mode's first frames are drawn), returns the last."""
    last = capture_window(window, path)
    deadline = time.monotonic() + SETTLE_TIMEOUT
    while time.monotonic() < deadline:
        time.sleep(1.0)
        now = capture_window(window, path)
        if share_differing(last, now) < 0.002:
            return now
        last = now
    return last


def press(window, keys):
    for key in keys:
        game_driver.xdotool('key', '--window', window, key)
        time.sleep(0.4)


def main(game, out, wanted):
    os.makedirs(out, exist_ok=True)
    process = game_driver.start_game(game, console=False)
    window = game_driver.find_window(process)
    try:
        scratch = os.path.join(out, 'scratch.ppm')
        game_driver.wait_for_first_frame(window, scratch)
        for camera, camera_key in CAMERAS.items():
            press(window, [camera_key])
            for mode, (on, off) in MODES.items():
                name = '%s-%s' % (camera, mode)
                if wanted and name not in wanted and mode not in wanted:
                    continue
                press(window, on)
                settled(window, scratch)
                capture_window(window, os.path.join(out, name + '.png'))
                print(name, flush=True)
                press(window, off)
        os.remove(scratch)
    finally:
        game_driver.xdotool('key', '--window', window, 'Escape')
        process.wait(timeout=60)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2], set(sys.argv[3:]))
