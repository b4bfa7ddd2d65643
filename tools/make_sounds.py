#!/usr/bin/env python3
"""Writes the game's sounds, Persistence/Sounds/*.wav, from nothing but arithmetic.

    python3 tools/make_sounds.py              writes into Persistence/Sounds
    python3 tools/make_sounds.py --out DIR    writes into DIR (the check compares the two)
    python3 tools/make_sounds.py --report     prints each sound's loudness, peak and length

Every sound is mono 16-bit PCM. Each one-shot rises from silence through a short attack and
ends on a fade to exactly zero, so it neither starts nor stops with a click; the two ambient
loops are built from whole cycles and circular noise, so their end joins their start.

Loudness is measured the way broadcast meters do (K-weighted mean square, ITU-R BS.1770),
over the loudest 100 ms window for a one-shot and over the whole loop for an ambience. Each
sound is scaled to its target below: the effects sit within a few dB of each other, the two
ambiences 15 to 20 dB under them. The same bytes come out on every run and every machine.
"""
import argparse
import math
import os
import struct
import sys

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
SOUNDS_DIR = os.path.join(os.path.dirname(TOOLS_DIR), 'Persistence', 'Sounds')

EFFECT_RATE = 22050
AMBIENCE_RATE = 16000
LOOP_SECONDS = 5.0
WINDOW_SECONDS = 0.1

# Target loudness (LUFS) of every sound. The soft ones (tick, bump, sparkle) sit a few dB under
# the collects and the fanfare a little over them; the ambiences far under everything.
TARGETS = {
    'jump': -21.0,
    'heart': -20.0,
    'diamond': -20.0,
    'sparkle': -23.0,
    'bump': -22.0,
    'win': -19.0,
    'tick': -24.0,
    'day': -39.0,
    'night': -39.0,
}
AMBIENCES = ('day', 'night')
PEAK_LIMIT = 10 ** (-1.0 / 20)  # -1 dBFS: nothing comes near the top of the range


# ---------------------------------------------------------------------------------------------
# Building blocks


class Noise:
    """A small xorshift generator: the same numbers on every Python and every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0  # -1 .. 1

    def uniform(self, lo, hi):
        return lo + (hi - lo) * (self.next() + 1.0) / 2.0


def silence(seconds, rate):
    return [0.0] * int(round(seconds * rate))


def smooth_step(x):
    """0 to 1 along half a cosine: an edge without a corner."""
    if x <= 0.0:
        return 0.0
    if x >= 1.0:
        return 1.0
    return 0.5 - 0.5 * math.cos(math.pi * x)


def envelope(t, length, attack, decay):
    """Raised-cosine attack, exponential decay with time constant `decay`, and a fade over the
    last fifth (at least 10 ms) that ends at exactly zero."""
    release = max(0.01, 0.2 * length)
    rise = smooth_step(t / attack)
    fall = math.exp(-max(0.0, t - attack) / decay)
    tail = smooth_step((length - t) / release)
    return rise * fall * tail


def add_tone(out, rate, start, length, partials, attack, decay, glide=None, vibrato=0.0):
    """Adds a note at `start` seconds: partials are (frequency, amplitude, decay factor); with
    `glide`, the frequency slides exponentially to glide times its start over the note."""
    first = int(round(start * rate))
    count = int(round(length * rate))
    phases = [0.0] * len(partials)
    for n in range(count):
        i = first + n
        if i >= len(out):
            break
        t = n / rate
        bend = glide ** (t / length) if glide else 1.0
        wobble = 1.0 + vibrato * math.sin(2 * math.pi * 5.5 * t)
        value = 0.0
        for k, (frequency, amplitude, decay_factor) in enumerate(partials):
            phases[k] += 2 * math.pi * frequency * bend * wobble / rate
            value += amplitude * math.sin(phases[k]) * envelope(t, length, attack, decay * decay_factor)
        out[i] += value


def low_pass(samples, rate, cutoff, circular=False):
    """One-pole low-pass; `circular` runs it twice round a loop so its end flows into its start."""
    a = math.exp(-2 * math.pi * cutoff / rate)
    y = 0.0
    if circular:
        for x in samples:
            y = (1 - a) * x + a * y
    out = []
    for x in samples:
        y = (1 - a) * x + a * y
        out.append(y)
    return out


def whole_cycles(frequency, seconds):
    """The frequency nearest to `frequency` that fits a whole number of cycles in the loop."""
    return max(1, round(frequency * seconds)) / seconds


# ---------------------------------------------------------------------------------------------
# The sounds


def jump():
    """A soft upward whoop: a pure sine gliding up an octave, staying under the heart's notes."""
    rate, length = EFFECT_RATE, 0.28
    out = silence(length, rate)
    add_tone(out, rate, 0.0, length, [(290.0, 1.0, 1.0)], 0.012, 0.12, glide=2.1)
    return rate, out


def heart():
    """Warm and round: two notes a major third apart (C5, E5), soft harmonics, slow decay."""
    rate, length = EFFECT_RATE, 0.62
    out = silence(length, rate)
    warm = [(1.0, 1.0, 1.0), (2.0, 0.3, 0.6), (3.0, 0.12, 0.4)]
    for start, root in ((0.0, 523.25), (0.09, 659.26)):
        add_tone(out, rate, start, length - start, [(root * r, a, d) for r, a, d in warm], 0.008, 0.2)
    return rate, out


def diamond():
    """Bright and glassy: a bell a ninth and more above the heart (F#6, C#7), none of its
    partials on one of the heart's, with inharmonic partials that die away faster."""
    rate, length = EFFECT_RATE, 0.6
    out = silence(length, rate)
    bell = [(1.0, 1.0, 1.0), (2.76, 0.35, 0.45), (5.4, 0.12, 0.25)]
    for start, root in ((0.0, 1479.98), (0.07, 2217.46)):
        partials = [(root * r, a, d) for r, a, d in bell if root * r < 0.45 * rate]
        add_tone(out, rate, start, length - start, partials, 0.003, 0.16)
    return rate, out


def sparkle():
    """The burst: a spray of tiny high pings, scattered in time and pitch, thinning out."""
    rate, length = EFFECT_RATE, 0.9
    out = silence(length, rate)
    noise = Noise(7)
    for k in range(16):
        start = 0.02 + 0.6 * (k / 16.0) ** 1.3 + noise.uniform(0.0, 0.02)
        frequency = noise.uniform(2600.0, 5200.0)
        level = 0.9 * (1.0 - k / 20.0)
        add_tone(out, rate, start, 0.09, [(frequency, level, 1.0)], 0.002, 0.025)
    return rate, out


def bump():
    """A soft thud: a low sine falling in pitch under a short breath of darkened noise."""
    rate, length = EFFECT_RATE, 0.22
    out = silence(length, rate)
    add_tone(out, rate, 0.0, length, [(140.0, 1.0, 1.0), (280.0, 0.3, 0.5)], 0.004, 0.06, glide=0.55)
    noise = Noise(11)
    thump = low_pass([noise.next() for _ in range(int(0.05 * rate))], rate, 600.0)
    for n, x in enumerate(thump):
        out[n] += 0.8 * x * envelope(n / rate, 0.05, 0.002, 0.012)
    return rate, out


def win():
    """A short fanfare: C5, E5, G5 rising, then the C major chord with C6 on top, held and fading."""
    rate, length = EFFECT_RATE, 1.75
    out = silence(length, rate)
    brass = [(1.0, 1.0, 1.0), (2.0, 0.45, 0.7), (3.0, 0.25, 0.5), (4.0, 0.1, 0.4)]
    for start, root in ((0.0, 523.25), (0.13, 659.26), (0.26, 783.99)):
        add_tone(out, rate, start, 0.3, [(root * r, 0.8 * a, d) for r, a, d in brass], 0.012, 0.18)
    for root in (523.25, 659.26, 783.99, 1046.5):
        add_tone(out, rate, 0.42, length - 0.42, [(root * r, 0.5 * a, d) for r, a, d in brass], 0.02, 0.6,
                 vibrato=0.003)
    return rate, out


def tick():
    """A soft click with a pitch: 40 ms of a high sine, quickly gone."""
    rate, length = EFFECT_RATE, 0.045
    out = silence(length, rate)
    add_tone(out, rate, 0.0, length, [(1900.0, 1.0, 1.0), (3800.0, 0.2, 0.5)], 0.002, 0.012)
    return rate, out


def pad(rate, seconds, notes, breath_depth):
    """Whole-cycle sines that swell and ebb at whole cycles of the loop."""
    count = int(round(seconds * rate))
    out = [0.0] * count
    for k, (frequency, amplitude) in enumerate(notes):
        f = whole_cycles(frequency, seconds)
        swell_cycles = 1 + k % 3
        for n in range(count):
            t = n / rate
            swell = 1.0 - breath_depth * (0.5 + 0.5 * math.cos(2 * math.pi * swell_cycles * t / seconds + k))
            out[n] += amplitude * swell * math.sin(2 * math.pi * f * t)
    return out


def wind(rate, seconds, seed, cutoff, level):
    """Darkened noise that rises and falls once a loop; circular, so it loops without a seam."""
    count = int(round(seconds * rate))
    noise = Noise(seed)
    raw = [noise.next() for _ in range(count)]
    soft = low_pass(low_pass(raw, rate, cutoff, circular=True), rate, cutoff, circular=True)
    return [level * x * (0.6 + 0.4 * math.sin(2 * math.pi * n / count)) for n, x in enumerate(soft)]


def day():
    """Day: a warm open G major chord breathing slowly over a light breeze, two far birds."""
    rate, seconds = AMBIENCE_RATE, LOOP_SECONDS
    out = pad(rate, seconds, [(196.0, 1.0), (293.66, 0.7), (493.88, 0.35), (587.33, 0.2)], 0.5)
    breeze = wind(rate, seconds, 3, 900.0, 6.0)
    out = [a + b for a, b in zip(out, breeze)]
    for start, base in ((1.1, 2900.0), (3.4, 3300.0)):
        for hop in range(3):
            add_tone(out, rate, start + 0.11 * hop, 0.07, [(base + 180.0 * hop, 0.25, 1.0)], 0.01, 0.03,
                     glide=1.15)
    return rate, out


def night():
    """Night: a low A minor chord, darker and stiller, and crickets chirping in threes."""
    rate, seconds = AMBIENCE_RATE, LOOP_SECONDS
    out = pad(rate, seconds, [(110.0, 1.0), (164.81, 0.7), (261.63, 0.4)], 0.35)
    breeze = wind(rate, seconds, 5, 400.0, 4.0)
    out = [a + b for a, b in zip(out, breeze)]
    for k in range(6):
        start = 0.3 + 0.8 * k
        for pulse in range(3):
            add_tone(out, rate, start + 0.045 * pulse, 0.02, [(4400.0, 0.12, 1.0)], 0.003, 0.008)
    return rate, out


SOUNDS = {'jump': jump, 'heart': heart, 'diamond': diamond, 'sparkle': sparkle, 'bump': bump, 'win': win,
          'tick': tick, 'day': day, 'night': night}


# ---------------------------------------------------------------------------------------------
# Loudness (ITU-R BS.1770 K-weighting: a high shelf, then a high-pass, at any sample rate)


def biquad(samples, b, a):
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in samples:
        y = b[0] * x + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def k_weighted(samples, rate):
    gain_db, f0, q = 3.999843853973347, 1681.974450955533, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain_db / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf_b = [(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0]
    shelf_a = [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    pass_a = [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    return biquad(biquad(samples, shelf_b, shelf_a), [1.0, -2.0, 1.0], pass_a)


def lufs(mean_square):
    return -0.691 + 10 * math.log10(max(mean_square, 1e-20))


def loudness(samples, rate, whole=False):
    """LUFS over the whole sound, or over its loudest 100 ms window (10 ms hops)."""
    weighted = k_weighted(samples, rate)
    squares = [x * x for x in weighted]
    if whole:
        return lufs(sum(squares) / len(squares))
    window = int(WINDOW_SECONDS * rate)
    hop = int(0.01 * rate)
    if len(squares) <= window:
        return lufs(sum(squares) / window)
    best = 0.0
    for start in range(0, len(squares) - window + 1, hop):
        best = max(best, sum(squares[start:start + window]))
    return lufs(best / window)


def measure(name, samples, rate):
    return loudness(samples, rate, whole=name in AMBIENCES)


# ---------------------------------------------------------------------------------------------
# Writing


def normalised(name, rate, samples):
    gain = 10 ** ((TARGETS[name] - measure(name, samples, rate)) / 20)
    scaled = [gain * x for x in samples]
    peak = max(abs(x) for x in scaled)
    if peak > PEAK_LIMIT:
        raise ValueError('%s: peak %.2f dBFS at its target loudness' % (name, 20 * math.log10(peak)))
    return scaled


def wav_bytes(rate, samples):
    pcm = struct.pack('<%dh' % len(samples), *(int(round(x * 32767)) for x in samples))
    fmt = struct.pack('<HHIIHH', 1, 1, rate, rate * 2, 2, 16)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', len(pcm)) + pcm
    return b'RIFF' + struct.pack('<I', len(body)) + body


def read_wav(path):
    """(rate, samples in -1..1) of a file written by wav_bytes."""
    with open(path, 'rb') as f:
        data = f.read()
    rate = struct.unpack('<I', data[24:28])[0]
    size = struct.unpack('<I', data[40:44])[0]
    return rate, [s / 32767.0 for s in struct.unpack('<%dh' % (size // 2), data[44:44 + size])]


def build(name):
    rate, samples = SOUNDS[name]()
    return rate, normalised(name, rate, samples)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--out', default=SOUNDS_DIR, help='folder to write into')
    parser.add_argument('--report', action='store_true', help='print loudness, peak and length')
    args = parser.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    for name in SOUNDS:
        rate, samples = build(name)
        with open(os.path.join(args.out, name + '.wav'), 'wb') as f:
            f.write(wav_bytes(rate, samples))
        if args.report:
            peak = max(abs(x) for x in samples)
            print('%-8s %6.1f LUFS  peak %6.1f dBFS  %.2f s' % (name, measure(name, samples, rate),
                                                               20 * math.log10(peak), len(samples) / rate))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
