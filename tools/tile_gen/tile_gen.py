# One-off authoring aid, not part of the build: paints first drafts of the map tiles (1..102 and the
# extras 103..128) and PNG previews. data/tiles is the real content and may carry hand edits since;
# the world compiler (tfworld) is what checks it. Drafts go to /tmp/tanglefin_drafts/tiles unless
# --into-data is given, which overwrites data/tiles (review the diff before committing).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from tilegfx import W, H, Tile, Sheet  # noqa: E402
from tiles import TILES, EXTRAS, BASE  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def Roll(tile, dx, dy):
    """The picture the game makes for a current frame: rolled left by dx columns or up by dy rows."""
    t = Tile()
    for y in range(H):
        for x in range(W):
            t.px[y][x] = tile.px[(y + dy) % H][(x + dx) % W]
    return t


def WriteTile(path, number, name, seconds, base, tile, terrain=None):
    lines = ["# %s" % name, "tile %d" % number, "class %d 0 0%s" % (seconds, " base" if base else "")]
    if terrain is not None:
        lines.append("terrain %d" % terrain)
    lines += tile.Rows()
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def Main():
    args = [a for a in sys.argv[1:] if a != "--into-data"]
    outDir = os.path.join(ROOT, "data", "tiles") if "--into-data" in sys.argv else "/tmp/tanglefin_drafts/tiles"
    previewDir = args[0] if args else "/tmp/tile_preview"
    os.makedirs(os.path.join(outDir, "extra"), exist_ok=True)
    os.makedirs(previewDir, exist_ok=True)
    assert len(BASE) == 73, len(BASE)
    assert sorted(TILES) == list(range(1, 103))
    pictures = {}
    for n in range(1, 103):
        name, seconds, painter = TILES[n]
        pictures[n] = painter()
        WriteTile(os.path.join(outDir, "%03d.txt" % n), n, name, seconds, n in BASE, pictures[n])
    for n in range(103, 129):
        name, seconds, terrain, painter = EXTRAS[n]
        pictures[n] = painter()
        WriteTile(os.path.join(outDir, "extra", "%03d.txt" % n), n, name, seconds, False, pictures[n], terrain)

    # the current frames as the map view builds them
    for k, base in enumerate((36, 37, 38)):
        for i, s in enumerate((8, 16, 24)):
            pictures[39 + 3 * k + i] = Roll(pictures[base], s, 0)
        for i, s in enumerate((3, 10, 17)):
            pictures[48 + 3 * k + i] = Roll(pictures[base], 0, s)

    scale, cols = 3, 10
    cw, ch = W * scale + 6, H * scale + 16
    rows = (128 + cols - 1) // cols
    sheet = Sheet(cols * cw + 6, rows * ch + 6)
    for n in range(1, 129):
        i = n - 1
        x, y = 6 + (i % cols) * cw, 6 + (i // cols) * ch
        sheet.Number(n, x, y, 2, (255, 255, 0) if n in BASE else (200, 200, 200))
        sheet.Tile(pictures[n], x, y + 12, scale)
    sheet.Save(os.path.join(previewDir, "tiles.png"))

    # the base waters tiled 3 x 3 (seams would show as lines), and the four frames of each current
    seam = Sheet(3 * (4 * W * 2 + 12), 3 * H * 2 + 2 * (H * 2 + 6) + 20)
    for k, base in enumerate((36, 37, 38)):
        for j in range(3):
            for i in range(3):
                seam.Tile(pictures[base], k * (4 * W * 2 + 12) + i * W * 2, j * H * 2, 2)
        for f, frame in enumerate((base, 39 + 3 * k, 40 + 3 * k, 41 + 3 * k)):
            seam.Tile(pictures[frame], k * (4 * W * 2 + 12) + f * W * 2, 3 * H * 2 + 10, 2)
        for f, frame in enumerate((base, 48 + 3 * k, 49 + 3 * k, 50 + 3 * k)):
            seam.Tile(pictures[frame], k * (4 * W * 2 + 12) + f * W * 2, 4 * H * 2 + 16, 2)
    seam.Save(os.path.join(previewDir, "water.png"))

    # a sample map window (16 x 10 cells) at the map view's size, doubled
    sample = [
        "555666111222999Y",
        "5511112129113333",
        "5011303333336699",
        "11223384444446Y9",
        "1323384hh4l4d669",
        "13a338ww4t4444pY",
        "133384x4444q3399",
        "11338844rr443313",
        "1b33444444433311",
        "2233444444433111",
    ]
    legend = {"0": 100, "1": 1, "2": 2, "3": 33, "4": 36, "5": 5, "6": 6, "8": 30, "9": 94, "Y": 101,
              "h": 69, "l": 60, "d": 63, "w": 72, "t": 98, "x": 97, "q": 99, "r": 66, "p": 102,
              "a": 26, "b": 3}
    mp = Sheet(16 * W * 2, 10 * H * 2)
    for j, row in enumerate(sample):
        for i, ch in enumerate(row):
            mp.Tile(pictures[legend[ch]], i * W * 2, j * H * 2, 2)
    mp.Save(os.path.join(previewDir, "map.png"))
    print("wrote %d tiles and previews in %s" % (128, previewDir))


if __name__ == "__main__":
    Main()
