"""Pictures of the board, the in-game side panel and the level editor panel.

Five-frame buttons are strips of five equal frames side by side (normal, hover, pressed,
highlighted, disabled); the progress rings are 5 x 7 sheets whose first 33 cells fill the ring
from empty to full; the multiplier digits are a strip of 20 cells for x1 to x20.
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageEnhance, ImageFilter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as C  # noqa: E402
import gen_tiles as T  # noqa: E402

SS = 4


# ---------------------------------------------------------------- building blocks
def plaque(w, h, base, border=C.GOLD, radius=10, alpha=235):
    def paint(img, f):
        d = ImageDraw.Draw(img)
        grad = C.vertical_gradient((w * f, h * f), C.rgba(C.mix(base, (255, 255, 255), 0.18), alpha),
                                   C.rgba(C.mix(base, (0, 0, 0), 0.25), alpha))
        mask = Image.new("L", grad.size, 0)
        ImageDraw.Draw(mask).rounded_rectangle((0, 0, w * f - 1, h * f - 1), radius=radius * f, fill=255)
        img.paste(grad, (0, 0), mask)
        d.rounded_rectangle((f, f, w * f - 1 - f, h * f - 1 - f), radius=radius * f - f, outline=C.rgba(border), width=2 * f)
        with C.overlay(img) as o:
            o.rounded_rectangle((4 * f, 4 * f, w * f - 1 - 4 * f, h * f - 1 - 4 * f), radius=max(1, radius * f - 4 * f),
                                outline=C.rgba(border, 90), width=f)
    return C.supersample((w, h), SS, paint)


def state_variant(frame, state):
    """Derives the five button states from the normal picture."""
    if state == 0:
        return frame
    if state == 1:
        return ImageEnhance.Brightness(frame).enhance(1.18)
    if state == 2:
        pressed = ImageEnhance.Brightness(frame).enhance(0.82)
        out = Image.new("RGBA", frame.size, (0, 0, 0, 0))
        out.alpha_composite(pressed.resize((frame.width - 2, frame.height - 2), Image.LANCZOS), (1, 2))
        return out
    if state == 3:
        glow = frame.split()[3].filter(ImageFilter.GaussianBlur(max(1, frame.width // 16)))
        halo = Image.new("RGBA", frame.size, C.rgba(C.GOLD_LIGHT))
        halo.putalpha(glow)
        out = Image.new("RGBA", frame.size, (0, 0, 0, 0))
        out.alpha_composite(halo)
        out.alpha_composite(ImageEnhance.Brightness(frame).enhance(1.1))
        return out
    grey = ImageEnhance.Color(frame).enhance(0.1)
    grey = ImageEnhance.Brightness(grey).enhance(0.75)
    grey.putalpha(frame.split()[3].point(lambda a: a * 170 // 255))
    return grey


def five_frames(frame):
    strip = Image.new("RGBA", (frame.width * 5, frame.height), (0, 0, 0, 0))
    for state in range(5):
        strip.alpha_composite(state_variant(frame, state), (state * frame.width, 0))
    return strip


def round_button(size, face, icon_painter):
    """A lacquered round button with a gold rim; the icon is painted in white ink."""
    def paint(img, f):
        d = ImageDraw.Draw(img)
        s = size * f
        d.ellipse((f, 2 * f, s - f, s - 1), fill=(20, 12, 8, 110))
        d.ellipse((f, f, s - 2 * f, s - 2 * f), fill=C.rgba(C.GOLD))
        d.ellipse((4 * f, 4 * f, s - 5 * f, s - 5 * f), fill=C.rgba(face))
        with C.overlay(img) as o:
            o.ellipse((8 * f, 6 * f, s - 9 * f, s * 0.5), fill=(255, 255, 255, 34))
        with C.overlay(img) as o:
            icon_painter(o, s, f)
    return C.supersample((size, size), SS, paint)


def rect_button(w, h, face, icon_painter):
    def paint(img, f):
        d = ImageDraw.Draw(img)
        d.rounded_rectangle((f, 2 * f, w * f - f, h * f - 1), radius=9 * f, fill=(20, 12, 8, 110))
        d.rounded_rectangle((f, f, w * f - 2 * f, h * f - 2 * f), radius=9 * f, fill=C.rgba(C.GOLD))
        d.rounded_rectangle((3 * f, 3 * f, w * f - 4 * f, h * f - 4 * f), radius=7 * f, fill=C.rgba(face))
        with C.overlay(img) as o:
            o.rounded_rectangle((5 * f, 4 * f, w * f - 6 * f, h * f * 0.5), radius=5 * f, fill=(255, 255, 255, 36))
        with C.overlay(img) as o:
            icon_painter(o, (w * f, h * f), f)
    return C.supersample((w, h), SS, paint)


INK_WHITE = (250, 244, 228, 255)


def icon_menu(d, s, f):
    for i in range(3):
        y = s * (0.36 + 0.14 * i)
        d.rounded_rectangle((s * 0.3, y - 2.2 * f, s * 0.7, y + 2.2 * f), radius=2 * f, fill=INK_WHITE)


def icon_replay(d, size, f):
    w, h = size
    cx, cy, r = w / 2, h / 2, h * 0.27
    d.arc((cx - r, cy - r, cx + r, cy + r), 40, 330, fill=INK_WHITE, width=int(3.2 * f))
    a = math.radians(40)
    tip = (cx + r * math.cos(a), cy + r * math.sin(a))
    d.polygon([(tip[0] + 5 * f, tip[1] - 7 * f), (tip[0] - 6 * f, tip[1] - 3 * f), (tip[0] + 4 * f, tip[1] + 5 * f)], fill=INK_WHITE)


def icon_options(d, size, f):
    w, h = size
    cx, cy, r = w / 2, h / 2, h * 0.26
    for k in range(8):
        a = k * math.pi / 4
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        d.ellipse((x - 3.4 * f, y - 3.4 * f, x + 3.4 * f, y + 3.4 * f), fill=INK_WHITE)
    d.ellipse((cx - r * 0.95, cy - r * 0.95, cx + r * 0.95, cy + r * 0.95), fill=INK_WHITE)
    d.ellipse((cx - r * 0.4, cy - r * 0.4, cx + r * 0.4, cy + r * 0.4), fill=C.rgba(C.JADE_DARK))


def icon_home(d, size, f):
    w, h = size
    cx, cy = w / 2, h / 2
    # A small pagoda roof over a house.
    d.polygon([(cx - 13 * f, cy - 1 * f), (cx, cy - 11 * f), (cx + 13 * f, cy - 1 * f), (cx + 9 * f, cy - 3 * f),
               (cx, cy - 8 * f), (cx - 9 * f, cy - 3 * f)], fill=INK_WHITE)
    d.rectangle((cx - 8 * f, cy - 2 * f, cx + 8 * f, cy + 10 * f), fill=INK_WHITE)
    d.rectangle((cx - 2.5 * f, cy + 3 * f, cx + 2.5 * f, cy + 10 * f), fill=C.rgba(C.JADE_DARK))


def icon_help(d, size, f):
    w, h = size if isinstance(size, tuple) else (size, size)
    fnt = C.font(C.SERIF_BOLD, int(h * 0.62))
    d.text((w / 2, h / 2 + f), "?", font=fnt, fill=INK_WHITE, anchor="mm")


def icon_shade(d, s, f):
    # Two tiles, the back one shaded: the ability that shades the tiles you cannot take.
    for dx, dy, shaded in ((-0.12, -0.1, True), (0.1, 0.08, False)):
        x0, y0 = s * (0.24 + dx), s * (0.2 + dy)
        x1, y1 = x0 + s * 0.44, y0 + s * 0.58
        d.rounded_rectangle((x0, y0, x1, y1), radius=4 * f, fill=C.rgba(C.IVORY), outline=C.rgba(C.GOLD), width=2 * f)
        if shaded:
            d.rounded_rectangle((x0, y0, x1, y1), radius=4 * f, fill=(24, 30, 48, 170))
        else:
            d.ellipse((x0 + s * 0.09, y0 + s * 0.15, x1 - s * 0.09, y1 - s * 0.15), outline=C.rgba(C.LACQUER), width=3 * f)


def icon_shuffle(d, s, f):
    cx, cy, r = s / 2, s / 2, s * 0.22
    for start, end, angle in ((200, 340, 340), (20, 160, 160)):
        d.arc((cx - r, cy - r, cx + r, cy + r), start, end, fill=INK_WHITE, width=int(3.5 * f))
        a = math.radians(angle)
        tip = (cx + r * math.cos(a), cy + r * math.sin(a))
        side = 1 if angle > 180 else -1
        d.polygon([(tip[0] + 6 * f * side, tip[1] - 1 * f * side), (tip[0] - 3 * f * side, tip[1] - 6 * f * side),
                   (tip[0] - 2 * f * side, tip[1] + 6 * f * side)], fill=INK_WHITE)


def icon_only(size, painter, plate=None):
    def paint(img, f):
        d = ImageDraw.Draw(img)
        if plate:
            d.ellipse((f, f, size * f - 2 * f, size * f - 2 * f), fill=C.rgba(plate))
        painter(d, size * f, f)
    return C.supersample((size, size), SS, paint)


def ring_sheet(cell, width, colour, track, frames=33, cols=5, rows=7):
    sheet = Image.new("RGBA", (cell * cols, cell * rows), (0, 0, 0, 0))
    for k in range(frames):
        fill = k / (frames - 1)

        def paint(img, f, fill=fill):
            d = ImageDraw.Draw(img)
            m = 2 * f
            box = (m, m, cell * f - m, cell * f - m)
            d.ellipse(box, outline=C.rgba(track, 200), width=width * f)
            if fill > 0:
                d.arc(box, -90, -90 + 360 * fill, fill=C.rgba(colour), width=width * f)
                with C.overlay(img) as o:
                    o.arc((box[0] + width * f * 0.3, box[1] + width * f * 0.3, box[2] - width * f * 0.3, box[3] - width * f * 0.3),
                          -90, -90 + 360 * fill, fill=(255, 255, 255, 70), width=max(1, int(width * f * 0.25)))
        sheet.alpha_composite(C.supersample((cell, cell), SS, paint), ((k % cols) * cell, (k // cols) * cell))
    return sheet


def digits_strip(cell_w, cell_h, fill, stroke):
    strip = Image.new("RGBA", (cell_w * 20, cell_h), (0, 0, 0, 0))
    fnt = C.font(C.SANS_BOLD, int(cell_h * 0.78))
    for i in range(20):
        cell = Image.new("RGBA", (cell_w, cell_h), (0, 0, 0, 0))
        d = ImageDraw.Draw(cell)
        d.text((cell_w / 2, cell_h / 2), "x%d" % (i + 1), font=fnt, fill=fill, anchor="mm", stroke_width=2, stroke_fill=stroke)
        strip.alpha_composite(cell, (i * cell_w, 0))
    return strip


# ---------------------------------------------------------------- board
def selection_frame():
    w, h = 2 * T.LAYER_X + T.SIZE_X, T.SIZE_Y

    def paint(img, f):
        d = ImageDraw.Draw(img)
        d.rounded_rectangle((f, f, w * f - 2 * f, h * f - 2 * f), radius=8 * f, outline=C.rgba(C.GOLD_LIGHT), width=3 * f)
        d.rounded_rectangle((4 * f, 4 * f, w * f - 5 * f, h * f - 5 * f), radius=6 * f, outline=C.rgba(C.GOLD, 170), width=f)
    frame = C.supersample((w, h), SS, paint)
    glow = frame.split()[3].filter(ImageFilter.GaussianBlur(2))
    halo = Image.new("RGBA", frame.size, (255, 226, 140, 0))
    halo.putalpha(glow)
    out = Image.new("RGBA", frame.size, (0, 0, 0, 0))
    out.alpha_composite(halo)
    out.alpha_composite(frame)
    return out


def hint_frame():
    w, h = 6 * T.LAYER_X + T.SIZE_X, 4 * T.LAYER_Y + T.SIZE_Y

    def paint(img, f):
        d = ImageDraw.Draw(img)
        for k, a in ((0, 60), (2, 120), (4, 220)):
            d.rounded_rectangle(((3 + k) * f, (3 + k) * f, (w - 3 - k) * f, (h - 3 - k) * f), radius=(12 - k) * f,
                                outline=C.rgba(C.JADE_LIGHT, a), width=2 * f)
    return C.supersample((w, h), SS, paint)


# ---------------------------------------------------------------- side panel
def band(width, height, left_cut):
    """The top band: a dark lacquer board with a gold rim and a cloud pattern; left_cut for the left part."""
    def paint(img, f):
        d = ImageDraw.Draw(img)
        w, h = width * f, height * f
        # The band's lower corner is cut on the side that faces the middle of the screen.
        if left_cut:
            shape = [(0, 0), (w, 0), (w, h * 0.55), (w - 34 * f, h), (0, h)]
        else:
            shape = [(0, 0), (w, 0), (w, h), (34 * f, h), (0, h * 0.55)]
        d.polygon([(x, y + 3 * f) for x, y in shape], fill=(10, 8, 6, 100))
        d.polygon(shape, fill=C.rgba(C.JADE_DARK, 240))
        d.line(shape + [shape[0]], fill=C.rgba(C.GOLD), width=2 * f)
        # Cloud scrolls along the band.
        with C.overlay(img) as o:
            for i in range(int(width / 60) + 1):
                cx, cy = (30 + 60 * i) * f, h * 0.42
                o.arc((cx - 9 * f, cy - 9 * f, cx + 9 * f, cy + 9 * f), 180, 360, fill=C.rgba(C.JADE_LIGHT, 70), width=f * 2)
                o.arc((cx + 3 * f, cy - 6 * f, cx + 15 * f, cy + 6 * f), 180, 20, fill=C.rgba(C.JADE_LIGHT, 70), width=f * 2)
    return C.supersample((width, height), SS, paint)


def counter_plaque(w, h, icon):
    img = plaque(w, h, C.LACQUER, radius=9)
    d = ImageDraw.Draw(img)
    cx, cy = w - 14, h // 2
    if icon == "coin":
        d.ellipse((cx - 8, cy - 8, cx + 8, cy + 8), fill=C.rgba(C.GOLD_LIGHT), outline=C.rgba(C.GOLD), width=2)
        d.rectangle((cx - 2, cy - 2, cx + 2, cy + 2), fill=C.rgba(C.LACQUER))
    elif icon == "step":
        d.rounded_rectangle((cx - 7, cy - 9, cx + 7, cy + 9), radius=3, fill=C.rgba(C.IVORY), outline=C.rgba(C.GOLD), width=1)
        with C.overlay(img) as o:
            o.rounded_rectangle((cx - 4, cy - 6, cx + 10, cy + 12), radius=3, fill=None, outline=C.rgba(C.IVORY, 180), width=1)
    elif icon == "time":
        d.ellipse((cx - 8, cy - 8, cx + 8, cy + 8), outline=C.rgba(C.IVORY), width=2)
        d.line((cx, cy, cx, cy - 5), fill=C.rgba(C.IVORY), width=2)
        d.line((cx, cy, cx + 4, cy + 2), fill=C.rgba(C.IVORY), width=2)
    elif icon == "special":
        d.rounded_rectangle((cx - 7, cy - 9, cx + 7, cy + 9), radius=3, fill=(252, 226, 218, 255), outline=C.rgba(C.LACQUER_DARK), width=2)
    return img


def slots_back():
    w, h = 230, 300

    def paint(img, f):
        d = ImageDraw.Draw(img)
        # A quarter moon of lacquer in the bottom-left corner (the right corner is the mirror).
        r = 215 * f
        d.ellipse((-r + 4 * f, h * f - r - 150 * f + 4 * f, r + 4 * f, h * f + r - 150 * f + 4 * f), fill=(10, 8, 6, 90))
        d.ellipse((-r, h * f - r - 150 * f, r, h * f + r - 150 * f), fill=C.rgba(C.JADE_DARK, 235),
                  outline=C.rgba(C.GOLD), width=3 * f)
        with C.overlay(img) as o:
            o.ellipse((-r + 12 * f, h * f - r - 150 * f + 12 * f, r - 12 * f, h * f + r - 150 * f - 12 * f),
                      outline=C.rgba(C.GOLD, 90), width=f)
    return C.supersample((w, h), SS, paint)


def slot_socket(colour):
    size = 96

    def paint(img, f):
        d = ImageDraw.Draw(img)
        s = size * f
        d.ellipse((3 * f, 5 * f, s - 3 * f, s - f), fill=(10, 8, 6, 110))
        d.ellipse((2 * f, 2 * f, s - 4 * f, s - 4 * f), fill=C.rgba(C.WOOD_DARK), outline=C.rgba(C.GOLD), width=3 * f)
        with C.overlay(img) as o:
            o.ellipse((12 * f, 12 * f, s - 14 * f, s - 14 * f), outline=C.rgba(colour, 200), width=2 * f)
    return C.supersample((size, size), SS, paint)


def full_ring(size):
    def paint(img, f):
        d = ImageDraw.Draw(img)
        d.ellipse((2 * f, 2 * f, size * f - 2 * f, size * f - 2 * f), outline=C.rgba(C.GOLD_LIGHT), width=7 * f)
    ring = C.supersample((size, size), SS, paint)
    glow = ring.split()[3].filter(ImageFilter.GaussianBlur(3))
    out = Image.new("RGBA", ring.size, (0, 0, 0, 0))
    halo = Image.new("RGBA", ring.size, (255, 240, 190, 0))
    halo.putalpha(glow)
    out.alpha_composite(halo)
    out.alpha_composite(ring)
    return out


def menu_back():
    w, h = 78, 226
    img = plaque(w, h, C.JADE_DARK, radius=14)
    d = ImageDraw.Draw(img)
    d.rectangle((w // 2 - 12, 0, w // 2 + 12, 4), fill=C.rgba(C.GOLD))
    return img


def multiplier_green():
    """The flash sprite of the multiplier: a soft green glow (its colour carries the flash alpha)."""
    w, h = 48, 32
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).rounded_rectangle((8, 8, w - 9, h - 9), radius=8, fill=255)
    glow = Image.new("RGBA", (w, h), (150, 235, 160, 0))
    glow.putalpha(mask.filter(ImageFilter.GaussianBlur(4)))
    return glow


# ---------------------------------------------------------------- level editor
def editor_button(size, face, icon):
    return five_frames(round_button(size, face, icon))


def icon_save(d, s, f):
    # A scroll receiving an arrow: the layout is written down.
    d.rounded_rectangle((s * 0.3, s * 0.52, s * 0.7, s * 0.72), radius=2 * f, outline=INK_WHITE, width=int(2.5 * f))
    d.line((s * 0.5, s * 0.24, s * 0.5, s * 0.54), fill=INK_WHITE, width=int(3 * f))
    d.polygon([(s * 0.4, s * 0.44), (s * 0.6, s * 0.44), (s * 0.5, s * 0.56)], fill=INK_WHITE)


def icon_load(d, s, f):
    # An open folder.
    d.polygon([(s * 0.27, s * 0.33), (s * 0.43, s * 0.33), (s * 0.47, s * 0.38), (s * 0.73, s * 0.38),
               (s * 0.73, s * 0.7), (s * 0.27, s * 0.7)], outline=INK_WHITE, fill=None, width=int(2.5 * f))
    d.polygon([(s * 0.3, s * 0.48), (s * 0.78, s * 0.48), (s * 0.7, s * 0.7), (s * 0.27, s * 0.7)], fill=INK_WHITE)


def icon_clear(d, s, f):
    for a, b in (((0.34, 0.34), (0.66, 0.66)), ((0.66, 0.34), (0.34, 0.66))):
        d.line((s * a[0], s * a[1], s * b[0], s * b[1]), fill=INK_WHITE, width=int(4 * f))


def arrow_button(size, up):
    def painter(d, s, f):
        if up:
            d.polygon([(s * 0.5, s * 0.28), (s * 0.74, s * 0.66), (s * 0.26, s * 0.66)], fill=INK_WHITE)
        else:
            d.polygon([(s * 0.5, s * 0.72), (s * 0.74, s * 0.34), (s * 0.26, s * 0.34)], fill=INK_WHITE)
    return five_frames(round_button(size, C.TEAL, painter))


def brush_button(size, kind):
    body = {"normal": 42, "bonus": 43, "special": 44}[kind]
    cell = T.cell_of(T.build_atlas("2"), body)
    btn = round_button(size, C.JADE_DARK, lambda d, s, f: None)
    icon = cell.resize((int(size * 0.55), int(size * 0.55 * cell.height / cell.width)), Image.LANCZOS)
    btn.alpha_composite(icon, ((size - icon.width) // 2, (size - icon.height) // 2))
    return five_frames(btn)


def editor_tile(kind):
    w, h = T.SIZE_X, T.SIZE_Y

    def paint(img, f):
        d = ImageDraw.Draw(img)
        if kind == "free":
            d.rounded_rectangle((f, f, w * f - 2 * f, h * f - 2 * f), radius=6 * f, fill=C.rgba(C.IVORY, 230),
                                outline=C.rgba(C.JADE), width=2 * f)
            fnt = C.font(C.SERIF_BOLD, int(h * f * 0.5))
            d.text((w * f / 2, h * f / 2), "?", font=fnt, fill=C.rgba(C.JADE), anchor="mm")
        else:
            d.rounded_rectangle((f, f, w * f - 2 * f, h * f - 2 * f), radius=6 * f, fill=C.rgba(C.IVORY, 70),
                                outline=C.rgba(C.IVORY, 220), width=2 * f)
    return C.supersample((w, h), SS, paint)


def checkbox():
    size = 20
    base = plaque(size, size, C.IVORY_SHADE, border=C.WOOD, radius=4)
    strip = five_frames(base)
    # Frame 3 is the tick, drawn over the base frame when the box is checked.
    tick = Image.new("RGBA", (size, size), (0, 0, 0, 0))

    def paint(img, f):
        ImageDraw.Draw(img).line([(4 * f, 10 * f), (8 * f, 15 * f), (16 * f, 4 * f)], fill=C.rgba(C.LACQUER), width=3 * f, joint="curve")
    tick = C.supersample((size, size), SS, paint)
    frame3 = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    frame3.alpha_composite(tick)
    strip.paste(frame3, (3 * size, 0))
    return strip


def small_icon(kind):
    size = 40

    def paint(img, f):
        d = ImageDraw.Draw(img)
        s = size * f
        if kind == "money":
            d.ellipse((4 * f, 4 * f, s - 4 * f, s - 4 * f), fill=C.rgba(C.GOLD_LIGHT), outline=C.rgba(C.GOLD), width=3 * f)
            d.rectangle((s / 2 - 5 * f, s / 2 - 5 * f, s / 2 + 5 * f, s / 2 + 5 * f), fill=C.rgba(C.LACQUER))
        elif kind == "time":
            d.ellipse((4 * f, 4 * f, s - 4 * f, s - 4 * f), fill=C.rgba(C.IVORY), outline=C.rgba(C.INK), width=3 * f)
            d.line((s / 2, s / 2, s / 2, s * 0.22), fill=C.rgba(C.INK), width=3 * f)
            d.line((s / 2, s / 2, s * 0.7, s * 0.6), fill=C.rgba(C.INK), width=3 * f)
        else:  # walk: two footprints
            for x, y in ((0.33, 0.56), (0.65, 0.3)):
                d.ellipse((s * (x - 0.13), s * (y - 0.2), s * (x + 0.13), s * (y + 0.14)), fill=C.rgba(C.JADE_DARK))
                d.ellipse((s * (x - 0.09), s * (y + 0.18), s * (x + 0.09), s * (y + 0.32)), fill=C.rgba(C.JADE_DARK))
    return C.supersample((size, size), SS, paint)


def editor_back():
    w, h = 220, 1024
    img = C.vertical_gradient((w, h), C.rgba(C.JADE_DARK, 240), C.rgba(C.mix(C.JADE_DARK, (0, 0, 0), 0.4), 240))
    d = ImageDraw.Draw(img)
    d.line((w - 3, 0, w - 3, h), fill=C.rgba(C.GOLD), width=3)
    return img


def bubble():
    w, h = 300, 350
    return plaque(w, h, C.PAPER, border=C.GOLD, radius=18, alpha=245)


def textbox():
    w, h = 170, 28
    img = plaque(w, h, C.PAPER, border=C.WOOD, radius=6, alpha=250)
    return img


def circle_mark():
    size = 37

    def paint(img, f):
        ImageDraw.Draw(img).ellipse((2 * f, 2 * f, size * f - 3 * f, size * f - 3 * f), outline=C.rgba(C.GOLD_LIGHT), width=3 * f)
    return C.supersample((size, size), SS, paint)


def face_palette():
    """The editor's face palette: faces 0 to 41 as a 9 x 5 sheet of tiles, cell i for face i."""
    atlas = T.build_atlas("2")
    cw, ch = 50, 80
    sheet = Image.new("RGBA", (cw * 9, ch * 5), (0, 0, 0, 0))
    for face in range(42):
        tile = T.compose_tile(atlas, face)
        scale = min((cw - 4) / tile.width, (ch - 4) / tile.height)
        tile = tile.resize((int(tile.width * scale), int(tile.height * scale)), Image.LANCZOS)
        sheet.alpha_composite(tile, ((face % 9) * cw + (cw - tile.width) // 2, (face // 9) * ch + (ch - tile.height) // 2))
    return sheet


# ---------------------------------------------------------------- output
def generate(out_root):
    surfaces = os.path.join(out_root, "data/surfaces")
    btns = os.path.join(out_root, "data/btns")
    editor = os.path.join(out_root, "data/editor")
    buttons = os.path.join(out_root, "data/buttons")

    def put(folder, name, image):
        C.save_png(image, os.path.join(folder, name))

    # Board
    put(surfaces, "Board.png", selection_frame())
    put(surfaces, "board.png", hint_frame())
    # Side panel: backings and strips
    put(surfaces, "Left_back.png", band(560, 66, True))
    put(surfaces, "Right_back.png", band(400, 66, False))
    put(surfaces, "Step_back.png", counter_plaque(92, 30, "step"))
    put(surfaces, "Money.png", counter_plaque(72, 30, "none"))
    put(surfaces, "Time_back.png", counter_plaque(92, 30, "time"))
    put(surfaces, "Special_back.png", counter_plaque(92, 30, "special"))
    put(surfaces, "Slots_back.png", slots_back())
    put(surfaces, "Bonus_Slot1.png", slot_socket(C.GOLD_LIGHT))
    put(surfaces, "Skill_Slot1.png", slot_socket(C.JADE_LIGHT))
    put(surfaces, "Menu_back.png", menu_back())
    put(surfaces, "Multiplier_green.png", multiplier_green())
    put(surfaces, "Multiplier_numbers.png", digits_strip(44, 30, C.rgba(C.PAPER), C.rgba(C.WOOD_DARK)))
    put(surfaces, "Multiplier_numbers_select.png", digits_strip(44, 30, (160, 240, 150, 255), C.rgba(C.JADE_DARK)))
    put(surfaces, "mult_back.png", ring_sheet(66, 6, C.GOLD_LIGHT, C.WOOD_DARK))
    put(surfaces, "Bonus_progres.png", ring_sheet(70, 7, (120, 210, 160), C.WOOD_DARK))
    put(surfaces, "full_bonus_pbar.png", full_ring(70))
    put(surfaces, "Skill3_s.png", icon_only(44, icon_shade))
    put(surfaces, "Bonus1_2s.png", icon_only(44, icon_shuffle))
    # Side panel: five-frame buttons
    put(btns, "GUI_menu_button.png", five_frames(round_button(56, C.LACQUER, icon_menu)))
    put(btns, "Skill_01_small.png", five_frames(round_button(64, C.TEAL, lambda d, s, f: None)))
    put(btns, "Bonus_01_small.png", five_frames(round_button(64, C.LACQUER, lambda d, s, f: None)))
    put(btns, "Replay.png", five_frames(rect_button(64, 40, C.JADE, icon_replay)))
    put(btns, "Options.png", five_frames(rect_button(64, 40, C.JADE, icon_options)))
    put(btns, "MainMenu.png", five_frames(rect_button(64, 40, C.JADE, icon_home)))
    put(btns, "Tutorials.png", five_frames(rect_button(64, 40, C.JADE, icon_help)))
    # Level editor panel
    put(editor, "save_btn.png", editor_button(50, C.JADE, icon_save))
    put(editor, "BTN_load.png", editor_button(50, C.TEAL, icon_load))
    put(editor, "BTN_clear.png", editor_button(50, C.LACQUER, icon_clear))
    put(editor, "lvl_up.png", arrow_button(50, True))
    put(editor, "lvl_dwn.png", arrow_button(50, False))
    put(editor, "normal_btn.png", brush_button(70, "normal"))
    put(editor, "bonus_btn.png", brush_button(70, "bonus"))
    put(editor, "spec_btn.png", brush_button(70, "special"))
    put(editor, "tooltip-bubble.png", bubble())
    put(editor, "editMenuBack.png", editor_back())
    put(editor, "circle.png", circle_mark())
    put(editor, "money.png", small_icon("money"))
    put(editor, "time.png", small_icon("time"))
    put(editor, "walk.png", small_icon("walk"))
    put(editor, "textbox.png", textbox())
    put(editor, "free-chip.png", editor_tile("free"))
    put(editor, "empty-chip.png", editor_tile("empty"))
    put(editor, "face_palette.png", face_palette())
    put(buttons, "BTN_4.png", five_frames(round_button(50, C.JADE_DARK, icon_help)))
    put(buttons, "checkbox.png", checkbox())


if __name__ == "__main__":
    generate(sys.argv[1])
