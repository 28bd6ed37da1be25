"""Application icons (48x48) and the editor's 16x16 toolbar pictures."""

import sprites
from pixelart import Canvas, border, ellipse, line, polygon, rect, thick_line

# ---- application icons ------------------------------------------------------------

ICON_PALETTE = dict(sprites.PALETTE)
ICON_PALETTE.update({
    'S': '#9CD8FF',  # sky
    's': '#C4EAFF',  # sky light
    'G': '#5CBF4A',  # grass
    'E': '#2F8A36',  # grass dark
    'K': '#1D3A4E',  # badge outline
    'Y': '#FFE040',  # banana
    'N': '#5A3A10',  # banana outline
    'P': '#F4C430',  # pencil
    'Q': '#C8902A',  # pencil shade
    'R': '#FF8FA8',  # eraser
    'W': '#F6E0B8',  # pencil wood
    'A': '#FFFFFF',  # paper
    'B': '#C8D4E4',  # grid lines
    'X': '#E8301C',  # hazard red
})


def mini_banana(cv, ox, oy):
    cv.stamp([
        '......NN..',
        '.....NYN..',
        '.....NYN..',
        '....NYYN..',
        '...NYYN...',
        'NNNYYYN...',
        'NYYYYN....',
        '.NNNN.....',
    ], ox, oy)


def game_icon():
    cv = Canvas(48, 48)
    disc = ellipse(24, 24, 23.5, 23.5)
    cv.fill_mask(disc, 'S')
    cv.fill_mask({(x, y) for x, y in disc if y >= 38}, 'G')
    cv.fill_mask({(x, y) for x, y in disc if y >= 44}, 'E')
    cv.fill_mask({(x, y) for x, y in disc if y == 38}, 'E')
    cv.fill_mask(ellipse(12, 12, 4, 2), 's')
    cv.fill_mask(border(disc), 'K')
    cv.blit(sprites.pictures()['Happy'][0], 8, 7)
    mini_banana(cv, 19, 1)
    return cv


def editor_icon():
    cv = Canvas(48, 48)
    board = rect(1, 3, 42, 44)
    cv.fill_mask(board, 'A')
    for i in range(1, 43, 8):
        cv.fill_mask(line(i, 3, i, 44) | line(1, i + 2, 42, i + 2), 'B')
    cv.fill_mask(rect(2, 36, 41, 43), 'G')
    cv.fill_mask(line(2, 36, 41, 36), 'E')
    cv.fill_mask(rect(34, 28, 41, 35), 'X')
    cv.fill_mask(border(board), 'K')
    cv.blit(sprites.pictures()['Standing'][0], 1, 5)
    # a pencil from the upper right towards the board
    body = thick_line(44, 4, 35, 13, 5)
    cv.fill_mask(body, 'P')
    cv.fill_mask(thick_line(45, 6, 37, 14, 2), 'Q')
    cv.fill_mask(ellipse(44.5, 3.5, 3, 3), 'R')
    cv.fill_mask(polygon([(32.5, 12.5), (36.5, 16.5), (30, 19)]), 'W')
    cv.fill_mask({(30, 18), (31, 18), (30, 17)}, 'k')
    cv.fill_mask(border(body | ellipse(44.5, 3.5, 3, 3)), 'K')
    return cv


def stage_file_icon():
    """The stage file (.stg): a page with a folded corner holding a small stage."""
    cv = Canvas(48, 48)
    page = polygon([(6, 1), (32, 1), (42, 11), (42, 47), (6, 47)])
    cv.fill_mask(page, 'A')
    for i in range(8, 41, 8):
        cv.fill_mask(line(i, 14, i, 44) | line(8, i + 6, 40, i + 6), 'B')
    cv.fill_mask(rect(8, 36, 40, 44), 'G')
    cv.fill_mask(line(8, 36, 40, 36), 'E')
    cv.fill_mask(rect(32, 28, 39, 35), 'X')
    cv.fill_mask(polygon([(32, 1), (32, 11), (42, 11)]), 'B')
    cv.fill_mask(border(page) | line(32, 1, 32, 11) | line(32, 11, 42, 11), 'K')
    mini_banana(cv, 12, 20)
    mini_banana(cv, 22, 12)
    return cv


# ---- toolbar pictures --------------------------------------------------------------

TOOL_PALETTE = {
    'k': '#000000',  # outline
    'w': '#FFFFFF',  # paper
    'g': '#C0C0C0',  # light grey
    'd': '#808080',  # dark grey
    'y': '#FFE070',  # folder
    'Y': '#D8A828',  # folder shade
    'b': '#2850B8',  # disk / help blue
    'B': '#5C88E8',  # blue light
    'r': '#D83030',  # red
}

NEW = [
    '................',
    '..kkkkkkkk......',
    '..kwwwwwwkk.....',
    '..kwwwwwwkwk....',
    '..kwwwwwwkwwk...',
    '..kwwwwwwkkkkk..',
    '..kwwwwwwwwwwk..',
    '..kwwwwwwwwwwk..',
    '..kwwwwwwwwwwk..',
    '..kwwwwwwwwwwk..',
    '..kwwwwwwwwwwk..',
    '..kwwwwwwwwwwk..',
    '..kwwwwwwwwwwk..',
    '..kwwwwwwwwwwk..',
    '..kkkkkkkkkkkk..',
    '................',
]

OPEN = [
    '................',
    '.........kkk....',
    '........k...k.k.',
    '.............kk.',
    '.kkk.........kkk',
    'kyyykkkkkkk.....',
    'kywyyyyyyyk.....',
    'kyykkkkkkkkkkkk.',
    'kywkYYYYYYYYYYk.',
    'kyykYYYYYYYYYk..',
    'kykYYYYYYYYYYk..',
    'kykYYYYYYYYYk...',
    'kkYYYYYYYYYYk...',
    'kkkkkkkkkkkk....',
    '................',
    '................',
]

SAVE = [
    '................',
    '.kkkkkkkkkkkkkk.',
    '.kbkwwwwwwwwkbk.',
    '.kbkwwwwwwwwkbk.',
    '.kbkwwwwwwwwkbk.',
    '.kbkwwwwwwwwkbk.',
    '.kbbkkkkkkkkbbk.',
    '.kbbbbbbbbbbbbk.',
    '.kbbkkkkkkkkbbk.',
    '.kbbkggggkwkbbk.',
    '.kbbkggggkwkbbk.',
    '.kbbkggggkwkbbk.',
    '.kbbkggggkwkbbk.',
    '..kkkkkkkkkkkkk.',
    '................',
    '................',
]

WHATS_THIS = [
    'k...............',
    'kk........bbbb..',
    'kwk......bBwwBb.',
    'kwwk.....bwbbwb.',
    'kwwwk.......bwb.',
    'kwwwwk.....bwb..',
    'kwwwwwk....bwb..',
    'kwwwwwwk...bbb..',
    'kwwwwwwwk.......',
    'kwwwwwkkkk.bwb..',
    'kwwkwwk....bbb..',
    'kwk.kwwk........',
    'kk..kwwk........',
    'k....kwwk.......',
    '.....kwwk.......',
    '......kk........',
]

HELP = [
    '................',
    '.....kkkkkk.....',
    '...kkbbbbbbkk...',
    '..kbbBwwwwbbbk..',
    '..kbBwwbbwwbbk..',
    '.kbbbbbbbwwbbbk.',
    '.kbbbbbbbwwbbbk.',
    '.kbbbbbbwwbbbbk.',
    '.kbbbbbwwbbbbbk.',
    '.kbbbbbwwbbbbbk.',
    '..kbbbbbbbbbbk..',
    '..kbbbbwwbbbbk..',
    '...kkbbwwbbkk...',
    '.....kkkkkk.....',
    '................',
    '................',
]


def toolbar(rows):
    cv = Canvas(16, 16)
    cv.stamp(rows, 0, 0)
    return cv


ORDER = ['plimo', 'plimoMaker', 'StageFile', 'New', 'Open', 'Save', 'HelpWhatsThis', 'Help']


def pictures():
    return {
        'plimo': (game_icon(), ICON_PALETTE),
        'plimoMaker': (editor_icon(), ICON_PALETTE),
        'StageFile': (stage_file_icon(), ICON_PALETTE),
        'New': (toolbar(NEW), TOOL_PALETTE),
        'Open': (toolbar(OPEN), TOOL_PALETTE),
        'Save': (toolbar(SAVE), TOOL_PALETTE),
        'HelpWhatsThis': (toolbar(WHATS_THIS), TOOL_PALETTE),
        'Help': (toolbar(HELP), TOOL_PALETTE),
    }
