# Bait, lure, rig and map icons (18 x 18, colour 13 = background, shown black).
import math

from fishgfx import Canvas, Hash

BG = 13


class Icon(Canvas):
    def __init__(self):
        Canvas.__init__(self, 18, 18, BG)

    def P(self, pts, c):
        """Filled polygon in pixel coordinates."""
        self.FillPoly([(x / 18.0, y / 18.0) for x, y in pts], c)

    def Dot(self, x, y, c):
        self.Set(int(x), int(y), c)

    def Curve(self, f, t0, t1, c, thick=1, n=80):
        """Polyline of f(t) -> (x, y) with a given thickness (1 or 2)."""
        prev = None
        for k in range(n + 1):
            x, y = f(t0 + (t1 - t0) * k / n)
            if prev is not None:
                self.Line(prev[0], prev[1], x, y, c)
                if thick >= 2:
                    self.Line(prev[0], prev[1] + 1, x, y + 1, c)
            prev = (x, y)

    def Paste(self, cv, ox, oy):
        for j in range(cv.h):
            for i in range(cv.w):
                if cv.px[j][i] != cv.key:
                    self.Set(ox + i, oy + j, cv.px[j][i])

    def Outline(self, c):
        edge = []
        for j in range(18):
            for i in range(18):
                if self.px[j][i] == BG:
                    continue
                for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    if self.Get(i + di, j + dj) == BG:
                        edge.append((i, j))
                        break
        for i, j in edge:
            self.px[j][i] = c


HOOK = ["..77.",
        "...7.",
        "...7.",
        "7..7.",
        "77.7.",
        "7..7.",
        ".77.."]

TREBLE = ["..7..",
          "..7..",
          "7.7.7",
          "7.7.7",
          ".777."]


def Stamp(ic, pattern, ox, oy, c=7):
    for j, row in enumerate(pattern):
        for i, ch in enumerate(row):
            if ch != ".":
                ic.Set(ox + i, oy + j, c if ch == "7" else int(ch, 16))


def Worm(ic, f, t0, t1, body, light, thick=2):
    ic.Curve(f, t0, t1, body, thick)
    ic.Curve(f, t0, t1, light, 1)


def Minnow(ic, cx, cy, rx, ry, back=8, stripe=8):
    """A little baitfish: pointed head left, tapering body, forked tail right."""
    shape = [(-1.0, 0.1), (-0.75, -0.7), (-0.3, -1.0), (0.3, -0.85), (0.8, -0.4), (1.0, -0.3),
             (1.0, 0.3), (0.8, 0.4), (0.3, 0.9), (-0.3, 1.0), (-0.75, 0.7)]
    tx = cx + rx
    ic.P([(tx - 1, cy), (tx + 3, cy - ry - 0.5), (tx + 2, cy + 0.5), (tx + 3, cy + ry + 1.5), (tx - 1, cy + 1)], 7)
    pix = ic.PolyPixels([((cx + x * rx) / 18.0, (cy + 0.5 + y * ry) / 18.0) for x, y in shape])
    for i, j in pix:
        c = back if j < cy - 1 else (15 if j > cy + 1 else 7)
        if j == int(cy) and i > cx - rx + 2:
            c = stripe
        ic.Set(i, j, c)
    ic.P([(cx - 1, cy - ry + 1.5), (cx + 1, cy - ry - 0.8), (cx + 2.5, cy - ry + 1.5)], back)
    ic.Set(int(cx - rx + 1.5), int(cy - 0.5), 0)


def Icons():
    ics = {}

    # 1 night crawlers: one fat reddish worm looped on a hook
    ic = Icon()
    Worm(ic, lambda t: (1 + t * 15, 9 + 4 * math.sin(t * 7.5)), 0, 1, 6, 12)
    ic.Line(5, 6, 7, 6, 4)
    ic.Line(5, 7, 7, 7, 4)
    Stamp(ic, HOOK, 11, 3)
    ics[1] = ("Night crawlers (bait 1)", ic)

    # 2 red worms: two thin red worms
    ic = Icon()
    ic.Curve(lambda t: (2 + t * 13, 5 + 2.5 * math.sin(t * 9)), 0, 1, 12)
    ic.Curve(lambda t: (3 + t * 13, 12 + 2.5 * math.cos(t * 8)), 0, 1, 4)
    ic.Curve(lambda t: (3 + t * 13, 13 + 2.5 * math.cos(t * 8)), 0, 1, 12)
    ics[2] = ("Red worms (bait 2)", ic)

    # 3 small minnow, hooked through the lips
    ic = Icon()
    Stamp(ic, ["...7..............",
               "...7....88........",
               "...7..888888....77",
               "...78888888888.77.",
               "..80877777777777..",
               "..7778888888888...",
               "...77777777777.77.",
               "....FFFFFFFF....77",
               "......7.....7....."], 0, 4)
    ics[3] = ("Small minnow (bait 3)", ic)

    # 4 leeches: a flat dark tapering worm
    ic = Icon()
    for k in range(15):
        x = 1 + k
        y = 9 + 3 * math.sin(k * 0.45)
        r = 1.0 + 1.6 * math.sin(k / 14.0 * math.pi)
        ic.Ellipse(x + 0.5, y + 0.5, 1.2, r + 0.4, 8)
    for k in range(2, 14, 2):
        ic.Set(1 + k, int(9 + 3 * math.sin(k * 0.45)), 6)
    ic.Outline(6)
    ics[4] = ("Leeches (bait 4)", ic)

    # 5 crayfish: tail fan right, claws left
    ic = Icon()
    ic.P([(6, 7), (12, 6.5), (15, 8), (15, 10), (12, 11.5), (6, 11)], 6)   # body and tail
    ic.P([(15, 7), (17.5, 6), (17.5, 12), (15, 11)], 6)                   # tail fan
    for x in (10, 12, 14):
        ic.Line(x, 7, x, 11, 4)
    ic.P([(1, 4), (5, 5), (7, 7), (6, 8), (2, 7)], 4)                       # upper claw
    ic.P([(1, 12), (5, 11), (7, 10), (6, 10), (2, 14)], 4)                  # lower claw
    ic.Line(1, 5, 3, 5, 12)
    ic.Line(1, 12, 3, 13, 12)
    ic.Line(6, 7, 0, 1, 6)
    ic.Line(6, 11, 0, 17, 6)
    for x in (8, 10, 12):
        ic.Line(x, 11, x - 1, 14, 6)
    ic.Set(6, 8, 0)
    ic.Set(6, 10, 0)
    ics[5] = ("Crayfish (bait 5)", ic)

    # 6 large minnow
    ic = Icon()
    Stamp(ic, ["..7...............",
               "..7......22.......",
               "..7...2222222....7",
               "..7222222222222.77",
               ".822777777777777..",
               ".80877777777777...",
               ".77888888888888...",
               "..77777777777777..",
               "...FFFFFFFFFF7..77",
               ".....FFFFFF......7",
               "......77...77....."], 0, 3)
    ics[6] = ("Large minnow (bait 6)", ic)

    # 7 crickets
    ic = Icon()
    ic.Ellipse(9, 9.5, 6, 2.6, 6)
    ic.Ellipse(10, 8.5, 5, 1.2, 8)
    ic.Ellipse(4, 9, 2.2, 2.2, 6)
    ic.Line(8, 8, 13, 7, 8)
    ic.Line(7, 11, 12, 5, 6)     # big hind leg
    ic.Line(12, 5, 16, 13, 6)
    ic.Line(6, 11, 5, 15, 8)
    ic.Line(8, 12, 9, 15, 8)
    ic.Line(3, 7, 0, 1, 6)
    ic.Line(2, 8, 0, 4, 6)
    ic.Line(15, 9, 17, 9, 8)
    ic.Set(3, 9, 14)
    ics[7] = ("Crickets (bait 7)", ic)

    # 8 hellgrammite: a fierce segmented larva with pincers and side filaments
    ic = Icon()
    for k in range(12):
        x = 4 + k
        ic.Ellipse(x, 9, 1.0, 2.2 if k < 10 else 1.5, 6 if k % 2 else 8)
    ic.Ellipse(3, 9, 1.8, 1.8, 6)
    ic.Line(2, 8, 0, 6, 12)
    ic.Line(2, 10, 0, 12, 12)
    for x in range(6, 15, 2):
        ic.Set(x, 6, 6)
        ic.Set(x, 12, 6)
    ic.Line(16, 9, 17, 7, 8)
    ic.Line(16, 9, 17, 11, 8)
    ic.Set(3, 8, 14)
    ics[8] = ("Hellgrammite (bait 8)", ic)

    # 9 dough balls
    ic = Icon()
    for cx, cy in ((5, 6), (12, 7), (8, 13)):
        ic.Ellipse(cx, cy, 3.2, 3.2, 6)
        ic.Ellipse(cx - 0.4, cy - 0.4, 2.6, 2.6, 14)
        ic.Set(int(cx) - 1, int(cy) - 2, 15)
    ics[9] = ("Dough balls (bait 9)", ic)

    # 10 chicken liver on a hook
    ic = Icon()
    Stamp(ic, HOOK, 9, 1)
    for k in range(40):
        x = 3 + 12 * Hash(k, 1, 10)
        y = 8 + 6 * Hash(k, 2, 10)
        ic.Ellipse(x, y, 2.2, 1.6, 4)
    ic.Ellipse(8, 10, 3, 2, 4)
    for k in range(6):
        ic.Set(int(4 + 10 * Hash(k, 3, 11)), int(8 + 4 * Hash(k, 4, 11)), 12)
    ic.Outline(0)
    ics[10] = ("Chicken liver (bait 10)", ic)

    # 11 wax worms: three cream grubs with brown heads
    ic = Icon()
    for cx, cy, ang in ((5, 4, 0.3), (11, 9, -0.2), (5, 14, 0.1)):
        for k in range(7):
            x = cx - 3 + k
            y = cy + math.sin(k * 0.5) * 1.0 + ang * (k - 3)
            ic.Ellipse(x + 0.5, y + 0.5, 1.0, 1.6, 15 if k % 2 else 14)
        ic.Ellipse(cx - 3.2, cy + 0.5 - ang * 3, 1.0, 1.2, 6)
    ics[11] = ("Wax worms (bait 11)", ic)

    # lures 25..47 are icons 12..34
    ic = Icon()
    InlineSpinner(ic, blade=15, blade2=7, body=(14, 12))
    ics[12] = ("Silver inline spinner (lure 25)", ic)

    ic = Icon()
    InlineSpinner(ic, blade=14, blade2=6, body=(4, 12))
    ics[13] = ("Gold inline spinner (lure 26)", ic)

    ic = Icon()
    Spoon(ic, [15, 7], None)
    ics[14] = ("Silver spoon (lure 27)", ic)

    ic = Icon()
    Spoon(ic, [15, 12], 4)
    ics[15] = ("Red-and-white spoon (lure 28)", ic)

    ic = Icon()
    Crank(ic, back=8, side=7, belly=15, lip=11, liplen=3, deep=False)
    ics[16] = ("Shad crankbait (lure 29)", ic)

    ic = Icon()
    Crank(ic, back=6, side=12, belly=14, lip=3, liplen=5, deep=True)
    ics[17] = ("Deep-diving crankbait (lure 30)", ic)

    ic = Icon()
    ic.P([(2, 8), (5, 4), (11, 3.5), (15, 6), (16, 9), (13, 12), (6, 12.5), (2, 10)], 7)
    ic.P([(3, 7), (5, 4), (11, 3.5), (15, 6), (14, 6.5), (6, 6)], 9)
    ic.P([(4, 11), (13, 11), (12, 12.5), (6, 12.5)], 15)
    ic.Outline(8)
    ic.Set(5, 7, 0)
    ic.Set(4, 7, 14)
    ic.Set(4, 3, 7)
    Stamp(ic, TREBLE, 5, 13)
    Stamp(ic, TREBLE, 11, 13)
    ics[18] = ("Lipless rattle bait (lure 31)", ic)

    ic = Icon()
    Worm(ic, lambda t: (1 + t * 14, 6 + 3 * math.sin(t * 6.3)), 0, 1, 5, 5)
    ic.Curve(lambda t: (15 + 2 * math.cos(t), 9 + 3 * math.sin(t) - 1), -1.5, 2.5, 5)
    ic.Curve(lambda t: (1 + t * 14, 6 + 3 * math.sin(t * 6.3)), 0, 1, 13 if False else 5)
    ic.Set(1, 6, 0)
    ics[19] = ("Purple plastic worm (lure 32)", ic)

    ic = Icon()
    ic.P([(0, 5), (3, 4), (4, 5), (3, 6)], 8)                               # bullet sinker
    Worm(ic, lambda t: (4 + t * 13, 5 + 4 * math.sin(t * 5.0)), 0, 1, 2, 6)
    Stamp(ic, ["7", "7", "7", "7"], 5, 2)
    ics[20] = ("Texas-rigged worm (lure 33)", ic)

    ic = Icon()
    ic.Ellipse(4, 6, 2.6, 2.6, 8)
    ic.Set(3, 5, 15)
    for k in range(6):
        ic.Line(6, 5 + k * 0.4, 13, 3 + k * 1.6, 1 if k % 2 else 9)
    ic.P([(9, 9), (16, 11), (17, 14), (12, 13), (9, 11)], 6)
    ic.Line(4, 4, 4, 1, 7)
    Stamp(ic, ["7...7", "7...7", ".777."], 5, 10)
    ics[21] = ("Jig and pig (lure 34)", ic)

    ic = Icon()
    ic.Ellipse(5, 8, 2.0, 2.0, 12)
    ic.Set(4, 7, 0)
    for k in range(14):
        x = 7 + 10 * Hash(k, 1, 22)
        y = 6 + 5 * Hash(k, 2, 22)
        ic.Line(7, 8, x, y, 15 if k % 3 else 14)
    ic.Line(5, 6, 5, 2, 7)
    ics[22] = ("Marabou crappie jig (lure 35)", ic)

    ic = Icon()
    ic.P([(2, 5), (10, 6), (13, 8), (10, 10), (2, 11)], 14)
    ic.P([(2, 5), (10, 6), (12, 7), (3, 7)], 2)
    ic.Line(2, 6, 2, 10, 4)
    ic.Set(4, 8, 0)
    ic.Set(4, 7, 15)
    for k in range(4):
        ic.Line(13, 8, 17, 5 + k * 2, 15 if k % 2 else 4)
    Stamp(ic, TREBLE, 6, 12)
    ics[23] = ("Popper (lure 36)", ic)

    ic = Icon()
    ic.P([(1, 3), (8, 2), (5, 5)], 15)                                    # propeller blade
    ic.P([(5, 5), (1, 8), (3, 4)], 7)
    ic.Line(0, 4, 14, 4, 7)
    ic.Line(14, 4, 5, 12, 7)
    ic.Ellipse(5.5, 12.5, 1.8, 1.8, 8)
    for k in range(6):
        ic.Line(6, 12, 15, 10 + k, 10 if k % 2 else 2)
    Stamp(ic, ["7...7", ".777."], 9, 14)
    ics[24] = ("Buzzbait (lure 37)", ic)

    ic = Icon()
    ic.P([(1, 8), (4, 6), (14, 6.5), (17, 8), (14, 10), (4, 10)], 14)
    ic.P([(2, 7), (4, 6), (14, 6.5), (16, 7.5)], 8)
    ic.Line(4, 9, 14, 9, 15)
    ic.P([(0, 9), (2, 9), (1, 12)], 11)
    ic.Set(3, 7, 15)
    ic.Set(4, 7, 0)
    Stamp(ic, TREBLE, 4, 11)
    Stamp(ic, TREBLE, 11, 11)
    ics[25] = ("Floating minnow plug (lure 38)", ic)

    ic = Icon()
    ic.P([(1, 8), (3, 6), (14, 6), (17, 8), (14, 10), (3, 10)], 15)
    ic.P([(3, 6), (14, 6), (16, 7), (3, 7)], 7)
    ic.P([(2, 9), (5, 9), (4, 10), (3, 10)], 12)
    ic.Outline(8)
    ic.Set(3, 7, 0)
    Stamp(ic, TREBLE, 4, 11)
    Stamp(ic, TREBLE, 12, 11)
    ics[26] = ("Walking stickbait (lure 39)", ic)

    ic = Icon()
    ic.Line(2, 10, 9, 2, 7)                                               # upper arm
    ic.Line(2, 10, 9, 12, 7)                                              # lower arm
    ic.P([(9, 1), (15, 0), (17, 2), (11, 4)], 15)                         # willow blade
    ic.Line(11, 3, 16, 1, 7)
    ic.Ellipse(10, 12, 1.8, 1.8, 14)
    for k in range(6):
        ic.Line(11, 12, 17, 9 + k * 1.2, 15 if k % 2 else 10)
    Stamp(ic, ["7..7", ".77."], 12, 15)
    ics[27] = ("Spinnerbait (lure 40)", ic)

    ic = Icon()
    ic.Line(4, 11, 13, 11, 7)
    Stamp(ic, ["7...", "7..7", ".77."], 13, 10)
    for a in range(8):
        ang = a * math.pi / 4
        ic.Line(6, 9, 6 + 3 * math.cos(ang), 9 + 3 * math.sin(ang), 6)
    ic.P([(6, 8), (8, 2), (10, 3), (7, 8)], 7)                              # wing
    ic.Line(4, 10, 0, 9, 6)
    ic.Line(4, 11, 0, 12, 6)
    ics[28] = ("Dry fly (lure 41)", ic)

    ic = Icon()
    ic.Line(2, 9, 14, 9, 7)
    Stamp(ic, ["7..7", ".77."], 13, 9)
    ic.Ellipse(2.5, 9, 1.5, 1.5, 0)
    ic.P([(3, 7), (17, 5), (16, 8), (3, 9)], 2)
    ic.P([(3, 9), (16, 8), (17, 11), (3, 10)], 15)
    ic.Line(4, 8, 16, 6, 10)
    ic.Line(3, 10, 11, 11, 12)
    ics[29] = ("Streamer fly (lure 42)", ic)

    ic = Icon()
    ic.Ellipse(4, 9, 2.0, 2.0, 8)
    ic.P([(5, 6), (11, 6), (11, 12), (5, 12)], 10)
    for k in range(7):
        ic.Line(11, 7 + k, 17, 4 + k * 2, 10 if k % 2 else 2)
    for x, y in ((6, 7), (8, 10), (10, 8), (7, 11)):
        ic.Set(x, y, 0)
    ic.Line(4, 7, 4, 3, 7)
    ics[30] = ("Tube jig (lure 43)", ic)

    ic = Icon()
    ic.P([(1, 8), (3, 5), (6, 5), (7, 8), (6, 11), (3, 11)], 14)
    ic.Set(3, 7, 0)
    ic.Set(4, 7, 12)
    for k in range(9):
        ic.Line(6, 6 + k * 0.6, 17, 5 + k * 1.0, 15 if k % 3 else 7)
    ic.Line(3, 5, 3, 1, 7)
    ics[31] = ("Bucktail jig (lure 44)", ic)

    ic = Icon()
    ic.Ellipse(3, 8, 2.0, 2.0, 12)
    ic.Set(2, 7, 0)
    ic.P([(4, 6.5), (11, 6.5), (12, 9.5), (4, 9.5)], 15)
    for x in range(5, 12, 2):
        ic.Line(x, 7, x, 9, 7)
    ic.Curve(lambda t: (12 + 3 * math.cos(t), 11 + 3 * math.sin(t)), -1.6, 2.8, 15, 2)
    ic.Line(3, 6, 3, 2, 7)
    ics[32] = ("Curly-tail grub (lure 45)", ic)

    ic = Icon()
    ic.Ellipse(7, 8, 5.5, 3.5, 2)
    ic.Ellipse(7, 9.5, 4.5, 2.0, 14)
    ic.Ellipse(3.5, 5.5, 1.2, 1.2, 10)
    ic.Set(3, 5, 0)
    ic.Ellipse(7, 6.5, 1, 1, 0)
    ic.Line(11, 6, 16, 4, 2)
    ic.Line(16, 4, 17, 6, 2)
    ic.Line(11, 10, 16, 13, 2)
    ic.Line(16, 13, 17, 11, 2)
    ic.Line(10, 5, 13, 2, 7)
    ic.Line(10, 11, 13, 14, 7)
    ics[33] = ("Weedless frog (lure 46)", ic)

    ic = Icon()
    ic.P([(0, 8), (2, 5), (15, 5), (17, 8), (15, 11), (2, 11)], 14)
    ic.P([(2, 5), (15, 5), (16, 7), (2, 7)], 2)
    for x in (5, 8, 11, 14):
        ic.Line(x, 5, x, 9, 2)
    ic.Line(2, 10, 15, 10, 15)
    ic.Outline(0)
    ic.Set(2, 7, 15)
    ic.Set(3, 7, 0)
    Stamp(ic, TREBLE, 3, 12)
    Stamp(ic, TREBLE, 12, 12)
    ics[34] = ("Musky jerkbait (lure 47)", ic)

    # 35 empty rig: line down to a bare hook
    ic = Icon()
    ic.Line(8, 0, 8, 7, 15)
    Stamp(ic, ["..77.",
               "...7.",
               "...7.",
               "...7.",
               "7..7.",
               "77.7.",
               "7..7.",
               ".77.."], 6, 7)
    ics[35] = ("Empty rig: bare hook on the line", ic)

    # 36 boat seen from above, bow to the left
    ic = Icon()
    ic.P([(0.5, 9), (5, 4), (15, 4.5), (16, 5.5), (16, 12.5), (15, 13.5), (5, 14)], 7)
    ic.P([(3, 9), (6, 6), (14.5, 6), (14.5, 12), (6, 12)], 8)
    ic.P([(8, 6), (9.5, 6), (9.5, 12), (8, 12)], 6)
    ic.P([(12.5, 6), (14, 6), (14, 12), (12.5, 12)], 6)
    ic.P([(16, 8), (18, 8), (18, 10), (16, 10)], 0)
    ic.Outline(15)
    ics[36] = ("Boat seen from above (map)", ic)

    # 37 walking angler with a rod over the shoulder
    ic = Icon()
    ic.Ellipse(8, 3.5, 2.0, 2.0, 6)      # face
    ic.P([(5.5, 2.2), (10.5, 2.2), (10, 1), (6, 1)], 2)   # cap
    ic.P([(6, 5.5), (10, 5.5), (11, 10), (5, 10)], 4)     # shirt
    ic.Line(5, 6, 3, 10, 6)
    ic.Line(11, 6, 13, 9, 6)
    ic.P([(5, 10), (11, 10), (12, 16), (10, 16), (8, 12), (6, 16), (4, 16)], 1)   # trousers
    ic.Line(3, 17, 6, 17, 0)
    ic.Line(10, 17, 13, 17, 0)
    ic.Line(13, 9, 17, 0, 14)             # rod
    ic.Line(17, 0, 17, 4, 15)
    ic.Set(7, 3, 0)
    ics[37] = ("Walking angler (map)", ic)

    out = {}
    for n, (label, ic) in ics.items():
        out[n] = (label, ic.Rows())
    # The store's lures 25..47 (icons 12..34) in catalogue order, each shown by the drawing that
    # fits it best; the gold weedless spoon is the silver spoon in gold.
    drawn = dict(out)
    order = [(19, "Purple plastic worm"), (20, "Black plastic lizard"), (32, "Chartreuse curly grub"),
             (30, "Smoke tube bait"), (21, "Plastic crawfish"), (12, "Silver inline spinner"),
             (13, "Gold inline spinner"), (15, "Red-white casting spoon"), (14, "Weedless gold spoon"),
             (16, "Shallow crankbait"), (17, "Deep diving crankbait"), (18, "Lipless rattle bait"),
             (25, "Floating minnow plug"), (26, "Walking stickbait"), (23, "Chugger popper"),
             (24, "Black buzzbait"), (27, "White spinnerbait"), (22, "Marabou jig body"),
             (29, "Woolly bugger fly"), (28, "Floating dry fly"), (34, "Jointed pike plug"),
             (31, "Muskie bucktail"), (14, "Magnum jigging spoon")]
    for i, (source, label) in enumerate(order):
        rows = drawn[source][1]
        if label == "Weedless gold spoon":
            rows = [r.replace("F", "E").replace("7", "6") for r in rows]
        out[12 + i] = ("%s (lure %d)" % (label, 25 + i), rows)
    return out


def InlineSpinner(ic, blade, blade2, body):
    ic.Line(0, 8, 15, 8, 7)
    ic.Ellipse(5, 5, 3.2, 2.4, blade)
    ic.Ellipse(5.5, 5.5, 2.0, 1.2, blade2)
    ic.Set(3, 7, 7)
    ic.Set(5, 7, 7)
    ic.Ellipse(10, 8.5, 3.0, 1.8, body[0])
    ic.Set(8, 8, body[1])
    ic.Set(9, 9, body[1])
    ic.Set(12, 8, body[1])
    Stamp(ic, TREBLE, 13, 8)


def Spoon(ic, cols, stripe):
    ic.Ellipse(9, 8, 7, 3.6, cols[0])
    ic.Ellipse(10, 8.5, 5, 2.2, cols[1])
    if stripe is not None:
        for x in range(4, 15):
            if (x // 2) % 2 == 0:
                for y in range(4, 13):
                    if ic.px[y][x] != BG:
                        ic.px[y][x] = stripe
    ic.Outline(8)
    ic.Set(1, 8, 7)
    ic.Set(0, 8, 7)
    Stamp(ic, TREBLE, 13, 10)


def Crank(ic, back, side, belly, lip, liplen, deep):
    ic.Ellipse(9, 7.5, 6.5, 3.5, side)
    ic.P([(4, 5), (9, 3.5), (14, 5), (14, 6), (4, 6.5)], back)
    ic.P([(4, 9.5), (14, 9.5), (12, 11), (6, 11)], belly)
    ic.Outline(DARKERC(back))
    if deep:
        ic.P([(3.5, 8), (0, 12), (1, 13), (4.5, 9.5)], lip)
    else:
        ic.P([(3.5, 8), (0, 9.5), (0.5, 11), (4, 9.5)], lip)
    ic.Set(5, 6, 15)
    ic.Set(6, 6, 0)
    ic.Set(5, 12, 7)
    Stamp(ic, TREBLE, 6, 11)
    Stamp(ic, TREBLE, 12, 11)


def DARKERC(c):
    from fishgfx import DARKER
    d = DARKER[c]
    return 0 if d == BG else d
