#!/usr/bin/env python3
"""Starts the real game in crafted data folders of the model corpus and plays it to Esc.

Usage: model_corpus_game.py VELMORA_BINARY CORPUS_DIR [CASE...]

The game's peak resident memory in each case is read just before Esc and printed; outside the
sanitizers it must stay under PEAK_LIMIT_MIB.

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
    # Budgets and bounds: each within the memory limit below, with its line.
    "font-bitmap-only", "font-units-per-em-16", "heart-64-corner-faces", "heart-million-triangles",
    "heart-vertex-index-out-of-range", "diamond-256-groups-without-normals", "cube-byte-order-mark",
    "heart-mtllib-outside", "heart-map-outside", "crate-png-bomb", "heart-40-large-textures",
]

# The most memory the game may hold at its peak in any case (its own data takes about a third);
# under the sanitizers' preload their shadow memory comes on top, so the limit is not held there.
PEAK_LIMIT_MIB = 600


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


def peak_resident_mib(process):
    with open("/proc/%d/status" % process.pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) // 1024
    raise driver.Failure("no VmHWM for the game's process")


def run_case(game, folder, stream, expected):
    process = driver.start_game(game, cwd=folder)
    console = driver.Console(process)
    try:
        window = driver.find_window(process)
        driver.xdotool("key", "--window", window, "F1")
        wait_for_line(console, console.out, driver.HELP_FLUSHED[0], driver.START_TIMEOUT)
        peak = peak_resident_mib(process)
        driver.xdotool("key", "--window", window, "Escape")
        driver.wait_for_clean_exit(process, console)
        print("%s: peak resident %d MiB" % (os.path.basename(folder), peak), flush=True)
        if not os.environ.get("VELMORA_PRELOAD") and peak >= PEAK_LIMIT_MIB:
            raise driver.Failure("peak resident %d MiB, the limit is %d MiB" % (peak, PEAK_LIMIT_MIB))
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
