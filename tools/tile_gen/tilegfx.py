# Drawing kit for the map tile generator: a 32 x 28 canvas that can wrap, noise, shapes and PNG previews.
import math
import struct
import zlib

W, H = 32, 28

PALETTE = [
    (0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170),
    (170, 0, 0), (170, 0, 170), (170, 85, 0), (170, 170, 170),
    (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255),
    (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255),
]

# Colour names, so the painters read like the palette they use.
BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, GREY = range(8)
DGREY, LBLUE, LGREEN, LCYAN, LRED, LMAGENTA, YELLOW, WHITE = range(8, 16)


def Hash(a, b, seed=0):
    """A repeatable pseudo-random number 0..1 for a pixel."""
    h = ((a * 73856093) ^ (b * 19349663) ^ (seed * 83492791)) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    h = h ^ (h >> 16)
    return (h & 0xFFFF) / 65536.0


class Rng:
    """Small repeatable generator for placing features."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def Next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) / float(1 << 23)

    def Int(self, lo, hi):
        return lo + int(self.Next() * (hi - lo + 1))


def SmoothNoise(x, y, seed, gx=4, gy=4):
    """Value noise 0..1 on a gx x gy lattice that wraps around the tile, so textures tile seamlessly."""
    fx, fy = x / W * gx, y / H * gy
    x0, y0 = int(math.floor(fx)), int(math.floor(fy))
    tx, ty = fx - x0, fy - y0
    tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)

    def V(i, j):
        return Hash(i % gx, j % gy, seed)

    a = V(x0, y0) + (V(x0 + 1, y0) - V(x0, y0)) * tx
    b = V(x0, y0 + 1) + (V(x0 + 1, y0 + 1) - V(x0, y0 + 1)) * tx
    return a + (b - a) * ty


class Tile:
    def __init__(self, fill=0):
        self.px = [[fill] * W for _ in range(H)]

    def Copy(self):
        t = Tile()
        t.px = [row[:] for row in self.px]
        return t

    def Set(self, x, y, c, wrap=False):
        x, y = int(round(x)), int(round(y))
        if wrap:
            self.px[y % H][x % W] = c
        elif 0 <= x < W and 0 <= y < H:
            self.px[y][x] = c

    def Get(self, x, y, wrap=True):
        if wrap:
            return self.px[y % H][x % W]
        if 0 <= x < W and 0 <= y < H:
            return self.px[y][x]
        return None

    def Map(self, fn):
        for y in range(H):
            for x in range(W):
                c = fn(x, y, self.px[y][x])
                if c is not None:
                    self.px[y][x] = c

    def Speckle(self, colour, chance, seed, only=None, wrap=True):
        """Scatter single pixels of a colour (only over the given colours when `only` is set)."""
        for y in range(H):
            for x in range(W):
                if Hash(x, y, seed) < chance and (only is None or self.px[y][x] in only):
                    self.px[y][x] = colour

    def HLine(self, x0, x1, y, c, wrap=False):
        for x in range(int(x0), int(x1) + 1):
            self.Set(x, y, c, wrap)

    def VLine(self, x, y0, y1, c, wrap=False):
        for y in range(int(y0), int(y1) + 1):
            self.Set(x, y, c, wrap)

    def Line(self, x0, y0, x1, y1, c, wrap=False):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(n + 1):
            t = i / n
            self.Set(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c, wrap)

    def Rect(self, x0, y0, x1, y1, c):
        for y in range(int(y0), int(y1) + 1):
            self.HLine(x0, x1, y, c)

    def Ellipse(self, cx, cy, rx, ry, c, only=None, wrap=False):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                dx, dy = (x - cx) / max(rx, 0.01), (y - cy) / max(ry, 0.01)
                if dx * dx + dy * dy <= 1.0:
                    if only is None or self.Get(x, y, wrap) in only:
                        self.Set(x, y, c, wrap)

    def Poly(self, pts, c):
        n = len(pts)
        for y in range(H):
            xs = []
            for i in range(n):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
                if (y0 <= y + 0.5 < y1) or (y1 <= y + 0.5 < y0):
                    xs.append(x0 + (y + 0.5 - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                    self.Set(x, y, c)

    def Outline(self, inside, colour, outside=None):
        """Pixels of `outside` colours next to any `inside` colour become `colour` (a 1-pixel rim)."""
        src = [row[:] for row in self.px]
        for y in range(H):
            for x in range(W):
                if src[y][x] in inside:
                    continue
                if outside is not None and src[y][x] not in outside:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < W and 0 <= yy < H and src[yy][xx] in inside:
                        self.px[y][x] = colour
                        break

    def Rows(self):
        return ["".join("0123456789ABCDEF"[c] for c in row) for row in self.px]


# ---------------------------------------------------------------- PNG previews

DIGITS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001010010010",
    "8": "111101111101111", "9": "111101111001111",
}


def WritePng(path, w, h, rgb):
    raw = b"".join(b"\x00" + bytes(rgb[y * w * 3:(y + 1) * w * 3]) for y in range(h))

    def Chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + Chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += Chunk(b"IDAT", zlib.compress(raw, 9)) + Chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Sheet:
    """An RGB image to paste tiles and numbers onto."""

    def __init__(self, w, h, bg=(30, 30, 40)):
        self.w, self.h = w, h
        self.rgb = bytearray(bg * (w * h))

    def Put(self, x, y, col):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.rgb[i:i + 3] = bytes(col)

    def Tile(self, tile, x0, y0, scale, sx=1):
        """sx stretches columns (an EGA pixel is not square; 1 keeps it simple)."""
        for y in range(H):
            for x in range(W):
                col = PALETTE[tile.px[y][x]]
                for dy in range(scale):
                    for dx in range(scale * sx):
                        self.Put(x0 + x * scale * sx + dx, y0 + y * scale + dy, col)

    def Number(self, n, x0, y0, scale=2, col=(255, 255, 255)):
        for k, ch in enumerate(str(n)):
            bits = DIGITS[ch]
            for i, b in enumerate(bits):
                if b == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            self.Put(x0 + k * 4 * scale + (i % 3) * scale + dx, y0 + (i // 3) * scale + dy, col)

    def Save(self, path):
        WritePng(path, self.w, self.h, self.rgb)
