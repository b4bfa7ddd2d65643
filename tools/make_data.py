#!/usr/bin/env python3
"""Writes Velmora's model files and crate image, the same bytes on every run.

    python3 tools/make_data.py             writes into Persistence/ of this repository
    python3 tools/make_data.py --out DIR   writes into DIR/Objects and DIR/Textures instead

Only the standard library is used. Every model is built from flat-shaded triangles, counter-clockwise
seen from outside, grouped by material (the game draws each group in its material's diffuse colour).
The sizes follow the playability table: every object stands on its origin (minY = 0), the planet is a
sphere of radius 4 whose box is exactly +-4 (its relief only goes down), and the player is 0.333 tall.
"""
import math
import os
import struct
import sys
import zlib

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# ---------------------------------------------------------------------------------------------
# Small vector helpers


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalize(a):
    return mul(a, 1.0 / length(a))


def lerp(a, b, t):
    return add(a, mul(sub(b, a), t))


def angle_between(a, b):
    return math.acos(max(-1.0, min(1.0, dot(a, b) / (length(a) * length(b)))))


def rotate(p, angle, axis):
    """Rotates p by angle (radians, right-handed) about a unit axis (Rodrigues)."""
    c, s = math.cos(angle), math.sin(angle)
    return add(add(mul(p, c), mul(cross(axis, p), s)), mul(axis, dot(axis, p) * (1.0 - c)))


X_AXIS, Y_AXIS, Z_AXIS = (1.0, 0.0, 0.0), (0.0, 1.0, 0.0), (0.0, 0.0, 1.0)

# ---------------------------------------------------------------------------------------------
# Deterministic noise: an integer hash on a lattice, smoothly interpolated


def hash01(ix, iy, iz, seed):
    h = (ix * 73856093) ^ (iy * 19349663) ^ (iz * 83492791) ^ (seed * 2654435761)
    h &= 0xFFFFFFFF
    h = ((h ^ (h >> 15)) * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 3266489917) & 0xFFFFFFFF
    h ^= h >> 16
    return h / 4294967295.0


def value_noise(p, seed):
    """Smooth noise in [0, 1] at point p (lattice spacing 1)."""
    base = [math.floor(c) for c in p]
    frac = [c - b for c, b in zip(p, base)]
    w = [f * f * (3.0 - 2.0 * f) for f in frac]
    total = 0.0
    for dx in (0, 1):
        for dy in (0, 1):
            for dz in (0, 1):
                weight = ((w[0] if dx else 1.0 - w[0]) * (w[1] if dy else 1.0 - w[1])
                          * (w[2] if dz else 1.0 - w[2]))
                total += weight * hash01(base[0] + dx, base[1] + dy, base[2] + dz, seed)
    return total


def fbm(p, seed, octaves=3):
    """Three octaves of value noise, in [0, 1]."""
    total, amplitude, norm = 0.0, 1.0, 0.0
    for octave in range(octaves):
        total += amplitude * value_noise(mul(p, 2.0 ** octave), seed + 17 * octave)
        norm += amplitude
        amplitude *= 0.5
    return total / norm


# ---------------------------------------------------------------------------------------------
# Mesh building and OBJ / MTL writing


def fmt(value):
    text = '%.6f' % value
    return '0.000000' if text == '-0.000000' else text


class Model:
    """Triangles grouped by material; written as one OBJ object with flat or given normals."""

    def __init__(self, name):
        self.name = name
        self.materials = []          # (name, Kd, Ks, Ns), in the order the groups are written
        self.groups = {}             # material name -> list of (positions, normals)

    def material(self, name, kd, ks=(0.05, 0.05, 0.05), ns=8.0):
        self.materials.append((name, kd, ks, ns))
        self.groups[name] = []
        return name

    def tri(self, mat, a, b, c, normals=None):
        if normals is None:
            n = cross(sub(b, a), sub(c, a))
            if length(n) < 1e-12:
                raise ValueError('degenerate triangle in %s' % self.name)
            normals = (normalize(n),) * 3
        self.groups[mat].append(((a, b, c), normals))

    def quad(self, mat, a, b, c, d):
        """a, b, c, d counter-clockwise seen from outside."""
        self.tri(mat, a, b, c)
        self.tri(mat, a, c, d)

    def fan(self, mat, centre, ring):
        """Closes a counter-clockwise ring (seen from outside) with triangles around centre."""
        for i in range(len(ring)):
            self.tri(mat, centre, ring[i], ring[(i + 1) % len(ring)])

    def obj_text(self, mtllib=True):
        positions, position_index, normals, normal_index = [], {}, [], {}

        def index_of(vec, table, order):
            key = ' '.join(fmt(c) for c in vec)
            if key not in table:
                table[key] = len(order) + 1
                order.append(key)
            return table[key]

        faces = []
        for mat, _, _, _ in self.materials:
            if not self.groups[mat]:
                continue
            faces.append('usemtl %s' % mat)
            for corners, corner_normals in self.groups[mat]:
                refs = ['%d//%d' % (index_of(p, position_index, positions), index_of(n, normal_index, normals))
                        for p, n in zip(corners, corner_normals)]
                faces.append('f ' + ' '.join(refs))
        lines = ['# Velmora model "%s", written by tools/make_data.py' % self.name]
        if mtllib:
            lines.append('mtllib %s.mtl' % self.name)
        lines.append('o %s' % self.name)
        lines += ['v ' + p for p in positions]
        lines += ['vn ' + n for n in normals]
        lines += faces
        return '\n'.join(lines) + '\n'

    def mtl_text(self):
        lines = ['# Materials of Velmora model "%s", written by tools/make_data.py' % self.name]
        for mat, kd, ks, ns in self.materials:
            if not self.groups[mat]:
                continue
            lines += ['', 'newmtl %s' % mat,
                      'Ka %s' % ' '.join(fmt(0.2 * c) for c in kd),
                      'Kd %s' % ' '.join(fmt(c) for c in kd),
                      'Ks %s' % ' '.join(fmt(c) for c in ks),
                      'Ns %s' % fmt(ns),
                      'illum 2']
        return '\n'.join(lines) + '\n'


# ---------------------------------------------------------------------------------------------
# Sphere meshes


def icosphere(subdivisions):
    """Unit icosphere: (vertices, triangles as index triples, counter-clockwise from outside)."""
    t = (1.0 + math.sqrt(5.0)) / 2.0
    verts = [normalize(v) for v in [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t),
                                    (0, -1, -t), (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]]
    tris = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2),
            (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5),
            (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    for _ in range(subdivisions):
        midpoints, out = {}, []

        def midpoint(i, j):
            key = (min(i, j), max(i, j))
            if key not in midpoints:
                midpoints[key] = len(verts)
                verts.append(normalize(lerp(verts[i], verts[j], 0.5)))
            return midpoints[key]
        for a, b, c in tris:
            ab, bc, ca = midpoint(a, b), midpoint(b, c), midpoint(c, a)
            out += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
        tris = out
    return verts, tris


def centroid(points):
    return mul(add(add(points[0], points[1]), points[2]), 1.0 / 3.0)


# ---------------------------------------------------------------------------------------------
# World: radius 4, seas as depressions, grass / sand / rock colouring

WORLD_RADIUS = 4.0
# An icosahedron split four times (5120 triangles): the facets are even all over, with no pole and
# no row of edges along a great circle under the player camera, which a cube's lattice puts
# straight down the middle of the view (and along the equator the world camera sees edge-on).
WORLD_SUBDIVISIONS = 4
SEA_DEPTH = 0.17                 # deepest point of a sea below the radius
WATER_RADIUS = 3.93              # the water shows where the ground lies deeper than this
WATER_SUBDIVISIONS = 3           # 1280 triangles: no pole or seam to turn under the player either


def standing_directions():
    """Directions (planet frame, unrotated) where the trees, the mountain and the pyramid stand, with
    the angular radius of ground each needs: the game places them with these rotations."""
    spots = []
    for i in range(10):
        f = float(i)
        d = rotate(rotate(Y_AXIS, f * -19 * 11, X_AXIS), f * -2 * 7, Z_AXIS)
        spots.append((d, 0.12))
    mountain = rotate(rotate(rotate(Y_AXIS, math.pi, Y_AXIS), math.radians(20), X_AXIS), math.radians(90), Z_AXIS)
    pyramid = rotate(rotate(Y_AXIS, math.radians(20), X_AXIS), math.radians(-85), Z_AXIS)
    spots += [(mountain, 0.33), (pyramid, 0.35)]
    return spots


def choose_seas():
    """Sea basins (centre, angular radius), picked in a fixed order from evenly spread candidates, clear of
    the objects' ground and of the six axis points (which must stay at the full radius). Basins may
    overlap each other, so neighbours merge into seas of irregular outline."""
    keep_clear = standing_directions() + [(a, 0.08) for a in
                                          [X_AXIS, Y_AXIS, Z_AXIS, mul(X_AXIS, -1), mul(Y_AXIS, -1),
                                           mul(Z_AXIS, -1)]]
    radii = [0.46, 0.32, 0.4, 0.28, 0.42, 0.3, 0.36, 0.26, 0.33, 0.24, 0.3, 0.27, 0.22, 0.25, 0.2, 0.23, 0.21, 0.2]
    count = 400
    seas = []
    for k in range(count):
        if len(seas) == len(radii):
            break
        y = 1.0 - 2.0 * (k * 97 % count + 0.5) / count      # a shuffled golden-angle spiral
        ring = math.sqrt(1.0 - y * y)
        phi = k * math.pi * (3.0 - math.sqrt(5.0))
        centre = (ring * math.cos(phi), y, ring * math.sin(phi))
        radius = radii[len(seas)]
        if all(angle_between(centre, d) > radius * 1.3 + clear for d, clear in keep_clear) and \
                all(angle_between(centre, c) > (radius + r) * 0.7 for c, r in seas):
            seas.append((centre, radius))
    return seas


SEAS = choose_seas()
STANDING = standing_directions()


def shore_wobble(direction):
    """How much the basins' rims reach out (above 1) or draw in (below 1) in a direction."""
    return 1.0 + 0.6 * (fbm(mul(direction, 3.5), 11) - 0.5)


def sea_field(direction):
    """> 0 inside a sea (up to 1 in its deepest parts), 0 on the shore, < 0 on land; the basins add up
    where they overlap and their shores wander with noise."""
    wobble = shore_wobble(direction)
    inside, nearest = 0.0, -1e9
    for centre, radius in SEAS:
        t = angle_between(direction, centre) / (radius * wobble)
        basin = 1.0 - t * t
        inside += max(0.0, basin)
        nearest = max(nearest, basin)
    return min(1.0, inside) if inside > 0.0 else nearest


def beach_reach(direction):
    """> 0 within BEACH_WIDTH of a basin's rim (where its sea field is 0) or inside it: the beach is
    about as wide round a small sea as round a large one."""
    wobble = shore_wobble(direction)
    return max(1.0 - angle_between(direction, centre) / (radius * wobble + BEACH_WIDTH) for centre, radius in SEAS)


def on_axis(direction):
    return max(abs(c) for c in direction) > 1.0 - 1e-9


def world_depth(direction):
    """How far below the radius the ground lies (never negative: relief only goes down)."""
    if on_axis(direction):
        return 0.0                   # the six axis points hold the box at exactly +-4
    sea = sea_field(direction)
    land = 0.018 * fbm(mul(direction, 6.0), 5)
    return land + (SEA_DEPTH * min(1.0, 1.6 * sea) if sea > 0.0 else 0.0)


# Where each kind of ground lies. A facet takes the kind found at its centre, and the mesh's corners
# near a border are first moved onto it (see conform_to_borders), so every border runs along facet
# edges as a clean line instead of zig-zagging across whole facets.
SHORE_DEPTH = 0.079              # ground this far below the radius meets the water: the water's corners
#                                  lie 0.07 down and its flat facets sag to 0.088, so the sea's edge
#                                  follows the line of ground corners moved onto this depth
BEACH_WIDTH = 0.06               # how far (radians) the beach reaches beyond a basin's own rim
DESERT_REACH = 0.40              # angular radius of the sand round the pyramid
ROCK_REACH = 0.33                # angular radius of the rocky ground round the mountain
GROVE_REACH = 0.22               # angular radius round each tree within which the forest gathers
GROVE_PULL = 0.3                 # how much a tree's grove adds to the patch noise at its foot
FOREST_LEVEL = 0.6               # patch noise above which the ground is forest, below MEADOW_LEVEL meadow
MEADOW_LEVEL = 0.36


def wobbly_reach(direction, centre, reach, seed, wobble=0.45, lobes=4.0):
    """1 at centre, > 0 within an uneven disc of the given angular radius round it, < 0 outside; lobes
    sets how finely its edge wanders."""
    wobble = 1.0 + wobble * (fbm(mul(direction, lobes), seed) - 0.5)
    return 1.0 - angle_between(direction, centre) / (reach * wobble)


def ground_kind(direction):
    """The kind of ground ('seabed', 'sand', 'rock', 'forest', 'meadow' or 'grass') in a direction: seas
    ringed with beaches, a desert round the pyramid, rocky ground round the mountain, and grass with
    patches of forest (gathered round the trees) and meadow."""
    trees, (mountain, _), (pyramid, _) = STANDING[:10], STANDING[10], STANDING[11]
    if world_depth(direction) > SHORE_DEPTH:
        return 'seabed'
    if beach_reach(direction) > 0.0 or wobbly_reach(direction, pyramid, DESERT_REACH, 61, 0.8, 7.0) > 0.0:
        return 'sand'
    if wobbly_reach(direction, mountain, ROCK_REACH, 67, 0.8, 7.0) > 0.0:
        return 'rock'
    grove = max(wobbly_reach(direction, tree, GROVE_REACH, 71) for tree, _ in trees)
    patches = fbm(mul(direction, 2.2), 31) + GROVE_PULL * max(0.0, grove)
    return 'forest' if patches > FOREST_LEVEL else 'meadow' if patches < MEADOW_LEVEL else 'grass'


def border_along(a, b, kind_of):
    """How far from direction a towards b (0..1) the kind first changes, by bisection."""
    start, lo, hi = kind_of(a), 0.0, 1.0
    for _ in range(24):
        mid = 0.5 * (lo + hi)
        if kind_of(normalize(lerp(a, b, mid))) == start:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


# A facet moved onto a border may lean from the planet's radius by at most this (a cosine, about 8
# degrees), or no more than it already did: the game bounds a facet's lowest point by its plane, so
# a leaning sliver would reach far under the sea in its reckoning and leave the water drawn there.
LEAN_ALLOWED = 0.99


def uprightness(points, tri):
    """The cosine between the facet's normal and the radius through its centre (below 0 when it faces
    inwards, 0 when it has no area)."""
    a, b, c = (points[i] for i in tri)
    n = cross(sub(b, a), sub(c, a))
    size = length(n)
    return dot(n, normalize(centroid((a, b, c)))) / size if size > 1e-9 else 0.0


def conform_to_borders(directions, tris, kind_of, point_of, pinned=()):
    """Moves the corners of a sphere mesh onto the borders between kinds (of ground, of water): for
    every edge whose ends lie on different kinds, the end nearer the border is moved along the edge
    onto it (the other end when that one may not move), the smallest moves first, unless the edge
    already has an end on a border or the move would lean a facet over (LEAN_ALLOWED). Facets that then take their
    kind from their centres meet another kind only along edges whose both ends lie on the border.
    Changes directions in place; returns the corners' points (point_of(direction))."""
    kinds = [kind_of(d) for d in directions]
    around = [[] for _ in directions]
    edges = set()
    for tri in tris:
        for k in range(3):
            around[tri[k]].append(tri)
            i, j = tri[k], tri[(k + 1) % 3]
            edges.add((min(i, j), max(i, j)))
    moves = []
    for i, j in sorted(edges):
        if kinds[i] != kinds[j]:
            t = border_along(directions[i], directions[j], kind_of)
            moves.append((min(t, 1.0 - t), i, j, t))
    moves.sort()
    points = [point_of(d) for d in directions]
    on_border = set()
    for _, i, j, t in moves:
        if i in on_border or j in on_border:
            continue
        target = normalize(lerp(directions[i], directions[j], t))
        for v in sorted((i, j), key=lambda v: abs(t - (0.0 if v == i else 1.0))):
            if v in pinned:
                continue
            kept = directions[v], points[v]
            before = [uprightness(points, tri) for tri in around[v]]
            directions[v], points[v] = target, point_of(target)
            if all(uprightness(points, tri) >= min(LEAN_ALLOWED, was) for tri, was in zip(around[v], before)):
                on_border.add(v)
                break
            directions[v], points[v] = kept
    return points


def ground_point(direction):
    return mul(direction, WORLD_RADIUS - world_depth(direction))


def make_world():
    m = Model('World')
    materials = {'grass': m.material('grass', (0.36, 0.64, 0.24)),
                 'meadow': m.material('meadow', (0.58, 0.72, 0.30)),
                 'forest': m.material('forest', (0.20, 0.46, 0.21)),
                 'rock': m.material('rock', (0.55, 0.51, 0.46)),
                 'sand': m.material('sand', (0.92, 0.82, 0.56)),
                 'seabed': m.material('seabed', (0.70, 0.62, 0.42))}
    directions, tris = icosphere(WORLD_SUBDIVISIONS)
    # The axis points are vertices of the split icosahedron; they sit exactly on the axes and stay there.
    directions = [tuple(round(c) for c in d) if on_axis(d) else d for d in directions]
    pinned = {v for v, d in enumerate(directions) if on_axis(d)}
    points = conform_to_borders(directions, tris, ground_kind, ground_point, pinned)
    for tri in tris:
        corners = [points[i] for i in tri]
        m.tri(materials[ground_kind(normalize(centroid(corners)))], *corners)
    return m


WATER_BANDS = 12                 # bands of two blues round the x axis, about which the water turns


def water_band(direction):
    """Which band a direction lies in: they wave a little as they go round."""
    around_x = math.atan2(direction[2], direction[1]) + 0.35 * math.sin(4.0 * direction[0] + 1.0)
    return math.floor(around_x / (2.0 * math.pi / WATER_BANDS)) % 2


def make_water():
    """A sphere just below the land, showing only in the seas: smooth, in gently waving bands whose
    clean edges show its slow turn about x."""
    m = Model('Water')
    deep = m.material('water_deep', (0.10, 0.36, 0.74), ks=(0.6, 0.6, 0.6), ns=48.0)
    light = m.material('water_light', (0.16, 0.46, 0.84), ks=(0.6, 0.6, 0.6), ns=48.0)
    directions, tris = icosphere(WATER_SUBDIVISIONS)
    conform_to_borders(directions, tris, water_band, lambda d: mul(d, WATER_RADIUS))
    for tri in tris:
        dirs = [directions[i] for i in tri]
        band = water_band(normalize(centroid(dirs)))
        # radial normals: the water reads as a smooth surface
        m.tri(light if band else deep, *[mul(d, WATER_RADIUS) for d in dirs], normals=tuple(dirs))
    return m


def make_sun():
    """Warm sphere of radius 1.8 mottled with flames and bright spots."""
    m = Model('Sun')
    core = m.material('sun_core', (1.00, 0.82, 0.22))
    flame = m.material('sun_flame', (1.00, 0.55, 0.10))
    glare = m.material('sun_glare', (1.00, 0.94, 0.55))
    radius = 1.8
    verts, tris = icosphere(3)
    for tri in tris:
        corners = [mul(verts[i], radius) for i in tri]
        heat = fbm(mul(normalize(centroid(corners)), 2.4), 41)
        m.tri(flame if heat > 0.56 else glare if heat < 0.4 else core, *corners)
    return m


MOON_CRATERS = [((0.3, 0.8, 0.5), 0.35), ((-0.6, 0.2, 0.7), 0.28), ((0.7, -0.3, 0.6), 0.22),
                ((-0.2, -0.7, 0.6), 0.3), ((0.1, 0.3, -0.95), 0.4), ((-0.8, -0.3, -0.4), 0.25),
                ((0.8, 0.4, -0.3), 0.2), ((0.0, -0.95, -0.2), 0.26), ((-0.5, 0.8, -0.2), 0.18),
                ((0.9, 0.1, 0.3), 0.12), ((-0.3, 0.4, 0.85), 0.1), ((0.5, -0.8, -0.3), 0.13),
                ((-0.9, 0.3, 0.1), 0.11), ((0.2, -0.2, 0.95), 0.09), ((-0.4, -0.5, -0.75), 0.12)]


def make_moon():
    """Pale grey-blue sphere of radius 1.5 with shallow darker craters."""
    m = Model('Moon')
    dust = m.material('moon_dust', (0.80, 0.82, 0.88))
    mare = m.material('moon_crater', (0.56, 0.59, 0.68))
    radius = 1.5
    craters = [(normalize(c), r) for c, r in MOON_CRATERS]
    verts, tris = icosphere(3)

    def crater_depth(d):
        depth = 0.0
        for centre, r in craters:
            t = angle_between(d, centre) / r
            if t < 1.0:
                depth = max(depth, 0.07 * (1.0 - t * t))
        return depth
    points = [mul(v, radius - crater_depth(v)) for v in verts]
    for tri in tris:
        c = normalize(centroid([verts[i] for i in tri]))
        inside = any(angle_between(c, centre) < r * 0.85 for centre, r in craters)
        m.tri(mare if inside else dust, *[points[i] for i in tri])
    return m


# ---------------------------------------------------------------------------------------------
# Solid building blocks


def add_box(m, mat, lo, hi):
    """Axis-aligned box from corner lo to corner hi."""
    x0, y0, z0 = lo
    x1, y1, z1 = hi
    p = [(x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0),
         (x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)]
    for a, b, c, d in [(4, 5, 6, 7), (1, 0, 3, 2), (5, 1, 2, 6), (0, 4, 7, 3), (3, 7, 6, 2), (0, 1, 5, 4)]:
        m.quad(mat, p[a], p[b], p[c], p[d])


def ring(centre_y, radius, count, phase=0.0, radius_of=None, y_of=None):
    """count points on a circle about the y axis, counter-clockwise seen from above (+y), the first at
    angle phase from +x towards -z."""
    pts = []
    for k in range(count):
        a = phase + 2.0 * math.pi * k / count
        r = radius_of(k) if radius_of else radius
        y = y_of(k) if y_of else centre_y
        pts.append((r * math.cos(a), y, -r * math.sin(a)))
    return pts


def add_band(m, mat, lower, upper):
    """Side wall between two rings of equal count (lower below upper), both counter-clockwise from above."""
    n = len(lower)
    for k in range(n):
        j = (k + 1) % n
        if upper[k] == upper[j]:
            m.tri(mat, lower[k], lower[j], upper[k])
        else:
            m.quad(mat, lower[k], lower[j], upper[j], upper[k])


def add_prism(m, mat, y0, y1, radius, count):
    """Closed vertical prism about the y axis."""
    lower, upper = ring(y0, radius, count), ring(y1, radius, count)
    add_band(m, mat, lower, upper)
    m.fan(mat, (0.0, y1, 0.0), upper)
    m.fan(mat, (0.0, y0, 0.0), lower[::-1])


def add_cone(m, mat, y0, y1, radius, count, phase=0.0):
    """Closed cone about the y axis: base disc at y0, apex at y1."""
    base = ring(y0, radius, count, phase)
    apex = (0.0, y1, 0.0)
    for k in range(count):
        m.tri(mat, base[k], base[(k + 1) % count], apex)
    m.fan(mat, (0.0, y0, 0.0), base[::-1])


def add_uv_sphere(m, centre, radius, rings, segments, material_of):
    """Low-poly sphere with poles on the y axis; material_of(triangle centroid) picks each facet's material."""
    def point(i, k):
        theta = math.pi * i / rings
        phi = 2.0 * math.pi * k / segments
        return add(centre, (radius * math.sin(theta) * math.cos(phi), radius * math.cos(theta),
                            -radius * math.sin(theta) * math.sin(phi)))
    for i in range(rings):
        for k in range(segments):
            a, b = point(i, k), point(i, k + 1)
            c, d = point(i + 1, k), point(i + 1, k + 1)
            if i > 0:
                tri = (a, c, b)
                m.tri(material_of(centroid(tri)), *tri)
            if i < rings - 1:
                tri = (b, c, d)
                m.tri(material_of(centroid(tri)), *tri)


# ---------------------------------------------------------------------------------------------
# Player: 0.13 wide, 0.333 tall, origin between the feet, facing -z (the player camera sees its back)


def make_player():
    m = Model('Player')
    skin = m.material('skin', (0.96, 0.76, 0.60))
    hair = m.material('hair', (0.36, 0.20, 0.10))
    shirt = m.material('shirt', (0.86, 0.22, 0.18))
    trousers = m.material('trousers', (0.20, 0.30, 0.62))
    shoes = m.material('shoes', (0.22, 0.16, 0.12))
    pack = m.material('backpack', (0.98, 0.62, 0.12))
    eyes = m.material('eyes', (0.08, 0.08, 0.10))
    for side in (-1.0, 1.0):
        x0, x1 = sorted((side * 0.008, side * 0.040))
        add_box(m, shoes, (x0, 0.0, -0.050), (x1, 0.025, 0.022))
        add_box(m, trousers, (x0 + 0.002, 0.025, -0.018), (x1 - 0.002, 0.125, 0.018))
        ax0, ax1 = sorted((side * 0.047, side * 0.065))
        add_box(m, skin, (ax0, 0.125, -0.012), (ax1, 0.150, 0.012))
        add_box(m, shirt, (ax0, 0.150, -0.014), (ax1, 0.232, 0.014))
        ex0, ex1 = sorted((side * 0.010, side * 0.022))
        add_box(m, eyes, (ex0, 0.286, -0.0445), (ex1, 0.298, -0.030))
    add_box(m, shirt, (-0.045, 0.120, -0.028), (0.045, 0.240, 0.028))
    add_box(m, skin, (-0.012, 0.240, -0.012), (0.012, 0.252, 0.012))
    add_box(m, pack, (-0.032, 0.140, 0.028), (0.032, 0.225, 0.050))

    def head_material(c):
        local = sub(c, (0.0, 0.288, 0.0))
        return hair if local[1] > 0.012 or local[2] > 0.008 else skin
    add_uv_sphere(m, (0.0, 0.288, 0.0), 0.045, 6, 10, head_material)
    return m


# ---------------------------------------------------------------------------------------------
# Heart: the classic outline, extruded and bevelled; bottom tip at the origin


def heart_outline(samples):
    """Outline points in the x-y plane, counter-clockwise seen from +z, tip at (0, 0), 0.4 wide and tall."""
    pts = []
    for k in range(samples):
        t = 2.0 * math.pi * k / samples
        x = 16.0 * math.sin(t) ** 3
        y = 13.0 * math.cos(t) - 5.0 * math.cos(2 * t) - 2.0 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((x, y))
    pts.reverse()                  # the curve runs clockwise as t grows
    ymin = min(p[1] for p in pts)
    ymax = max(p[1] for p in pts)
    return [(0.2 * x / 16.0, 0.4 * (y - ymin) / (ymax - ymin)) for x, y in pts]


def make_heart():
    m = Model('Heart')
    red = m.material('heart', (0.88, 0.06, 0.14), ks=(0.7, 0.7, 0.7), ns=32.0)
    rim = m.material('heart_rim', (0.70, 0.03, 0.10), ks=(0.5, 0.5, 0.5), ns=32.0)
    outline = heart_outline(48)
    cx, cy = 0.0, 0.2
    inset = [(cx + 0.82 * (x - cx), cy + 0.82 * (y - cy)) for x, y in outline]
    side, face = 0.03, 0.06
    front_outer = [(x, y, side) for x, y in outline]
    back_outer = [(x, y, -side) for x, y in outline]
    front_inner = [(x, y, face) for x, y in inset]
    back_inner = [(x, y, -face) for x, y in inset]
    n = len(outline)
    for i in range(n):
        j = (i + 1) % n
        m.quad(rim, back_outer[i], back_outer[j], front_outer[j], front_outer[i])
        m.quad(red, front_outer[i], front_outer[j], front_inner[j], front_inner[i])
        m.quad(red, back_outer[j], back_outer[i], back_inner[i], back_inner[j])
    m.fan(red, (cx, cy, face), front_inner)
    m.fan(red, (cx, cy, -face), back_inner[::-1])
    return m


# ---------------------------------------------------------------------------------------------
# Diamond: brilliant cut, culet (bottom point) at the origin, girdle 0.35 wide


def make_diamond():
    m = Model('Diamond')
    table = m.material('diamond_table', (0.78, 1.00, 1.00), ks=(1.0, 1.0, 1.0), ns=96.0)
    crown = m.material('diamond_crown', (0.45, 0.92, 1.00), ks=(1.0, 1.0, 1.0), ns=96.0)
    pavilion = m.material('diamond_pavilion', (0.18, 0.72, 0.95), ks=(1.0, 1.0, 1.0), ns=96.0)
    r, eighth = 0.175, math.pi / 4.0
    girdle_top = ring(0.31, r, 16)
    girdle_bottom = ring(0.29, r, 16)
    table_ring = ring(0.45, 0.095, 8)
    crown_ring = ring(0.40, 0.14, 8, phase=eighth / 2.0)
    pavilion_ring = ring(0.13, 0.095, 8)
    culet = (0.0, 0.0, 0.0)
    m.fan(table, (0.0, 0.45, 0.0), table_ring)
    for j in range(8):
        t0, t1 = table_ring[j], table_ring[(j + 1) % 8]
        c0, c_prev = crown_ring[j], crown_ring[j - 1]
        g0, g1, g2 = girdle_top[2 * j], girdle_top[2 * j + 1], girdle_top[(2 * j + 2) % 16]
        m.tri(crown, t0, c0, t1)                       # star facet
        m.quad(crown, g0, c0, t0, c_prev)              # bezel (kite) facet
        m.tri(crown, g0, g1, c0)                       # upper girdle facets
        m.tri(crown, g1, g2, c0)
        p0, p1 = pavilion_ring[j], pavilion_ring[(j + 1) % 8]
        b0, b1, b2 = girdle_bottom[2 * j], girdle_bottom[2 * j + 1], girdle_bottom[(2 * j + 2) % 16]
        m.tri(pavilion, b1, b0, p0)                    # lower girdle facets
        m.tri(pavilion, b2, b1, p1)
        m.tri(pavilion, b1, p0, p1)
        m.tri(pavilion, p1, p0, culet)                 # pavilion main facet
    add_band(m, crown, girdle_bottom, girdle_top)
    return m


# ---------------------------------------------------------------------------------------------
# Tree: slim trunk (half-width 0.027), three stacked cones from y = 0.46 to 1.0, 0.5 wide


def make_tree():
    m = Model('Tree')
    bark = m.material('bark', (0.45, 0.28, 0.14))
    needles = m.material('needles', (0.14, 0.47, 0.20))
    needles_light = m.material('needles_light', (0.24, 0.58, 0.25))
    add_prism(m, bark, 0.0, 0.52, 0.027, 6)
    add_cone(m, needles, 0.46, 0.78, 0.25, 8)
    add_cone(m, needles_light, 0.62, 0.90, 0.195, 8, phase=math.pi / 8.0)
    add_cone(m, needles, 0.76, 1.00, 0.135, 8)
    return m


# ---------------------------------------------------------------------------------------------
# Mountain: irregular grey cone 2.1 wide and 2.0 high with a snow cap


def make_mountain():
    m = Model('Mountain')
    rock = m.material('mountain_rock', (0.47, 0.45, 0.43))
    scree = m.material('mountain_scree', (0.60, 0.57, 0.53))
    snow = m.material('snow', (0.95, 0.96, 1.00), ks=(0.4, 0.4, 0.4), ns=16.0)
    count, base_radius, top = 12, 1.05, 2.0
    levels = [0.0, 0.4, 0.8, 1.15, 1.45, 1.72]
    rings = []
    for li, y in enumerate(levels):
        def radius_of(k, y=y, li=li):
            taper = base_radius * (1.0 - y / top) ** 0.85
            if li == 0 and k % 3 == 0:
                return taper          # the four axis points hold the box at exactly +-1.05
            return taper * (0.72 + 0.28 * hash01(k, li, 0, 7))

        def y_of(k, y=y, li=li):
            return y if li == 0 else y + 0.09 * (hash01(k, li, 1, 7) - 0.5)
        rings.append(ring(y, 0.0, count, phase=0.0 if li == 0 else 0.12 * li,
                          radius_of=radius_of, y_of=y_of))
    peak = (0.04, top, -0.03)
    rings.append([peak] * count)
    for li in range(len(rings) - 1):
        lower, upper = rings[li], rings[li + 1]
        for k in range(count):
            j = (k + 1) % count
            tris = [(lower[k], lower[j], upper[k])] if upper[k] == upper[j] else \
                [(lower[k], lower[j], upper[j]), (lower[k], upper[j], upper[k])]
            for t in tris:
                c = centroid(t)
                snowline = 1.2 + 0.3 * (hash01(k, li, 2, 7) - 0.5)
                mat = snow if c[1] > snowline else scree if hash01(k, li, 3, 7) > 0.6 else rock
                m.tri(mat, *t)
    m.fan(rock, (0.0, 0.0, 0.0), rings[0][::-1])
    return m


# ---------------------------------------------------------------------------------------------
# Pyramid: square base 2.4 wide, apex at 1.6; smooth sandstone faces under a gilded capstone


def make_pyramid():
    m = Model('Pyramid')
    stone = m.material('sandstone', (0.86, 0.70, 0.45))
    cap = m.material('capstone', (0.95, 0.78, 0.30), ks=(0.7, 0.6, 0.3), ns=24.0)
    half, top, cap_from = 1.2, 1.6, 0.82          # the capstone is the top 18% of the height
    apex = (0.0, top, 0.0)
    corners = [(-half, 0.0, half), (half, 0.0, half), (half, 0.0, -half), (-half, 0.0, -half)]
    for k in range(4):
        a, b = corners[k], corners[(k + 1) % 4]
        ca, cb = lerp(a, apex, cap_from), lerp(b, apex, cap_from)
        m.quad(stone, a, b, cb, ca)
        m.tri(cap, ca, cb, apex)
    m.quad(stone, corners[3], corners[2], corners[1], corners[0])
    return m


# ---------------------------------------------------------------------------------------------
# Cube: side 2 centred on the origin, no material (the game reads it by content, not by extension)


def cube_text():
    m = Model('cube')
    m.material('cube', (0.6, 0.6, 0.6))
    add_box(m, 'cube', (-1.0, -1.0, -1.0), (1.0, 1.0, 1.0))
    return m.obj_text(mtllib=False).replace('usemtl cube\n', '')


# ---------------------------------------------------------------------------------------------
# Crate image: 256 x 256 RGB, a frame of dark boards around lighter planks and a diagonal brace

CRATE_SIZE = 256
FRAME = 30
BRACE = 30


def wood(u, v, board, base):
    """Wood colour at u along the grain and v across it, for one board (seeds its grain and tint)."""
    warp = 3.0 * value_noise((u * 0.025, v * 0.08, board * 3.1), 50 + board)
    grain = 0.5 + 0.5 * math.sin(v * 0.75 + warp * 2.4 + board)
    fine = value_noise((u * 0.4, v * 1.7, board * 1.3), 70)
    tint = 0.92 + 0.16 * hash01(board, 0, 0, 90)
    shade = tint * (0.80 + 0.14 * grain + 0.08 * fine)
    return [c * shade for c in base]


def board_edge_shade(v, width):
    """Darkens the two pixel rows along each side of a board: the gaps between boards."""
    return 0.5 if v < 2 or v > width - 3 else 1.0


def crate_pixel(x, y):
    size, light, dark = CRATE_SIZE, (196, 142, 84), (150, 100, 54)
    far = size - FRAME
    if x < FRAME or x >= far:                       # left and right boards, grain running down
        board, v = (0, x) if x < FRAME else (1, x - far)
        colour = wood(y, v, board, dark)
        colour = [c * board_edge_shade(v, FRAME) for c in colour]
    elif y < FRAME or y >= far:                     # top and bottom boards, butted against the sides
        board, v = (2, y) if y < FRAME else (3, y - far)
        colour = wood(x, v, board, dark)
        shade = board_edge_shade(v, FRAME) * board_edge_shade(x - FRAME, far - FRAME)
        colour = [c * shade for c in colour]
    else:
        across = (x + y - (size - 1)) / math.sqrt(2.0)
        if abs(across) < BRACE / 2.0:                # diagonal brace over the planks
            colour = wood((x - y) / math.sqrt(2.0), across + BRACE, 4, dark)
            colour = [c * board_edge_shade(across + BRACE / 2.0, BRACE) for c in colour]
        else:                                        # four horizontal planks
            plank_height = (far - FRAME) / 4.0
            board = int((y - FRAME) // plank_height)
            colour = wood(x, y, 5 + board, light)
            colour = [c * board_edge_shade((y - FRAME) - board * plank_height, plank_height) for c in colour]
    for nx in (FRAME // 2, size - 1 - FRAME // 2):  # a nail head in each corner of the frame
        for ny in (FRAME // 2, size - 1 - FRAME // 2):
            d = math.hypot(x - nx, y - ny)
            if d < 3.5:
                colour = [70.0 + 50.0 * (d < 1.5)] * 3
    return bytes(max(0, min(255, int(round(c)))) for c in colour)


def png_bytes(width, height, row_of, alpha=False):
    """An 8-bit PNG of RGB rows, or of RGBA rows with alpha=True."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b''.join(b'\x00' + row_of(y) for y in range(height))
    header = struct.pack('>IIBBBBB', width, height, 8, 6 if alpha else 2, 0, 0, 0)   # no interlace
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


def crate_png():
    return png_bytes(CRATE_SIZE, CRATE_SIZE,
                     lambda y: b''.join(crate_pixel(x, y) for x in range(CRATE_SIZE)))


# ---------------------------------------------------------------------------------------------

MODEL_MAKERS = [make_world, make_water, make_sun, make_moon, make_player, make_mountain, make_pyramid,
                make_heart, make_diamond, make_tree]


def generated_files():
    """(relative path under Persistence/, bytes) of every file the generator makes, in a fixed order."""
    files = []
    for maker in MODEL_MAKERS:
        model = maker()
        files.append(('Objects/%s.obj' % model.name, model.obj_text().encode('ascii')))
        files.append(('Objects/%s.mtl' % model.name, model.mtl_text().encode('ascii')))
    files.append(('Objects/cube.txt', cube_text().encode('ascii')))
    files.append(('Textures/woodbox.png', crate_png()))
    return files


def main(argv):
    out = os.path.join(REPO_ROOT, 'Persistence')
    if len(argv) == 2 and argv[0] == '--out':
        out = argv[1]
    elif argv:
        sys.stderr.write('usage: make_data.py [--out DIR]\n')
        return 2
    for relative, data in generated_files():
        path = os.path.join(out, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(data)
        print('wrote %s (%d bytes)' % (path, len(data)))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
