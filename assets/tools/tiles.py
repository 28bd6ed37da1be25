"""Tile bitmaps: the built-in 96x32 strip and three full 320x32 sets.

Tile n is the 32x32 square at x = 32n: tile 0 open space, tile 1 a solid
block, tiles 2 to 9 hazards. Every hazard is drawn over the set's open-space
background so that it sits in the stage like the open cells around it.

Each drawing names colours by role (background, block light, metal dark,
...); a set gives each role its colour. A role is written with the same
character in every set, so the XPM files compare easily.
"""

import math
import random

from pixelart import Canvas, border, ellipse, line, polygon, rect, thick_line

T = 32

ROLE_CHARS = {
    'bg': '.', 'bg2': ',', 'bg3': ':', 'star': '*', 'star2': '+',
    'block': 'B', 'block_light': 'L', 'block_dark': 'D', 'block_line': 'O',
    'block_mark': 'T',
    'metal': 'm', 'metal_light': 'l', 'metal_dark': 'd', 'metal_line': 'o',
    'fire_outer': 'r', 'fire_mid': 'n', 'fire_inner': 'y', 'fire_core': 'w',
    'glow': 'e', 'bolt': 'c', 'bolt_core': 'W',
    'vine': 'v', 'vine_dark': 'V', 'thorn': 'x', 'thorn_tip': 'X',
    'acid': 'a', 'acid_dark': 'A', 'acid_light': 'b', 'acid_foam': 'g',
    'ball': 'k', 'ball_light': 'K', 'ball_shine': 'h', 'lamp': 'R',
    'warn': 'Y',
}


class Set:
    """A colour set: role -> '#RRGGBB'."""

    def __init__(self, name, colours):
        self.name = name
        self.colours = colours

    def palette(self):
        return {ROLE_CHARS[role]: c for role, c in self.colours.items()}


def tile_canvas():
    return Canvas(T, T)


def paint(cv, mask, role, outline_role=None):
    cv.fill_mask(_clip(mask), ROLE_CHARS[role])
    if outline_role:
        cv.fill_mask(_clip(border(mask)), ROLE_CHARS[outline_role])


def _clip(mask):
    return {(x, y) for x, y in mask if 0 <= x < T and 0 <= y < T}


def put(cv, x, y, role):
    cv.put(x, y, ROLE_CHARS[role])


# ---- open space ----------------------------------------------------------------

def sky(cv, s):
    """Friendly daylight: plain sky with two faint sparkles."""
    paint(cv, rect(0, 0, T - 1, T - 1), 'bg')
    for x, y in [(6, 7), (22, 20)]:
        put(cv, x, y, 'bg2')
    put(cv, 23, 20, 'bg2')


def cave(cv, s):
    """Dark cave wall: a few speckles of lighter and darker rock."""
    paint(cv, rect(0, 0, T - 1, T - 1), 'bg')
    rng = random.Random(7)
    for _ in range(18):
        x, y = rng.randrange(T), rng.randrange(T)
        put(cv, x, y, rng.choice(['bg2', 'bg3']))
    for x, y in [(5, 9), (6, 9), (20, 24), (21, 24), (21, 25), (27, 6)]:
        put(cv, x, y, 'bg3')


def space(cv, s):
    """Space: black with a few stars."""
    paint(cv, rect(0, 0, T - 1, T - 1), 'bg')
    for x, y in [(3, 5), (17, 2), (26, 13), (9, 21), (22, 27), (13, 12)]:
        put(cv, x, y, 'star2')
    put(cv, 28, 24, 'star')
    for x, y in [(8, 9), (7, 9), (9, 9), (8, 8), (8, 10)]:
        put(cv, x, y, 'star' if (x, y) == (8, 9) else 'star2')


# ---- blocks --------------------------------------------------------------------

def bevel_block(cv, s):
    """A rounded, bevelled block with a little leaf mark."""
    paint(cv, rect(0, 0, T - 1, T - 1), 'block_line')
    paint(cv, rect(1, 1, T - 2, T - 2), 'block')
    paint(cv, rect(1, 1, T - 2, 3), 'block_light')
    paint(cv, rect(1, 1, 3, T - 2), 'block_light')
    paint(cv, rect(1, T - 4, T - 2, T - 2), 'block_dark')
    paint(cv, rect(T - 4, 2, T - 2, T - 2), 'block_dark')
    for x, y in [(0, 0), (T - 1, 0), (0, T - 1), (T - 1, T - 1)]:
        put(cv, x, y, 'bg')
    for x, y in [(1, 1), (T - 2, 1), (1, T - 2), (T - 2, T - 2)]:
        put(cv, x, y, 'block_line')
    # texture: a few lighter flecks and darker dots
    for x, y in [(9, 9), (10, 9), (21, 12), (13, 21), (14, 21), (23, 23)]:
        put(cv, x, y, 'block_light')
    for x, y in [(10, 10), (22, 13), (14, 22), (24, 24), (7, 16), (18, 6)]:
        put(cv, x, y, 'block_mark')


def brick_block(cv, s):
    """Stone bricks in two courses, offset, with mortar lines."""
    paint(cv, rect(0, 0, T - 1, T - 1), 'block_line')
    bricks = [(0, 0, 14, 14), (16, 0, 31, 14),
              (0, 16, 6, 30), (8, 16, 22, 30), (24, 16, 31, 30)]
    for x0, y0, x1, y1 in bricks:
        paint(cv, rect(x0, y0, x1, y1), 'block')
        paint(cv, rect(x0, y0, x1, y0 + 1), 'block_light')
        paint(cv, rect(x0, y0, x0, y1), 'block_light')
        paint(cv, rect(x0, y1, x1, y1), 'block_dark')
        paint(cv, rect(x1, y0 + 1, x1, y1), 'block_dark')
    for x, y in [(5, 6), (6, 7), (22, 9), (12, 23), (27, 22), (19, 4), (3, 24)]:
        put(cv, x, y, 'block_mark')


def metal_block(cv, s):
    """A riveted metal panel with a hazard-free stripe."""
    paint(cv, rect(0, 0, T - 1, T - 1), 'block_line')
    paint(cv, rect(1, 1, T - 2, T - 2), 'block')
    paint(cv, rect(1, 1, T - 2, 2), 'block_light')
    paint(cv, rect(1, 1, 2, T - 2), 'block_light')
    paint(cv, rect(1, T - 3, T - 2, T - 2), 'block_dark')
    paint(cv, rect(T - 3, 1, T - 2, T - 2), 'block_dark')
    paint(cv, rect(6, 6, 25, 25), 'block_dark')
    paint(cv, rect(7, 7, 25, 25), 'block_mark')
    paint(cv, rect(7, 7, 24, 24), 'block')
    for cx, cy in [(4, 4), (27, 4), (4, 27), (27, 27)]:
        put(cv, cx, cy, 'block_light')
        put(cv, cx + 1, cy + 1, 'block_dark')
        put(cv, cx + 1, cy, 'block_mark')
        put(cv, cx, cy + 1, 'block_mark')
    for i in range(10, 22, 4):
        paint(cv, line(i, 21, i + 4, 10), 'block_light')


# ---- hazards -------------------------------------------------------------------

def spikes(cv, s, down=False, count=4, top=8, pointed='metal'):
    """A row of spikes on a base plate; pointing up from the floor, or down
    from the ceiling."""
    w = T // count
    plate = rect(0, T - 4, T - 1, T - 1)
    shapes = []
    for i in range(count):
        x0 = i * w
        shapes.append(polygon([(x0 + 0.5, T - 3.5), (x0 + w / 2, top), (x0 + w - 0.5, T - 3.5)]))
    if down:
        plate = _flip_v(plate)
        shapes = [_flip_v(m) for m in shapes]
    for m in shapes:
        paint(cv, m, 'metal')
        cx_of = {}
        for x, y in m:
            cx_of.setdefault(y, []).append(x)
        for y, xs in cx_of.items():
            mid = (min(xs) + max(xs)) / 2
            for x in xs:
                if x < mid - 0.5:
                    put(cv, x, y, 'metal_light')
                elif x > mid + 0.5:
                    put(cv, x, y, 'metal_dark')
        paint(cv, border(m), 'metal_line')
    paint(cv, plate, 'metal_dark', 'metal_line')
    for i in range(count):
        tip_y = T - 1 - top if down else top
        put(cv, i * w + w // 2, tip_y + (-1 if down else 1), 'metal_light' if pointed == 'metal' else pointed)


def _flip_v(mask):
    return {(x, T - 1 - y) for x, y in mask}


def flames(cv, s, seed=3):
    """Flames rising from glowing embers at the bottom."""
    tongues = [(5, 10, 5.5), (16, 3, 7.0), (26, 9, 5.5)]
    layers = [('fire_outer', 1.0), ('fire_mid', 0.72), ('fire_inner', 0.48), ('fire_core', 0.25)]
    for role, k in layers:
        mask = set()
        for cx, tip, half in tongues:
            base = T - 2
            h = base - tip
            pts = [(cx - half * k - 1, base), (cx - half * k * 0.9, base - h * 0.45),
                   (cx - 0.5, base - h * (0.35 + 0.65 * k) - (1 - k) * 2),
                   (cx + half * k * 0.9, base - h * 0.5), (cx + half * k + 1, base)]
            mask |= polygon(pts)
            mask |= ellipse(cx, base - 2, half * k + 1.5, 4 * k + 1)
        paint(cv, mask, role)
    paint(cv, rect(0, T - 2, T - 1, T - 1), 'fire_outer')
    rng = random.Random(seed)
    for _ in range(10):
        put(cv, rng.randrange(T), T - 1 - rng.randrange(2), 'fire_inner')
    for x, y in [(10, 5), (22, 2), (29, 4), (2, 3)]:
        put(cv, x, y, 'fire_mid')


def lightning(cv, s):
    """A zigzag bolt between two electrodes, glowing, with sparks."""
    pts = [(16, 4), (10, 13), (19, 15), (11, 27)]
    glow = set()
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        glow |= thick_line(x0, y0, x1, y1, 6)
    paint(cv, glow, 'glow')
    bolt = set()
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        bolt |= thick_line(x0, y0, x1, y1, 3)
    paint(cv, bolt, 'bolt')
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        paint(cv, line(x0, y0, x1, y1), 'bolt_core')
    # electrodes
    paint(cv, rect(11, 0, 20, 2), 'metal', 'metal_line')
    paint(cv, rect(6, T - 3, 16, T - 1), 'metal', 'metal_line')
    # sparks
    for sx, sy in [(25, 8), (4, 20), (24, 24), (5, 7)]:
        for dx, dy in [(0, 0), (-1, 0), (1, 0), (0, -1), (0, 1)]:
            put(cv, sx + dx, sy + dy, 'bolt' if (dx, dy) != (0, 0) else 'bolt_core')
        for dx, dy in [(-2, -2), (2, 2), (-2, 2), (2, -2)]:
            put(cv, sx + dx, sy + dy, 'glow')


def saw(cv, s):
    """A spinning circular saw blade with teeth, a hub and motion marks."""
    cx = cy = 15.5
    teeth = 12
    pts = []
    for i in range(teeth * 2):
        a = math.pi * i / teeth
        r = 14.5 if i % 2 == 0 else 11.0
        a2 = a + (0.12 if i % 2 == 0 else 0)
        pts.append((cx + r * math.cos(a2), cy + r * math.sin(a2)))
    blade = polygon(pts)
    paint(cv, blade, 'metal')
    for x, y in blade:
        d = (x + 0.5 - cx) + (y + 0.5 - cy)
        if d < -9:
            put(cv, x, y, 'metal_light')
        elif d > 9:
            put(cv, x, y, 'metal_dark')
    paint(cv, border(blade), 'metal_line')
    ring = ellipse(cx, cy, 8.0, 8.0) - ellipse(cx, cy, 7.0, 7.0)
    paint(cv, ring, 'metal_dark')
    paint(cv, ellipse(cx, cy, 3.6, 3.6), 'ball', 'metal_line')
    put(cv, 15, 15, 'ball_shine')
    # motion arcs
    for a0 in (0.3, 3.44):
        for i in range(7):
            a = a0 + i * 0.11
            put(cv, round(cx + 10 * math.cos(a)), round(cy + 10 * math.sin(a)), 'metal_light')


def thorns(cv, s):
    """A thick bramble vine snaking across, bristling with thorns."""
    path = [(0, 20), (6, 15), (12, 18), (17, 25), (22, 22), (26, 13), (31, 10)]
    vine = set()
    for (x0, y0), (x1, y1) in zip(path, path[1:]):
        vine |= thick_line(x0, y0, x1, y1, 5)
    branch = thick_line(12, 18, 10, 6, 3) | thick_line(22, 22, 24, 30, 3)
    paint(cv, vine | branch, 'vine', 'vine_dark')
    thorn_spots = [(3, 14, -1, -1), (8, 13, 0, -1), (7, 20, 0, 1), (13, 24, -1, 1),
                   (16, 19, 1, -1), (20, 28, 0, 1), (21, 18, 0, -1), (28, 16, 1, 1),
                   (24, 11, -1, -1), (29, 7, 0, -1), (8, 6, -1, 0), (12, 9, 1, 0),
                   (27, 27, 1, 0), (3, 23, 0, 1)]
    for x, y, dx, dy in thorn_spots:
        put(cv, x, y, 'thorn')
        put(cv, x + dx, y + dy, 'thorn')
        put(cv, x + 2 * dx, y + 2 * dy, 'thorn_tip')
        if dx == 0:
            put(cv, x - 1, y, 'thorn')
            put(cv, x + 1, y, 'thorn')
        elif dy == 0:
            put(cv, x, y - 1, 'thorn')
            put(cv, x, y + 1, 'thorn')


def acid(cv, s):
    """A bubbling pool of acid filling the lower part of the cell."""
    surface = {}
    for x in range(T):
        surface[x] = round(13 + 2.0 * math.sin(x * 2 * math.pi / 16))
    pool = {(x, y) for x in range(T) for y in range(surface[x], T)}
    paint(cv, pool, 'acid')
    for x in range(T):
        put(cv, x, surface[x], 'acid_foam')
        put(cv, x, surface[x] + 1, 'acid_light')
        for y in range(T - 5, T):
            if (x + y) % 3 == 0 or y >= T - 2:
                put(cv, x, y, 'acid_dark')
    for bx, by, r in [(7, 22, 2.2), (19, 19, 1.6), (26, 25, 2.0), (13, 27, 1.3)]:
        m = ellipse(bx, by, r, r)
        paint(cv, m, 'acid_light', 'acid_foam')
    # bubbles popping above the surface and fumes
    for bx, by in [(11, 8), (24, 6), (4, 4), (17, 3)]:
        paint(cv, ellipse(bx, by, 1.5, 1.5), 'acid_light', 'acid_foam')


def spiked_ball(cv, s, lamp=False):
    """An iron ball with spikes all round."""
    cx = cy = 16.0
    for i in range(8):
        a = i * math.pi / 4
        tip = (cx + 15.5 * math.cos(a), cy + 15.5 * math.sin(a))
        l = (cx + 9.5 * math.cos(a + 0.3), cy + 9.5 * math.sin(a + 0.3))
        r = (cx + 9.5 * math.cos(a - 0.3), cy + 9.5 * math.sin(a - 0.3))
        m = polygon([l, tip, r])
        paint(cv, m, 'metal', 'metal_line')
    ball = ellipse(cx, cy, 8.0, 8.0)
    paint(cv, ball, 'ball')
    for x, y in ball:
        if (x + 0.5 - cx) + (y + 0.5 - cy) < -6:
            put(cv, x, y, 'ball_light')
    paint(cv, ellipse(cx - 3.5, cy - 3.5, 2.0, 1.5), 'ball_shine')
    paint(cv, border(ball), 'metal_line')
    if lamp:
        paint(cv, ellipse(cx + 0.5, cy + 0.5, 2.5, 2.5), 'lamp', 'metal_line')
        put(cv, 16, 15, 'ball_shine')


def laser(cv, s):
    """A laser beam between two emitters on the cell's sides."""
    paint(cv, rect(0, 12, T - 1, 19), 'glow')
    paint(cv, rect(0, 14, T - 1, 17), 'bolt')
    paint(cv, rect(0, 15, T - 1, 16), 'bolt_core')
    for x0 in (0, T - 5):
        paint(cv, rect(x0, 9, x0 + 4, 22), 'metal', 'metal_line')
        paint(cv, rect(x0 + 1, 10, x0 + 3, 11), 'metal_light')
        put(cv, x0 + 2, 20, 'lamp')
    for x in range(7, 26, 6):
        put(cv, x, 11, 'glow')
        put(cv, x + 3, 20, 'glow')
    # warning stripes above and below
    for x in range(0, T, 4):
        paint(cv, line(x, 1, x + 2, 1) | line(x, 30, x + 2, 30), 'warn')


# ---- the sets ---------------------------------------------------------------------

BUILTIN = {
    '0': '#000000',  # black
    'R': '#FF0000',  # red
    'W': '#FFFFFF',  # white
    'Y': '#FFFF00',  # yellow
}


def builtin():
    """The three tiles every stage starts with: black, a red warning block,
    a yellow cross."""
    cv = Canvas(3 * T, T, '0')
    # tile 1: red square, white border, white exclamation mark
    cv.fill_mask(rect(T, 0, 2 * T - 1, T - 1), 'W')
    cv.fill_mask(rect(T + 2, 2, 2 * T - 3, T - 3), 'R')
    cv.fill_mask(rect(T + 14, 6, T + 17, 20), 'W')
    cv.fill_mask(rect(T + 14, 23, T + 17, 26), 'W')
    # tile 2: yellow diagonal cross on black
    ox = 2 * T
    cross = set()
    for i in range(T):
        for w in (-1, 0, 1):
            cross.add((i + w, i))
            cross.add((T - 1 - i + w, i))
    cv.fill_mask({(ox + x, y) for x, y in cross if 0 <= x < T}, 'Y')
    return cv, BUILTIN


BASIC = Set('basic', {
    'bg': '#9CD8FF', 'bg2': '#C4EAFF',
    'block': '#5CBF4A', 'block_light': '#A6E67A', 'block_dark': '#2F8A36',
    'block_line': '#1D4E22', 'block_mark': '#43A23E',
    'metal': '#C8D0DC', 'metal_light': '#F4F8FF', 'metal_dark': '#7C8898', 'metal_line': '#2E3440',
    'fire_outer': '#E8301C', 'fire_mid': '#FF8A1E', 'fire_inner': '#FFD838', 'fire_core': '#FFFBD0',
    'glow': '#FFF4A0', 'bolt': '#FFD020', 'bolt_core': '#FFFFFF',
    'vine': '#5A8A2A', 'vine_dark': '#2E4A14', 'thorn': '#C03A3A', 'thorn_tip': '#6A1010',
    'acid': '#7EE03A', 'acid_dark': '#3E9A1E', 'acid_light': '#C8FF7A', 'acid_foam': '#EFFFD0',
    'ball': '#3A3F4A', 'ball_light': '#5C6472', 'ball_shine': '#D8E0EA',
})

EXPERT = Set('expert', {
    'bg': '#1C1A2A', 'bg2': '#262438', 'bg3': '#121018',
    'block': '#5E5A70', 'block_light': '#858099', 'block_dark': '#3A3648',
    'block_line': '#15131D', 'block_mark': '#4A4659',
    'metal': '#8A7A6A', 'metal_light': '#BBA58E', 'metal_dark': '#54483E', 'metal_line': '#0E0C10',
    'fire_outer': '#B0180E', 'fire_mid': '#F0500E', 'fire_inner': '#FFA020', 'fire_core': '#FFE890',
    'glow': '#5A2A9A', 'bolt': '#C070FF', 'bolt_core': '#F4E0FF',
    'vine': '#4A2E5A', 'vine_dark': '#1E1028', 'thorn': '#B050D0', 'thorn_tip': '#F0B0FF',
    'acid': '#9ACD14', 'acid_dark': '#4E6A0A', 'acid_light': '#D8FF50', 'acid_foam': '#F4FFB0',
    'ball': '#2A2630', 'ball_light': '#48424F', 'ball_shine': '#B8B0C4',
})

NONOIL = Set('nonoil', {
    'bg': '#05060F', 'star': '#FFFFFF', 'star2': '#6E78A8',
    'block': '#8C96A8', 'block_light': '#C6CEDC', 'block_dark': '#5A6274',
    'block_line': '#1A1E2A', 'block_mark': '#737C8E',
    'metal': '#7AA6D6', 'metal_light': '#D0E6FF', 'metal_dark': '#3C5E8A', 'metal_line': '#0C1424',
    'fire_outer': '#7A1ED0', 'fire_mid': '#D03AE0', 'fire_inner': '#FF8AF0', 'fire_core': '#FFF0FF',
    'glow': '#6A0A14', 'bolt': '#FF2A2A', 'bolt_core': '#FFD0D0',
    'vine': '#2A8A6A', 'vine_dark': '#0E3A2E', 'thorn': '#7AF0B0', 'thorn_tip': '#E0FFF0',
    'acid': '#38E038', 'acid_dark': '#10801C', 'acid_light': '#A0FF90', 'acid_foam': '#E8FFE0',
    'ball': '#30343E', 'ball_light': '#4E5462', 'ball_shine': '#C8D0DC', 'lamp': '#FF3030',
    'warn': '#FFD000',
})

NONOIL_BOLT = {'glow': '#1A3A8A', 'bolt': '#40C8FF', 'bolt_core': '#F0FFFF'}

SETS = [
    (BASIC, sky, bevel_block, [
        lambda cv, s: spikes(cv, s, count=3, top=9),
        flames, lightning, saw, thorns, acid, spiked_ball,
        lambda cv, s: spikes(cv, s, down=True, count=3, top=10),
    ]),
    (EXPERT, cave, brick_block, [
        lambda cv, s: spikes(cv, s, count=2, top=2),
        flames, lightning, saw, thorns, acid, spiked_ball,
        lambda cv, s: spikes(cv, s, down=True, count=3, top=4),
    ]),
    (NONOIL, space, metal_block, [
        lambda cv, s: spikes(cv, s, count=3, top=13),
        flames, laser, saw, thorns, acid,
        lambda cv, s: spiked_ball(cv, s, lamp=True),
        'bolt',
    ]),
]


def full_set(colour_set, background, block, hazards):
    strip = Canvas(10 * T, T)
    palette = colour_set.palette()
    tiles = [lambda cv, s: None, block] + hazards
    for n, draw in enumerate(tiles):
        cv = tile_canvas()
        background(cv, colour_set)
        if draw == 'bolt':
            # the last space hazard: a blue electric arc, its own colours
            lightning(cv, colour_set)
            cv = cv.recoloured({ROLE_CHARS[r]: _ALT[r] for r in NONOIL_BOLT})
        elif n == 1:
            paint(cv, rect(0, 0, T - 1, T - 1), 'bg')
            block(cv, colour_set)
        else:
            draw(cv, colour_set)
        strip.blit(cv, n * T, 0)
    if any(draw == 'bolt' for draw in hazards):
        for role, colour in NONOIL_BOLT.items():
            palette[_ALT[role]] = colour
    return strip, palette


# second characters for the space set's blue arc, next to its red laser
_ALT = {'glow': 'E', 'bolt': 'C', 'bolt_core': 'Z'}


ORDER = ['builtin', 'basic', 'expert', 'nonoil']


def bitmaps():
    out = {'builtin': builtin()}
    for colour_set, background, block, hazards in SETS:
        out[colour_set.name] = full_set(colour_set, background, block, hazards)
    return out
