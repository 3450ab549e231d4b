"""Pictures for people to look at (not part of the build): a contact sheet of the tile sets, a
montage of the 120 level layouts, a board still, and one sheet per screen of the pictures the
screens load (title, menus, packs, levels, trophies, panels, comics, options, help and the rest),
each with a mock-up of the screen put together the way the game places its parts.

Usage: contact_sheet.py <Resources folder> <output folder>
Writes tilesets.png, levels.png, board_preview.png and screen_<sheet>.png into the output folder.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as C  # noqa: E402
import gen_tiles as T  # noqa: E402
from build_resources import PASSWORDS  # noqa: E402
import screen_sheets  # noqa: E402


def unpack(resources, repository, into):
    folder = os.path.join(into, repository.replace("/", "_"))
    subprocess.run(["unzip", "-qq", "-o", "-P", PASSWORDS[repository], os.path.join(resources, repository), "-d", folder],
                   check=True)
    return folder


def read_fragment(path):
    """Level files and tiles.xml hold several top-level elements: parse them under one wrapper."""
    with open(path, encoding="utf-8") as src:
        text = src.read()
    if text.startswith("<?xml"):
        text = text[text.index("?>") + 2:]
    return ET.fromstring("<root>%s</root>" % text)


def tileset_sheet(tiles_folder, out_path):
    sets = [(name, Image.open(os.path.join(tiles_folder, "tileset%s.png" % name)).convert("RGBA")) for name in ("1", "2")]
    pad, step_x, step_y = 16, T.CELL_W + 8, T.CELL_H + 12
    width = pad * 2 + 11 * step_x
    height = pad + len(sets) * (5 * step_y + 40)
    sheet = Image.new("RGBA", (width, height), C.rgba(C.JADE_DARK))
    draw = ImageDraw.Draw(sheet)
    label = C.font(C.SANS_BOLD, 18)
    y = pad
    for name, atlas in sets:
        draw.text((pad, y), "Tile set %s" % name, font=label, fill=C.rgba(C.GOLD_LIGHT))
        y += 28
        for face in range(42):
            tile = T.compose_tile(atlas, face)
            sheet.alpha_composite(tile, (pad + (face % 9) * step_x, y + (face // 9) * step_y))
        for k, body in enumerate((42, 43, 44)):
            tile = T.compose_tile(atlas, 29, body)
            sheet.alpha_composite(tile, (pad + (9 + k % 2) * step_x, y + (k // 2) * step_y))
        shade = T.compose_tile(atlas, 30)
        shade.alpha_composite(T.cell_of(atlas, 45), (0, T.LAYER_Y))
        sheet.alpha_composite(shade, (pad + 10 * step_x, y + step_y))
        y += 5 * step_y + 12
    C.save_png(sheet, out_path)


def level_picture(path, atlas, scale):
    root = read_fragment(path)
    tiles = root.find("tiles")
    board_w, board_h = 18 * T.SIZE_X + 40, 10 * T.SIZE_Y + 40
    board = Image.new("RGBA", (board_w, board_h), C.rgba(C.mix(C.JADE_DARK, C.JADE, 0.3)))
    rng = random.Random(path)
    items = []
    for tile in tiles:
        x, y, layer = float(tile.get("posx")), float(tile.get("posy")), int(tile.get("level"))
        body = 44 if tile.get("isspecial") else 43 if tile.get("isbonus") else 42
        face = int(tile.get("type")) if tile.get("fixed") else rng.randrange(42)
        items.append((layer, y, -x, x, body, face))
    for layer, y, _, x, body, face in sorted(items):
        px = int(20 + x * T.SIZE_X / 2 + layer * T.LAYER_X - T.CELL_W / 2 + T.SIZE_X / 2)
        py = int(20 + y * T.SIZE_Y / 2 - layer * T.LAYER_Y - T.CELL_H / 2 + T.SIZE_Y / 2)
        board.alpha_composite(T.compose_tile(atlas, face, body), (px, py - T.LAYER_Y))
    return board.resize((int(board_w * scale), int(board_h * scale)), Image.LANCZOS), len(items)


def level_montage(levels_folder, tiles_folder, out_path):
    atlas = Image.open(os.path.join(tiles_folder, "tileset2.png")).convert("RGBA")
    scale = 0.25
    cell_w, cell_h = int((18 * T.SIZE_X + 40) * scale) + 8, int((10 * T.SIZE_Y + 40) * scale) + 22
    sheet = Image.new("RGBA", (20 * cell_w + 16, 6 * cell_h + 16), C.rgba(C.INK))
    draw = ImageDraw.Draw(sheet)
    label = C.font(C.SANS, 13)
    for pack in range(1, 7):
        for level in range(1, 21):
            pic, count = level_picture(os.path.join(levels_folder, "pk%dlv%d.xml" % (pack, level)), atlas, scale)
            x, y = 8 + (level - 1) * cell_w, 8 + (pack - 1) * cell_h
            sheet.alpha_composite(pic, (x, y))
            draw.text((x + 2, y + pic.height + 3), "%d-%d: %d tiles" % (pack, level, count), font=label,
                      fill=C.rgba(C.IVORY))
    C.save_png(sheet, out_path)


def board_preview(resources, levels_folder, tiles_folder, btns_folder, out_path, level="pk2lv5.xml"):
    """A 1024 x 768 still of a level with the side panel at rest, the pictures placed as the board
    and the panel place them (the slot backings centred on their slots)."""
    W, H = 1024, 768
    surfaces = os.path.join(resources, "data/surfaces")

    def pic(folder, name):
        return Image.open(os.path.join(folder, name)).convert("RGBA")

    def frame(strip, k=0, count=5):
        w = strip.width // count
        return strip.crop((k * w, 0, (k + 1) * w, strip.height))

    def centred(img, x, y):
        screen.alpha_composite(img, (int(x - img.width // 2), int(y - img.height // 2)))

    def top_left(img, x, y):
        canvas = Image.new("RGBA", (W, H), (0, 0, 0, 0))
        canvas.paste(img, (int(x), int(y)))
        screen.alpha_composite(canvas)

    screen = C.vertical_gradient((W, H), C.rgba(C.mix(C.JADE_DARK, C.JADE, 0.45)), C.rgba(C.mix(C.JADE_DARK, C.INK, 0.5)))
    atlas = Image.open(os.path.join(tiles_folder, "tileset2.png")).convert("RGBA")
    origin_x = ((W // T.SIZE_X) // 2 - 18 // 2) * T.SIZE_X + T.SIZE_X // 2 + 6
    origin_y = ((H // T.SIZE_Y) // 2 - 10 // 2) * T.SIZE_Y + T.SIZE_Y // 2 - 13
    root = read_fragment(os.path.join(levels_folder, level))
    rng = random.Random(level)
    items = []
    for tile in root.find("tiles"):
        x = float(tile.get("posx")) * (T.SIZE_X // 2) + origin_x
        y = float(tile.get("posy")) * (T.SIZE_Y // 2) + origin_y
        body = 44 if tile.get("isspecial") else 43 if tile.get("isbonus") else 42
        items.append((int(tile.get("level")), x, y, body, rng.randrange(42)))
    for layer, x, y, body, face in sorted(items, key=lambda t: (t[0], -((t[1] + 1.5 * W) ** 2 + (t[2] - 2 * H) ** 2))):
        bx, by = x + layer * T.LAYER_X, y - layer * T.LAYER_Y
        centred(T.cell_of(atlas, body), bx, by)
        centred(T.cell_of(atlas, face), bx + T.LAYER_X, by - T.LAYER_Y)
    # Side panel at rest.
    band_y = 0
    top_left(pic(surfaces, "Left_back.png"), -140, band_y)
    right = pic(surfaces, "Right_back.png")
    top_left(right, W + 140 - right.width, band_y)
    top_left(pic(surfaces, "Step_back.png"), 140, 29)
    top_left(pic(surfaces, "Money.png"), 880, 29)
    label = C.font(C.SANS, 19)
    draw = ImageDraw.Draw(screen)
    draw.text((150, 31), "12", font=label, fill=C.rgba(C.PAPER))
    draw.text((890, 31), "1450", font=label, fill=C.rgba(C.GOLD_LIGHT))
    ring = pic(surfaces, "mult_back.png")
    centred(ring.crop((66 * 2, 66 * 2, 66 * 3, 66 * 3)), 987, 45)
    digits = pic(surfaces, "Multiplier_numbers.png")
    centred(frame(digits, 2, 20), 989, 43)
    centred(frame(pic(btns_folder, "GUI_menu_button.png")), 37, 33)
    slots = pic(surfaces, "Slots_back.png")
    top_left(slots, 0, H + 150 - slots.height)
    top_left(slots.transpose(Image.FLIP_LEFT_RIGHT), W - slots.width, H + 150 - slots.height)
    centred(pic(surfaces, "Skill_Slot1.png"), 45, H - 70)
    centred(pic(surfaces, "Bonus_Slot1.png"), W - 45, H - 70)
    centred(frame(pic(btns_folder, "Skill_01_small.png")), 45, H - 70)
    centred(pic(surfaces, "Skill3_s.png"), 45, H - 70)
    centred(frame(pic(btns_folder, "Bonus_01_small.png")), W - 45, H - 70)
    centred(pic(surfaces, "Bonus1_2s.png"), W - 45, H - 70)
    bonus_ring = pic(surfaces, "Bonus_progres.png")
    centred(bonus_ring.crop((70 * 4, 70 * 4, 70 * 5, 70 * 5)), W - 45, H - 70)
    C.save_png(screen, out_path)


def main():
    resources, out = sys.argv[1], sys.argv[2]
    C.ensure_dir(out)
    work = tempfile.mkdtemp(prefix="contact-")
    try:
        tiles_folder = unpack(resources, "data/tiles", work)
        levels_folder = unpack(resources, "XML/levels", work)
        btns_folder = unpack(resources, "data/btns", work)
        tileset_sheet(tiles_folder, os.path.join(out, "tilesets.png"))
        level_montage(levels_folder, tiles_folder, os.path.join(out, "levels.png"))
        board_preview(resources, levels_folder, tiles_folder, btns_folder, os.path.join(out, "board_preview.png"))
        folders = {repository: unpack(resources, repository, work) for repository in ("data/trophies", "data/particles")}
        folders.update({"data/btns": btns_folder, "data/tiles": tiles_folder})
        screen_sheets.render_all(resources, folders, out)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
