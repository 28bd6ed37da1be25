#!/usr/bin/env python3
"""Writes the browser player: one self-contained HTML file.

    make-page.py SOURCE-ROOT PLIMO.WASM OUT.html

The page of web/page/ with, inside it, the engine module (raw DEFLATE in base64), the
character's pictures (one PNG, side by side) and the tile pictures (PNG, drawn from the XPM files of
assets/ that the desktop reads), and the shipped stage sets of assets/stages
(the hidden one under the name the unlock gives it). Refuses to write a page
larger than 1.5 MB.
"""
import base64
import json
import os
import re
import struct
import sys
import zlib

LIMIT = 1536 * 1024


def read_xpm(path):
    """The picture of an XPM file (one or more characters a pixel, colours as
    #RRGGBB or None) as rows of (r, g, b, a)."""
    with open(path, encoding="ascii") as f:
        strings = re.findall(r'"((?:[^"\\]|\\.)*)"', f.read())
    width, height, colours, per_pixel = (int(v) for v in strings[0].split()[:4])
    table = {}
    for line in strings[1:1 + colours]:
        key, spec = line[:per_pixel], line[per_pixel:].split()
        value = spec[spec.index("c") + 1]
        if value.lower() == "none":
            table[key] = (0, 0, 0, 0)
        elif value.startswith("#") and len(value) == 7:
            table[key] = (int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16), 255)
        else:
            raise SystemExit(f"make-page: {path}: colour {value!r} is not #RRGGBB or None")
    rows = strings[1 + colours:1 + colours + height]
    if len(rows) != height or any(len(r) != width * per_pixel for r in rows):
        raise SystemExit(f"make-page: {path}: the pixel rows do not match {width}x{height}")
    return width, height, [[table[r[i:i + per_pixel]] for i in range(0, len(r), per_pixel)] for r in rows]


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def data_url(width, height, rows):
    return "data:image/png;base64," + base64.b64encode(png(width, height, rows)).decode()


def sheet(paths):
    """The pictures of `paths` side by side in one picture (one to decode)."""
    pictures = [read_xpm(p) for p in paths]
    height = pictures[0][1]
    if any(h != height for _, h, _ in pictures):
        raise SystemExit("make-page: the character's pictures differ in height")
    rows = [[pixel for _, _, picture in pictures for pixel in picture[y]] for y in range(height)]
    return data_url(sum(w for w, _, _ in pictures), height, rows)


def picture_names(root):
    """The character's pictures in the engine's order (game/core/Pictures.h)."""
    with open(os.path.join(root, "game/core/Pictures.h"), encoding="utf-8") as f:
        body = re.search(r"enum class Picture\b[^{]*\{([^}]*)\}", f.read()).group(1)
    return [name.strip() for name in body.split(",") if name.strip()]


def main(root, wasm_path, out_path):
    page_dir = os.path.join(root, "web/page")
    with open(os.path.join(page_dir, "plimo.html"), encoding="utf-8") as f:
        page = f.read()
    scripts = []
    for name in ("wasi.js", "engine.js", "page.js"):
        with open(os.path.join(page_dir, name), encoding="utf-8") as f:
            scripts.append(f.read())
    with open(os.path.join(page_dir, "plimo.css"), encoding="utf-8") as f:
        style = f.read()
    # The module as raw DEFLATE: a smaller page is read sooner, and the
    # browser inflates it on its way to the compiler.
    with open(wasm_path, "rb") as f:
        packer = zlib.compressobj(9, zlib.DEFLATED, -15)
        wasm = base64.b64encode(packer.compress(f.read()) + packer.flush()).decode()

    names = picture_names(root)
    art = {
        "names": names,
        "sprites": sheet([os.path.join(root, "assets/sprites", n + ".xpm") for n in names]),
        "tiles": {name: data_url(*read_xpm(os.path.join(root, "assets/tiles", name + ".xpm")))
                  for name in ("builtin", "basic", "expert", "nonoil")},
    }
    # File name in the page's stage folder, source, tile picture beside it.
    shipped = [("basic.stg", "basic.stg", "basic.bmp", False),
               ("expert.stg", "expert.stg", "expert.bmp", False),
               ("ZeroG.stg", "plimo.myg", "NonOil.bmp", True)]
    sets = []
    for name, source, bitmap, hidden in shipped:
        with open(os.path.join(root, "assets/stages", source), "rb") as f:
            sets.append({"name": name, "bitmap": bitmap, "hidden": hidden,
                         "data": base64.b64encode(f.read()).decode()})

    for token, text in (("/*@STYLE@*/", style), ("/*@SCRIPTS@*/", "\n".join(scripts)),
                        ("@WASM@", wasm), ("@ART@", json.dumps(art)), ("@SETS@", json.dumps(sets))):
        if page.count(token) != 1:
            raise SystemExit(f"make-page: plimo.html must hold {token} once")
        page = page.replace(token, text.replace("</script", "<\\/script"))

    size = len(page.encode("utf-8"))
    if size > LIMIT:
        raise SystemExit(f"make-page: the page is {size} bytes, more than {LIMIT}")
    tmp = out_path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(tmp, out_path)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
