# Drawing kit for the fish picture generator: canvas, smooth outlines, fins, markings, PNG preview.
import struct
import zlib

PALETTE = [
    (0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170),
    (170, 0, 0), (170, 0, 170), (170, 85, 0), (170, 170, 170),
    (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255),
    (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255),
]

# A darker shade of each colour, used for outlines, gill covers and fin rays.
DARKER = {0: 0, 1: 0, 2: 8, 3: 1, 4: 0, 5: 0, 6: 8, 7: 8, 8: 0,
          9: 1, 10: 2, 11: 3, 12: 4, 13: 5, 14: 6, 15: 7}


def Hash(a, b, seed=0):
    """A repeatable pseudo-random number 0..1 for a pixel."""
    h = (a * 73856093) ^ (b * 19349663) ^ (seed * 83492791)
    h = (h ^ (h >> 13)) * 1274126177
    h = h ^ (h >> 16)
    return (h & 0xFFFF) / 65536.0


def CatmullRom(points, steps=8):
    """Smooth curve through the points (unit coordinates)."""
    if len(points) < 3:
        return list(points)
    pts = [points[0]] + list(points) + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2
                       + (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2
                       + (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    out.append(points[-1])
    return out


def CurveY(curve, x):
    """y of a curve (sorted by x) at x, linear between samples, clamped at the ends."""
    if x <= curve[0][0]:
        return curve[0][1]
    for (x0, y0), (x1, y1) in zip(curve, curve[1:]):
        if x0 <= x <= x1:
            if x1 == x0:
                return y0
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return curve[-1][1]


def InPolygon(poly, x, y):
    inside = False
    n = len(poly)
    j = n - 1
    for i in range(n):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y):
            xc = xi + (y - yi) * (xj - xi) / (yj - yi)
            if x < xc:
                inside = not inside
        j = i
    return inside


class Canvas:
    def __init__(self, w, h, key):
        self.w, self.h, self.key = w, h, key
        self.px = [[key] * w for _ in range(h)]
        self.tag = [[0] * w for _ in range(h)]  # 0 background, 1 fin, 2 body

    def Set(self, x, y, c, tag=None):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c
            if tag is not None:
                self.tag[y][x] = tag

    def Get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return self.key

    def PolyPixels(self, poly):
        """Pixels whose centres lie inside a polygon given in unit coordinates."""
        pp = [(x * self.w, y * self.h) for x, y in poly]
        xs = [p[0] for p in pp]
        ys = [p[1] for p in pp]
        out = []
        for j in range(max(0, int(min(ys)) - 1), min(self.h, int(max(ys)) + 2)):
            for i in range(max(0, int(min(xs)) - 1), min(self.w, int(max(xs)) + 2)):
                if InPolygon(pp, i + 0.5, j + 0.5):
                    out.append((i, j))
        return out

    def FillPoly(self, poly, c, tag=1):
        for i, j in self.PolyPixels(poly):
            self.Set(i, j, c, tag)

    def Line(self, x0, y0, x1, y1, c, tag=None, clip=False):
        """Pixel line between pixel coordinates."""
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            if not clip or self.Get(x0, y0) != self.key:
                self.Set(x0, y0, c, tag)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def ULine(self, pts, c, tag=None, clip=False):
        """Polyline in unit coordinates; with clip only over the fish, not the background."""
        for (a, b), (p, q) in zip(pts, pts[1:]):
            self.Line(a * self.w, b * self.h, p * self.w, q * self.h, c, tag, clip)

    def Ellipse(self, cx, cy, rx, ry, c, tag=None, only=None):
        """Filled ellipse in pixel coordinates; `only` limits it to pixels with that tag."""
        for j in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for i in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if rx <= 0 or ry <= 0:
                    continue
                if ((i + 0.5 - cx) / rx) ** 2 + ((j + 0.5 - cy) / ry) ** 2 <= 1.0:
                    if only is None or (0 <= i < self.w and 0 <= j < self.h and self.tag[j][i] in only):
                        self.Set(i, j, c, tag)

    def Rows(self):
        return ["".join("%X" % c for c in row) for row in self.px]


# ---------------------------------------------------------------- PNG preview

FONT = {
    '0': "111101101101111", '1': "010110010010111", '2': "111001111100111", '3': "111001111001111",
    '4': "101101111001001", '5': "111100111001111", '6': "111100111101111", '7': "111001001001001",
    '8': "111101111101111", '9': "111101111001111", ' ': "000000000000000",
}


def WritePng(path, w, h, rgb):
    raw = b"".join(b"\x00" + bytes(rgb[y * w * 3:(y + 1) * w * 3]) for y in range(h))

    def Chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + Chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += Chunk(b"IDAT", zlib.compress(raw, 9)) + Chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def ContactSheet(path, items, scale=3, cols=4, bg=(24, 40, 56), keyrgb=(40, 70, 90)):
    """items: list of (label, rows, key). Draws each picture scaled, with its number above it."""
    cells = []
    for label, rows, key in items:
        cells.append((label, rows, key, len(rows[0]) * scale, len(rows) * scale))
    colw = [0] * cols
    rowh = []
    for k, c in enumerate(cells):
        colw[k % cols] = max(colw[k % cols], c[3], 40)
        if k % cols == 0:
            rowh.append(0)
        rowh[-1] = max(rowh[-1], c[4] + 14)
    W = sum(colw) + 8 * (cols + 1)
    H = sum(rowh) + 8 * (len(rowh) + 1)
    rgb = bytearray(bg * (W * H))

    def Put(x, y, col):
        if 0 <= x < W and 0 <= y < H:
            o = (y * W + x) * 3
            rgb[o:o + 3] = bytes(col)
    y0 = 8
    for r in range(len(rowh)):
        x0 = 8
        for cidx in range(cols):
            k = r * cols + cidx
            if k >= len(cells):
                break
            label, rows, key, pw, ph = cells[k]
            for n, ch in enumerate(str(label)):
                bits = FONT.get(ch, FONT[' '])
                for b in range(15):
                    if bits[b] == '1':
                        for a in range(2):
                            for d in range(2):
                                Put(x0 + n * 8 + (b % 3) * 2 + a, y0 + (b // 3) * 2 + d, (255, 255, 255))
            for j, row in enumerate(rows):
                for i, ch in enumerate(row):
                    v = int(ch, 16)
                    col = keyrgb if v == key else PALETTE[v]
                    for a in range(scale):
                        for d in range(scale):
                            Put(x0 + i * scale + a, y0 + 12 + j * scale + d, col)
            x0 += colw[cidx] + 8
        y0 += rowh[r] + 8
    WritePng(path, W, H, rgb)
