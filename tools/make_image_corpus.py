#!/usr/bin/env python3
"""Writes a corpus of crafted image files that the game's texture loaders must survive.

Usage: make_image_corpus.py OUTPUT_DIR

Per format: sizes that wrap or are zero, headers beyond any GPU's limit, truncated headers
and bodies, run-length packets that run past the end, bad palettes; and one good image of
each format the game decodes, which must still load. Besides the files it writes
`cases.tsv`, one line a file: name, expected outcome, width, height. Outcomes:

  decoded    the image loads, width x height
  refused    the loader's failure message, nothing uploaded
  too-large  refused, and the message says the image is larger than the GPU allows
  short      refused, and the message says the file is too short for the size its header declares
             (formats that store pixels uncompressed or run-length coded)
  over-budget  refused, and the message says the image has more pixels than the game's budget
  inflates   refused, and the message says the compressed data inflates beyond the declared size
  either     decoding may succeed (as width x height) or fail; it must never read or write
             outside its memory, which the sanitizer and valgrind runs of the test check

Files the fuzzer found are kept as they were found in tests/corpus/images and copied in.

Any of these files can also replace Persistence/Textures/woodbox.png to try the real game.
"""
import os
import struct
import sys
import zlib

HUGE = 2**31 - 1      # the largest size a signed 32-bit header field can give
OVER_GPU = 70000      # more than any GPU's largest texture side, within 16-bit fields too
WRAP = 2**30          # 2^30 x 4 channels wraps a 32-bit byte count to 0


# --- BMP: 14-byte file header, 40-byte info header, optional palette, bottom-up rows
def bmp(width, height, bpp=24, compression=0, palette=b"", body=b"", colours_used=0, offset=None):
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, compression, len(body), 2835, 2835,
                       colours_used, 0)
    if offset is None:
        offset = 14 + len(info) + len(palette)
    head = b"BM" + struct.pack("<IHHI", offset + len(body), 0, 0, offset)
    return head + info + palette + body


def bmp_good():
    rows = b""
    for y in range(2):
        row = b"".join(bytes((10 * x, 20 * y, 200)) for x in range(3))
        rows += row + b"\0" * 3  # rows pad to 4 bytes
    return bmp(3, 2, body=rows)


# --- TGA: 18-byte header, optional colour map, pixels
def tga(width, height, image_type=2, bpp=24, body=b"", cmap_type=0, cmap_len=0, cmap_bits=0, cmap=b""):
    head = struct.pack("<BBBHHBHHHHBB", 0, cmap_type, image_type, 0, cmap_len, cmap_bits, 0, 0, width,
                       height, bpp, 0x20)
    return head + cmap + body


def tga_good():
    return tga(2, 2, body=bytes([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]))


# Run-length packets whose runs together claim far more pixels than 4 x 4.
def tga_rle_past_end():
    packets = b"".join(bytes([0x80 | 127, 255, 0, 0]) for _ in range(8))
    return tga(4, 4, image_type=10, body=packets)


# --- PSD: signature, version 1, six reserved bytes, channels, height, width, depth, mode
def psd(width, height, channels=3, compression=0, body=b""):
    head = b"8BPS" + struct.pack(">H6xHIIHH", 1, channels, height, width, 8, 3)
    sections = struct.pack(">III", 0, 0, 0)  # colour mode data, resources, layers: all empty
    return head + sections + struct.pack(">H", compression) + body


def psd_rle_past_end():
    # Every row's byte count, then runs that repeat a byte 128 times into 2-pixel rows.
    counts = struct.pack(">" + "H" * 6, *([40] * 6))
    runs = bytes([0x81, 0x7f]) * 120
    return psd(2, 2, compression=1, body=counts + runs)


# --- Radiance HDR: text header, blank line, size line, scanlines
def hdr(size_line, body=b""):
    return b"#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n" + size_line + b"\n" + body


def hdr_rle_past_end():
    # A new-style RLE scanline of width 16 whose runs add up to far more than 16.
    line = bytes([2, 2, 0, 16])
    for _ in range(4):
        line += bytes([128 + 127, 7]) * 4
    return hdr(b"-Y 2 +X 16", line * 2)


def hdr_good():
    return hdr(b"-Y 1 +X 2", bytes([128, 64, 32, 129, 10, 20, 30, 128]))


# --- DDS: magic and a 124-byte header; the game's decoder does not read DDS at all
def dds(width, height):
    header = struct.pack("<IIIIIII", 124, 0x1007, height, width, (width * 4) & 0xffffffff, 0, 1) + b"\0" * 44
    pixel_format = struct.pack("<IIIIIIII", 32, 0x41, 0, 32, 0xff0000, 0xff00, 0xff, 0xff000000)
    caps = struct.pack("<IIIII", 0x1000, 0, 0, 0, 0)
    return b"DDS " + header + pixel_format + caps + b"\0" * 64


# --- PNG: signature and chunks
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, colour_type=2, rows=None, palette=None, idat=True):
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    if palette is not None:
        out += chunk(b"PLTE", palette)
    if idat:
        out += chunk(b"IDAT", zlib.compress(rows if rows is not None else b""))
    return out + chunk(b"IEND", b"")


def png_bomb(width, height, inflated, interlace=0):
    """A PNG whose one image-data chunk inflates to `inflated` zero bytes, far more than its
    declared rows: a decompression bomb, about a thousandth of that on disk."""
    squeeze = zlib.compressobj(9)
    block = b"\0" * (1 << 20)
    data = b"".join(squeeze.compress(block) for _ in range(inflated >> 20)) + squeeze.flush()
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, interlace)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b"")


def png_good():
    return png(2, 2, rows=b"\0" + bytes(range(6)) + b"\0" + bytes(range(6, 12)))


# A one-colour palette whose pixels name colour 255.
def png_bad_palette():
    return png(2, 2, colour_type=3, palette=b"\x10\x20\x30", rows=b"\0\xff\xff\0\xff\xff")


# --- JPEG: SOI, one quantisation table, SOF0, then whatever follows
def jpeg_sof(width, height):
    dqt = b"\xff\xdb" + struct.pack(">H", 67) + b"\0" + bytes([1] * 64)
    sof = b"\xff\xc0" + struct.pack(">HBHHB", 11, 8, height, width, 1) + b"\x01\x11\x00"
    return b"\xff\xd8" + dqt + sof


# An 8 x 4 baseline JPEG, a red-to-blue gradient written by ImageMagick.
JPEG_GOOD = bytes.fromhex(
    "ffd8ffe000104a46494600010100000100010000ffdb004300080606070605080707070909080a0c140d0c0b0b0c"
    "1912130f141d1a1f1e1d1a1c1c20242e2720222c231c1c2837292c30313434341f27393d38323c2e333432ffdb00"
    "43010909090c0b0c180d0d1832211c21323232323232323232323232323232323232323232323232323232323232"
    "3232323232323232323232323232323232323232ffc00011080004000803011100021101031101ffc40014000100"
    "000000000000000000000000000007ffc40017100003010000000000000000000000000000041552ffc400150101"
    "0100000000000000000000000000000407ffc4001a1100020203000000000000000000000000000516525391f0ff"
    "da000c03010002110311003f0028a6d6ca5c45563ed0e9432b9fffd9")


# Written by ImageMagick as well: a 4 x 2 grey ramp, an 8 x 8 progressive red-to-blue gradient
# and a 4 x 4 red in CMYK (Adobe, stored inverted).
JPEG_GREY = bytes.fromhex(
    "ffd8ffe000104a46494600010100000100010000ffdb004300030202030202030303030403030405080505040405"
    "0a070706080c0a0c0c0b0a0b0b0d0e12100d0e110e0b0b1016101113141515150c0f171816141812141514ffc000"
    "0b080002000401011100ffc40014000100000000000000000000000000000008ffc4001a10000105010000000000"
    "00000000000000070004185796d3ffda0008010100003f007f44d07d343fcb31e4bfffd9")
JPEG_PROGRESSIVE = bytes.fromhex(
    "ffd8ffe000104a46494600010100000100010000ffdb004300030202030202030303030403030405080505040405"
    "0a070706080c0a0c0c0b0a0b0b0d0e12100d0e110e0b0b1016101113141515150c0f171816141812141514ffdb00"
    "430103040405040509050509140d0b0d141414141414141414141414141414141414141414141414141414141414"
    "1414141414141414141414141414141414141414ffc20011080008000803011100021101031101ffc40014000100"
    "000000000000000000000000000007ffc4001501010100000000000000000000000000000607ffda000c03010002"
    "1003100000011a7147ffc4001510010100000000000000000000000000000014ffda0008010100010502bdffc400"
    "161100030000000000000000000000000000001662ffda0008010301013f0170a3ffc40016110003000000000000"
    "0000000000000000001662ffda0008010201013f014793ffc4001510010100000000000000000000000000000031"
    "ffda0008010100063f02afffc40014100100000000000000000000000000000000ffda0008010100013f215fffda"
    "000c03010002000300000010dfffc4001611000300000000000000000000000000000011f0ffda0008010301013f"
    "10b67fffc4001611000300000000000000000000000000000011f0ffda0008010201013f10947fffc40016100003"
    "0000000000000000000000000000007191ffda0008010100013f10453fffd9")
JPEG_CMYK = bytes.fromhex(
    "ffd8ffee000e41646f626500640000000002ffdb0043000302020302020303030304030304050805050404050a07"
    "0706080c0a0c0c0b0a0b0b0d0e12100d0e110e0b0b1016101113141515150c0f171816141812141514ffdb004301"
    "03040405040509050509140d0b0d1414141414141414141414141414141414141414141414141414141414141414"
    "141414141414141414141414141414141414ffc00014080004000404011100021101031101041100ffc400150001"
    "0100000000000000000000000000000809ffc40014100100000000000000000000000000000000ffc40015010101"
    "00000000000000000000000000000709ffc40014110100000000000000000000000000000000ffda000e04010002"
    "1103110400003f00441cd2a954dfffd9")


# A sound table, then in the same segment one whose counts claim 16 x 255 codes.
def jpeg_bad_second_huffman_table():
    sound = b"\x00" + bytes([0, 1] + [0] * 14) + b"\x05"
    bad = b"\x11" + bytes([255] * 16)
    return jpeg_sof(8, 8) + b"\xff\xc4" + struct.pack(">H", 2 + len(sound) + len(bad)) + sound + bad + b"\xff\xd9"


# Found by fuzzing: the file ends inside a table's code counts, which add up to 687 codes with
# the end read as zeros.
def jpeg_huffman_counts_cut_by_the_end():
    return jpeg_sof(8, 8) + b"\xff\xc4" + struct.pack(">H", 23) + b"\x10" + bytes([0, 3, 1, 255, 63, 204, 0, 0, 64, 97])


def jpeg_bad_huffman():
    # A Huffman table whose code counts claim 16 x 255 codes with no values behind them.
    dht = b"\xff\xc4" + struct.pack(">H", 19) + b"\x00" + bytes([255] * 16)
    return jpeg_sof(8, 8) + dht + b"\xff\xd9"


# --- GIF and PNM, formats the decoder also knows
def gif(width, height, tail=b""):
    return b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80, 0, 0) + b"\0\0\0\xff\xff\xff" + tail


def ppm(width, height, body=b""):
    return b"P6\n%d %d\n255\n" % (width, height) + body


# Samples of two bytes, most significant first, as a largest value past 255 makes them.
def pnm16(kind, width, height, samples):
    return b"%s\n%d %d\n65535\n" % (kind, width, height) + struct.pack(">%dH" % len(samples), *samples)


def png16(width, height, colour_type, samples):
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour_type]
    rows = b"".join(b"\0" + struct.pack(">%dH" % (width * channels), *samples[y * width * channels:(y + 1) * width * channels])
                    for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 16, colour_type, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


# Files the fuzzer found, kept whole.
FOUND = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "corpus", "images")


def found(name):
    with open(os.path.join(FOUND, name), "rb") as f:
        return f.read()


# name, bytes, outcome, width, height (the size a decoded image must have)
CASES = [
    ("bmp-good.bmp", bmp_good(), "decoded", 3, 2),
    ("bmp-huge-24bpp.bmp", bmp(HUGE, HUGE), "too-large", 0, 0),
    ("bmp-wrapping-32bpp.bmp", bmp(WRAP, 4, bpp=32), "too-large", 0, 0),
    ("bmp-height-int-min.bmp", bmp(4, -2**31), "refused", 0, 0),
    ("bmp-zero-width.bmp", bmp(0, 4), "refused", 0, 0),
    ("bmp-truncated-header.bmp", bmp(4, 4)[:30], "short", 0, 0),
    ("bmp-truncated-body.bmp", bmp(64, 64, body=b"\x7f" * 10), "short", 0, 0),
    ("bmp-rle8-past-end.bmp", bmp(4, 4, bpp=8, compression=1, palette=b"\0\0\xff\0" * 256,
                                  body=bytes([255, 1] * 64)), "refused", 0, 0),
    ("bmp-palette-too-long.bmp", bmp(4, 4, bpp=8, palette=b"\0" * 4 * 300, colours_used=300,
                                     body=b"\0" * 16), "refused", 0, 0),
    ("bmp-index-past-palette.bmp", bmp(4, 4, bpp=8, palette=b"\0\0\xff\0" * 2, colours_used=2,
                                       body=b"\xff" * 16), "either", 4, 4),
    ("tga-good.tga", tga_good(), "decoded", 2, 2),
    ("tga-over-gpu.tga", tga(65535, 65535), "too-large", 0, 0),
    ("tga-zero.tga", tga(0, 0), "refused", 0, 0),
    ("tga-truncated-header.tga", tga(4, 4)[:10], "refused", 0, 0),
    ("tga-truncated-body.tga", tga(64, 64, body=b"\x10" * 7), "short", 0, 0),
    ("tga-rle-past-end.tga", tga_rle_past_end(), "either", 4, 4),
    ("tga-index-past-colour-map.tga", tga(4, 4, image_type=1, bpp=8, cmap_type=1, cmap_len=2, cmap_bits=24,
                                          cmap=b"\xff\0\0\0\xff\0", body=b"\xff" * 16), "either", 4, 4),
    ("psd-huge.psd", psd(HUGE, HUGE), "too-large", 0, 0),
    ("psd-over-gpu.psd", psd(OVER_GPU, OVER_GPU), "too-large", 0, 0),
    ("psd-zero.psd", psd(0, 0), "refused", 0, 0),
    ("psd-truncated-header.psd", psd(4, 4)[:12], "refused", 0, 0),
    ("psd-truncated-body.psd", psd(64, 64, body=b"\x20" * 9), "short", 0, 0),
    ("psd-rle-past-end.psd", psd_rle_past_end(), "either", 2, 2),
    # Found by fuzzing: the decoder's matte removal overflows a byte on partly transparent pixels.
    ("psd-with-alpha.psd", psd(2, 2, channels=4, body=bytes([0, 40, 200, 255] * 3 + [1, 2, 128, 254])), "refused", 0, 0),
    ("hdr-good.hdr", hdr_good(), "refused", 0, 0),
    ("hdr-huge.hdr", hdr(b"-Y %d +X %d" % (HUGE, HUGE)), "refused", 0, 0),
    ("hdr-wrapping.hdr", hdr(b"-Y %d +X 4" % WRAP), "refused", 0, 0),
    ("hdr-zero.hdr", hdr(b"-Y 0 +X 0"), "refused", 0, 0),
    ("hdr-truncated-header.hdr", b"#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n", "refused", 0, 0),
    ("hdr-truncated-body.hdr", hdr(b"-Y 64 +X 64", b"\x02\x02\x00\x40\x05"), "refused", 0, 0),
    ("hdr-rle-past-end.hdr", hdr_rle_past_end(), "refused", 0, 0),
    ("dds-huge.dds", dds(HUGE, HUGE), "refused", 0, 0),
    ("dds-wrapping.dds", dds(WRAP, 4), "refused", 0, 0),
    ("dds-small.dds", dds(4, 4) + b"\x55" * 64, "refused", 0, 0),
    ("png-good.png", png_good(), "decoded", 2, 2),
    ("png-huge.png", png(HUGE, HUGE), "refused", 0, 0),
    ("png-over-gpu.png", png(OVER_GPU, 8), "too-large", 0, 0),
    ("png-zero.png", png(0, 0), "refused", 0, 0),
    ("png-truncated-header.png", png_good()[:20], "refused", 0, 0),
    ("png-truncated-body.png", png(64, 64, rows=b"\0" + b"\x33" * 192)[:-30], "refused", 0, 0),
    ("png-no-image-data.png", png(4, 4, idat=False), "refused", 0, 0),
    # Found by fuzzing: an empty image data chunk first, the rows in the next.
    ("png-empty-first-image-data.png", png_good()[:33] + chunk(b"IDAT", b"") + png_good()[33:], "refused", 0, 0),
    ("png-index-past-palette.png", png_bad_palette(), "either", 2, 2),
    ("jpg-good.jpg", JPEG_GOOD, "decoded", 8, 4),
    ("jpg-grey.jpg", JPEG_GREY, "decoded", 4, 2),
    ("jpg-progressive.jpg", JPEG_PROGRESSIVE, "decoded", 8, 8),
    ("jpg-cmyk.jpg", JPEG_CMYK, "decoded", 4, 4),
    ("jpg-truncated-body.jpg", JPEG_GOOD[:-12], "either", 8, 4),
    ("jpg-bad-second-huffman-table.jpg", jpeg_bad_second_huffman_table(), "refused", 0, 0),
    ("jpg-over-gpu.jpg", jpeg_sof(65535, 65535) + b"\xff\xd9", "too-large", 0, 0),
    ("jpg-zero-height.jpg", jpeg_sof(8, 0) + b"\xff\xd9", "refused", 0, 0),
    ("jpg-truncated-header.jpg", jpeg_sof(8, 8)[:40], "refused", 0, 0),
    ("jpg-bad-huffman.jpg", jpeg_bad_huffman(), "refused", 0, 0),
    ("jpg-huffman-counts-cut-by-the-end.jpg", jpeg_huffman_counts_cut_by_the_end(), "refused", 0, 0),
    # Found by fuzzing: fill bytes before the start marker, which the decoder skips, then a bad table.
    ("jpg-fill-before-start-bad-huffman.jpg", b"\xff" * 40 + jpeg_bad_huffman(), "refused", 0, 0),
    # Found by fuzzing: scans that use a table slot the file never fills. The old decoder read
    # its own uninitialised memory for it: a bit count below zero, then a shift by 34; a product
    # of garbage overflowing an int.
    ("jpeg-code-bits-below-zero.jpg", found("jpeg-code-bits-below-zero.jpg"), "refused", 0, 0),
    ("jpeg-undefined-table-overflow.jpg", found("jpeg-undefined-table-overflow.jpg"), "refused", 0, 0),
    ("gif-over-gpu.gif", gif(65535, 65535, b"\x3b"), "too-large", 0, 0),
    ("gif-truncated.gif", gif(4, 4, b",\0\0\0\0\x04\0\x04\0\0\x02\x05"), "refused", 0, 0),
    ("ppm-good.ppm", ppm(2, 1, bytes([1, 2, 3, 4, 5, 6])), "decoded", 2, 1),
    ("ppm-huge.ppm", ppm(HUGE, HUGE), "too-large", 0, 0),
    ("ppm-truncated-body.ppm", ppm(64, 64, b"\x01" * 5), "short", 0, 0),
    ("ppm-16-bit-truncated-body.ppm", pnm16(b"P6", 8, 8, [0x1234] * 100), "short", 0, 0),
    # Found by fuzzing: a header number past the int range overflows the decoder's int.
    ("ppm-ten-digit-width.ppm", b"P6\n2147483655\n", "refused", 0, 0),
    ("ppm-ten-digit-maximum.ppm", b"P5 # comment\n2 2\n4294967296\n\0\0\0\0", "refused", 0, 0),
    # 16-bit samples, loaded as grey or RGB by the crate and as RGB by the materials: found by
    # fuzzing, a 16-bit grey PNM converted to RGB was read past its buffer's end.
    ("pgm-16-bit.pgm", pnm16(b"P5", 3, 2, [0x1234, 0xabcd, 0xffff, 0, 0x8000, 0x7fff]), "decoded", 3, 2),
    ("ppm-16-bit.ppm", pnm16(b"P6", 1, 2, [0x1000, 0x2000, 0x3000, 0xf000, 0xe000, 0xd000]), "decoded", 1, 2),
    ("pgm-16-bit-found-by-fuzzing.pgm", b"P5 # comment\n2 2\n4294\0\x14\xc8296\n\0\x01\0\0", "decoded", 2, 2),
    ("png-16-bit-grey-alpha.png", png16(2, 1, 4, [0x1111, 0xffff, 0xeeee, 0x8000]), "decoded", 2, 1),
    ("png-16-bit-rgba.png", png16(1, 1, 6, [0x1000, 0x2000, 0x3000, 0x4000]), "decoded", 1, 1),
    ("empty.png", b"", "refused", 0, 0),
    # Within the GPU's limit, but gigabytes once decoded: a header in 118 bytes, and a PNG whose
    # few compressed rows would inflate to far more than the game's budget of pixels.
    ("bmp-16384-in-118-bytes.bmp", bmp(16384, 16384, body=b"\x7f" * 64), "short", 0, 0),
    ("png-over-budget.png", png(8192, 8192, rows=b"\0" * (1 + 3 * 8192) * 16), "over-budget", 0, 0),
    # 1 x 1 and 64 x 64 pixels declared, 32 MiB inflated: the pixel budget alone reads only the header.
    ("png-bomb-1x1.png", png_bomb(1, 1, 32 << 20), "inflates", 0, 0),
    ("png-bomb-64x64-interlaced.png", png_bomb(64, 64, 32 << 20, interlace=1), "inflates", 0, 0),
]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "cases.tsv"), "w") as manifest:
        for name, data, outcome, width, height in CASES:
            with open(os.path.join(out, name), "wb") as f:
                f.write(data)
            manifest.write("%s\t%s\t%d\t%d\n" % (name, outcome, width, height))


if __name__ == "__main__":
    main()
