#!/usr/bin/env python3
"""Checks the committed sounds: exactly what tools/make_sounds.py writes, and fit to be heard.

    python3 tools/check_sounds.py                 every check
    python3 tools/check_sounds.py reproducible    committed files == generator output
    python3 tools/check_sounds.py balance         loudness, clipping, clicks, loop seams, size

Exit status 0 when every check passes; each failure is printed on its own line.
"""
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sounds  # noqa: E402
from data_checks import run_checks  # noqa: E402

EFFECT_SPREAD_DB = 6.0          # the loudest and the softest effect at most this far apart
AMBIENCE_BELOW_DB = (15.0, 20.0)  # each ambience this far under the effects' mean loudness
CLIP = 10 ** (-0.5 / 20)        # no sample within half a dB of full scale
EDGE = 2.0 / 32767              # a one-shot starts and ends at silence, to a step of rounding
TOTAL_BYTES = 700 * 1024        # all sounds together, well under a megabyte


def committed(name):
    return os.path.join(make_sounds.SOUNDS_DIR, name + '.wav')


def check_reproducible():
    problems = []
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([sys.executable, make_sounds.__file__, '--out', out],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            return ['make_sounds.py failed: %s' % run.stderr.strip()]
        for file_name in sorted(os.listdir(out)):
            path = os.path.join(make_sounds.SOUNDS_DIR, file_name)
            if not os.path.exists(path):
                problems.append('%s is not committed; run python3 tools/make_sounds.py' % file_name)
                continue
            with open(os.path.join(out, file_name), 'rb') as fresh, open(path, 'rb') as kept:
                if fresh.read() != kept.read():
                    problems.append('%s differs from the generator output; run python3 tools/make_sounds.py'
                                    % file_name)
    return problems


def largest_step(samples):
    return max(abs(b - a) for a, b in zip(samples, samples[1:]))


def shape_problems(name, rate, samples):
    problems = []
    peak = max(abs(x) for x in samples)
    if peak >= CLIP:
        problems.append('%s: peak %.2f dBFS clips' % (name, 20 * math.log10(peak)))
    if name in make_sounds.AMBIENCES:
        # The jump from the last sample back to the first is no larger than the loop's own steps.
        seam = abs(samples[0] - samples[-1])
        if seam > largest_step(samples):
            problems.append('%s: the loop seam jumps by %.4f, its largest step is %.4f'
                            % (name, seam, largest_step(samples)))
        if abs(len(samples) / rate - make_sounds.LOOP_SECONDS) > 1e-3:
            problems.append('%s: %.3f s long, the loop is %.1f s' % (name, len(samples) / rate, make_sounds.LOOP_SECONDS))
    else:
        if abs(samples[0]) > EDGE or abs(samples[-1]) > EDGE:
            problems.append('%s: starts at %.4f and ends at %.4f, not at silence' % (name, samples[0], samples[-1]))
        # An attack, not a click: the first millisecond stays well under the sound's peak.
        onset = max(abs(x) for x in samples[:max(1, rate // 1000)])
        if onset > 0.5 * peak:
            problems.append('%s: reaches %.0f%% of its peak within 1 ms' % (name, 100 * onset / peak))
    return problems


def check_balance():
    problems = []
    effects, ambiences = {}, {}
    total = 0
    for name in make_sounds.SOUNDS:
        path = committed(name)
        if not os.path.exists(path):
            problems.append('%s is missing' % path)
            continue
        total += os.path.getsize(path)
        rate, samples = make_sounds.read_wav(path)
        level = make_sounds.measure(name, samples, rate)
        (ambiences if name in make_sounds.AMBIENCES else effects)[name] = level
        problems += shape_problems(name, rate, samples)
    if total > TOTAL_BYTES:
        problems.append('the sounds take %d bytes, more than %d' % (total, TOTAL_BYTES))
    if effects:
        loudest, softest = max(effects, key=effects.get), min(effects, key=effects.get)
        if effects[loudest] - effects[softest] > EFFECT_SPREAD_DB:
            problems.append('effects %s (%.1f LUFS) and %s (%.1f LUFS) are more than %.0f dB apart'
                            % (loudest, effects[loudest], softest, effects[softest], EFFECT_SPREAD_DB))
        mean = sum(effects.values()) / len(effects)
        for name, level in ambiences.items():
            below = mean - level
            if not AMBIENCE_BELOW_DB[0] <= below <= AMBIENCE_BELOW_DB[1]:
                problems.append('%s is %.1f dB under the effects, not %.0f to %.0f'
                                % (name, below, AMBIENCE_BELOW_DB[0], AMBIENCE_BELOW_DB[1]))
    return problems


CHECKS = {'reproducible': check_reproducible, 'balance': check_balance}


def main(argv):
    return run_checks('check_sounds.py', CHECKS, argv)


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
