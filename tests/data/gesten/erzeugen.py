#!/usr/bin/env python3
"""Writes striche.txt: strokes as a hand draws them on a board, for the gesture tests.

Each stroke is a shape path drawn with a hand's habits: a size and a lean of its own, arms of
unequal length, corners drawn round, a hook where the pen lands or lifts, a slow tremor, and
points sampled in time (dense where the hand slows down at corners and ends). "sauber" strokes
are drawn with care, "schlampig" ones in a hurry; "keine" are strokes that are no gesture.

One stroke per line:  <expected gesture> <kind> <name>: x,y x,y ...
Run it again to rebuild the file; the random generator is seeded, so the file stays the same.
"""
import math
import random

random.seed(20240524)


def polyline(points, n=200):
    """Points at equal steps along a polyline."""
    lengths = [math.dist(a, b) for a, b in zip(points, points[1:])]
    total = sum(lengths)
    out = []
    for i in range(n):
        s = total * i / (n - 1)
        for (a, b), l in zip(zip(points, points[1:]), lengths):
            if s <= l or l == lengths[-1] and (a, b) == (points[-2], points[-1]):
                t = 0 if l == 0 else min(s / l, 1)
                out.append((a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])))
                break
            s -= l
    return out


def arc(cx, cy, rx, ry, start, end, n=200):
    return [(cx + rx * math.cos(start + (end - start) * i / (n - 1)),
             cy + ry * math.sin(start + (end - start) * i / (n - 1))) for i in range(n)]


def round_corners(pts, k):
    """A moving average: corners drawn round."""
    if k <= 1:
        return pts
    out = []
    for i in range(len(pts)):
        lo, hi = max(0, i - k), min(len(pts), i + k + 1)
        xs = [p[0] for p in pts[lo:hi]]
        ys = [p[1] for p in pts[lo:hi]]
        out.append((sum(xs) / len(xs), sum(ys) / len(ys)))
    return out


def hand(pts, size, lean, tremor, hooks, speed_var, ox, oy):
    """Scales, turns and moves a unit shape, adds tremor and hooks, samples it in time."""
    c, s = math.cos(lean), math.sin(lean)
    pts = [(ox + size * (x * c - y * s), oy + size * (x * s + y * c)) for x, y in pts]
    # slow tremor: a smoothed random walk
    wx = wy = 0.0
    shaken = []
    for x, y in pts:
        wx = 0.9 * wx + random.gauss(0, tremor)
        wy = 0.9 * wy + random.gauss(0, tremor)
        shaken.append((x + wx, y + wy))
    pts = shaken
    if hooks:
        # the pen lands and lifts with a little flick
        a, b = pts[0], pts[min(5, len(pts) - 1)]
        d = (a[0] - b[0], a[1] - b[1])
        l = math.hypot(*d) or 1
        flick = random.uniform(4, 12)
        ang = random.uniform(-1.2, 1.2)
        hx = (d[0] * math.cos(ang) - d[1] * math.sin(ang)) / l * flick
        hy = (d[0] * math.sin(ang) + d[1] * math.cos(ang)) / l * flick
        pts = [(a[0] + hx, a[1] + hy)] + pts
        a, b = pts[-1], pts[max(-6, -len(pts))]
        d = (a[0] - b[0], a[1] - b[1])
        l = math.hypot(*d) or 1
        flick = random.uniform(4, 15)
        ang = random.uniform(-1.5, 1.5)
        pts = pts + [(a[0] + (d[0] * math.cos(ang) - d[1] * math.sin(ang)) / l * flick,
                      a[1] + (d[0] * math.sin(ang) + d[1] * math.cos(ang)) / l * flick)]
    # sampling in time: the hand is slow where the path turns and at both ends
    out = [pts[0]]
    i = 0.0
    while i < len(pts) - 1:
        j = int(i)
        a, b, cc = pts[max(j - 1, 0)], pts[j], pts[min(j + 1, len(pts) - 1)]
        turn = abs(math.atan2(cc[1] - b[1], cc[0] - b[0]) - math.atan2(b[1] - a[1], b[0] - a[0]))
        turn = min(turn, 2 * math.pi - turn)
        ends = min(i, len(pts) - 1 - i) / len(pts)
        step = max(0.3, (1.0 + 6 * min(ends, 0.15) - 2.5 * turn) * random.uniform(1 - speed_var, 1 + speed_var))
        i += step * 2.5
        if int(i) < len(pts):
            out.append(pts[int(i)])
    out.append(pts[-1])
    return [(round(x, 1), round(y, 1)) for x, y in out]


SHAPES = {
    # unit shapes, y downwards; parameters vary the form
    "chevron_links": lambda w, h, u: polyline([(w, -h * u), (0, 0), (w, h)]),
    "chevron_rechts": lambda w, h, u: polyline([(0, -h * u), (w, 0), (0, h)]),
    "chevron_unten": lambda w, h, u: polyline([(-w * u, 0), (0, h), (w, 0)]),
    "halbkreis_links": lambda w, h, u: arc(0, 0, w, h, -math.pi / 2, -math.pi / 2 - math.pi * u),
    "halbkreis_rechts": lambda w, h, u: arc(0, 0, w, h, -math.pi / 2, -math.pi / 2 + math.pi * u),
}


def draw(shape, careful):
    if careful:
        w, h = random.uniform(0.45, 0.8), random.uniform(0.45, 0.6)
        u = random.uniform(0.9, 1.1)  # arms nearly equal / a half circle
        lean = random.gauss(0, 0.07)
        tremor, hooks, speed, rnd = 0.25, random.random() < 0.3, 0.2, random.choice([0, 2])
    else:
        h = random.uniform(0.35, 0.7)
        w = h * random.uniform(0.5, 1.6)  # arms at 30 to 65 degrees from the axis
        u = random.uniform(0.7, 1.25)
        lean = random.gauss(0, 0.16)
        tremor, hooks, speed, rnd = 0.8, random.random() < 0.8, 0.5, random.choice([4, 8, 12])
    if shape.startswith("halbkreis"):
        u = random.uniform(0.92, 1.08) if careful else random.uniform(0.8, 1.15)
    pts = round_corners(SHAPES[shape](w, h, u), rnd)
    size = random.uniform(70, 320)
    backwards = random.random() < 0.5
    if backwards:
        pts = pts[::-1]
    return hand(pts, size, lean, tremor * size / 150, hooks, speed, random.uniform(300, 900), random.uniform(250, 600))


def nongesture(kind):
    r = random.uniform
    if kind == "gerade_waagerecht":
        pts = polyline([(0, 0), (1, r(-0.05, 0.05))])
    elif kind == "gerade_senkrecht_gebogen":
        pts = arc(-3, 0, 3, 3, -0.17, 0.17)  # a long upright line with a slight bow
    elif kind == "gerade_schraeg":
        pts = polyline([(0, 0), (1, r(0.6, 1.4))])
    elif kind == "L":
        pts = polyline([(0, 0), (0, 1), (0.7, 1)])
    elif kind == "Z":
        pts = polyline([(0, 0), (1, 0), (0, 1), (1, 1)])
    elif kind == "S":
        # the upper bow from the top right round the left to the middle, the lower one on round the right
        pts = arc(0, -0.25, 0.3, 0.25, -0.25 * math.pi, -1.5 * math.pi)[:-1] + arc(0, 0.25, 0.3, 0.25, -0.5 * math.pi, 0.75 * math.pi)
    elif kind == "kreis":
        pts = arc(0, 0, 0.5, 0.5, -math.pi / 2, 1.5 * math.pi)
    elif kind == "spirale":
        pts = [(0.1 * t * math.cos(t), 0.1 * t * math.sin(t)) for t in [i * 0.05 for i in range(300)]]
    elif kind == "zickzack":
        pts = polyline([(0, 0), (0.25, 0.6), (0.5, 0), (0.75, 0.6), (1, 0)])
    elif kind == "chevron_oben":
        pts = polyline([(0, 0.6), (0.5, 0), (1, 0.6)])
    elif kind == "bogen_oben":
        pts = arc(0, 0, 0.5, 0.35, math.pi, 2 * math.pi)
    elif kind == "kritzel":
        x = y = 0.0
        pts = []
        for _ in range(120):
            x += r(-0.08, 0.08)
            y += r(-0.08, 0.08)
            pts.append((x, y))
    else:
        raise ValueError(kind)
    if random.random() < 0.5:
        pts = pts[::-1]
    size = r(90, 300)
    return hand(round_corners(pts, 2), size, random.uniform(-0.12, 0.12), 0.4 * size / 150, random.random() < 0.5, 0.3,
                r(300, 900), r(250, 600))


def small(shape):
    """A gesture drawn less than 40 pixels across."""
    pts = SHAPES[shape](0.6, 0.5, 1.0)
    return hand(pts, random.uniform(20, 30), 0, 0.1, False, 0.2, random.uniform(300, 900), random.uniform(250, 600))


lines = []
for shape in SHAPES:
    for i in range(8):
        lines.append((shape, "sauber", f"sauber_{shape}_{i}", draw(shape, True)))
    for i in range(12):
        lines.append((shape, "schlampig", f"schlampig_{shape}_{i}", draw(shape, False)))
for kind in ["gerade_waagerecht", "gerade_senkrecht_gebogen", "gerade_schraeg", "L", "Z", "S", "kreis", "spirale",
             "zickzack", "chevron_oben", "bogen_oben", "kritzel"]:
    for i in range(3):
        lines.append(("keine", "keine", f"{kind}_{i}", nongesture(kind)))
for shape in SHAPES:
    lines.append(("keine", "keine", f"zu_klein_{shape}", small(shape)))

with open("striche.txt", "w") as f:
    f.write("# Strokes for the gesture tests, written by erzeugen.py: expected gesture, kind, name, points.\n")
    for expected, kind, name, pts in lines:
        f.write(f"{expected} {kind} {name}: " + " ".join(f"{x:g},{y:g}" for x, y in pts) + "\n")
