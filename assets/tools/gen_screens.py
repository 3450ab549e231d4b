"""Pictures of the screens: splash, title, menus, packs, levels, trophies, panels, comics, options,
help, store, the particle textures, and the level thumbnails drawn from the level files.

assets/screens_manifest.tsv is the table of every picture the screens load: its name, its
repository, its size and its strip layout. Each picture is painted to that size, and the build
stops when a painter and the table disagree, so the table always tells the truth.
Buttons and toggles are strips of five frames (normal, hover, pressed, highlighted, disabled).
No word is painted into a picture: every text is drawn by the game from strings.xml.
"""
import inspect
import math
import multiprocessing
import os
import random
import sys
import xml.etree.ElementTree as ET
from concurrent.futures import ProcessPoolExecutor

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as C  # noqa: E402
import gen_gui as G  # noqa: E402
import gen_tiles as T  # noqa: E402
import scenery as S  # noqa: E402

MANIFEST = os.path.join(C.ASSETS, "screens_manifest.tsv")
SSX = 4
PAINTERS = {}


def read_manifest():
    rows = []
    with open(MANIFEST, encoding="utf-8") as src:
        lines = [line.rstrip("\n") for line in src if not line.startswith("#")]
    header = lines[0].split("\t")
    for line in lines[1:]:
        if line:
            cells = dict(zip(header, line.split("\t")))
            for key in ("width", "height", "columns", "rows"):
                cells[key] = int(cells[key])
            rows.append(cells)
    return rows


def paints(*names):
    def register(fn):
        for name in names:
            PAINTERS[name] = fn
        return fn
    return register


# ---------------------------------------------------------------- shared building blocks
def panel(w, h, base=C.IVORY, border=C.GOLD, radius=22, corner=True):
    """A paper panel on a lacquered frame with gold corner ornaments and a soft shadow."""
    def paint(img, f):
        d = ImageDraw.Draw(img)
        m = 8 * f
        shadow = Image.new("L", img.size, 0)
        ImageDraw.Draw(shadow).rounded_rectangle((m, m + 4 * f, w * f - m, h * f - m + 4 * f), radius=radius * f, fill=150)
        img.alpha_composite(C.soft_shadow(shadow, 6 * f, 255))
        d.rounded_rectangle((m, m, w * f - m, h * f - m), radius=radius * f, fill=C.rgba(C.LACQUER_DARK))
        inner = (m + 7 * f, m + 7 * f, w * f - m - 7 * f, h * f - m - 7 * f)
        paper = C.vertical_gradient((int(inner[2] - inner[0]), int(inner[3] - inner[1])), C.rgba(C.mix(base, (255, 255, 255), 0.3)),
                                    C.rgba(C.mix(base, C.IVORY_SHADE, 0.6)))
        mask = Image.new("L", paper.size, 0)
        ImageDraw.Draw(mask).rounded_rectangle((0, 0, paper.width - 1, paper.height - 1), radius=(radius - 7) * f, fill=255)
        img.paste(paper, (int(inner[0]), int(inner[1])), mask)
        d.rounded_rectangle((m + 3 * f, m + 3 * f, w * f - m - 3 * f, h * f - m - 3 * f), radius=(radius - 3) * f,
                            outline=C.rgba(border), width=2 * f)
        # The faint inner lines blend over the paper: drawn straight in, they would punch
        # see-through lines into a panel that covers the screen.
        with C.overlay(img) as o:
            o.rounded_rectangle((inner[0] + 6 * f, inner[1] + 6 * f, inner[2] - 6 * f, inner[3] - 6 * f), radius=(radius - 12) * f,
                                outline=C.rgba(border, 170), width=f)
            if corner:
                for cx, cy, sx, sy in ((inner[0] + 6 * f, inner[1] + 6 * f, 1, 1), (inner[2] - 6 * f, inner[1] + 6 * f, -1, 1),
                                       (inner[0] + 6 * f, inner[3] - 6 * f, 1, -1), (inner[2] - 6 * f, inner[3] - 6 * f, -1, -1)):
                    for k in range(3):
                        r = (10 + 7 * k) * f
                        box = (cx - r, cy - r, cx + r, cy + r)
                        start = {(1, 1): 0, (-1, 1): 90, (-1, -1): 180, (1, -1): 270}[(sx, sy)]
                        o.arc(box, start, start + 90, fill=C.rgba(border, 200 - 50 * k), width=f * 2)
    return C.supersample((w, h), 2, paint)


def lattice_band(draw, x0, y0, x1, y1, rgb, step=14, width=1):
    """A fret pattern along a band."""
    x = x0
    while x + step <= x1:
        draw.line([(x, y1), (x, y0), (x + step * 0.75, y0), (x + step * 0.75, y1 - (y1 - y0) * 0.45),
                   (x + step * 0.35, y1 - (y1 - y0) * 0.45)], fill=rgb, width=width)
        x += step


def five(frame):
    return G.five_frames(frame)


def cut_windows(strip, box):
    """Clears the window of every frame again after the states are derived, so the highlight's
    halo never covers the picture the game draws under the button."""
    fw = strip.width // 5
    # The disabled frame stays as opaque as the normal one: the picture under a locked button must
    # not show through its frame.
    alpha = strip.split()[3]
    alpha.paste(alpha.crop((0, 0, fw, strip.height)), (4 * fw, 0))
    strip.putalpha(alpha)
    mask = Image.new("L", strip.size, 255)
    d = ImageDraw.Draw(mask)
    for k in range(5):
        d.rounded_rectangle((box[0] + k * fw, box[1], box[2] + k * fw, box[3]), radius=6, fill=0)
    strip.putalpha(Image.fromarray(np.minimum(np.asarray(strip.split()[3]), np.asarray(mask))))
    return strip


def round_btn(size, face, icon):
    return five(G.round_button(size, face, icon))


def icon_tick(d, s, f):
    d.line([(s * 0.28, s * 0.52), (s * 0.44, s * 0.68), (s * 0.74, s * 0.33)], fill=G.INK_WHITE, width=int(s * 0.1), joint="curve")


def icon_cross(d, s, f):
    for a, b in (((0.32, 0.32), (0.68, 0.68)), ((0.68, 0.32), (0.32, 0.68))):
        d.line((s * a[0], s * a[1], s * b[0], s * b[1]), fill=G.INK_WHITE, width=int(s * 0.1))


def icon_plus(d, s, f):
    d.line((s * 0.5, s * 0.28, s * 0.5, s * 0.72), fill=G.INK_WHITE, width=int(s * 0.11))
    d.line((s * 0.28, s * 0.5, s * 0.72, s * 0.5), fill=G.INK_WHITE, width=int(s * 0.11))


def icon_arrow(right):
    def paint(d, s, f):
        if right:
            d.polygon([(s * 0.38, s * 0.26), (s * 0.72, s * 0.5), (s * 0.38, s * 0.74)], fill=G.INK_WHITE)
        else:
            d.polygon([(s * 0.62, s * 0.26), (s * 0.28, s * 0.5), (s * 0.62, s * 0.74)], fill=G.INK_WHITE)
    return paint


def icon_next(d, s, f):
    for off in (0.0, 0.2):
        d.polygon([(s * (0.3 + off), s * 0.3), (s * (0.52 + off), s * 0.5), (s * (0.3 + off), s * 0.7)], fill=G.INK_WHITE)


def icon_door(d, s, f):
    # Leaving: a gate with an arrow out of it.
    d.rounded_rectangle((s * 0.26, s * 0.22, s * 0.54, s * 0.6), radius=2 * f, outline=G.INK_WHITE, width=int(s * 0.06))
    d.line((s * 0.44, s * 0.41, s * 0.76, s * 0.41), fill=G.INK_WHITE, width=int(s * 0.07))
    d.polygon([(s * 0.72, s * 0.31), (s * 0.84, s * 0.41), (s * 0.72, s * 0.51)], fill=G.INK_WHITE)


def icon_back(d, s, f):
    d.arc((s * 0.28, s * 0.3, s * 0.72, s * 0.74), 180, 90, fill=G.INK_WHITE, width=int(s * 0.08))
    d.polygon([(s * 0.16, s * 0.52), (s * 0.38, s * 0.52), (s * 0.27, s * 0.36)], fill=G.INK_WHITE)


# Where the ink of the icons painted into button pictures lies: name -> (left, top, right, bottom) as
# fractions of one frame. The game prints labels on these buttons; the tests keep the labels off the icons.
ICONS = {}
_PAINTING = [None]  # the name of the picture being painted


def wide_button(w, h, face, icon=None, icon_side="left", icon_size=0.8, icon_left=0.15):
    """A lacquered bar button; the game prints its label over the right part.
    icon_size and icon_left are fractions of the height: the icon's side, and its
    distance from the left edge."""
    def painter(d, size, f):
        if icon is None:
            return
        bw, bh = size
        s = bh * icon_size
        x0 = bh * icon_left if icon_side == "left" else (bw - s) / 2
        layer = Image.new("RGBA", (int(s), int(s)), (0, 0, 0, 0))
        icon(ImageDraw.Draw(layer), s, f)
        ink = layer.getchannel("A").point(lambda a: 255 if a >= 96 else 0).getbbox()
        if _PAINTING[0] and ink:
            top = int((bh - s) / 2)
            ICONS[_PAINTING[0]] = ((int(x0) + ink[0]) / bw, (top + ink[1]) / bh, (int(x0) + ink[2]) / bw, (top + ink[3]) / bh)
        d._image.paste(layer, (int(x0), int((bh - s) / 2)), layer)  # noqa: SLF001
    return five(G.rect_button(w, h, face, painter))


def soft_glow(w, h, rgb=C.GOLD_LIGHT, shape="rounded", inset=0.18, blur=None, alpha=230):
    mask = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(mask)
    box = (w * inset, h * inset, w * (1 - inset), h * (1 - inset))
    if shape == "ellipse":
        d.ellipse(box, fill=alpha)
    else:
        d.rounded_rectangle(box, radius=min(w, h) * 0.15, fill=alpha)
    mask = mask.filter(ImageFilter.GaussianBlur(blur or min(w, h) * inset * 0.45))
    img = Image.new("RGBA", (w, h), C.rgba(rgb, 0))
    img.putalpha(mask)
    return img


def star_burst(size, rgb=C.GOLD_LIGHT, rays=12):
    def paint(img, f):
        s = size * f
        with C.overlay(img) as d:
            for k in range(rays):
                a = k * 2 * math.pi / rays
                w = 0.05 if k % 2 else 0.09
                d.polygon([(s / 2, s / 2), (s / 2 + math.cos(a - w) * s * 0.48, s / 2 + math.sin(a - w) * s * 0.48),
                           (s / 2 + math.cos(a + w) * s * 0.48, s / 2 + math.sin(a + w) * s * 0.48)], fill=C.rgba(rgb, 120))
    img = C.supersample((size, size), 2, paint)
    img.alpha_composite(soft_glow(size, size, rgb, "ellipse", 0.3))
    return img


# ---------------------------------------------------------------- splash and title
@paints("spl1.jpg")
def splash_one(w, h):
    # An ink circle on rice paper with a red seal: the quiet first moment.
    img = S.canvas(w, h, [(0, (246, 238, 220)), (1, (226, 212, 184))])
    d = ImageDraw.Draw(img)
    cx, cy, r = w * S.SS / 2, h * S.SS / 2 - 20 * S.SS, 190 * S.SS
    rng = random.Random(1)
    for k in range(90):
        a0 = 200 + k * 3.4
        width = int((26 - abs(k - 40) * 0.35) * S.SS)
        jitter = rng.uniform(-3, 3) * S.SS
        d.arc((cx - r + jitter, cy - r, cx + r + jitter, cy + r), a0, a0 + 5, fill=(34, 30, 36, 255), width=max(3, width))
    d.rounded_rectangle((cx + 150 * S.SS, cy + 140 * S.SS, cx + 200 * S.SS, cy + 190 * S.SS), radius=6 * S.SS, fill=C.rgba(C.LACQUER))
    d.rectangle((cx + 160 * S.SS, cy + 150 * S.SS, cx + 190 * S.SS, cy + 180 * S.SS), outline=C.rgba(C.IVORY), width=3 * S.SS)
    d.line((cx + 175 * S.SS, cy + 150 * S.SS, cx + 175 * S.SS, cy + 180 * S.SS), fill=C.rgba(C.IVORY), width=3 * S.SS)
    img = S.paper_grain(img, 11, 6)
    S.vignette(img, 0.3)
    return S.finish(img, (w, h))


@paints("spl2.jpg")
def splash_two(w, h):
    # Tiles standing on a jade cloth under a warm lamp.
    img = S.canvas(w, h, [(0, C.JADE_DARK), (0.7, C.mix(C.JADE_DARK, C.JADE, 0.4)), (1, C.JADE_DARK)])
    S.glow(img, w * S.SS / 2, h * S.SS * 0.45, 520 * S.SS, C.GOLD_LIGHT, 0.55)
    atlas = T.build_atlas("1")
    row = [1, 10, 19, 28, 36, 41]
    for i, face in enumerate(row):
        tile = T.compose_tile(atlas, face, 44 if i == 2 else 42)
        tile = tile.resize((tile.width * 2 * S.SS // 2, tile.height * 2 * S.SS // 2), Image.LANCZOS)
        x = int(w * S.SS / 2 + (i - 2.5) * tile.width * 1.08 - tile.width / 2)
        y = int(h * S.SS * 0.5 - tile.height / 2 + abs(i - 2.5) * 10 * S.SS)
        img.alpha_composite(tile, (x, y))
    with C.overlay(img) as d:
        for k in range(2):
            y = h * S.SS * (0.25 if k == 0 else 0.75)
            lattice_band(d, 140 * S.SS, y - 8 * S.SS, (w - 140) * S.SS, y + 8 * S.SS, C.rgba(C.GOLD, 170), step=22 * S.SS, width=2 * S.SS)
    S.vignette(img, 0.5)
    return S.finish(img, (w, h))


def night_garden(w, h, seed, moon=(0.78, 0.2)):
    img = S.canvas(w, h, [(0, (20, 28, 58)), (0.55, (58, 66, 112)), (0.8, (120, 96, 120)), (1, (40, 40, 60))])
    W, H = w * S.SS, h * S.SS
    mx, my = W * moon[0], H * moon[1]
    rng = random.Random(seed)
    with C.overlay(img) as d:
        for _ in range(90):
            x, y, r = rng.uniform(0, W), rng.uniform(0, H * 0.5), rng.uniform(0.6, 1.8) * S.SS
            d.ellipse((x - r, y - r, x + r, y + r), fill=(255, 250, 230, rng.randint(120, 230)))
    S.glow(img, mx, my, 260 * S.SS, (255, 240, 200), 0.6)
    d = ImageDraw.Draw(img)
    d.ellipse((mx - 60 * S.SS, my - 60 * S.SS, mx + 60 * S.SS, my + 60 * S.SS), fill=(250, 242, 214, 255))
    S.ridge(img, H * 0.62, 90 * S.SS, (52, 58, 96), seed, 255)
    S.mist(img, H * 0.66, 40 * S.SS, 90, (200, 190, 220))
    S.ridge(img, H * 0.74, 60 * S.SS, (34, 40, 70), seed + 1, 255)
    pagoda(img, W * 0.22, H * 0.72, 150 * S.SS, (22, 26, 46))
    S.ridge(img, H * 0.86, 30 * S.SS, (18, 22, 40), seed + 2, 255)
    return img


def pagoda(img, cx, base, s, rgb):
    S.pagoda(ImageDraw.Draw(img), cx, base, s, rgb)


@paints("title_screen.jpg")
def title_screen(w, h):
    # The logo stands at the top right and the button panel at the left of the centre: the moon
    # and the lanterns keep to the space between them.
    img = night_garden(w, h, 21, moon=(0.8, 0.42))
    d = ImageDraw.Draw(img)
    W, H = w * S.SS, h * S.SS
    S.branch(d, [(0, H * 0.04), (W * 0.1, H * 0.1), (W * 0.2, H * 0.08), (W * 0.3, H * 0.13)], 22 * S.SS)
    S.branch(d, [(W * 0.1, H * 0.1), (W * 0.16, H * 0.2), (W * 0.24, H * 0.23)], 12 * S.SS)
    rng = random.Random(4)
    for _ in range(26):
        x = rng.uniform(0, W * 0.34)
        y = rng.uniform(H * 0.03, H * 0.25)
        S.blossom(d, x, y, rng.uniform(9, 15) * S.SS)
    for k, x in enumerate((0.64, 0.94)):
        S.lantern(d, W * x, H * (0.56 + 0.06 * k), 46 * S.SS)
        S.glow(img, W * x, H * (0.56 + 0.06 * k), 90 * S.SS, (255, 180, 90), 0.45)
    S.vignette(img, 0.45)
    return S.finish(img, (w, h))


@paints("logo.png")
def logo(w, h):
    # The game's emblem: a gold-rimmed jade medallion with three tiles, lotus on either side, on a
    # lacquer ribbon with fret borders.
    def paint(img, f):
        d = ImageDraw.Draw(img)
        cx, cy = w * f / 2, h * f / 2
        d.rounded_rectangle((8 * f, 40 * f, w * f - 8 * f, h * f - 40 * f), radius=30 * f, fill=C.rgba(C.LACQUER_DARK, 235),
                            outline=C.rgba(C.GOLD), width=3 * f)
        lattice_band(d, 30 * f, 48 * f, w * f - 30 * f, 56 * f, C.rgba(C.GOLD, 200), step=14 * f, width=f * 2)
        lattice_band(d, 30 * f, h * f - 56 * f, w * f - 30 * f, h * f - 48 * f, C.rgba(C.GOLD, 200), step=14 * f, width=f * 2)
        d.ellipse((cx - 72 * f, cy - 72 * f, cx + 72 * f, cy + 72 * f), fill=C.rgba(C.JADE_DARK), outline=C.rgba(C.GOLD), width=5 * f)
        d.ellipse((cx - 60 * f, cy - 60 * f, cx + 60 * f, cy + 60 * f), outline=C.rgba(C.GOLD_LIGHT, 180), width=2 * f)
        for side in (-1, 1):
            S.lotus_flower(d, cx + side * 118 * f, cy + 6 * f, 34 * f)
    img = C.supersample((w, h), 2, paint)
    atlas = T.build_atlas("1")
    for i, face in enumerate((4, 31, 14)):
        tile = T.compose_tile(atlas, face, 42).resize((34, 44), Image.LANCZOS)
        img.alpha_composite(tile, (w // 2 - 55 + i * 37, h // 2 - 24))
    return img


@paints("TitleScreenButtun_back.png")
def title_panel(w, h):
    img = panel(w, h, C.IVORY)
    d = ImageDraw.Draw(img)
    lattice_band(d, 40, 30, w - 40, 40, C.rgba(C.LACQUER, 160), step=16)
    return img


@paints("PlayButton.png")
def play_button(w, h):
    return wide_button(w // 5, h, C.LACQUER, lambda d, s, f: d.polygon([(s * 0.36, s * 0.24), (s * 0.76, s * 0.5), (s * 0.36, s * 0.76)],
                                                                        fill=G.INK_WHITE), icon_side="left")


@paints("PlyersButton.png")
def players_button(w, h):
    def people(d, s, f):
        for k, dx in enumerate((-0.14, 0.14)):
            cx = s * (0.5 + dx)
            d.ellipse((cx - s * 0.11, s * 0.24, cx + s * 0.11, s * 0.46), fill=G.INK_WHITE)
            d.pieslice((cx - s * 0.2, s * 0.5, cx + s * 0.2, s * 0.9), 180, 360, fill=G.INK_WHITE)
    # The game centres the label on the button: a smaller icon near the left
    # edge leaves room between the two in either language.
    return wide_button(w // 5, h, C.JADE, people, icon_size=0.66, icon_left=0.07)


@paints("QuitButtin.png")
def quit_button(w, h):
    def icon(d, s, f):
        icon_door(d, s * 0.8, f)
    return round_btn(h, C.PLUM, icon)


# ---------------------------------------------------------------- shared pictures
@paints("screen_back.jpg")
def screen_back(w, h):
    img = S.canvas(w, h, [(0, (236, 226, 204)), (1, (206, 190, 160))])
    W, H = w * S.SS, h * S.SS
    S.ridge(img, H * 0.72, 80 * S.SS, C.mix(C.JADE_LIGHT, (236, 226, 204), 0.6), 5, 255, blur=3)
    S.mist(img, H * 0.74, 50 * S.SS, 120, (246, 240, 226))
    S.ridge(img, H * 0.86, 50 * S.SS, C.mix(C.JADE, (236, 226, 204), 0.45), 6, 255, blur=2)
    with C.overlay(img) as d:
        step = 64 * S.SS
        for y in range(0, H, step):
            for x in range(0, W, step):
                d.arc((x, y, x + step, y + step), 0, 180, fill=(180, 150, 110, 26), width=2 * S.SS)
    S.glow(img, W * 0.7, H * 0.25, 300 * S.SS, (255, 250, 230), 0.5)
    img = S.paper_grain(img, 3, 5)
    S.vignette(img, 0.35)
    return S.finish(img, (w, h))


@paints("Dark_back.png")
def dark_back(w, h):
    return Image.new("RGBA", (w, h), (8, 10, 20, 150))


@paints("black_mask.png")
def black_mask(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 255))


@paints("pazz.png")
def pazz(w, h):
    # The bars beside the game in full screen: a dark lacquer lattice that tiles seamlessly.
    img = Image.new("RGBA", (w, h), C.rgba(C.mix(C.LACQUER_DARK, (0, 0, 0), 0.45)))
    d = ImageDraw.Draw(img)
    q = w // 4
    for y in range(0, h, q):
        for x in range(0, w, q):
            d.rectangle((x + 4, y + 4, x + q - 5, y + q - 5), outline=C.rgba(C.mix(C.LACQUER_DARK, C.GOLD, 0.25)), width=2)
            d.line((x + q // 2, y + 4, x + q // 2, y + q // 2), fill=C.rgba(C.mix(C.LACQUER_DARK, C.GOLD, 0.18)), width=2)
    return img


@paints("golden_stripe.png")
def golden_stripe(w, h):
    # The game tiles this along the game area's edges, across or down: a gold rope whose twists
    # run diagonally reads the same both ways and has no seam.
    img = Image.new("RGBA", (w, h), C.rgba(C.GOLD))
    px = img.load()
    for y in range(h):
        for x in range(w):
            t = ((x + y) % w) / w
            shade = 0.5 + 0.5 * math.cos(t * 2 * math.pi)
            px[x, y] = C.rgba(C.mix(C.mix(C.GOLD, C.WOOD, 0.45), C.GOLD_LIGHT, shade))
    return img


@paints("Cursor.png")
def cursor(w, h):
    # A brush-tip pointer with its point at the top-left corner (the hot spot).
    def paint(img, f):
        d = ImageDraw.Draw(img)
        pts = [(1 * f, 1 * f), (1 * f, 24 * f), (7 * f, 18 * f), (12 * f, 29 * f), (16 * f, 27 * f), (11 * f, 17 * f), (20 * f, 17 * f)]
        d.polygon([(x + 2 * f, y + 2 * f) for x, y in pts], fill=(0, 0, 0, 90))
        d.polygon(pts, fill=C.rgba(C.LACQUER), outline=C.rgba(C.GOLD_LIGHT))
        d.line(pts + [pts[0]], fill=C.rgba(C.GOLD_LIGHT), width=2 * f)
    return C.supersample((w, h), SSX, paint)


@paints("RightPoint_smoll.png", "LeftPoint_smoll.png")
def point_buttons(w, h, name=None):
    return round_btn(h, C.TEAL, icon_arrow(name.startswith("Right")))


@paints("Ok_middle.png")
def ok_button(w, h):
    return round_btn(h, C.JADE, icon_tick)


@paints("Delete_middle.png")
def delete_button(w, h):
    return round_btn(h, C.LACQUER, icon_cross)


@paints("Message_back.png")
def message_back(w, h):
    return panel(w, h, C.IVORY)


@paints("nextbtn.png")
def next_button(w, h):
    return round_btn(h, C.LACQUER, icon_next)


@paints("arrow_tutorial.png")
def tutorial_arrow(w, h):
    # The tip sits at the top-left corner (the hot spot); the shaft runs down to the right.
    def paint(img, f):
        d = ImageDraw.Draw(img)
        s = w * f
        for dx, col in ((3 * f, (0, 0, 0, 90)), (0, C.rgba(C.GOLD_LIGHT))):
            d.polygon([(2 * f + dx, 2 * f + dx), (s * 0.52 + dx, s * 0.16 + dx), (s * 0.34 + dx, s * 0.34 + dx), (s * 0.92 + dx, s * 0.8 + dx),
                       (s * 0.8 + dx, s * 0.92 + dx), (s * 0.34 + dx, s * 0.34 + dx), (s * 0.16 + dx, s * 0.52 + dx)], fill=col)
        d.line([(2 * f, 2 * f), (s * 0.52, s * 0.16), (s * 0.34, s * 0.34), (s * 0.16, s * 0.52), (2 * f, 2 * f)],
               fill=C.rgba(C.LACQUER), width=3 * f, joint="curve")
        d.line([(s * 0.34, s * 0.34), (s * 0.86, s * 0.86)], fill=C.rgba(C.LACQUER), width=3 * f)
    return C.supersample((w, h), SSX, paint)


# ---------------------------------------------------------------- rooms
def room_base(w, h, stops, seed, hills, mist_rgb=(255, 255, 255)):
    img = S.canvas(w, h, stops)
    H = h * S.SS
    for k, (base, amp, rgb) in enumerate(hills):
        S.ridge(img, H * base, amp * S.SS, rgb, seed + k, 255, blur=2 if k == 0 else 0)
        S.mist(img, H * (base + 0.03), 30 * S.SS, 70, mist_rgb)
    return img


@paints("Lotus_room.jpg")
def lotus_room(w, h):
    img = room_base(w, h, [(0, (250, 214, 206)), (0.5, (250, 236, 220)), (1, (230, 236, 220))], 100,
                    [(0.5, 60, (170, 196, 178)), (0.58, 40, (130, 170, 150))])
    W, H = w * S.SS, h * S.SS
    S.glow(img, W * 0.3, H * 0.22, 240 * S.SS, (255, 250, 235), 0.7)
    S.water(img, int(H * 0.62), (120, 170, 170), (50, 100, 110), 7)
    d = ImageDraw.Draw(img)
    rng = random.Random(8)
    for _ in range(14):
        x, y = rng.uniform(0, W), rng.uniform(H * 0.66, H * 0.98)
        sc = (y - H * 0.6) / (H * 0.4)
        S.lotus_pad(d, x, y, 90 * S.SS * sc + 20, 28 * S.SS * sc + 8)
    for x, y, s in ((0.18, 0.78, 70), (0.52, 0.86, 90), (0.8, 0.74, 60), (0.36, 0.7, 40), (0.92, 0.9, 80)):
        S.lotus_flower(d, W * x, H * y, s * S.SS)
    S.vignette(img, 0.35)
    return S.finish(img, (w, h))


@paints("Crane_room2.jpg")
def crane_room(w, h):
    img = room_base(w, h, [(0, (120, 70, 90)), (0.45, (236, 170, 90)), (0.7, (250, 220, 150)), (1, (200, 160, 100))], 200,
                    [(0.52, 80, (150, 100, 90)), (0.64, 50, (110, 76, 70))], (255, 230, 190))
    W, H = w * S.SS, h * S.SS
    S.glow(img, W * 0.6, H * 0.5, 300 * S.SS, (255, 230, 150), 0.8)
    d = ImageDraw.Draw(img)
    d.ellipse((W * 0.6 - 70 * S.SS, H * 0.5 - 70 * S.SS, W * 0.6 + 70 * S.SS, H * 0.5 + 70 * S.SS), fill=(255, 222, 140, 255))
    S.ridge(img, H * 0.72, 30 * S.SS, (80, 56, 50), 205, 255)
    S.water(img, int(H * 0.8), (210, 160, 100), (90, 70, 60), 9)
    d = ImageDraw.Draw(img)
    S.shadoof(d, W * 0.16, H * 0.8, 260 * S.SS, (40, 26, 22))
    for x, y, s, flap in ((0.42, 0.22, 70, 0.1), (0.56, 0.3, 56, -0.2), (0.68, 0.18, 46, 0.2), (0.78, 0.27, 36, 0.0)):
        S.crane(d, W * x, H * y, s * S.SS, flap=flap)
    S.vignette(img, 0.4)
    return S.finish(img, (w, h))


@paints("Bamboo_room3.jpg")
def bamboo_room(w, h):
    img = room_base(w, h, [(0, (206, 226, 200)), (0.6, (232, 240, 220)), (1, (170, 200, 160))], 300,
                    [(0.55, 70, (150, 186, 150)), (0.7, 40, (110, 150, 116))])
    W, H = w * S.SS, h * S.SS
    d = ImageDraw.Draw(img)
    for k, x in enumerate((0.3, 0.42, 0.58, 0.72)):
        S.bamboo(d, W * x, 0, H, 10 * S.SS, (150, 180, 130), 30 + k)
    S.mist(img, H * 0.5, 120 * S.SS, 110, (240, 246, 232))
    d = ImageDraw.Draw(img)
    for k, x in enumerate((0.04, 0.12, 0.2, 0.82, 0.9, 0.97)):
        S.bamboo(d, W * x, 0, H, (24 + 6 * (k % 2)) * S.SS, (70 + 8 * k, 130, 80), 40 + k)
    S.vignette(img, 0.4)
    return S.finish(img, (w, h))


@paints("Phoenix_room.jpg")
def phoenix_room(w, h):
    img = room_base(w, h, [(0, (110, 30, 40)), (0.5, (200, 80, 50)), (0.8, (240, 170, 90)), (1, (150, 70, 50))], 400,
                    [(0.72, 60, (120, 40, 40)), (0.84, 40, (80, 24, 30))], (255, 200, 150))
    W, H = w * S.SS, h * S.SS
    S.glow(img, W * 0.5, H * 0.42, 380 * S.SS, (255, 210, 120), 0.7)
    d = ImageDraw.Draw(img)
    for x, y, s in ((0.18, 0.2, 90), (0.82, 0.3, 110), (0.3, 0.55, 70)):
        S.cloud(d, W * x, H * y, s * S.SS, (255, 220, 190), 150)
    S.phoenix(d, W * 0.55, H * 0.42, 170 * S.SS)
    S.vignette(img, 0.45)
    return S.finish(img, (w, h))


@paints("CherryTree_room.jpg")
def cherry_room(w, h):
    img = room_base(w, h, [(0, (236, 206, 220)), (0.6, (250, 236, 236)), (1, (220, 210, 200))], 500,
                    [(0.62, 70, (200, 176, 190)), (0.74, 40, (160, 140, 150))])
    W, H = w * S.SS, h * S.SS
    d = ImageDraw.Draw(img)
    S.branch(d, [(0, H * 0.9), (W * 0.12, H * 0.6), (W * 0.2, H * 0.35), (W * 0.38, H * 0.18), (W * 0.62, H * 0.1), (W * 0.85, H * 0.12)], 60 * S.SS)
    S.branch(d, [(W * 0.2, H * 0.35), (W * 0.32, H * 0.42), (W * 0.48, H * 0.4)], 20 * S.SS)
    S.branch(d, [(W * 0.38, H * 0.18), (W * 0.46, H * 0.28), (W * 0.56, H * 0.3)], 14 * S.SS)
    rng = random.Random(12)
    for _ in range(110):
        t = rng.random()
        x = W * (0.1 + 0.75 * t) + rng.uniform(-60, 60) * S.SS
        y = H * (0.5 - 0.38 * math.sin(t * 2.4)) + rng.uniform(-80, 60) * S.SS
        S.blossom(d, x, y, rng.uniform(10, 20) * S.SS, (246, rng.randint(180, 210), rng.randint(200, 220)))
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(H * 0.5, H)
        S.blossom(d, x, y, rng.uniform(5, 9) * S.SS)
    S.vignette(img, 0.35)
    return S.finish(img, (w, h))


@paints("Dragon_room6.jpg")
def dragon_room(w, h):
    img = room_base(w, h, [(0, (30, 70, 120)), (0.5, (80, 140, 180)), (1, (170, 210, 220))], 600,
                    [(0.8, 50, (40, 90, 120)), (0.9, 30, (24, 60, 90))], (220, 240, 250))
    W, H = w * S.SS, h * S.SS
    d = ImageDraw.Draw(img)
    for x, y, s in ((0.15, 0.25, 120), (0.75, 0.15, 100), (0.5, 0.65, 150), (0.9, 0.55, 90)):
        S.cloud(d, W * x, H * y, s * S.SS, (240, 250, 255), 200)
    S.dragon(d, W * 0.05, W * 0.78, H * 0.42, 90 * S.SS, 60 * S.SS, (60, 140, 190))
    for x, y, s in ((0.3, 0.5, 110), (0.62, 0.3, 80)):
        S.cloud(d, W * x, H * y, s * S.SS, (240, 250, 255), 230)
    S.vignette(img, 0.45)
    return S.finish(img, (w, h))


# ---------------------------------------------------------------- level panels and icons
@paints("FinishPanel_back.png", "ChangePlayerScreenTitle_back.png", "OptionsPanel_back.png")
def big_panel(w, h):
    img = panel(w, h, C.IVORY)
    d = ImageDraw.Draw(img)
    # A lacquer band under the heading the game prints near the top.
    d.rounded_rectangle((40, 34, w - 40, 96), radius=14, fill=C.rgba(C.mix(C.LACQUER, C.LACQUER_DARK, 0.4)),
                        outline=C.rgba(C.GOLD), width=2)
    with C.overlay(img) as o:
        lattice_band(o, 56, 42, w - 56, 50, C.rgba(C.GOLD, 150), step=14)
    return img


@paints("Credits_back.png")
def credits_back(w, h):
    img = panel(w, h, C.PAPER, radius=26)
    # Only the top carries a fret band: the help pages print their page counter and arrows along
    # the bottom edge.
    with C.overlay(img) as o:
        lattice_band(o, 60, 34, w - 60, 46, C.rgba(C.LACQUER, 130), step=18)
    return img


def small_icon(w, h, painter):
    return C.supersample((w, h), SSX, lambda img, f: painter(ImageDraw.Draw(img), w * f, f))


@paints("Time_icon.png")
def time_icon(w, h):
    def p(d, s, f):
        d.ellipse((2 * f, 2 * f, s - 2 * f, s - 2 * f), fill=C.rgba(C.IVORY), outline=C.rgba(C.TEAL), width=3 * f)
        d.line((s / 2, s / 2, s / 2, s * 0.22), fill=C.rgba(C.INK), width=3 * f)
        d.line((s / 2, s / 2, s * 0.72, s * 0.6), fill=C.rgba(C.LACQUER), width=3 * f)
        d.ellipse((s / 2 - 2 * f, s / 2 - 2 * f, s / 2 + 2 * f, s / 2 + 2 * f), fill=C.rgba(C.GOLD))
    return small_icon(w, h, p)


@paints("Step_icon.png")
def step_icon(w, h):
    def p(d, s, f):
        for k, (x, y) in enumerate(((0.3, 0.68), (0.62, 0.34))):
            d.ellipse((s * (x - 0.16), s * (y - 0.24), s * (x + 0.16), s * (y + 0.2)), fill=C.rgba(C.JADE), outline=C.rgba(C.JADE_DARK), width=2 * f)
            for t in range(3):
                d.ellipse((s * (x - 0.16 + 0.11 * t), s * (y - 0.36), s * (x - 0.08 + 0.11 * t), s * (y - 0.27)), fill=C.rgba(C.JADE_DARK))
    return small_icon(w, h, p)


@paints("Special_icon.png")
def special_icon(w, h):
    def p(d, s, f):
        d.rounded_rectangle((s * 0.2, s * 0.08, s * 0.8, s * 0.92), radius=4 * f, fill=C.rgba(C.IVORY), outline=C.rgba(C.PLUM), width=3 * f)
        pts = [(s / 2 + math.cos(math.radians(-90 + k * 36)) * s * (0.24 if k % 2 == 0 else 0.1),
                s / 2 + math.sin(math.radians(-90 + k * 36)) * s * (0.24 if k % 2 == 0 else 0.1)) for k in range(10)]
        d.polygon(pts, fill=C.rgba(C.PLUM))
    return small_icon(w, h, p)


@paints("Money_icon.png")
def money_icon(w, h):
    # A cash coin. The game tints this picture with the colour of the text beside it (dark ink on
    # the level start panel, gold over a removed pair): its rim and the frame of its square hole
    # are light bands between thin dark lines, so that a dark tint turns them into the text's own
    # ink, and its face lets the panel through, so that no tint fills the coin in.
    def p(d, s, f):
        line = C.rgba(C.WOOD_DARK)
        band = C.rgba(C.mix(C.GOLD_LIGHT, (255, 255, 255), 0.45))
        c = s / 2
        d.ellipse((f, f, s - f, s - f), fill=line)
        d.ellipse((2.5 * f, 2.5 * f, s - 2.5 * f, s - 2.5 * f), fill=band)
        d.ellipse((4.5 * f, 4.5 * f, s - 4.5 * f, s - 4.5 * f), fill=line)
        d.ellipse((6 * f, 6 * f, s - 6 * f, s - 6 * f), fill=(0, 0, 0, 0))
        d.ellipse((6 * f, 6 * f, s - 6 * f, s - 6 * f), fill=C.rgba(C.GOLD, 110))
        d.rectangle((c - 8 * f, c - 8 * f, c + 8 * f, c + 8 * f), fill=line)
        d.rectangle((c - 6.5 * f, c - 6.5 * f, c + 6.5 * f, c + 6.5 * f), fill=band)
        d.rectangle((c - 5 * f, c - 5 * f, c + 5 * f, c + 5 * f), fill=line)
        d.rectangle((c - 3.5 * f, c - 3.5 * f, c + 3.5 * f, c + 3.5 * f), fill=(0, 0, 0, 0))
    return small_icon(w, h, p)


def star_cell(size, lit):
    def paint(img, f):
        d = ImageDraw.Draw(img)
        s = size * f
        pts = [(s / 2 + math.cos(math.radians(-90 + k * 36)) * s * (0.46 if k % 2 == 0 else 0.2),
                s / 2 + 1.5 * f + math.sin(math.radians(-90 + k * 36)) * s * (0.46 if k % 2 == 0 else 0.2)) for k in range(10)]
        if lit:
            d.polygon(pts, fill=C.rgba(C.GOLD_LIGHT), outline=C.rgba(C.GOLD))
            d.line(pts + [pts[0]], fill=C.rgba(C.mix(C.GOLD, C.WOOD, 0.3)), width=2 * f, joint="curve")
        else:
            d.polygon(pts, fill=(60, 50, 50, 90))
            d.line(pts + [pts[0]], fill=C.rgba(C.IVORY_SHADE, 220), width=2 * f, joint="curve")
    return C.supersample((size, size), SSX, paint)


@paints("star_active_passive.png")
def star_sheet(w, h):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    img.alpha_composite(star_cell(h, True), (0, 0))
    img.alpha_composite(star_cell(h, False), (h, 0))
    return img


@paints("ChangePlayerScreenTitle_select.png")
def row_highlight(w, h):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((1, 1, w - 2, h - 2), radius=12, fill=C.rgba(C.JADE_LIGHT, 110), outline=C.rgba(C.GOLD), width=2)
    return img


@paints("PlusButton_smoll.png")
def plus_button(w, h):
    return round_btn(h, C.JADE, icon_plus)


@paints("DeleteButton_smoll.png")
def delete_small(w, h):
    return round_btn(h, C.LACQUER, icon_cross)


@paints("PackName_button.png")
def name_field(w, h):
    def paint(img, f):
        d = ImageDraw.Draw(img)
        # A dark plaque, as the packs' names stand on: the name typed into it is drawn in gold.
        d.rounded_rectangle((f, f, w * f - f, h * f - f), radius=10 * f, fill=C.rgba(C.JADE_DARK), outline=C.rgba(C.GOLD), width=2 * f)
        d.rounded_rectangle((5 * f, 5 * f, w * f - 5 * f, h * f - 5 * f), radius=7 * f, outline=C.rgba(C.mix(C.JADE_DARK, C.GOLD, 0.35)), width=f)
    return C.supersample((w, h), 2, paint)


# ---------------------------------------------------------------- main-menu shelf
@paints("MainMenu_back.png")
def shelf_back(w, h):
    def paint(img, f):
        d = ImageDraw.Draw(img)
        grad = C.vertical_gradient((w * f, h * f), C.rgba(C.mix(C.WOOD, C.LACQUER_DARK, 0.4)), C.rgba(C.WOOD_DARK))
        mask = Image.new("L", grad.size, 0)
        ImageDraw.Draw(mask).rounded_rectangle((-40 * f, 0, w * f - 10 * f, h * f - 1), radius=30 * f, fill=255)
        img.paste(grad, (0, 0), mask)
        d.rounded_rectangle((-40 * f, 4 * f, w * f - 14 * f, h * f - 5 * f), radius=26 * f, outline=C.rgba(C.GOLD), width=3 * f)
        with C.overlay(img) as o:
            for k in range(14):
                x = (10 + k * 16) * f
                o.line((x, 8 * f, x + (k % 3 - 1) * 6 * f, h * f - 8 * f), fill=(0, 0, 0, 26), width=f)
            for y in (28 * f, h * f - 40 * f):
                lattice_band(o, 14 * f, y, w * f - 34 * f, y + 10 * f, C.rgba(C.GOLD, 120), step=16 * f, width=f)
        # A knot of gold cord between the money and the buttons.
        cx, cy = (w / 2 - 14) * f, 286 * f
        d.line((22 * f, cy, w * f - 44 * f, cy), fill=C.rgba(C.GOLD, 200), width=2 * f)
        for r in (22, 14):
            d.ellipse((cx - r * f, cy - r * f, cx + r * f, cy + r * f), outline=C.rgba(C.GOLD), width=3 * f,
                      fill=C.rgba(C.LACQUER) if r == 14 else None)
        S.lotus_flower(d, cx, cy + 3 * f, 16 * f)
    return C.supersample((w, h), 2, paint)


@paints("MainMenu_ButtonBack.png")
def shelf_button_back(w, h):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((4, 4, w - 14, h - 4), radius=18, fill=C.rgba(C.JADE_DARK, 200), outline=C.rgba(C.GOLD, 200), width=2)
    for k in range(4):
        y = 24 + k * 68
        d.line((24, y + 58, w - 34, y + 58), fill=C.rgba(C.GOLD, 60), width=1)
    return img


@paints("MainMenu_UpLayer.png")
def shelf_up_layer(w, h):
    # Gold brackets framing the column of buttons, drawn over them.
    def paint(img, f):
        d = ImageDraw.Draw(img)
        for y in (6 * f, h * f - 14 * f):
            d.rounded_rectangle((6 * f, y, w * f - 22 * f, y + 8 * f), radius=4 * f, fill=C.rgba(C.GOLD))
            d.ellipse((w * f / 2 - 16 * f, y - 4 * f, w * f / 2 + 4 * f, y + 12 * f), fill=C.rgba(C.LACQUER), outline=C.rgba(C.GOLD), width=2 * f)
    return C.supersample((w, h), 2, paint)


@paints("Experience_back.png", "Money_back.png")
def counter_back(w, h, name=None):
    img = G.plaque(w, h, C.JADE_DARK, radius=14)
    d = ImageDraw.Draw(img)
    if name.startswith("Experience"):
        # The trough the experience bar fills, in the lower half.
        d.rounded_rectangle((18, h - 28, w - 20, h - 12), radius=7, fill=(10, 20, 24, 200), outline=C.rgba(C.GOLD, 160))
    else:
        coin = money_icon(28, 28)
        img.alpha_composite(coin, (12, (h - 28) // 2))
    return img


@paints("Experience_color.png")
def xp_bar(w, h):
    img = C.vertical_gradient((w, h), C.rgba((150, 220, 170)), C.rgba(C.JADE))
    d = ImageDraw.Draw(img)
    d.line((2, 2, w - 3, 2), fill=(255, 255, 255, 120))
    for x in range(10, w, 16):
        d.line((x, 3, x - 4, h - 3), fill=C.rgba(C.JADE_LIGHT, 120))
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, w - 1, h - 1), radius=h // 2, fill=255)
    img.putalpha(mask)
    return img


@paints("Glow.png", "Pack_button_glow.png", "Levels_button_glow.png", "pcbtn_flash.png")
def button_glow(w, h, name=None):
    rgb = (255, 250, 230) if "flash" in name else C.GOLD_LIGHT
    return soft_glow(w, h, rgb, "rounded", 0.1, alpha=255 if "flash" in name else 230)


def shelf_button(w, h, icon, face=C.LACQUER):
    return wide_button(w // 5, h, face, icon)


def icon_scroll(d, s, f):
    d.rounded_rectangle((s * 0.28, s * 0.24, s * 0.72, s * 0.76), radius=3 * f, fill=G.INK_WHITE)
    for k in range(3):
        d.line((s * 0.36, s * (0.38 + 0.12 * k), s * 0.64, s * (0.38 + 0.12 * k)), fill=C.rgba(C.LACQUER), width=2 * f)


def icon_cup(d, s, f):
    d.pieslice((s * 0.28, s * 0.1, s * 0.72, s * 0.62), 0, 180, fill=G.INK_WHITE)
    d.rectangle((s * 0.46, s * 0.36, s * 0.54, s * 0.66), fill=G.INK_WHITE)
    d.rounded_rectangle((s * 0.32, s * 0.66, s * 0.68, s * 0.76), radius=2 * f, fill=G.INK_WHITE)
    for side in (-1, 1):
        d.arc((s * (0.5 + side * 0.22) - s * 0.1, s * 0.3, s * (0.5 + side * 0.22) + s * 0.1, s * 0.5),
              90 if side > 0 else 270, 270 if side > 0 else 90, fill=G.INK_WHITE, width=2 * f)


@paints("MainMenu_CareerButton.png")
def career_button(w, h):
    return shelf_button(w, h, icon_scroll)


@paints("MainMenu_TrophiesButton.png")
def trophies_button(w, h):
    return shelf_button(w, h, icon_cup)


@paints("MainMenu_OptionsButton.png")
def options_button(w, h):
    return shelf_button(w, h, lambda d, s, f: G.icon_options(d, (s, s), f))


@paints("MainMenu_HelpButton.png")
def help_button(w, h):
    return shelf_button(w, h, lambda d, s, f: G.icon_help(d, (s, s), f))


@paints("Back_button.png")
def back_button(w, h):
    return round_btn(h, C.TEAL, icon_back)


# ---------------------------------------------------------------- packs screen
PACK_MOTIFS = {1: "lotus", 2: "crane", 3: "bamboo", 4: "phoenix", 5: "cherry", 6: "dragon"}
ROOMS = {1: "Lotus_room.jpg", 2: "Crane_room2.jpg", 3: "Bamboo_room3.jpg", 4: "Phoenix_room.jpg", 5: "CherryTree_room.jpg",
         6: "Dragon_room6.jpg"}


@paints("Pack_button.png")
def pack_button(w, h):
    fw = w // 5

    def paint(img, f):
        d = ImageDraw.Draw(img)
        W, H = fw * f, h * f
        d.rounded_rectangle((2 * f, 4 * f, W - 2 * f, H - f), radius=18 * f, fill=(20, 12, 8, 100))
        d.rounded_rectangle((f, f, W - 3 * f, H - 4 * f), radius=18 * f, fill=C.rgba(C.WOOD), outline=C.rgba(C.GOLD), width=3 * f)
        # The window the pack's picture shows through (the picture stands 16 pixels above the centre).
        d.rounded_rectangle((14 * f, 14 * f, W - 60 * f, H - 50 * f), radius=10 * f, fill=(0, 0, 0, 0), outline=C.rgba(C.GOLD_LIGHT), width=2 * f)
        # The name plate along the bottom, where the game prints the pack's name.
        d.rounded_rectangle((14 * f, H - 44 * f, W - 16 * f, H - 12 * f), radius=8 * f, fill=C.rgba(C.LACQUER_DARK), outline=C.rgba(C.GOLD), width=f)
        # Sockets for the three stars at the right.
        for k in range(3):
            cy = (45 + 45 * k) * f
            d.ellipse((W - 52 * f, cy - 18 * f, W - 16 * f, cy + 18 * f), fill=C.rgba(C.WOOD_DARK), outline=C.rgba(C.GOLD, 180), width=f)
    frame = C.supersample((fw, h), 2, paint)
    return cut_windows(five(frame), (16, 16, fw - 62, h - 52))


ROOM_CACHE = {}


def room_picture(n):
    if n not in ROOM_CACHE:
        ROOM_CACHE[n] = PAINTERS[ROOMS[n]](1024, 768)
    return ROOM_CACHE[n]


def pack_picture(n, w, h):
    room = room_picture(n)
    scale = max(w / 1024, h / 768) * 1.05
    small = room.resize((int(1024 * scale), int(768 * scale)), Image.LANCZOS)
    x, y = (small.width - w) // 2, (small.height - h) // 2
    pic = small.crop((x, y, x + w, y + h)).convert("RGBA")
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, w - 1, h - 1), radius=10, fill=255)
    pic.putalpha(mask)
    return pic


@paints(*["%d_back.png" % n for n in range(1, 7)])
def pack_back(w, h, name=None):
    return pack_picture(int(name[0]), w, h)


@paints("Lock.png")
def lock(w, h):
    def paint(img, f):
        d = ImageDraw.Draw(img)
        W, H = w * f, h * f
        d.arc((W * 0.22, H * 0.04, W * 0.78, H * 0.62), 180, 360, fill=C.rgba((170, 170, 176)), width=int(W * 0.12))
        d.rounded_rectangle((W * 0.08, H * 0.36, W * 0.92, H * 0.96), radius=8 * f, fill=C.rgba(C.GOLD), outline=C.rgba(C.WOOD_DARK), width=2 * f)
        d.rounded_rectangle((W * 0.14, H * 0.42, W * 0.86, H * 0.9), radius=6 * f, outline=C.rgba(C.GOLD_LIGHT), width=f)
        d.ellipse((W * 0.42, H * 0.54, W * 0.58, H * 0.68), fill=C.rgba(C.WOOD_DARK))
        d.polygon([(W * 0.46, H * 0.64), (W * 0.54, H * 0.64), (W * 0.57, H * 0.82), (W * 0.43, H * 0.82)], fill=C.rgba(C.WOOD_DARK))
    return C.supersample((w, h), SSX, paint)


@paints("Lock_flash.png", "flash.png")
def flash(w, h):
    return star_burst(w, (255, 244, 200))


@paints("Exp_back.png")
def exp_back(w, h):
    fw = w // 2
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    for k, face in enumerate((C.mix(C.LACQUER_DARK, (40, 40, 40), 0.5), C.JADE_DARK)):
        img.alpha_composite(G.plaque(fw, h, face, radius=12), (k * fw, 0))
    return img


# ---------------------------------------------------------------- levels screen
THUMB_W, THUMB_H = 112, 82


@paints("Levels_button.png")
def levels_button(w, h):
    fw = w // 5

    def paint(img, f):
        d = ImageDraw.Draw(img)
        W, H = fw * f, h * f
        cx, cy = W / 2, H / 2
        d.rounded_rectangle((2 * f, 4 * f, W - 2 * f, H - f), radius=16 * f, fill=(20, 12, 8, 100))
        d.rounded_rectangle((f, f, W - 3 * f, H - 4 * f), radius=16 * f, fill=C.rgba(C.JADE_DARK), outline=C.rgba(C.GOLD), width=3 * f)
        # The window of the level's picture, centred on the button.
        hw, hh = (THUMB_W / 2 + 2) * f, (THUMB_H / 2 + 2) * f
        d.rounded_rectangle((cx - hw, cy - hh, cx + hw, cy + hh), radius=6 * f, fill=(0, 0, 0, 0), outline=C.rgba(C.GOLD_LIGHT), width=2 * f)
        for k in (-1, 0, 1):
            y = cy + k * 42 * f
            d.ellipse((cx + 90 * f - 34 * f, y - 17 * f, cx + 90 * f, y + 17 * f), fill=C.rgba(C.mix(C.JADE_DARK, (0, 0, 0), 0.3)))
        for y in (cy - 50 * f, cy + 50 * f):
            d.ellipse((8 * f, y - 5 * f, 18 * f, y + 5 * f), fill=C.rgba(C.GOLD))
    cx, cy = fw // 2, h // 2
    window = (cx - THUMB_W // 2, cy - THUMB_H // 2, cx + THUMB_W // 2, cy + THUMB_H // 2)
    strip = cut_windows(five(C.supersample((fw, h), 2, paint)), window)
    lock_window(strip, 4 * fw, window)
    return strip


def lock_window(strip, frame_x, box):
    """A locked level: its picture, drawn under the button, is veiled by the disabled frame's
    window and carries a padlock, so that a locked level reads apart from an open one at a glance."""
    x0, y0, x1, y1 = box[0] + frame_x, box[1], box[2] + frame_x, box[3]
    veil = Image.new("RGBA", strip.size, (0, 0, 0, 0))
    ImageDraw.Draw(veil).rounded_rectangle((x0, y0, x1, y1), radius=6, fill=(24, 20, 26, 200))
    strip.alpha_composite(veil)
    padlock = lock(46, 58)
    strip.alpha_composite(padlock, ((x0 + x1 - padlock.width) // 2, (y0 + y1 - padlock.height) // 2))


def level_thumbnail(level_path, atlas, seed_name):
    """The level as the player first sees it: every tile of the file on its layer, with the faces
    that the file fixes and others drawn at random (a new deal draws others again)."""
    with open(level_path, encoding="utf-8") as src:
        text = src.read()
    if text.startswith("<?xml"):
        text = text[text.index("?>") + 2:]
    root = ET.fromstring("<root>%s</root>" % text)
    tiles = root.find("tiles")
    rng = random.Random(seed_name)
    items = []
    for tile in tiles:
        x, y, layer = float(tile.get("posx")), float(tile.get("posy")), int(tile.get("level"))
        body = 44 if tile.get("isspecial") == "true" else 43 if tile.get("isbonus") == "true" else 42
        face = int(tile.get("type")) if tile.get("fixed") == "true" else rng.randrange(42)
        items.append((layer, y, -x, x, body, face))
    if not items:
        raise SystemExit("%s has no tiles" % level_path)
    xs = [it[3] for it in items]
    ys = [it[1] for it in items]
    hx, hy = T.SIZE_X / 2, T.SIZE_Y / 2
    min_x, max_x = min(xs) * hx, max(xs) * hx + T.SIZE_X + T.LAYER_X * 6
    min_y, max_y = min(ys) * hy - T.LAYER_Y * 6, max(ys) * hy + T.SIZE_Y + T.LAYER_Y
    bw, bh = int(max_x - min_x) + 40, int(max_y - min_y) + 40
    aspect = THUMB_W / THUMB_H
    if bw / bh < aspect:
        bw = int(bh * aspect)
    else:
        bh = int(bw / aspect)
    board = S.gradient(bw, bh, [(0, C.mix(C.JADE, C.JADE_DARK, 0.3)), (1, C.JADE_DARK)])
    ox = (bw - (max_x - min_x)) / 2 - min_x
    oy = (bh - (max_y - min_y)) / 2 - min_y
    cache = {}
    for layer, y, _, x, body, face in sorted(items):
        key = (face, body)
        if key not in cache:
            cache[key] = T.compose_tile(atlas, face, body)
        px = int(ox + x * hx + layer * T.LAYER_X - (T.CELL_W - T.SIZE_X) / 2)
        py = int(oy + y * hy - layer * T.LAYER_Y - (T.CELL_H - T.SIZE_Y) / 2)
        board.alpha_composite(cache[key], (px, py - T.LAYER_Y))
    thumb = board.resize((THUMB_W, THUMB_H), Image.LANCZOS)
    mask = Image.new("L", thumb.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, THUMB_W - 1, THUMB_H - 1), radius=5, fill=255)
    thumb.putalpha(mask)
    return thumb


# ---------------------------------------------------------------- trophies
TROPHY_GROUPS = {  # id: (emblem, grade 0 bronze / 1 silver / 2 gold)
    1: ("coins", 0), 2: ("coins", 1), 3: ("coins", 2),
    4: ("rank1", 0), 5: ("rank2", 0), 6: ("rank3", 1), 7: ("rank4", 1), 8: ("rank5", 2),
    9: ("pack1", 2), 10: ("pack2", 2), 11: ("pack3", 2), 12: ("pack4", 2), 13: ("pack5", 2), 14: ("pack6", 2),
    15: ("pairs", 0), 16: ("pairs", 1), 17: ("pairs", 2),
    18: ("shuffle", 0), 19: ("shuffle", 1), 20: ("shuffle", 2),
    21: ("mult5", 0), 22: ("mult10", 1), 23: ("mult15", 2),
    24: ("stars", 0), 25: ("stars", 1), 26: ("stars", 2),
}
GRADES = [((205, 140, 90), (130, 80, 50)), ((222, 226, 232), (130, 136, 150)), (C.GOLD_LIGHT, C.mix(C.GOLD, C.WOOD, 0.4))]


def trophy_picture(w, h, emblem, grade, concealed=False):
    light, dark = GRADES[grade]
    if concealed:
        light, dark = (96, 96, 108), (52, 52, 62)

    def paint(img, f):
        d = ImageDraw.Draw(img)
        W, H = w * f, h * f
        cx = W / 2
        # Pedestal standing on the picture's bottom edge (the card's hot spot).
        d.ellipse((cx - 54 * f, H - 18 * f, cx + 54 * f, H - 2 * f), fill=(0, 0, 0, 70))
        d.rounded_rectangle((cx - 44 * f, H - 34 * f, cx + 44 * f, H - 8 * f), radius=5 * f, fill=C.rgba(C.WOOD), outline=C.rgba(C.WOOD_DARK), width=2 * f)
        d.rectangle((cx - 36 * f, H - 28 * f, cx + 36 * f, H - 24 * f), fill=C.rgba(C.GOLD, 160))
        d.polygon([(cx - 12 * f, H - 34 * f), (cx + 12 * f, H - 34 * f), (cx + 6 * f, H - 58 * f), (cx - 6 * f, H - 58 * f)], fill=C.rgba(dark))
        # The medal.
        my, r = H - 58 * f - 52 * f, 50 * f
        for k, col in enumerate((dark, light)):
            rr = r - k * 6 * f
            d.ellipse((cx - rr, my - rr, cx + rr, my + rr), fill=C.rgba(col))
        d.ellipse((cx - r + 12 * f, my - r + 12 * f, cx + r - 12 * f, my + r - 12 * f), fill=C.rgba(C.mix(light, (255, 255, 255), 0.25)),
                  outline=C.rgba(dark), width=2 * f)
        with C.overlay(img) as o:
            o.pieslice((cx - r + 8 * f, my - r + 8 * f, cx + r - 8 * f, my + r - 8 * f), 200, 300, fill=(255, 255, 255, 70))
        ink = C.rgba(dark if not concealed else (40, 40, 48))
        s = 34 * f
        if concealed:
            d.text((cx, my + 2 * f), "?", font=C.font(C.SERIF_BOLD, int(46 * f)), fill=ink, anchor="mm")
        else:
            draw_emblem(d, img, emblem, cx, my, s, ink, f)
        # Ribbon tails behind the medal.
        for side in (-1, 1):
            d.polygon([(cx + side * 14 * f, my + r - 6 * f), (cx + side * 34 * f, my + r + 18 * f), (cx + side * 24 * f, my + r + 14 * f),
                       (cx + side * 18 * f, my + r + 22 * f), (cx + side * 4 * f, my + r - 4 * f)],
                      fill=C.rgba(C.LACQUER if not concealed else (70, 70, 80)))
    return C.supersample((w, h), 3, paint)


def draw_emblem(d, img, emblem, cx, cy, s, ink, f):
    if emblem == "coins":
        for k in range(3):
            y = cy + s * 0.35 - k * s * 0.28
            d.ellipse((cx - s * 0.5, y - s * 0.16, cx + s * 0.5, y + s * 0.16), fill=C.rgba(C.GOLD_LIGHT), outline=ink, width=2 * f)
        d.rectangle((cx - s * 0.1, cy - s * 0.27, cx + s * 0.1, cy - s * 0.13), fill=C.rgba(C.LACQUER))
    elif emblem.startswith("rank"):
        # A crown over as many gold pips as the rank's place among the five.
        cy -= s * 0.12
        d.polygon([(cx - s * 0.55, cy + s * 0.3), (cx - s * 0.55, cy - s * 0.3), (cx - s * 0.25, cy), (cx, cy - s * 0.45),
                   (cx + s * 0.25, cy), (cx + s * 0.55, cy - s * 0.3), (cx + s * 0.55, cy + s * 0.3)], fill=ink)
        d.ellipse((cx - s * 0.1, cy + s * 0.05, cx + s * 0.1, cy + s * 0.25), fill=C.rgba(C.LACQUER))
        count = int(emblem[4:])
        for k in range(count):
            x = cx + (k - (count - 1) / 2) * s * 0.24
            d.ellipse((x - s * 0.08, cy + s * 0.42, x + s * 0.08, cy + s * 0.58), fill=C.rgba(C.GOLD), outline=ink, width=f)
    elif emblem.startswith("pack"):
        n = int(emblem[4:])
        motif = PACK_MOTIFS[n]
        if motif == "lotus":
            S.lotus_flower(d, cx, cy + s * 0.15, s * 0.9)
        elif motif == "crane":
            S.crane(d, cx - s * 0.2, cy + s * 0.1, s * 0.75, (250, 250, 245), C.INK)
        elif motif == "bamboo":
            # Three stalks with their nodes and a leaf each, kept inside the emblem.
            for k, x in enumerate((-0.3, 0.0, 0.3)):
                x0, top, w = cx + s * x, cy - s * (0.55 - 0.1 * (k % 2)), s * 0.14
                d.rounded_rectangle((x0 - w / 2, top, x0 + w / 2, cy + s * 0.55), radius=w / 3, fill=C.rgba(C.JADE))
                for y in (top + s * 0.35, top + s * 0.7):
                    d.line((x0 - w * 0.6, y, x0 + w * 0.6, y), fill=C.rgba(C.JADE_DARK), width=max(1, int(w * 0.25)))
                side = 1 if k != 2 else -1
                d.polygon([(x0, top + s * 0.36), (x0 + side * s * 0.26, top + s * 0.22), (x0 + side * s * 0.1, top + s * 0.4)],
                          fill=C.rgba(C.JADE_LIGHT))
        elif motif == "phoenix":
            S.phoenix(d, cx + s * 0.18, cy - s * 0.08, s * 0.36)
        elif motif == "cherry":
            S.branch(d, [(cx - s * 0.6, cy + s * 0.5), (cx - s * 0.1, cy), (cx + s * 0.5, cy - s * 0.3)], 6 * f)
            for x, y in ((-0.15, -0.05), (0.3, -0.3), (0.1, 0.25), (-0.4, 0.25)):
                S.blossom(d, cx + s * x, cy + s * y, s * 0.22)
        else:
            S.dragon(d, cx - s * 0.6, cx + s * 0.3, cy, s * 0.3, s * 0.22, (60, 140, 190))
    elif emblem == "pairs":
        for k, dx in enumerate((-0.28, 0.28)):
            x = cx + s * dx
            d.rounded_rectangle((x - s * 0.24, cy - s * 0.38, x + s * 0.24, cy + s * 0.38), radius=3 * f, fill=C.rgba(C.IVORY), outline=ink, width=2 * f)
            d.ellipse((x - s * 0.12, cy - s * 0.12, x + s * 0.12, cy + s * 0.12), fill=C.rgba(C.JADE))
    elif emblem == "shuffle":
        d.arc((cx - s * 0.45, cy - s * 0.45, cx + s * 0.45, cy + s * 0.45), 200, 340, fill=ink, width=int(5 * f))
        d.arc((cx - s * 0.45, cy - s * 0.45, cx + s * 0.45, cy + s * 0.45), 20, 160, fill=ink, width=int(5 * f))
        for a in (340, 160):
            r = math.radians(a)
            x, y = cx + math.cos(r) * s * 0.45, cy + math.sin(r) * s * 0.45
            d.polygon([(x - s * 0.15, y - s * 0.1 * (1 if a == 340 else -1)), (x + s * 0.12, y), (x, y + s * 0.18 * (1 if a == 340 else -1))], fill=ink)
    elif emblem.startswith("mult"):
        # The multiplier a player reached: the numeral is the trophy's emblem, not a text of the game.
        d.text((cx, cy + 2 * f), "\u00D7" + emblem[4:], font=C.font(C.SERIF_BOLD, int(s * 0.75)), fill=ink, anchor="mm")
    elif emblem == "stars":
        for k, (dx, dy, r) in enumerate(((-0.34, 0.12, 0.28), (0.34, 0.12, 0.28), (0.0, -0.16, 0.36))):
            x, y = cx + s * dx, cy + s * dy
            pts = [(x + math.cos(math.radians(-90 + j * 36)) * s * r * (1 if j % 2 == 0 else 0.45),
                    y + math.sin(math.radians(-90 + j * 36)) * s * r * (1 if j % 2 == 0 else 0.45)) for j in range(10)]
            d.polygon(pts, fill=C.rgba(C.GOLD_LIGHT), outline=ink)


@paints(*["trophy%02d.png" % t for t in range(1, 27)])
def trophy(w, h, name=None):
    emblem, grade = TROPHY_GROUPS[int(name[6:8])]
    return trophy_picture(w, h, emblem, grade)


@paints("concealed.png")
def concealed(w, h):
    return trophy_picture(w, h, "coins", 0, concealed=True)


@paints("shelf.png")
def trophy_shelf(w, h):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 30, w, 46), fill=(0, 0, 0, 60))
    d.rectangle((0, 14, w, 32), fill=C.rgba(C.WOOD))
    d.rectangle((0, 10, w, 16), fill=C.rgba(C.mix(C.WOOD, C.GOLD, 0.35)))
    d.line((0, 10, w, 10), fill=C.rgba(C.GOLD_LIGHT), width=1)
    d.line((0, 32, w, 32), fill=C.rgba(C.WOOD_DARK), width=2)
    for x in range(0, w, 64):
        d.line((x + 20, 20, x + 44, 20), fill=C.rgba(C.WOOD_DARK, 120), width=1)
    return img


# ---------------------------------------------------------------- comics
def comic_frame(img, w, h):
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, w * S.SS - 1, h * S.SS - 1), outline=(24, 18, 14, 255), width=8 * S.SS)
    d.rectangle((8 * S.SS, 8 * S.SS, w * S.SS - 9 * S.SS, h * S.SS - 9 * S.SS), outline=C.rgba(C.PAPER), width=3 * S.SS)


@paints("Comic1.png")
def comic_one(w, h):
    # Night: a traveller reaches an old pagoda where a lantern burns.
    img = night_garden(w, h, 31)
    W, H = w * S.SS, h * S.SS
    d = ImageDraw.Draw(img)
    S.lantern(d, W * 0.36, H * 0.48, 40 * S.SS)
    S.glow(img, W * 0.36, H * 0.48, 110 * S.SS, (255, 190, 100), 0.55)
    d = ImageDraw.Draw(img)
    # The third page covers this page's lower right corner: the traveller walks in left of it.
    d.polygon([(W * 0.3, H), (W * 0.4, H * 0.8), (W * 0.46, H * 0.8), (W * 0.62, H)], fill=(90, 80, 96, 255))
    S.figure(d, W * 0.44, H * 0.92, 150 * S.SS)
    comic_frame(img, w, h)
    return S.finish(img, (w, h))


@paints("Comic2.png")
def comic_two(w, h):
    # Inside: an opened box of tiles pours out light; the greeting is printed on the paper banner
    # below it (the game prints it centred near (223, 369) of this page, turned by 0.235 rad).
    img = S.canvas(w, h, [(0, (70, 34, 40)), (1, (34, 18, 22))])
    W, H = w * S.SS, h * S.SS
    bx, by = W * 0.5, H * 0.52
    S.glow(img, bx, by, 300 * S.SS, (255, 220, 140), 0.9)
    with C.overlay(img) as d:
        for k in range(11):
            a = math.radians(200 + k * 14)
            d.polygon([(bx, by), (bx + math.cos(a - 0.05) * W, by + math.sin(a - 0.05) * W),
                       (bx + math.cos(a + 0.05) * W, by + math.sin(a + 0.05) * W)], fill=(255, 230, 170, 34))
    d = ImageDraw.Draw(img)
    d.polygon([(bx - W * 0.22, by), (bx + W * 0.22, by), (bx + W * 0.19, by + H * 0.14), (bx - W * 0.19, by + H * 0.14)], fill=C.rgba(C.LACQUER))
    d.polygon([(bx - W * 0.24, by), (bx + W * 0.24, by), (bx + W * 0.3, by - H * 0.06), (bx - W * 0.3, by - H * 0.06)], fill=C.rgba(C.LACQUER_DARK))
    d.line((bx - W * 0.2, by + H * 0.06, bx + W * 0.2, by + H * 0.06), fill=C.rgba(C.GOLD), width=3 * S.SS)
    atlas = T.build_atlas("1")
    rng = random.Random(5)
    for k in range(8):
        tile = T.compose_tile(atlas, rng.randrange(42), 42)
        tile = tile.resize((int(tile.width * 1.2 * S.SS / 2), int(tile.height * 1.2 * S.SS / 2)), Image.LANCZOS)
        tile = tile.rotate(rng.uniform(-35, 35), expand=True, resample=Image.BICUBIC)
        x = bx + (k - 3.5) * W * 0.11 - tile.width / 2
        y = by - H * (0.16 + 0.2 * math.sin((k + 0.5) / 8 * math.pi)) - tile.height / 2
        img.alpha_composite(tile, (int(x), int(y)))
    banner = Image.new("RGBA", (int(440 * S.SS), int(100 * S.SS)), (0, 0, 0, 0))
    bd = ImageDraw.Draw(banner)
    bd.rounded_rectangle((0, 0, banner.width - 1, banner.height - 1), radius=14 * S.SS, fill=C.rgba(C.PAPER, 240),
                         outline=C.rgba(C.GOLD), width=4 * S.SS)
    lattice_band(bd, 20 * S.SS, 8 * S.SS, banner.width - 20 * S.SS, 14 * S.SS, C.rgba(C.LACQUER, 120), step=14 * S.SS, width=S.SS)
    banner = banner.rotate(math.degrees(0.235), expand=True, resample=Image.BICUBIC)
    img.alpha_composite(banner, (int(223 * S.SS - banner.width / 2), int(376 * S.SS - banner.height / 2)))
    comic_frame(img, w, h)
    return S.finish(img, (w, h))


@paints("Comic3.png")
def comic_three(w, h):
    # Morning: the traveller sets out on a road past six lands.
    img = S.canvas(w, h, [(0, (246, 206, 170)), (0.5, (250, 236, 210)), (1, (200, 210, 180))])
    W, H = w * S.SS, h * S.SS
    S.glow(img, W * 0.8, H * 0.3, 200 * S.SS, (255, 240, 200), 0.8)
    S.ridge(img, H * 0.55, 50 * S.SS, (170, 190, 160), 41, 255)
    S.mist(img, H * 0.58, 30 * S.SS, 90)
    S.ridge(img, H * 0.72, 30 * S.SS, (120, 160, 120), 42, 255)
    d = ImageDraw.Draw(img)
    d.polygon([(W * 0.05, H), (W * 0.45, H * 0.62), (W * 0.52, H * 0.62), (W * 0.35, H)], fill=(220, 200, 160, 255))
    for k in range(6):
        x, y = W * (0.5 + 0.075 * k), H * (0.5 - 0.03 * k)
        d.ellipse((x - 26 * S.SS, y - 26 * S.SS, x + 26 * S.SS, y + 26 * S.SS), fill=C.rgba(C.IVORY), outline=C.rgba(C.GOLD), width=3 * S.SS)
        draw_emblem(d, img, "pack%d" % (k + 1), x, y, 26 * S.SS, C.rgba(C.INK), S.SS)
    S.figure(d, W * 0.22, H * 0.92, 150 * S.SS)
    comic_frame(img, w, h)
    return S.finish(img, (w, h))


@paints("Comic_finish.jpg")
def comic_finish(w, h):
    # The end of the road: lanterns rise over the six lands at dawn.
    img = night_garden(w, h, 51)
    W, H = w * S.SS, h * S.SS
    S.glow(img, W * 0.5, H * 0.9, 600 * S.SS, (255, 190, 120), 0.6)
    d = ImageDraw.Draw(img)
    rng = random.Random(52)
    for _ in range(22):
        x, y, s = rng.uniform(0.05, 0.95) * W, rng.uniform(0.1, 0.7) * H, rng.uniform(18, 40) * S.SS
        S.glow(img, x, y, s * 2.2, (255, 180, 90), 0.35)
        S.lantern(ImageDraw.Draw(img), x, y, s, C.LACQUER if rng.random() < 0.7 else C.GOLD)
    d = ImageDraw.Draw(img)
    for k in range(6):
        x, y = W * (0.2 + 0.12 * k), H * 0.68
        d.ellipse((x - 32 * S.SS, y - 32 * S.SS, x + 32 * S.SS, y + 32 * S.SS), fill=C.rgba(C.IVORY, 235), outline=C.rgba(C.GOLD), width=3 * S.SS)
        draw_emblem(d, img, "pack%d" % (k + 1), x, y, 32 * S.SS, C.rgba(C.INK), S.SS)
    S.vignette(img, 0.4)
    return S.finish(img, (w, h))


# ---------------------------------------------------------------- options
@paints("Credits_button.png")
def credits_button(w, h):
    return wide_button(w // 5, h, C.PLUM, icon_scroll)


@paints("Options_button.png")
def options_toggle(w, h):
    size = h
    base = G.plaque(size, size, C.IVORY_SHADE, border=C.GOLD, radius=7)
    strip = five(base)
    tick = C.supersample((size, size), SSX, lambda img, f: ImageDraw.Draw(img).line(
        [(7 * f, 17 * f), (14 * f, 25 * f), (27 * f, 8 * f)], fill=C.rgba(C.LACQUER), width=4 * f, joint="curve"))
    strip.paste(tick, (3 * size, 0))  # frame 3 is the tick, drawn over the box when checked
    return strip


@paints("sound_slider.png")
def sound_slider(w, h):
    fw = w // 2
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    track = Image.new("RGBA", (fw, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(track)
    d.rounded_rectangle((0, 2, fw - 1, h - 3), radius=(h - 4) // 2, fill=(20, 26, 30, 200), outline=C.rgba(C.GOLD), width=2)
    fill = Image.new("RGBA", (fw, h), (0, 0, 0, 0))
    f2 = ImageDraw.Draw(fill)
    f2.rounded_rectangle((0, 2, fw - 1, h - 3), radius=(h - 4) // 2, fill=C.rgba(C.JADE_LIGHT), outline=C.rgba(C.GOLD_LIGHT), width=2)
    f2.line((8, 6, fw - 9, 6), fill=(255, 255, 255, 110), width=2)
    img.alpha_composite(track, (0, 0))
    img.alpha_composite(fill, (fw, 0))
    return img


@paints("Runner_button.png")
def runner(w, h):
    def paint(img, f):
        d = ImageDraw.Draw(img)
        d.rounded_rectangle((2 * f, 3 * f, w * f - 2 * f, h * f - f), radius=7 * f, fill=(0, 0, 0, 90))
        d.rounded_rectangle((f, f, w * f - 3 * f, h * f - 4 * f), radius=7 * f, fill=C.rgba(C.LACQUER), outline=C.rgba(C.GOLD), width=2 * f)
        for k in (-1, 0, 1):
            x = w * f / 2 - f + k * 5 * f
            d.line((x, 10 * f, x, h * f - 13 * f), fill=C.rgba(C.GOLD_LIGHT), width=f)
    return C.supersample((w, h), SSX, paint)


# ---------------------------------------------------------------- particle textures
@paints("blossom.png")
def blossom_texture(w, h):
    return C.supersample((w, h), SSX, lambda img, f: S.blossom(ImageDraw.Draw(img), w * f / 2, h * f / 2, w * f * 0.42, (255, 255, 255)))


@paints("lantern.png")
def lantern_texture(w, h):
    img = soft_glow(w, h, (255, 255, 255), "ellipse", 0.12)
    core = C.supersample((w, h), SSX, lambda im, f: ImageDraw.Draw(im).ellipse((w * f * 0.34, w * f * 0.3, w * f * 0.66, w * f * 0.72),
                                                                                  fill=(255, 255, 255, 255)))
    img.alpha_composite(core)
    return img


@paints("firefly.png")
def firefly_texture(w, h):
    return star_burst(w, (255, 255, 255), rays=8)


# ---------------------------------------------------------------- store
STORE_ICONS = {"Bonus": (C.LACQUER, G.icon_shuffle), "Skill": (C.TEAL, G.icon_shade)}


def store_icon(w, h, name):
    kind = "Bonus" if name.startswith("Bonus") else "Skill"
    face, icon = STORE_ICONS[kind]
    tail = name.split("_", 1)[1].split(".")[0]
    if tail in ("Slot",):
        btn = G.round_button(h, C.WOOD, lambda d, s, f: d.ellipse((s * 0.28, s * 0.28, s * 0.72, s * 0.72), outline=G.INK_WHITE, width=int(3 * f)))
    elif tail.lower() == "end":
        btn = G.round_button(h, C.mix(face, (90, 90, 90), 0.6), icon_tick)
    else:
        level = int(tail)
        btn = G.round_button(h, C.mix(face, C.GOLD, 0.15 * (level - 1)), lambda d, s, f: icon(d, s, f))
        with C.overlay(btn) as d:
            for k in range(level):
                x = h / 2 + (k - (level - 1) / 2) * 9
                d.ellipse((x - 3, h - 15, x + 3, h - 9), fill=C.rgba(C.GOLD_LIGHT))
    return five(btn)


@paints("Bonus_01.png", "Bonus_02.png", "Bonus_03.png", "Bonus_04.png", "Bonus_Slot.png", "Bonus_end.png",
        "Skill_01.png", "Skill_02.png", "Skill_03.png", "Skill_04.png", "Skill_Slot.png", "Skill_End.png")
def store_button(w, h, name=None):
    return store_icon(w, h, name)


@paints(*["Bonus1_%d.png" % i for i in range(1, 5)] + ["Skill1_%d.png" % i for i in range(1, 5)]
        + ["Skill2_%d.png" % i for i in range(1, 5)] + ["Skill3.png", "Skill4.png"])
def store_label(w, h, name=None):
    # A small badge in the button's lower right corner: the improvement's rank as gold pips.
    stem = name.split(".")[0]
    level = int(stem.split("_")[1]) if "_" in stem else 1
    hue = {"Bonus1": C.LACQUER, "Skill1": C.TEAL, "Skill2": C.PLUM, "Skill3": C.JADE, "Skill4": C.INK}[stem.split("_")[0]]

    def paint(img, f):
        d = ImageDraw.Draw(img)
        cx, cy, r = w * f * 0.76, h * f * 0.76, w * f * 0.2
        d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=C.rgba(hue), outline=C.rgba(C.GOLD), width=2 * f)
        for k in range(level):
            a = math.radians(-90 + k * 360 / max(1, level))
            x, y = cx + math.cos(a) * r * 0.5 * (level > 1), cy + math.sin(a) * r * 0.5 * (level > 1)
            d.ellipse((x - 2.5 * f, y - 2.5 * f, x + 2.5 * f, y + 2.5 * f), fill=C.rgba(C.GOLD_LIGHT))
    return C.supersample((w, h), SSX, paint)


# ---------------------------------------------------------------- the whole set
def repository_folder(stage, repository):
    return os.path.join(stage, "main" if repository == "." else repository)


def paint(row):
    name = row["name"]
    fn = PAINTERS.get(name)
    if fn is None:
        raise SystemExit("no painter for %s" % name)
    if "name" in inspect.signature(fn).parameters:
        return fn(row["width"], row["height"], name=name)
    return fn(row["width"], row["height"])


def save(image, row, stage):
    if image.size != (row["width"], row["height"]):
        raise SystemExit("%s is %dx%d, the table says %dx%d" % (row["name"], image.width, image.height, row["width"], row["height"]))
    path = os.path.join(repository_folder(stage, row["repository"]), row["name"])
    if row["name"].endswith(".jpg"):
        C.save_jpg(image, path)
    else:
        C.save_png(image, path)


def _paint_rows(job):
    stage, rows = job
    atlas = T.build_atlas("1")
    levels = os.path.join(stage, "XML/levels")
    for row in rows:
        name = row["name"]
        _PAINTING[0] = name
        if name.startswith("bgnd/Levels/"):
            pack, level = name[len("bgnd/Levels/"):-4].split("/")
            image = level_thumbnail(os.path.join(levels, "pk%slv%s.xml" % (pack, level)), atlas, name)
        else:
            image = paint(row)
        save(image, row, stage)
    _PAINTING[0] = None
    return len(rows), dict(ICONS)


# The tile generator makes the tile sets' carousel pictures beside their atlases; they are checked here.
MADE_ELSEWHERE = {"data/tiles"}


def generate(stage, workers=4):
    """Paints every picture of the table; the work is shared among a few processes (each picture
    depends only on its own row, so the output is the same however it is shared)."""
    rows = read_manifest()
    for row in [row for row in rows if row["repository"] in MADE_ELSEWHERE]:
        with Image.open(os.path.join(stage, row["repository"], row["name"])) as made:
            if made.size != (row["width"], row["height"]):
                raise SystemExit("%s is %dx%d, the table says %dx%d" % ((row["name"],) + made.size + (row["width"], row["height"])))
        rows.remove(row)
    big = [row for row in rows if row["width"] * row["height"] >= 300000 or row["name"].endswith("_back.png")]
    rest = [row for row in rows if row not in big]
    jobs = [(stage, big[k::workers] + rest[k::workers]) for k in range(workers)]
    # Fresh interpreters, not forks: the build encodes sounds in another thread meanwhile, and a
    # fork taken while that thread holds a lock could hang the child.
    with ProcessPoolExecutor(max_workers=workers, mp_context=multiprocessing.get_context("spawn")) as pool:
        results = list(pool.map(_paint_rows, jobs))
    done = sum(count for count, _ in results)
    if done != len(rows):
        raise SystemExit("painted %d of %d pictures" % (done, len(rows)))
    for _, icons in results:
        ICONS.update(icons)
    return dict(ICONS)


def write_icons(icons, path):
    """The icons of the button pictures, one a line: name, then left, top, right and bottom as
    fractions of one frame."""
    C.write_text(path, "".join("%s\t%.4f\t%.4f\t%.4f\t%.4f\n" % ((name,) + box) for name, box in sorted(icons.items())))


if __name__ == "__main__":
    generate(sys.argv[1])
