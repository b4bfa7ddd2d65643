#!/usr/bin/env python3
"""Writes a corpus of crafted data folders that the game must start from without crashing,
hanging or exhausting memory.

Usage: make_model_corpus.py OUTPUT_DIR DATA_ROOT

Each case is a folder OUTPUT_DIR/<case> laid out as the game's data (Shader/, Persistence/Objects,
Persistence/Textures, Persistence/Fonts): every file a link to the one in DATA_ROOT except the
few the case replaces with crafted ones (models, material libraries, images, shaders, the font;
also directories, named pipes and links to devices in a file's place). Besides the folders it
writes `cases.tsv`, one line a case: name, the stream the game must write to ("err" for standard
error, "out" for standard output, "none" for a case that must play on without a word) and the
line (or the start of it) that names the file and what is wrong with it.

The game can be started in any of these folders to try a case by hand: it reads its data from
the working directory.
"""
import base64
import os
import shutil
import struct
import sys
import zlib

OBJECTS = "Persistence/Objects"
TEXTURES = "Persistence/Textures"
FONTS = "Persistence/Fonts"
SOUNDS = "Persistence/Sounds"

# A model of one object: three corners and a normal.
TRIANGLE = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\n"


def line_elements():
    """Line elements: the importer writes past its face list on these."""
    return "o a\n" + TRIANGLE + "l 1\nl 1\nl 1 2 3\n"


# --- other formats that the importer would pick by content for cube.txt
PLY_BAD_HEADER = ("ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                  "property float z\nend_headr\n0 0 0\n1 0 0\n0 1 0\n")
PLY_TINY = ("ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
            "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n0 0 0\n0 0 0\n3 0 1 2\n")
OFF_TINY = "OFF\n3 1 0\n0 0 0\n0 0 0\n0 0 0\n3 0 1 2\n"
AC3D_TINY = ("AC3Db\nMATERIAL \"m\" rgb 1 1 1 amb 0 0 0 emis 0 0 0 spec 0 0 0 shi 0 trans 0\n"
             "OBJECT world\nkids 1\nOBJECT poly\nnumvert 3\n0 0 0\n0 0 0\n0 0 0\nnumsurf 1\nSURF 0x0\nmat 0\n"
             "refs 3\n0 0 0\n1 0 0\n2 0 0\nkids 0\n")
ASE_NO_VERTICES = ("*3DSMAX_ASCIIEXPORT 200\n*GEOMOBJECT {\n*NODE_NAME \"a\"\n*MESH {\n*MESH_NUMVERTEX 0\n"
                   "*MESH_NUMFACES 1\n*MESH_FACE_LIST {\n*MESH_FACE 0: A: 0 B: 1 C: 2\n}\n}\n}\n")


def bmp_header(width, height):
    """A 24-bit BMP header declaring width x height, with no pixels: 54 bytes."""
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, 0, 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 54, 0, 0, 54) + info


def huge_bmp():
    """118 bytes that declare a 16384 x 16384 image (gigabytes once decoded)."""
    return bmp_header(16384, 16384) + b"\x7f" * 64


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_over_budget():
    """A PNG declaring 8192 x 8192 whose few compressed rows would inflate to 192 MiB."""
    header = struct.pack(">IIBBBBB", 8192, 8192, 8, 2, 0, 0, 0)
    rows = zlib.compress(b"\0" * (1 + 3 * 8192) * 64)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", rows) +
            png_chunk(b"IEND", b""))


def png_bomb(inflated):
    """A crate of 1 x 1 pixels whose image data inflates to `inflated` zero bytes."""
    squeeze = zlib.compressobj(9)
    block = b"\0" * (1 << 20)
    data = b"".join(squeeze.compress(block) for _ in range(inflated >> 20)) + squeeze.flush()
    header = struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", data) +
            png_chunk(b"IEND", b""))


def png_of_side(side):
    """A black RGB PNG of side x side pixels: a few kilobytes on disk, 3 x side^2 bytes decoded."""
    rows = zlib.compress(b"\0" * (1 + 3 * side) * side, 9)
    header = struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", rows) +
            png_chunk(b"IEND", b""))


def bitmap_font():
    """A BDF font of 10 x 20 bitmaps, one bit a pixel, for the digits: no outlines at all."""
    out = ["STARTFONT 2.1", "FONT -velmora-corpus-medium-r-normal--20-200-75-75-c-100-iso10646-1",
           "SIZE 20 75 75", "FONTBOUNDINGBOX 10 20 0 -4", "STARTPROPERTIES 4", "FONT_ASCENT 16", "FONT_DESCENT 4",
           'CHARSET_REGISTRY "ISO10646"', 'CHARSET_ENCODING "1"', "ENDPROPERTIES", "CHARS 10"]
    for digit in range(10):
        out += ["STARTCHAR d%d" % digit, "ENCODING %d" % (48 + digit), "SWIDTH 500 0", "DWIDTH 10 0",
                "BBX 10 20 0 -4", "BITMAP"]
        out += ["%04X" % (0xFFC0 if (row + digit) % 3 else 0x8040) for row in range(20)]
        out.append("ENDCHAR")
    return "\n".join(out + ["ENDFONT", ""])


# Found by fuzzing: a BDF font, mutated from the one above, one of whose glyphs comes out of FreeType
# with a size and no pixels.
BITMAP_GLYPH_WITHOUT_PIXELS = base64.b64decode(
    "U1RBUlRGT05UIDIuMQpGT05UIC12ZWxtb3JhLWNvcnB1cy1tZWRpdW0tci1ub3JtYWwtLTIwLTIwMC03NS03NS1jLTEwMC1p"
    "c28xMDY0Ni0xClNJWkUgMjAgNzUgNzUKRk9OVEJPVU5ESU5HQk9YIDEwIDIwIDAgLTQKU1RBUlRQUk9QRVJUSUVTIDQKRk9O"
    "VF9BU0NFTlQgMTYKRk9OVF9ERVNDRU5UIDQKQ0hBUlNFVF9SRUdJU1RSWSAiSVNPMTA2NDYiCkNIQVJTRVRfRU5DT0RJTkcg"
    "IjEiCkVORFBST1BFUlRJRVMKQ0hBUlMgMTAKU1RBUlRDSEFSIGQwCkVOQ09ESU5HIDQ4ClNXSURUSCA1MDAgMApEV0lEVEgg"
    "MTAgMApCQlggMTAgMjAgMCAtNApCSVRNQVAKODA0MApGRkMwCkZGQzAKODA0MApGRkMwCkZGQzAKODA0MApGRkMwCkZGQzAK"
    "ODA0MApGRkMwCkZGQzAKODA0MApGRkMwCkZGQzAKODA0MApGRkMwCkZGQzAKODA0MApGRkMwCkVORENIQVIKU1RBUlRDSEFS"
    "IGQxCkVOQ09ESU5HIDQ5ClNXSURUSCA1MDAgMApEV0lEVEggMTAgMApCQlggMTAgMjAgMCAtNApCSVRNQVAKRkZDMApGRkMw"
    "CjgwNDAKRkZDMApGRkMwCjgwNDAKRkZDMApGRkMwCjgwNDAKRkZDMApGRkMwCjgwNDAKRkZDMApGRkMwCjgwNDAKRkZDMApG"
    "RkMwCjgwNDAKRkZDMApGRkMwCkVORENIQVIKU1RBUlRDSEFSIGQyCkVOQ09ESU5HIDUwClNXSURUSCA1MDAgMApEV0lEVEgg"
    "MTAgMApCQlggMTAgMjAgUlRDSEFSIGQ2CkVOQ09ESU5HIDU0ClNXSURUSCA1MDAgMApEV0lEVEggMTAgMApCQlggMTAgMjAg"
    "MCAtNApCSVRNQVAKODA0MFRIIDEwIDAKQkJYIDEwIDIwIDAgLTQKQklUTUFQCjgwNDAKRkZDMApGRkMwCjgwNDAKRkZDMApG"
    "RkMwCjgwNDAKRkZDMApGRkMwCjgwNDAKRkZDMApGRkMwCjgwNDAKRkZDMApGRkMwCjgwNDAKRkZDMApGRkMwCjgwNDAKRkZD"
    "MApFTkRDSEFSClNUQVJUQ0hBUiBkNApFTkNPRElORyA1MgpTV0lEVEggNTAwIDAKRFdJRFRIIDEwIDAKQkJYIDEwIDIwIDAg"
    "LTQKQklUTUFQCkZGQzAKRkZDMAo4MDQwCkZGQzAKRkZDMAo4MDQwCkZGQzAKRkZDMAo4MDQwCkZGQzAKRkZDMAo4MDQwCkZG"
    "QzAKRkZDMAo4MDQwCkZGQzAKRkZDMAo4MDQwCkZGQzAKRkZDMApFTkRDSEFSClNUQVJUQ0hBUiBkNQpFTkNPRElORyA1MwpT"
    "V0lEVEggNTAwIDAKRFdJRFRIIDEwIDAKQkJYIDEwIDIwIDAgLTQKQklUTUFQCkZGQzAKODA0MApGRkMwCkZGQzAKODA0MApG"
    "RkMwCkZGQzAKODA0MApGRkMwCkZGQzAKODA0MApGRkMwCkZGQzAKODA0MApGRkMwCkZGQzAKODA0MApGRkMwCkZGQzAKODA0"
    "MApFTkRDSEFSClNUQVJUQ0hBUiBkNgpFTkNPRElORyA1NApTV0lEVEggNTAwIDAKRFdJRFRIIDEwIDAKQkJYIDEwIDIwIDAg"
    "LTQKQklUTUFQCjgwNDAKRkZDMApGRkMwCjgwNDAKRkZDMApGRkMwCjgwNDAKRkZDMApGRkMwCjgwNDAKRkZDMApGRkMwCjgw"
    "NDAKRkZDMApGRkMwCjgwNDAKRkZDMApGRkMwCjgwNDAKRkZDMApFTkRDSEFSClNUQVJUQ0hBUiBkNwpFTkNPRElORyA1NQpT"
    "V0lEVEggNTAwIDAKRFdJRFRIIDEwIDAKQkJYIDEwIDIwIDAgLTQKQklUTUFQCkZGQzAKRkZDMAo4MDQwCkZGQzAKRkZDMAo4"
    "MDQwCkZGQzAKRkZDMAo4MM4wCkZGQzAKRkZDMAo4MDQwCkZGQzAKRkZDMAo4MDQwCkZGQzAKRkZDMAo4MDQwCkZGQzAKRkZD"
    "MApFTkRDSEFSClNUQVJUQ0hBUiBkOApFTkNPRElORyA1NgpTV0lEVEggNTAwIDAKRFdJRFRIIDEwIDAKQkJYIDEwIDIwIDAg"
    "LTQKQklUTUFQCkZGQzAKODA0MApGRkMwCkZGQzAKODA0MApGRkMwCkZGQzAKODA0MApGRkMwCkZGQzAKODA0MApGRkMwCkZG"
    "QzAKODA0MApGRkMwCkZGCkZGQzAKRkZDMAo4MDQwCkZGQzAKRkZDMAo4MDQwCkZGQzAKRkZDMAo4MDQwCkZGQzAKRkZDMAo4"
    "MDQwCkZGQzAKRkZDMAo4MDQwCkZGQzAKRkZDMAo4MDQwCkZGQzAKRU5EQ0hBUgpTVEFSVENIQVIgZDcKRU5DT0RJTkcgNTUK"
    "U1dJRFRIIDUwMCAwCkRXSURUSCAxMCAwCkJCWCAxMCAyMCAwIC00CkJJVE1BUApGRkMwCkZGQzAKODA0MApGRkMwCkZGQzAK"
    "ODA0MApGRkMwCkZGQzAKODA0MApGRkMwCkZGQzAKODA0MApGRkMwCkZGQzAKODA0MApGRkMwCkZGQzAKODA0MApGRkMwCkZG"
    "QzAKRU5EQ0hBUgpTVEFSVENIQVIgZDgKRU5DT0RJTkcgNTYKU1dJRFRIIDUwMCAwCkRXSURUSCAxMCAwCkJCWCAxMCAyMCAw"
    "IC00CkJJVE1BUApGRkMwCjgwNDAKRkZDMApGRkMwCjgwNDAKRkZDMApGRkMwCjgwNDAKRkZDMApGRkMwCjgwNDAKRkZDMApG"
    "RkMwCjgwNDAKRkZDMApGRkMwCjgwNDAKRkZDMApGRkMwCjgwNDAKRU5EQ0hBUgpTVEFSVENIQVIgZDkKRU5DT0RJTkcgNTcK"
    "U1dJRFRIIDUwMCAwCkRXSURUSCAxMCAwCkJCWCAxMCAyMCAwIC00CkJJVE1BUAo4MDQwCkZGQzAKRkZDMAo4MDQwCkZGQzAK"
    "RkZDMAq3ODA0MApGRkPV9UZGQzAKODA0MApGRkMwCkZGQzAKODA0MApGRkMwCkZGQzAKODA0MApGRkMwCkZGQzAKODA0MApG"
    "RkMwCkVORENIQVIKRU5ERk9OVAo="
)


def units_per_em(font, units):
    """The font with its 'head' table's units per em changed: two bytes."""
    font = bytearray(font)
    for t in range(struct.unpack(">H", font[4:6])[0]):
        record = 12 + 16 * t
        if font[record:record + 4] == b"head":
            head = struct.unpack(">I", font[record + 8:record + 12])[0]
            font[head + 18:head + 20] = struct.pack(">H", units)
    return bytes(font)


def numbered_lines(text):
    return text.count("\n")


class Case:
    def __init__(self, name, stream, line):
        self.name = name
        self.stream = stream
        self.line = line
        self.files = {}      # relative path: bytes or text
        self.special = {}    # relative path: "fifo", "dir" or a link target

    def put(self, path, content):
        self.files[path] = content
        return self

    def put_many(self, files):
        self.files.update(files)
        return self

    def make(self, path, kind):
        self.special[path] = kind
        return self


def read(root, path):
    with open(os.path.join(root, path), "r") as f:
        return f.read()


def cases(root):
    heart_obj = read(root, OBJECTS + "/Heart.obj")
    heart_mtl = read(root, OBJECTS + "/Heart.mtl")
    world_obj = read(root, OBJECTS + "/World.obj")
    world_mtl = read(root, OBJECTS + "/World.mtl")
    with open(os.path.join(root, FONTS + "/arial.ttf"), "rb") as f:
        font = f.read()
    refused = "Model file refused: "
    diamond = refused + OBJECTS + "/Diamond.obj"
    cube = refused + OBJECTS + "/cube.txt"
    heart_lib = refused + OBJECTS + "/Heart.mtl"
    far_world = "\n".join("v 1e38 1e38 1e38" if l.startswith("v ") else l for l in world_obj.split("\n"))
    nan_normals = heart_obj.replace("\nvn ", "\nvn nan nan nan\n#", 1)
    no_faces = "\n".join(l for l in heart_obj.split("\n") if not l.startswith("f "))
    big_polygon = "o a\n" + "".join("v %d 0 %d\n" % (i % 9, i // 9) for i in range(80)) + "vn 0 1 0\nf " + \
        " ".join("%d//1" % (i + 1) for i in range(80)) + "\n"
    over_size = "o a\n" + TRIANGLE + "# padding\n" * (9 * 1024 * 1024 // 10)
    # Near the 8 MiB cap: faces of 64 corners (62 triangles each), and a million plain triangles.
    corners64 = "o a\n" + "".join("v %d 0 %d\n" % (i % 8, i // 8) for i in range(64)) + "vn 0 1 0\n"
    face64 = "f " + " ".join("%d//1" % (i + 1) for i in range(64)) + "\n"
    faces64 = corners64 + face64 * (8 * 1024 * 1024 // len(face64) - 8)
    million = "o a\n" + TRIANGLE + "f 1 2 3\n" * 1000000
    # A face past the triangle bound is on this line of each.
    over64 = numbered_lines(corners64) + (200000 // 62 + 1)
    over_million = numbered_lines("o a\n" + TRIANGLE) + 200001
    heart_lines = numbered_lines(heart_obj)
    vertex_out = heart_obj + "f 1//1 2//1 999999//1\n"
    normal_out = heart_obj + "f 1//99999 2//1 3//1\n"
    groups = "".join("g part%d\nv 0 0 %d\nv 1 0 %d\nv 0 1 %d\nf -3 -2 -1\n" % (i, i, i, i) for i in range(256))
    outside_map = heart_mtl.rstrip("\n") + "\nmap_Kd ../../../../../../../../etc/hostname\n"
    many_textures_mtl = "".join("newmtl m%d\nKd 0.5 0.5 0.5\nmap_Kd big%02d.png\n" % (i, i) for i in range(40))
    many_textures_obj = ("mtllib Heart.mtl\n" + TRIANGLE +
                         "".join("usemtl m%d\nf 1//1 2//1 3//1\n" % i for i in range(40)))
    big = png_of_side(2048)
    return [
        Case("good", "none", ""),
        # The importer's crashes and its hang
        Case("diamond-line-elements", "err", diamond + ", line 6: line and point elements").put(
            OBJECTS + "/Diamond.obj", line_elements()),
        Case("heart-with-line-elements", "err", refused + OBJECTS + "/Heart.obj, line ").put(
            OBJECTS + "/Heart.obj", heart_obj + line_elements()),
        Case("world-with-line-elements", "err", refused + OBJECTS + "/World.obj, line ").put(
            OBJECTS + "/World.obj", world_obj + line_elements()),
        Case("two-corner-face", "err", diamond + ", line 6: a face of 2 corners").put(
            OBJECTS + "/Diamond.obj", "o a\n" + TRIANGLE + "f 1//1 2//1\n"),
        Case("point-element", "err", diamond + ", line 6: line and point elements").put(
            OBJECTS + "/Diamond.obj", "o a\n" + TRIANGLE + "p 1\n"),
        Case("mtl-map-before-newmtl", "err", heart_lib + ", line 1: 'map_Kd' before any 'newmtl'").put(
            OBJECTS + "/Heart.mtl", "map_Kd woodbox.png\n" + heart_mtl),
        Case("mtl-bump-before-newmtl", "err", heart_lib + ", line 1: 'bump' before any 'newmtl'").put(
            OBJECTS + "/Heart.mtl", "bump x.png\n" + heart_mtl),
        Case("mtl-unknown-before-newmtl", "err", heart_lib + ", line 1: 'a' before any 'newmtl'").put(
            OBJECTS + "/Heart.mtl", "a 1.0\n" + heart_mtl),
        Case("cube-ply-bad-header", "err", cube + ", line 1: ").put(OBJECTS + "/cube.txt", PLY_BAD_HEADER),
        Case("cube-ply", "err", cube + ", line 1: ").put(OBJECTS + "/cube.txt", PLY_TINY),
        Case("cube-off", "err", cube + ", line 1: ").put(OBJECTS + "/cube.txt", OFF_TINY),
        Case("cube-ac3d", "err", cube + ", line 1: ").put(OBJECTS + "/cube.txt", AC3D_TINY),
        Case("cube-ase-no-vertices", "err", cube + ", line 1: ").put(OBJECTS + "/cube.txt", ASE_NO_VERTICES),
        Case("cube-continued-line", "err", cube + ", line 2: a line continued with a backslash").put(
            OBJECTS + "/cube.txt", "o a\nv 0 0 \\\n0\n"),
        Case("cube-binary", "err", cube + ", line 1: a control character").put(
            OBJECTS + "/cube.txt", b"\x00\x01\x02\x03" * 64),
        # Found by fuzzing: the importer drops a vertex whose number starts with its point, and
        # every face after it refers to the wrong corners.
        Case("vertex-number-without-leading-digit", "err", diamond + ", line 8: 'v' takes numbers with a digit "
             "before the point, not '.5'").put(OBJECTS + "/Diamond.obj", "o a\n" + TRIANGLE + "f 1//1 2//1 3//1\n"
                                                "o b\nv .5 0 0\nv 1 0 1\nv 0 1 1\nf 4//1 5//1 6//1\n"),
        Case("polygon-of-80-corners", "err", diamond + ", line 83: a face of 80 corners").put(
            OBJECTS + "/Diamond.obj", big_polygon),
        # Resources
        Case("model-over-size-limit", "err", diamond + " is larger than the limit of 8 MiB").put(
            OBJECTS + "/Diamond.obj", over_size),
        Case("crate-huge-bmp", "out", "Texture file too short for its size: " + TEXTURES +
             "/woodbox.png: 16384 x 16384 pixels").put(TEXTURES + "/woodbox.png", huge_bmp()),
        Case("crate-over-budget-png", "out", "Texture too large for the game: " + TEXTURES +
             "/woodbox.png: 8192 x 8192 pixels").put(TEXTURES + "/woodbox.png", png_over_budget()),
        Case("heart-map-huge-bmp", "out", "Texture file too short for its size: " + OBJECTS +
             "/huge.bmp: 16384 x 16384 pixels").put(
            OBJECTS + "/Heart.mtl", heart_mtl.replace("Kd 0.880000 0.060000 0.140000",
                                                      "Kd 0.880000 0.060000 0.140000\nmap_Kd huge.bmp")).put(
            OBJECTS + "/huge.bmp", huge_bmp()),
        Case("shader-urandom", "out", "Shader file not read: Shader/Bloom.frag is not a regular file").make(
            "Shader/Bloom.frag", "/dev/urandom"),
        Case("shader-fifo", "out", "Shader file not read: Shader/Blur.vert is not a regular file").make(
            "Shader/Blur.vert", "fifo"),
        Case("model-fifo", "err", refused + OBJECTS + "/World.obj is not a regular file").make(
            OBJECTS + "/World.obj", "fifo"),
        Case("material-library-fifo", "err", "Model " + OBJECTS + "/Heart.obj: its material library " + OBJECTS +
             "/Heart.mtl is not a regular file").make(OBJECTS + "/Heart.mtl", "fifo"),
        Case("crate-fifo", "out", "Texture file not read: " + TEXTURES + "/woodbox.png is not a regular file").make(
            TEXTURES + "/woodbox.png", "fifo"),
        Case("font-fifo", "err", "Font file: " + FONTS + "/arial.ttf is not a regular file").make(
            FONTS + "/arial.ttf", "fifo"),
        # Silent failures
        Case("world-is-a-directory", "err", refused + OBJECTS + "/World.obj is a directory").make(
            OBJECTS + "/World.obj", "dir"),
        Case("world-far-away", "err", "Model " + OBJECTS + "/World.obj: a vertex position lies more than 1000 units").put(
            OBJECTS + "/World.obj", far_world),
        Case("heart-without-meshes", "err", "Model " + OBJECTS + "/Heart.obj: the file holds no meshes").put(
            OBJECTS + "/Heart.obj", no_faces),
        Case("font-cut-in-half", "err", "Font file " + FONTS + "/arial.ttf: every glyph came out empty").put(
            FONTS + "/arial.ttf", font[:len(font) // 2]),
        Case("world-library-missing", "err", "Model " + OBJECTS + "/World.obj: its material library " + OBJECTS +
             "/World.mtl cannot be opened").make(OBJECTS + "/World.mtl", "absent"),
        Case("world-material-undefined", "err", "Model " + OBJECTS + "/World.obj: material '").put(
            OBJECTS + "/World.mtl", world_mtl.replace("newmtl ", "newmtl renamed_", 1)),
        Case("heart-nan-normals", "err", "Model " + OBJECTS + "/Heart.obj: a normal is not a finite number").put(
            OBJECTS + "/Heart.obj", nan_normals),
        # Budgets and bounds
        Case("font-bitmap-only", "none", "").put(FONTS + "/arial.ttf", bitmap_font()),
        Case("font-units-per-em-16", "err", "Font file " + FONTS + "/arial.ttf: ").put(
            FONTS + "/arial.ttf", units_per_em(font, 16)),
        Case("font-bitmap-glyph-without-pixels", "none", "").put(FONTS + "/arial.ttf", BITMAP_GLYPH_WITHOUT_PIXELS),
        Case("font-empty", "err", "Font file: " + FONTS + "/arial.ttf is empty").put(FONTS + "/arial.ttf", b""),
        Case("heart-64-corner-faces", "err", refused + OBJECTS + "/Heart.obj, line %d: more than 200000 triangles"
             % over64).put(OBJECTS + "/Heart.obj", faces64),
        Case("heart-million-triangles", "err", refused + OBJECTS + "/Heart.obj, line %d: more than 200000 "
             "triangles" % over_million).put(OBJECTS + "/Heart.obj", million),
        Case("heart-vertex-index-out-of-range", "err", refused + OBJECTS + "/Heart.obj, line %d: a face corner "
             "refers to vertex 999999" % (heart_lines + 1)).put(OBJECTS + "/Heart.obj", vertex_out),
        Case("heart-normal-index-out-of-range", "err", refused + OBJECTS + "/Heart.obj, line %d: a face corner "
             "refers to normal 99999" % (heart_lines + 1)).put(OBJECTS + "/Heart.obj", normal_out),
        Case("diamond-256-groups-without-normals", "err", "Model " + OBJECTS + "/Diamond.obj: 256 meshes have no "
             "normals, using zero normals").put(OBJECTS + "/Diamond.obj", groups),
        Case("cube-byte-order-mark", "err", cube + ", line 1: a byte-order mark (EF BB BF)").put(
            OBJECTS + "/cube.txt", b"\xef\xbb\xbf" + read(root, OBJECTS + "/cube.txt").encode()),
        Case("heart-mtllib-outside", "err", refused + OBJECTS + "/Heart.obj, line 1: 'mtllib' names a file outside "
             "the data folder").put(OBJECTS + "/Heart.obj", "mtllib ../../../../../../../../etc/passwd\n" + heart_obj),
        Case("heart-map-outside", "err", heart_lib + ", line %d: 'map_Kd' names a file outside the data folder"
             % numbered_lines(outside_map)).put(OBJECTS + "/Heart.mtl", outside_map),
        Case("crate-png-bomb", "out", "Texture data inflates beyond its size: " + TEXTURES + "/woodbox.png").put(
            TEXTURES + "/woodbox.png", png_bomb(1 << 30)),
        Case("heart-40-large-textures", "out", "Texture over the game's total budget: " + OBJECTS +
             "/big06.png").put(OBJECTS + "/Heart.obj", many_textures_obj).put(
            OBJECTS + "/Heart.mtl", many_textures_mtl).put_many(
            {OBJECTS + "/big%02d.png" % i: big for i in range(40)}),
        Case("heart-nan-colour", "err", "Model " + OBJECTS + "/Heart.obj: a material colour is not a finite number").put(
            OBJECTS + "/Heart.mtl", heart_mtl.replace("Kd 0.880000 0.060000 0.140000", "Kd nan 0.06 0.14")),
    ]


def link_tree(root, out, sub):
    os.makedirs(os.path.join(out, sub), exist_ok=True)
    for name in sorted(os.listdir(os.path.join(root, sub))):
        source = os.path.join(root, sub, name)
        if os.path.isfile(source):
            os.symlink(source, os.path.join(out, sub, name))


def write_case(root, out, case):
    folder = os.path.join(out, case.name)
    for sub in ["Shader", OBJECTS, TEXTURES, FONTS, SOUNDS]:
        link_tree(root, folder, sub)
    for path, content in case.files.items():
        target = os.path.join(folder, path)
        if os.path.lexists(target):
            os.remove(target)
        with open(target, "wb") as f:
            f.write(content.encode() if isinstance(content, str) else content)
    for path, kind in case.special.items():
        target = os.path.join(folder, path)
        if os.path.lexists(target):
            os.remove(target)
        if kind == "fifo":
            os.mkfifo(target)
        elif kind == "dir":
            os.mkdir(target)
        elif kind != "absent":
            os.symlink(kind, target)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    out, root = sys.argv[1], os.path.abspath(sys.argv[2])
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    all_cases = cases(root)
    with open(os.path.join(out, "cases.tsv"), "w") as manifest:
        for case in all_cases:
            write_case(root, out, case)
            manifest.write("%s\t%s\t%s\n" % (case.name, case.stream, case.line))


if __name__ == "__main__":
    main()
