# One-off authoring aid, not part of the build: paints first drafts of the fourteen built-in and two
# sample user worlds. data/worlds is the real content and carries hand edits since (moored boats,
# currents along the banks); the world compiler (tfworld check) is what checks that every hole,
# the store and the takeout can be reached. Drafts go to /tmp/tanglefin_drafts/worlds unless
# --into-data is given, which overwrites data/worlds (review the diff before committing).
import os
import sys

from engine import *  # noqa: F401,F403
import worlds_home
import worlds_far

INTO_DATA = "--into-data" in sys.argv
OUT = os.path.join(DATA, "worlds") if INTO_DATA else "/tmp/tanglefin_drafts/worlds"


def main():
    warn = []
    only = [a for a in sys.argv[1:] if a != "--into-data"]
    os.makedirs(OUT, exist_ok=True)
    for build in worlds_home.WORLDS + worlds_far.WORLDS:
        w, cv, fname = build()
        if only and fname not in only:
            continue
        holes = write_world(w, cv, os.path.join(OUT, fname), warn)
        cells = sum(ww * hh for _, _, ww, hh in cv.rects)
        print("%-22s %-28s %5d cells %2d holes %d rapids" % (fname, w.name, cells, len(holes), len(w.rapids)))
    for m in warn:
        print("warning:", m)


if __name__ == "__main__":
    main()
