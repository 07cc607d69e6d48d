# Authoring aid: how true to scale the fish pictures in data/pictures are. For every species, the
# normal picture's pixels an inch at the middle of its usual lengths, the smaller picture's at
# UsualMin + 0.5 inches (the fish it stands for), each against the common 3.7, and the jump from
# the smaller to the normal picture where a fish changes picture (UsualMin + 1 inches): the ratio
# of their widths, since a picture is drawn at its own size whatever the fish's length.
# Usage: scale_report.py [--markdown]
import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))
COMMON = 3.7


def Size(p):
    with open(os.path.join(DATA, "pictures", "%02d.txt" % p)) as f:
        for line in f:
            if line.startswith("size "):
                w, h = line.split()[1:3]
                return int(w), int(h)
    raise SystemExit("picture %d has no size line" % p)


def Rows():
    with open(os.path.join(DATA, "catalogue", "species.csv")) as f:
        lines = [line for line in f if not line.startswith("#")]
    for r in csv.DictReader(lines):
        s = int(r["species"])
        if s in (32, 33):
            continue  # the black variant shares the largemouth's sizes; the turtle has no size
        normal = s if s <= 31 else s + 31 if s <= 43 else 85
        small = s + 32 if s <= 31 else s + 41 if s <= 43 else None
        low, high = int(r["usual_min"]), int(r["usual_max"])
        wn = Size(normal)[0]
        row = {"species": s, "name": r["name1"], "normal": wn, "ppi": wn / ((low + high) / 2.0)}
        if small:
            ws = Size(small)[0]
            row.update(small=ws, sppi=ws / (low + 0.5), jump=wn / float(ws))
        yield row


def Main():
    md = "--markdown" in sys.argv
    if md:
        print("| species | normal px | px an inch | smaller px | px an inch | jump at the switch |")
        print("|---|---|---|---|---|---|")
    for r in Rows():
        off = r["ppi"] / COMMON
        if md:
            small = ("%d | %.2f (%.2f x)" % (r["small"], r["sppi"], r["sppi"] / COMMON)) if "small" in r else "| "
            jump = "%.2f" % r["jump"] if "jump" in r else ""
            print("| %d %s | %d | %.2f (%.2f x) | %s | %s |" % (r["species"], r["name"], r["normal"], r["ppi"], off, small, jump))
        else:
            line = "%2d %-20s normal %3d px %.2f/in (%.2f x)" % (r["species"], r["name"], r["normal"], r["ppi"], off)
            if "small" in r:
                line += "  smaller %3d px %.2f/in (%.2f x)  jump %.2f" % (r["small"], r["sppi"], r["sppi"] / COMMON, r["jump"])
            print(line)


if __name__ == "__main__":
    Main()
