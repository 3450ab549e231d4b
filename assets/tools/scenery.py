"""Large painted pictures: skies, hills, water and mist built with numpy, and the motifs of the
six rooms (lotus, crane, bamboo, phoenix, cherry tree, dragon) drawn over them. Everything is
painted at twice the size and scaled down, so edges stay soft.
"""
import math
import random

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import common as C

SS = 2


def gradient(w, h, stops):
    """A vertical gradient through (position 0..1, rgb) stops."""
    ys = np.linspace(0.0, 1.0, h)
    out = np.zeros((h, w, 4), dtype=np.uint8)
    pos = [s[0] for s in stops]
    for c in range(3):
        col = np.interp(ys, pos, [s[1][c] for s in stops])
        out[:, :, c] = col[:, None].astype(np.uint8)
    out[:, :, 3] = 255
    return Image.fromarray(out, "RGBA")


def glow(img, cx, cy, radius, rgb, strength=1.0):
    """A soft round light added over the picture (computed only inside its circle)."""
    w, h = img.size
    x0, y0 = max(0, int(cx - radius)), max(0, int(cy - radius))
    x1, y1 = min(w, int(cx + radius) + 1), min(h, int(cy + radius) + 1)
    if x1 <= x0 or y1 <= y0:
        return
    yy, xx = np.mgrid[y0:y1, x0:x1].astype(np.float32)
    d = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2) / radius
    a = np.clip(1.0 - d, 0.0, 1.0) ** 2 * strength
    layer = np.zeros((y1 - y0, x1 - x0, 4), dtype=np.uint8)
    layer[:, :, 0], layer[:, :, 1], layer[:, :, 2] = rgb
    layer[:, :, 3] = (np.clip(a, 0, 1) * 255).astype(np.uint8)
    img.alpha_composite(Image.fromarray(layer, "RGBA"), (x0, y0))


def ridge(img, base, amp, rgb, seed, alpha=255, waves=5, blur=0):
    """A range of hills: the sum of a few sines, filled down to the bottom."""
    w, h = img.size
    rng = random.Random(seed)
    parts = [(rng.uniform(1.0, 4.5) * (k + 1), rng.uniform(0, 6.3), amp / (k + 1.4)) for k in range(waves)]
    pts = []
    for x in range(0, w + 8, 8):
        u = x / w * math.pi
        y = base - sum(a * math.sin(f * u + p) for f, p, a in parts)
        pts.append((x, y))
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(layer).polygon(pts + [(w, h), (0, h)], fill=C.rgba(rgb, alpha))
    if blur:
        layer = layer.filter(ImageFilter.GaussianBlur(blur))
    img.alpha_composite(layer)


def mist(img, y, height, alpha=110, rgb=(255, 255, 255)):
    w, h = img.size
    ys = np.arange(h, dtype=np.float32)
    a = np.exp(-((ys - y) / height) ** 2) * alpha
    layer = np.zeros((h, w, 4), dtype=np.uint8)
    layer[:, :, 0], layer[:, :, 1], layer[:, :, 2] = rgb
    layer[:, :, 3] = a[:, None].astype(np.uint8)
    img.alpha_composite(Image.fromarray(layer, "RGBA"))


def vignette(img, strength=0.45):
    w, h = img.size
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    d = np.sqrt(((xx - w / 2) / (w / 2)) ** 2 + ((yy - h / 2) / (h / 2)) ** 2) / 1.42
    layer = np.zeros((h, w, 4), dtype=np.uint8)
    layer[:, :, 3] = (np.clip(d, 0, 1) ** 2.2 * strength * 255).astype(np.uint8)
    img.alpha_composite(Image.fromarray(layer, "RGBA"))


def paper_grain(img, seed, amount=10):
    w, h = img.size
    rng = np.random.default_rng(seed)
    noise = rng.normal(0, amount, (h, w)).astype(np.float32)
    arr = np.asarray(img).astype(np.float32)
    arr[:, :, :3] = np.clip(arr[:, :, :3] + noise[:, :, None], 0, 255)
    return Image.fromarray(arr.astype(np.uint8), "RGBA")


def water(img, top, rgb_top, rgb_bottom, seed):
    w, h = img.size
    pond = gradient(w, h - top, [(0, rgb_top), (1, rgb_bottom)])
    img.alpha_composite(pond, (0, top))
    rng = random.Random(seed)
    with C.overlay(img) as d:
        for _ in range(60):
            y = rng.uniform(top + 6, h)
            x = rng.uniform(0, w)
            length = rng.uniform(30, 160) * (0.4 + (y - top) / (h - top))
            d.line((x, y, x + length, y), fill=(255, 255, 255, rng.randint(20, 60)), width=SS)


# ---------------------------------------------------------------- motifs
def lotus_flower(d, cx, cy, s, petal=(240, 170, 190), heart=C.GOLD_LIGHT):
    for k in range(7):
        a = math.radians(-90 + (k - 3) * 24)
        px, py = cx + math.cos(a) * s * 0.55, cy + math.sin(a) * s * 0.55
        shade = C.mix(petal, (255, 255, 255), 0.25 if k % 2 else 0)
        d.ellipse((px - s * 0.22, py - s * 0.42, px + s * 0.22, py + s * 0.42), fill=C.rgba(shade),
                  outline=C.rgba(C.mix(petal, (120, 40, 70), 0.4)), width=max(1, int(s * 0.03)))
    d.ellipse((cx - s * 0.2, cy - s * 0.3, cx + s * 0.2, cy - s * 0.02), fill=C.rgba(heart))


def lotus_pad(d, cx, cy, rx, ry, rgb=C.JADE):
    d.pieslice((cx - rx, cy - ry, cx + rx, cy + ry), 290, 250, fill=C.rgba(rgb), outline=C.rgba(C.JADE_DARK), width=SS * 2)
    for k in range(6):
        a = math.radians(k * 55)
        d.line((cx, cy, cx + math.cos(a) * rx * 0.9, cy + math.sin(a) * ry * 0.9), fill=C.rgba(C.JADE_LIGHT, 150), width=SS)


def crane(d, cx, cy, s, rgb=(250, 246, 238), ink=C.INK, flap=0.0):
    d.ellipse((cx - s * 0.5, cy - s * 0.12, cx + s * 0.35, cy + s * 0.12), fill=C.rgba(rgb))
    d.line((cx + s * 0.3, cy - s * 0.02, cx + s * 0.85, cy - s * 0.18), fill=C.rgba(rgb), width=max(2, int(s * 0.07)))
    d.ellipse((cx + s * 0.8, cy - s * 0.24, cx + s * 0.92, cy - s * 0.13), fill=C.rgba(C.LACQUER))
    d.line((cx + s * 0.9, cy - s * 0.18, cx + s * 1.08, cy - s * 0.15), fill=C.rgba(ink), width=max(1, int(s * 0.03)))
    lift = s * (0.55 + flap)
    d.polygon([(cx - s * 0.25, cy - s * 0.05), (cx - s * 0.55, cy - lift), (cx + s * 0.15, cy - s * 0.05)], fill=C.rgba(rgb))
    d.polygon([(cx - s * 0.55, cy - lift), (cx - s * 0.42, cy - lift * 0.75), (cx - s * 0.3, cy - lift * 0.9)], fill=C.rgba(ink))
    d.polygon([(cx - s * 0.2, cy + s * 0.05), (cx - s * 0.1, cy + s * 0.6), (cx + s * 0.2, cy + s * 0.05)], fill=C.rgba(C.mix(rgb, ink, 0.12)))
    d.line((cx - s * 0.5, cy, cx - s * 0.95, cy + s * 0.1), fill=C.rgba(ink), width=max(1, int(s * 0.03)))


def bamboo(d, x, top, bottom, width, rgb, seed):
    rng = random.Random(seed)
    y = bottom
    while y > top:
        seg = rng.uniform(70, 120) * SS
        y2 = max(top, y - seg)
        d.rounded_rectangle((x - width / 2, y2, x + width / 2, y), radius=width / 3, fill=C.rgba(rgb))
        d.rectangle((x - width / 2, y2 + 2, x - width / 2 + width * 0.25, y - 2), fill=C.rgba(C.mix(rgb, (255, 255, 255), 0.25)))
        d.rounded_rectangle((x - width * 0.62, y2 - width * 0.12, x + width * 0.62, y2 + width * 0.12), radius=width * 0.1,
                            fill=C.rgba(C.mix(rgb, (0, 0, 0), 0.35)))
        if rng.random() < 0.55:
            side = rng.choice((-1, 1))
            for k in range(3):
                a = math.radians(rng.uniform(10, 40) * side + (0 if side > 0 else 180))
                length = rng.uniform(60, 110) * SS
                lx, ly = x + math.cos(a) * length, y2 + math.sin(a) * length * 0.4 + k * 8 * SS
                d.polygon([(x, y2 + k * 6 * SS), (lx, ly), (x + (lx - x) * 0.5, ly + 9 * SS)], fill=C.rgba(C.mix(rgb, C.JADE_DARK, 0.3)))
        y = y2


def blossom(d, cx, cy, r, petal=(246, 196, 210)):
    for k in range(5):
        a = math.radians(k * 72 - 90)
        px, py = cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55
        d.ellipse((px - r * 0.5, py - r * 0.5, px + r * 0.5, py + r * 0.5), fill=C.rgba(petal))
    d.ellipse((cx - r * 0.22, cy - r * 0.22, cx + r * 0.22, cy + r * 0.22), fill=C.rgba(C.LACQUER))


def branch(d, pts, width, rgb=C.WOOD_DARK):
    for k in range(len(pts) - 1):
        t = k / max(1, len(pts) - 2)
        d.line((pts[k], pts[k + 1]), fill=C.rgba(rgb), width=max(2, int(width * (1 - 0.7 * t))), joint="curve")


def bezier(p0, p1, p2, n=24):
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]) for t in (k / n for k in range(n + 1))]


def feather(d, root, angle, length, width, bend, fill, vein=None):
    """A leaf-shaped feather from its root, curving by bend (radians) towards its tip."""
    ca, sa = math.cos(angle), math.sin(angle)
    tip = (root[0] + ca * length, root[1] + sa * length)
    mid = (root[0] + ca * length * 0.5 - sa * length * bend, root[1] + sa * length * 0.5 + ca * length * bend)
    spine = bezier(root, mid, tip, 16)
    left, right = [], []
    for k, (x, y) in enumerate(spine):
        t = k / 16
        w = width * math.sin(math.pi * min(1.0, t * 1.1)) * (1 - 0.3 * t)
        nx, ny = -sa, ca
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    d.polygon(left + right[::-1], fill=fill)
    if vein:
        d.line(spine, fill=vein, width=max(1, int(width * 0.12)))


def phoenix(d, cx, cy, s):
    fire = [(252, 222, 130), (244, 168, 70), (222, 96, 52), (170, 44, 54)]
    # The long tail: flowing plumes with eye-spots, trailing down to the left.
    for k in range(5):
        end = (cx - s * (1.5 + 0.25 * k), cy + s * (0.7 + 0.28 * k))
        ctrl = (cx - s * (0.2 + 0.2 * k), cy + s * (1.3 + 0.15 * k))
        pts = bezier((cx, cy + s * 0.2), ctrl, end, 30)
        for j in range(len(pts) - 1):
            w = int(s * (0.1 - 0.06 * j / len(pts))) + 2
            d.line((pts[j], pts[j + 1]), fill=C.rgba(fire[(k + 1) % 4]), width=w)
        ex, ey = end
        d.ellipse((ex - s * 0.13, ey - s * 0.09, ex + s * 0.13, ey + s * 0.09), fill=C.rgba(fire[0]), outline=C.rgba(fire[3]), width=SS * 2)
        d.ellipse((ex - s * 0.05, ey - s * 0.04, ex + s * 0.05, ey + s * 0.04), fill=C.rgba(C.TEAL))
    # Wings swept up, long gold primaries behind shorter red coverts.
    for side, shoulder in ((-1, (cx - s * 0.08, cy - s * 0.05)), (1, (cx + s * 0.1, cy - s * 0.1))):
        for k in range(8):
            a = math.radians(-90 + side * (22 + k * 9))
            length = s * (1.35 - 0.08 * abs(k - 3))
            feather(d, shoulder, a, length, s * 0.12, -side * 0.12, C.rgba(fire[k % 2]), C.rgba(fire[2], 180))
        for k in range(5):
            a = math.radians(-90 + side * (32 + k * 12))
            feather(d, shoulder, a, s * 0.6, s * 0.11, -side * 0.1, C.rgba(fire[2 + k % 2]))
    # Body, neck and head with its crest.
    d.ellipse((cx - s * 0.2, cy - s * 0.22, cx + s * 0.24, cy + s * 0.32), fill=C.rgba(fire[2]))
    neck = bezier((cx + s * 0.05, cy - s * 0.1), (cx + s * 0.3, cy - s * 0.3), (cx + s * 0.22, cy - s * 0.62), 12)
    d.line(neck, fill=C.rgba(fire[2]), width=int(s * 0.13), joint="curve")
    hx, hy = neck[-1]
    d.ellipse((hx - s * 0.11, hy - s * 0.1, hx + s * 0.11, hy + s * 0.1), fill=C.rgba(fire[1]))
    d.polygon([(hx + s * 0.09, hy - s * 0.03), (hx + s * 0.24, hy + s * 0.02), (hx + s * 0.09, hy + s * 0.05)], fill=C.rgba(C.GOLD))
    d.ellipse((hx + s * 0.01, hy - s * 0.04, hx + s * 0.05, hy), fill=C.rgba(C.INK))
    for k in range(3):
        feather(d, (hx - s * 0.02, hy - s * 0.08), math.radians(-120 - 18 * k), s * 0.32, s * 0.05, -0.1, C.rgba(fire[0]))


def dragon(d, x0, x1, y, amp, thick, rgb=(70, 150, 190)):
    pts = []
    n = 80
    for k in range(n + 1):
        t = k / n
        x = x0 + (x1 - x0) * t
        pts.append((x, y + math.sin(t * math.pi * 3.2) * amp * (0.6 + 0.4 * t)))
    for k in range(n):
        t = k / n
        w = thick * (0.35 + 0.65 * math.sin(min(1.0, t * 1.15) * math.pi) ** 0.6)
        d.line((pts[k], pts[k + 1]), fill=C.rgba(rgb), width=max(2, int(w)), joint="curve")
    for k in range(4, n - 4, 3):
        x, y2 = pts[k]
        w = thick * 0.25
        d.polygon([(x - w, y2 - thick * 0.3), (x, y2 - thick * 0.75), (x + w, y2 - thick * 0.3)], fill=C.rgba(C.GOLD))
    for k in range(6, n - 2, 2):
        x, y2 = pts[k]
        d.arc((x - thick * 0.25, y2 - thick * 0.2, x + thick * 0.25, y2 + thick * 0.2), 20, 160,
              fill=C.rgba(C.mix(rgb, (255, 255, 255), 0.35)), width=SS)
    hx, hy = pts[-1]
    d.ellipse((hx - thick * 0.8, hy - thick * 0.6, hx + thick * 0.9, hy + thick * 0.6), fill=C.rgba(rgb))
    d.polygon([(hx + thick * 0.6, hy - thick * 0.3), (hx + thick * 1.6, hy - thick * 0.1), (hx + thick * 0.7, hy + thick * 0.4)], fill=C.rgba(rgb))
    d.ellipse((hx + thick * 0.2, hy - thick * 0.35, hx + thick * 0.45, hy - thick * 0.1), fill=C.rgba(C.GOLD_LIGHT))
    for side in (-1, 1):
        d.line([(hx, hy - thick * 0.4), (hx - thick * 0.8, hy - thick * (0.9 + 0.3 * side)), (hx - thick * 1.6, hy - thick * 0.8)],
               fill=C.rgba(C.GOLD), width=SS * 3, joint="curve")
        d.line([(hx + thick * 1.2, hy), (hx + thick * 2.2, hy + thick * 0.5 * side), (hx + thick * 2.8, hy + thick * 0.2 * side)],
               fill=C.rgba(C.GOLD_LIGHT), width=SS * 2, joint="curve")


def cloud(d, cx, cy, s, rgb=(255, 255, 255), alpha=200):
    for dx, dy, r in ((-0.6, 0.1, 0.35), (-0.25, -0.12, 0.45), (0.2, -0.05, 0.42), (0.55, 0.12, 0.3), (0.0, 0.15, 0.4)):
        d.ellipse((cx + (dx - r) * s, cy + (dy - r * 0.7) * s, cx + (dx + r) * s, cy + (dy + r * 0.7) * s), fill=C.rgba(rgb, alpha))
    d.arc((cx - 0.5 * s, cy - 0.3 * s, cx + 0.1 * s, cy + 0.25 * s), 200, 330, fill=C.rgba(C.GOLD, alpha), width=SS * 2)


def pagoda(d, cx, base, s, rgb):
    for k in range(5):
        w = s * (1.0 - k * 0.15)
        y = base - k * s * 0.42
        d.rectangle((cx - w * 0.32, y - s * 0.3, cx + w * 0.32, y), fill=C.rgba(rgb))
        d.polygon([(cx - w * 0.62, y - s * 0.26), (cx - w * 0.45, y - s * 0.4), (cx + w * 0.45, y - s * 0.4),
                   (cx + w * 0.62, y - s * 0.26), (cx + w * 0.3, y - s * 0.32), (cx - w * 0.3, y - s * 0.32)], fill=C.rgba(rgb))
    d.line((cx, base - 5 * s * 0.42, cx, base - 5 * s * 0.42 - s * 0.5), fill=C.rgba(rgb), width=SS * 3)


def shadoof(d, x, ground, s, rgb):
    d.line((x, ground, x, ground - s), fill=C.rgba(rgb), width=int(s * 0.05))
    d.line((x - s * 0.9, ground - s * 1.35, x + s * 0.7, ground - s * 0.7), fill=C.rgba(rgb), width=int(s * 0.035))
    d.line((x - s * 0.9, ground - s * 1.35, x - s * 0.9, ground - s * 0.45), fill=C.rgba(rgb), width=int(s * 0.015))
    d.rectangle((x - s * 0.96, ground - s * 0.45, x - s * 0.84, ground - s * 0.35), fill=C.rgba(rgb))
    d.rectangle((x + s * 0.62, ground - s * 0.8, x + s * 0.8, ground - s * 0.62), fill=C.rgba(rgb))


def lantern(d, cx, cy, s, rgb=C.LACQUER):
    d.line((cx, cy - s * 0.9, cx, cy - s * 0.55), fill=C.rgba(C.WOOD_DARK), width=SS)
    d.rounded_rectangle((cx - s * 0.28, cy - s * 0.58, cx + s * 0.28, cy - s * 0.5), radius=SS, fill=C.rgba(C.GOLD))
    d.ellipse((cx - s * 0.45, cy - s * 0.55, cx + s * 0.45, cy + s * 0.45), fill=C.rgba(rgb))
    for k in (-0.25, 0.0, 0.25):
        d.arc((cx - s * abs(k) * 1.4 - 2, cy - s * 0.55, cx + s * abs(k) * 1.4 + 2, cy + s * 0.45), 270 if k < 0 else 90 if k > 0 else 0,
              90 if k < 0 else 270 if k > 0 else 360, fill=C.rgba(C.mix(rgb, (0, 0, 0), 0.3)), width=SS)
    d.rounded_rectangle((cx - s * 0.28, cy + s * 0.42, cx + s * 0.28, cy + s * 0.5), radius=SS, fill=C.rgba(C.GOLD))
    d.line((cx, cy + s * 0.5, cx, cy + s * 0.8), fill=C.rgba(C.GOLD), width=SS)


def figure(d, cx, ground, s, robe=C.TEAL, hat=C.GOLD):
    """A small traveller in a robe and a wide straw hat."""
    d.polygon([(cx - s * 0.32, ground), (cx - s * 0.14, ground - s * 0.78), (cx + s * 0.14, ground - s * 0.78), (cx + s * 0.32, ground)],
              fill=C.rgba(robe))
    d.ellipse((cx - s * 0.13, ground - s * 1.02, cx + s * 0.13, ground - s * 0.76), fill=C.rgba((236, 204, 170)))
    d.polygon([(cx - s * 0.38, ground - s * 0.9), (cx, ground - s * 1.15), (cx + s * 0.38, ground - s * 0.9)], fill=C.rgba(hat))
    d.line((cx + s * 0.3, ground, cx + s * 0.42, ground - s * 1.05), fill=C.rgba(C.WOOD_DARK), width=max(2, int(s * 0.04)))


def finish(big, size):
    """Scales a painted scene down to its size; scenes are opaque to their edges."""
    small = big.resize(size, Image.LANCZOS)
    small.putalpha(255)
    return small


def canvas(w, h, stops):
    return gradient(w * SS, h * SS, stops)
