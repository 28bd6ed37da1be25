#!/usr/bin/env python3
"""Regenerates the XPM artwork of assets/ from the part-based drawings.

    python3 assets/tools/make_art.py            # rewrite every picture
    python3 assets/tools/make_art.py --sheet D  # also write contact sheets to D

The XPM files are what the build uses; run this after changing a drawing and
commit the script together with the pictures it wrote.
"""

import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import icons    # noqa: E402
import sprites  # noqa: E402
import tiles    # noqa: E402
from pixelart import write_xpm  # noqa: E402

ASSETS = os.path.dirname(HERE)


def c_name(stem):
    return ''.join(ch if ch.isalnum() else '_' for ch in stem) + '_xpm'


def write_all():
    written = []
    for stem, (canvas, palette) in sprites.pictures().items():
        path = os.path.join(ASSETS, 'sprites', stem + '.xpm')
        write_xpm(path, c_name(stem), canvas, palette, max_colours=16)
        written.append(path)
    for stem, (canvas, palette) in tiles.bitmaps().items():
        path = os.path.join(ASSETS, 'tiles', stem + '.xpm')
        write_xpm(path, c_name(stem), canvas, palette)
        written.append(path)
    for stem, (canvas, palette) in icons.pictures().items():
        path = os.path.join(ASSETS, 'icons', stem + '.xpm')
        write_xpm(path, c_name(stem), canvas, palette)
        written.append(path)
    return written


def write_sheets(folder):
    os.makedirs(folder, exist_ok=True)
    sheet = os.path.join(HERE, 'contact_sheet.py')
    sprite_files = [os.path.join(ASSETS, 'sprites', s + '.xpm') for s in sprites.ORDER]
    tile_files = [os.path.join(ASSETS, 'tiles', s + '.xpm') for s in tiles.ORDER]
    icon_files = [os.path.join(ASSETS, 'icons', s + '.xpm') for s in icons.ORDER]
    runs = [
        ['sprites.png', '--scale', '4', '--columns', '8'] + sprite_files,
        ['tiles.png', '--scale', '3', '--columns', '1'] + tile_files,
        ['icons.png', '--scale', '4', '--columns', '7'] + icon_files,
    ]
    for stem in tiles.ORDER[1:]:
        runs.append([f'on-{stem}.png', '--scale', '3', '--columns', '8',
                     '--back', os.path.join(ASSETS, 'tiles', stem + '.xpm') + ':0']
                    + sprite_files)
    for run in runs:
        out = os.path.join(folder, run[0])
        subprocess.run([sys.executable, sheet, out] + run[1:], check=True)
        print('sheet', out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--sheet', metavar='FOLDER', help='also write contact sheets (PNG)')
    args = ap.parse_args()
    for path in write_all():
        print('wrote', os.path.relpath(path, ASSETS))
    if args.sheet:
        write_sheets(args.sheet)


if __name__ == '__main__':
    main()
