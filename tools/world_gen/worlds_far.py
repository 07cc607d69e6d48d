# The far-away worlds 20..25 and the two sample user worlds of TANGLEFIN.
from engine import *  # noqa: F401,F403
from worlds_home import BASICS, eddies, landing


def slots(species):
    """A species map: the world's fish in slots 1.., the unused slots repeat the first, 32 the snag bass."""
    m = list(species) + [species[0]] * (31 - len(species))
    return m[:31] + [32]


def weights(species, shares):
    return {i + 1: shares[i] for i in range(len(species))}


def world20():
    sp = [36, 35, 18, 2, 12, 25, 1, 28, 19]
    w = World(20, "Lake Victoria Safari", "Kisumu Safari Outfitters",
              [1, 3, 6, 10, 32, 34, 35, 36, 37, 45, 47] + BASICS + [186, 187, 188, 121, 122, 123] +
              [129, 130, 131, 132, 161, 162, 164, 165, 239, 240, 241, 242, 199, 200, 202, 206, 207] +
              [229, 230, 231], 81)
    w.comment = "Lake Victoria Safari: a vast warm lake of papyrus shores, rocky islands and Nile perch."
    w.seed = 120
    w.clarity = 55
    w.species_map = slots(sp)
    w.fish = weights(sp, [9, 6, 4, 6, 3, 3, 3, 3, 2])
    w.fish.update({32: 0.6, 33: 1.0})
    cv = Canvas(90, 50, GRASS, seed=w.seed)
    cv.rects = [(0, 0, 90, 50)]
    cv.scatter(FOREST, 40, (1, 1, 88, 48), on=(GRASS,), size=(2, 6))
    cv.blob(50, 22, 40, 20, OPEN, rough=0.15)
    cv.rect(1, 40, 88, 48, GRASS, only=(OPEN,))
    for cx, cy in ((40, 16), (62, 12), (70, 28), (34, 28)):
        cv.blob(cx, cy, 2.5, 1.8, SAND, rough=0.3)
    cv.shore()
    cv.deepen(3)
    cv.deepen(7, code=DEEP, water=(DEEP,))
    cv.scatter(WEED, 14, (8, 6, 88, 40), on=(SHORE, OPEN), size=(3, 8))   # papyrus edges
    cv.scatter(ROCK, 10, (20, 6, 88, 36), on=(OPEN, DEEP), size=(1, 2))
    cv.river([(20, 48), (20, 38)], 2, 40)                                    # a river flows in
    landing(cv, (40, 42), (43, 40), None)
    cv.border(HILLS)
    w.start = moor(cv, (43, 39))
    w.boat = shore_near(cv, (w.start[0] + 1, w.start[1] - 1))
    w.takeout = find_takeout(cv, (44, 36))
    w.holes = [
        HoleSpec("Kisumu Jetty", (44, 38), "weedy", cap=16, snag=20, bonus=3, deep=8, bank=(DOCK, GRASS)),
        HoleSpec("Papyrus Edge", (22, 30), "weedy", cap=16, snag=30, bonus=4, deep=6, boost={4: 4, 5: 3}),
        HoleSpec("Hippo Pool", (20, 36), "mud", cap=14, snag=25, bonus=5, deep=9, boost={3: 4, 6: 3}),
        HoleSpec("Bird Island Rocks", (40, 19), "rocky", "open", cap=12, snag=35, bonus=6, deep=14,
                 boost={2: 5}),
        HoleSpec("Nile Perch Deep", (52, 22), "deep", "open", cap=10, snag=15, bonus=10, deep=20,
                 boost={1: 6}),
        HoleSpec("Tigerfish Point", (64, 14), "rocky", cap=12, snag=30, bonus=8, deep=12, boost={2: 4}),
        HoleSpec("Sand Spit", (72, 30), "flats", cap=14, snag=10, bonus=4, deep=10, boost={8: 3}),
        HoleSpec("Fishermen's Reef", (34, 26), "deep", "open", cap=12, snag=25, bonus=8, deep=18,
                 boost={1: 4, 9: 2}),
    ]
    return w, cv, "world20.txt"


def world21():
    w = World(21, "Appalachian Gorge River", "Gorge Mouth Outfitters",
              [1, 2, 4, 5, 7, 8, 27, 29, 30, 31, 37, 41, 42, 43] + BASICS + [186, 187, 121] +
              [126, 127, 128, 129, 157, 158, 159, 161, 236, 237, 238, 239, 240, 202, 229], 91)
    w.comment = ("Appalachian Gorge River: a whitewater river down a deep gorge, floated one way from the"
                 " put-in to the weigh-in at 7 169.")
    w.seed = 121
    w.clarity = 100
    w.fish = {10: 8, 5: 6, 24: 5, 21: 4, 23: 3, 18: 3, 19: 3, 29: 2, 6: 4, 4: 3, 2: 3, 13: 2, 32: 0.8, 33: 1.0}
    cv = Canvas(40, 176, FOREST, seed=w.seed)
    cv.rects = [(0, 0, 40, 90), (0, 90, 28, 86)]
    cv.scatter(GRASS, 60, (1, 1, 38, 174), on=(FOREST,), size=(2, 8))
    cv.scatter(CLIFF, 50, (1, 20, 38, 160), on=(FOREST, GRASS), size=(2, 6))
    cv.scatter(NETTLE, 10, (1, 1, 38, 174), on=(GRASS,), size=(1, 2))
    # the river: east-west meanders down the gorge, all flowing downstream
    legs = [(28, 1), (28, 20), (12, 20), (12, 44), (30, 44), (30, 70), (14, 70), (14, 100), (20, 100),
            (20, 130), (10, 130), (10, 150), (8, 150), (8, 171)]
    cv.river(legs, 3, 36)
    # gorge walls close in
    for y in range(24, 160):
        for x in range(1, 39):
            c = cv.get(x, y)
            if c is not None and not is_water(c) and any(
                    36 <= (cv.get(a, y) or 0) <= 59 for a in (x - 2, x + 2)) and cv.rng.random() < 0.35:
                cv.set(x, y, CLIFF)
    rap = [(12, 32, S), (22, 44, E), (30, 58, S), (14, 86, S), (20, 118, S), (10, 140, S)]
    for x, y, d in rap:
        for k in (-1, 1):
            px, py = (x + k, y) if d in (N, S) else (x, y + k)
            cv.set(px, py, ROCK + (k + 1) // 2)
        cv.set(x, y, 66)
    w.rapids = [(x, y, d, 0, 11) for x, y, d in rap]
    cv.rect(29, 75, 31, 76, CLIFF)          # a waterfall on a side creek, for the eye
    cv.river([(34, 60), (34, 69)], 1, 36, only=(FOREST, GRASS, CLIFF, NETTLE))
    cv.set(34, 64, FALLS)
    cv.rect(33, 63, 33, 65, CLIFF)
    cv.rect(35, 63, 35, 65, CLIFF)
    eddies(cv, [(27, 6), (26, 18), (13, 28), (11, 38), (26, 43), (31, 64), (15, 75), (13, 94),
                (21, 108), (19, 126), (11, 134), (9, 146), (7, 160), (7, 167), (9, 168)])
    cv.blob(8, 170, 4, 2.5, OPEN, rough=0.1, only=tuple(range(36, 40)) + (FOREST, GRASS, CLIFF))
    cv.shore(water=(OPEN,))
    landing(cv, (32, 4), (30, 6), (29, 6))
    cv.border(HILLS)
    cv.rect(2, 171, 6, 173, PATH)
    w.start = (31, 6)
    w.takeout = find_takeout(cv, (26, 4))
    w.holes = [
        HoleSpec("Put-In Pool", (27, 9), "river", "shore", cap=12, snag=20, bonus=3, deep=8),
        HoleSpec("Laurel Bend", (12, 26), "rocky", "river", cap=12, snag=35, bonus=5, deep=10, boost={10: 4}),
        HoleSpec("Bear Wallow Eddy", (26, 44), "river", "river", cap=12, snag=25, bonus=4, deep=9),
        HoleSpec("Hemlock Chute", (30, 64), "riffle", "river", cap=10, snag=30, bonus=6, deep=7,
                 boost={21: 4, 23: 3}),
        HoleSpec("Moonshine Pool", (14, 80), "deep", "river", cap=12, snag=25, bonus=8, deep=18,
                 boost={19: 4, 18: 3, 29: 3}),
        HoleSpec("Banjo Rock", (20, 110), "rocky", "river", cap=12, snag=40, bonus=6, deep=12,
                 boost={24: 4, 5: 3}),
        HoleSpec("Copperhead Ledges", (12, 130), "rocky", "river", cap=10, snag=35, bonus=5, deep=11),
        HoleSpec("Takeout Pool", (8, 165), "river", "river", cap=14, snag=20, bonus=6, deep=14,
                 boost={13: 3, 18: 3}),
    ]
    return w, cv, "world21.txt"


WORLDS = [world20, world21]


def world22():
    sp = [34, 40, 41, 42, 44, 43, 17, 26, 39, 18, 1]
    w = World(22, "Amazon Jungle Lagoon", "Rio Negro Trading Co.",
              [1, 3, 5, 6, 10, 26, 33, 34, 38, 39, 40, 41, 45, 46, 47] + BASICS + [186, 188] +
              [121, 122, 130, 131, 132, 162, 164, 165, 240, 241, 242, 200, 204, 207, 209, 229, 230, 231], 101)
    w.comment = "Amazon Jungle Lagoon: a black-water lagoon off a jungle river, home of arapaima and giant sturgeon."
    w.seed = 122
    w.clarity = 30
    w.species_map = slots(sp)
    w.fish = weights(sp, [8, 6, 4, 4, 4, 3, 3, 2, 3, 2, 2])
    w.fish.update({32: 0.8, 33: 2.0})
    cv = Canvas(80, 46, FOREST, seed=w.seed)
    cv.rects = [(0, 0, 80, 46)]
    cv.scatter(GRASS, 20, (1, 1, 78, 44), on=(FOREST,), size=(2, 5))
    cv.river([(1, 38), (78, 38)], 5, 44)                     # the big river, flowing east
    cv.blob(38, 18, 22, 11, OPEN, rough=0.3)                   # the lagoon
    cv.rect(36, 28, 39, 35, OPEN, only=(FOREST, GRASS))        # its mouth to the river
    cv.blob(60, 10, 8, 5, OPEN, rough=0.3)                     # the flooded forest
    for cx, cy in ((30, 14), (46, 20), (60, 10)):
        cv.blob(cx, cy, 2, 1.5, FOREST, rough=0.4)
    cv.shore()
    cv.deepen(3)
    cv.scatter(LILY, 12, (14, 6, 70, 30), on=(OPEN, SHORE), size=(3, 8))
    cv.scatter(BRUSH, 10, (14, 6, 70, 30), on=(OPEN, SHORE), size=(2, 5))
    cv.scatter(LOG, 8, (2, 6, 78, 40), on=(OPEN, SHORE, 46), size=(1, 1))
    eddies(cv, [(8, 36), (24, 40), (52, 36), (70, 40)])
    landing(cv, (18, 26), (21, 25), None)
    cv.border(HILLS)
    w.start = moor(cv, (21, 24))
    w.boat = shore_near(cv, (w.start[0] + 1, w.start[1] - 1))
    w.takeout = find_takeout(cv, (24, 22))
    w.holes = [
        HoleSpec("Trading Post Landing", (22, 22), "pads", cap=14, snag=30, bonus=3, deep=6),
        HoleSpec("Giant Lily Pads", (28, 12), "pads", "open", cap=14, snag=35, bonus=6, deep=7,
                 boost={5: 5, 9: 3}),
        HoleSpec("Peacock Point", (46, 22), "timber", cap=14, snag=40, bonus=6, deep=9, boost={1: 6}),
        HoleSpec("Arapaima Deep", (40, 18), "deep", "open", cap=10, snag=20, bonus=10, deep=18,
                 boost={5: 5, 7: 4}),
        HoleSpec("Flooded Forest", (58, 12), "timber", cap=12, snag=60, bonus=8, deep=10,
                 boost={4: 4, 3: 3}),
        HoleSpec("Piranha Bend", (12, 38), "river", "river", cap=16, snag=25, bonus=5, deep=12,
                 boost={2: 6}),
        HoleSpec("Lagoon Mouth", (37, 31), "muddyriver", cap=12, snag=30, bonus=7, deep=14,
                 boost={6: 5, 7: 5}),
        HoleSpec("Sturgeon Channel", (64, 38), "river", "river", cap=8, snag=15, bonus=12, deep=20,
                 boost={7: 8, 6: 3}),
    ]
    return w, cv, "world22.txt"


def world23():
    sp = [21, 23, 22, 38, 9, 1, 25]
    w = World(23, "Patagonia Trout Rivers", "Estancia Fly Shop",
              [1, 4, 11, 30, 31, 37, 42, 43, 44, 45] + BASICS + [186, 188, 121] +
              [126, 127, 128, 129, 130, 157, 159, 161, 162, 235, 236, 237, 238, 239, 240] +
              [204, 206, 209, 229], 111)
    w.comment = "Patagonia Trout Rivers: two glacier-blue rivers meeting below a windy lake under the Andes."
    w.seed = 123
    w.clarity = 160
    w.species_map = slots(sp)
    w.fish = weights(sp, [8, 8, 2, 2, 3, 3, 1])
    w.fish.update({32: 0.5, 33: 0.5})
    cv = Canvas(70, 56, GRASS, seed=w.seed)
    cv.rects = [(0, 0, 70, 56)]
    cv.scatter(FOREST, 30, (1, 1, 68, 54), on=(GRASS,), size=(2, 6))
    cv.scatter(HILLS, 14, (1, 1, 68, 20), on=(GRASS, FOREST), size=(3, 8))
    cv.blob(20, 12, 12, 6, OPEN, rough=0.2)                       # Lago Frio
    cv.shore()
    cv.deepen(3)
    cv.river([(20, 18), (20, 34), (34, 34), (34, 54)], 3, 36)      # Rio Frio
    cv.river([(66, 6), (52, 6), (52, 34), (36, 34)], 2, 44, only=(GRASS, FOREST, HILLS))  # Rio Azul
    cv.set(20, 26, 66)
    cv.set(19, 26, ROCK)
    cv.set(21, 26, 64)
    cv.set(52, 14, 68)
    cv.set(51, 14, ROCK)
    cv.set(34, 44, 66)
    cv.set(33, 44, 65)
    cv.set(35, 44, ROCK)
    w.rapids = [(20, 26, S, 0, 10), (52, 14, S, 2, 10), (34, 44, S, 0, 12)]
    eddies(cv, [(18, 22), (22, 31), (30, 33), (36, 40), (32, 50), (50, 10), (54, 24), (45, 35)])
    landing(cv, (8, 18), (12, 16), None)
    cv.border(HILLS)
    w.start = moor(cv, (12, 16))
    w.boat = shore_near(cv, (w.start[0] + 1, w.start[1] - 1))
    w.takeout = find_takeout(cv, (14, 14))
    w.holes = [
        HoleSpec("Lago Frio Inlet", (10, 10), "flats", cap=12, snag=15, bonus=4, deep=10, boost={3: 3}),
        HoleSpec("Condor Drop-off", (24, 9), "deep", "open", cap=10, snag=20, bonus=8, deep=18,
                 boost={2: 5, 4: 3}),
        HoleSpec("Lake Outlet", (20, 20), "riffle", "river", cap=12, snag=25, bonus=6, deep=7,
                 boost={1: 4}),
        HoleSpec("Gaucho Run", (26, 34), "river", "river", cap=12, snag=25, bonus=5, deep=9, boost={2: 4}),
        HoleSpec("Blue Glacier Pool", (52, 8), "deep", "river", cap=10, snag=20, bonus=8, deep=15,
                 boost={4: 5, 3: 3}),
        HoleSpec("Azul Riffles", (52, 24), "riffle", "river", cap=12, snag=30, bonus=6, deep=6,
                 boost={1: 4, 3: 2}),
        HoleSpec("The Confluence", (36, 35), "river", cap=14, snag=30, bonus=10, deep=16,
                 boost={2: 5, 4: 4}),
        HoleSpec("Willow Tail-out", (34, 50), "river", "river", cap=12, snag=20, bonus=5, deep=8,
                 boost={5: 3, 7: 2}),
    ]
    return w, cv, "world23.txt"


def world24():
    sp = [15, 9, 22, 38, 13, 23, 17, 1]
    w = World(24, "Arctic Circle Ice Camp", "Polar Bear Ice Camp Store",
              [1, 3, 4, 6, 11, 32, 33, 42, 47] + BASICS + [186, 187] +
              [125, 126, 127, 157, 158, 159, 236, 237, 238, 239, 240, 202, 209, 229, 230], 121)
    w.comment = "Arctic Circle Ice Camp: a frozen lake with augered holes; thin ice near the inlet and the pressure ridge."
    w.seed = 124
    w.clarity = 140
    w.ice = True
    w.bank = (ICE, ICE)
    w.species_map = slots(sp)
    w.fish = weights(sp, [7, 8, 3, 3, 5, 2, 1, 3])
    w.fish.update({32: 0.4, 33: 0.3})
    cv = Canvas(60, 40, SNOW, seed=w.seed)
    cv.rects = [(0, 0, 60, 40)]
    cv.scatter(FOREST, 25, (1, 1, 58, 38), on=(SNOW,), size=(2, 6))
    cv.blob(30, 20, 22, 13, ICE, rough=0.2)
    cv.blob(46, 10, 6, 4, ICE, rough=0.2)
    cv.rect(28, 8, 34, 9, THIN_ICE, only=(ICE,))                  # the pressure ridge
    cv.river([(58, 4), (50, 4)], 1, 44, only=(SNOW, FOREST))       # the inlet, open water
    cv.blob(49, 5, 2, 1.5, THIN_ICE, rough=0.2, only=(ICE,))
    cv.scatter(THIN_ICE, 6, (10, 10, 50, 32), on=(ICE,), size=(1, 3))
    landing(cv, (8, 30), (12, 28), None)
    cv.rect(12, 27, 14, 27, PATH, only=(SNOW,))
    cv.rect(15, 28, 20, 29, SHORE)                                  # the open lead by the camp
    cv.border(HILLS)
    w.start = (12, 29)
    w.takeout = (15, 28)
    w.holes = [
        HoleSpec("Camp Hole", (14, 26), "flats", cap=14, snag=10, bonus=3, deep=10),
        HoleSpec("Pike Shallows", (12, 16), "weedy", cap=14, snag=20, bonus=5, deep=7, boost={1: 5}),
        HoleSpec("Perch Flats", (24, 26), "flats", cap=20, snag=10, bonus=4, deep=9, boost={2: 6}),
        HoleSpec("Char Hole", (30, 14), "deep", cap=10, snag=10, bonus=8, deep=18, boost={3: 5, 4: 3}),
        HoleSpec("Pressure Ridge", (32, 11), "rocky", cap=12, snag=30, bonus=8, deep=14, boost={5: 4}),
        HoleSpec("Taimen Inlet Hole", (46, 8), "deep", cap=8, snag=20, bonus=12, deep=16, boost={4: 6, 7: 2}),
        HoleSpec("Deep Basin", (36, 22), "deep", cap=10, snag=10, bonus=10, deep=20, boost={5: 4, 7: 3}),
    ]
    return w, cv, "world24.txt"


def world25():
    sp = [23, 21, 22, 9, 25, 1, 20]
    w = World(25, "Tasmanian Highland Lakes", "Highland Lakes Lodge",
              [1, 2, 4, 7, 11, 30, 31, 34, 37, 42, 43, 44] + BASICS + [186, 187, 188, 121, 122] +
              [126, 127, 128, 129, 157, 159, 161, 162, 236, 237, 238, 239, 240, 202, 204, 207, 208], 131)
    w.comment = "Tasmanian Highland Lakes: wind-swept tarns and a great lake on the plateau, joined by a tumbling canal."
    w.seed = 125
    w.clarity = 90
    w.species_map = slots(sp)
    w.fish = weights(sp, [9, 6, 2, 4, 3, 3, 2])
    w.fish.update({32: 0.5, 33: 0.5})
    cv = Canvas(80, 46, GRASS, seed=w.seed)
    cv.rects = [(0, 0, 80, 46)]
    cv.scatter(FOREST, 40, (1, 1, 78, 44), on=(GRASS,), size=(2, 6))
    cv.blob(26, 24, 18, 12, OPEN, rough=0.25)                  # Great Lake
    cv.blob(62, 12, 9, 6, OPEN, rough=0.3)                     # Arthurs Tarn
    cv.blob(64, 34, 7, 5, OPEN, rough=0.3)                     # Penstock Lagoon
    cv.blob(20, 22, 3, 2, FOREST, rough=0.3)
    cv.shore()
    cv.deepen(3)
    cv.river([(62, 18), (62, 28)], 1, 36)                      # the canal between the tarns
    cv.set(62, 23, 66)
    cv.set(61, 23, ROCK)
    cv.set(63, 23, ROCK)
    w.rapids = [(62, 23, S, 0, 10)]
    cv.scatter(WEED, 10, (8, 10, 72, 40), on=(OPEN, SHORE), size=(2, 6))
    cv.scatter(ROCK, 8, (8, 10, 72, 40), on=(OPEN, DEEP), size=(1, 2))
    cv.scatter(SANDFLAT, 6, (8, 10, 72, 40), on=(OPEN, SHORE), size=(2, 5))
    landing(cv, (40, 38), (41, 35), None)
    cv.border(HILLS)
    w.start = moor(cv, (41, 34))
    w.boat = shore_near(cv, (w.start[0] + 1, w.start[1] - 1))
    w.takeout = find_takeout(cv, (38, 31))
    w.holes = [
        HoleSpec("Lodge Bay", (40, 30), "weedy", cap=14, snag=25, bonus=3, deep=7),
        HoleSpec("Tailing Flats", (12, 28), "flats", cap=14, snag=15, bonus=6, deep=5, boost={1: 6}),
        HoleSpec("Great Lake Shelf", (26, 18), "deep", "open", cap=12, snag=15, bonus=8, deep=17,
                 boost={1: 4, 2: 3}),
        HoleSpec("Redfin Weeds", (30, 32), "weedy", "open", cap=18, snag=30, bonus=3, deep=8, boost={4: 6}),
        HoleSpec("Arthurs Tarn", (62, 12), "rocky", "open", cap=12, snag=30, bonus=6, deep=13, boost={2: 5}),
        HoleSpec("Canal Race", (62, 26), "riffle", "river", cap=10, snag=30, bonus=8, deep=6,
                 boost={2: 4, 3: 3}),
        HoleSpec("Penstock Lagoon", (64, 35), "mud", "open", cap=14, snag=20, bonus=5, deep=9,
                 boost={5: 4, 7: 3}),
        HoleSpec("Dun Hatch Shore", (56, 8), "weedy", cap=12, snag=20, bonus=7, deep=6, boost={1: 4}),
    ]
    return w, cv, "world25.txt"


def lonesome():
    w = World(None, "Lonesome Pond", "Lonesome Pond Bait Box",
              [1, 2, 7, 9, 25, 27, 30, 34, 39, 41] + BASICS + [125, 126, 157, 158, 236, 237, 238, 239], 1,
              user={"file": "LONESOME", "author": "Created by Jo Angler", "price": "25.00", "once": 0,
                    "nojet": 1, "rule": "Catch and release only."})
    w.comment = "Lonesome Pond: a sample user world, a quiet farm pond with one old boat."
    w.seed = 131
    w.clarity = 45
    w.fish = {2: 8, 30: 6, 20: 4, 3: 4, 8: 3, 25: 2, 32: 1.0, 33: 2.0}
    cv = Canvas(34, 22, GRASS, seed=w.seed)
    cv.rects = [(0, 0, 34, 22)]
    cv.scatter(FOREST, 16, (1, 1, 32, 20), on=(GRASS,), size=(2, 5))
    cv.scatter(NETTLE, 5, (1, 1, 32, 20), on=(GRASS,), size=(1, 3))
    cv.blob(17, 10, 10, 6, OPEN, rough=0.2)
    cv.shore()
    cv.deepen(3)
    cv.scatter(LILY, 4, (6, 4, 28, 16), on=(OPEN, SHORE), size=(2, 5))
    cv.scatter(STUMP, 3, (6, 4, 28, 16), on=(OPEN,), size=(1, 3))
    cv.border(FOREST)
    cv.rect(0, 0, 33, 0, HILLS)
    cv.rect(0, 21, 33, 21, HILLS)
    cv.rect(0, 0, 0, 21, HILLS)
    cv.rect(33, 0, 33, 21, HILLS)
    w.start = moor(cv, (17, 17))
    w.takeout = find_takeout(cv, (15, 14))
    w.holes = [
        HoleSpec("Cattail Corner", (8, 8), "pads", cap=12, snag=30, bonus=4, deep=5),
        HoleSpec("Old Stump", (14, 10), "timber", "open", cap=10, snag=45, bonus=6, deep=9, boost={30: 4}),
        HoleSpec("Windmill Bank", (25, 6), "mud", cap=12, snag=15, bonus=3, deep=7, boost={20: 3}),
        HoleSpec("Deep End", (20, 10), "deep", "open", cap=10, snag=10, bonus=8, deep=13, boost={30: 3}),
        HoleSpec("Cow Crossing", (11, 14), "mud", cap=12, snag=20, bonus=2, deep=6, boost={25: 3}),
        HoleSpec("Sunfish Beds", (24, 14), "weedy", cap=16, snag=15, bonus=3, deep=5, boost={2: 5}),
    ]
    return w, cv, "lonesome.uw2.txt"


def gatorpit():
    sp = [30, 27, 26, 19, 20, 2, 16, 39, 40]
    w = World(None, "Gator Pit Swamp", "Swamp Rat Bait & Beer",
              [1, 3, 5, 6, 10, 25, 26, 33, 38, 39, 40] + BASICS + [186, 121] +
              [128, 129, 130, 131, 160, 161, 163, 239, 240, 241, 242], 21,
              user={"file": "GATORPIT", "author": "Created by Swamp Rat Sal", "price": "60.00", "once": 1,
                    "nojet": 1, "rule": "Keep hands in the boat!"})
    w.comment = "Gator Pit Swamp: a sample user world, a cypress swamp fished only once, with a few escaped exotics."
    w.seed = 132
    w.clarity = 20
    w.species_map = slots(sp)
    w.fish = weights(sp, [8, 5, 4, 4, 4, 5, 3, 2, 1])
    w.fish.update({32: 2.0, 33: 3.0})
    cv = Canvas(44, 28, FOREST, seed=w.seed)
    cv.rects = [(0, 0, 44, 28)]
    cv.scatter(GRASS, 20, (1, 1, 42, 26), on=(FOREST,), size=(2, 6))
    cv.blob(22, 13, 17, 9, OPEN, rough=0.35)
    for cx, cy in ((14, 10), (26, 8), (30, 16), (18, 17)):
        cv.blob(cx, cy, 1.5, 1.2, FOREST, rough=0.4)
    cv.shore()
    cv.scatter(STUMP, 10, (4, 3, 40, 24), on=(OPEN, SHORE), size=(2, 5))
    cv.scatter(LILY, 8, (4, 3, 40, 24), on=(OPEN, SHORE), size=(2, 6))
    cv.scatter(MUD, 6, (4, 3, 40, 24), on=(OPEN,), size=(2, 5))
    cv.scatter(LOG, 6, (4, 3, 40, 24), on=(OPEN,), size=(1, 1))
    cv.scatter(UNDERTOW, 2, (16, 8, 30, 18), on=(OPEN,), size=(1, 1))
    cv.border(HILLS)
    w.start = moor(cv, (22, 23))
    w.takeout = find_takeout(cv, (20, 18))
    w.holes = [
        HoleSpec("Gator Slide", (10, 13), "mud", cap=12, snag=40, bonus=4, deep=6),
        HoleSpec("Cypress Knees", (16, 9), "timber", "open", cap=12, snag=60, bonus=8, deep=9,
                 boost={1: 4}),
        HoleSpec("Bowfin Hole", (22, 12), "pads", "open", cap=14, snag=35, bonus=5, deep=7, boost={2: 5}),
        HoleSpec("Snakehead Slough", (33, 10), "pads", cap=10, snag=40, bonus=10, deep=6, boost={8: 6}),
        HoleSpec("Piranha Pocket", (28, 19), "timber", "open", cap=10, snag=45, bonus=12, deep=10,
                 boost={9: 6}),
        HoleSpec("Old Moonshine Still", (36, 18), "mud", cap=12, snag=30, bonus=6, deep=12, boost={4: 4}),
    ]
    return w, cv, "gatorpit.uw2.txt"


WORLDS = [world20, world21, world22, world23, world24, world25, lonesome, gatorpit]
