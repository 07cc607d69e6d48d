# One-off authoring aid, not part of the build: breaks up the wallpaper of big deep lakes and
# forests. A world may bring tiles of its own ("tile N terrain T"): the world gets a second deep
# water picture as tile 89 with the terrain of deep open water (77), and a second broadleaf
# picture as tile 14 with the terrain of trees (5), both numbers no world uses for their own
# pictures, and their text forms (riffle water, swamp woods) read like deep water and woods on the
# text screen. Patches of the inner cells of a lake or a wood (all four neighbours the same) take
# the second picture. The cells keep their terrain, so nothing a boat or a walker meets changes.
# Usage: variety.py WORLD.txt... [--into-data]; drafts go to /tmp/tanglefin_drafts/worlds unless
# --into-data is given, which rewrites the sources in place (review the diff, run tfworld check).
import os
import sys

from currents import parse, write_redrawn

HERE = os.path.dirname(os.path.abspath(__file__))
TILES = os.path.join(HERE, "..", "..", "data", "tiles")
# (the tile it varies, the number the variant takes, its step seconds, how it is redrawn)
VARIANTS = [(77, 89, 40, "ripples"), (5, 14, 60, "crowns")]
SHARE = 0.33  # about this much of the inner cells


def tile_rows(t):
    rows = []
    for line in open(os.path.join(TILES, "%03d.txt" % t)):
        line = line.strip()
        if len(line) == 32 and all(c in "0123456789ABCDEFabcdef" for c in line):
            rows.append(line.upper())
    assert len(rows) == 28, t
    return rows


def redrawn(rows, how):
    rows = [r[::-1] for r in rows]  # mirrored: ripples and crowns lean the other way
    # Rolled as well, so that the crowns and the ripples fall out of step with the first picture.
    down, right = (9, 11) if how == "ripples" else (7, 8)
    rows = rows[down:] + rows[:down]
    rows = [r[right:] + r[:right] for r in rows]
    if how == "crowns":
        # One crown of each picture in the shade of its neighbours: darker leaves, no light.
        shade = {"A": "2", "E": "A"}
        rows = [
            "".join(shade.get(ch, ch) if 10 <= y <= 25 and 4 <= x <= 19 else ch for x, ch in enumerate(r))
            for y, r in enumerate(rows)
        ]
    return rows


def noise(x, y):
    # A fixed value noise on 3 x 3 blocks, blended, so that the variant comes in patches.
    def h(i, j):
        v = (i * 73856093) ^ (j * 19349663) ^ 0x5BD1E995
        v = (v ^ (v >> 13)) * 1274126177 & 0xFFFFFFFF
        return ((v ^ (v >> 16)) & 0xFFFF) / 65535.0

    i, j = x // 3, y // 3
    fx, fy = (x % 3) / 3.0, (y % 3) / 3.0
    top = h(i, j) * (1 - fx) + h(i + 1, j) * fx
    bottom = h(i, j + 1) * (1 - fx) + h(i + 1, j + 1) * fx
    return top * (1 - fy) + bottom * fy


def vary(path):
    lines, legend, legend_at, regions = parse(open(path).read())
    cells, where = {}, {}
    for x0, y0, w, h, first in regions:
        for r in range(h):
            row = lines[first + r]
            for c in range(w):
                cells[(x0 + c, y0 + r)] = legend.get(row[c] if c < len(row) else " ", 0)
                where[(x0 + c, y0 + r)] = (first + r, c)
    if any(code in (89, 14) for code in legend.values()) or any(
        l.startswith("tile ") for l in lines
    ):
        return None, "already has its own tiles or uses 89 or 14"
    free = [ch for ch in "0123456789ABCDEFGIKMNOPRUVWYZkostuvxz!$%&*+-/<=>@^_" if ch not in legend]
    added, records, notes = [], [], []
    for base, variant, seconds, how in VARIANTS:
        inner = [
            p
            for p, c in cells.items()
            if c == base and all(cells.get((p[0] + dx, p[1] + dy)) == base for dx, dy in ((0, 1), (0, -1), (1, 0), (-1, 0)))
        ]
        if len(inner) < 60:
            continue
        ch = free.pop(0)
        added.append((ch, variant))
        n = 0
        for p in inner:
            if noise(p[0], p[1]) < SHARE:
                li, col = where[p]
                lines[li] = lines[li][:col] + ch + lines[li][col + 1 :]
                n += 1
        records += ["tile %d terrain %d" % (variant, base), "class %d 0 0" % seconds]
        records += redrawn(tile_rows(base), how) + ["end"]
        notes.append("%d of %d cells of %d drawn as %d" % (n, len(inner), base, variant))
    if not added:
        return None, "no big lake or wood"
    for ch, code in reversed(added):
        lines.insert(legend_at + 1, "%s %d" % (ch, code))
    while lines and lines[-1] == "":
        lines.pop()
    return "\n".join(lines + records) + "\n", "; ".join(notes)


def main():
    into = "--into-data" in sys.argv
    for path in [a for a in sys.argv[1:] if a != "--into-data"]:
        text, note = vary(path)
        print(path, note)
        if text is None:
            continue
        write_redrawn(path, text, into)


if __name__ == "__main__":
    main()
