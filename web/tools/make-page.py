#!/usr/bin/env python3
"""Writes the browser player: one self-contained HTML file.

    make-page.py SOURCE-ROOT PLIMO.WASM OUT.html

The page of web/page/ with, inside it, the engine module (raw DEFLATE in base64), the
character's pictures (one PNG, side by side) and the tile pictures (PNG, drawn from the XPM files of
assets/ that the desktop reads), and the shipped stage sets of assets/stages
(the hidden one under the name the unlock gives it), the suite's icon, and the
English of the page's own texts from the desktop's translation
(ui/translations/plimo_en.ts, the context WebPage, with the column titles of
BindingsDialog). Refuses to write a page larger than 1.5 MB, or one with a text
of its own that has no English.
"""
import base64
import json
import os
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree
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


def english_table(root):
    """Japanese source -> English of the page's contexts; WebPage wins."""
    tree = ElementTree.parse(os.path.join(root, "ui/translations/plimo_en.ts"))
    table = {}
    for wanted in ("BindingsDialog", "WebPage"):
        for context in tree.getroot().iter("context"):
            if context.findtext("name") != wanted:
                continue
            for message in context.iter("message"):
                translation = message.find("translation")
                if translation is None or translation.get("type") in ("unfinished", "obsolete") or not translation.text:
                    continue
                table[message.findtext("source")] = translation.text
    return table


def page_texts(page, scripts):
    """The page's own texts: the HTML's marked elements and aria-labels, and
    the literals the script passes to tr() and say()."""
    texts = set(re.findall(r'<[^>]*\bdata-tr\b[^>]*>([^<]+)<', page))
    texts |= set(re.findall(r'aria-label="([^"]+)"[^>]*data-tr-label', page))
    texts |= set(re.findall(r'aria-roledescription="([^"]+)"', page))
    for script in scripts:
        texts |= set(re.findall(r'\b(?:tr|say)\("((?:[^"\\]|\\.)*)"', script))
    return {t for t in texts if re.search(r"[\u3000-\u9fff\uff00-\uffef]", t)}


def main(root, wasm_path, out_path):
    page_dir = os.path.join(root, "web/page")
    with open(os.path.join(page_dir, "plimo.html"), encoding="utf-8") as f:
        page = f.read()
    scripts = []
    for name in ("wasi.js", "engine.js", "draw.js", "game.js", "page.js"):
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

    english = english_table(root)
    missing = sorted(page_texts(page, scripts) - set(english))
    if missing:
        raise SystemExit("make-page: no English in ui/translations/plimo_en.ts (context WebPage) for:\n  " +
                         "\n  ".join(missing))
    icon = data_url(*read_xpm(os.path.join(root, "assets/icons/plimo.xpm")))
    if page.count("@ICON@") < 1:
        raise SystemExit("make-page: plimo.html must hold @ICON@")
    page = page.replace("@ICON@", icon)

    for token, text in (("/*@STYLE@*/", style), ("/*@SCRIPTS@*/", "\n".join(scripts)),
                        ("@WASM@", wasm), ("@ART@", json.dumps(art)), ("@SETS@", json.dumps(sets)),
                        ("@ENGLISH@", json.dumps(english, ensure_ascii=False))):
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
