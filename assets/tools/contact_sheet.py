#!/usr/bin/env python3
"""Renders XPM pictures into one enlarged PNG to look at them.

    contact_sheet.py OUT.png [--scale N] [--columns N] [--back tile.xpm:N] FILE.xpm...

Transparent pixels show a light checkerboard, or tile N of the given tile
bitmap with --back (to see the sprites on a stage).
"""

import argparse

from pixelart import read_xpm, write_png


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('out')
    ap.add_argument('files', nargs='+')
    ap.add_argument('--scale', type=int, default=4)
    ap.add_argument('--columns', type=int, default=8)
    ap.add_argument('--back', default=None)
    args = ap.parse_args()

    back = None
    if args.back:
        path, n = args.back.rsplit(':', 1)
        rows, _, _ = read_xpm(path)
        n = int(n)
        back = [row[n * 32:(n + 1) * 32] for row in rows[:32]]

    pics = [read_xpm(f) for f in args.files]
    cell_w = max(w for _, w, _ in pics) * args.scale + 8
    cell_h = max(h for _, _, h in pics) * args.scale + 8
    cols = min(args.columns, len(pics))
    nrows = (len(pics) + cols - 1) // cols
    sheet = [[(60, 60, 70)] * (cols * cell_w) for _ in range(nrows * cell_h)]
    for i, (rows, w, h) in enumerate(pics):
        ox = (i % cols) * cell_w + 4
        oy = (i // cols) * cell_h + 4
        for y in range(h * args.scale):
            for x in range(w * args.scale):
                px, py = x // args.scale, y // args.scale
                c = rows[py][px]
                if c is None:
                    if back is not None:
                        c = back[py % 32][px % 32]
                    else:
                        c = (235, 235, 235) if ((x // 8) + (y // 8)) % 2 else (205, 205, 215)
                sheet[oy + y][ox + x] = c
    write_png(args.out, sheet)


if __name__ == '__main__':
    main()
