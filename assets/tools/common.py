"""Shared pieces of the resource generators: palette, fonts, deterministic output."""
import os
import zlib

from PIL import Image, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)

# Only fonts of fonts-dejavu-core and fonts-symbola, the packages scripts/install-deps installs.
FONT_DIR = "/usr/share/fonts/truetype/dejavu"
SANS = os.path.join(FONT_DIR, "DejaVuSans.ttf")
SANS_BOLD = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
SERIF_BOLD = os.path.join(FONT_DIR, "DejaVuSerif-Bold.ttf")
SYMBOLA = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"

# One calm oriental palette for every picture of the game.
IVORY = (243, 234, 211)
IVORY_SHADE = (214, 199, 165)
JADE = (62, 124, 107)
JADE_LIGHT = (122, 175, 150)
JADE_DARK = (31, 74, 74)
LACQUER = (168, 50, 45)
LACQUER_DARK = (110, 28, 30)
GOLD = (201, 164, 76)
GOLD_LIGHT = (240, 214, 140)
INK = (30, 42, 68)
PLUM = (122, 59, 92)
TEAL = (36, 96, 120)
WOOD = (92, 58, 38)
WOOD_DARK = (58, 36, 24)
PAPER = (250, 244, 228)


def rgba(rgb, alpha=255):
    return (rgb[0], rgb[1], rgb[2], alpha)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def font(path, size):
    return ImageFont.truetype(path, size)


def ensure_dir(path):
    os.makedirs(path, exist_ok=True)


def save_png(image, path):
    """Writes a PNG with no time stamp or other varying chunk."""
    ensure_dir(os.path.dirname(path))
    image.save(path, format="PNG", optimize=False, compress_level=9)


def save_jpg(image, path):
    ensure_dir(os.path.dirname(path))
    image.convert("RGB").save(path, format="JPEG", quality=90, optimize=False)


def write_text(path, text):
    ensure_dir(os.path.dirname(path))
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def seed_of(name):
    """A stable seed for a named random stream (no dependence on hash randomisation)."""
    return zlib.crc32(name.encode("utf-8"))


def rounded_box(draw, box, radius, fill=None, outline=None, width=1):
    draw.rounded_rectangle(box, radius=radius, fill=fill, outline=outline, width=width)


def vertical_gradient(size, top, bottom):
    width, height = size
    img = Image.new("RGBA", size)
    px = img.load()
    for y in range(height):
        t = y / max(1, height - 1)
        c = mix(top, bottom, t)
        for x in range(width):
            px[x, y] = c
    return img


def soft_shadow(mask, radius, alpha):
    """A blurred dark copy of an alpha mask (L image)."""
    blurred = mask.filter(ImageFilter.GaussianBlur(radius))
    shadow = Image.new("RGBA", mask.size, (20, 14, 10, 0))
    shadow.putalpha(blurred.point(lambda v: v * alpha // 255))
    return shadow


def supersample(size, factor, painter):
    """Paints at factor times the size and scales down: smooth edges from PIL's plain drawing."""
    big = Image.new("RGBA", (size[0] * factor, size[1] * factor), (0, 0, 0, 0))
    painter(big, factor)
    return big.resize(size, Image.LANCZOS)


def text_centered(draw, centre, text, fnt, fill, stroke=0, stroke_fill=None):
    draw.text(centre, text, font=fnt, fill=fill, anchor="mm", stroke_width=stroke, stroke_fill=stroke_fill)


class overlay:
    """Drawing with translucent colours that blends over what is there (PIL's drawing on an RGBA
    image replaces pixels, alpha included): draw on a fresh layer, composite it on exit."""

    def __init__(self, image):
        self.image = image
        self.layer = Image.new("RGBA", image.size, (0, 0, 0, 0))

    def __enter__(self):
        return ImageDraw.Draw(self.layer)

    def __exit__(self, *exc):
        self.image.alpha_composite(self.layer)
        return False
