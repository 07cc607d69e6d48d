# One-off authoring aid, not part of the build: paints first drafts of the fish pictures and icons.
# data/pictures and data/icons are the real content and may carry hand edits since; the data
# compiler (tfdata) is what checks them. Drafts go to /tmp/tanglefin_drafts unless --into-data
# is given, which overwrites data/ (review the diff before committing).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from fishgfx import ContactSheet  # noqa: E402
from fishrender import Render  # noqa: E402
from species import S  # noqa: E402
import icons  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))
INTO_DATA = "--into-data" in sys.argv
ARGS = [a for a in sys.argv[1:] if a != "--into-data"]
OUT = DATA if INTO_DATA else "/tmp/tanglefin_drafts"
BUFFER_LIMIT = 49642


def KeyColour(p):
    return {21: 1, 53: 1, 58: 1, 26: 2, 70: 10}.get(p, 13)


def Crop(rows, key):
    """Drops empty border rows and columns, keeping the width even."""
    h, w = len(rows), len(rows[0])
    kc = "%X" % key
    used = [j for j in range(h) if rows[j] != kc * w]
    cols = [i for i in range(w) if any(r[i] != kc for r in rows)]
    rows = [r[min(cols):max(cols) + 1] for r in rows[min(used):max(used) + 1]]
    if len(rows[0]) % 2:
        rows = [r + kc for r in rows]
    return rows


SMALL_SIZE = {33: (14, 6)}


def Pictures():
    out = {}
    for p in range(1, 86):
        if p <= 32 or 65 <= p <= 74 or p == 85:
            name, spec, (w, h) = S[p]
            small, label = False, name + ", normal size"
        else:
            src = p - 32 if p <= 64 else p - 10
            name, spec, (w, h) = S[src]
            w, h = SMALL_SIZE.get(p, (max(12, int(round(w / 4.0)) * 2), max(6, int(round(h / 2.0)))))
            small, label = True, name + ", smaller picture"
        if p == 32:
            label = "Largemouth bass, black variant, normal size"
        if p == 64:
            label = "Largemouth bass, black variant, smaller picture"
        key = KeyColour(p)
        cv = Render(spec, w, h, key, small)
        rows = cv.Rows()
        for r in rows:
            if ("%X" % key) != "D" and "D" in r:
                raise SystemExit("picture %d uses colour D" % p)
        if p != 85:
            rows = Crop(rows, key)
        out[p] = (label, rows, key)
    return out


def Check(pics):
    total = 0
    for p, (label, rows, key) in pics.items():
        w, h = len(rows[0]), len(rows)
        assert w % 2 == 0 and all(len(r) == w for r in rows), p
        assert 2 * w <= 640 - 10 and 2 * h <= 480 - 20, p
        if p <= 84:
            total += w // 2 * h
    w85, h85 = len(pics[85][1][0]), len(pics[85][1])
    assert (w85, h85) == (190, 60), (w85, h85)
    assert any(len(pics[p][1]) < 50 and len(pics[p][1][0]) > 35 for p in range(1, 33))
    return total


def WritePictures(pics):
    os.makedirs(os.path.join(OUT, "pictures"), exist_ok=True)
    for p, (label, rows, key) in pics.items():
        with open(os.path.join(OUT, "pictures", "%02d.txt" % p), "w") as f:
            f.write("# %s\n" % label)
            f.write("picture %d\n" % p)
            f.write("size %d %d\n" % (len(rows[0]), len(rows)))
            for r in rows:
                f.write(r + "\n")


def WriteIcons(ics):
    os.makedirs(os.path.join(OUT, "icons"), exist_ok=True)
    for n, (label, rows) in ics.items():
        assert len(rows) == 18 and all(len(r) == 18 for r in rows), n
        with open(os.path.join(OUT, "icons", "%02d.txt" % n), "w") as f:
            f.write("# %s\n" % label)
            f.write("icon %d\n" % n)
            for r in rows:
                f.write(r + "\n")


def Main():
    preview = ARGS[0] if ARGS else "/tmp/picture_preview"
    os.makedirs(preview, exist_ok=True)
    pics = Pictures()
    total = Check(pics)
    WritePictures(pics)
    ics = icons.Icons()
    WriteIcons(ics)
    item = lambda p: (p, pics[p][1], pics[p][2])  # noqa: E731
    ContactSheet(os.path.join(preview, "normal_a.png"), [item(p) for p in range(1, 17)], 4, 4)
    ContactSheet(os.path.join(preview, "normal_b.png"), [item(p) for p in range(17, 33)], 4, 4)
    ContactSheet(os.path.join(preview, "small.png"), [item(p) for p in range(33, 65)], 5, 8)
    ContactSheet(os.path.join(preview, "exotic.png"), [item(p) for p in range(65, 75)], 4, 3)
    ContactSheet(os.path.join(preview, "exotic_small.png"), [item(p) for p in range(75, 85)], 5, 5)
    ContactSheet(os.path.join(preview, "p85.png"), [item(85)], 4, 1)
    ContactSheet(os.path.join(preview, "icons.png"), [(n, ics[n][1], 13) for n in sorted(ics)], 6, 8,
                 keyrgb=(0, 0, 0))
    for p in sorted(pics):
        rows = pics[p][1]
        print("%2d %3dx%-3d %s" % (p, len(rows[0]), len(rows), pics[p][0]))
    print("pictures 1..84 take %d of %d bytes" % (total, BUFFER_LIMIT))
    if total > BUFFER_LIMIT:
        raise SystemExit("picture buffer overflow")


if __name__ == "__main__":
    Main()
