"""The character ぷりも and the banana, composed from parts.

Every pose is drawn facing right (or front) on a 32x32 canvas; left-facing
pictures are mirror images. The feet rest on the bottom row so that a
standing character, drawn from the top of its cell, stands on the block
beneath.
"""

from pixelart import Canvas, border, ellipse, polygon, thick_line, line

SIZE = 32

# At most 16 colours per picture plus transparency.
PALETTE = {
    'o': '#4A2038',  # outline
    'b': '#FFB4CC',  # body
    'd': '#F08AA8',  # body shade
    'h': '#FFF2F6',  # highlight
    'c': '#FF7A9C',  # cheeks
    'k': '#22121A',  # eyes
    'w': '#FFFFFF',  # eye shine
    'm': '#B8203C',  # mouth
    't': '#FF6F86',  # tongue
    'f': '#F08A3C',  # feet
    'g': '#B85A26',  # feet shade
    'e': '#6CC0FF',  # tears and sweat
    'z': '#4C82F0',  # sleep letters
    'y': '#FFD830',  # stars
}

# Grey pictures (shown while paused): each colour by its brightness.
def _grey(hex_colour):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    v = round(0.30 * r + 0.59 * g + 0.11 * b)
    v = min(255, round(v * 0.9 + 24))
    return '#%02X%02X%02X' % (v, v, v)

GREY_PALETTE = {ch.upper(): _grey(c) for ch, c in PALETTE.items()}
TO_GREY = {ch: ch.upper() for ch in PALETTE}

BANANA_PALETTE = {
    'o': '#5A3A10',  # outline
    'y': '#FFE040',  # peel
    's': '#E0B020',  # peel shade
    'l': '#FFF7B0',  # peel light
    'n': '#3A2408',  # tips
    'v': '#8AB030',  # stem green
}

# ---- parts -----------------------------------------------------------------

EYES = {
    'open':   ['.k.', 'kwk', 'kkk', 'kkk', '.k.'],
    'blink':  ['...', '...', '...', 'kkk', '...'],
    'happy':  ['...', '.k.', 'k.k', '...', '...'],
    'sleep':  ['...', '...', 'k.k', '.k.', '...'],
    'cross':  ['...', 'k.k', '.k.', 'k.k', '...'],
    'wide':   ['.k.', 'kwk', 'kwk', 'kkk', '.k.'],
    'shut':   ['...', '...', 'kkk', '...', '...'],
}

MOUTHS = {
    'smile': ['m..m', '.mm.'],
    'small': ['.mm.'],
    'grin':  ['mmmm', 'mttm', '.mm.'],
    'oh':    ['.mm.', 'mttm', '.mm.'],
    'ouch':  ['.m.m.', 'm.m.m'],
    'calm':  ['.mm.'],
}


def body(cv, cx, cy, rx, ry):
    mask = ellipse(cx, cy, rx, ry)
    cv.fill_mask(mask, 'b')
    for x, y in mask:
        nx = (x + 0.5 - cx) / rx
        ny = (y + 0.5 - cy) / ry
        if 0.3 * nx + 0.9 * ny > 0.58:
            cv.put(x, y, 'd')
    cv.fill_mask(ellipse(cx - rx * 0.45, cy - ry * 0.55, 2.6, 1.7), 'h')
    cv.fill_mask(border(mask), 'o')
    return mask


def foot(cv, cx, cy, rx=4.2, ry=2.6):
    mask = ellipse(cx, cy, rx, ry)
    cv.fill_mask(mask, 'f')
    cv.fill_mask({(x, y) for x, y in mask if (x, y + 2) not in mask}, 'g')
    cv.fill_mask(border(mask), 'o')


def arm(cv, shoulder, hand, r=2.6):
    """A stubby arm from a point inside the body to the hand. Drawn before
    the body, so only the part outside it shows."""
    (sx, sy), (hx, hy) = shoulder, hand
    mask = ellipse(hx, hy, r, r)
    steps = 8
    for i in range(steps + 1):
        t = i / steps
        mask |= ellipse(sx + (hx - sx) * t, sy + (hy - sy) * t, r * 0.85, r * 0.85)
    cv.fill_mask(mask, 'b')
    cv.fill_mask(border(mask), 'o')


def eyes(cv, kind, xs, y):
    for x in xs:
        cv.stamp(EYES[kind], x - 1, y - 2)


def mouth(cv, kind, cx, y):
    rows = MOUTHS[kind]
    cv.stamp(rows, cx - len(rows[0]) // 2, y)


def cheeks(cv, xs, y):
    for x in xs:
        cv.stamp(['ccc'], x - 1, y)


def face(cv, eye_kind, mouth_kind, look=0, eye_y=14, lift=0):
    """Eyes, cheeks and mouth; `look` moves them sideways (positive: right)."""
    y = eye_y - lift
    eyes(cv, eye_kind, (11 + look, 20 + look), y)
    cheeks(cv, (7 + look, 24 + look), y + 4)
    mouth(cv, mouth_kind, 16 + look, y + 4)


def star(cv, x, y):
    cv.stamp(['.y.', 'yyy', '.y.'], x - 1, y - 1)


def drop(cv, x, y):
    cv.stamp(['.e.', 'eee', 'eee', '.e.'], x - 1, y)


# ---- poses -----------------------------------------------------------------

def standing(eye_kind='open', mouth_kind='smile'):
    cv = Canvas(SIZE, SIZE)
    arm(cv, (7, 19), (3.6, 21.5))
    arm(cv, (25, 19), (28.4, 21.5))
    body(cv, 16, 16.2, 12.6, 12.2)
    foot(cv, 10.5, 29.4)
    foot(cv, 21.5, 29.4)
    face(cv, eye_kind, mouth_kind)
    return cv


def happy():
    cv = Canvas(SIZE, SIZE)
    arm(cv, (6, 14), (2.8, 7.0))
    arm(cv, (26, 14), (29.2, 7.0))
    body(cv, 16, 16.6, 12.6, 11.8)
    foot(cv, 10.5, 29.4)
    foot(cv, 21.5, 29.4)
    face(cv, 'happy', 'grin', eye_y=15)
    return cv


def sitting(eye_kind='open', mouth_kind='small'):
    cv = Canvas(SIZE, SIZE)
    body(cv, 16, 20.5, 13.8, 9.6)
    foot(cv, 8.5, 29.8, 4.6, 2.2)
    foot(cv, 23.5, 29.8, 4.6, 2.2)
    face(cv, eye_kind, mouth_kind, eye_y=19)
    return cv


def sleeping(frame):
    cv = Canvas(SIZE, SIZE)
    breath = 0.6 if frame else 0.0
    body(cv, 16, 20.7 - breath / 2, 13.8 + breath / 2, 9.4 + breath / 2)
    foot(cv, 8.5, 29.8, 4.6, 2.2)
    foot(cv, 23.5, 29.8, 4.6, 2.2)
    face(cv, 'sleep', 'calm', eye_y=19)
    if frame:
        cv.stamp(['zzzz', '...z', '..z.', '.z..', 'zzzz'], 26, 1)
        cv.stamp(['zzz', '..z', '.z.', 'zzz'], 21, 6)
    return cv


def crawling():
    """Crawling right, low to the ground, reaching forward."""
    cv = Canvas(SIZE, SIZE)
    foot(cv, 5.5, 29.8, 4.0, 2.2)
    arm(cv, (25, 26), (29.0, 29.0), 2.3)
    body(cv, 16.5, 22.4, 14.2, 8.0)
    foot(cv, 14.5, 30.0, 3.8, 2.0)
    face(cv, 'open', 'small', look=3, eye_y=21)
    return cv


# Running right: frame 0 feet together, 1 mid-stride, 2 full stride; the
# arms swing against the feet.
RUN_FRAMES = [
    dict(cy=16.0, back_foot=(13.0, 29.4), front_foot=(20.0, 29.4),
         back_arm=((10, 19), (5.5, 21.0)), front_arm=((22, 19), (26.5, 21.0))),
    dict(cy=16.5, back_foot=(9.0, 28.9), front_foot=(23.0, 29.4),
         back_arm=((10, 18), (5.0, 16.5)), front_arm=((22, 20), (27.5, 23.5))),
    dict(cy=17.0, back_foot=(5.5, 27.4), front_foot=(26.0, 29.4),
         back_arm=((10, 17), (4.5, 12.5)), front_arm=((22, 21), (28.5, 25.0))),
]


def running(frame):
    f = RUN_FRAMES[frame]
    cv = Canvas(SIZE, SIZE)
    arm(cv, *f['back_arm'])
    foot(cv, *f['back_foot'])
    arm(cv, *f['front_arm'])
    body(cv, 16.5, f['cy'], 12.4, 12.0)
    foot(cv, *f['front_foot'])
    face(cv, 'open', 'smile', look=3, eye_y=round(f['cy'] - 2))
    return cv


def jumping_up(look=0):
    cv = Canvas(SIZE, SIZE)
    arm(cv, (7, 11), (3.6, 4.0))
    arm(cv, (25, 11), (28.4, 4.0))
    body(cv, 16 + look, 14.0, 11.4, 12.8)
    foot(cv, 12.0 - 1.5 * look, 28.4 - 0.8 * look, 3.8, 2.5)
    foot(cv, 20.0 - 1.5 * look, 28.4 + 0.8 * look, 3.8, 2.5)
    face(cv, 'open', 'grin', look=2 * look, eye_y=12)
    return cv


def jumping_down(look=0):
    cv = Canvas(SIZE, SIZE)
    arm(cv, (6, 14), (3.4, 9.0))
    arm(cv, (26, 14), (28.6, 9.0))
    body(cv, 16 + look, 16.0, 12.4, 11.4)
    foot(cv, 8.0 - look, 28.8 - look, 4.0, 2.6)
    foot(cv, 24.0 - look, 28.8, 4.0, 2.6)
    face(cv, 'wide', 'oh', look=2 * look, eye_y=14)
    return cv


def dying():
    cv = Canvas(SIZE, SIZE)
    arm(cv, (6, 17), (3.4, 12.0))
    arm(cv, (26, 17), (28.6, 12.0))
    body(cv, 16, 17.5, 12.8, 11.2)
    foot(cv, 9.5, 29.6, 4.2, 2.4)
    foot(cv, 22.5, 29.6, 4.2, 2.4)
    face(cv, 'cross', 'ouch', eye_y=16)
    drop(cv, 4, 1)
    drop(cv, 28, 2)
    star(cv, 11, 2)
    star(cv, 21, 2)
    return cv


def banana():
    cv = Canvas(SIZE, SIZE)
    # A crescent: a big disc minus a shifted one, tilted so it reads as a banana.
    outer = ellipse(15.0, 8.0, 14.5, 20.0)
    inner = ellipse(10.5, 3.0, 13.5, 18.0)
    shape = {(x, y) for x, y in outer - inner if 3 <= y <= 28 and 2 <= x <= 30}
    cv.fill_mask(shape, 'y')
    for x, y in shape:
        if (x + 1, y + 1) not in shape or (x, y + 2) not in shape:
            cv.put(x, y, 's')
    for x, y in shape:
        if (x - 1, y - 1) not in shape and (x, y - 1) in shape and (x - 1, y) in shape:
            cv.put(x, y, 'l')
    cv.fill_mask(border(shape), 'o')
    # the stem at the upper right and the dark tip at the upper left end
    cv.fill_mask(thick_line(26, 4, 29, 1, 2), 'v')
    cv.put(29, 0, 'o'); cv.put(30, 1, 'o')
    tip = min(shape, key=lambda p: (p[1], p[0]))
    cv.fill_mask(ellipse(tip[0] + 0.5, tip[1] + 1.0, 1.3, 1.5), 'n')
    return cv


# ---- the sheet ----------------------------------------------------------------

def pictures():
    """Every sprite by file stem, with its palette."""
    run = [running(i) for i in range(3)]
    up = {0: jumping_up(0), 1: jumping_up(1)}
    down = {0: jumping_down(0), 1: jumping_down(1)}
    walk = crawling()
    pics = {
        'Standing': standing(),
        'Wink': standing('blink', 'smile'),
        'Sitting': sitting(),
        'WalkingL': walk.mirrored(),
        'WalkingR': walk,
        'RunningL0': run[0].mirrored(),
        'RunningL1': run[1].mirrored(),
        'RunningL2': run[2].mirrored(),
        'RunningR0': run[0],
        'RunningR1': run[1],
        'RunningR2': run[2],
        'JumpingUp': up[0],
        'JumpingUpL': up[1].mirrored(),
        'JumpingUpR': up[1],
        'JumpingDown': down[0],
        'JumpingDownL': down[1].mirrored(),
        'JumpingDownR': down[1],
        'Happy': happy(),
        'Dying': dying(),
        'Sleeping0': sleeping(0),
        'Sleeping1': sleeping(1),
    }
    for stem in ['Standing', 'JumpingUp', 'JumpingUpL', 'JumpingUpR',
                 'JumpingDown', 'JumpingDownL', 'JumpingDownR']:
        pics[stem + 'G'] = pics[stem].recoloured(TO_GREY)
    out = {stem: (cv, GREY_PALETTE if stem.endswith('G') else PALETTE)
           for stem, cv in pics.items()}
    out['Food'] = (banana(), BANANA_PALETTE)
    return out


ORDER = ['Standing', 'Wink', 'Sitting', 'WalkingL', 'WalkingR',
         'RunningL0', 'RunningL1', 'RunningL2', 'RunningR0', 'RunningR1', 'RunningR2',
         'JumpingUp', 'JumpingUpL', 'JumpingUpR',
         'JumpingDown', 'JumpingDownL', 'JumpingDownR',
         'Happy', 'Dying', 'Sleeping0', 'Sleeping1',
         'StandingG', 'JumpingUpG', 'JumpingUpLG', 'JumpingUpRG',
         'JumpingDownG', 'JumpingDownLG', 'JumpingDownRG', 'Food']
