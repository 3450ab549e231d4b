"""The 120 level layouts, pk1lv1.xml to pk6lv20.xml, built deterministically from shape recipes.

Positions are in half cells from the board origin (the centre of the grid's first cell). A tile at
(x, y) covers the half cells x-1..x and y-1..y; the lattice inside the 18 x 10 grid is x 1..35,
y 1..19. Every tile above layer 0 rests fully on tiles of the layer below. The format and what a
level may hold: docs/level-format.md.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as C  # noqa: E402

COLUMNS, ROWS = 18, 10
X_MIN, X_MAX = 1, 2 * COLUMNS - 1
Y_MIN, Y_MAX = 1, 2 * ROWS - 1
CX, CY = (X_MIN + X_MAX) / 2.0, (Y_MIN + Y_MAX) / 2.0

# Scores of "balance.xml" per pack, for the money tasks.
SCORE_PAIR = {1: 10, 2: 12, 3: 14, 4: 16, 5: 18, 6: 20}
SCORE_END = {1: 10, 2: 12, 3: 14, 4: 16, 5: 18, 6: 20}


# ---------------------------------------------------------------- shapes
# Each shape is a test on (u, v): u runs -1..1 across the grid's width, v -1..1 down its height.
def _polar(u, v):
    return math.hypot(u, v * 0.9), math.atan2(v, u)


SHAPES = {
    "block": lambda u, v: abs(u) <= 0.62 and abs(v) <= 0.62,
    "diamond": lambda u, v: abs(u) / 0.95 + abs(v) / 0.95 <= 1.0,
    "pond": lambda u, v: (u / 0.85) ** 2 + (v / 0.9) ** 2 <= 1.0,
    "cross": lambda u, v: (abs(u) <= 0.28 and abs(v) <= 0.95) or (abs(v) <= 0.3 and abs(u) <= 0.9),
    "ring": lambda u, v: 0.42 <= (u / 0.9) ** 2 + (v / 0.95) ** 2 <= 1.0,
    "islands": lambda u, v: ((u + 0.5) / 0.42) ** 2 + (v / 0.8) ** 2 <= 1 or ((u - 0.5) / 0.42) ** 2 + (v / 0.8) ** 2 <= 1,
    "butterfly": lambda u, v: abs(u) <= 0.95 and abs(v) <= 0.2 + 0.85 * abs(u),
    "hourglass": lambda u, v: abs(v) <= 0.95 and abs(u) <= 0.16 + 0.8 * abs(v),
    "saltire": lambda u, v: abs(abs(u) - abs(v)) <= 0.3 and abs(u) <= 0.95 and abs(v) <= 0.95,
    "pagoda": lambda u, v: v >= -0.95 and v <= 0.95 and abs(u) <= 0.25 + 0.6 * (v + 0.95) / 1.9,
    "heart": lambda u, v: ((u / 0.8) ** 2 + (-v / 0.85) ** 2 - 1) ** 3 - (u / 0.8) ** 2 * (-v / 0.85 + 0.15) ** 3 <= 0,
    "lotus": lambda u, v: _polar(u, v)[0] <= 0.95 * (0.58 + 0.42 * abs(math.cos(2.5 * _polar(u, v)[1]))),
    "star": lambda u, v: _polar(u, v)[0] <= 0.98 * (0.45 + 0.55 * max(0.0, math.cos(2.5 * (_polar(u, v)[1] + math.pi / 2))) ** 1.5),
    "wave": lambda u, v: abs(u) <= 0.95 and abs(v - 0.45 * math.sin(3.1 * u)) <= 0.38,
    "gate": lambda u, v: abs(u) <= 0.9 and abs(v) <= 0.9 and not (abs(u) <= 0.42 and v >= -0.25),
    "crescent": lambda u, v: (u / 0.9) ** 2 + (v / 0.95) ** 2 <= 1 and ((u - 0.42) / 0.7) ** 2 + (v / 0.8) ** 2 > 1,
    "towers": lambda u, v: abs(v) <= 0.92 and (abs(u) <= 0.2 or 0.55 <= abs(u) <= 0.92),
    "fan": lambda u, v: v <= 0.9 and _polar(u, v - 0.9)[0] <= 1.7 and abs(u) <= 0.95 * (0.9 - v) + 0.05,
    "steps": lambda u, v: abs(u) <= 0.95 and abs(v) <= 0.92 and v >= -0.92 + 0.95 * (u + 0.95) - 0.6 and v <= 0.5 + 0.95 * (u + 0.95),
    "bridge": lambda u, v: abs(u) <= 0.95 and ((abs(v) <= 0.28) or (abs(u) >= 0.6 and abs(v) <= 0.9)),
}
SHAPE_ORDER = ["block", "diamond", "pond", "cross", "butterfly", "heart", "ring", "islands", "lotus", "pagoda",
               "hourglass", "wave", "saltire", "star", "gate", "crescent", "towers", "fan", "bridge", "steps"]


def _inside(x, y):
    return X_MIN <= x <= X_MAX and Y_MIN <= y <= Y_MAX


def _halves(p):
    x, y = p
    return {(x - 1, y - 1), (x, y - 1), (x - 1, y), (x, y)}


def _overlaps(p, q):
    return abs(p[0] - q[0]) < 2 and abs(p[1] - q[1]) < 2


def supported(p, below_halves):
    return _halves(p) <= below_halves


def _layer_halves(layer):
    out = set()
    for p in layer:
        out |= _halves(p)
    return out


def _place(candidates, test):
    """Greedy, deterministic placement of non-overlapping tiles over candidate positions."""
    chosen, taken = [], set()
    for p in candidates:
        if not test(p):
            continue
        if any((p[0] + dx, p[1] + dy) in taken for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
            continue
        chosen.append(p)
        taken.add(p)
    return chosen


def _lattice(offset_x, offset_y, brick):
    """Candidate positions: a grid of step 2 from the given half-cell offsets, rows shifted for bricks."""
    points = []
    for row, y in enumerate(range(Y_MIN + offset_y, Y_MAX + 1, 2)):
        shift = 1 if (brick and row % 2) else 0
        for x in range(X_MIN + offset_x + shift, X_MAX + 1, 2):
            points.append((x, y))
    # Scan from the centre outwards so that the shapes stay symmetric where the lattice allows.
    points.sort(key=lambda p: (abs(p[1] - CY), abs(p[0] - CX), p[1], p[0]))
    return points


def build_layout(shape, scale, layers, offsets, brick, shrink):
    """Layer 0 from the shape at the given scale, each upper layer from a shrunk shape resting on the one below."""
    test = SHAPES[shape]
    result = []
    below_halves = None
    for layer in range(layers):
        s = scale * (1.0 - shrink * layer)
        if s <= 0.05:
            break
        ox, oy = offsets[layer % len(offsets)] if layer else (0, 0)

        def fits(p, s=s):
            u = (p[0] - CX) / (X_MAX - CX) / s
            v = (p[1] - CY) / (Y_MAX - CY) / s
            return test(u, v) and (below_halves is None or supported(p, below_halves))

        tiles = _place(_lattice(ox, oy, brick and layer == 0), fits)
        if not tiles:
            break
        result.append(tiles)
        below_halves = _layer_halves(tiles)
    return result


def count(layout):
    return sum(len(layer) for layer in layout)


def make_even(layout):
    """Drops one tile from the top layer (nothing rests on it) when the total is odd."""
    if count(layout) % 2:
        top = layout[-1]
        top.sort(key=lambda p: (-abs(p[1] - CY), -abs(p[0] - CX), p))
        top.pop(0)
        if not top:
            layout.pop()
    return layout


# ---------------------------------------------------------------- rules used for the tasks
def _blockers(tile, tiles_by_layer):
    """Tiles to take away before the tile is free: those above it, and the cheaper side."""
    x, y, layer = tile

    def above(t):
        out = set()
        stack = [t]
        while stack:
            tx, ty, tl = stack.pop()
            for (ax, ay) in tiles_by_layer.get(tl + 1, []):
                if abs(ax - tx) <= 1 and abs(ay - ty) <= 1 and (ax, ay, tl + 1) not in out:
                    out.add((ax, ay, tl + 1))
                    stack.append((ax, ay, tl + 1))
        return out

    def side(direction):
        out = set()
        frontier = [tile]
        while frontier:
            tx, ty, tl = frontier.pop()
            for (nx, ny) in tiles_by_layer.get(tl, []):
                if nx - tx == 2 * direction and abs(ny - ty) <= 1 and (nx, ny, tl) not in out:
                    out.add((nx, ny, tl))
                    frontier.append((nx, ny, tl))
        for t in list(out):
            out |= above(t)
        return out

    return above(tile) | min(side(-1), side(1), key=len)


def dig_pairs(tiles, specials):
    by_layer = {}
    for (x, y, layer) in tiles:
        by_layer.setdefault(layer, []).append((x, y))
    needed = set(specials)
    for s in specials:
        needed |= _blockers(s, by_layer)
    return (len(needed) + 1) // 2


def is_free(tile, tiles):
    x, y, layer = tile
    left = right = False
    for (ox, oy, ol) in tiles:
        if (ox, oy, ol) == tile:
            continue
        if ol == layer + 1 and abs(ox - x) <= 1 and abs(oy - y) <= 1:
            return False
        if ol == layer and abs(oy - y) <= 1:
            if ox - x == -2:
                left = True
            if ox - x == 2:
                right = True
    return not (left and right)


def time_value(seconds):
    """The level file's m.ss text for a number of seconds, read back exactly by the single-precision reader."""
    import struct
    seconds = int(math.ceil(seconds / 5.0) * 5)
    while True:
        minutes, secs = divmod(seconds, 60)
        text = "%d.%02d" % (minutes, secs)
        value = struct.unpack("f", struct.pack("f", float(text)))[0]
        whole = int(value)
        if int(whole * 60 + (value - whole) * 100) == seconds:
            return text, seconds
        seconds += 5


# ---------------------------------------------------------------- level plans
PACK_PLAN = {
    # tiles (first level, last level), layers (min, max), special target (min, max), suits
    1: ((24, 64), (2, 3), (1, 2), ("digits", "dots", "dragons", "winds", "flowers", "seasons")),
    2: ((56, 84), (3, 3), (2, 3), ("digits", "dots", "bamboo", "dragons", "flowers", "seasons")),
    3: ((72, 100), (3, 4), (2, 3), None),
    4: ((88, 116), (3, 4), (3, 4), None),
    5: ((100, 128), (4, 5), (3, 5), None),
    6: ((112, 144), (5, 5), (4, 6), None),
}
SECONDS_PER_PAIR = {1: 9.0, 2: 8.0, 3: 7.0, 4: 6.5, 5: 6.0, 6: 5.5}
MOVES_SLACK = {1: 1.8, 2: 1.6, 3: 1.45, 4: 1.35, 5: 1.25, 6: 1.2}


def plan_layout(pack, level):
    rng = random.Random(C.seed_of("layout-%d-%d" % (pack, level)))
    (t0, t1), (l0, l1), _, _ = PACK_PLAN[pack]
    target = int(round(t0 + (t1 - t0) * (level - 1) / 19.0))
    target -= target % 2
    shape = SHAPE_ORDER[(level - 1 + 3 * (pack - 1)) % len(SHAPE_ORDER)]
    layers = l0 + (1 if level > 10 and l1 > l0 else 0)
    offsets = [[(0, 0)], [(1, 0)], [(0, 1)], [(1, 1)], [(1, 0), (0, 0)]][rng.randrange(5)]
    brick = shape in ("block", "pond", "diamond") and rng.random() < 0.35
    shrink = 0.24 - 0.015 * pack + 0.04 * rng.random()
    best = None
    for extra_layers in (0, 1):
        best = _search(shape, target, layers + extra_layers, offsets, brick, shrink, best)
        if count(best[1]) >= 0.85 * target or layers + extra_layers >= 5:
            break
    return make_even(best[1])


def _search(shape, target, layers, offsets, brick, shrink, best):
    """The scale whose layout comes nearest the target count (kept from an earlier search when nearer)."""
    for step in range(60):
        scale = 0.3 + step * 0.012
        layout = build_layout(shape, scale, layers, offsets, brick, shrink)
        n = count(layout)
        if n == 0:
            continue
        score = abs(n - target) + 12 * max(0, layers - len(layout)) + (0 if len(layout) >= 2 else 100)
        score += 100 if n > 144 else 0  # no more tiles than a full set
        if best is None or score < best[0]:
            best = (score, layout)
    return best


def _xml_level(pack, level, tiles, rng):
    (_, _), _, (s0, s1), suits = PACK_PLAN[pack]
    n = len(tiles)
    pairs = n // 2
    specs_total = s0 + (1 if level > 10 and s1 > s0 else 0) + (1 if level > 16 and s1 > s0 + 1 else 0)
    specs_total = min(specs_total, s1)

    # Special candidates: free top tiles early on, buried ones later; a few more than the target
    # from pack 3 on, so the deal picks among them.
    candidates = sorted(tiles, key=lambda t: (t[2], abs(t[0] - CX) + abs(t[1] - CY), t[0], t[1]))
    if pack <= 2:
        pool = [t for t in sorted(tiles, key=lambda t: (-t[2], t[0], t[1])) if is_free(t, tiles)]
    else:
        depth = min(len(candidates), max(specs_total * 3, 8))
        pool = candidates[:depth]
    rng.shuffle(pool)
    extra = 0 if pack <= 2 else min(2, pack - 2)
    specials = pool[:specs_total + extra]
    if len(specials) < specs_total:
        specs_total = len(specials)
    rest = [t for t in tiles if t not in specials]
    bonus_count = 2 if pack <= 2 else 3 if pack <= 4 else 4
    bonuses = rng.sample(sorted(rest), min(bonus_count, len(rest)))

    dig = dig_pairs(tiles, specials)
    moves = min(pairs, int(math.ceil(dig * MOVES_SLACK[pack])) + 2)
    time_text, _ = time_value(max(60, dig * SECONDS_PER_PAIR[pack] * 1.5 + 20))
    avg_mult = 1.2 + 0.02 * dig
    money = int(dig * SCORE_PAIR[pack] * avg_mult + (n - 2 * dig) * SCORE_END[pack] * 0.5)
    money = max(SCORE_PAIR[pack] * 5, money // 10 * 10)
    tasks = {0: [("moves", moves), ("time", time_text)],
             1: [("money", money), ("moves", moves)],
             2: [("time", time_text), ("money", money)]}[level % 3]
    distance = 0 if pack == 1 else 40 * (pack - 1)

    lines = ['<?xml version="1.0"?>',
             '<tiles specsTotal="%d" tilesDistance="%d">' % (specs_total, distance)]
    ordered = sorted(tiles, key=lambda t: (t[2], t[1], t[0]))
    for t in ordered:
        attrs = 'posx="%d" posy="%d" level="%d"' % (t[0], t[1], t[2])
        attrs += ' type="0"'
        if t in bonuses:
            attrs += ' isbonus="true"'
        if t in specials:
            attrs += ' isspecial="true"'
        lines.append("\t<tile %s/>" % attrs)
    lines.append("</tiles>")
    if suits:
        lines.append("<suits %s/>" % " ".join('%s="true"' % s for s in suits))
    for index, (kind, value) in enumerate(tasks, 1):
        lines.append('<extratask%d type="%s" val="%s"/>' % (index, kind, value))
    lines.append("")
    return "\n".join(lines)


# ---------------------------------------------------------------- the tutorial's level
# Pack 1, level 1 teaches the game in ten steps, and its tiles are laid out for them: every pair
# the steps frame or wait for is uncovered in the order the steps ask for it, so a player who
# takes the framed pairs and the plain pairs beside them meets every step. Two blocks of three
# rows with a cap of two rows on top; the faces are fixed but for the two seasons, which the deal
# gives as two different pictures of their group (the level's only suit), as step 5 shows them.
#   step 2 frames a plain pair from the right and left columns, step 4 the next one; the third
#   plain pair of those columns uncovers nothing new and step 5 frames the seasons on the cap;
#   their going frees a plain pair under them, and step 6 frames the flowers of the cap's second
#   row; after the shuffle of step 7 a plain pair and then the golden pair are taken (step 8);
#   the cap's middle pair uncovers the last rows, where step 9 frames the first of the two special
#   tiles; a plain pair taken under step 10's text ends the tutorial, the second special the level.
TUTORIAL_TILES = [
    # (posx, posy, layer, face or None for a dealt season, "bonus" / "special" / "")
    (13, 8, 0, 0, ""), (15, 8, 0, 13, ""), (17, 8, 0, 2, ""), (19, 8, 0, 31, "special"),
    (21, 8, 0, 13, ""), (23, 8, 0, 0, ""),
    (13, 10, 0, 9, ""), (15, 10, 0, 8, ""), (17, 10, 0, 2, ""), (19, 10, 0, 11, ""),
    (21, 10, 0, 8, ""), (23, 10, 0, 9, ""),
    (13, 12, 0, 4, ""), (15, 12, 0, 28, "bonus"), (17, 12, 0, 31, ""), (19, 12, 0, 11, "special"),
    (21, 12, 0, 28, "bonus"), (23, 12, 0, 4, ""),
    (16, 9, 1, None, ""), (18, 9, 1, 17, ""), (20, 9, 1, None, ""),
    (16, 11, 1, 34, ""), (18, 11, 1, 17, ""), (20, 11, 1, 36, ""),
]


def tutorial_level():
    lines = ['<?xml version="1.0"?>', '<tiles specsTotal="2" tilesDistance="0">']
    for x, y, layer, face, role in sorted(TUTORIAL_TILES, key=lambda t: (t[2], t[1], t[0])):
        attrs = 'posx="%d" posy="%d" level="%d"' % (x, y, layer)
        attrs += ' type="0"' if face is None else ' type="%d" fixed="true"' % face
        if role:
            attrs += ' is%s="true"' % role
        lines.append("\t<tile %s/>" % attrs)
    lines.append("</tiles>")
    lines.append('<suits seasons="true"/>')
    lines.append('<extratask1 type="moves" val="%d"/>' % (len(TUTORIAL_TILES) // 2))
    lines.append('<extratask2 type="time" val="%s"/>' % time_value(300)[0])
    lines.append("")
    return "\n".join(lines)


def layout_tiles(pack, level):
    layout = plan_layout(pack, level)
    return [(x, y, layer) for layer, row in enumerate(layout) for (x, y) in row]


# What a level may hold (docs/level-format.md; LEVEL_FILE in game/board/level_file.h): the game
# refuses a level beyond it, so a layout that outgrows it stops the build here.
FEWEST_TILES, MOST_TILES, MOST_LAYERS, GRID_WIDTH, GRID_HEIGHT = 2, 288, 8, 36, 20


def check_limits(name, tiles):
    """tiles: (posx, posy, layer) of one level."""
    if not FEWEST_TILES <= len(tiles) <= MOST_TILES:
        raise SystemExit("%s: %d tiles; a level holds %d to %d" % (name, len(tiles), FEWEST_TILES, MOST_TILES))
    for x, y, layer in tiles:
        if not (0 <= layer < MOST_LAYERS and 0 <= x <= GRID_WIDTH and 0 <= y <= GRID_HEIGHT):
            raise SystemExit("%s: a tile at posx %s, posy %s, layer %s lies beyond a level's limits" % (name, x, y, layer))


def generate(out_root):
    folder = os.path.join(out_root, "XML/levels")
    check_limits("pk1lv1.xml", [(x, y, layer) for x, y, layer, _, _ in TUTORIAL_TILES])
    C.write_text(os.path.join(folder, "pk1lv1.xml"), tutorial_level())
    for pack in range(1, 7):
        for level in range(1, 21):
            if pack == 1 and level == 1:
                continue
            tiles = layout_tiles(pack, level)
            check_limits("pk%dlv%d.xml" % (pack, level), tiles)
            rng = random.Random(C.seed_of("level-%d-%d" % (pack, level)))
            C.write_text(os.path.join(folder, "pk%dlv%d.xml" % (pack, level)), _xml_level(pack, level, tiles, rng))


if __name__ == "__main__":
    generate(sys.argv[1])
