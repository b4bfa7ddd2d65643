#!/usr/bin/env python3
"""Plays the real game with an input storm for a set time, then checks it ends and is sane.

Usage: input_storm.py VELMORA_BINARY SECONDS [OUTPUT_DIR] [--seed N]

Runs the game from the current directory (the repository root) on the display in DISPLAY or
on a virtual one started here, and for SECONDS drives its window through the X server as a
frantic player would: random key presses, W/A/S/D/Space held together, N and F10 hammered,
C and V flipped about every frame, mouse bursts of thousands of pixels, button storms, and
the window hidden and shown again. Then every key and button is let go and Esc is pressed.

The run fails on a crash, on any exit status but 0, on any line on standard error, on any
console line that no key could have asked for, and on an insane end state, which the game
prints when VELMORA_STATE_REPORT is set: camera and planet angles must be finite, the pitch
within its limit, the counts within 0..10 and equal to the items alive, the rotation speed
within 0..1 in quarter steps, and the jump consistent with the player's height.
"""
import argparse
import math
import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_driver as driver  # noqa: E402

TAP_KEYS = ["w", "a", "s", "d", "space", "shift+space", "n", "b", "c", "v", "F1", "F2", "F3", "F4",
            "F5", "F6", "F7", "F8", "F9", "F10"]
HELD_KEYS = ["w", "a", "s", "d", "space", "shift", "n", "c", "v", "F10"]
PITCH_LIMIT = 89.0  # degrees
HIDE_EVERY_SECONDS = 15.0  # the window leaves the screen at least this often


def allowed_lines():
    lines = set(driver.HELP_FLUSHED + driver.HELP_TAIL)
    for _, first, second in driver.TOGGLES:
        lines.update((first, second))
    return lines


def burst(rng):
    """One random stretch of play as xdotool's chained commands."""
    kind = rng.choice(["taps", "chord", "hammer", "flip", "mouse", "buttons"])
    if kind == "taps":
        cmds = []
        for _ in range(rng.randint(5, 20)):
            cmds += ["key", "--delay", "0", rng.choice(TAP_KEYS)]
        return cmds
    if kind == "chord":
        held = rng.sample(["w", "a", "s", "d", "space"], rng.randint(2, 5))
        return (["keydown"] + held + ["sleep", "%.2f" % rng.uniform(0.1, 0.8)] + ["keyup"] + held)
    if kind == "hammer":
        keys = [rng.choice(["n", "F10"]) for _ in range(rng.randint(10, 40))]
        return ["key", "--delay", "1"] + keys
    if kind == "flip":
        cmds = []
        for _ in range(rng.randint(5, 20)):
            cmds += ["key", "--delay", "0", "c", "sleep", "0.02", "key", "--delay", "0", "v", "sleep", "0.02"]
        return cmds
    if kind == "mouse":
        cmds = []
        for _ in range(rng.randint(5, 30)):
            cmds += ["mousemove_relative", "--", str(rng.randint(-3000, 3000)), str(rng.randint(-3000, 3000))]
        return cmds
    button = rng.choice(["1", "3"])
    return ["click", "--repeat", str(rng.randint(5, 40)), "--delay", "2", button]


def hide_and_show(window):
    """The window leaves the screen for a moment and comes back, as minimising does."""
    driver.xdotool("windowunmap", "--sync", window)
    time.sleep(0.5)
    driver.xdotool("windowmap", "--sync", window)
    driver.xdotool("windowfocus", "--sync", window)


def release_everything():
    driver.xdotool("keyup", *HELD_KEYS)
    driver.xdotool("mouseup", "1", "mouseup", "3")


def storm(window, seconds, rng, process):
    deadline = time.monotonic() + seconds
    hide_every = min(HIDE_EVERY_SECONDS, seconds / 3.0)
    next_hide = time.monotonic() + hide_every
    bursts = 0
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise driver.Failure("the game ended with status %d during the storm" % process.returncode)
        # Focus first in the same call: the storm's input must reach the game's window alone.
        driver.xdotool("windowfocus", "--sync", window, *burst(rng), timeout=120)
        bursts += 1
        if time.monotonic() >= next_hide:
            hide_and_show(window)
            next_hide += hide_every
    release_everything()
    return bursts


def numbers(state, key):
    return [float(v) for v in state[key].split(",")]


def check_state(state):
    """Every reason the end state is insane; empty when it is sane."""
    problems = []
    for key in ["yaw", "pitch", "zoom", "position", "front", "worldAngleX", "worldAngleZ", "orbitAngle",
                "waterAngle", "spinAngle", "rotationSpeed", "playerHeight", "groundHeight", "jumpPeak",
                "deltaTime"]:
        if not all(math.isfinite(v) for v in numbers(state, key)):
            problems.append("%s is not finite: %s" % (key, state[key]))
    if problems:
        return problems
    if abs(float(state["pitch"])) > PITCH_LIMIT:
        problems.append("pitch %s beyond %g" % (state["pitch"], PITCH_LIMIT))
    if abs(math.hypot(*numbers(state, "front")) - 1.0) > 1e-3:
        problems.append("front %s is not a unit vector" % state["front"])
    for kind in ["hearts", "diamonds"]:
        left, alive = int(state[kind + "Left"]), int(state[kind + "Alive"])
        if not 0 <= left <= 10 or left != alive:
            problems.append("%sLeft %d with %d alive" % (kind, left, alive))
    speed = float(state["rotationSpeed"])
    if not 0.0 <= speed <= 1.0 or abs(speed * 4 - round(speed * 4)) > 1e-6:
        problems.append("rotationSpeed %g outside 0..1 in quarter steps" % speed)
    # The storm starts the game in the repository root, which holds the data itself.
    if os.path.realpath(state.get("dataFolder", "")) != os.path.realpath(os.getcwd()):
        problems.append("data folder %r, started in %r" % (state.get("dataFolder"), os.getcwd()))
    height, ground, peak = (float(state[k]) for k in ["playerHeight", "groundHeight", "jumpPeak"])
    step = float(state["deltaTime"]) + 1e-4  # a jump overshoots its ends by at most one frame's step
    if state["jumping"] == "0":
        if height != ground or state["jumpFalling"] != "0":
            problems.append("standing, yet height %g, ground %g, falling %s"
                            % (height, ground, state["jumpFalling"]))
    elif not ground - step <= height <= peak + step:
        problems.append("jumping at height %g outside %g..%g" % (height, ground, peak))
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("seconds", type=float)
    parser.add_argument("output_dir", nargs="?", default=".")
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    print("storm: %g s, seed %d" % (args.seconds, seed), flush=True)

    with driver.display():
        return play_storm(args, seed, rng)


def play_storm(args, seed, rng):
    process = driver.start_game(args.game, extra_env={"VELMORA_STATE_REPORT": "1"})
    console = driver.Console(process)
    try:
        window = driver.find_window(process)
        # The key help shows that the frame loop runs before the storm starts.
        driver.xdotool("key", "--window", window, "F1")
        console.expect(driver.HELP_FLUSHED[0], driver.START_TIMEOUT)
        bursts = storm(window, args.seconds, rng, process)
        driver.xdotool("windowfocus", "--sync", window)
        driver.xdotool("key", "Escape")
        driver.wait_for_clean_exit(process, console)
        console.check_errors()
        allowed = allowed_lines()
        states = [line for line in console.out if line.startswith("state ")]
        strange = [line for line in console.out if line not in allowed and not line.startswith("state ")]
        if strange:
            raise driver.Failure("a line no key asks for: %r" % strange[0])
        if len(states) != 1:
            raise driver.Failure("%d state lines at exit, expected 1" % len(states))
        problems = check_state(driver.parse_state(states[0]))
        if problems:
            raise driver.Failure("insane end state: " + "; ".join(problems))
    except (driver.Failure, subprocess.SubprocessError) as e:
        driver.report_failure("(seed %d) %s" % (seed, e), process, console, args.output_dir,
                              "input_storm_failure")
        return 1
    print("storm survived: %d bursts in %g s, %d console lines, exit status 0, sane state:"
          % (bursts, args.seconds, len(console.out)))
    print("  " + states[0])
    return 0


if __name__ == "__main__":
    sys.exit(main())
