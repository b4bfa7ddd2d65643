#!/usr/bin/env python3
"""The run command without a display plays a few seconds and keeps two screenshots, the
player's view and the world camera's (scripts/headless_play.sh). Each must show the game, not
a window still black or only the clear colour, and the two views must differ.

    run_screenshots.py GAME OUTPUT_DIR
"""
import os
import subprocess
import sys

import game_driver
from game_driver import Failure, read_ppm, share_differing

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
CLEAR = (0, 0, 26)          # glClearColor(0, 0, 0.1) as the window shows it
BLACK = (0, 0, 0)           # a window before its first frame
LEAST_DRAWN = 0.25          # share of the pixels that must be neither


def share_drawn(picture, tolerance=10):
    """Share of the pixels further than tolerance from both the clear colour and black."""
    width, height, pixels = picture
    drawn = 0
    for i in range(0, len(pixels), 3):
        pixel = pixels[i:i + 3]
        if all(max(abs(p - c) for p, c in zip(pixel, colour)) > tolerance for colour in (CLEAR, BLACK)):
            drawn += 1
    return drawn / (width * height)


def main(game, out):
    for old in ('velmora-screenshot.png', 'velmora-screenshot-world.png'):
        if os.path.exists(os.path.join(out, old)):
            os.remove(os.path.join(out, old))
    with game_driver.display():
        env = dict(os.environ, ALSOFT_DRIVERS='null')
        run = subprocess.run(['bash', os.path.join(ROOT, 'scripts', 'headless_play.sh'), game, out],
                             env=env, capture_output=True, text=True, timeout=900)
    print(run.stdout + run.stderr, end='')
    if run.returncode != 0:
        raise Failure('the headless play exited with status %d' % run.returncode)
    views = {}
    for name in ('velmora-screenshot.png', 'velmora-screenshot-world.png'):
        path = os.path.join(out, name)
        if not os.path.exists(path):
            raise Failure('no %s' % path)
        views[name] = read_ppm(path)
        drawn = share_drawn(views[name])
        print('%s: %.2f of the pixels are neither black nor the clear colour' % (name, drawn))
        if drawn < LEAST_DRAWN:
            raise Failure('%s shows %.2f of the game, at least %.2f expected' % (name, drawn, LEAST_DRAWN))
    differing = share_differing(*views.values())
    print('the two views differ in %.2f of the pixels' % differing)
    if differing < 0.3:
        raise Failure('the world camera\'s view is hardly different from the player\'s')


if __name__ == '__main__':
    try:
        main(os.path.abspath(sys.argv[1]), sys.argv[2])
    except Failure as failure:
        print('FAILED: %s' % failure)
        sys.exit(1)
    print('run screenshots: both views drawn')
