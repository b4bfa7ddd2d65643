#!/usr/bin/env python3
"""P pauses the real game: the world stands still while the frame goes on drawing.

Usage: aids_pause.py VELMORA_BINARY [OUTPUT_DIR]

From the world camera, which sees the sun, the moon, the spinning items and the water: two
pictures 3 s apart while paused are the same; after P again the sky moves. The exit state
line shows that the round's clock and the sky's angles did not count the pause, so the game
went on from where it stopped, without a leap. On failure the pictures are kept in OUTPUT_DIR.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_driver import (EXIT_TIMEOUT, PAUSE_NOTICE_ROWS, Console, Failure, capture_window,  # noqa: E402
                         differing_rows, display, find_window, parse_state, pause_notice_shown, press_until,
                         share_differing, start_game, wait_for_first_frame, world_camera_shown, xdotool)

PAUSED_APART = 3.0    # seconds between the two paused pictures
NOTICE_ROWS = PAUSE_NOTICE_ROWS
SLACK = 2.5           # seconds: key latency, a frame or two, the first frame's own time


def play(process, console, workdir):
    started = time.monotonic()
    window = find_window(process)
    wait_for_first_frame(window, os.path.join(workdir, "first.ppm"))
    first = capture_window(window, os.path.join(workdir, "first.ppm"))
    world = press_until(window, "c", os.path.join(workdir, "world.ppm"), world_camera_shown(first),
                        "the world camera")
    paused_at = time.monotonic()
    press_until(window, "p", os.path.join(workdir, "paused-a.ppm"), pause_notice_shown(world), "the pause notice")
    still_a = capture_window(window, os.path.join(workdir, "paused-a.ppm"))
    time.sleep(PAUSED_APART)
    still_b = capture_window(window, os.path.join(workdir, "paused-b.ppm"))
    changed = share_differing(still_a, still_b)
    if changed > 0.001:
        raise Failure("the paused picture changed over %g s (%.2f%% of the pixels, rows %s)"
                      % (PAUSED_APART, 100 * changed, differing_rows(still_a, still_b)))

    went_on_at = time.monotonic()
    press_until(window, "p", os.path.join(workdir, "going-on.ppm"),
                lambda p: share_differing(still_b, p, skip_rows=NOTICE_ROWS) >= 0.002,
                "the sky moving again")

    xdotool("key", "--window", window, "Escape")
    status = process.wait(timeout=EXIT_TIMEOUT)
    ended = time.monotonic()
    console.finish()
    if status != 0:
        raise Failure("exit status %d after Esc" % status)
    lines = [line for line in console.out if line.startswith("state ")]
    if not lines:
        raise Failure("no state line at exit")
    state = parse_state(lines[-1])
    pause = went_on_at - paused_at
    played = ended - started - pause
    if state["paused"] != "0":
        raise Failure("still paused at exit after a second P")
    if float(state["roundSeconds"]) > played + SLACK:
        raise Failure("the round's clock counted the pause: %s s of a run of %.1f s with %.1f s paused"
                      % (state["roundSeconds"], ended - started, pause))
    # The sky turns at rotationSpeed radians a second from 1.0 (sun and moon, items, water half as fast).
    for angle, rate in [("orbitAngle", 0.5), ("spinAngle", 0.5), ("waterAngle", 0.25)]:
        turned = (float(state[angle]) - 1.0) / rate
        if turned > played + SLACK:
            raise Failure("%s leapt over the pause: %.1f s of turn in %.1f s of play" % (angle, turned, played))
    print("paused for %.1f s: picture still, round clock %s s and the sky's turn within the %.1f s of play"
          % (pause, state["roundSeconds"], played))


def main():
    game_binary = sys.argv[1]
    output_dir = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else ".")
    workdir = tempfile.mkdtemp(prefix="velmora-pause-")
    with display():
        process = start_game(game_binary, extra_env={"VELMORA_STATE_REPORT": "1"})
        console = Console(process)
        try:
            play(process, console, workdir)
        except (Failure, subprocess.SubprocessError, OSError) as e:
            print("FAILED: %s (pictures in %s)" % (e, output_dir))
            console.dump()
            subprocess.run(["cp", "-r", workdir, output_dir])
            if process.poll() is None:
                process.kill()
            return 1
    shutil.rmtree(workdir)
    return 0


if __name__ == "__main__":
    sys.exit(main())
