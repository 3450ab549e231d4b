"""Bitmap fonts: pages rendered from Debian's DejaVu fonts and their descriptions.

The engine draws a glyph at (pen, y + yoffset) with the rectangle's own width and advances the pen
by that width plus the font's letter spacing (the x offset and any advance attribute are not used),
so every rectangle is as wide as the glyph's advance plus the padding on both sides; the game's
letter-spacing texts in strings.xml take the padding back.
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as C  # noqa: E402

# Every font covers printable ASCII, Cyrillic and the punctuation the texts use, plus whatever
# character strings.tsv holds beyond that.
BASE_CHARS = (
    [chr(c) for c in range(0x20, 0x7F)]
    + [chr(c) for c in range(0x410, 0x450)]
    + list("ЁёÀÁÂÄÇÈÉÊËÎÏÔÖÙÛÜàáâäçèéêëîïôöùûüß«»—–…’‘“”•°×№©")
)

# name: (TTF, pixel size, padding, stroke page?, page width)
FONTS = {
    "TrebuchetMSREGULAR": (C.SANS, 18, 0, False, 512),
    "font_regular": (C.SANS, 19, 0, False, 512),
    "font_bold": (C.SANS_BOLD, 21, 2, True, 512),
    "font_big": (C.SERIF_BOLD, 30, 2, False, 1024),
}

# Fonts whose glyphs are raised so that a centred line's capitals sit on the point it is printed
# at. The engine raises a centred line by its height over a divisor that the game sets for its
# regular and bold fonts but leaves at the engine's 4 for the big one, the headings' font: without
# the raise a heading would hang below the band it is printed in. name: that divisor.
CAPITALS_CENTRED = {"font_big": 4}

# The letter spacing that takes a font's padding back; strings.xml carries these values.
LETTER_SPACING = {name: -2 * font[2] for name, font in FONTS.items()}


def charset(strings_path):
    chars = set(BASE_CHARS)
    if strings_path and os.path.exists(strings_path):
        with open(strings_path, encoding="utf-8") as src:
            for line in src:
                for ch in line:
                    if ch not in "\t\r\n" and ord(ch) >= 0x20:
                        chars.add(ch)
    return sorted(chars, key=ord)


def _metrics(fnt, ch, pad):
    left, top, right, bottom = fnt.getbbox(ch, anchor="ls")
    advance = int(round(fnt.getlength(ch)))
    if right <= left or bottom <= top:  # blank glyph (space)
        return {"x0": 0, "width": max(1, advance) + 2 * pad, "top": 0, "height": 1, "blank": True}
    x0 = min(0, left)
    x1 = max(advance, right)
    return {"x0": x0, "width": x1 - x0 + 2 * pad, "top": top, "height": bottom - top + 2 * pad, "blank": False}


def _layout(chars, fnt, pad, page_w):
    placed = []
    x, y, row_h = 1, 1, 0
    for ch in chars:
        m = _metrics(fnt, ch, pad)
        if x + m["width"] + 1 > page_w:
            x, y, row_h = 1, y + row_h + 1, 0
        placed.append((ch, x, y, m))
        x += m["width"] + 1
        row_h = max(row_h, m["height"])
    height = y + row_h + 1
    page_h = 64
    while page_h < height:
        page_h *= 2
    return placed, page_h


def _render(placed, fnt, pad, size, stroke):
    page = Image.new("RGBA", size, (255, 255, 255, 0))
    draw = ImageDraw.Draw(page)
    for ch, x, y, m in placed:
        if m["blank"]:
            continue
        origin = (x + pad - m["x0"], y + pad - m["top"])
        if stroke:
            draw.text(origin, ch, font=fnt, fill=(255, 255, 255, 255), anchor="ls",
                      stroke_width=stroke, stroke_fill=(40, 24, 12, 255))
        else:
            draw.text(origin, ch, font=fnt, fill=(255, 255, 255, 255), anchor="ls")
    return page


def _capitals_raise(name, fnt):
    divisor = CAPITALS_CENTRED.get(name)
    if not divisor:
        return 0
    ascent, descent = fnt.getmetrics()
    cap_top = -fnt.getbbox("H", anchor="ls")[1]
    return int(round(ascent - cap_top / 2 - (ascent + descent) / divisor))


def _description(name, face, px, fnt, placed, page_size, page_file, pad):
    ascent, descent = fnt.getmetrics()
    raise_by = _capitals_raise(name, fnt)
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<font>",
             '\t<info face="%s" size="%d" bold="0" italic="0" charset="" unicode="1" stretchH="100" smooth="1" aa="1" '
             'padding="%d,%d,%d,%d" spacing="1,1"/>' % (face, px, pad, pad, pad, pad),
             '\t<common lineHeight="%d" base="%d" scaleW="%d" scaleH="%d" pages="1" packed="0"/>'
             % (ascent + descent, ascent, page_size[0], page_size[1]),
             '\t<pages><page id="0" file="%s"/></pages>' % page_file,
             '\t<chars count="%d">' % len(placed)]
    for ch, x, y, m in placed:
        yoffset = 0 if m["blank"] else ascent + m["top"] - pad - raise_by
        lines.append('\t\t<char id="%d" x="%d" y="%d" width="%d" height="%d" xoffset="0" yoffset="%d" '
                     'xadvance="%d" page="0" chnl="15"/>' % (ord(ch), x, y, m["width"], m["height"], yoffset, m["width"]))
    lines += ["\t</chars>", "</font>", ""]
    return "\n".join(lines)


def generate(out_root, strings_path):
    fonts_dir = os.path.join(out_root, "data/fonts")
    chars = charset(strings_path)
    for name, (ttf, px, pad, stroke_page, page_w) in FONTS.items():
        fnt = ImageFont.truetype(ttf, px)
        placed, page_h = _layout(chars, fnt, pad, page_w)
        size = (page_w, page_h)
        page_file = "%s_0.png" % name
        C.save_png(_render(placed, fnt, pad, size, 0), os.path.join(fonts_dir, page_file))
        if stroke_page:
            # Same rectangles as the plain page, so one description serves both.
            C.save_png(_render(placed, fnt, pad, size, pad), os.path.join(fonts_dir, "%s_stroke_0.png" % name))
        face = os.path.splitext(os.path.basename(ttf))[0]
        C.write_text(os.path.join(fonts_dir, name + ".fnt"),
                     _description(name, face, px, fnt, placed, size, page_file, pad))


if __name__ == "__main__":
    generate(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None)
