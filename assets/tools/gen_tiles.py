"""Tile sets: one 9 x 6 atlas per set (faces 0..41, the three bodies, the shade) and its options picture.

The faces are Symbola's mahjong glyphs (U+1F000..U+1F02B) with their drawn frame cut away,
inked per suit and laid on the tile's top face; the bodies are drawn here.
"""
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as C  # noqa: E402

# Board geometry shared with tiles.xml (checked by the tests).
SIZE_X, SIZE_Y = 46, 60
LAYER_X, LAYER_Y = 5, 5
CELL_W, CELL_H = SIZE_X + 2 * LAYER_X, SIZE_Y + 2 * LAYER_Y
COLS, ROWS = 9, 6

# FACE_CODE order: digits (characters), dots, bamboo, dragons (red, green, white),
# winds (east, south, west, north), flowers, seasons.
FACE_GLYPHS = (
    [0x1F007 + i for i in range(9)]
    + [0x1F019 + i for i in range(9)]
    + [0x1F010 + i for i in range(9)]
    + [0x1F004, 0x1F005, 0x1F006]
    + [0x1F000, 0x1F001, 0x1F002, 0x1F003]
    + [0x1F022, 0x1F023, 0x1F024, 0x1F025]
    + [0x1F026, 0x1F027, 0x1F028, 0x1F029]
)

SETS = {
    "1": {
        "name": "celadon_jade",
        "top": (232, 242, 228), "top_low": (200, 222, 200), "side": (52, 116, 96), "side_dark": (28, 74, 62),
        "ink": {"digit_top": C.INK, "digit_low": C.LACQUER, "dots": C.TEAL, "bamboo": (34, 100, 66),
                "red": C.LACQUER, "green": (34, 110, 70), "white": C.TEAL, "wind": C.INK,
                "flower": C.PLUM, "season": (150, 92, 24), "mark": C.LACQUER},
    },
    "2": {
        "name": "bone_lacquer",
        "top": (250, 242, 226), "top_low": (232, 216, 190), "side": (160, 56, 44), "side_dark": (104, 30, 28),
        "ink": {"digit_top": (24, 34, 60), "digit_low": (176, 40, 36), "dots": (28, 86, 130), "bamboo": (30, 112, 72),
                "red": (184, 36, 34), "green": (30, 120, 72), "white": (28, 86, 130), "wind": (24, 34, 60),
                "flower": (140, 50, 110), "season": (170, 100, 20), "mark": (184, 36, 34)},
    },
}

SS = 4  # supersampling factor for drawing


def _glyph_mask(code, box_w, box_h, weight=3):
    """The glyph's drawing inside its frame, as an L mask fitted into box_w x box_h."""
    size = 320
    fnt = ImageFont.truetype(C.SYMBOLA, size)
    ch = chr(code)
    left, top, right, bottom = fnt.getbbox(ch)
    canvas = Image.new("L", (right + 8, bottom + 8), 0)
    ImageDraw.Draw(canvas).text((0, 0), ch, font=fnt, fill=255)
    frame = canvas.crop((left, top, right, bottom))
    # Cut away the drawn tile frame: a band of about 4.5 % of the width on each side.
    inset = int(round(frame.width * 0.055))
    inner = frame.crop((inset, inset, frame.width - inset, frame.height - inset))
    scale = min(box_w * SS / inner.width, box_h * SS / inner.height)
    big = inner.resize((max(1, int(inner.width * scale)), max(1, int(inner.height * scale))), Image.LANCZOS)
    # Thicken the strokes a little so they stay readable at board size.
    big = big.filter(ImageFilter.MaxFilter(weight))
    mask = big.resize((max(1, big.width // SS), max(1, big.height // SS)), Image.LANCZOS)
    return mask


def _ink_for(face, ink, mask):
    """An RGBA image of the face: per-suit ink colours over the mask."""
    w, h = mask.size
    a = np.asarray(mask, dtype=np.uint8)
    rgb = np.zeros((h, w, 3), dtype=np.uint8)
    rows = np.arange(h)[:, None].repeat(w, axis=1)
    cols = np.arange(w)[None, :].repeat(h, axis=0)

    def fill(colour, where=None):
        if where is None:
            rgb[:, :] = colour
        else:
            rgb[where] = colour

    if face <= 8:  # characters: numeral above, the wan sign below in red
        fill(ink["digit_top"])
        fill(ink["digit_low"], rows > h * 0.47)
    elif face <= 17:  # dots: blue, with red centres on the odd rings
        fill(ink["dots"])
        if face in (9, 13, 17):
            cy, cx = h / 2, w / 2
            fill(ink["mark"], ((rows - cy) ** 2 + (cols - cx) ** 2) < (min(w, h) * 0.16) ** 2)
    elif face <= 26:  # bamboo: green, the one of bamboo (the bird) with a red crest
        fill(ink["bamboo"])
        if face == 18:
            fill(ink["mark"], rows < h * 0.38)
        elif face in (22, 26):
            fill(ink["mark"], (rows > h * 0.4) & (rows < h * 0.6))
    elif face == 27:
        fill(ink["red"])
    elif face == 28:
        fill(ink["green"])
    elif face == 29:
        fill(ink["white"])
    elif face <= 33:
        fill(ink["wind"])
    elif face <= 37:  # flowers: name in red, picture in plum
        fill(ink["flower"])
        fill(ink["mark"], (rows < h * 0.3) & (cols < w * 0.45))
    else:  # seasons: name in red, picture in amber
        fill(ink["season"])
        fill(ink["mark"], (rows < h * 0.3) & (cols < w * 0.45))
    out = np.dstack([rgb, a])
    return Image.fromarray(out, "RGBA")


def _face_cell(face, style):
    cell = Image.new("RGBA", (CELL_W, CELL_H), (0, 0, 0, 0))
    # The face sits on the top face, which is centred in the face cell (the board draws the
    # face one layer offset up and right of the body).
    box_w, box_h = SIZE_X - 8, SIZE_Y - 9
    # The bamboo sticks are drawn with thin lines: a heavier stroke keeps them readable.
    mask = _glyph_mask(FACE_GLYPHS[face], box_w, box_h, 5 if 19 <= face <= 26 else 3)
    ink = _ink_for(face, style["ink"], mask)
    x = LAYER_X + (SIZE_X - ink.width) // 2
    y = LAYER_Y + (SIZE_Y - ink.height) // 2
    cell.alpha_composite(ink, (x, y))
    return cell


def _body_cell(style, kind):
    """kind: 'plain', 'bonus' or 'special'."""
    def paint(img, f):
        d = ImageDraw.Draw(img)
        r = 7 * f
        # Soft shadow in the free strips at the left and the bottom.
        shadow = Image.new("L", img.size, 0)
        ImageDraw.Draw(shadow).rounded_rectangle(
            (1 * f, (LAYER_Y + 2) * f, (SIZE_X + 1) * f, (SIZE_Y + 2 * LAYER_Y) * f - 1), radius=r, fill=110)
        img.alpha_composite(C.soft_shadow(shadow, 2.5 * f, 255))
        # The tile's thickness: the footprint drawn back up to the top face.
        steps = LAYER_X * f
        for k in range(steps + 1):
            t = k / steps
            dx = (LAYER_X + LAYER_X * t) * f
            dy = (LAYER_Y - LAYER_Y * t) * f
            colour = C.mix(style["side_dark"], style["side"], t)
            d.rounded_rectangle((dx, dy, dx + SIZE_X * f - 1, dy + SIZE_Y * f - 1), radius=r, fill=C.rgba(colour))
        # A thin ivory layer between the back and the face, as on bone-and-bamboo tiles.
        x0, y0 = 2 * LAYER_X * f, 0
        d.rounded_rectangle((x0 - 2 * f, y0 + 2 * f, x0 + SIZE_X * f - 1 - 2 * f, y0 + SIZE_Y * f - 1 + 2 * f),
                            radius=r, fill=C.rgba(style["top_low"]))
        # Top face with a gentle gradient.
        top = style["top"]
        low = style["top_low"]
        if kind == "bonus":
            top, low = (250, 232, 176), (228, 196, 120)
        elif kind == "special":
            top, low = (252, 226, 218), (236, 190, 176)
        grad = C.vertical_gradient((SIZE_X * f, SIZE_Y * f), C.rgba(top), C.rgba(C.mix(top, low, 0.7)))
        face_mask = Image.new("L", grad.size, 0)
        ImageDraw.Draw(face_mask).rounded_rectangle((0, 0, grad.width - 1, grad.height - 1), radius=r, fill=255)
        img.paste(grad, (x0, y0), face_mask)
        with C.overlay(img) as d:
            _decorate_top(d, f, r, x0, y0, kind, low)
    return C.supersample((CELL_W, CELL_H), SS, paint)


def _decorate_top(d, f, r, x0, y0, kind, low):
    """The top face's rim and the marks of bonus and special tiles, blended over the face."""
    # Highlight along the upper left edge.
    d.rounded_rectangle((x0 + f, y0 + f, x0 + SIZE_X * f - 2 * f, y0 + SIZE_Y * f - 2 * f), radius=r - f,
                        outline=(255, 255, 255, 150), width=f)
    if kind == "bonus":
        d.rounded_rectangle((x0 + 3 * f, y0 + 3 * f, x0 + SIZE_X * f - 4 * f, y0 + SIZE_Y * f - 4 * f),
                            radius=r - 2 * f, outline=C.rgba((176, 128, 40)), width=2 * f)
    elif kind == "special":
        d.rounded_rectangle((x0 + 2 * f, y0 + 2 * f, x0 + SIZE_X * f - 3 * f, y0 + SIZE_Y * f - 3 * f),
                            radius=r - 2 * f, outline=C.rgba(C.LACQUER), width=2 * f)
        d.rounded_rectangle((x0 + 5 * f, y0 + 5 * f, x0 + SIZE_X * f - 6 * f, y0 + SIZE_Y * f - 6 * f),
                            radius=r - 3 * f, outline=C.rgba(C.LACQUER, 150), width=f)
    else:
        d.rounded_rectangle((x0, y0, x0 + SIZE_X * f - 1, y0 + SIZE_Y * f - 1), radius=r,
                            outline=C.rgba(C.mix(low, (90, 70, 40), 0.5), 160), width=f)


def _shade_cell():
    def paint(img, f):
        d = ImageDraw.Draw(img)
        r = 7 * f
        for k in range(LAYER_X * f + 1):
            t = k / (LAYER_X * f)
            dx = (LAYER_X + LAYER_X * t) * f
            dy = (LAYER_Y - LAYER_Y * t) * f
            d.rounded_rectangle((dx, dy, dx + SIZE_X * f - 1, dy + SIZE_Y * f - 1), radius=r, fill=(18, 22, 34, 120))
    return C.supersample((CELL_W, CELL_H), SS, paint)


def build_atlas(set_name):
    style = SETS[set_name]
    atlas = Image.new("RGBA", (CELL_W * COLS, CELL_H * ROWS), (0, 0, 0, 0))
    cells = [_face_cell(face, style) for face in range(42)]
    cells += [_body_cell(style, "plain"), _body_cell(style, "bonus"), _body_cell(style, "special"), _shade_cell()]
    for index, cell in enumerate(cells):
        atlas.alpha_composite(cell, ((index % COLS) * CELL_W, (index // COLS) * CELL_H))
    return atlas


def cell_of(atlas, index):
    x, y = (index % COLS) * CELL_W, (index // COLS) * CELL_H
    return atlas.crop((x, y, x + CELL_W, y + CELL_H))


def compose_tile(atlas, face, body=42):
    """A tile as the board draws it: body at the base point, face one layer up."""
    tile = Image.new("RGBA", (CELL_W + LAYER_X, CELL_H + LAYER_Y), (0, 0, 0, 0))
    tile.alpha_composite(cell_of(atlas, body), (0, LAYER_Y))
    tile.alpha_composite(cell_of(atlas, face), (LAYER_X, 0))
    return tile


def build_options_picture(atlas):
    """The set's picture in the options panel's tile-set carousel: three tiles on a mat, small
    enough that the chosen set and its neighbours 70 pixels to either side read apart."""
    w, h = 120, 84
    pic = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(pic)
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=10, fill=C.rgba(C.JADE_DARK), outline=C.rgba(C.GOLD), width=2)
    for i, face in enumerate((27, 9, 34)):
        tile = compose_tile(atlas, face, 42 if i != 1 else 44)
        tile = tile.resize((tile.width * 2 // 3, tile.height * 2 // 3), Image.LANCZOS)
        pic.alpha_composite(tile, (10 + i * 34, (h - tile.height) // 2))
    return pic


def generate(out_root):
    tiles_dir = os.path.join(out_root, "data/tiles")
    for set_name in SETS:
        atlas = build_atlas(set_name)
        C.save_png(atlas, os.path.join(tiles_dir, "tileset%s.png" % set_name))
        C.save_png(build_options_picture(atlas), os.path.join(tiles_dir, "tileset%s_btn.png" % set_name))


if __name__ == "__main__":
    generate(sys.argv[1])
