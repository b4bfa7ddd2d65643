#!/usr/bin/env python3
"""Renders every model of Persistence/Objects to a PNG, without the game, to look at the shapes.

    python3 tools/preview_models.py OUT_DIR [MODEL ...]     e.g. World Heart, or World+Water for both in one

Each image shows the model from three sides (orthographic, front faces only as the game culls back
faces, flat-shaded in its materials' diffuse colours); a missing facet shows as background.
"""
import math
import os
import sys

from check_data import OBJECTS, read_mtl, read_obj
from make_data import png_bytes

CELL = 300
BACKGROUND = (40, 44, 52)
# (yaw, pitch) in degrees: three quarters from above, from the side, from below
VIEWS = [(-35.0, 25.0), (90.0, 0.0), (150.0, -35.0)]
LIGHT = (-0.45, 0.6, 0.66)


def view_transform(yaw, pitch):
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))

    def apply(p):
        x, y, z = p
        x, z = cy * x + sy * z, -sy * x + cy * z      # turn about y
        y, z = cp * y - sp * z, sp * y + cp * z        # tilt about x: positive pitch looks down
        return (x, y, z)
    return apply


def render(model, colours, views):
    width = CELL * len(views)
    image = [[BACKGROUND] * width for _ in range(CELL)]
    pts = model.positions
    centre = [(min(p[a] for p in pts) + max(p[a] for p in pts)) / 2.0 for a in range(3)]
    extent = max(math.sqrt(sum((p[a] - centre[a]) ** 2 for a in range(3))) for p in pts)
    scale = CELL * 0.46 / extent
    light_len = math.sqrt(sum(c * c for c in LIGHT))
    light = [c / light_len for c in LIGHT]
    for v, (yaw, pitch) in enumerate(views):
        turn = view_transform(yaw, pitch)
        depth = [[-1e30] * CELL for _ in range(CELL)]
        screen = []
        for p in pts:
            x, y, z = turn([p[a] - centre[a] for a in range(3)])
            screen.append((CELL / 2.0 + x * scale, CELL / 2.0 - y * scale, z))
        for material, corners in model.triangles:
            a, b, c = (screen[i] for i, _ in corners)
            area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
            if area >= 0.0:          # clockwise on screen (y down): a back face
                continue
            normal = turn(model.normals[corners[0][1]])
            light_amount = 0.3 + 0.7 * max(0.0, sum(n * l for n, l in zip(normal, light)))
            colour = tuple(min(255, int(255 * k * light_amount)) for k in colours.get(material, (1.0, 0.0, 1.0)))
            x0, x1 = max(0, int(min(a[0], b[0], c[0]))), min(CELL - 1, int(max(a[0], b[0], c[0])) + 1)
            y0, y1 = max(0, int(min(a[1], b[1], c[1]))), min(CELL - 1, int(max(a[1], b[1], c[1])) + 1)
            for py in range(y0, y1 + 1):
                for px in range(x0, x1 + 1):
                    sx, sy = px + 0.5, py + 0.5
                    w0 = ((b[0] - sx) * (c[1] - sy) - (b[1] - sy) * (c[0] - sx)) / area
                    w1 = ((c[0] - sx) * (a[1] - sy) - (c[1] - sy) * (a[0] - sx)) / area
                    w2 = 1.0 - w0 - w1
                    if w0 < 0 or w1 < 0 or w2 < 0:
                        continue
                    z = w0 * a[2] + w1 * b[2] + w2 * c[2]
                    if z > depth[py][px]:
                        depth[py][px] = z
                        image[py][v * CELL + px] = colour
    return width, image


def load_scene(names):
    """One model, or several merged into one (their material names must not clash)."""
    scene, colours = read_obj(os.path.join(OBJECTS, names[0] + ('.txt' if names[0] == 'cube' else '.obj'))), {}
    scene.triangles = []
    scene.positions, scene.normals = [], []
    for name in names:
        model = read_obj(os.path.join(OBJECTS, name + ('.txt' if name == 'cube' else '.obj')))
        p_offset, n_offset = len(scene.positions), len(scene.normals)
        scene.positions += model.positions
        scene.normals += model.normals
        scene.triangles += [(m, tuple((p + p_offset, n + n_offset) for p, n in c)) for m, c in model.triangles]
        if model.mtllib:
            colours.update({m: v.get('Kd', (1.0, 0.0, 1.0))
                            for m, v in read_mtl(os.path.join(OBJECTS, model.mtllib)).items()})
    colours[None] = (0.7, 0.7, 0.7)
    return scene, colours


def main(argv):
    if not argv:
        sys.stderr.write(__doc__)
        return 2
    out = argv[0]
    os.makedirs(out, exist_ok=True)
    names = argv[1:] or sorted(f[:-4] for f in os.listdir(OBJECTS) if f.endswith(('.obj', '.txt')))
    for name in names:
        model, colours = load_scene(name.split('+'))
        width, image = render(model, colours, VIEWS)
        target = os.path.join(out, name + '.png')
        with open(target, 'wb') as f:
            f.write(png_bytes(width, CELL, lambda y: bytes(c for px in image[y] for c in px)))
        print('wrote %s' % target)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
