#!/usr/bin/env python3
"""Checks the committed game data: it must be exactly what tools/make_data.py writes, and every model
must be loadable and sized so that the game can be won.

    python3 tools/check_data.py                 every check
    python3 tools/check_data.py reproducible    committed files == generator output
    python3 tools/check_data.py models          normals, winding, closed surfaces, boxes, budgets
    python3 tools/check_data.py texture         the crate image is a power-of-two 8-bit RGB PNG

Exit status 0 when every check passes; each failure is printed on its own line.
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS_DIR)
from data_checks import run_checks  # noqa: E402
REPO_ROOT = os.path.dirname(TOOLS_DIR)
PERSISTENCE = os.path.join(REPO_ROOT, 'Persistence')
OBJECTS = os.path.join(PERSISTENCE, 'Objects')
CRATE = os.path.join(PERSISTENCE, 'Textures', 'woodbox.png')

EXACT = 1e-6
# Model-space boxes (minX, maxX, minY, maxY, minZ, maxZ) that make every heart and diamond collectable
# and every tree, the mountain and the pyramid block (see the playability notes): the game grows each
# box from a zero box, so minY = 0 is the base of every object that stands on its origin.
DESIGN_BOXES = {
    'World': (-4.0, 4.0, -4.0, 4.0, -4.0, 4.0),
    'Player': (-0.065, 0.065, 0.0, 0.333, -0.05, 0.05),
    'Heart': (-0.2, 0.2, 0.0, 0.4, -0.06, 0.06),
    'Diamond': (-0.175, 0.175, 0.0, 0.45, -0.175, 0.175),
    'Tree': (-0.25, 0.25, 0.0, 1.0, -0.25, 0.25),
    'Mountain': (-1.05, 1.05, 0.0, 2.0, -1.05, 1.05),
    'Pyramid': (-1.2, 1.2, 0.0, 1.6, -1.2, 1.2),
    'cube': (-1.0, 1.0, -1.0, 1.0, -1.0, 1.0),
}
# Spheres centred on the origin: (smallest, largest) distance of a vertex from the centre.
SPHERE_RADII = {'Water': (3.85, 3.97), 'Sun': (1.4, 2.5), 'Moon': (1.3, 2.0)}
# The software rasteriser draws the scene two or three times a frame; 30 hearts, diamonds and trees.
TRIANGLE_BUDGET = {'World': 7000, 'Water': 4000, 'Sun': 1500, 'Moon': 1500, 'Player': 400, 'Mountain': 400,
                   'Pyramid': 200, 'Heart': 600, 'Diamond': 300, 'Tree': 300, 'cube': 12}
MODEL_FILES = ['World.obj', 'Moon.obj', 'Sun.obj', 'Water.obj', 'Player.obj', 'Mountain.obj', 'Pyramid.obj',
               'Heart.obj', 'Diamond.obj', 'Tree.obj', 'cube.txt']
TREE_TRUNK_HALF_WIDTH = 0.027
TREE_CANOPY_BOTTOM = 0.46


# ---------------------------------------------------------------------------------------------
# A small OBJ / MTL reader: just what the game's files use


class ObjModel:
    def __init__(self):
        self.positions, self.normals = [], []
        self.triangles = []      # (material, (position index, normal index or None) x 3)
        self.mtllib = None
        self.problems = []


def read_obj(path):
    model = ObjModel()
    material = None
    with open(path) as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words or words[0].startswith('#'):
                continue
            if words[0] == 'v':
                model.positions.append(tuple(float(w) for w in words[1:4]))
            elif words[0] == 'vn':
                model.normals.append(tuple(float(w) for w in words[1:4]))
            elif words[0] == 'usemtl':
                material = words[1]
            elif words[0] == 'mtllib':
                model.mtllib = words[1]
            elif words[0] == 'f':
                corners = []
                for ref in words[1:]:
                    parts = ref.split('/')
                    normal = int(parts[2]) - 1 if len(parts) == 3 and parts[2] else None
                    corners.append((int(parts[0]) - 1, normal))
                if len(corners) != 3:
                    model.problems.append('line %d: face with %d corners' % (number, len(corners)))
                    continue
                model.triangles.append((material, tuple(corners)))
    return model


def read_mtl(path):
    """Material name -> dict of its colour lines ('Kd', 'Ks', 'Ka') as tuples."""
    materials, current = {}, None
    with open(path) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == 'newmtl':
                current = materials.setdefault(words[1], {})
            elif words[0] in ('Kd', 'Ks', 'Ka') and current is not None:
                current[words[0]] = tuple(float(w) for w in words[1:4])
    return materials


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def bounding_box(positions):
    """The box the game's import computes: grown from a zero box by every vertex."""
    box = [0.0] * 6
    for p in positions:
        for axis in range(3):
            box[2 * axis] = min(box[2 * axis], p[axis])
            box[2 * axis + 1] = max(box[2 * axis + 1], p[axis])
    return tuple(box)


# ---------------------------------------------------------------------------------------------
# Checks: each returns a list of failure lines


def surface_problems(name, model):
    """Every corner has a unit normal on the front side of its triangle, counter-clockwise seen from
    outside; every edge is shared by exactly two triangles running it in opposite directions (a closed,
    consistently wound surface) and the enclosed volume is positive (the front sides face outwards)."""
    problems = list(model.problems)
    edges = {}
    volume = 0.0
    for index, (_, corners) in enumerate(model.triangles):
        a, b, c = (model.positions[p] for p, _ in corners)
        face_normal = cross(sub(b, a), sub(c, a))
        if dot(face_normal, face_normal) < 1e-18:
            problems.append('%s: triangle %d is degenerate' % (name, index))
            continue
        for p, n in corners:
            if n is None:
                problems.append('%s: triangle %d has a corner without a normal' % (name, index))
                break
            normal = model.normals[n]
            if abs(math.sqrt(dot(normal, normal)) - 1.0) > 1e-4:
                problems.append('%s: normal %d is not unit length' % (name, n + 1))
            if dot(normal, face_normal) <= 0.0:
                problems.append('%s: triangle %d is wound against its normals' % (name, index))
                break
        ids = [p for p, _ in corners]
        for k in range(3):
            edge = (ids[k], ids[(k + 1) % 3])
            edges[edge] = edges.get(edge, 0) + 1
        volume += dot(a, cross(b, c)) / 6.0
    for (i, j), count in sorted(edges.items()):
        if count != 1 or edges.get((j, i)) != 1:
            problems.append('%s: edge %d-%d is not shared by exactly one opposite triangle' % (name, i + 1, j + 1))
            break
    if volume <= 0.0:
        problems.append('%s: enclosed volume %.6f is not positive (faces point inwards)' % (name, volume))
    return problems


def material_problems(name, model, path):
    problems = []
    used = sorted({m for m, _ in model.triangles if m is not None})
    if path.endswith('.txt'):
        return problems
    if model.mtllib != name + '.mtl':
        return ['%s: mtllib should name %s.mtl, found %s' % (name, name, model.mtllib)]
    mtl_path = os.path.join(os.path.dirname(path), model.mtllib)
    if not os.path.exists(mtl_path):
        return ['%s: %s is missing' % (name, model.mtllib)]
    materials = read_mtl(mtl_path)
    if any(m is None for m, _ in model.triangles):
        problems.append('%s: faces before the first usemtl' % name)
    for m in used:
        if m not in materials or 'Kd' not in materials[m]:
            problems.append('%s: material %s has no diffuse colour' % (name, m))
    if len(used) < 2 and name not in ('cube',):
        problems.append('%s: a single colour; every model shows at least two parts' % name)
    return problems


def size_problems(name, model):
    problems = []
    box = bounding_box(model.positions)
    if name in DESIGN_BOXES:
        want = DESIGN_BOXES[name]
        if any(abs(g - w) > EXACT for g, w in zip(box, want)):
            problems.append('%s: box %s, designed %s' % (name, box, want))
    if name in SPHERE_RADII:
        lo, hi = SPHERE_RADII[name]
        radii = [math.sqrt(dot(p, p)) for p in model.positions]
        if min(radii) < lo or max(radii) > hi:
            problems.append('%s: vertex radii %.3f..%.3f outside %.3f..%.3f' % (name, min(radii), max(radii), lo, hi))
        if any(abs(box[2 * a] + box[2 * a + 1]) > 0.05 for a in range(3)):
            problems.append('%s: not centred on the origin, box %s' % (name, box))
    if name == 'World':
        # Relief only downwards, and the six axis points at the full radius hold the box at +-4.
        if any(dot(p, p) > 16.0 + EXACT for p in model.positions):
            problems.append('World: a vertex lies outside the radius 4')
        for axis in range(3):
            for sign in (-4.0, 4.0):
                point = tuple(sign if k == axis else 0.0 for k in range(3))
                if point not in model.positions:
                    problems.append('World: no vertex at %s' % (point,))
    if name == 'Tree':
        for x, y, z in model.positions:
            if y < TREE_CANOPY_BOTTOM - EXACT and max(abs(x), abs(z)) > TREE_TRUNK_HALF_WIDTH + EXACT:
                problems.append('Tree: vertex (%.3f, %.3f, %.3f) below the canopy is wider than the trunk' % (x, y, z))
                break
    if name in ('Heart', 'Diamond'):
        # The point at the bottom lies on the spin axis, so the spin does not move the lowest point.
        bottom = [p for p in model.positions if p[1] < EXACT]
        if not bottom or any(abs(p[0]) > EXACT for p in bottom):
            problems.append('%s: the bottom point is off the spin axis: %s' % (name, bottom))
    return problems


def check_models():
    problems = []
    for file_name in MODEL_FILES:
        name = file_name[:-4]
        path = os.path.join(OBJECTS, file_name)
        if not os.path.exists(path):
            problems.append('%s is missing' % path)
            continue
        model = read_obj(path)
        if len(model.triangles) > TRIANGLE_BUDGET[name]:
            problems.append('%s: %d triangles, budget %d' % (name, len(model.triangles), TRIANGLE_BUDGET[name]))
        problems += surface_problems(name, model)
        problems += material_problems(name, model, path)
        problems += size_problems(name, model)
    return problems


def png_image(path):
    """(width, height, bit depth, colour type, decompressed scan lines) of a PNG file."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('%s is not a PNG file' % path)
    pos, header, idat = 8, None, b''
    while pos < len(data):
        size, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if zlib.crc32(kind + body) & 0xFFFFFFFF != struct.unpack('>I', data[pos + 8 + size:pos + 12 + size])[0]:
            raise ValueError('%s: bad CRC in chunk %r' % (path, kind))
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + size
    return header[0], header[1], header[2], header[3], zlib.decompress(idat)


def check_texture():
    problems = []
    try:
        width, height, depth, colour_type, pixels = png_image(CRATE)
    except (OSError, ValueError, zlib.error) as error:
        return ['crate image: %s' % error]
    if width != height or width & (width - 1) or width < 64:
        problems.append('crate image: %d x %d is not a square power of two of 64 or more' % (width, height))
    if depth != 8 or colour_type != 2:
        problems.append('crate image: bit depth %d colour type %d, want 8-bit RGB (type 2)' % (depth, colour_type))
    if len(pixels) != height * (1 + 3 * width):
        problems.append('crate image: %d bytes of scan lines for %d x %d RGB' % (len(pixels), width, height))
    elif len(set(pixels[1:1 + 3 * width])) < 16:
        problems.append('crate image: the first row is nearly flat; no wood grain drawn')
    return problems


def same_png(a, b):
    """Equal pixels and header: the compressed bytes may differ with the zlib version."""
    try:
        return png_image(a) == png_image(b)
    except (OSError, ValueError, zlib.error):
        return False


def check_reproducible():
    problems = []
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([sys.executable, os.path.join(TOOLS_DIR, 'make_data.py'), '--out', out],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            return ['make_data.py failed: %s' % run.stderr.strip()]
        for folder, _, files in sorted(os.walk(out)):
            for file_name in sorted(files):
                fresh = os.path.join(folder, file_name)
                relative = os.path.relpath(fresh, out)
                committed = os.path.join(PERSISTENCE, relative)
                if not os.path.exists(committed):
                    problems.append('%s is not committed; run python3 tools/make_data.py' % relative)
                    continue
                if file_name.endswith('.png'):
                    equal = same_png(fresh, committed)
                else:
                    with open(fresh, 'rb') as f1, open(committed, 'rb') as f2:
                        equal = f1.read() == f2.read()
                if not equal:
                    problems.append('%s differs from the generator output; run python3 tools/make_data.py'
                                    % relative)
    return problems


CHECKS = {'reproducible': check_reproducible, 'models': check_models, 'texture': check_texture}


def main(argv):
    return run_checks('check_data.py', CHECKS, argv)


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
