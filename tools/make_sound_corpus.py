#!/usr/bin/env python3
"""Writes a corpus of crafted sound files that the game's sound loader must survive.

Usage: make_sound_corpus.py OUTPUT_DIR

Good files in every layout the loader accepts (8, 16, 24-bit and float WAV, extensible WAV,
Sun AU, stereo, extra chunks) and broken ones: empty, text, another format under a .wav name,
headers cut short, bodies shorter than their header says (up to a gigabyte), channel counts of
0 and 300, absurd sample rates, a length beyond any game sound, and float samples that are NaN,
infinite or far out of range; a named pipe and a directory in a sound's place. Besides the files it writes `cases.tsv`, one line a file: name,
expected outcome, sample rate, channels, frames. Outcomes:

  decoded   the sound loads whole: rate, channels and frames as given
  refused   the loader's line naming the file, no buffer, the sound stays silent
  either    the loader may take it or refuse it; it must never read or write outside its
            memory, which the sanitizer run of the test checks

Any of these files can also replace one in Persistence/Sounds to try the real game.
"""
import math
import os
import struct
import sys

GIGABYTE = 1 << 30
PCM, FLOAT, EXTENSIBLE = 1, 3, 0xFFFE
PCM_GUID = bytes.fromhex('0100000000001000800000aa00389b71')


# A float WAV (found by fuzzing) whose data chunk promises 1.2 GB and whose RIFF size ends inside it:
# libsndfile, reading on from the data's end, stepped back and forth over the same bytes for ever.
DATA_PAST_END_LOOP = bytes.fromhex(
    '524946463c00000057415645666d74201000000003000100225600008858010004002000646174614b4b4b4b4c49'
    '53544b4b564b4bffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff'
    'ffffffffffffffffffffffffffffffffffffffffcfffffffff4b00008858010004002000644b4c4953544b4b4b45'
)


def chunk(kind, body):
    pad = b'\0' if len(body) % 2 else b''
    return kind + struct.pack('<I', len(body)) + body + pad


def fmt_body(tag, channels, rate, bits, extensible_bits=None):
    block = channels * bits // 8
    body = struct.pack("<HHIIHH", tag, channels, rate & 0xFFFFFFFF, (rate * block) & 0xFFFFFFFF, block & 0xFFFF, bits)
    if tag == EXTENSIBLE:
        body += struct.pack('<HHI', 22, extensible_bits or bits, 0) + PCM_GUID
    return body


def riff(body, riff_size=None):
    return b'RIFF' + struct.pack('<I', len(body) if riff_size is None else riff_size) + body


def wav(fmt, data, extra=b'', riff_size=None, data_size=None):
    data_chunk = b'data' + struct.pack('<I', len(data) if data_size is None else data_size) + data
    return riff(b'WAVE' + chunk(b'fmt ', fmt) + extra + data_chunk, riff_size)


def list_chunk(kind, size):
    """A LIST chunk of the given kind holding one chunk of an unknown marker with the given size."""
    return chunk(b'LIST', kind + b'zzzz' + struct.pack('<I', size) + b'\0' * 8)


def info_past_end():
    """An INFO chunk claiming far more than the file holds, with a chunk of size 0xFFFFFFF7 inside."""
    return b'INFO' + struct.pack('<I', 0x7A7A7A7A) + b'zzzz' + struct.pack('<I', 0xFFFFFFF7) + b'\0' * 8


def tone(frames, channels=1, rate=22050):
    """A quiet 440 Hz sine, as floats, interleaved."""
    return [0.3 * math.sin(2 * math.pi * 440 * (n // channels) / rate) for n in range(frames * channels)]


def pcm16(samples):
    return struct.pack('<%dh' % len(samples), *(int(x * 32767) for x in samples))


def pcm8(samples):
    return bytes(int(128 + 127 * x) for x in samples)


def pcm24(samples):
    return b''.join(struct.pack('<i', int(x * 8388607))[:3] for x in samples)


def float32(samples):
    return struct.pack('<%df' % len(samples), *samples)


def au16(rate, channels, samples):
    data = struct.pack('>%dh' % len(samples), *(int(x * 32767) for x in samples))
    return b'.snd' + struct.pack('>IIIII', 24, len(data), 3, rate, channels) + data


def mono16(frames, rate=22050, **kwargs):
    return wav(fmt_body(PCM, 1, rate, 16), pcm16(tone(frames)), **kwargs)


# (file name, outcome, rate, channels, frames, bytes)
def cases():
    good = mono16(1000)
    too_long_rate = 8000
    too_long = wav(fmt_body(PCM, 1, too_long_rate, 8), pcm8(tone(31 * too_long_rate, 1, too_long_rate)))
    unusual = [float('nan'), 1e30, -1e30, float('inf'), 0.5, -0.5]
    return [
        ('good_mono16.wav', 'decoded', 22050, 1, 1000, good),
        ('good_stereo16.wav', 'decoded', 44100, 2, 500, wav(fmt_body(PCM, 2, 44100, 16), pcm16(tone(500, 2)))),
        ('good_8bit.wav', 'decoded', 11025, 1, 300, wav(fmt_body(PCM, 1, 11025, 8), pcm8(tone(300, 1, 11025)))),
        ('good_float.wav', 'decoded', 48000, 1, 480, wav(fmt_body(FLOAT, 1, 48000, 32), float32(tone(480, 1, 48000)))),
        ('good_extensible24.wav', 'decoded', 96000, 2, 200,
         wav(fmt_body(EXTENSIBLE, 2, 96000, 24), pcm24(tone(200, 2, 96000)))),
        ('good_au.au', 'decoded', 16000, 1, 400, au16(16000, 1, tone(400, 1, 16000))),
        ('good_extra_chunks.wav', 'decoded', 22050, 1, 1000,
         wav(fmt_body(PCM, 1, 22050, 16), pcm16(tone(1000)), extra=chunk(b'LIST', b'INFOjunk' * 5) + chunk(b'odd ', b'x'))),
        ('float_nan_inf.wav', 'decoded', 22050, 1, len(unusual), wav(fmt_body(FLOAT, 1, 22050, 32), float32(unusual))),
        ('empty.wav', 'refused', 0, 0, 0, b''),
        ('text.wav', 'refused', 0, 0, 0, b'This is not a sound, only words.\n' * 4),
        ('png_named.wav', 'refused', 0, 0, 0, b'\x89PNG\r\n\x1a\n' + b'\0' * 64),
        ('header_only.wav', 'refused', 0, 0, 0, mono16(0)),
        ('cut_in_header.wav', 'refused', 0, 0, 0, good[:20]),
        ('cut_in_fmt.wav', 'refused', 0, 0, 0, good[:30]),
        ('cut_in_data.wav', 'refused', 0, 0, 0, good[:500]),
        ('gigabyte_data.wav', 'refused', 0, 0, 0, mono16(100, data_size=GIGABYTE, riff_size=GIGABYTE + 36)),
        ('gigabyte_data_only.wav', 'refused', 0, 0, 0, mono16(100, data_size=GIGABYTE)),
        ('largest_data.wav', 'refused', 0, 0, 0, mono16(100, data_size=0xFFFFFFFF, riff_size=0xFFFFFFFF)),
        ('channels0.wav', 'refused', 0, 0, 0, wav(fmt_body(PCM, 0, 22050, 16), pcm16(tone(10)))),
        ('channels300.wav', 'refused', 0, 0, 0, wav(fmt_body(PCM, 300, 22050, 16), pcm16(tone(10, 300)))),
        ('channels65535.wav', 'refused', 0, 0, 0, wav(fmt_body(PCM, 65535, 22050, 16), b'\0' * 64)),
        ('rate0.wav', 'refused', 0, 0, 0, mono16(100, rate=0)),
        ('rate1.wav', 'refused', 0, 0, 0, mono16(100, rate=1)),
        ('rate4g.wav', 'refused', 0, 0, 0, mono16(100, rate=0xFFFFFFFF)),
        ('too_long.wav', 'refused', 0, 0, 0, too_long),
        ('bits0.wav', 'refused', 0, 0, 0, wav(struct.pack('<HHIIHH', PCM, 1, 22050, 0, 0, 0), b'\0' * 64)),
        ('bits13_block0.wav', 'either', 0, 0, 0, wav(struct.pack('<HHIIHH', PCM, 1, 22050, 0, 0, 13), b'\1' * 64)),
        ('fmt_after_data.wav', 'either', 0, 0, 0,
         b'RIFF' + struct.pack('<I', 4 + 8 + 2000 + 24) + b'WAVE' + b'data' + struct.pack('<I', 2000) +
         pcm16(tone(1000)) + chunk(b'fmt ', fmt_body(PCM, 1, 22050, 16))),
        ('odd_data_size.wav', 'either', 0, 0, 0, wav(fmt_body(PCM, 1, 22050, 16), pcm16(tone(500)) + b'\7')),
        # Inside a LIST or INFO chunk, a chunk whose size reads as negative once padded sent
        # libsndfile's header reader back onto itself for ever (found by fuzzing); one of 0xFFFFFFFF
        # pads to 0. The loader hands libsndfile only the format and data chunks, so these play.
        ('list_negative_size.wav', 'decoded', 22050, 1, 1000,
         wav(fmt_body(PCM, 1, 22050, 16), pcm16(tone(1000)), extra=list_chunk(b'INFO', 0xFFFFFFF7))),
        ('list_type_negative_size.wav', 'decoded', 22050, 1, 1000,
         wav(fmt_body(PCM, 1, 22050, 16), pcm16(tone(1000)), extra=list_chunk(b'', 0xFFFFFFF7))),
        ('list_size_pads_to_zero.wav', 'decoded', 22050, 1, 1000,
         wav(fmt_body(PCM, 1, 22050, 16), pcm16(tone(1000)), extra=list_chunk(b'INFO', 0xFFFFFFFF))),
        # An INFO chunk whose size runs past the end, holding such a chunk: after the data it is
        # left out and the sound plays; before the data it hides the data, and the file is refused.
        ('info_past_end_after_data.wav', 'decoded', 22050, 1, 1000, riff(good[8:] + info_past_end())),
        ('info_past_end_before_data.wav', 'refused', 0, 0, 0,
         wav(fmt_body(PCM, 1, 22050, 16), pcm16(tone(1000)), extra=info_past_end())),
        ('data_past_end_loop.wav', 'refused', 0, 0, 0, DATA_PAST_END_LOOP),
        ('au_gigabyte.au', 'refused', 0, 0, 0,
         b'.snd' + struct.pack('>IIIII', 24, GIGABYTE, 3, 16000, 1) + b'\0' * 200),
    ]


# Not files at all in a sound's place: a named pipe (whose open would wait for a writer forever)
# and a directory. Both are refused before the decoder opens them.
SPECIAL = [('named_pipe.wav', os.mkfifo), ('directory.wav', os.mkdir)]


def main(argv):
    if len(argv) != 1:
        sys.stderr.write('usage: make_sound_corpus.py OUTPUT_DIR\n')
        return 2
    out = argv[0]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, 'cases.tsv'), 'w') as manifest:
        for name, outcome, rate, channels, frames, data in cases():
            with open(os.path.join(out, name), 'wb') as f:
                f.write(data)
            manifest.write('%s\t%s\t%d\t%d\t%d\n' % (name, outcome, rate, channels, frames))
        for name, make in SPECIAL:
            path = os.path.join(out, name)
            if not os.path.lexists(path):
                make(path)
            manifest.write('%s\trefused\t0\t0\t0\n' % name)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
