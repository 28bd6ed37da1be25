"""Small pixel-art toolkit: a canvas of palette characters, filled shapes
with outlines, and writers for XPM (the pictures the build uses) and PNG
(contact sheets to look at the results).

Pixels hold one palette character each; None is transparent.
"""

import math
import struct
import zlib


class Canvas:
    def __init__(self, width, height, fill=None):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def get(self, x, y):
        return self.pixels[y][x] if self.inside(x, y) else None

    def put(self, x, y, colour):
        if self.inside(x, y):
            self.pixels[y][x] = colour

    def fill_mask(self, mask, colour):
        for x, y in mask:
            self.put(x, y, colour)

    def paint(self, mask, fill, outline=None):
        """Fills a shape and draws its 4-connected border in `outline`."""
        self.fill_mask(mask, fill)
        if outline is not None:
            self.fill_mask(border(mask), outline)

    def blit(self, other, ox, oy):
        """Copies the opaque pixels of another canvas to (ox, oy)."""
        for y in range(other.height):
            for x in range(other.width):
                c = other.pixels[y][x]
                if c is not None:
                    self.put(ox + x, oy + y, c)

    def stamp(self, rows, ox, oy, legend=None):
        """Draws a small picture given as text rows; '.' is left alone.
        `legend` maps row characters to palette characters."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch == '.' or ch == ' ':
                    continue
                self.put(ox + dx, oy + dy, legend.get(ch, ch) if legend else ch)

    def mirrored(self):
        out = Canvas(self.width, self.height)
        for y in range(self.height):
            out.pixels[y] = list(reversed(self.pixels[y]))
        return out

    def recoloured(self, mapping):
        out = Canvas(self.width, self.height)
        for y in range(self.height):
            out.pixels[y] = [mapping.get(c, c) if c is not None else None
                             for c in self.pixels[y]]
        return out

    def colours(self):
        return {c for row in self.pixels for c in row if c is not None}


# ---- shapes: sets of (x, y) pixels, sampled at pixel centres ----------------

def ellipse(cx, cy, rx, ry):
    mask = set()
    for y in range(math.floor(cy - ry) - 1, math.ceil(cy + ry) + 1):
        for x in range(math.floor(cx - rx) - 1, math.ceil(cx + rx) + 1):
            nx = (x + 0.5 - cx) / rx
            ny = (y + 0.5 - cy) / ry
            if nx * nx + ny * ny <= 1.0:
                mask.add((x, y))
    return mask


def rect(x0, y0, x1, y1):
    """Inclusive pixel rectangle."""
    return {(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)}


def polygon(points):
    """Pixels whose centres lie inside the polygon (even-odd rule)."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    mask = set()
    for y in range(math.floor(min(ys)), math.ceil(max(ys)) + 1):
        for x in range(math.floor(min(xs)), math.ceil(max(xs)) + 1):
            if _point_in_polygon(x + 0.5, y + 0.5, points):
                mask.add((x, y))
    return mask


def _point_in_polygon(px, py, points):
    inside = False
    n = len(points)
    for i in range(n):
        x1, y1 = points[i]
        x2, y2 = points[(i + 1) % n]
        if (y1 > py) != (y2 > py):
            xcross = x1 + (py - y1) * (x2 - x1) / (y2 - y1)
            if px < xcross:
                inside = not inside
    return inside


def line(x0, y0, x1, y1):
    """Bresenham line between two pixels, both ends included."""
    mask = set()
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx = 1 if x0 < x1 else -1
    sy = 1 if y0 < y1 else -1
    err = dx + dy
    while True:
        mask.add((x0, y0))
        if x0 == x1 and y0 == y1:
            return mask
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def thick_line(x0, y0, x1, y1, width):
    """A line of round pen tips of the given diameter."""
    mask = set()
    r = width / 2
    for x, y in line(x0, y0, x1, y1):
        mask |= ellipse(x + 0.5, y + 0.5, r, r)
    return mask


def border(mask):
    """Pixels of the shape that touch a pixel outside it (4-neighbours)."""
    return {(x, y) for x, y in mask
            if (x - 1, y) not in mask or (x + 1, y) not in mask
            or (x, y - 1) not in mask or (x, y + 1) not in mask}


def shift(mask, dx, dy):
    return {(x + dx, y + dy) for x, y in mask}


# ---- writers -----------------------------------------------------------------

def write_xpm(path, name, canvas, palette, max_colours=None):
    """Writes the canvas as XPM with one character per pixel. `palette` maps
    palette characters to '#RRGGBB'; None pixels become the colour 'None'."""
    used = canvas.colours()
    missing = used - set(palette)
    if missing:
        raise ValueError(f"{path}: colours without a palette entry: {sorted(missing)}")
    transparent = any(c is None for row in canvas.pixels for c in row)
    if max_colours is not None and len(used) > max_colours:
        raise ValueError(f"{path}: {len(used)} colours, at most {max_colours} allowed")
    none_char = ' '
    if transparent and ' ' in used:
        raise ValueError(f"{path}: ' ' is reserved for transparency")
    entries = [(ch, palette[ch]) for ch in sorted(used)]
    lines = ['/* XPM */', f'static const char *{name}[] = {{',
             f'"{canvas.width} {canvas.height} {len(entries) + transparent} 1",']
    if transparent:
        lines.append(f'"{none_char} c None",')
    for ch, colour in entries:
        if ch in '"\\':
            raise ValueError(f"{path}: palette character {ch!r} cannot be quoted")
        lines.append(f'"{ch} c {colour}",')
    for y, row in enumerate(canvas.pixels):
        text = ''.join(none_char if c is None else c for c in row)
        end = ',' if y < canvas.height - 1 else ''
        lines.append(f'"{text}"{end}')
    lines.append('};')
    with open(path, 'w', encoding='ascii', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')


def read_xpm(path):
    """Reads an XPM written by write_xpm: returns (rgba rows, width, height)."""
    with open(path, encoding='ascii') as f:
        strings = [ln.strip().rstrip(',').strip('"') for ln in f
                   if ln.strip().startswith('"')]
    w, h, n, cpp = map(int, strings[0].split())
    colours = {}
    for entry in strings[1:1 + n]:
        ch, spec = entry[:cpp], entry[cpp:].split()
        value = spec[spec.index('c') + 1]
        colours[ch] = None if value == 'None' else _hex_rgb(value)
    rows = []
    for text in strings[1 + n:1 + n + h]:
        rows.append([colours[text[i:i + cpp]] for i in range(0, w * cpp, cpp)])
    return rows, w, h


def _hex_rgb(value):
    return tuple(int(value[i:i + 2], 16) for i in (1, 3, 5))


def write_png(path, rows):
    """rows: list of lists of (r, g, b) tuples."""
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b in row:
            raw += bytes((r, g, b))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    png += chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)
