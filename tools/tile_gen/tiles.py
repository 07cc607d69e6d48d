# The map tile painters and the tile table: name, seconds a step costs, base class, extra terrain.
import math

from tilegfx import (W, H, Tile, Hash, Rng, SmoothNoise,
                     BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, GREY,
                     DGREY, LBLUE, LGREEN, LCYAN, LRED, LMAGENTA, YELLOW, WHITE)


# ---------------------------------------------------------------- water

def Ripples(t, seed, light, glint=None, count_rows=7, slots=4, lo=3, hi=6, shadow=None):
    """Short wave dashes spread evenly over the tile; they wrap, so the tile stays seamless."""
    r = Rng(seed)
    for band in range(count_rows):
        for slot in range(slots):
            y = band * (H // count_rows) + r.Int(0, H // count_rows - 1)
            x = slot * (W // slots) + (band % 2) * (W // slots // 2) + r.Int(-2, 2)
            n = r.Int(lo, hi)
            for i in range(n):
                t.Set(x + i, y, light, wrap=True)
            if shadow is not None:
                for i in range(1, n - 1):
                    t.Set(x + i, y + 1, shadow, wrap=True)
            if glint is not None and r.Next() < 0.35:
                t.Set(x + n // 2, y, glint, wrap=True)


def Water(kind):
    """The three seamless base waters: 36 lake (blue), 37 river (green), 38 deep (dark)."""
    if kind == 36:
        t = Tile(BLUE)
        t.Map(lambda x, y, c: LBLUE if SmoothNoise(x, y, 361) > 0.78 and (x + y) % 2 == 0 else None)
        Ripples(t, 362, LBLUE, LCYAN)
    elif kind == 37:
        t = Tile(CYAN)
        t.Map(lambda x, y, c: GREEN if SmoothNoise(x, y, 371, 4, 4) < 0.42 and (x + y) % 2 == 0 else None)
        t.Map(lambda x, y, c: GREEN if SmoothNoise(x, y, 372, 8, 4) < 0.22 else None)
        Ripples(t, 373, LCYAN, WHITE, lo=3, hi=7, shadow=GREEN)
    else:
        t = Tile(BLUE)
        t.Map(lambda x, y, c: BLACK if (x + y) % 2 == 0 and SmoothNoise(x, y, 381, 8, 4) < 0.6 else None)
        Ripples(t, 383, LBLUE, None, count_rows=7, slots=3, lo=2, hi=5, shadow=BLACK)
    return t


def Shallow(kind):
    """Shore water: light water with the bottom showing through."""
    if kind == 29:    # steep stony shore
        t = Tile(BLUE)
        t.Map(lambda x, y, c: LBLUE if (x + y) % 2 == 0 and SmoothNoise(x, y, 291) > 0.45 else None)
        Pebbles(t, 292, [DGREY, GREY], 9, 2)
        Ripples(t, 293, LCYAN, None, count_rows=4, slots=3)
    elif kind == 30:  # sandy bottom
        t = Tile(CYAN)
        t.Map(lambda x, y, c: YELLOW if (x + y) % 2 == 0 and SmoothNoise(x, y, 301) > 0.62 else None)
        t.Speckle(BROWN, 0.05, 302)
        Ripples(t, 303, LCYAN, WHITE, count_rows=4, slots=3)
    elif kind == 31:  # pebbles
        t = Tile(CYAN)
        Pebbles(t, 311, [GREY, DGREY, BROWN], 14, 1)
        Ripples(t, 313, LCYAN, None, count_rows=4, slots=3)
    elif kind == 32:  # grass standing in the shallows
        t = Tile(CYAN)
        r = Rng(321)
        for _ in range(9):
            x, y = r.Int(1, 30), r.Int(3, 26)
            for k in (-1, 0, 1):
                t.Line(x, y, x + k * 2, y - 3, LGREEN)
            t.Set(x, y + 1, GREEN)
        Ripples(t, 323, LCYAN, None, count_rows=4, slots=3)
    elif kind == 33:  # plain shore shallows
        t = Tile(LBLUE)
        t.Map(lambda x, y, c: CYAN if (x + y) % 2 == 0 and SmoothNoise(x, y, 331, 8, 7) > 0.6 else None)
        Ripples(t, 333, LCYAN, WHITE, count_rows=5, slots=3)
    elif kind == 34:  # sandy shore shallows
        t = Tile(LBLUE)
        t.Map(lambda x, y, c: YELLOW if (x + y) % 2 == 0 and SmoothNoise(x, y, 341) > 0.55 else None)
        t.Map(lambda x, y, c: CYAN if (x + y) % 2 == 1 and SmoothNoise(x, y, 342) > 0.6 else None)
        Ripples(t, 343, LCYAN, WHITE, count_rows=4, slots=3)
    else:             # muddy shore shallows
        t = Tile(CYAN)
        t.Map(lambda x, y, c: BROWN if (x + y) % 2 == 0 and SmoothNoise(x, y, 351) > 0.5 else None)
        t.Speckle(DGREY, 0.04, 352)
        Ripples(t, 353, LCYAN, None, count_rows=4, slots=3)
    return t


def Pebbles(t, seed, colours, count, size):
    r = Rng(seed)
    for _ in range(count):
        x, y = r.Int(0, W - 1), r.Int(0, H - 1)
        c = colours[r.Int(0, len(colours) - 1)]
        rx = size + r.Next()
        t.Ellipse(x, y, rx, rx * 0.8, c, wrap=True)
        t.Set(x - 1, y - 1, WHITE if c == GREY else GREY, wrap=True)


# ---------------------------------------------------------------- land

def Grass(seed=11, base=GREEN, blade=LGREEN, dark=None):
    t = Tile(base)
    r = Rng(seed)
    for _ in range(40):
        x, y = r.Int(0, W - 1), r.Int(0, H - 1)
        t.Set(x, y, blade, wrap=True)
        if r.Next() < 0.5:
            t.Set(x + (1 if r.Next() < 0.5 else -1), y - 1, blade, wrap=True)
    if dark is not None:
        t.Speckle(dark, 0.04, seed + 1)
    return t


def Grass1():
    return Grass(11, dark=DGREY)


def TallGrass():
    t = Tile(GREEN)
    r = Rng(21)
    for _ in range(34):
        x, y = r.Int(0, W - 1), r.Int(3, H + 2)
        lean = r.Int(-1, 1)
        col = LGREEN if r.Next() < 0.7 else YELLOW
        for i in range(5):
            t.Set(x + (lean * i) // 3, y - i, col, wrap=True)
        t.Set(x, y + 1, DGREY, wrap=True)
    return t


def Horsenettle():
    t = Grass(31)
    r = Rng(32)
    spots = [(6, 8), (20, 5), (13, 19), (27, 17), (4, 24)]
    for (cx, cy) in spots:
        # spiny stem with thorns, leaves, then star flowers
        t.Line(cx, cy + 5, cx, cy - 1, DGREY)
        for k in range(0, 6, 2):
            t.Set(cx - 1, cy + k, GREY)
            t.Set(cx + 1, cy + k + 1, GREY)
        t.Set(cx - 2, cy + 3, GREEN)
        t.Ellipse(cx - 3, cy + 3, 1.5, 0.8, DGREY)
        t.Ellipse(cx + 3, cy + 2, 1.5, 0.8, DGREY)
        for (fx, fy) in ((cx - 1, cy - 2), (cx + 2, cy - 1)):
            for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
                t.Set(fx + dx, fy + dy, MAGENTA)
            for dx, dy in ((-1, -1), (1, 1), (-1, 1), (1, -1)):
                if r.Next() < 0.5:
                    t.Set(fx + dx, fy + dy, LMAGENTA)
            t.Set(fx, fy, YELLOW)
    return t


def Sand():
    t = Tile(YELLOW)
    t.Map(lambda x, y, c: BROWN if (x + y) % 2 == 0 and SmoothNoise(x, y, 41) < 0.3 else None)
    t.Speckle(BROWN, 0.05, 42)
    t.Speckle(WHITE, 0.03, 43)
    return t


def Canopy(t, cx, cy, rx, ry, fill=LGREEN, shade=GREEN, light=None):
    t.Ellipse(cx + 1, cy + 2, rx, ry, BLACK)                    # shadow on the ground
    t.Ellipse(cx, cy, rx, ry, shade)
    t.Ellipse(cx - 1, cy - 1, rx - 1, ry - 1, fill)
    for y in range(H):
        for x in range(W):
            if t.px[y][x] == fill and Hash(x, y, cx * 7 + cy) < 0.18:
                t.px[y][x] = shade
    if light is not None:
        t.Ellipse(cx - rx / 2, cy - ry / 2, 1.2, 0.9, light)


def Trees():
    t = Grass(51, base=GREEN, blade=BROWN)
    for (cx, cy, rx, ry) in ((8, 7, 7, 6), (24, 9, 7, 6), (15, 20, 8, 6), (30, 22, 5, 5), (1, 22, 5, 5)):
        t.VLine(cx, cy + ry - 1, cy + ry + 1, BROWN)
        Canopy(t, cx, cy, rx, ry, light=YELLOW)
    return t


def Pine(t, cx, base, h, snow=False, body=GREEN):
    t.VLine(cx, base - 1, base + 1, BROWN)
    for i in range(h):
        y = base - 1 - i
        half = (h - i) * 0.45 + (i % 3 == 0) * 0.8
        for x in range(int(cx - half), int(cx + half) + 1):
            c = body
            if x == int(cx - half) or x == int(cx + half):
                c = BLACK
            elif x < cx and (i % 3 == 1):
                c = LGREEN if not snow else WHITE
            t.Set(x, y, c)
        if snow and i % 3 == 0:
            t.Set(cx - 1, y, WHITE)
            t.Set(cx, y, WHITE)
    t.Set(cx, base - h - 1, BLACK)


def Pines():
    t = Grass(61, base=GREEN, blade=BROWN, dark=DGREY)
    for (cx, b, h) in ((6, 13, 12), (17, 11, 11), (27, 14, 12), (11, 27, 12), (23, 27, 11)):
        Pine(t, cx, b, h)
    return t


def Bushes():
    t = Grass(71)
    for (cx, cy, rx, ry) in ((7, 7, 4, 3), (22, 5, 5, 3), (14, 15, 4, 3), (27, 18, 4, 3), (6, 22, 5, 3), (18, 25, 3, 2)):
        Canopy(t, cx, cy, rx, ry, fill=LGREEN, shade=GREEN)
        t.Set(cx - 1, cy, RED)
        t.Set(cx + 2, cy - 1, RED)
    return t


def Rocky():
    t = Tile(BROWN)
    t.Map(lambda x, y, c: DGREY if (x + y) % 2 == 0 and SmoothNoise(x, y, 81) < 0.4 else None)
    r = Rng(82)
    for _ in range(11):
        x, y = r.Int(1, 30), r.Int(1, 26)
        rx = r.Int(2, 4)
        t.Ellipse(x + 1, y + 1, rx, rx * 0.7, BLACK)
        t.Ellipse(x, y, rx, rx * 0.7, GREY)
        t.Ellipse(x - 1, y - 1, rx * 0.45, rx * 0.3, WHITE)
        t.Set(x + rx - 1, y, DGREY)
    return t


def Path():
    t = Tile(BROWN)
    t.Map(lambda x, y, c: DGREY if (x + y) % 2 == 0 and SmoothNoise(x, y, 91) < 0.25 else None)
    t.Map(lambda x, y, c: YELLOW if (x + y) % 2 == 1 and SmoothNoise(x, y, 92) > 0.78 else None)
    t.Speckle(GREY, 0.04, 93)
    t.Speckle(YELLOW, 0.03, 94)
    return t


def Marsh():
    t = Grass(101, dark=BROWN)
    t.Map(lambda x, y, c: CYAN if SmoothNoise(x, y, 102, 4, 4) < 0.22 else None)
    t.Map(lambda x, y, c: BLUE if SmoothNoise(x, y, 102, 4, 4) < 0.14 and (x + y) % 2 == 0 else None)
    t.Speckle(BROWN, 0.05, 104, only=[GREEN])
    r = Rng(103)
    for _ in range(10):
        x, y = r.Int(0, 31), r.Int(4, 27)
        t.VLine(x, y - 3, y, LGREEN)
        t.Set(x + 1, y - 2, GREEN)
        if r.Next() < 0.5:
            t.VLine(x, y - 5, y - 4, BROWN)
    return t


def Snow():
    t = Tile(WHITE)
    t.Map(lambda x, y, c: LCYAN if (x + y) % 2 == 0 and SmoothNoise(x, y, 111) < 0.3 else None)
    t.Speckle(GREY, 0.025, 112)
    return t


def Meadow():
    t = Grass(121)
    r = Rng(122)
    for _ in range(16):
        x, y = r.Int(1, 30), r.Int(1, 26)
        c = [YELLOW, WHITE, LMAGENTA, LRED, LCYAN][r.Int(0, 4)]
        for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1)):
            t.Set(x + dx, y + dy, c)
        t.Set(x, y, YELLOW if c != YELLOW else BROWN)
        t.Set(x, y + 2, DGREY)
    return t


def Mud():
    t = Tile(BROWN)
    t.Map(lambda x, y, c: DGREY if SmoothNoise(x, y, 131) < 0.35 and (x + y) % 2 == 0 else None)
    t.Map(lambda x, y, c: DGREY if SmoothNoise(x, y, 131) < 0.22 else None)
    r = Rng(132)
    for _ in range(5):                       # footprints and puddle glints
        x, y = r.Int(2, 29), r.Int(2, 25)
        t.Ellipse(x, y, 1.2, 0.7, BLACK)
        t.Set(x, y, LBLUE)
    return t


def SwampWoods():
    t = Marsh()
    for (cx, top) in ((7, 4), (22, 2), (14, 15)):
        t.VLine(cx, top, top + 12, DGREY)
        t.VLine(cx + 1, top + 2, top + 12, GREY)
        t.Line(cx, top + 4, cx - 4, top + 1, DGREY)
        t.Line(cx + 1, top + 6, cx + 5, top + 2, DGREY)
        t.Line(cx - 4, top + 1, cx - 5, top - 1, DGREY)
        for k in range(3):
            t.Set(cx - 2 + k, top + 3 + k, LGREEN)     # hanging moss
        t.Ellipse(cx, top + 13, 2, 1, BLACK)
    return t


def Field():
    t = Tile(BROWN)
    for y in range(H):
        if y % 4 == 1:
            t.HLine(0, W - 1, y, DGREY)
        if y % 4 == 3:
            for x in range(W):
                if (x * 5 + y) % 3 != 0:
                    t.Set(x, y, LGREEN)
                    if x % 3 == 0:
                        t.Set(x, y - 1, GREEN)
    return t


def Ice():
    t = Tile(LCYAN)
    t.Map(lambda x, y, c: WHITE if (x + y) % 2 == 0 and SmoothNoise(x, y, 161) > 0.6 else None)
    for (x, y, n) in ((3, 4, 8), (16, 10, 10), (6, 19, 7), (22, 23, 8), (25, 3, 5)):
        t.Line(x, y, x + n, y - n // 3, WHITE)
    t.Speckle(GREY, 0.015, 162)
    return t


def ThinIce():
    t = Tile(LCYAN)
    t.Map(lambda x, y, c: GREY if (x + y) % 2 == 0 and SmoothNoise(x, y, 171) < 0.45 else None)
    # dark water showing through two holes, with a broken rim
    for (cx, cy, rx, ry) in ((10, 9, 5, 4), (23, 20, 4, 3)):
        t.Ellipse(cx, cy, rx + 1, ry + 1, WHITE)
        t.Ellipse(cx, cy, rx, ry, BLUE)
        t.Ellipse(cx + 1, cy + 1, rx - 1.5, ry - 1.5, BLACK)
        t.Set(cx - 2, cy - 1, LBLUE)
        t.Set(cx - 1, cy - 2, LBLUE)
    # cracks running out of the holes
    cracks = [((10, 9), [(1, 1), (3, 0), (1, 3), (-4, 2), (-5, -1), (-2, -3)]),
              ((23, 20), [(5, -2), (3, 2), (-3, -4), (-5, 3), (4, 3)])]
    for (ox, oy), dirs in cracks:
        for (dx, dy) in dirs:
            x, y = ox, oy
            for step in range(4):
                nx = x + dx + (step % 2)
                ny = y + dy
                t.Line(x, y, nx, ny, BLACK)
                x, y = nx, ny
    t.Line(14, 12, 20, 17, BLACK)
    t.Line(2, 20, 9, 26, DGREY)
    t.Line(26, 2, 30, 9, DGREY)
    return t


def Desert():
    t = Sand()
    for y in range(2, H, 6):
        for x in range(W):
            yy = y + int(1.5 * math.sin(x / W * 2 * math.pi * 2))
            t.Set(x, yy, BROWN)
    # small cactus
    t.VLine(24, 8, 15, GREEN)
    t.VLine(25, 8, 15, LGREEN)
    t.Line(22, 10, 22, 12, GREEN)
    t.HLine(22, 23, 12, GREEN)
    t.Line(27, 9, 27, 11, GREEN)
    t.HLine(26, 27, 11, GREEN)
    t.HLine(23, 26, 16, BROWN)
    return t


def Scrub():
    t = Tile(BROWN)
    t.Speckle(YELLOW, 0.12, 191)
    t.Speckle(DGREY, 0.05, 192)
    for (cx, cy) in ((7, 6), (22, 9), (12, 20), (27, 23)):
        t.Ellipse(cx + 1, cy + 1, 3, 2, BLACK)
        t.Ellipse(cx, cy, 3, 2, GREEN)
        t.Set(cx - 1, cy - 1, LGREEN)
        t.Set(cx + 1, cy, LGREEN)
    return t


def SnowWoods():
    t = Snow()
    for (cx, b, h) in ((6, 13, 12), (17, 11, 11), (27, 14, 12), (11, 27, 12), (23, 27, 11)):
        t.Ellipse(cx + 2, b + 1, 3, 1, GREY)
        Pine(t, cx, b, h, snow=True)
    return t


def Gravel():
    t = Tile(GREY)
    t.Map(lambda x, y, c: DGREY if Hash(x, y, 211) < 0.3 else (WHITE if Hash(x, y, 212) < 0.12 else None))
    t.Speckle(BROWN, 0.05, 213)
    return t


def Lawn():
    t = Tile(GREEN)
    for y in range(H):
        for x in range(W):
            if (x // 8) % 2 == 0 and (x + y) % 2 == 0:
                t.px[y][x] = LGREEN
    return t


def Boardwalk():
    t = Tile(BROWN)
    for x in range(W):
        if x % 6 == 5:
            t.VLine(x, 0, H - 1, BLACK)
        elif x % 6 == 0:
            t.VLine(x, 0, H - 1, YELLOW)
    for x in range(2, W, 6):
        yy = (x * 7) % H
        t.Set(x, yy, BLACK)
        t.Set(x + 1, (yy + 14) % H, BLACK)
    t.Speckle(DGREY, 0.04, 231, only=[BROWN])
    return t


def Pavement():
    t = Tile(GREY)
    for y in range(H):
        for x in range(W):
            if y % 7 == 6 or (x + (8 if (y // 7) % 2 else 0)) % 16 == 15:
                t.px[y][x] = DGREY
    t.Speckle(WHITE, 0.03, 241, only=[GREY])
    t.Speckle(DGREY, 0.03, 242, only=[GREY])
    return t


def Ford():
    t = Shallow(33)
    for (x, y, rx) in ((5, 5, 3), (14, 8, 3), (24, 5, 3), (9, 17, 3), (20, 18, 4), (28, 16, 2), (4, 25, 2), (15, 25, 3), (26, 26, 3)):
        t.Ellipse(x + 1, y + 1, rx, rx * 0.7, BLUE)
        t.Ellipse(x, y, rx, rx * 0.7, GREY)
        t.Ellipse(x - 1, y - 1, rx * 0.4, rx * 0.3, WHITE)
        t.Set(x + rx - 1, y, DGREY)
        t.HLine(x - rx, x + rx, y + int(rx * 0.7) + 1, WHITE)
    return t


# ---------------------------------------------------------------- boats and people

def Rowboat(t, x0, y0, hull=BROWN, inner=YELLOW, length=22, beam=8, bow_right=True, seats=True):
    """A small open boat seen from above, lying along the x axis with its bow to the right."""
    cy = y0 + beam / 2.0
    pts = []
    for i in range(length + 1):
        f = i / length
        w = beam / 2.0 * (math.sqrt(max(0.0, 1 - ((f - 0.5) / 0.5) ** 2)) if f > 0.5 else 1.0)
        if f < 0.12:
            w *= 0.8 + f / 0.12 * 0.2
        pts.append((x0 + i, w))
    top = [(x, cy - w) for x, w in pts]
    bot = [(x, cy + w) for x, w in reversed(pts)]
    poly = top + bot
    if not bow_right:
        poly = [(2 * x0 + length - x, y) for x, y in poly]
    t.Poly([(x + 1, y + 1) for x, y in poly], BLACK)
    t.Poly(poly, hull)
    inner_poly = [(x0 + length / 2.0 + (x - x0 - length / 2.0) * 0.82, cy + (y - cy) * 0.6) for x, y in poly]
    t.Poly(inner_poly, inner)
    # outline
    src = Tile()
    src.px = [row[:] for row in t.px]
    if seats:
        for sx in (0.3, 0.62):
            x = int(x0 + length * sx) if bow_right else int(x0 + length * (1 - sx))
            t.VLine(x, int(cy - beam / 2 + 2), int(cy + beam / 2 - 2), hull)


def Boat26():
    t = Shallow(33)
    Rowboat(t, 4, 9, hull=BROWN, inner=YELLOW)
    t.Line(9, 13, 2, 22, GREY)      # oar resting on the bank
    t.Line(10, 13, 3, 22, DGREY)
    return t


def Boat27():
    t = Shallow(34)
    Rowboat(t, 3, 9, hull=WHITE, inner=GREY, length=24, beam=9, seats=False)
    t.HLine(6, 22, 9, RED)
    t.HLine(6, 22, 18, RED)
    t.Rect(1, 12, 3, 15, BLACK)     # outboard motor at the stern
    t.Rect(2, 12, 3, 15, DGREY)
    t.Rect(12, 12, 16, 15, LBLUE)   # windscreen
    t.HLine(12, 16, 12, WHITE)
    return t


def Boat28():
    t = Shallow(35)
    Rowboat(t, 2, 11, hull=GREEN, inner=LGREEN, length=27, beam=6, seats=False)
    t.Rect(9, 13, 10, 15, BROWN)
    t.Rect(19, 13, 20, 15, BROWN)
    t.Line(14, 8, 18, 21, BROWN)    # paddle across the canoe
    t.Ellipse(14, 8, 1, 1.5, BROWN)
    return t


def Angler(t, cx, top, hat, shirt, trousers, rod=True, seated=False, face=BROWN):
    """A person seen from the front, about 12 pixels tall (7 when seated), outlined in black."""
    pts = []
    # hat brim and crown
    t.HLine(cx - 3, cx + 3, top + 2, BLACK)
    t.Rect(cx - 2, top, cx + 2, top + 1, hat)
    t.HLine(cx - 3, cx + 3, top + 2, hat)
    t.HLine(cx - 2, cx + 2, top - 1, BLACK)
    t.Set(cx - 3, top, BLACK); t.Set(cx + 3, top, BLACK); t.Set(cx - 3, top + 1, BLACK); t.Set(cx + 3, top + 1, BLACK)
    t.Set(cx - 4, top + 2, BLACK); t.Set(cx + 4, top + 2, BLACK)
    # face
    t.Rect(cx - 2, top + 3, cx + 2, top + 5, face)
    t.Set(cx - 3, top + 3, BLACK); t.Set(cx + 3, top + 3, BLACK)
    t.Set(cx - 3, top + 4, BLACK); t.Set(cx + 3, top + 4, BLACK)
    t.Set(cx - 1, top + 4, BLACK); t.Set(cx + 1, top + 4, BLACK)
    # body
    bh = 4 if seated else 5
    t.Rect(cx - 4, top + 6, cx + 4, top + 6 + bh, BLACK)
    t.Rect(cx - 3, top + 6, cx + 3, top + 5 + bh, shirt)
    t.VLine(cx + 4, top + 7, top + 5 + bh, shirt)          # arm holding the rod
    if not seated:
        t.Rect(cx - 3, top + 6 + bh, cx + 3, top + 10 + bh, BLACK)
        t.Rect(cx - 2, top + 6 + bh, cx - 1, top + 9 + bh, trousers)
        t.Rect(cx + 1, top + 6 + bh, cx + 2, top + 9 + bh, trousers)
        t.HLine(cx - 3, cx - 1, top + 11 + bh, BLACK)
        t.HLine(cx + 1, cx + 3, top + 11 + bh, BLACK)
    if rod:
        hx, hy = cx + 5, top + 8
        t.Line(hx, hy, hx + 8, hy - 9, BLACK)
        t.Line(hx + 1, hy, hx + 9, hy - 9, BROWN)
        # line hanging from the tip
        tipx, tipy = hx + 9, hy - 9
        for i in range(1, 14):
            t.Set(tipx + (i // 5), tipy + i, WHITE)
    return pts


def OpenWater():
    t = Tile(BLUE)
    t.Map(lambda x, y, c: LBLUE if SmoothNoise(x, y, 841, 2, 2) > 0.7 and (x + y) % 2 == 0 else None)
    Ripples(t, 842, LBLUE, LCYAN, count_rows=7, slots=3, lo=4, hi=8)
    return t


def BoatWithAngler(hull, inner, hat, shirt):
    t = OpenWater()
    # wake behind the boat
    for i in range(6):
        t.Set(2 + i, 18 + i // 2, WHITE)
        t.Set(2 + i, 26 - i // 2, LCYAN)
    Rowboat(t, 2, 15, hull=hull, inner=inner, length=27, beam=11, seats=False)
    Angler(t, 12, 9, hat, shirt, BLUE, seated=True)
    return t


def Player98():
    return BoatWithAngler(RED, YELLOW, YELLOW, LRED)


def Other97():
    return BoatWithAngler(GREY, DGREY, WHITE, LMAGENTA)


def Player100():
    t = Grass(1001)
    t.Ellipse(13, 25, 6, 1.5, DGREY)
    Angler(t, 12, 6, YELLOW, LRED, BLUE)
    return t


def Other99():
    t = Grass(991)
    t.Ellipse(13, 25, 6, 1.5, DGREY)
    Angler(t, 12, 6, WHITE, LMAGENTA, DGREY)
    return t


# ---------------------------------------------------------------- water features

def Log(t, x0, y0, x1, y1):
    n = int(max(abs(x1 - x0), abs(y1 - y0)))
    for i in range(n + 1):
        f = i / n
        x, y = x0 + (x1 - x0) * f, y0 + (y1 - y0) * f
        t.Ellipse(x + 0.5, y + 1.5, 2.2, 2.2, BLACK)
    for i in range(n + 1):
        f = i / n
        x, y = x0 + (x1 - x0) * f, y0 + (y1 - y0) * f
        t.Ellipse(x, y, 2, 2, BROWN)
        if i % 3 == 0:
            t.Set(x, y + 1, DGREY)
        t.Set(x, y - 1, YELLOW if i % 4 == 1 else BROWN)
    t.Ellipse(x1, y1, 2, 2, YELLOW)
    t.Set(x1, y1, BROWN)
    t.Set(x1 + 1, y1 - 1, BROWN)
    # splash line where the log meets the water
    t.Set(x0 - 3, y0, WHITE)
    t.Set(x1 + 3, y1 + 1, WHITE)


def Logs(kind):
    t = Water(kind)
    Log(t, 4, 8, 25, 13)
    Log(t, 9, 22, 21, 19)
    t.Line(15, 10, 18, 4, BROWN)        # a broken branch
    t.Line(16, 10, 19, 4, BLACK)
    return t


def Rocks(kind):
    t = Water(kind)
    for (x, y, rx) in ((9, 9, 5), (22, 7, 4), (17, 20, 6), (4, 22, 3), (28, 19, 3)):
        t.Ellipse(x, y + 1, rx + 1.5, rx * 0.75 + 1, WHITE)
        t.Ellipse(x + 1, y + 1, rx, rx * 0.75, BLACK)
        t.Ellipse(x, y, rx, rx * 0.75, DGREY)
        t.Ellipse(x - 1, y - 1, rx * 0.7, rx * 0.5, GREY)
        t.Ellipse(x - rx * 0.4, y - rx * 0.35, rx * 0.3, rx * 0.2, WHITE)
    return t


def Rapids(kind):
    t = Water(kind)
    r = Rng(660 + kind)
    for _ in range(30):
        x, y = r.Int(0, 31), r.Int(0, 27)
        n = r.Int(3, 8)
        for i in range(n):
            t.Set(x + (i // 3), y + i, WHITE if i % 3 else LCYAN, wrap=True)
    for (x, y) in ((8, 12), (24, 6), (18, 22)):
        t.Ellipse(x + 1, y + 1, 2.5, 2, BLACK)
        t.Ellipse(x, y, 2.5, 2, DGREY)
        t.Set(x - 1, y - 1, GREY)
        t.HLine(x - 4, x + 4, y - 3, WHITE)
        t.HLine(x - 3, x + 3, y - 2, WHITE)
    t.Speckle(WHITE, 0.12, 669 + kind)
    return t


def Hole(kind):
    t = Water(kind)
    cx, cy = 15.5, 13.5
    for i in range(20):                      # ring of bubbles
        a = i / 20 * 2 * math.pi
        x, y = cx + 12.5 * math.cos(a), cy + 11 * math.sin(a)
        t.Set(x, y, WHITE)
        t.Set(x + 1, y, LCYAN if i % 2 else WHITE)
        t.Set(x, y + 1, BLUE if i % 2 else LCYAN)
    for d in range(-7, 8):                   # the X that marks a fishing spot
        for w in (-1, 0, 1):
            for (px, py) in ((cx + d + w, cy + d * 0.85), (cx + d + w, cy - d * 0.85)):
                t.Set(px, py, BLACK)
    for d in range(-6, 7):
        for w in (0, 1):
            for (px, py) in ((cx + d + w - 0.5, cy + d * 0.85), (cx + d + w - 0.5, cy - d * 0.85)):
                t.Set(px, py, YELLOW)
    return t


def WeedBed(kind):
    t = Water(kind)
    r = Rng(720 + kind)
    for _ in range(12):
        x, y = r.Int(1, 30), r.Int(3, 27)
        length = r.Int(4, 8)
        if kind == 37:                       # weeds streaming in the current
            t.Line(x, y, x + length, y - 1, GREEN)
            t.Line(x + 1, y + 1, x + length - 1, y, LGREEN)
        else:
            for k in (-1, 0, 1):
                t.Line(x, y, x + k * 2, y - length // 2 - 1, LGREEN if k == 0 else GREEN)
    return t


def Waterfall():
    t = Water(37)
    for y in range(7, 21):
        for x in range(W):
            h = Hash(x, 0, 751)
            c = WHITE if h < 0.35 else (LCYAN if h < 0.7 else (CYAN if (y + x) % 3 else LBLUE))
            if Hash(x, y // 3, 752) < 0.15:
                c = LBLUE
            t.px[y][x] = c
    t.HLine(0, W - 1, 6, WHITE)
    t.HLine(0, W - 1, 5, LCYAN)
    for y in range(21, H):                   # foam and spray below
        for x in range(W):
            hh = Hash(x, y, 753)
            if hh < 0.55 - (y - 21) * 0.06:
                t.px[y][x] = WHITE
            elif hh < 0.75:
                t.px[y][x] = LCYAN
    for x in (0, 1, 30, 31):
        t.VLine(x, 5, 21, DGREY)
    t.VLine(2, 7, 20, BLACK)
    t.VLine(29, 7, 20, BLACK)
    return t


def LilyPads():
    t = Water(36)
    for (x, y, r0) in ((7, 7, 4), (21, 5, 3.5), (14, 17, 4.5), (26, 20, 3.5), (5, 23, 3)):
        t.Ellipse(x + 1, y + 1, r0, r0 * 0.8, BLACK)
        t.Ellipse(x, y, r0, r0 * 0.8, GREEN)
        t.Ellipse(x - 0.5, y - 0.5, r0 - 1, r0 * 0.8 - 1, LGREEN)
        # the notch of the pad
        t.Line(x, y, x + r0, y - 1, BLUE)
        t.Line(x, y, x + r0, y, BLUE)
    for (x, y) in ((14, 15), (6, 6)):
        t.Set(x, y, WHITE)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            t.Set(x + dx, y + dy, LMAGENTA)
        t.Set(x, y, YELLOW)
    return t


def DeepOpen():
    t = Tile(BLACK)
    t.Map(lambda x, y, c: BLUE if (x + y) % 2 == 0 or SmoothNoise(x, y, 771) > 0.6 else None)
    Ripples(t, 772, LBLUE, None, count_rows=3, slots=2, lo=4, hi=7)
    return t


def Undertow():
    t = Water(38)
    cx, cy = 15.5, 13.5
    for arm in range(3):
        for i in range(120):
            a = i / 120 * 3.2 * math.pi + arm * 2 * math.pi / 3
            rad = 1.0 + i / 120 * 13.0
            x, y = cx + rad * math.cos(a), cy + rad * 0.85 * math.sin(a)
            c = WHITE if i > 60 else LCYAN
            if i < 25:
                c = LBLUE
            t.Set(x, y, c)
            if i > 40 and i % 2 == 0:
                t.Set(x + 1, y, LBLUE)
    t.Ellipse(cx, cy, 2, 1.6, BLACK)
    return t


def SandFlat():
    t = Tile(CYAN)
    t.Map(lambda x, y, c: YELLOW if (x + y) % 2 == 0 and SmoothNoise(x, y, 791) > 0.35 else None)
    t.Speckle(BROWN, 0.06, 792)
    t.Speckle(GREY, 0.04, 793)
    Ripples(t, 794, LCYAN, None, count_rows=3, slots=3)
    return t


def DropOff():
    t = Tile(CYAN)
    t.Map(lambda x, y, c: YELLOW if (x + y) % 2 == 0 and Hash(x, y, 801) < 0.3 else None)
    for y in range(H):
        edge = 13 + int(3 * math.sin(y / H * 2 * math.pi)) + int(Hash(0, y, 802) * 2)
        for x in range(edge, W):
            t.px[y][x] = BLACK if (x + y) % 2 == 0 or x > edge + 6 else BLUE
            if x > edge + 10 and (x + y) % 2 == 0:
                t.px[y][x] = BLUE
        t.Set(edge, y, LCYAN)
        t.Set(edge + 1, y, DGREY)
    return t


def SunkenBrush():
    t = Water(36)
    r = Rng(811)
    for (x, y) in ((8, 20), (22, 24), (16, 10)):
        for _ in range(5):
            a = -math.pi / 2 + (r.Next() - 0.5) * 2.2
            n = r.Int(5, 9)
            x1, y1 = x + n * math.cos(a), y + n * math.sin(a)
            t.Line(x, y, x1, y1, DGREY)
            t.Line(x1, y1, x1 + 2 * math.cos(a + 0.8), y1 + 2 * math.sin(a + 0.8), DGREY)
            t.Set(x1, y1, BROWN)
    t.Speckle(GREEN, 0.03, 812, only=[BLUE])
    return t


def Stumps():
    t = Water(36)
    for (x, y, r0) in ((8, 8, 3.5), (23, 11, 3), (13, 21, 4), (27, 23, 2.5)):
        t.Ellipse(x, y + 2, r0 + 1.5, r0 * 0.6 + 1, LBLUE)
        t.Ellipse(x + 1, y + 1, r0, r0 * 0.75, BLACK)
        t.Ellipse(x, y, r0, r0 * 0.75, BROWN)
        t.Ellipse(x, y, r0 - 1, r0 * 0.75 - 1, YELLOW)
        t.Ellipse(x, y, r0 - 2, r0 * 0.75 - 2, BROWN)
        t.Set(x, y, DGREY)
    return t


def MudBottom():
    t = Tile(CYAN)
    t.Map(lambda x, y, c: BROWN if (x + y) % 2 == 0 and SmoothNoise(x, y, 831) > 0.3 else None)
    t.Map(lambda x, y, c: BROWN if SmoothNoise(x, y, 831) > 0.75 else None)
    t.Map(lambda x, y, c: DGREY if Hash(x, y, 832) < 0.05 else None)
    Ripples(t, 833, LCYAN, None, count_rows=3, slots=3)
    return t


def Reeds():
    t = Water(36)
    r = Rng(851)
    for _ in range(14):
        x, y = r.Int(1, 30), r.Int(8, 27)
        h = r.Int(6, 10)
        t.VLine(x, y - h, y, LGREEN)
        t.VLine(x, y - h, y - h + 2, BROWN)
        t.Set(x - 1, y - h + 1, BROWN)
        t.Set(x + 1, y - 3, GREEN)
        t.Set(x - 1, y + 1, LBLUE)
        t.Set(x + 1, y + 1, LBLUE)
    return t


def IceFloe():
    t = Water(38)
    for pts in (((3, 3), (13, 2), (15, 9), (6, 11), (2, 8)), ((18, 4), (29, 6), (27, 13), (19, 11)),
                ((6, 16), (16, 15), (18, 24), (9, 26), (4, 21)), ((22, 18), (30, 17), (29, 25), (21, 25))):
        t.Poly([(x + 1, y + 1) for x, y in pts], GREY)
        t.Poly(pts, WHITE)
        for i in range(len(pts)):
            t.Line(pts[i][0], pts[i][1], pts[(i + 1) % len(pts)][0], pts[(i + 1) % len(pts)][1], LCYAN)
    return t


def SwampWater():
    t = Tile(BLACK)
    t.Map(lambda x, y, c: GREEN if SmoothNoise(x, y, 871) > 0.55 and (x + y) % 2 == 0 else None)
    t.Map(lambda x, y, c: CYAN if SmoothNoise(x, y, 872) > 0.7 and (x + y) % 2 == 1 else None)
    t.Speckle(LGREEN, 0.05, 873, only=[GREEN])
    Ripples(t, 874, DGREY, None, count_rows=3, slots=3)
    return t


def FloodedTimber():
    t = Water(38)
    for (x, y) in ((7, 8), (21, 5), (15, 19), (27, 22), (4, 24)):
        t.Ellipse(x, y + 2, 3, 1, LBLUE)
        t.Ellipse(x, y, 1.6, 1.2, DGREY)
        t.Set(x - 1, y - 1, GREY)
        t.Line(x, y, x + 4, y - 4, DGREY)
        t.Line(x, y, x - 3, y - 3, GREY)
    return t


def Riffle():
    t = Tile(CYAN)
    r = Rng(891)
    for _ in range(45):
        x, y = r.Int(0, 31), r.Int(0, 27)
        t.HLine(x, x + 2, y, LCYAN, wrap=True)
        t.Set(x + 1, y, WHITE, wrap=True)
        t.Set(x + 1, y + 1, BLUE, wrap=True)
    return t


def Tropical():
    t = Tile(LCYAN)
    t.Map(lambda x, y, c: CYAN if (x + y) % 2 == 0 and SmoothNoise(x, y, 901) > 0.45 else None)
    r = Rng(902)
    for _ in range(7):
        x, y = r.Int(2, 29), r.Int(2, 25)
        c = [LRED, LMAGENTA, YELLOW][r.Int(0, 2)]
        t.Ellipse(x, y, 1.5, 1, c)
        t.Set(x + 1, y - 1, WHITE)
    Ripples(t, 903, WHITE, None, count_rows=3, slots=3)
    return t


# ---------------------------------------------------------------- walls and heights

def Brick():
    t = Tile(GREY)
    for y in range(H):
        for x in range(W):
            row = y // 4
            if y % 4 != 3 and (x + (4 if row % 2 else 0)) % 8 != 7:
                t.px[y][x] = RED if Hash(x // 8, row, 911) < 0.7 else LRED
    t.Speckle(DGREY, 0.04, 912, only=[RED])
    return t


def StoneWall():
    t = Tile(BLACK)
    r = Rng(921)
    y = 0
    while y < H:
        h = r.Int(4, 6)
        x = -r.Int(0, 5)
        while x < W:
            w = r.Int(6, 10)
            t.Rect(max(0, x + 1), y + 1, min(W - 1, x + w - 1), min(H - 1, y + h - 1), GREY)
            t.HLine(max(0, x + 1), min(W - 1, x + w - 2), y + 1, WHITE)
            t.HLine(max(0, x + 2), min(W - 1, x + w - 1), min(H - 1, y + h - 1), DGREY)
            x += w
        y += h
    return t


def Dam():
    t = Tile(GREY)
    t.Rect(0, 0, W - 1, 3, DGREY)           # walkway and railing on the crest
    t.HLine(0, W - 1, 0, WHITE)
    for x in range(0, W, 4):
        t.VLine(x, 0, 3, WHITE)
    for y in range(4, H):
        for x in range(W):
            if y % 6 == 3:
                t.px[y][x] = DGREY
            elif x % 16 == 0:
                t.px[y][x] = DGREY
            elif Hash(x, y, 931) < 0.08:
                t.px[y][x] = WHITE
    t.Rect(12, 8, 19, 22, BLACK)             # sluice gate
    t.Rect(13, 9, 18, 21, DGREY)
    for y in range(9, 22, 3):
        t.HLine(13, 18, y, GREY)
    for y in range(22, H):                   # water spilling at the foot
        for x in range(10, 22):
            t.px[y][x] = WHITE if Hash(x, y, 932) < 0.5 else LCYAN
    t.Speckle(BROWN, 0.03, 933, only=[GREY])
    return t


def Cliffs():
    t = Tile(DGREY)
    t.Map(lambda x, y, c: GREY if SmoothNoise(x, y, 941, 4, 4) > 0.5 else None)
    t.Map(lambda x, y, c: BROWN if SmoothNoise(x, y, 942, 4, 4) > 0.72 else None)
    # ledges and crevices
    for (x0, y0, x1, y1) in ((0, 6, 12, 9), (10, 9, 20, 7), (18, 7, 31, 11), (2, 17, 14, 20),
                             (13, 20, 24, 17), (23, 17, 31, 21), (6, 24, 18, 27)):
        t.Line(x0, y0, x1, y1, BLACK)
        t.Line(x0, y0 - 1, x1, y1 - 1, WHITE)
    for (x, y0, y1) in ((7, 9, 16), (21, 10, 17), (28, 21, 27), (14, 0, 7)):
        t.Line(x, y0, x + 1, y1, BLACK)
    return t


def Fence():
    t = Grass(951)
    for x in range(1, W, 5):
        t.Rect(x, 6, x + 2, 24, BLACK)
        t.Rect(x, 6, x + 1, 23, BROWN)
        t.Set(x, 6, YELLOW)
        t.Set(x + 1, 5, BLACK)
    for y in (10, 18):
        t.HLine(0, W - 1, y, BROWN)
        t.HLine(0, W - 1, y + 1, BLACK)
        t.HLine(0, W - 1, y - 1, YELLOW)
    return t


def Hedge():
    t = Tile(GREEN)
    t.Map(lambda x, y, c: BLACK if Hash(x, y, 961) < 0.16 else (LGREEN if Hash(x, y, 962) < 0.22 else None))
    t.HLine(0, W - 1, 0, LGREEN)
    t.HLine(0, W - 1, H - 1, BLACK)
    return t


def Hills():
    """Rounded hills seen from the side, back row first: lit left flanks, shaded right flanks."""
    t = Grass(1011)
    for (cx, base, rx, ry) in ((7, 14, 9, 11), (24, 12, 9, 10), (15, 27, 12, 11), (31, 27, 6, 7)):
        for y in range(H):
            for x in range(W):
                dx, dy = (x - cx) / rx, (base - y) / ry
                if dy < 0 or dx * dx + dy * dy > 1.0:
                    continue
                d = dx * dx + dy * dy
                if d > 0.86 and dy > 0.15:
                    c = BLACK
                elif dx < -0.35:
                    c = LGREEN
                elif dx < -0.1:
                    c = LGREEN if (x + y) % 2 == 0 else GREEN
                elif dx < 0.45:
                    c = GREEN
                else:
                    c = BROWN if (x + y) % 2 == 0 else GREEN
                t.px[y][x] = c
        t.HLine(cx - rx + 1, cx + rx - 1, base, DGREY)
        t.Set(cx - 2, base - ry + 3, YELLOW)
        t.Set(cx - 3, base - ry + 4, YELLOW)
    return t


def Cave():
    t = Cliffs()
    t.Ellipse(16, 20, 9, 10, BLACK)
    t.Ellipse(16, 21, 10.5, 11, DGREY, only=[GREY, BROWN, WHITE])
    t.Rect(6, 22, 26, H - 1, BLACK)
    for x in range(6, 27):
        t.Set(x, H - 1, BROWN)
        if Hash(x, 0, 1021) < 0.4:
            t.Set(x, H - 2, BROWN)
    # stalactites at the mouth
    for x in (10, 14, 19, 22):
        t.VLine(x, 12, 14 + (x % 3), GREY)
    return t


# ---------------------------------------------------------------- extra scenery 103..128

def House(roof, roof_light, wall=WHITE):
    t = Grass(1031)
    t.Rect(3, 4, 28, 26, BLACK)
    # roof seen from above and to the south: ridge line, tiles
    for y in range(4, 17):
        for x in range(4, 28):
            t.px[y][x] = roof_light if x < 16 else roof
            if (y % 3 == 0):
                t.px[y][x] = BLACK if x % 2 == 0 else t.px[y][x]
    t.VLine(16, 4, 16, BLACK)
    t.Rect(4, 17, 27, 25, wall)
    t.Rect(7, 19, 10, 22, LBLUE)
    t.Rect(21, 19, 24, 22, LBLUE)
    t.HLine(7, 10, 19, WHITE)
    t.Rect(14, 19, 17, 25, BROWN)
    t.Set(16, 22, YELLOW)
    t.Rect(22, 1, 24, 5, RED)           # chimney
    t.Rect(22, 1, 24, 1, BLACK)
    return t


def Store():
    t = House(BLUE, LBLUE, wall=GREY)
    t.Rect(6, 12, 25, 16, BLACK)
    t.Rect(7, 13, 24, 15, YELLOW)
    # a fish on the sign
    t.HLine(10, 17, 14, BLUE)
    t.Set(9, 13, BLUE); t.Set(9, 15, BLUE); t.Set(11, 13, BLUE); t.Set(16, 13, BLUE); t.Set(15, 14, BLACK)
    t.HLine(19, 22, 14, RED)
    return t


def Dock():
    t = Water(36)
    for y in range(4, 24):
        for x in range(W):
            c = BROWN if (x % 5) != 4 else BLACK
            if x % 5 == 0:
                c = YELLOW
            t.px[y][x] = c
    t.HLine(0, W - 1, 24, BLACK)
    for x in (2, 12, 22):
        t.Rect(x, 24, x + 1, 26, DGREY)
        t.Rect(x, 3, x + 1, 4, DGREY)
    t.Speckle(DGREY, 0.03, 1061, only=[BROWN])
    return t


def BridgeH():
    t = Water(37)
    t.Rect(0, 5, W - 1, 22, BROWN)
    for x in range(0, W, 4):
        t.VLine(x, 6, 21, BLACK)
    t.Rect(0, 4, W - 1, 5, GREY)
    t.Rect(0, 22, W - 1, 23, GREY)
    t.HLine(0, W - 1, 24, BLACK)
    for x in range(0, W, 8):
        t.Rect(x, 3, x + 1, 5, DGREY)
        t.Rect(x, 22, x + 1, 24, DGREY)
    return t


def BridgeV():
    t = Water(37)
    t.Rect(7, 0, 24, H - 1, BROWN)
    for y in range(0, H, 4):
        t.HLine(8, 23, y, BLACK)
    t.Rect(5, 0, 6, H - 1, GREY)
    t.Rect(25, 0, 26, H - 1, GREY)
    t.VLine(27, 0, H - 1, BLACK)
    t.VLine(4, 0, H - 1, BLACK)
    for y in range(2, H, 7):
        t.Rect(5, y, 6, y + 1, DGREY)
        t.Rect(25, y, 26, y + 1, DGREY)
    return t


def Road():
    t = Tile(DGREY)
    t.Speckle(BLACK, 0.15, 1091)
    t.Speckle(GREY, 0.08, 1092)
    for x in range(W):
        if x % 12 < 6:
            t.Set(x, 13, YELLOW)
            t.Set(x, 14, YELLOW)
    t.HLine(0, W - 1, 1, WHITE)
    t.HLine(0, W - 1, 26, WHITE)
    t.HLine(0, W - 1, 0, GREEN)
    t.HLine(0, W - 1, 27, GREEN)
    return t


def Jungle():
    t = Grass(1101, base=GREEN, blade=BLACK)
    for (cx, cy, rx, ry) in ((6, 6, 7, 5), (22, 5, 8, 5), (14, 14, 8, 6), (4, 22, 6, 5), (25, 21, 7, 6), (15, 26, 6, 3)):
        Canopy(t, cx, cy, rx, ry, fill=GREEN, shade=BLACK, light=LGREEN)
    for (x, y) in ((10, 10), (20, 18), (27, 9), (8, 18)):   # broad leaves and flowers
        t.Line(x, y, x + 3, y - 2, LGREEN)
        t.Line(x, y, x - 3, y - 2, LGREEN)
    t.Set(12, 6, LRED); t.Set(25, 16, LMAGENTA); t.Set(5, 20, YELLOW)
    return t


def Palm():
    t = Sand()
    t.Ellipse(19, 25, 7, 2, BROWN)
    for i in range(14):
        t.Set(14 + i // 4, 25 - i, BROWN)
        t.Set(15 + i // 4, 25 - i, YELLOW if i % 2 else BROWN)
    cx, cy = 18, 10
    for (dx, dy) in ((-10, 2), (-7, -5), (0, -8), (8, -5), (11, 3), (4, 6), (-4, 6)):
        t.Line(cx, cy, cx + dx, cy + dy, GREEN)
        t.Line(cx, cy + 1, cx + dx, cy + dy + 1, LGREEN)
        t.Set(cx + dx, cy + dy + 2, GREEN)
    t.Ellipse(cx, cy + 1, 1.5, 1.2, BROWN)
    return t


def Mesa():
    t = Tile(RED)
    for y in range(H):
        band = (y + int(2 * math.sin(y * 0.9))) // 4
        for x in range(W):
            c = [RED, BROWN, LRED, BROWN, RED, YELLOW, BROWN][band % 7]
            if Hash(x, y, 1121) < 0.1:
                c = BLACK
            t.px[y][x] = c
    for (x0, y0, x1, y1) in ((4, 0, 6, 12), (18, 3, 17, 20), (27, 8, 29, 27)):
        t.Line(x0, y0, x1, y1, BLACK)
    return t


def CactusDesert():
    t = Desert()
    for (x, y) in ((6, 18), (15, 24)):
        t.VLine(x, y - 7, y, GREEN)
        t.VLine(x + 1, y - 7, y, LGREEN)
        t.HLine(x - 2, x, y - 4, GREEN)
        t.VLine(x - 2, y - 6, y - 4, GREEN)
        t.HLine(x + 1, x + 3, y - 3, LGREEN)
        t.VLine(x + 3, y - 5, y - 3, LGREEN)
        t.HLine(x - 1, x + 2, y + 1, BROWN)
    t.Set(10, 6, WHITE); t.Set(11, 6, WHITE); t.Set(11, 7, GREY)   # a sun-bleached skull-white stone
    return t


def SnowPines():
    t = Snow()
    for (cx, b, h) in ((8, 26, 23), (23, 26, 24)):
        t.Ellipse(cx + 3, b + 1, 5, 1.3, GREY)
        Pine(t, cx, b, h, snow=True, body=GREEN)
    return t


def Glacier():
    t = Tile(WHITE)
    t.Map(lambda x, y, c: LCYAN if SmoothNoise(x, y, 1151, 4, 4) > 0.45 else None)
    t.Map(lambda x, y, c: CYAN if SmoothNoise(x, y, 1152, 4, 4) > 0.75 else None)
    for (x0, y0, x1, y1) in ((0, 8, 14, 10), (12, 10, 31, 7), (3, 19, 20, 21), (18, 21, 31, 18)):
        t.Line(x0, y0, x1, y1, BLUE)
        t.Line(x0, y0 - 1, x1, y1 - 1, WHITE)
    for (x, y0, y1) in ((8, 10, 18), (24, 0, 7), (15, 21, 27)):
        t.Line(x, y0, x + 1, y1, BLUE)
    return t


def Lighthouse():
    """A striped lighthouse on its rock, seen from the side, with the lamp lit."""
    t = Water(36)
    t.Ellipse(16, 26, 13, 4, BLACK)
    t.Ellipse(16, 25, 12, 3.5, DGREY)
    t.Ellipse(13, 24, 6, 1.5, GREY)
    for y in range(7, 25):
        half = 3 + (y - 7) * 0.17
        for x in range(int(16 - half), int(16 + half) + 1):
            c = RED if (y // 4) % 2 == 0 else WHITE
            if x == int(16 - half) or x == int(16 + half):
                c = BLACK
            elif x > 16 + half - 2 and c == WHITE:
                c = GREY
            t.Set(x, y, c)
    t.Rect(12, 2, 20, 6, BLACK)
    t.Rect(13, 3, 19, 5, YELLOW)
    t.HLine(11, 21, 6, BLACK)
    t.HLine(13, 19, 1, RED)
    t.Rect(15, 0, 17, 0, BLACK)
    t.Set(16, 4, WHITE)
    for i in range(1, 9):                    # beams of light
        t.Set(20 + i, 3 - i // 3, YELLOW)
        t.Set(12 - i, 3 - i // 3, YELLOW)
    t.Rect(15, 19, 17, 23, BROWN)
    return t


def Boathouse():
    t = Water(36)
    t.Rect(2, 1, 29, 21, BLACK)
    for y in range(2, 21):
        for x in range(3, 29):
            t.px[y][x] = BROWN if (y % 3) else DGREY
    t.VLine(16, 2, 20, BLACK)
    t.Rect(9, 16, 22, 21, BLACK)             # open boat door over the water
    t.Rect(10, 17, 21, 21, BLUE)
    t.HLine(10, 21, 17, DGREY)
    return t


def Picnic():
    t = Lawn()
    t.Rect(8, 9, 24, 17, BLACK)
    t.Rect(8, 9, 23, 16, BROWN)
    for x in range(8, 24, 3):
        t.VLine(x, 9, 16, YELLOW if x % 2 else BROWN)
    t.Rect(8, 6, 23, 7, BROWN)
    t.Rect(8, 19, 23, 20, BROWN)
    t.Rect(12, 11, 14, 13, LRED)             # a basket
    t.Set(13, 10, WHITE)
    return t


def Tent():
    t = Grass(1191)
    t.Poly([(4, 24), (16, 4), (28, 24)], ORANGE_TENT)
    t.Poly([(16, 4), (28, 24), (16, 24)], RED)
    t.Line(4, 24, 16, 4, BLACK)
    t.Line(16, 4, 28, 24, BLACK)
    t.HLine(4, 28, 25, BLACK)
    t.Poly([(13, 25), (16, 15), (19, 25)], BLACK)
    t.Line(16, 2, 16, 4, BROWN)
    return t


ORANGE_TENT = LRED


def Cabin():
    t = Grass(1201)
    t.Rect(3, 5, 28, 25, BLACK)
    for y in range(6, 25):
        for x in range(4, 28):
            t.px[y][x] = BROWN if y % 2 else YELLOW if y < 15 else BROWN
    for y in range(6, 15):
        t.HLine(4, 27, y, DGREY if y % 2 else GREEN)
    t.HLine(4, 27, 15, BLACK)
    for y in range(16, 25):
        t.HLine(4, 27, y, BROWN if y % 2 else BLACK)
    t.Rect(13, 18, 17, 24, DGREY)
    t.Rect(6, 18, 9, 21, YELLOW)
    t.Rect(21, 18, 24, 21, YELLOW)
    return t


def SeaWall():
    t = Tile(GREY)
    for y in range(H):
        for x in range(W):
            if y % 5 == 4 or (x + (5 if (y // 5) % 2 else 0)) % 10 == 9:
                t.px[y][x] = DGREY
    t.HLine(0, W - 1, 0, WHITE)
    for y in range(22, H):
        for x in range(W):
            t.px[y][x] = WHITE if Hash(x, y, 1211) < 0.4 else (LCYAN if Hash(x, y, 1212) < 0.5 else BLUE)
    return t


def Ruin():
    t = StoneWall()
    for y in range(0, 6):
        for x in range(W):
            if (x // 6) % 2 == 1:
                t.px[y][x] = GREEN if Hash(x, y, 1221) < 0.7 else LGREEN
    t.Speckle(GREEN, 0.05, 1222)
    t.Speckle(LGREEN, 0.03, 1223)
    return t


def Lava():
    t = Tile(BLACK)
    t.Map(lambda x, y, c: DGREY if SmoothNoise(x, y, 1231, 4, 4) > 0.45 and (x + y) % 2 == 0 else None)
    t.Map(lambda x, y, c: DGREY if SmoothNoise(x, y, 1232, 4, 4) > 0.65 else None)
    for (x0, y0, x1, y1) in ((0, 9, 11, 14), (11, 14, 20, 10), (20, 10, 31, 16), (5, 24, 17, 20), (17, 20, 27, 26)):
        t.Line(x0, y0, x1, y1, RED)
        t.Line(x0, y0 + 1, x1, y1 + 1, LRED)
    t.Set(11, 14, YELLOW); t.Set(20, 10, YELLOW); t.Set(17, 21, YELLOW)
    return t


def Cornfield():
    t = Field()
    for x in range(1, W, 4):
        for y in range(1, H, 3):
            t.Set(x, y, LGREEN)
            t.Set(x + 1, y + 1, GREEN)
            t.Set(x - 1, y + 1, GREEN)
            if (x + y) % 7 == 0:
                t.Set(x, y - 1, YELLOW)
    return t


def Garden():
    t = Lawn()
    for (x0, y0) in ((2, 2), (18, 2), (2, 15), (18, 15)):
        t.Rect(x0 - 1, y0 - 1, x0 + 12, y0 + 10, GREY)
        t.Rect(x0, y0, x0 + 11, y0 + 9, BROWN)
        for k in range(6):
            c = [LRED, YELLOW, LMAGENTA, WHITE, LRED, YELLOW][k]
            fx, fy = x0 + 2 + (k % 3) * 4, y0 + 2 + (k // 3) * 5
            t.Set(fx, fy + 2, GREEN)
            t.Set(fx - 1, fy + 2, LGREEN)
            for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1)):
                t.Set(fx + dx, fy + dy, c)
            t.Set(fx, fy, YELLOW if c != YELLOW else RED)
    return t


def Umbrella():
    t = Sand()
    t.Rect(5, 20, 14, 24, LBLUE)             # a beach towel
    t.HLine(5, 14, 22, WHITE)
    t.Ellipse(21, 11, 8, 7, BLACK)
    for y in range(H):
        for x in range(W):
            dx, dy = x - 21, y - 11
            if (dx * dx) / 49.0 + (dy * dy) / 36.0 <= 1.0:
                a = math.atan2(dy, dx)
                t.px[y][x] = LRED if int((a + math.pi) / (math.pi / 4)) % 2 else WHITE
    t.Set(21, 11, BLACK)
    return t


def Dunes():
    t = Sand()
    for (cx, cy) in ((8, 8), (24, 14), (12, 23)):
        for y in range(H):
            for x in range(W):
                dx, dy = (x - cx) / 9.0, (y - cy) / 5.0
                if dx * dx + dy * dy <= 1.0:
                    t.px[y][x] = (BROWN if (x + y) % 2 == 0 else YELLOW) if dx > 0.1 else YELLOW
        t.Line(cx - 8, cy + 2, cx + 1, cy - 4, WHITE)
    return t


def Boulders():
    t = Rocky()
    for (x, y, rx) in ((9, 9, 7), (23, 10, 6), (15, 21, 8)):
        t.Ellipse(x + 1, y + 2, rx, rx * 0.75, BLACK)
        t.Ellipse(x, y, rx, rx * 0.75, DGREY)
        t.Ellipse(x - 1, y - 1, rx * 0.75, rx * 0.55, GREY)
        t.Ellipse(x - rx * 0.4, y - rx * 0.35, rx * 0.3, rx * 0.2, WHITE)
    return t


# ---------------------------------------------------------------- the table

def Same(n):
    return lambda: Water(n)


# number: (name, seconds, base, painter)
TILES = {
    1: ("Grass", 30, Grass1), 2: ("Tall grass", 40, TallGrass), 3: ("Horsenettle", 45, Horsenettle),
    4: ("Sand", 40, Sand), 5: ("Trees", 60, Trees), 6: ("Pine woods", 60, Pines), 7: ("Bushes", 50, Bushes),
    8: ("Rocky ground", 50, Rocky), 9: ("Dirt path", 20, Path), 10: ("Marsh", 75, Marsh), 11: ("Snow", 50, Snow),
    12: ("Meadow with flowers", 30, Meadow), 13: ("Mud", 70, Mud), 14: ("Swamp woods", 80, SwampWoods),
    15: ("Farm field", 35, Field), 16: ("Ice (may slip)", 35, Ice), 17: ("Thin ice (may break)", 0, ThinIce),
    18: ("Desert sand", 45, Desert), 19: ("Dry scrub", 45, Scrub), 20: ("Snowy woods", 70, SnowWoods),
    21: ("Gravel", 35, Gravel), 22: ("Mown lawn", 25, Lawn), 23: ("Boardwalk", 20, Boardwalk),
    24: ("Pavement", 20, Pavement),
    25: ("Shallow ford (foot or boat)", 60, Ford),
    26: ("Rowboat left at the shore (enter: 33)", 30, Boat26),
    27: ("Motorboat left at the shore (enter: 34)", 30, Boat27),
    28: ("Canoe left at the shore (enter: 35)", 30, Boat28),
    29: ("Stony shore water (no landing)", 40, lambda: Shallow(29)),
    30: ("Shore water, sandy bottom", 40, lambda: Shallow(30)),
    31: ("Shore water, pebbles", 40, lambda: Shallow(31)),
    32: ("Shore water with grass", 40, lambda: Shallow(32)),
    33: ("Shore shallows", 40, lambda: Shallow(33)),
    34: ("Shore shallows, sandy", 40, lambda: Shallow(34)),
    35: ("Shore shallows, muddy", 40, lambda: Shallow(35)),
    36: ("Lake water (slow current north)", 40, Same(36)),
    37: ("River water (slow current south)", 40, Same(37)),
    38: ("Deep water (slow current east)", 40, Same(38)),
    60: ("Logs in lake water", 0, lambda: Logs(36)), 61: ("Logs in river water", 0, lambda: Logs(37)),
    62: ("Logs in deep water", 0, lambda: Logs(38)),
    63: ("Rocks in lake water", 0, lambda: Rocks(36)), 64: ("Rocks in river water", 0, lambda: Rocks(37)),
    65: ("Rocks in deep water", 0, lambda: Rocks(38)),
    66: ("Rapids, lake water", 30, lambda: Rapids(36)), 67: ("Rapids, river water", 30, lambda: Rapids(37)),
    68: ("Rapids, deep water", 30, lambda: Rapids(38)),
    69: ("Fishing hole, lake water", 30, lambda: Hole(36)), 70: ("Fishing hole, river water", 30, lambda: Hole(37)),
    71: ("Fishing hole, deep water", 30, lambda: Hole(38)),
    72: ("Weed bed, lake water", 50, lambda: WeedBed(36)), 73: ("Weed bed, river water", 50, lambda: WeedBed(37)),
    74: ("Weed bed, deep water", 50, lambda: WeedBed(38)),
    75: ("Waterfall", 30, Waterfall), 76: ("Lily pads", 50, LilyPads), 77: ("Deep open water", 40, DeepOpen),
    78: ("Undertow", 0, Undertow), 79: ("Sand or gravel flat", 40, SandFlat), 80: ("Drop-off edge", 40, DropOff),
    81: ("Sunken brush", 45, SunkenBrush), 82: ("Stumps", 50, Stumps), 83: ("Soft mud bottom", 45, MudBottom),
    84: ("Open water", 40, OpenWater), 85: ("Reeds", 60, Reeds), 86: ("Ice floe", 60, IceFloe),
    87: ("Swamp water", 55, SwampWater), 88: ("Flooded timber", 60, FloodedTimber), 89: ("Riffle", 35, Riffle),
    90: ("Clear tropical water", 40, Tropical),
    91: ("Brick wall", 0, Brick), 92: ("Stone wall", 0, StoneWall), 93: ("Dam", 0, Dam), 94: ("Cliffs", 0, Cliffs),
    95: ("Wooden fence", 0, Fence), 96: ("Hedge", 0, Hedge),
    97: ("Another angler in a boat", 0, Other97), 98: ("The player in a boat", 0, Player98),
    99: ("Another angler on foot", 0, Other99), 100: ("The player on foot", 0, Player100),
    101: ("Hills", 0, Hills), 102: ("Cave", 0, Cave),
}

# The current variants 39..59 share their base water's picture; the game rolls it to make them flow.
for _n in range(39, 60):
    _kind = 36 if _n in (39, 40, 41, 48, 49, 50) else 37 if _n in (42, 43, 44, 51, 52, 53) else 38
    if _n >= 54:
        _kind = 38
    TILES[_n] = ("%s current (frame of %d; rolled by the game)" % ("Slow" if _n < 48 else "Fast", _kind), 40,
                 Same(_kind))

BASE = sorted(list(range(1, 15)) + [16, 17] + list(range(25, 57)) + list(range(60, 72))
              + [72, 75, 77, 78, 84, 93, 94] + list(range(97, 103)))

# number: (name, seconds, terrain, painter)
EXTRAS = {
    103: ("House, red roof", 0, 91, lambda: House(RED, LRED)),
    104: ("House, grey roof", 0, 91, lambda: House(DGREY, GREY, wall=YELLOW)),
    105: ("Bait shop", 0, 91, Store),
    106: ("Wooden dock", 20, 23, Dock),
    107: ("Bridge, east-west", 20, 23, BridgeH),
    108: ("Bridge, north-south", 20, 23, BridgeV),
    109: ("Road", 20, 24, Road),
    110: ("Jungle", 90, 5, Jungle),
    111: ("Palm on the beach", 40, 4, Palm),
    112: ("Desert rock wall", 0, 94, Mesa),
    113: ("Cactus desert", 50, 18, CactusDesert),
    114: ("Snow pines", 70, 20, SnowPines),
    115: ("Glacier wall", 0, 94, Glacier),
    116: ("Lighthouse", 0, 91, Lighthouse),
    117: ("Boathouse", 0, 91, Boathouse),
    118: ("Picnic table", 30, 22, Picnic),
    119: ("Tent", 0, 91, Tent),
    120: ("Log cabin", 0, 91, Cabin),
    121: ("Sea wall", 0, 92, SeaWall),
    122: ("Ruined wall", 0, 92, Ruin),
    123: ("Lava rock", 0, 94, Lava),
    124: ("Cornfield", 50, 15, Cornfield),
    125: ("Flower garden", 30, 12, Garden),
    126: ("Beach umbrella", 40, 4, Umbrella),
    127: ("Sand dunes", 60, 18, Dunes),
    128: ("Boulders", 0, 94, Boulders),
}
