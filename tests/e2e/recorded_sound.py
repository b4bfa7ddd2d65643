"""Reading what OpenAL Soft's wave writer recorded: the file (WAVE_FORMAT_EXTENSIBLE, float or
integer samples), its loudness over time and the dominant frequency of a stretch of it.
"""
import array
import cmath
import math
import struct

FLOAT_TAG, PCM_TAG, EXTENSIBLE_TAG = 3, 1, 0xFFFE
STEP = 0.01  # seconds per loudness frame


class Recording:
    """The recording as one channel (the mean of all), with its rate."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
            raise ValueError("%s is not a WAVE file" % path)
        pos, fmt, samples = 12, None, None
        while pos + 8 <= len(data):
            kind, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
            body = data[pos + 8:pos + 8 + size]
            if kind == b"fmt ":
                fmt = body
            elif kind == b"data":
                if len(body) != size:
                    raise ValueError("%s: data chunk declares %d bytes, holds %d" % (path, size, len(body)))
                samples = body
            pos += 8 + size + (size & 1)
        if fmt is None or samples is None:
            raise ValueError("%s: no fmt or data chunk" % path)
        tag, channels, self.rate = struct.unpack("<HHI", fmt[:8])
        bits = struct.unpack("<H", fmt[14:16])[0]
        if tag == EXTENSIBLE_TAG:
            tag = struct.unpack("<H", fmt[24:26])[0]  # the first two bytes of the sub-format GUID
        if tag == FLOAT_TAG and bits == 32:
            values, scale = array.array("f"), 1.0
        elif tag == PCM_TAG and bits == 16:
            values, scale = array.array("h"), 1.0 / 32768
        elif tag == PCM_TAG and bits == 32:
            values, scale = array.array("i"), 1.0 / 2147483648
        else:
            raise ValueError("%s: sample format %d with %d bits" % (path, tag, bits))
        values.frombytes(samples[:len(samples) - len(samples) % values.itemsize])
        self.mono = [scale * sum(values[i:i + channels]) / channels
                     for i in range(0, len(values) - channels + 1, channels)]
        hop = int(self.rate * STEP)
        self.levels = []  # mean square of each 10 ms frame
        for start in range(0, len(self.mono) - hop + 1, hop):
            frame = self.mono[start:start + hop]
            self.levels.append(sum(x * x for x in frame) / hop)

    def seconds(self):
        return len(self.mono) / self.rate

    def loudest(self, start, end, width=0.05):
        """dBFS of the loudest `width`-second stretch between start and end (seconds)."""
        frames = max(1, int(round(width / STEP)))
        first, last = max(0, int(start / STEP)), min(len(self.levels), int(end / STEP))
        best = 0.0
        for i in range(first, max(first + 1, last - frames + 1)):
            window = self.levels[i:i + frames]
            if window:
                best = max(best, sum(window) / len(window))
        return decibels(best)

    def typical(self, start, end):
        """dBFS of the median 10 ms frame between start and end: the floor under any event."""
        window = sorted(self.levels[max(0, int(start / STEP)):int(end / STEP)])
        return decibels(window[len(window) // 2]) if window else -200.0

    def onset_after(self, start, rise_db=12.0, floor_seconds=0.5):
        """The first time after start at which a 10 ms frame stands rise_db over the floor of
        the half second before start; None when nothing does."""
        floor = self.typical(max(0.0, start - floor_seconds), start)
        for i in range(int(start / STEP), len(self.levels)):
            if decibels(self.levels[i]) > floor + rise_db:
                return i * STEP
        return None

    def note_onset(self, frequency, amplitude, start, end, width=0.05):
        """The first time between start and end at which a `width`-second stretch holds the
        frequency at the given amplitude; None when none does."""
        size = int(width * self.rate)
        step = cmath.exp(-2j * math.pi * frequency / self.rate)
        t = max(0.0, start)
        while t < min(end, self.seconds() - width):
            first = int(t * self.rate)
            turn, total = 1.0 + 0j, 0j
            for x in self.mono[first:first + size]:
                total += x * turn
                turn *= step
            if 2 * abs(total) / size > amplitude:
                return t
            t += width / 2
        return None

    def dominant_frequency(self, start, seconds, low=60.0, high=5000.0):
        """Frequency of the strongest bin of a Hann-windowed spectrum, between low and high."""
        factor = max(1, self.rate // 11025)  # to about 11 kHz: every sound's body lies below 5 kHz
        rate = self.rate / factor
        first = int(start * self.rate)
        count = 1
        while count * 2 <= seconds * rate:
            count *= 2
        block = []
        for n in range(count):
            i = first + n * factor
            chunk = self.mono[i:i + factor]
            block.append(sum(chunk) / factor if chunk else 0.0)
        windowed = [x * (0.5 - 0.5 * math.cos(2 * math.pi * n / count)) for n, x in enumerate(block)]
        spectrum = fft(windowed)
        best, best_bin = -1.0, 0
        for k in range(1, count // 2):
            frequency = k * rate / count
            if low <= frequency <= high and abs(spectrum[k]) > best:
                best, best_bin = abs(spectrum[k]), k
        return best_bin * rate / count


def tail_samples(path, seconds):
    """The last `seconds` of a recording still being written, as one channel; [] while shorter."""
    with open(path, "rb") as f:
        head = f.read(256)
        data, fmt = head.find(b"data"), head.find(b"fmt ")
        if data < 0 or fmt < 0:
            return [], 0
        channels, rate = struct.unpack("<HI", head[fmt + 10:fmt + 16])
        frame_bytes = 4 * channels
        f.seek(0, 2)
        available = (f.tell() - data - 8) // frame_bytes
        count = int(seconds * rate)
        if available < count:
            return [], rate
        f.seek(data + 8 + (available - count) * frame_bytes)
        values = array.array("f")
        values.frombytes(f.read(count * frame_bytes))
    return [sum(values[i:i + channels]) / channels for i in range(0, len(values), channels)], rate


def loudest_in_tail(path, seconds, width=0.05):
    """dBFS of the loudest `width`-second stretch in the last `seconds` of a recording being written."""
    mono, rate = tail_samples(path, seconds)
    if not mono:
        return 0.0
    size = int(width * rate)
    return max(decibels(sum(x * x for x in mono[i:i + size]) / size) for i in range(0, len(mono) - size + 1, size))


def tone_in_tail(path, frequency, seconds=0.4):
    """Amplitude of one frequency over the last `seconds` of a recording still being written
    (float samples, as the wave writer writes them); 0 while there is not enough yet."""
    mono, rate = tail_samples(path, seconds)
    if not mono:
        return 0.0
    step = cmath.exp(-2j * math.pi * frequency / rate)
    turn, total = 1.0 + 0j, 0j
    for x in mono:
        total += x * turn
        turn *= step
    return 2 * abs(total) / len(mono)


def decibels(mean_square):
    return 10 * math.log10(max(mean_square, 1e-20))


def fft(values):
    """Radix-2 FFT of a list whose length is a power of two."""
    n = len(values)
    if n == 1:
        return [complex(values[0])]
    even, odd = fft(values[0::2]), fft(values[1::2])
    twiddled = [cmath.exp(-2j * math.pi * k / n) * odd[k] for k in range(n // 2)]
    return [even[k] + twiddled[k] for k in range(n // 2)] + [even[k] - twiddled[k] for k in range(n // 2)]
