# The home-country worlds 1..8 of TANGLEFIN: maps, holes, fish and stores.
from engine import *  # noqa: F401,F403

BASICS = [181, 182, 183, 184, 185]


def world1():
    w = World(1, "City Park Lake", "City Park Bait Shop",
              [1, 2, 3, 7, 9, 11, 25, 27, 30, 34, 39, 41] + BASICS + [125, 126, 157, 158] +
              [236, 237, 238, 239, 187, 197, 204], 1)
    w.comment = "City Park Lake: the home world, a park pond with a fishing dock, walkable all round."
    w.seed = 11
    w.clarity = 48
    cv = Canvas(42, 26, GRASS, seed=w.seed)
    cv.rects = [(0, 0, 42, 26)]
    cv.scatter(FOREST, 40, (1, 1, 40, 24), on=(GRASS,), size=(2, 6))
    cv.rect(2, 20, 39, 20, PATH)           # the park road
    cv.rect(2, 2, 2, 20, PATH)
    cv.blob(21, 11, 13.5, 6.5, OPEN, rough=0.16)
    cv.blob(30, 6, 5, 3, OPEN, rough=0.1)   # the north-east cove
    cv.blob(25, 10, 1.8, 1.2, FOREST, rough=0.0)  # the duck island
    cv.shore()
    cv.deepen(3)
    cv.scatter(WEED, 6, (8, 5, 18, 10), on=(OPEN, SHORE))
    cv.scatter(LILY, 4, (7, 10, 13, 16), on=(SHORE, OPEN))
    cv.rect(20, 15, 20, 19, DOCK)          # the fishing dock, out into the pond
    cv.rect(17, 21, 19, 22, STORE)          # bait shop
    cv.set(21, 18, BOAT)
    cv.set(30, 3, NETTLE)
    cv.set(31, 3, NETTLE)
    cv.border(FOREST)
    cv.rect(0, 0, 41, 0, HILLS)
    cv.rect(0, 25, 41, 25, HILLS)
    cv.rect(0, 0, 0, 25, HILLS)
    cv.rect(41, 0, 41, 25, HILLS)
    w.start = (20, 20)
    w.takeout = (22, 16)
    w.boat = None
    w.fish = {2: 10, 3: 6, 4: 5, 30: 7, 20: 5, 25: 4, 18: 3, 8: 4, 1: 3, 12: 3, 32: 1.2, 33: 2.0}
    w.holes = [
        HoleSpec("End of the Dock", (20, 14), "weedy", cap=18, snag=10, bonus=6, deep=8, bank=(DOCK, DOCK)),
        HoleSpec("Lily Pad Corner", (9, 13), "pads", cap=14, snag=30, bonus=4, deep=6, boost={3: 4, 30: 3}),
        HoleSpec("Weedy North Shore", (14, 5), "weedy", cap=16, snag=25, bonus=3, deep=7),
        HoleSpec("Willow Point", (33, 11), "timber", cap=12, snag=35, bonus=2, deep=9, boost={8: 4}),
        HoleSpec("Duck Island", (25, 12), "mud", cap=12, snag=20, bonus=5, deep=10, boost={18: 3, 20: 2}),
        HoleSpec("Northeast Cove", (33, 5), "weedy", cap=14, snag=20, bonus=2, deep=6),
        HoleSpec("Middle of the Pond", (17, 11), "deep", "open", cap=10, snag=8, bonus=8, deep=14,
                 boost={30: 3}),
        HoleSpec("Park Bench Bank", (27, 17), "mud", cap=14, snag=15, bonus=3, deep=8, boost={25: 3}),
    ]
    return w, cv, "world1.txt"


WORLDS = [world1]


def eddies(cv, xs_ys, code=SHORE):
    """Still shore water at the river's edge, where a boat can be left."""
    for x, y in xs_ys:
        cv.set(x, y, code)


def world2():
    w = World(2, "Muddy Fork River", "Muddy Fork Bait & Tackle",
              [1, 2, 3, 5, 6, 9, 10, 25, 29, 32, 35, 36, 41, 42] + BASICS + [186, 187, 188, 121] +
              [127, 128, 129, 130, 131, 158, 160, 161, 163, 165, 237, 238, 239, 240, 241, 198, 199, 229], 11)
    w.comment = "Muddy Fork River: a slow brown river that bends east, with a backwater slough and a rock shoal."
    w.seed = 22
    w.clarity = 14
    cv = Canvas(100, 50, GRASS, seed=w.seed)
    cv.rects = [(0, 0, 30, 50), (30, 28, 70, 22)]
    cv.scatter(FOREST, 120, (1, 1, 98, 48), on=(GRASS,), size=(3, 9))
    cv.scatter(NETTLE, 6, (1, 1, 98, 48), on=(GRASS,), size=(1, 2))
    # the river: south down the west leg, then east to the far end
    cv.river([(14, 1), (14, 38)], 5, 40)
    cv.river([(12, 38), (98, 38)], 5, 40)
    cv.rect(10, 36, 16, 40, 42)            # the bend turns the water east
    cv.river([(60, 37), (78, 37)], 3, 52, only=(42,))  # faster water over the shoal
    # the backwater slough (still water) off the west leg
    cv.blob(22, 20, 4.5, 7, MUD, rough=0.15, only=(GRASS, FOREST, NETTLE))
    cv.rect(17, 18, 18, 20, MUD)
    cv.blob(22, 20, 3, 5, OPEN, rough=0.1, only=(MUD,))
    cv.shore(water=(MUD, OPEN))
    cv.scatter(LOG, 5, (18, 13, 27, 28), on=(MUD, OPEN, SHORE), size=(1, 1))
    # a creek mouth on the south bank
    cv.river([(45, 48), (45, 41)], 1, 40)
    # logs and a rock shoal with a rapids chute
    for x, y in ((16, 8), (12, 15), (16, 27), (11, 31), (30, 40), (41, 36), (52, 40), (88, 40)):
        cv.set(x, y, LOG + (x % 3))
    cv.rect(70, 36, 70, 40, ROCK)
    cv.set(70, 39, 64)
    cv.set(70, 38, 67)          # the chute
    w.rapids = [(70, 38, E, 1, 8)]
    # eddies where a boat may be left
    eddies(cv, [(12, 3), (16, 3), (16, 12), (12, 22), (11, 34), (26, 36), (37, 40), (50, 36),
                (62, 40), (76, 40), (84, 36), (94, 40)])
    # the boat ramp and the store at the top of the west leg
    cv.rect(4, 2, 7, 4, STORE)
    cv.rect(8, 3, 11, 3, PATH)
    cv.set(11, 3, BOAT)
    cv.set(12, 3, SHORE)
    cv.border(HILLS)
    w.start = (10, 3)
    w.takeout = (12, 5)
    w.boat = (12, 3)
    w.fish = {18: 8, 19: 6, 25: 7, 28: 5, 26: 4, 11: 4, 20: 4, 7: 3, 2: 3, 30: 2, 31: 2, 14: 3, 27: 2,
              32: 1.0, 33: 3.0}
    w.holes = [
        HoleSpec("Ramp Eddy", (12, 6), "muddyriver", cap=14, snag=25, bonus=3, deep=9),
        HoleSpec("Catfish Hole", (16, 17), "muddyriver", cap=16, snag=35, bonus=6, deep=16,
                 boost={18: 4, 19: 3}),
        HoleSpec("The Slough", (22, 22), "mud", "open", cap=18, snag=20, bonus=2, deep=6,
                 boost={25: 3, 27: 3, 20: 2}),
        HoleSpec("Drift Log Bend", (11, 33), "muddyriver", cap=14, snag=50, bonus=4, deep=12,
                 boost={19: 3}),
        HoleSpec("Sycamore Bank", (32, 40), "muddyriver", cap=12, snag=30, bonus=2, deep=10),
        HoleSpec("Creek Mouth", (45, 40), "muddyriver", cap=14, snag=20, bonus=5, deep=8,
                 boost={11: 3, 7: 2}),
        HoleSpec("Below the Shoal", (73, 38), "river", "river", cap=16, snag=30, bonus=8, deep=14,
                 boost={14: 3, 28: 2, 31: 2}),
        HoleSpec("Gar Flats", (86, 40), "muddyriver", cap=12, snag=15, bonus=3, deep=7, boost={26: 4}),
        HoleSpec("Paddlefish Run", (93, 37), "river", "river", cap=10, snag=10, bonus=10, deep=18,
                 boost={31: 3, 17: 0}),
    ]
    return w, cv, "world2.txt"


WORLDS.append(world2)
