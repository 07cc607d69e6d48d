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


def landing(cv, store, path_to, boat_at, boat_code=BOAT):
    """The store, a path down to the water and a boat waiting at the shore."""
    sx, sy = store
    cv.rect(sx, sy, sx + 2, sy + 1, STORE)
    px, py = path_to
    cv.rect(min(sx + 1, px), sy + 2, max(sx + 1, px), sy + 2, PATH, only=(GRASS, FOREST, NETTLE, SAND, SNOW))
    cv.rect(px, min(sy + 2, py), px, max(sy + 2, py), PATH, only=(GRASS, FOREST, NETTLE, SAND, SNOW))
    if boat_at:
        cv.set(boat_at[0], boat_at[1], boat_code)


def world3():
    w = World(3, "Whispering Pines Creek", "Pine Knot Trading Post",
              [1, 2, 4, 7, 8, 11, 27, 30, 31, 37, 42, 43, 44] + BASICS + [125, 126, 127, 128, 157, 158, 159] +
              [235, 236, 237, 238, 197, 199, 229], 21)
    w.comment = "Whispering Pines Creek: a clear trout creek through the pines, with a beaver pond, riffles and a falls."
    w.seed = 33
    w.clarity = 130
    cv = Canvas(48, 44, FOREST, seed=w.seed)
    cv.rects = [(0, 0, 48, 44)]
    cv.scatter(GRASS, 50, (1, 1, 46, 42), on=(FOREST,), size=(3, 10))
    cv.blob(12, 8, 7, 4.5, OPEN, rough=0.2)           # the beaver pond
    cv.rect(18, 5, 20, 11, OPEN, only=(FOREST, GRASS))
    cv.rect(20, 6, 20, 10, LOG)                        # the beaver dam
    cv.set(20, 8, 66)
    w.rapids = [(20, 8, E, 0, 6)]
    cv.shore()
    cv.scatter(LILY, 3, (6, 5, 16, 11), on=(OPEN, SHORE))
    cv.scatter(STUMP, 3, (6, 5, 17, 11), on=(OPEN,))
    cv.river([(21, 8), (30, 8), (30, 22)], 2, 36)
    cv.river([(30, 22), (30, 26)], 2, 48)               # a fast riffle
    cv.river([(30, 27), (30, 29)], 2, 36)
    cv.rect(29, 30, 30, 30, FALLS)                       # Whispering Falls
    cv.set(31, 30, CLIFF)
    cv.rect(27, 29, 28, 31, CLIFF)
    cv.rect(32, 29, 33, 31, CLIFF)
    cv.blob(30, 33, 3.5, 2.2, OPEN, rough=0.1, only=(FOREST, GRASS))   # the plunge pool
    cv.river([(30, 35), (30, 38), (14, 38), (14, 42)], 2, 36)
    cv.set(24, 38, 66)
    cv.set(24, 37, 66)
    w.rapids.append((24, 38, W, 0, 9))
    w.rapids.append((24, 37, W, 0, 9))
    cv.shore(water=(OPEN,))
    eddies(cv, [(29, 12), (31, 18), (31, 28), (28, 38), (18, 37), (13, 40)])
    for x, y in ((31, 14), (29, 20), (20, 39)):
        cv.set(x, y, ROCK)
    landing(cv, (4, 14), (10, 12), (10, 11))
    cv.border(HILLS)
    w.start = (8, 16)
    w.takeout = (10, 8)
    w.boat = None
    w.bank = (FOREST, GRASS)
    w.fish = {21: 8, 23: 6, 22: 2, 10: 4, 5: 5, 6: 4, 4: 3, 2: 2, 1: 3, 16: 2, 20: 2, 32: 0.6, 33: 1.0}
    w.holes = [
        HoleSpec("Beaver Pond", (8, 5), "pads", cap=14, snag=35, bonus=3, deep=7, boost={16: 4, 2: 3}),
        HoleSpec("Beaver Lodge", (15, 10), "timber", cap=12, snag=45, bonus=4, deep=9, boost={23: 2}),
        HoleSpec("Pine Bend Pool", (30, 12), "river", "river", cap=12, snag=25, bonus=4, deep=8),
        HoleSpec("Long Riffle", (29, 24), "riffle", "river", cap=10, snag=30, bonus=6, deep=5,
                 boost={21: 4, 22: 2}),
        HoleSpec("Above the Falls", (30, 28), "riffle", "river", cap=8, snag=25, bonus=5, deep=6),
        HoleSpec("Plunge Pool", (32, 33), "deep", cap=14, snag=30, bonus=10, deep=16, boost={23: 5}),
        HoleSpec("Smallmouth Flat", (20, 38), "rocky", "river", cap=12, snag=25, bonus=3, deep=8,
                 boost={10: 4, 5: 3}),
        HoleSpec("Lower Creek Run", (14, 41), "river", "river", cap=10, snag=20, bonus=4, deep=7,
                 boost={6: 3}),
    ]
    return w, cv, "world3.txt"


def world4():
    w = World(4, "Walleye Flats Reservoir", "Flats Marina & Tackle",
              [1, 3, 4, 6, 9, 27, 30, 32, 34, 35, 36, 37, 42, 47] + BASICS + [186, 187, 188, 189] +
              [121, 122, 123, 126, 127, 128, 129, 130, 131, 157, 158, 159, 160, 161, 162, 163] +
              [236, 237, 238, 239, 240, 241, 197, 198, 200, 201, 202, 229, 230, 231], 31)
    w.comment = "Walleye Flats Reservoir: a wide windy reservoir of sand flats and rock reefs, dammed at the south end."
    w.seed = 44
    w.clarity = 78
    cv = Canvas(90, 52, GRASS, seed=w.seed)
    cv.rects = [(0, 0, 90, 52)]
    cv.scatter(FOREST, 60, (1, 1, 88, 50), on=(GRASS,), size=(2, 7))
    cv.river([(18, 1), (18, 10)], 3, 36)                      # the inflowing river
    cv.blob(32, 18, 20, 9, OPEN, rough=0.2)
    cv.blob(58, 26, 24, 11, OPEN, rough=0.22)
    cv.blob(56, 39, 11, 6, OPEN, rough=0.15)
    cv.blob(75, 16, 8, 5, OPEN, rough=0.2)                   # the north-east bay
    cv.blob(44, 21, 3, 2, FOREST, rough=0.2)                 # Gull Island
    cv.blob(63, 28, 2.5, 1.5, SAND, rough=0.1)               # Sand Island
    cv.shore()
    cv.deepen(3)
    cv.deepen(5, code=DEEP, water=(DEEP,))
    cv.scatter(SANDFLAT, 10, (14, 10, 50, 24), on=(OPEN, SHORE), size=(3, 8))
    cv.scatter(ROCK, 8, (40, 20, 78, 36), on=(OPEN, DEEP), size=(1, 3))
    cv.scatter(WEED, 6, (66, 10, 84, 22), on=(OPEN, SHORE), size=(2, 5))
    # the dam across the south end and the tailwater below it
    cv.rect(50, 45, 62, 45, DAM)
    cv.rect(46, 46, 66, 46, FOREST, only=(OPEN, SHORE, DEEP))
    cv.rect(50, 44, 62, 44, DEEP, only=(OPEN, SHORE, GRASS, FOREST))
    cv.river([(56, 47), (56, 50)], 3, 37)
    cv.rect(53, 46, 59, 48, GRASS)
    cv.river([(56, 46), (56, 49)], 5, 48)
    cv.set(55, 46, UNDERTOW)
    cv.set(57, 46, UNDERTOW)
    eddies(cv, [(53, 48), (59, 48)])
    landing(cv, (24, 30), (26, 27), (25, 26))
    cv.rect(26, 27, 26, 27, PATH)
    cv.border(HILLS)
    w.start = (25, 29)
    w.takeout = (27, 25)
    w.boat = (27, 27)
    w.fish = {13: 10, 14: 5, 9: 8, 11: 6, 10: 4, 15: 3, 7: 4, 8: 3, 28: 4, 18: 4, 25: 3, 30: 2, 2: 3,
              17: 1, 31: 1, 32: 0.8, 33: 1.0}
    w.holes = [
        HoleSpec("Marina Breakwall", (27, 25), "rocky", cap=14, snag=30, bonus=3, deep=10),
        HoleSpec("North Sand Flats", (24, 14), "flats", "open", cap=16, snag=8, bonus=4, deep=9,
                 boost={13: 4, 9: 3}),
        HoleSpec("River Mouth", (19, 11), "river", cap=14, snag=20, bonus=6, deep=8, boost={11: 3, 14: 2}),
        HoleSpec("Gull Island Reef", (47, 21), "rocky", "open", cap=16, snag=35, bonus=5, deep=14,
                 boost={10: 4, 13: 3}),
        HoleSpec("Middle Hump", (58, 26), "flats", "open", cap=14, snag=15, bonus=8, deep=16,
                 boost={13: 5, 14: 3}),
        HoleSpec("Weedy Northeast Bay", (76, 16), "weedy", "open", cap=14, snag=30, bonus=3, deep=7,
                 boost={15: 4, 9: 3, 30: 2}),
        HoleSpec("Sand Island Drop", (66, 30), "deep", "open", cap=12, snag=15, bonus=6, deep=18,
                 boost={28: 3}),
        HoleSpec("Dam Face", (56, 43), "deep", "open", cap=12, snag=20, bonus=8, deep=20,
                 boost={18: 3, 7: 3}),
        HoleSpec("Tailwater", (54, 48), "riffle", "shore", cap=16, snag=40, bonus=10, deep=12,
                 boost={17: 3, 31: 3, 14: 3}),
    ]
    return w, cv, "world4.txt"


WORLDS += [world3, world4]


def world5():
    w = World(5, "Old Cypress Bay Reservoir", "Southern Flagship Bait+ ",
              [1, 2, 3, 5, 6, 7, 8, 25, 26, 27, 28, 29, 33, 34, 38, 39, 40, 41] + BASICS + [186, 187, 188] +
              [121, 122, 123, 127, 128, 129, 130, 131, 132, 158, 160, 161, 163, 164] +
              [237, 238, 239, 240, 241, 242, 198, 199, 201, 202, 206, 229, 230, 231], 41)
    w.comment = "Old Cypress Bay Reservoir: a southern reservoir of tea-coloured bays, cypress stands, pads and stumps."
    w.seed = 55
    w.clarity = 40
    cv = Canvas(84, 48, GRASS, seed=w.seed)
    cv.rects = [(0, 0, 84, 48)]
    cv.scatter(FOREST, 90, (1, 1, 82, 46), on=(GRASS,), size=(3, 9))
    cv.blob(40, 22, 26, 11, OPEN, rough=0.25)
    cv.blob(16, 12, 9, 6, OPEN, rough=0.25)      # Cypress Bay
    cv.blob(66, 10, 8, 6, OPEN, rough=0.25)      # Gator Slough
    cv.blob(30, 36, 8, 5, OPEN, rough=0.2)       # Lily Bay
    for cx, cy in ((14, 11), (19, 14), (63, 9), (45, 18), (52, 27)):
        cv.blob(cx, cy, 1.6, 1.2, FOREST, rough=0.3)   # cypress stands
    cv.shore()
    cv.deepen(3)
    cv.scatter(STUMP, 14, (8, 5, 72, 32), on=(OPEN, SHORE), size=(2, 5))
    cv.scatter(LILY, 8, (20, 28, 40, 42), on=(OPEN, SHORE), size=(3, 7))
    cv.scatter(LILY, 5, (8, 6, 24, 18), on=(OPEN, SHORE), size=(2, 6))
    cv.scatter(WEED, 8, (30, 12, 70, 32), on=(OPEN, SHORE), size=(2, 6))
    cv.scatter(LOG, 6, (10, 8, 70, 34), on=(OPEN,), size=(1, 1))
    # the earthen dam at the east end with its spillway creek
    cv.rect(67, 16, 82, 31, GRASS, only=(OPEN, DEEP, SHORE, STUMP, WEED, LOG, LILY))
    cv.rect(66, 17, 66, 30, DAM)
    cv.rect(66, 16, 66, 16, GRASS)
    cv.rect(62, 13, 63, 17, OPEN)          # the cut into Gator Slough
    cv.river([(67, 22), (82, 22)], 2, 40)
    cv.set(67, 22, UNDERTOW)
    eddies(cv, [(72, 20), (78, 23)])
    landing(cv, (36, 40), (38, 37), (38, 36))
    w.takeout = (27, 37)
    w.boat = (37, 37)
    cv.border(HILLS)
    w.start = (38, 37)
    w.fish = {30: 10, 27: 4, 26: 4, 16: 4, 12: 5, 2: 6, 7: 4, 8: 4, 19: 3, 18: 3, 20: 3, 24: 3, 3: 2, 1: 2,
              32: 1.5, 33: 2.5}
    w.holes = [
        HoleSpec("Flagship Dock", (38, 32), "pads", cap=16, snag=20, bonus=3, deep=6),
        HoleSpec("Lily Bay", (26, 36), "pads", "open", cap=16, snag=35, bonus=4, deep=5,
                 boost={30: 4, 27: 3, 3: 2}),
        HoleSpec("Cypress Knees", (16, 12), "timber", "open", cap=14, snag=55, bonus=6, deep=8,
                 boost={30: 3, 16: 3}),
        HoleSpec("Bream Beds", (20, 17), "weedy", cap=20, snag=15, bonus=2, deep=5, boost={2: 5, 12: 4}),
        HoleSpec("Stump Field", (44, 24), "timber", "open", cap=14, snag=60, bonus=8, deep=12,
                 boost={7: 4, 8: 3, 30: 2}),
        HoleSpec("Old River Channel", (52, 20), "deep", "open", cap=12, snag=25, bonus=7, deep=19,
                 boost={19: 4, 18: 3}),
        HoleSpec("Gator Slough", (66, 10), "mud", "open", cap=12, snag=40, bonus=4, deep=6,
                 boost={26: 4, 27: 3, 20: 2}),
        HoleSpec("Dam Riprap", (64, 22), "rocky", cap=12, snag=35, bonus=5, deep=15, boost={24: 4}),
        HoleSpec("Spillway", (75, 22), "riffle", "river", cap=10, snag=25, bonus=8, deep=6,
                 boost={19: 2, 2: 2}),
    ]
    return w, cv, "world5.txt"


def world6():
    w = World(6, "Rattlesnake Canyon Lake", "Canyon Rim Outfitters",
              [1, 3, 5, 6, 7, 26, 27, 28, 29, 34, 35, 36, 38, 42, 47] + BASICS + [186, 187, 121] +
              [127, 128, 129, 130, 131, 158, 159, 160, 161, 162, 163, 236, 237, 238, 239, 240, 241] +
              [199, 202, 229, 230], 51)
    w.comment = ("Rattlesnake Canyon Lake: a desert lake winding between red cliffs; the weigh-in is the"
                 " east marina at 181 3.")
    w.seed = 66
    w.clarity = 120
    w.bank = (SAND, NETTLE)
    cv = Canvas(192, 42, CLIFF, seed=w.seed)
    cv.rects = [(110, 0, 80, 42)]
    # the canyon floor: sand and horsenettle between the walls
    cv.blob(150, 22, 40, 18, SAND, rough=0.15)
    cv.scatter(NETTLE, 30, (112, 2, 188, 40), on=(SAND,), size=(1, 3))
    cv.scatter(CLIFF, 25, (112, 2, 188, 40), on=(SAND,), size=(2, 6))
    # the lake winds from the dam in the west to the marina in the north-east
    cv.river([(118, 30), (140, 30), (140, 16), (165, 16), (165, 26), (178, 26), (178, 6)], 5, 36)
    for x, y in ((118, 30), (140, 30), (140, 16), (165, 16), (165, 26), (178, 26), (178, 6)):
        cv.blob(x, y, 5, 4, OPEN, rough=0.2)
    cv.rect(112, 20, 190, 40, OPEN, only=tuple(range(36, 40)))
    cv.rect(112, 2, 190, 40, OPEN, only=tuple(range(36, 40)))
    cv.blob(180, 4, 6, 3, OPEN, rough=0.1)          # the marina cove
    cv.blob(128, 36, 4, 3, OPEN, rough=0.2)          # Sidewinder Cove
    cv.shore(water=(OPEN,), land=lambda c: c is not None and is_land(c))
    cv.deepen(2)
    cv.scatter(ROCK, 12, (112, 4, 188, 38), on=(OPEN, DEEP), size=(1, 2))
    cv.rect(113, 26, 113, 33, DAM)
    cv.rect(112, 24, 112, 36, CLIFF)
    # an inflowing creek from a side canyon, and a cave
    cv.river([(152, 40), (152, 19)], 1, 36, only=(SAND, NETTLE, CLIFF, SHORE))
    cv.set(150, 39, CAVE)
    landing(cv, (117, 22), (118, 25), (119, 26))
    w.start = (118, 24)
    w.takeout = (115, 28)
    cv.border(CLIFF)
    for x in range(175, 188):       # the east marina and its dock
        if cv.get(x, 1) == CLIFF:
            cv.set(x, 1, SAND)
    w.fish = {11: 6, 10: 6, 24: 5, 30: 5, 18: 5, 19: 4, 25: 4, 8: 3, 2: 3, 4: 3, 13: 2, 21: 2,
              32: 1.0, 33: 1.0}
    w.holes = [
        HoleSpec("Dam Wall", (116, 30), "deep", cap=12, snag=20, bonus=6, deep=20, boost={13: 3, 11: 3}),
        HoleSpec("Sidewinder Cove", (128, 37), "rocky", cap=14, snag=30, bonus=3, deep=9,
                 boost={24: 3, 4: 3}),
        HoleSpec("Boulder Point", (140, 24), "rocky", cap=14, snag=45, bonus=5, deep=14, boost={10: 4}),
        HoleSpec("Red Wall Ledge", (152, 14), "deep", cap=12, snag=30, bonus=6, deep=18,
                 boost={18: 3, 19: 3}),
        HoleSpec("Creek Inflow", (152, 20), "river", cap=14, snag=20, bonus=8, deep=8,
                 boost={21: 4, 11: 3}),
        HoleSpec("Canyon Narrows", (165, 22), "deep", "open", cap=12, snag=25, bonus=5, deep=16,
                 boost={30: 3, 25: 2}),
        HoleSpec("Mesquite Flat", (172, 28), "flats", cap=16, snag=15, bonus=3, deep=8, boost={25: 4, 2: 3}),
        HoleSpec("Marina Slips", (183, 5), "timber", cap=14, snag=30, bonus=4, deep=10, boost={8: 4}),
    ]
    return w, cv, "world6.txt"


WORLDS += [world5, world6]


def world7():
    w = World(7, "Great Northern Lakes", "Northern Lakes Outfitters",
              [1, 3, 4, 6, 11] + list(range(30, 42)) + [45, 46, 47] + BASICS + [186, 187, 188, 189] +
              [121, 122, 123] + list(range(126, 133)) + list(range(157, 166)) + list(range(236, 243)) +
              [199, 200, 203, 205, 208, 229, 230, 231], 61)
    w.comment = "Great Northern Lakes: two big clear lakes joined by a thoroughfare, and a rocky river with rapids."
    w.seed = 77
    w.clarity = 110
    cv = Canvas(112, 60, FOREST, seed=w.seed)
    cv.rects = [(0, 0, 112, 60)]
    cv.scatter(GRASS, 60, (1, 1, 110, 58), on=(FOREST,), size=(3, 10))
    cv.blob(30, 30, 24, 16, OPEN, rough=0.28)                 # Big Muskie Lake
    cv.blob(84, 24, 20, 13, OPEN, rough=0.3)                   # Island Lake
    cv.rect(52, 28, 66, 30, OPEN, only=(FOREST, GRASS))        # the thoroughfare
    for cx, cy, rx, ry in ((24, 26, 3, 2), (36, 36, 2, 1.5), (80, 20, 3, 2), (90, 28, 2, 2), (86, 32, 1.5, 1)):
        cv.blob(cx, cy, rx, ry, FOREST, rough=0.3)
    cv.shore()
    cv.deepen(3)
    cv.deepen(6, code=DEEP, water=(DEEP,))
    cv.scatter(WEED, 12, (6, 14, 104, 46), on=(OPEN, SHORE), size=(3, 7))
    cv.scatter(ROCK, 14, (6, 14, 104, 46), on=(OPEN, DEEP), size=(1, 3))
    cv.scatter(SANDFLAT, 6, (6, 14, 104, 46), on=(OPEN, SHORE), size=(3, 6))
    # the outlet river runs south out of Island Lake, over two rapids
    cv.river([(84, 36), (84, 58)], 3, 36)
    cv.rect(83, 44, 85, 44, ROCK)
    cv.set(84, 44, 66)
    cv.rect(83, 52, 85, 52, ROCK)
    cv.set(84, 52, 66)
    w.rapids = [(84, 44, S, 0, 10), (84, 52, S, 0, 12)]
    eddies(cv, [(82, 40), (86, 48), (82, 56)])
    landing(cv, (8, 44), (12, 40), (12, 39))
    cv.border(HILLS)
    w.start = (12, 41)
    w.fish = {29: 4, 15: 6, 13: 8, 10: 6, 9: 8, 17: 2, 30: 4, 5: 5, 2: 4, 8: 4, 20: 2, 11: 2, 1: 2,
              32: 0.8, 33: 1.0}
    w.holes = [
        HoleSpec("Lodge Point", (14, 38), "rocky", cap=14, snag=25, bonus=3, deep=12),
        HoleSpec("Muskie Weed Bed", (20, 20), "weedy", "open", cap=12, snag=30, bonus=6, deep=8,
                 boost={29: 4, 15: 4}),
        HoleSpec("Loon Island", (27, 26), "rocky", "open", cap=14, snag=30, bonus=5, deep=14,
                 boost={10: 4, 5: 3}),
        HoleSpec("Sturgeon Hole", (34, 31), "deep", "open", cap=10, snag=15, bonus=10, deep=20,
                 boost={17: 5, 13: 3}),
        HoleSpec("Thoroughfare", (58, 29), "flats", "open", cap=16, snag=15, bonus=4, deep=9,
                 boost={13: 4, 9: 4}),
        HoleSpec("Pine Island Reef", (84, 17), "rocky", "open", cap=14, snag=35, bonus=6, deep=15,
                 boost={10: 5}),
        HoleSpec("Cabbage Bay", (98, 26), "weedy", cap=16, snag=25, bonus=3, deep=7, boost={30: 3, 8: 4}),
        HoleSpec("Between the Rapids", (84, 48), "riffle", "river", cap=10, snag=30, bonus=8, deep=10,
                 boost={10: 3, 13: 3}),
        HoleSpec("Walleye Run", (84, 56), "river", "river", cap=12, snag=25, bonus=6, deep=12, boost={13: 5}),
    ]
    w.takeout = find_takeout(cv, (13, 37))
    return w, cv, "world7.txt"


def world8():
    w = World(8, "North Woods Canoe Lakes", "Boundary Canoe Outfitters",
              [1, 2, 3, 4, 6, 11, 27, 30, 31, 32, 33, 37, 41, 42, 43, 45, 46] + BASICS + [186, 187, 188, 189] +
              [121, 125, 126, 127, 128, 129, 130, 131, 157, 158, 159, 160, 161, 162, 163] +
              [236, 237, 238, 239, 240, 241, 202, 229], 71)
    w.comment = ("North Woods Canoe Lakes: motors on the two big lakes in the north only; below them a chain of"
                 " canoe lakes joined by portages.")
    w.seed = 88
    w.clarity = 95
    cv = Canvas(96, 52, FOREST, seed=w.seed)
    cv.rects = [(0, 0, 96, 52)]
    cv.scatter(GRASS, 40, (1, 1, 94, 50), on=(FOREST,), size=(3, 8))
    # the big lakes, all within the first fifteen rows where motors are allowed
    cv.blob(24, 7, 18, 5, OPEN, rough=0.2)        # Big Saganaga
    cv.blob(70, 7, 20, 5, OPEN, rough=0.2)        # Knife Lake
    cv.rect(42, 6, 50, 7, OPEN, only=(FOREST, GRASS))
    # the canoe lakes
    lakes = [(14, 26, 8, 5), (38, 24, 7, 4), (62, 27, 9, 5), (84, 30, 7, 6), (24, 42, 9, 5), (54, 43, 10, 5)]
    for cx, cy, rx, ry in lakes:
        cv.blob(cx, cy, rx, ry, OPEN, rough=0.25)
    cv.blob(30, 8, 2, 1.2, FOREST, rough=0.2)
    cv.shore()
    cv.deepen(3)
    cv.scatter(WEED, 10, (4, 18, 92, 48), on=(OPEN, SHORE), size=(2, 6))
    cv.scatter(ROCK, 10, (4, 2, 92, 48), on=(OPEN, DEEP), size=(1, 2))
    # a stream with rapids from Knife Lake down to the lake below, the rest are portages
    cv.river([(62, 12), (62, 22)], 1, 36)
    cv.set(62, 17, 66)
    cv.set(61, 17, ROCK)
    cv.set(63, 17, ROCK)
    w.rapids = [(62, 17, S, 0, 9)]
    for a, b in (((14, 13), (14, 21)), ((38, 14), (38, 20)), ((20, 30), (20, 38)), ((46, 25), (54, 25)),
                 ((70, 30), (78, 30)), ((36, 43), (44, 43)), ((84, 12), (84, 24))):
        cv.rect(a[0], a[1], b[0], b[1], PATH, only=(FOREST, GRASS))
    # a canoe waits at every canoe lake
    for cx, cy, rx, ry in lakes:
        for x in range(int(cx - rx), int(cx + rx)):
            if cv.get(x, cy) == SHORE:
                cv.set(x, cy, BOAT)
                break
    cv.rect(12, 11, 12, 11, PATH)
    landing(cv, (8, 14), (12, 11), (12, 10))
    cv.border(HILLS)
    w.start = (12, 13)
    w.boat = (13, 10)
    w.takeout = find_takeout(cv, (14, 9))
    w.fish = {15: 7, 13: 7, 10: 6, 9: 7, 29: 3, 5: 4, 23: 2, 21: 2, 20: 2, 2: 3, 30: 2, 8: 3, 1: 3,
              32: 0.8, 33: 1.0}
    w.holes = [
        HoleSpec("Saganaga Narrows", (32, 6), "rocky", "open", cap=14, snag=30, bonus=6, deep=16,
                 boost={13: 4, 10: 3}),
        HoleSpec("Knife Lake Reef", (76, 6), "deep", "open", cap=12, snag=25, bonus=8, deep=19,
                 boost={29: 3, 13: 3}),
        HoleSpec("Rapids Pool", (62, 21), "riffle", "river", cap=10, snag=30, bonus=6, deep=8,
                 boost={23: 4, 21: 3}),
        HoleSpec("Moose Lake Weeds", (14, 26), "weedy", "open", cap=14, snag=30, bonus=4, deep=7,
                 boost={15: 5}),
        HoleSpec("Loon Call Lake", (38, 24), "rocky", "open", cap=12, snag=25, bonus=5, deep=12),
        HoleSpec("Birch Lake Point", (62, 30), "flats", cap=14, snag=20, bonus=3, deep=10, boost={9: 4}),
        HoleSpec("Ghost Lake Hole", (84, 30), "deep", "open", cap=10, snag=15, bonus=10, deep=18,
                 boost={29: 4}),
        HoleSpec("Portage Bay", (24, 42), "weedy", cap=16, snag=25, bonus=3, deep=6, boost={2: 3, 8: 3}),
        HoleSpec("Hidden Lake", (54, 44), "timber", "open", cap=12, snag=40, bonus=7, deep=11,
                 boost={30: 3, 15: 3}),
    ]
    return w, cv, "world8.txt"


WORLDS += [world7, world8]
