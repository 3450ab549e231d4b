"""The screens' pictures on contact sheets, one sheet per screen: every picture of the screen's
rows of screens_manifest.tsv (strips shown whole, with their frames marked), and above them a
mock-up of the screen put together at the places the game gives its parts. Texts in the mock-ups
are stand-ins in DejaVu for the game's own bitmap fonts, there only to judge room and contrast.
"""
import csv
import math
import os
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw

import common as C
import gen_screens

W, H = 1024, 768
SHEETS = ["title", "menus", "packs", "levels", "thumbnails", "trophies", "panels", "rooms", "comics", "options", "help",
          "shared", "particles", "store"]


def strings():
    table = {}
    with open(os.path.join(C.ASSETS, "text/strings.tsv"), encoding="utf-8") as src:
        for row in csv.reader((line for line in src if not line.startswith("#")), delimiter="\t", quoting=csv.QUOTE_NONE):
            if len(row) >= 2:
                table.setdefault(row[0], row[1].replace("\\n", "\n"))
    return table


class TREE:
    def __init__(self, resources, folders):
        self.resources, self.folders = resources, folders
        self.rows = {row["name"]: row for row in gen_screens.read_manifest()}

    def path(self, name, repository=None):
        repository = repository or self.rows[name]["repository"]
        if repository == ".":
            return os.path.join(self.resources, name)
        if repository in self.folders:
            return os.path.join(self.folders[repository], name)
        return os.path.join(self.resources, repository, name)

    def image(self, name, repository=None):
        return Image.open(self.path(name, repository)).convert("RGBA")

    def frame(self, name, index=0, repository=None):
        img = self.image(name, repository)
        row = self.rows.get(name, {"columns": 5 if repository == "data/btns" else 1, "rows": 1})
        fw, fh = img.width // row["columns"], img.height // row["rows"]
        x, y = (index % row["columns"]) * fw, (index // row["columns"]) * fh
        return img.crop((x, y, x + fw, y + fh))


def put(screen, img, x, y, anchor="c"):
    """Draws a picture with its hot spot at (x, y): centre, left-centre, top-left, bottom-centre, right-centre."""
    dx, dy = {"c": (img.width / 2, img.height / 2), "lc": (0, img.height / 2), "tl": (0, 0), "bc": (img.width / 2, img.height),
              "rc": (img.width, img.height / 2), "tr": (img.width, 0), "br": (img.width, img.height), "bl": (0, img.height)}[anchor]
    left, top = int(x - dx), int(y - dy)
    sx, sy = max(0, -left), max(0, -top)
    right, bottom = min(img.width, screen.width - left), min(img.height, screen.height - top)
    if right > sx and bottom > sy:
        screen.alpha_composite(img.crop((sx, sy, right, bottom)), (left + sx, top + sy))


def text(screen, xy, words, size=18, fill=C.IVORY, bold=True, anchor="mm", stroke=0):
    d = ImageDraw.Draw(screen)
    d.multiline_text(xy, words, font=C.font(C.SANS_BOLD if bold else C.SANS, size), fill=C.rgba(fill), anchor=anchor, align="center",
                     stroke_width=stroke, stroke_fill=(30, 20, 10, 255))


def dark(screen, tree):
    put(screen, tree.image("Dark_back.png").resize((W, H)), 0, 0, "tl")


def shelf(screen, tree, t):
    put(screen, tree.image("MainMenu_back.png"), -2, H // 2, "lc")
    put(screen, tree.image("MainMenu_ButtonBack.png"), 0, 475, "lc")
    for k, (name, key) in enumerate((("MainMenu_CareerButton.png", "career"), ("MainMenu_TrophiesButton.png", "trophies"),
                                     ("MainMenu_OptionsButton.png", "options"), ("MainMenu_HelpButton.png", "help"))):
        if k == 0:
            put(screen, tree.image("Glow.png"), 110, 368)
        put(screen, tree.frame(name, 3 if k == 0 else 0), 110, 368 + 68 * k)
        text(screen, (125, 373 + 68 * k), t[key], 18, (250, 236, 200), stroke=1)
    put(screen, tree.frame("Back_button.png"), 44, 724)
    put(screen, tree.image("MainMenu_UpLayer.png"), -2, 475, "lc")
    put(screen, tree.image("Experience_back.png"), 114, 109)
    xp = tree.image("Experience_color.png")
    put(screen, xp.crop((0, 0, xp.width * 3 // 5, xp.height)), 112 - xp.width // 2, 121, "lc")
    put(screen, tree.image("Money_back.png"), 116, 218)
    text(screen, (116, 210), "1250", 22, C.GOLD_LIGHT, stroke=2)
    text(screen, (134, 96), t["Experienced"], 16, C.IVORY, stroke=1)
    text(screen, (112, 126), "340/600", 12, C.IVORY, stroke=1)


def argb(text):
    value = int(text, 16)
    return ((value >> 16) & 255, (value >> 8) & 255, value & 255, (value >> 24) & 255)


def particle_still(screen, tree, section, seed=7):
    """A steady-state still of the section's effects: particles of every age at once, moved by
    their velocity (turned within the spread) and gravity, sized and coloured by age."""
    import random
    folder = tree.folders["data/particles"]
    with open(os.path.join(folder, "particles.xml"), encoding="utf-8") as src:
        body = src.read()
    body = body[body.index("?>") + 2:] if body.startswith("<?xml") else body
    effects = ET.fromstring("<root>%s</root>" % body).find(section)
    rng = random.Random(seed)
    for effect in effects:
        desc = ET.parse(os.path.join(folder, effect.get("file"))).getroot()
        texture = Image.open(os.path.join(folder, desc.get("texture"))).convert("RGBA")
        area = [float(v) for v in desc.get("area", "0").split()]
        vx, vy = (float(v) for v in desc.findtext("velocity", "0 150").split())
        gx, gy = (float(v) for v in desc.get("gravity", "0 140").split())
        spread = float(desc.get("spreadAngle", "0"))
        life = float(desc.findtext("lifetime", "2"))
        size0, size1 = float(desc.findtext("startSize", "4")), float(desc.findtext("endSize", "20"))
        colours = [argb(desc.findtext(k, "FFFFFFFF")) for k in ("startColor", "averColor", "endColor")]
        count = int(min(float(desc.get("maxCount", "8096")), float(desc.get("frequency", "1")) * life))
        cx, cy = float(effect.get("x", 0)), float(effect.get("y", 0))
        for _ in range(count):
            age = rng.uniform(0, life)
            if len(area) == 1:
                a, r = rng.uniform(0, 2 * math.pi), rng.uniform(0, area[0])
                x, y = cx + math.cos(a) * r, cy + math.sin(a) * r
            else:
                x, y = cx + rng.uniform(-area[0] / 2, area[0] / 2), cy + rng.uniform(-area[1] / 2, area[1] / 2)
            turn = rng.uniform(-spread / 2, spread / 2)
            ux, uy = vx * math.cos(turn) - vy * math.sin(turn), vx * math.sin(turn) + vy * math.cos(turn)
            x += ux * age + 0.5 * gx * age * age
            y += uy * age + 0.5 * gy * age * age
            k = age / life
            c0, c1, kk = (colours[0], colours[1], k * 2) if k < 0.5 else (colours[1], colours[2], k * 2 - 1)
            colour = tuple(int(c0[i] + (c1[i] - c0[i]) * kk) for i in range(4))
            size = max(2, int(size0 + (size1 - size0) * k))
            sprite = texture.resize((size, size), Image.LANCZOS)
            tint = Image.new("RGBA", sprite.size, colour[:3] + (255,))
            tinted = Image.composite(tint, sprite, sprite.split()[3])
            tinted.putalpha(sprite.split()[3].point(lambda v, a=colour[3]: v * a // 255))
            put(screen, tinted, x, y)


def mock_title(tree, t):
    s = tree.image("title_screen.jpg").resize((W, H))
    pos = ET.parse(os.path.join(tree.resources, "title_screen_logo.xml")).getroot().find("pos")
    put(s, tree.image("logo.png"), int(pos.get("x", 0)) - 117, int(pos.get("y", 0)) - 10)
    panel = tree.image("TitleScreenButtun_back.png")
    py = H - panel.height // 2 - 62 - 300
    px = W // 2 - 128
    put(s, panel, px, py)
    put(s, tree.frame("QuitButtin.png"), 950, 50)
    put(s, tree.frame("PlyersButton.png"), px, py + 55)
    put(s, tree.frame("PlayButton.png", 1), px, py + 213)
    text(s, (px - 10, py + 10), t["welcome"] + "\n     Mei", 20, (120, 40, 30))
    text(s, (px, py + 60), t["players"], 20, (250, 236, 200), stroke=1)
    text(s, (950, 75), t["quit"], 14, C.IVORY, stroke=2)
    particle_still(s, tree, "TITLE_PARTICLES")
    return s


def mock_packs(tree, t):
    s = tree.image("screen_back.jpg").resize((W, H))
    button = tree.image("Pack_button.png")
    fw = button.width // 5
    for i in range(6):
        x, y = 450 + 376 * (i % 2), 161 + 225 * (i // 2)
        if i == 0:
            put(s, tree.image("Pack_button_glow.png"), x, y)
        put(s, tree.image("%d_back.png" % (i + 1)), x, y - 16)
        put(s, button.crop((0 if i < 3 else 4 * fw, 0, fw * (1 if i < 3 else 5), button.height)), x, y)
        star = tree.image("star_active_passive.png")
        for k in range(3):
            cell = star.crop((0 if k < 2 - i else star.width // 2, 0, star.width // 2 * (1 if k < 2 - i else 2), star.height))
            put(s, cell, x + fw / 2 - 30, y - button.height / 2 + 45 + 45 * k, "rc")
        names = ["Flourishing Lotus", "Golden Shadoof", "Bamboo Coppice", "Red Phoenix", "Branch of Sakura", "Azure Dragon"]
        if i >= 3:
            exp = tree.image("Exp_back.png")
            put(s, exp.crop((0, 0, exp.width // 2, exp.height)), x - fw / 2 + 71, y + button.height / 2 - 14, "bl")
            put(s, tree.image("Lock.png"), x - 12, y - 23)
            text(s, (x - fw / 2 + 186, y + button.height / 2 - 35), t[["Expert", "Master", "Grand Master"][i - 3]], 16, C.GOLD_LIGHT, stroke=2)
        else:
            text(s, (x - fw / 2 + 186, y + button.height / 2 - 35), t[names[i]], 16, C.GOLD_LIGHT, stroke=2)
    shelf(s, tree, t)
    return s


def mock_levels(tree, t):
    s = tree.image("Lotus_room.jpg").resize((W, H))
    dark(s, tree)
    button = tree.image("Levels_button.png")
    fw = button.width // 5
    star = tree.image("star_active_passive.png")
    for n in range(10):
        x = 390 + 220 * (n % 3) if n < 9 else 610
        y = 130 + 150 * (n // 3)
        if n == 4:
            put(s, tree.image("Levels_button_glow.png"), x, y)
        put(s, tree.image("bgnd/Levels/1/%d.png" % (n + 1)), x, y)
        put(s, button.crop((3 * fw if n == 4 else 0 if n < 5 else 4 * fw, 0, fw * (4 if n == 4 else 1 if n < 5 else 5), button.height)), x, y)
        for k in range(3):
            lit = n < 4 and k < 3 - n % 3
            put(s, star.crop((0 if lit else star.width // 2, 0, star.width // 2 * (1 if lit else 2), star.height)), x + 90, y + 42 * (k - 1), "rc")
    put(s, tree.frame("RightPoint_smoll.png"), W // 2 + 65 + 40 + 30, H - 37)
    text(s, (W // 2 + 65, H - 37), t["page"] + " 1/2", 18, C.IVORY, stroke=2)
    put(s, tree.image("flash.png"), 830, 280)
    shelf(s, tree, t)
    return s


def mock_trophies(tree, t):
    s = tree.image("screen_back.jpg").resize((W, H))
    text(s, (W // 2 + 65, 50), t["trophies_name"], 34, C.GOLD_LIGHT, stroke=3)
    shelf_img = tree.image("shelf.png").resize((2200, 48))
    for y in (H - 110, H - 310, H - 510):
        put(s, shelf_img, W, y)
    places = [(415, 252), (741, 252), (415, 452), (741, 452), (415, 652), (741, 652)]
    for k, (tid, earned) in enumerate(((2, True), (5, True), (9, True), (10, False), (11, False), (12, False))):
        x, y = places[k]
        pic = tree.image("trophy%02d.png" % tid, "data/trophies") if earned else tree.image("concealed.png", "data/trophies")
        put(s, pic, x, y, "bc")
        text(s, (x + 90, y - 145), t["trophy_title_%d" % tid], 15, C.LACQUER_DARK, anchor="la")
        text(s, (x + 90, y - 122), t["tr%d" % tid], 12, C.INK, bold=False, anchor="la")
    shelf(s, tree, t)
    return s


def mock_panels(tree, t):
    s = tree.image("Crane_room2.jpg").resize((W, H))
    dark(s, tree)
    back = tree.image("FinishPanel_back.png")
    px, py = W // 2, H // 2
    put(s, back, px, py)
    x0, y = px - 3, py - back.height // 3
    text(s, (x0, y - 4), t["level_start"], 30, C.GOLD_LIGHT, stroke=2)
    star = tree.image("star_active_passive.png")
    empty = star.crop((star.width // 2, 0, star.width, star.height))
    for k, (icon, line) in enumerate((("Special_icon.png", t["task_special"].replace("%d", "4").replace("%i", "4")),
                                      ("Time_icon.png", t["task_time"].replace("%s", "01:30").replace("%ls", "01:30")),
                                      ("Step_icon.png", t["task_moves"].replace("%s", "50").replace("%ls", "50")))):
        yy = y + 89 + 45 * k
        put(s, tree.image(icon), x0 - 165, yy)
        put(s, empty, x0 + 195, yy)
        text(s, (x0, yy), line, 17, C.INK, bold=False)
    put(s, tree.frame("Ok_middle.png"), W // 2, py + back.height // 2 - 24)
    return s


def mock_box(tree, t):
    s = tree.image("screen_back.jpg").resize((W, H))
    dark(s, tree)
    box = tree.image("Message_back.png")
    put(s, box, W // 2, H // 2)
    text(s, (W // 2, H // 2 - 6), t["want2quit"], 20, C.INK, bold=False)
    put(s, tree.frame("Ok_middle.png"), W // 2 - 60, H // 2 + 131)
    put(s, tree.frame("Delete_middle.png"), W // 2 + 60, H // 2 + 131)
    return s


def mock_change_player(tree, t):
    s = mock_title(tree, t)
    dark(s, tree)
    back = tree.image("ChangePlayerScreenTitle_back.png")
    cx, cy = W // 2, H // 2
    put(s, back, cx, cy)
    text(s, (cx, cy - 238), t["changeplscr"], 28, C.GOLD_LIGHT, stroke=2)
    y = H // 2 - 139
    for k, name in enumerate(("Mei", "Arkady", "Lin")):
        if k == 1:
            put(s, tree.image("ChangePlayerScreenTitle_select.png"), cx, y)
        text(s, (cx - 210, y), name, 20, C.INK, anchor="lm")
        button = tree.frame("DeleteButton_smoll.png")
        put(s, button, cx + 190, y)
        y = int(y + button.height * 1.15 - 5)
    put(s, tree.frame("PlusButton_smoll.png"), cx - 190, y)
    put(s, tree.frame("Ok_middle.png"), cx, H // 2 + 258)
    return s


def mock_options(tree, t):
    s = tree.image("screen_back.jpg").resize((W, H))
    dark(s, tree)
    back = tree.image("OptionsPanel_back.png")
    px, py = W // 2, H // 2
    put(s, back, px, py)
    text(s, (px, py - 229), t["options"], 30, C.GOLD_LIGHT, stroke=2)
    slider = tree.image("sound_slider.png", "data/surfaces/options")
    half = slider.width // 2
    for k, (key, value) in enumerate((("sound", 0.7), ("music", 0.4))):
        y = H // 2 - 165 + 60 * k
        put(s, slider.crop((0, 0, half, slider.height)), W // 2 + 35, y)
        put(s, slider.crop((half, 0, half + int(half * value), slider.height)), W // 2 + 35 - half // 2, y, "lc")
        put(s, tree.image("Runner_button.png", "data/surfaces/options"), W // 2 + 35 - half // 2 + half * value, y)
        text(s, (W // 2 - 160, y), t[key], 18, C.INK, bold=False, anchor="lm")
    toggle = tree.image("Options_button.png", "data/surfaces/options")
    fw = toggle.width // 5
    for k, key in enumerate(("fullscr", "customcursor")):
        y = H // 2 - 45 + 50 * k
        put(s, toggle.crop((0, 0, fw, fw)), W // 2 + 126, y)
        if k == 1:
            put(s, toggle.crop((3 * fw, 0, 4 * fw, fw)), W // 2 + 126, y)
        text(s, (W // 2 - 160, y), t[key], 18, C.INK, bold=False, anchor="lm")
    text(s, (px, py + 50), t["fronts"], 18, C.LACQUER_DARK)
    centre = (W // 2, H // 2 + 105)
    sets = [tree.image("tileset%d_btn.png" % n, "data/tiles") for n in (1, 2)]
    put(s, sets[1].resize((int(sets[1].width * 0.8), int(sets[1].height * 0.8))), centre[0] + 70, centre[1])
    put(s, sets[0], centre[0], centre[1])
    put(s, tree.frame("LeftPoint_smoll.png"), W // 2 - 180, H // 2 + 105)
    put(s, tree.frame("RightPoint_smoll.png"), W // 2 + 180, H // 2 + 105)
    cb = tree.frame("Credits_button.png", 0, "data/surfaces/options")
    put(s, cb, px + 125, py + 175)
    text(s, (px + 125, py + 180), t["credits"], 16, (250, 236, 200), stroke=1)
    put(s, tree.frame("Ok_middle.png"), px, py + 256)
    return s


def mock_credits(tree, t):
    s = mock_options(tree, t)
    put(s, Image.new("RGBA", (W, H), (0, 0, 0, 140)), 0, 0, "tl")
    back = tree.image("Credits_back.png")
    put(s, back, W // 2, H // 2)
    y = H // 2 - back.height // 2 + 25
    n = 1
    while True:
        for suffix, size, colour in (("", 16, C.INK), ("_b", 20, C.LACQUER_DARK), ("_company", 22, C.JADE_DARK)):
            key = "credits_%d%s" % (n, suffix)
            if key in t:
                y += 24 if suffix == "" else 40
                text(s, (W // 2, y), t[key], size, colour, bold=suffix != "")
                break
        else:
            break
        n += 1
    put(s, tree.frame("Ok_middle.png"), W // 2 - 420, H // 2 + 290)
    return s


def mock_help(tree, t):
    s = tree.image("screen_back.jpg").resize((W, H))
    put(s, Image.new("RGBA", (W, H), (0, 0, 0, 140)), 0, 0, "tl")
    sheet = tree.image("Credits_back.png")
    sx, sy, sw, sh = W // 2, H // 2, sheet.width, sheet.height
    put(s, sheet, sx, sy)
    put(s, tree.frame("RightPoint_smoll.png"), sx + 85, sy + sh // 2 - 40)
    put(s, tree.frame("LeftPoint_smoll.png"), sx - 80, sy + sh // 2 - 40)
    put(s, tree.frame("Ok_middle.png"), sx - sw // 2 + 80, sy + sh // 2 - 80)
    text(s, (W // 2, sy - sh // 2 + 150), t["help_header_2"], 22, C.LACQUER_DARK)
    px, py = sx - sw // 4, sy - sh // 4 + 60 + 46
    icon_h = tree.image("Time_icon.png").height
    for k, (name, key) in enumerate((("Time_icon.png", "help_text_7"), ("Step_icon.png", "help_text_8"), ("Special_icon.png", "help_text_9"),
                                     ("Money_icon.png", "help_text_10"))):
        if k:
            py += 60
        put(s, tree.image(name), px, py)
        text(s, (px + 60, py - icon_h // 4), t[key], 15, C.INK, bold=False, anchor="la")
    text(s, (sx, sy + sh // 2 - 40), t["page"] + " 3/4", 16, C.INK, bold=False)
    return s


def mock_comics(tree, t):
    s = Image.new("RGBA", (W, H), (0, 0, 0, 255))
    put(s, tree.image("Comic1.png"), 1, 1, "tl")
    put(s, tree.image("Comic2.png"), W, 1, "tr")
    # The game prints the greeting at three quarters of the bold font's size.
    greeting = Image.new("RGBA", (520, 80), (0, 0, 0, 0))
    text(greeting, (260, 40), t["start_comics_text"].replace("%ls", "Mei").replace("%s", "Mei"), 15, C.LACQUER_DARK)
    greeting = greeting.rotate(math.degrees(0.235), expand=True, resample=Image.BICUBIC)
    put(s, greeting, 787, 369)
    put(s, tree.image("Comic3.png"), W + 1, H - 1, "br")
    put(s, tree.frame("nextbtn.png"), W - 50, H - 60)
    return s


def mock_end_comics(tree, t):
    s = tree.image("Comic_finish.jpg")
    particle_still(s, tree, "END_COMICS_PARTICLES")
    put(s, tree.frame("nextbtn.png"), W - 50, H - 60)
    text(s, (512, 650), t["end_comics_player_name"].replace("%ls", "Mei").replace("%s", "Mei"), 24, C.GOLD_LIGHT, stroke=2)
    return s


MOCKS = {"title": [mock_title, mock_change_player], "menus": [mock_box], "packs": [mock_packs], "levels": [mock_levels],
         "trophies": [mock_trophies], "panels": [mock_panels], "comics": [mock_comics, mock_end_comics],
         "options": [mock_options, mock_credits], "help": [mock_help]}
HELP_PICTURES = [("mult_back.png", "data/surfaces"), ("Time_icon.png", None), ("Step_icon.png", None), ("Special_icon.png", None),
                 ("Money_icon.png", None), ("Skill_01_small.png", "data/btns"), ("Bonus_01_small.png", "data/btns"),
                 ("Skill3_s.png", "data/surfaces"), ("Bonus1_2s.png", "data/surfaces")]


def gallery(tree, entries, width=1024):
    """Pictures in rows on a dark mat, each with its name, size and frame marks."""
    label = C.font(C.SANS, 12)
    cells = []
    for name, repository in entries:
        img = tree.image(name, repository)
        row = tree.rows.get(name, {"columns": 1, "rows": 1})
        limit = (width - 40) if row["columns"] > 1 else 300
        scale = min(1.0, limit / img.width, 260 / img.height)
        shown = img.resize((max(1, int(img.width * scale)), max(1, int(img.height * scale))), Image.LANCZOS)
        cells.append((name, img.size, row["columns"], row["rows"], shown))
    x, y, rowh, placed = 16, 16, 0, []
    for cell in cells:
        w, h = cell[4].size
        if x + w > width - 16:
            x, y, rowh = 16, y + rowh + 28, 0
        placed.append((x, y, cell))
        x += max(w, 150) + 16
        rowh = max(rowh, h)
    sheet = Image.new("RGBA", (width, y + rowh + 40), C.rgba(C.mix(C.INK, C.JADE_DARK, 0.5)))
    d = ImageDraw.Draw(sheet)
    for x, y, (name, size, cols, rows, shown) in placed:
        d.rectangle((x - 2, y - 2, x + shown.width + 1, y + shown.height + 1), fill=(70, 80, 90, 255))
        for k in range(0, shown.width, 16):
            for j in range(0, shown.height, 16):
                if (k // 16 + j // 16) % 2:
                    d.rectangle((x + k, y + j, min(x + k + 15, x + shown.width - 1), min(y + j + 15, y + shown.height - 1)), fill=(84, 94, 104, 255))
        sheet.alpha_composite(shown, (x, y))
        for c in range(1, cols):
            fx = x + shown.width * c // cols
            d.line((fx, y, fx, y + shown.height), fill=C.rgba(C.GOLD_LIGHT, 160))
        d.text((x, y + shown.height + 4), "%s %dx%d%s" % (name, size[0], size[1], " (%dx%d)" % (cols, rows) if cols * rows > 1 else ""),
               font=label, fill=C.rgba(C.IVORY))
    return sheet


def stack(pictures):
    width = max(p.width for p in pictures)
    out = Image.new("RGBA", (width, sum(p.height for p in pictures) + 8 * len(pictures)), C.rgba(C.INK))
    y = 0
    for p in pictures:
        out.alpha_composite(p, (0, y))
        y += p.height + 8
    return out


def render_all(resources, folders, out):
    tree = TREE(resources, folders)
    t = strings()
    for sheet in SHEETS:
        entries = [(name, None) for name, row in tree.rows.items() if row["sheet"] == sheet]
        if sheet == "help":
            entries = HELP_PICTURES
        if sheet == "thumbnails":
            entries = entries[:40]
        pictures = [mock(tree, t) for mock in MOCKS.get(sheet, [])]
        if entries:
            pictures.append(gallery(tree, entries))
        C.save_png(stack(pictures).convert("RGB"), os.path.join(out, "screen_%s.png" % sheet))
