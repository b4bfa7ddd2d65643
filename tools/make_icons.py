#!/usr/bin/env python3
"""Draws the game's icon from its own models: the planet, with a diamond and a heart over it.

    python3 tools/make_icons.py OUT_DIR      writes OUT_DIR/SIZExSIZE/apps/velmora.png (48, 128, 256)

The pictures are RGBA PNGs on a transparent background, flat-shaded in the materials' diffuse
colours as tools/preview_models.py draws them, drawn four times larger and averaged down so the
edges are smooth. The same models give the same bytes every run.
"""
import math
import os
import sys

from make_data import png_bytes
from preview_models import LIGHT, load_scene, view_transform

SIZES = [48, 128, 256]
OVERSAMPLE = 4
# (models, yaw, pitch, centre in the icon (0..1, y down), radius in the icon, depth order)
# The planet fills the lower part; the two items stand in front of it at the top.
PARTS = [
    (['World', 'Water'], -30.0, 20.0, (0.5, 0.57), 0.42, 0),
    (['Diamond'], -20.0, 15.0, (0.25, 0.24), 0.2, 1),
    (['Heart'], 0.0, 5.0, (0.75, 0.25), 0.2, 1),
]


def draw_part(names, yaw, pitch, centre, radius, order, size, colour_of, depth):
    """Draws one part into colour_of (pixel -> RGB) over depth (pixel -> nearest z)."""
    model, colours = load_scene(names)
    turn = view_transform(yaw, pitch)
    pts = model.positions
    middle = [(min(p[a] for p in pts) + max(p[a] for p in pts)) / 2.0 for a in range(3)]
    extent = max(math.sqrt(sum((p[a] - middle[a]) ** 2 for a in range(3))) for p in pts)
    scale = size * radius / extent
    light_len = math.sqrt(sum(c * c for c in LIGHT))
    light = [c / light_len for c in LIGHT]
    screen = []
    for p in pts:
        x, y, z = turn([p[a] - middle[a] for a in range(3)])
        # Later parts stand in front of earlier ones whatever their own depth.
        screen.append((size * centre[0] + x * scale, size * centre[1] - y * scale, z + 100.0 * order))
    for material, corners in model.triangles:
        a, b, c = (screen[i] for i, _ in corners)
        area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
        if area >= 0.0:  # a back face, which the game culls too
            continue
        normal = turn(model.normals[corners[0][1]])
        shade = 0.3 + 0.7 * max(0.0, sum(n * l for n, l in zip(normal, light)))
        colour = tuple(min(255, int(255 * k * shade)) for k in colours.get(material, (1.0, 0.0, 1.0)))
        x0, x1 = max(0, int(min(a[0], b[0], c[0]))), min(size - 1, int(max(a[0], b[0], c[0])) + 1)
        y0, y1 = max(0, int(min(a[1], b[1], c[1]))), min(size - 1, int(max(a[1], b[1], c[1])) + 1)
        for py in range(y0, y1 + 1):
            for px in range(x0, x1 + 1):
                sx, sy = px + 0.5, py + 0.5
                w0 = ((b[0] - sx) * (c[1] - sy) - (b[1] - sy) * (c[0] - sx)) / area
                w1 = ((c[0] - sx) * (a[1] - sy) - (c[1] - sy) * (a[0] - sx)) / area
                w2 = 1.0 - w0 - w1
                if w0 < 0 or w1 < 0 or w2 < 0:
                    continue
                z = w0 * a[2] + w1 * b[2] + w2 * c[2]
                if z > depth.get((px, py), -1e30):
                    depth[(px, py)] = z
                    colour_of[(px, py)] = colour


def icon_rows(size):
    """The icon at size x size as RGBA rows, averaged down from OVERSAMPLE times the size."""
    big = size * OVERSAMPLE
    colour_of, depth = {}, {}
    for part in PARTS:
        draw_part(*part, big, colour_of, depth)
    rows = []
    samples = OVERSAMPLE * OVERSAMPLE
    for y in range(size):
        row = bytearray()
        for x in range(size):
            total, covered = [0, 0, 0], 0
            for sy in range(y * OVERSAMPLE, (y + 1) * OVERSAMPLE):
                for sx in range(x * OVERSAMPLE, (x + 1) * OVERSAMPLE):
                    colour = colour_of.get((sx, sy))
                    if colour is not None:
                        covered += 1
                        for k in range(3):
                            total[k] += colour[k]
            if covered:
                row += bytes(round(t / covered) for t in total) + bytes([round(255 * covered / samples)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def main(argv):
    if len(argv) != 1:
        sys.stderr.write(__doc__)
        return 2
    for size in SIZES:
        folder = os.path.join(argv[0], '%dx%d' % (size, size), 'apps')
        os.makedirs(folder, exist_ok=True)
        rows = icon_rows(size)
        target = os.path.join(folder, 'velmora.png')
        with open(target, 'wb') as f:
            f.write(png_bytes(size, size, lambda y: rows[y], alpha=True))
        print('wrote %s' % target)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
