#!/usr/bin/env python3
"""Writes the browser stage editor: one self-contained HTML file.

    make-maker-page.py SOURCE-ROOT PLIMOMAKER.WASM PLIMO.HTML OUT.html

The page of web/editor/page/ with, inside it, the editor's module (raw
DEFLATE in base64), the character's and the tiles' pictures and the shipped
stage sets (as the player's page holds them), the English of the page's texts
from the desktop's translation, and the built player page itself (raw DEFLATE
in base64), which the page fills with the set to export it. Refuses to write
a page larger than 2 MB.
"""
import base64
import importlib.util
import json
import os
import sys
import xml.etree.ElementTree as ET
import zlib

LIMIT = 2 * 1024 * 1024
# The contexts of the translation whose texts the page shows.
CONTEXTS = ("MakerPage", "EditorCore", "FormSolve", "TestPlay", "FormOption", "FormPict", "FormStageSize", "FormToolBox")


def raw_deflate(data):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    return base64.b64encode(packer.compress(data) + packer.flush()).decode()


def english(ts_path):
    """{context: {source: English}} of the finished entries of CONTEXTS."""
    table = {}
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name")
        if name not in CONTEXTS:
            continue
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type") == "unfinished" or not translation.text:
                continue
            table.setdefault(name, {})[message.findtext("source")] = translation.text
    return table


def main(root, wasm_path, player_path, out_path):
    # The player's own builder draws the pictures and packs the sets: the
    # editor shows them exactly as the player does.
    spec = importlib.util.spec_from_file_location("make_page", os.path.join(root, "web/tools/make-page.py"))
    player = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(player)
    names = player.picture_names(root)
    art = {
        "names": names,
        "sprites": player.sheet([os.path.join(root, "assets/sprites", n + ".xpm") for n in names]),
        "food": player.data_url(*player.read_xpm(os.path.join(root, "assets/sprites/Food.xpm"))),
        "standing": player.data_url(*player.read_xpm(os.path.join(root, "assets/sprites/Standing.xpm"))),
        "tiles": {name: player.data_url(*player.read_xpm(os.path.join(root, "assets/tiles", name + ".xpm")))
                  for name in ("builtin", "basic", "expert", "nonoil")},
    }
    shipped = [("basic.stg", "basic.stg", "basic.bmp", "basic"),
               ("expert.stg", "expert.stg", "expert.bmp", "expert"),
               ("ZeroG.stg", "plimo.myg", "NonOil.bmp", "nonoil")]
    sets = []
    for name, source, bitmap, tiles in shipped:
        with open(os.path.join(root, "assets/stages", source), "rb") as f:
            sets.append({"name": name, "bitmap": bitmap, "tiles": tiles, "data": base64.b64encode(f.read()).decode()})

    page_dir = os.path.join(root, "web/editor/page")
    with open(os.path.join(page_dir, "maker.html"), encoding="utf-8") as f:
        page = f.read()
    with open(os.path.join(page_dir, "maker.css"), encoding="utf-8") as f:
        style = f.read()
    scripts = []
    for path in (os.path.join(root, "web/page/wasi.js"), os.path.join(page_dir, "maker.js"),
                 os.path.join(page_dir, "play.js")):
        with open(path, encoding="utf-8") as f:
            scripts.append(f.read())
    # The worker's script: the WASI functions, then the worker itself.
    with open(os.path.join(page_dir, "worker.js"), encoding="utf-8") as f:
        worker = scripts[0] + "\n" + f.read()
    with open(wasm_path, "rb") as f:
        wasm = raw_deflate(f.read())
    with open(player_path, "rb") as f:
        player_page = raw_deflate(f.read())

    for token, text in (("/*@STYLE@*/", style), ("/*@SCRIPTS@*/", "\n".join(scripts)), ("@WORKER@", worker),
                        ("@WASM@", wasm), ("@PLAYER@", player_page), ("@ART@", json.dumps(art)),
                        ("@SETS@", json.dumps(sets)),
                        ("@ENGLISH@", json.dumps(english(os.path.join(root, "ui/translations/plimo_en.ts")),
                                                 ensure_ascii=False))):
        if page.count(token) != 1:
            raise SystemExit(f"make-maker-page: maker.html must hold {token} once")
        page = page.replace(token, text.replace("</script", "<\\/script"))

    size = len(page.encode("utf-8"))
    if size > LIMIT:
        raise SystemExit(f"make-maker-page: the page is {size} bytes, more than {LIMIT}")
    tmp = out_path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(tmp, out_path)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
