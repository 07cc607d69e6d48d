# Painting, hole and rapids building and writing of TANGLEFIN world sources (data/worlds/*.txt).
import csv
import math
import os
import random

# Tile codes the worlds paint with.
GRASS, TREE, NETTLE, SAND, FOREST, PATH, STORE, SNOW = 1, 6, 3, 4, 5, 9, 105, 11
ICE, THIN_ICE = 16, 17
DOCK, BOAT, BOAT_SAND, BOAT_ROCK = 25, 26, 27, 28
SHORE, SHORE_SAND, SHORE_ROCK = 33, 34, 35
SLOW, FAST = 36, 48                      # the cover codes of current
LOG, ROCK = 60, 63
RAPIDS = 66
HOLE = 69
WEED, LILY, DEEP, SANDFLAT, DROP, BRUSH, STUMP, MUD, OPEN = 72, 76, 77, 79, 80, 81, 82, 83, 84
FALLS, UNDERTOW = 75, 78
DAM, CLIFF, HILLS, CAVE = 93, 94, 101, 102
N, S, E, W = 0, 1, 2, 3                  # current direction = code mod 4
DIRNAME = {N: "north", S: "south", E: "east", W: "west"}
STEP = {N: (0, -1), S: (0, 1), E: (1, 0), W: (-1, 0)}

# Legend characters, fixed for the common codes; the rest come from a pool.
FIXED_CHARS = {
    GRASS: ".", TREE: "t", NETTLE: "h", SAND: ",", FOREST: "T", PATH: ":", STORE: "S", SNOW: "*",
    ICE: "i", THIN_ICE: "j", DOCK: "=", BOAT: "b", BOAT_SAND: "B", BOAT_ROCK: "9",
    SHORE: "e", SHORE_SAND: "E", SHORE_ROCK: "R", LOG: "l", 61: "L", 62: "J", ROCK: "r", 64: "q",
    65: "Q", 66: "!", 67: "?", 68: "$", HOLE: "X", 71: "x", WEED: '"', 73: "'", 74: "`", LILY: "&",
    DEEP: "w", SANDFLAT: "n", DROP: "p", BRUSH: "y", STUMP: "k", MUD: "m", OPEN: "~",
    FALLS: "F", UNDERTOW: "U", DAM: "D", CLIFF: "C", HILLS: "H", CAVE: "K",
}
POOL = "0123456789ABGIMOPVWZacdfgosuvz+-/<>()[]{}|;%@^"

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))


def load_species():
    rows = {}
    with open(os.path.join(DATA, "catalogue", "species.csv")) as f:
        lines = [l for l in f if not l.startswith("#")]
    for r in csv.DictReader(lines):
        rows[int(r["species"])] = {
            "name": r["name1"], "dmin": int(r["depth_min"]), "dmax": int(r["depth_max"]),
            "cover": [int(r["cover%d" % k]) for k in range(1, 5)]}
    return rows


SPECIES = load_species()


def is_land(c):
    return 1 <= c <= 24


def walkable(c):
    return 1 <= c <= 28 or 69 <= c <= 71


def is_water(c):
    return 29 <= c <= 90


def current_code(start, d):
    return start + d


def depth_fits(sp, d):
    d &= 255
    s = SPECIES[sp]
    return s["dmin"] < d and (d < s["dmax"] or s["dmax"] == 255)


class Canvas:
    """The map in global 0-based coordinates; only the cells inside the regions are written."""

    def __init__(self, w, h, fill=GRASS, seed=1):
        self.w, self.h = w, h
        self.c = [[fill] * w for _ in range(h)]
        self.rng = random.Random(seed)
        self.rects = []

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def get(self, x, y):
        return self.c[y][x] if self.inside(x, y) else None

    def set(self, x, y, code):
        if self.inside(x, y):
            self.c[y][x] = code

    def rect(self, x0, y0, x1, y1, code, only=None):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                if only is None or self.get(x, y) in only:
                    self.set(x, y, code)

    def blob(self, cx, cy, rx, ry, code, rough=0.18, only=None):
        ph = [self.rng.uniform(0, 6.3) for _ in range(4)]
        for y in range(int(cy - ry * 1.5) - 1, int(cy + ry * 1.5) + 2):
            for x in range(int(cx - rx * 1.5) - 1, int(cx + rx * 1.5) + 2):
                dx, dy = (x - cx) / rx, (y - cy) / ry
                a = math.atan2(dy, dx)
                r = 1 + rough * (math.sin(2 * a + ph[0]) + 0.6 * math.sin(3 * a + ph[1])
                                 + 0.4 * math.sin(5 * a + ph[2]))
                if math.hypot(dx, dy) <= r and (only is None or self.get(x, y) in only):
                    self.set(x, y, code)

    def river(self, pts, width, start, only=None):
        """Paints a river along axis-parallel legs; each cell flows the way its leg runs."""
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            if x0 == x1:
                d = S if y1 > y0 else N
            elif y0 == y1:
                d = E if x1 > x0 else W
            else:
                raise ValueError("river legs must be straight")
            lo = -(width // 2)
            for t in range(max(abs(x1 - x0), abs(y1 - y0)) + 1 + width // 2):
                x = x0 + STEP[d][0] * t
                y = y0 + STEP[d][1] * t
                for k in range(lo, lo + width):
                    px, py = (x + k, y) if d in (N, S) else (x, y + k)
                    if only is None or self.get(px, py) in only:
                        self.set(px, py, start + d)

    def cells_where(self, pred, box=None):
        x0, y0, x1, y1 = box if box else (0, 0, self.w - 1, self.h - 1)
        return [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)
                if self.in_regions(x, y) and pred(self.get(x, y))]

    def neighbours(self, x, y, diag=False):
        ds = [(0, -1), (0, 1), (1, 0), (-1, 0)]
        if diag:
            ds += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
        return [(x + dx, y + dy) for dx, dy in ds if self.inside(x + dx, y + dy)]

    def shore(self, water=(OPEN,), code=SHORE, land=is_land):
        """Water next to land becomes shore water, where a boat may be left."""
        hits = [(x, y) for y in range(self.h) for x in range(self.w)
                if self.get(x, y) in water and any(land(self.get(a, b)) for a, b in self.neighbours(x, y))]
        for x, y in hits:
            self.set(x, y, code)

    def deepen(self, dist, code=DEEP, water=(OPEN,)):
        """Open water at least dist cells from any non-water cell becomes deep water."""
        hits = []
        for y in range(self.h):
            for x in range(self.w):
                if self.get(x, y) not in water:
                    continue
                ok = True
                for b in range(y - dist, y + dist + 1):
                    for a in range(x - dist, x + dist + 1):
                        c = self.get(a, b)
                        if c is None or not is_water(c):
                            ok = False
                if ok:
                    hits.append((x, y))
        for x, y in hits:
            self.set(x, y, code)

    def scatter(self, code, n, box, on=(OPEN,), size=(1, 3)):
        x0, y0, x1, y1 = box
        for _ in range(n):
            for _try in range(40):
                x, y = self.rng.randint(x0, x1), self.rng.randint(y0, y1)
                if self.get(x, y) in on:
                    break
            else:
                continue
            for _k in range(self.rng.randint(*size)):
                if self.get(x, y) in on:
                    self.set(x, y, code)
                x += self.rng.choice((-1, 0, 1))
                y += self.rng.choice((-1, 0, 1))

    def in_regions(self, x, y):
        return any(rx <= x < rx + rw and ry <= y < ry + rh for rx, ry, rw, rh in self.rects)

    def border(self, code=HILLS):
        """Rings the outside of the regions with cells that nobody can enter."""
        for x0, y0, w, h in self.rects:
            for y in range(y0, y0 + h):
                for x in range(x0, x0 + w):
                    if any(not self.in_regions(a, b) for a, b in
                           [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]):
                        self.set(x, y, code)


# ---------------------------------------------------------------- hole close-ups

class HoleSpec:
    def __init__(self, name, at, style, kind="shore", cap=14, snag=20, bonus=4, clarity=None,
                 deep=None, boost=None, seed=None, bank=None):
        self.name, self.at, self.style, self.kind = name, at, style, kind
        self.cap, self.snag, self.bonus, self.clarity = cap, snag, bonus, clarity
        self.deep = deep            # deepest feet at the far side (dx + dy)
        self.boost = boost or {}    # slot -> extra weight
        self.seed = seed
        self.bank = bank            # the land codes of its bank, else the world's


# Cover palettes by depth band: (max feet of the band, [(code, weight), ...]).
STYLES = {
    "weedy": [(2, [(SHORE, 4), (LILY, 3), (WEED, 3), (MUD, 1)]),
              (5, [(WEED, 5), (LILY, 1), (BRUSH, 1), (LOG, 1), (OPEN, 2)]),
              (8, [(DROP, 3), (WEED, 2), (OPEN, 3), (STUMP, 1)]),
              (99, [(OPEN, 3), (DEEP, 3), (MUD, 1)])],
    "pads": [(2, [(SHORE, 3), (LILY, 5), (MUD, 2)]),
             (5, [(LILY, 4), (WEED, 4), (STUMP, 1), (MUD, 1)]),
             (99, [(WEED, 2), (OPEN, 3), (DROP, 2)])],
    "timber": [(2, [(SHORE, 3), (LOG, 2), (STUMP, 2)]),
               (6, [(STUMP, 4), (BRUSH, 3), (LOG, 2), (OPEN, 1)]),
               (10, [(STUMP, 3), (BRUSH, 2), (DROP, 2), (OPEN, 2)]),
               (99, [(DEEP, 3), (DROP, 1), (STUMP, 1)])],
    "rocky": [(2, [(SHORE, 3), (ROCK, 3), (SANDFLAT, 1)]),
              (6, [(ROCK, 4), (SANDFLAT, 2), (OPEN, 1), (LOG, 1)]),
              (11, [(DROP, 3), (ROCK, 3), (OPEN, 2)]),
              (99, [(DEEP, 4), (ROCK, 1), (DROP, 1)])],
    "flats": [(3, [(SHORE, 3), (SANDFLAT, 4), (WEED, 1)]),
              (7, [(SANDFLAT, 4), (WEED, 2), (OPEN, 2), (ROCK, 1)]),
              (11, [(DROP, 4), (SANDFLAT, 1), (OPEN, 2)]),
              (99, [(DEEP, 4), (DROP, 1), (MUD, 1)])],
    "deep": [(4, [(SHORE, 2), (ROCK, 2), (WEED, 1)]),
             (9, [(DROP, 3), (ROCK, 2), (OPEN, 2)]),
             (14, [(DROP, 2), (DEEP, 3), (OPEN, 1)]),
             (99, [(DEEP, 5), (MUD, 1), (SANDFLAT, 1)])],
    "mud": [(2, [(SHORE, 3), (MUD, 4), (LOG, 1)]),
            (6, [(MUD, 4), (LOG, 2), (BRUSH, 1), (OPEN, 2)]),
            (99, [(MUD, 3), (DEEP, 3), (DROP, 1), (LOG, 1)])],
    "river": [(2, [(SHORE, 3), (ROCK, 1), (SANDFLAT, 1)]),
              (5, [(SLOW, 4), (ROCK, 2), (LOG, 1), (SANDFLAT, 1)]),
              (9, [(SLOW, 3), (FAST, 2), (ROCK, 1), (DROP, 1)]),
              (99, [(SLOW, 2), (DEEP, 2), (MUD, 1), (FAST, 1)])],
    "riffle": [(2, [(SHORE, 3), (SANDFLAT, 2), (ROCK, 1)]),
               (5, [(FAST, 4), (ROCK, 3), (SLOW, 2)]),
               (99, [(SLOW, 3), (FAST, 2), (DEEP, 1), (ROCK, 1)])],
    "muddyriver": [(2, [(SHORE, 3), (MUD, 3), (LOG, 1)]),
                   (6, [(SLOW, 4), (LOG, 2), (MUD, 2), (BRUSH, 1)]),
                   (99, [(SLOW, 3), (DEEP, 3), (MUD, 2), (LOG, 1)])],
    "open": [(6, [(WEED, 2), (OPEN, 3), (SANDFLAT, 1)]),
             (11, [(OPEN, 3), (DROP, 2), (ROCK, 1)]),
             (99, [(DEEP, 4), (OPEN, 2), (DROP, 1)])],
}


def band_palette(style, depth):
    for top, pal in STYLES[style]:
        if depth <= top:
            return pal
    return STYLES[style][-1][1]


def pick(rng, pal):
    tot = sum(w for _, w in pal)
    r = rng.uniform(0, tot)
    for c, w in pal:
        r -= w
        if r <= 0:
            return c
    return pal[-1][0]


def make_depths(rng, sides, deep):
    """Column and row depth terms: shallow by the bank sides, deepening away from them."""
    edge = rng.uniform(0.3, 0.6)
    tilt = rng.uniform(-0.8, 0.8)

    def ramp(lo_side, hi_side, span):
        v = []
        for i in range(10):
            t = i / 9.0
            def shelf(u):  # a shallow shelf, the drop-off, then the deep side
                return 0.25 * u + 0.75 / (1 + math.exp(-(u - edge) * 11))
            if lo_side and hi_side:
                f = shelf(1 - abs(2 * t - 1))
            elif lo_side:
                f = shelf(t)
            elif hi_side:
                f = shelf(1 - t)
            else:
                f = 0.5 + 0.5 * math.sin(t * math.pi + tilt)
            v.append(f * span)
        return v
    ns = N in sides or S in sides
    ew = E in sides or W in sides
    if ns and ew:
        sx, sy = deep * 0.5, deep * 0.5
    elif ns:
        sx, sy = deep * 0.2, deep * 0.8
    elif ew:
        sx, sy = deep * 0.8, deep * 0.2
    else:
        sx, sy = deep * 0.5, deep * 0.5
    dx = ramp(W in sides, E in sides, sx)
    dy = ramp(N in sides, S in sides, sy)
    dx = [max(0, int(round(v + rng.uniform(-0.6, 0.6)))) for v in dx]
    dy = [max(0, int(round(v + rng.uniform(-0.6, 0.6)))) for v in dy]
    for i in range(10):
        for j in range(10):
            while dx[i] + dy[j] > 20:
                if dx[i] >= dy[j]:
                    dx[i] -= 1
                else:
                    dy[j] -= 1
    return dx, dy


def make_grid(spec, sides, rng, bank=(FOREST, GRASS), ice=False):
    deep = spec.deep if spec.deep is not None else 10
    dx, dy = make_depths(rng, sides, deep)
    g = [[OPEN] * 10 for _ in range(10)]
    for y in range(10):
        for x in range(10):
            g[y][x] = pick(rng, band_palette(spec.style, dx[x] + dy[y]))
    # smooth into patches: a cell takes its neighbours' majority now and then
    for _ in range(2):
        h = [row[:] for row in g]
        for y in range(10):
            for x in range(10):
                if rng.random() < 0.45:
                    nb = [g[b][a] for a, b in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))
                          if 0 <= a < 10 and 0 <= b < 10]
                    best = max(set(nb), key=nb.count)
                    if nb.count(best) >= 2 and best in [c for c, _ in band_palette(spec.style, dx[x] + dy[y])]:
                        h[y][x] = best
        g = h
    # a drop-off only where the bottom falls away
    for y in range(10):
        for x in range(10):
            if g[y][x] == DROP:
                d0 = dx[x] + dy[y]
                steep = any(abs(dx[a] + dy[b] - d0) >= 2 for a, b in
                            ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)) if 0 <= a < 10 and 0 <= b < 10)
                if not steep:
                    g[y][x] = OPEN if d0 < 12 else DEEP
    # the bank: a strip of land along every side the angler can walk in from
    for side in sides:
        for i in range(10):
            width = 1 + (1 if rng.random() < 0.3 else 0)
            for k in range(width):
                x, y = {N: (i, k), S: (i, 9 - k), W: (k, i), E: (9 - k, i)}[side]
                if ice:
                    g[y][x] = THIN_ICE if (rng.random() < 0.08 and 2 < i < 7 and k == 0 and i != 4) else ICE
                else:
                    g[y][x] = bank[0] if rng.random() < 0.55 else bank[1]
            # shallows along the bank
            x, y = {N: (i, width), S: (i, 9 - width), W: (width, i), E: (9 - width, i)}[side]
            if not ice and rng.random() < 0.6 and is_water(g[y][x]):
                g[y][x] = SHORE
        # the cell the walker arrives on is always dry
        x, y = {N: (4, 0), S: (4, 9), W: (0, 4), E: (9, 4)}[side]
        g[y][x] = ICE if ice else (DOCK if bank[0] == DOCK else GRASS)
    if ice:
        # an ice rim all round: the angler may walk in from any side
        for i in range(10):
            for x, y in ((i, 0), (i, 9), (0, i), (9, i)):
                g[y][x] = THIN_ICE if (rng.random() < 0.06 and i not in (4, 5)) else ICE
        for x, y in ((4, 0), (4, 9), (0, 4), (9, 4)):
            g[y][x] = ICE
    # land cells are level with the water's edge
    return g, dx, dy


def rapids_grid(rng, direction, kind=0, rocks=10):
    """A chute flowing south in its own frame (turned to the rapids' direction afterwards)."""
    slow = 36 + 4 * kind
    fast = 48 + 4 * kind
    if kind == 2:
        fast = 48  # kind 38 has no fast pictures flowing south, east or west
    g = [[FOREST if rng.random() < 0.6 else GRASS for _ in range(10)] for _ in range(10)]
    col = 4
    path = []
    for y in range(10):
        lo = max(1, col - 1)
        hi = min(8, col + 2)
        for x in range(lo, hi + 1):
            g[y][x] = fast + S
        if rng.random() < 0.5:
            g[y][max(1, lo - 1)] = slow + S
        path.append(col)
        col = max(2, min(6, col + rng.choice((-1, 0, 0, 1))))
    # rocks and logs in the chute, never closing it
    for _ in range(rocks):
        y = rng.randint(1, 8)
        x = rng.randint(1, 8)
        if g[y][x] >= 36 and x != path[y] and x != path[y] + 1:
            g[y][x] = rng.choice((ROCK, 64, 65, ROCK, LOG))
    g[0][4] = fast + S
    for y in range(10):  # a still pocket or two behind the rocks
        for x in range(1, 9):
            if g[y][x] in (ROCK, 64, 65) and y + 1 < 10 and g[y + 1][x] >= 36 and rng.random() < 0.5:
                g[y + 1][x] = slow + S
    return turn_grid(g, direction)


def turn_grid(g, direction):
    def recode(c):
        if 36 <= c <= 59:
            return c - (c % 4) + direction
        return c
    out = [[0] * 10 for _ in range(10)]
    for y in range(10):
        for x in range(10):
            if direction == S:
                nx, ny = x, y
            elif direction == N:
                nx, ny = x, 9 - y
            elif direction == E:
                nx, ny = y, x
            else:
                nx, ny = 9 - y, x
            out[ny][nx] = recode(g[y][x])
    return out


# ---------------------------------------------------------------- stocking

def thresholds(weights):
    """33 rising bytes from slot weights (slot -> weight); each slot's share of 256 follows its weight."""
    tot = sum(w for w in weights.values() if w > 0)
    slots = sorted(s for s, w in weights.items() if w > 0)
    shares = {s: max(1, int(round(weights[s] * 256.0 / tot))) for s in slots}
    diff = 256 - sum(shares.values())
    order = sorted(slots, key=lambda s: -shares[s])
    i = 0
    while diff != 0:
        s = order[i % len(order)]
        if diff > 0:
            shares[s] += 1
            diff -= 1
        elif shares[s] > 1:
            shares[s] -= 1
            diff += 1
        i += 1
    out, cum = [], 0
    last = slots[-1]
    for s in range(1, 34):
        cum += shares.get(s, 0)
        out.append(255 if s >= last else min(cum, 255))
    return out


class World:
    def __init__(self, number, name, store, stock, stock_base, user=None):
        self.number, self.name, self.store, self.stock = number, name, store, stock
        self.stock_base, self.user = stock_base, user
        self.species_map = None     # list of 32 species numbers (slots 1..32)
        self.fish = {}              # slot -> base weight
        self.holes = []
        self.rapids = []
        self.start = self.takeout = self.boat = None
        self.extra_header = []
        self.comment = ""
        self.clarity = 60
        self.bank = (FOREST, GRASS)
        self.ice = False
        self.seed = 1

    def species_of(self, slot):
        if slot == 33:
            return 33
        return self.species_map[slot - 1] if self.species_map else slot


def snap(cv, at, kind, taken):
    ax, ay = at
    best = None
    for r in range(0, 12):
        for y in range(ay - r, ay + r + 1):
            for x in range(ax - r, ax + r + 1):
                if max(abs(x - ax), abs(y - ay)) != r or not cv.in_regions(x, y):
                    continue
                c = cv.get(x, y)
                if kind == "ice":
                    if c != ICE or any(cv.get(a, b) != ICE for a, b in cv.neighbours(x, y, True)):
                        continue
                elif not is_water(c) or c in (HOLE, 70, 71, 66, 67, 68, FALLS, UNDERTOW) or 60 <= c <= 65:
                    continue
                if any(abs(x - a) <= 1 and abs(y - b) <= 1 for a, b in taken):
                    continue
                nb = [cv.get(a, b) for a, b in cv.neighbours(x, y)]
                landnb = sum(1 for v in nb if v is not None and walkable(v))
                if kind == "shore" and not (1 <= landnb <= 2 and is_water(cv.get(x, y))):
                    continue
                if kind == "open" and any(v is not None and (walkable(v) or v > 90)
                                          for v in [cv.get(a, b) for a, b in cv.neighbours(x, y, True)]):
                    continue
                if kind == "river" and not (36 <= c <= 59):
                    continue
                d = (x - ax) ** 2 + (y - ay) ** 2
                if best is None or d < best[0]:
                    best = (d, x, y)
        if best:
            return best[1], best[2]
    raise ValueError("no place for a %s hole near %s" % (kind, at))


def write_world(w, cv, path, warn):
    rng = random.Random(w.seed * 7919 + 17)
    lines = []
    lines.append("# %s" % w.comment)
    if w.user:
        lines.append("user-world %s" % w.user["file"])
    else:
        lines.append("world %d" % w.number)
    lines.append("name %s" % w.name)
    lines.append("store %s" % w.store)
    lines.append("stock %s" % stock_text(w.stock))
    lines.append("stock-base %d" % w.stock_base)
    taken = []
    holes_out = []
    for hs in w.holes:
        kind = hs.kind
        if w.ice and kind == "shore":
            kind = "ice"
        x, y = snap(cv, hs.at, kind, taken)
        taken.append((x, y))
        holes_out.append((hs, x, y))
    for hs, x, y in holes_out:
        cv.set(x, y, HOLE)
    lines.append("start %d %d" % (w.start[0] + 1, w.start[1] + 1))
    lines.append("boat %d %d" % ((w.boat[0] + 1, w.boat[1] + 1) if w.boat else (0, 0)))
    lines.append("takeout %d %d" % (w.takeout[0] + 1, w.takeout[1] + 1))
    if w.number is None or w.number >= 20:
        lines.append("species-map %s" % (" ".join(map(str, w.species_map)) if w.species_map else "identity"))
    if w.user:
        lines.append("author %s" % w.user["author"])
        lines.append("price %s" % w.user["price"])
        lines.append("fish-only-once %d" % w.user["once"])
        lines.append("no-jet-boats %d" % w.user["nojet"])
        if w.user.get("rule"):
            lines.append("rule %s" % w.user["rule"])
    lines += w.extra_header

    # the holes' close-ups
    hole_blocks = []
    used = set()
    for hs, x, y in holes_out:
        hr = random.Random(hs.seed if hs.seed is not None else rng.randint(0, 10 ** 9))
        sides = set()
        if kind_of(hs, w) != "open":
            for d in (N, S, E, W):
                c = cv.get(x + STEP[d][0], y + STEP[d][1])
                if c is not None and walkable(c):
                    sides.add(d)
        g, dx, dy = make_grid(hs, sides, hr, bank=hs.bank or w.bank, ice=w.ice)
        if not any(is_water(c) for row in g for c in row):
            raise ValueError("hole %s has no water" % hs.name)
        weights = stock_weights(w, hs, g, dx, dy, hr, warn)
        clar = hs.clarity if hs.clarity is not None else max(1, min(250, w.clarity + hr.randint(-8, 8)))
        b = ["", "hole %s" % hs.name, "at %d %d" % (x + 1, y + 1), "snag %d" % hs.snag,
             "clarity %d" % clar, "cap %d" % hs.cap, "bonus %d" % hs.bonus,
             "stock %s" % " ".join(map(str, thresholds(weights))), "grid"]
        b += [None] + [row for row in g]
        b += ["depth-x %s" % " ".join(map(str, dx)), "depth-y %s" % " ".join(map(str, dy)), "end"]
        for row in g:
            used.update(row)
        hole_blocks.append(b)
        if len(hs.name) > 24:
            raise ValueError("hole name too long: " + hs.name)
    rap_blocks = []
    for (x, y, d, kind, rocks) in w.rapids:
        g = rapids_grid(rng, d, kind, rocks)
        for row in g:
            used.update(row)
        rap_blocks.append(["", "rapids %d %d %s" % (x + 1, y + 1, DIRNAME[d]), "grid", None] + g + ["end"])

    for x0, y0, ww, hh in cv.rects:
        for yy in range(y0, y0 + hh):
            used.update(cv.c[yy][x0:x0 + ww])
    chars = legend_for(used)
    lines.append("")
    lines.append("legend")
    for code in sorted(chars):
        lines.append("%s %d" % (chars[code], code))
    lines.append("end")
    for x0, y0, ww, hh in cv.rects:
        lines.append("")
        lines.append("region %d %d %d %d" % (x0, y0, ww, hh))
        for yy in range(y0, y0 + hh):
            lines.append("".join(chars[c] for c in cv.c[yy][x0:x0 + ww]))
    for blk in hole_blocks + rap_blocks:
        out = []
        rowmode = False
        for item in blk:
            if item is None:
                rowmode = True
                continue
            if isinstance(item, list):
                out.append("".join(chars[c] for c in item))
            else:
                out.append(item)
        lines += out
    for t in sorted(nonbase_tiles(used)):
        lines.append("use-tile %d" % t)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return holes_out


def kind_of(hs, w):
    return hs.kind


def stock_text(items):
    items = sorted(set(items))
    out = []
    i = 0
    while i < len(items):
        j = i
        while j + 1 < len(items) and items[j + 1] == items[j] + 1:
            j += 1
        out.append(str(items[i]) if j == i else "%d-%d" % (items[i], items[j]))
        i = j + 1
    return " ".join(out)


def legend_for(used):
    chars = {}
    pool = iter(c for c in POOL if c not in FIXED_CHARS.values())
    for code in sorted(used):
        chars[code] = FIXED_CHARS.get(code) or next(pool)
    return chars


def nonbase_tiles(used):
    """Tiles of the worlds that the shared tile set does not make base (read from data/tiles)."""
    tdir = os.path.join(DATA, "tiles")
    if not os.path.isdir(tdir):
        return set()
    base = set()
    for fn in os.listdir(tdir):
        if fn.endswith(".txt"):
            with open(os.path.join(tdir, fn)) as f:
                num = None
                for line in f:
                    p = line.split()
                    if p and p[0] == "tile":
                        num = int(p[1])
                    if p and p[0] == "class" and "base" in p and num is not None:
                        base.add(num)
    return {c for c in used if 1 <= c <= 128 and c not in base and not (39 <= c <= 59)}


def stock_weights(w, hs, g, dx, dy, rng, warn):
    """The world's fish, each weighted by how well this hole suits it."""
    weights = {}
    for slot, base in w.fish.items():
        if slot in (32, 33):
            continue
        sp = w.species_of(slot)
        cov = SPECIES[sp]["cover"]
        score = 0.0
        fit = False
        for k, cc in enumerate(cov):
            cells = [(x, y) for y in range(10) for x in range(10) if g[y][x] == cc]
            good = [1 for x, y in cells if depth_fits(sp, 12 * (dx[x] + dy[y]))]
            if cells:
                score += (0.5, 0.3, 0.15, 0.05)[k] * (1.0 if good else 0.35)
                fit = fit or bool(good)
        wt = base * (0.15 + score) * rng.uniform(0.7, 1.3) + hs.boost.get(slot, 0)
        if wt > 0.05:
            weights[slot] = wt
        if base >= 3 and not fit and hs.boost.get(slot, 0) > 0:
            warn.append("%s / %s: no cover at its depth for %s" % (w.name, hs.name, SPECIES[sp]["name"]))
    weights[32] = w.fish.get(32, 1.0) * rng.uniform(0.6, 1.4)
    weights[33] = w.fish.get(33, 1.0) * rng.uniform(0.6, 1.4)
    # turn the total into parts of 256: the snag and the turtle stay small
    tot = sum(v for s, v in weights.items() if s < 32)
    weights[32] = tot * 0.012 * weights[32]
    weights[33] = tot * 0.012 * weights[33]
    return weights


def find_takeout(cv, near):
    """The nearest cell with open water for four boats side by side (the tournament start)."""
    ax, ay = near
    best = None
    for y in range(cv.h):
        for x in range(cv.w - 4):
            cells = [cv.get(x + i, y) for i in range(4)]
            if all(c is not None and is_water(c) and not 60 <= c <= 71 and c != FALLS and c != UNDERTOW
                   and not 36 <= c <= 59 for c in cells) and cv.in_regions(x + 3, y):
                d = (x - ax) ** 2 + (y - ay) ** 2
                if best is None or d < best[0]:
                    best = (d, x, y)
    return best[1], best[2]


def moor(cv, near):
    """Leaves a boat at the shore cell nearest near; gives the dry cell next to it for the start."""
    ax, ay = near
    best = None
    for y in range(cv.h):
        for x in range(cv.w):
            if cv.get(x, y) == SHORE and cv.in_regions(x, y):
                for a, b in cv.neighbours(x, y):
                    if cv.get(a, b) in (GRASS, FOREST, SAND, PATH, SNOW):
                        d = (x - ax) ** 2 + (y - ay) ** 2
                        if best is None or d < best[0]:
                            best = (d, x, y, a, b)
    _, x, y, a, b = best
    cv.set(x, y, BOAT)
    cv.set(a, b, PATH)
    return a, b


def shore_near(cv, near):
    """The shore water cell nearest near (where a rented second boat is left)."""
    cells = cv.cells_where(lambda c: c == SHORE)
    return min(cells, key=lambda p: (p[0] - near[0]) ** 2 + (p[1] - near[1]) ** 2)
