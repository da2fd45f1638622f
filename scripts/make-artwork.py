#!/usr/bin/env python3
"""Draws the installer's own pictures into data/: the default side picture (hiddenpic.png,
124 x 264: an evening sky over mountains and a lake, a small aircraft) and the program icon
(torvex.png, 48 x 48). Plain Python, no imaging library: run it again after changing a colour.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")
SAMPLES = 3  # supersampling per axis, for smooth edges


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def gradient(stops, t):
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 0)
    return stops[-1][1]


def inside_polygon(x, y, poly):
    hit = False
    j = len(poly) - 1
    for i, (xi, yi) in enumerate(poly):
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def render(width, height, shade):
    """shade(x, y) -> (r, g, b, a) in 0..255 floats; averaged over SAMPLES^2 points per pixel."""
    rows = []
    n = SAMPLES * SAMPLES
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shade(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    a = c[3] / 255.0
                    for k in range(3):
                        acc[k] += c[k] * a
                    acc[3] += c[3]
            alpha = acc[3] / n
            if alpha > 0:
                color = [acc[k] / (acc[3] / 255.0) for k in range(3)]
            else:
                color = [0, 0, 0]
            row.append(tuple(int(round(max(0, min(255, v)))) for v in color + [alpha]))
        rows.append(row)
    return rows


# --- the side picture --------------------------------------------------------------------

W, H = 124, 264
HORIZON = 176
SKY = [(0.0, (22, 38, 92)), (0.45, (64, 96, 168)), (0.8, (226, 150, 112)), (1.0, (250, 204, 130))]
SUN = (88.0, 164.0, 13.0)


def ridge(x, base, parts):
    return base - sum(a * math.sin(x * f + p) for a, f, p in parts)


FAR = lambda x: ridge(x, 150, [(10, 0.05, 0.3), (5, 0.13, 1.7), (2, 0.41, 0.2)])
NEAR = lambda x: ridge(x, 166, [(9, 0.035, 2.2), (4, 0.11, 0.4), (1.5, 0.53, 1.1)])

# An aircraft seen from below, climbing to the right: fuselage, wings, tail.
PLANE_AT, PLANE_SCALE, PLANE_TURN = (38.0, 62.0), 1.0, -0.35
PLANE = [
    [(-16, -1.2), (12, -1.6), (16, 0), (12, 1.6), (-16, 1.2)],        # fuselage
    [(-2, -1), (3, -1), (-3, -17), (-6, -17)],                        # left wing
    [(-2, 1), (3, 1), (-3, 17), (-6, 17)],                            # right wing
    [(-14, -0.8), (-11, -0.8), (-16, -7), (-18, -7)],                 # tail, left
    [(-14, 0.8), (-11, 0.8), (-16, 7), (-18, 7)],                     # tail, right
]


def placed(poly):
    c, s = math.cos(PLANE_TURN), math.sin(PLANE_TURN)
    return [(PLANE_AT[0] + PLANE_SCALE * (x * c - y * s), PLANE_AT[1] + PLANE_SCALE * (x * s + y * c)) for x, y in poly]


PLANE_PLACED = [placed(p) for p in PLANE]


def sky(x, y):
    c = gradient(SKY, y / HORIZON)
    d = math.hypot(x - SUN[0], y - SUN[1])
    glow = max(0.0, 1 - d / 60.0) ** 2
    c = mix(c, (255, 222, 160), glow * 0.6)
    if d < SUN[2]:
        c = mix((255, 240, 200), c, (d / SUN[2]) ** 6)
    return c


def side(x, y):
    if any(inside_polygon(x, y, p) for p in PLANE_PLACED):
        return (28, 30, 52, 255)
    if y < HORIZON:
        if y > NEAR(x):
            return (*mix((34, 46, 70), (58, 62, 84), (y - NEAR(x)) / 20), 255)
        if y > FAR(x):
            return (*mix(mix(sky(x, y), (92, 92, 130), 0.55), (120, 110, 140), (y - FAR(x)) / 30), 255)
        return (*sky(x, y), 255)
    # The lake mirrors the sky and the hills, darker with depth, broken by ripples.
    depth = (y - HORIZON) / (H - HORIZON)
    my = HORIZON - (y - HORIZON) * 0.9 - 1
    ripple = 1.6 * math.sin(y * 1.7 + x * 0.08) * depth
    mirrored = side(x + ripple, max(0.5, my)) if my > 0 else (22, 38, 92, 255)
    c = mix(mirrored[:3], (12, 30, 52), 0.35 + 0.45 * depth)
    if int(y * 1.3) % 7 == 0:
        c = mix(c, (255, 226, 170), 0.25 * (1 - depth) * max(0, 1 - abs(x - SUN[0]) / 30))
    return (*c, 255)


# --- the icon ----------------------------------------------------------------------------

IW = 48


def rounded(x, y, size, radius):
    cx = min(max(x, radius), size - radius)
    cy = min(max(y, radius), size - radius)
    return math.hypot(x - cx, y - cy) <= radius


ICON_PEAKS = [(4, 40), (17, 17), (23, 25), (31, 12), (44, 40)]
ICON_SNOW = [(26.6, 18.3), (31, 12), (35.3, 20), (32.5, 18), (30, 20.5), (28.5, 18.5)]
ICON_ARROW = [(30, 27), (36, 27), (36, 34), (40, 34), (33, 42), (26, 34), (30, 34)]


def icon(x, y):
    if not (1 <= x <= IW - 1 and 1 <= y <= IW - 1) or not rounded(x - 1, y - 1, IW - 2, 9):
        return (0, 0, 0, 0)
    if inside_polygon(x, y, ICON_ARROW):
        return (250, 178, 60, 255)
    if inside_polygon(x, y, ICON_SNOW):
        return (245, 248, 255, 255)
    if inside_polygon(x, y, ICON_PEAKS) and y < 40:
        return (*mix((70, 92, 128), (40, 56, 86), (y - 12) / 28), 255)
    if y >= 40:
        return (*mix((40, 98, 150), (22, 60, 104), (y - 40) / 8), 255)
    c = gradient([(0.0, (38, 92, 186)), (1.0, (150, 196, 236))], y / 40)
    if math.hypot(x - 13, y - 11) < 4.5:
        c = (255, 226, 130)
    return (*c, 255)


if __name__ == "__main__":
    os.makedirs(DATA, exist_ok=True)
    write_png(os.path.join(DATA, "hiddenpic.png"), W, H, render(W, H, side))
    write_png(os.path.join(DATA, "torvex.png"), IW, IW, render(IW, IW, icon))
    print("wrote data/hiddenpic.png and data/torvex.png")
