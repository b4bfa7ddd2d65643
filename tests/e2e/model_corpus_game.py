#!/usr/bin/env python3
"""Starts the real game in crafted data folders of the model corpus and plays it to Esc.

Usage: model_corpus_game.py VELMORA_BINARY CORPUS_DIR [CASE...]

CORPUS_DIR is written by tools/make_model_corpus.py. For each case (by default one for every
kind of file the importer once crashed or hung on, plus resource and pipe cases) the game is
started with the case's folder as its working directory, on the display in DISPLAY or on a
virtual one started here. It must reach its frame loop (F1 prints the key help), end with
status 0 after Esc, and have said the case's line naming the file on the case's stream.
"""
import os
import subprocess
import sys
import time

import keys_and_console as game_console

CASES = [
    "good", "diamond-line-elements", "heart-with-line-elements", "mtl-map-before-newmtl",
    "mtl-bump-before-newmtl", "mtl-unknown-before-newmtl", "cube-ply-bad-header", "cube-off",
    "cube-ac3d", "cube-ply", "cube-ase-no-vertices", "crate-huge-bmp", "heart-map-huge-bmp",
    "shader-urandom", "model-fifo", "world-is-a-directory", "world-far-away",
]


def read_manifest(corpus):
    manifest = {}
    with open(os.path.join(corpus, "cases.tsv")) as f:
        for line in f:
            name, stream, expected = line.rstrip("\n").split("\t", 2)
            manifest[name] = (stream, expected)
    return manifest


def wait_for_line(console, lines, wanted, timeout):
    deadline = time.monotonic() + timeout
    with console.changed:
        while not any(line == wanted for line in lines):
            left = deadline - time.monotonic()
            if left <= 0:
                raise game_console.Failure("waited %d s for %r" % (timeout, wanted))
            console.changed.wait(left)


def run_case(game, folder, stream, expected, env):
    process = subprocess.Popen([game], cwd=folder, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, env=env)
    console = game_console.Console(process)
    try:
        window = game_console.find_window(process)
        game_console.xdotool("key", "--window", window, "F1")
        wait_for_line(console, console.out, game_console.HELP_FLUSHED[0], game_console.START_TIMEOUT)
        game_console.xdotool("key", "--window", window, "Escape")
        try:
            status = process.wait(timeout=game_console.EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise game_console.Failure("the game still runs %d s after Esc" % game_console.EXIT_TIMEOUT)
        console.finish()
        if status != 0:
            raise game_console.Failure("exit status %d after Esc, expected 0" % status)
        if stream == "none":
            if console.err:
                raise game_console.Failure("unexpected standard error: %r" % console.err[0])
        else:
            lines = console.err if stream == "err" else console.out
            if not any(line.startswith(expected) for line in lines):
                raise game_console.Failure("no line starting %r on standard %s"
                                           % (expected, "error" if stream == "err" else "output"))
    except (game_console.Failure, subprocess.SubprocessError) as e:
        if process.poll() is None:
            process.kill()
            process.wait()
        console.finish()
        console.dump()
        return str(e)
    return None


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    game = os.path.abspath(sys.argv[1])
    corpus = os.path.abspath(sys.argv[2])
    names = sys.argv[3:] or CASES
    manifest = read_manifest(corpus)
    xvfb = None
    if not os.environ.get("DISPLAY"):
        xvfb, os.environ["DISPLAY"] = game_console.start_virtual_display()
    env = dict(os.environ)
    if os.environ.get("VELMORA_PRELOAD"):  # sanitizer runtime for the game only
        env["LD_PRELOAD"] = os.environ["VELMORA_PRELOAD"]
    failures = 0
    try:
        for name in names:
            stream, expected = manifest[name]
            problem = run_case(game, os.path.join(corpus, name), stream, expected, env)
            print("%s: %s" % (name, "ok" if problem is None else "FAILED: " + problem), flush=True)
            failures += problem is not None
    finally:
        if xvfb is not None:
            xvfb.terminate()
            xvfb.wait()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
