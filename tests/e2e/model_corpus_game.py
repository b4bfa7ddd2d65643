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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_driver as driver  # noqa: E402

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
                raise driver.Failure("waited %d s for %r" % (timeout, wanted))
            console.changed.wait(left)


def run_case(game, folder, stream, expected):
    process = driver.start_game(game, cwd=folder)
    console = driver.Console(process)
    try:
        window = driver.find_window(process)
        driver.xdotool("key", "--window", window, "F1")
        wait_for_line(console, console.out, driver.HELP_FLUSHED[0], driver.START_TIMEOUT)
        driver.xdotool("key", "--window", window, "Escape")
        driver.wait_for_clean_exit(process, console)
        if stream == "none":
            if console.err:
                raise driver.Failure("unexpected standard error: %r" % console.err[0])
        else:
            lines = console.err if stream == "err" else console.out
            if not any(line.startswith(expected) for line in lines):
                raise driver.Failure("no line starting %r on standard %s"
                                     % (expected, "error" if stream == "err" else "output"))
    except (driver.Failure, subprocess.SubprocessError) as e:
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
    game = sys.argv[1]
    corpus = os.path.abspath(sys.argv[2])
    names = sys.argv[3:] or CASES
    manifest = read_manifest(corpus)
    failures = 0
    with driver.display():
        for name in names:
            stream, expected = manifest[name]
            problem = run_case(game, os.path.join(corpus, name), stream, expected)
            print("%s: %s" % (name, "ok" if problem is None else "FAILED: " + problem), flush=True)
            failures += problem is not None
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
