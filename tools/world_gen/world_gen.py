# Writes the fourteen built-in and two sample user worlds of TANGLEFIN to data/worlds (run by hand).
import os
import sys
from collections import deque

from engine import *  # noqa: F401,F403
import worlds_home
import worlds_far

OUT = os.path.join(DATA, "worlds")


def check(w, cv, holes, warn):
    """Sanity of a painted world: cells, start, takeout and that every hole can be reached."""
    cells = sum(ww * hh for _, _, ww, hh in cv.rects)
    if cells > 16383:
        warn.append("%s: %d cells" % (w.name, cells))
    sx, sy = w.start
    if not walkable(cv.get(sx, sy)):
        warn.append("%s: start on %d" % (w.name, cv.get(sx, sy)))
    tx, ty = w.takeout
    for i in range(4):
        c = cv.get(tx + i, ty)
        if c is None or not (is_water(c) or 25 <= c <= 28) or 60 <= c <= 68 or c == FALLS:
            warn.append("%s: takeout cell %d,%d is %s" % (w.name, tx + i + 1, ty + 1, c))
    if w.boat and not (SHORE - 3 <= cv.get(*w.boat) <= SHORE_ROCK):
        warn.append("%s: second boat on %d" % (w.name, cv.get(*w.boat)))
    # foot and boat together, ignoring that rapids run one way
    seen = {(sx, sy)}
    q = deque([(sx, sy)])
    while q:
        x, y = q.popleft()
        for a, b in cv.neighbours(x, y):
            c = cv.get(a, b)
            if (a, b) in seen or not cv.in_regions(a, b) or c is None or c > 90 or 60 <= c <= 65:
                continue
            seen.add((a, b))
            q.append((a, b))
    for hs, x, y in holes:
        if (x, y) not in seen:
            warn.append("%s: hole %s at %d,%d cannot be reached" % (w.name, hs.name, x + 1, y + 1))
    for (x, y, d, kind, rocks) in w.rapids:
        if not 66 <= cv.get(x, y) <= 68:
            warn.append("%s: rapids at %d,%d on %d" % (w.name, x + 1, y + 1, cv.get(x, y)))
        dx, dy = STEP[d]
        c = cv.get(x + dx, y + dy)
        if c is None or not is_water(c) or 60 <= c <= 65:
            warn.append("%s: below the rapids at %d,%d is %s" % (w.name, x + 1, y + 1, c))
    if not 6 <= len(holes) <= 10:
        warn.append("%s: %d holes" % (w.name, len(holes)))
    return cells


def main():
    warn = []
    only = sys.argv[1:]
    for build in worlds_home.WORLDS + worlds_far.WORLDS:
        w, cv, fname = build()
        if only and fname not in only:
            continue
        holes = write_world(w, cv, os.path.join(OUT, fname), warn)
        cells = check(w, cv, holes, warn)
        print("%-22s %-28s %5d cells %2d holes %d rapids" % (fname, w.name, cells, len(holes), len(w.rapids)))
    for m in warn:
        print("warning:", m)


if __name__ == "__main__":
    main()
