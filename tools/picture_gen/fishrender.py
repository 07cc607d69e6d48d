# Turns a fish description (outline points, fins, colours, markings) into a picture of any size.
from fishgfx import Canvas, CatmullRom, CurveY, Hash, DARKER


def Fin(profile, curve, side, sink=0.07):
    """Polygon of a fin standing on a body edge: profile = [(x, height)], side -1 above, +1 below."""
    pts = [(x, CurveY(curve, x) + side * h) for x, h in profile]
    xs = [x for x, _ in profile]
    base = []
    n = 6
    for k in range(n + 1):
        x = xs[-1] + (xs[0] - xs[-1]) * k / n
        base.append((x, CurveY(curve, x) - side * sink))
    return pts + base


# ------------------------------------------------------------- markings on the body
# A marking is f(xf, t, i, j, cv) -> colour or None; xf = unit x, t = 0 at the back .. 1 at the belly.

def Bars(xs, width, c, t0=0.0, t1=0.75, ragged=0.0, seed=1):
    def F(xf, t, i, j, cv):
        if not (t0 <= t <= t1):
            return None
        for x in xs:
            w = width * (1.0 - 0.5 * max(0.0, t - t0) / max(0.01, t1 - t0))
            w = max(w, 1.1 / max(1, cv.w))  # a bar stays at least a pixel wide on a small picture
            if abs(xf - x) <= w / 2 + ragged * (Hash(i, j, seed) - 0.5):
                return c
        return None
    return F


def Band(t0, t1, c, x0=0.0, x1=1.0, broken=0.0, seed=2):
    def F(xf, t, i, j, cv):
        if t0 <= t <= t1 and x0 <= xf <= x1:
            if broken and Hash(i // 2, j // 2, seed) < broken:
                return None
            return c
        return None
    return F


def Spots(density, c, t0=0.0, t1=1.0, x0=0.0, x1=1.0, seed=3, cell=1):
    def F(xf, t, i, j, cv):
        if t0 <= t <= t1 and x0 <= xf <= x1 and Hash(i // cell, j // cell, seed) < density:
            return c
        return None
    return F


def Blotches(items, c):
    """items: (x, t, rx, rt) ellipses in (unit x, t) space."""
    def F(xf, t, i, j, cv):
        for x, tt, rx, rt in items:
            if ((xf - x) / rx) ** 2 + ((t - tt) / rt) ** 2 <= 1.0:
                return c
        return None
    return F


def Scales(c, x0=0.0, x1=1.0, t0=0.0, t1=1.0, size=4):
    """A net of scale edges (rows of little arcs)."""
    def F(xf, t, i, j, cv):
        if not (x0 <= xf <= x1 and t0 <= t <= t1):
            return None
        row = j // (size // 2)
        off = (size // 2) if row % 2 else 0
        u = (i + off) % size
        v = j % (size // 2)
        if v == 0 and u != 0 and u != size - 1:
            return None
        if v == 0 or u == 0:
            return c
        return None
    return F


def Chain(c, x0=0.0, x1=1.0, t0=0.0, t1=1.0, size=5):
    """A reticulated chain-link net."""
    def F(xf, t, i, j, cv):
        if not (x0 <= xf <= x1 and t0 <= t <= t1):
            return None
        a = (i + j) % size
        b = (i - j) % size
        if a == 0 or b == 0:
            return c
        return None
    return F


def Mottle(density, c, t0=0.0, t1=1.0, x0=0.0, x1=1.0, seed=5):
    """Soft irregular patches (2x2 cells)."""
    def F(xf, t, i, j, cv):
        if t0 <= t <= t1 and x0 <= xf <= x1:
            h = (Hash(i // 2, j // 2, seed) + Hash((i + 1) // 3, (j + 1) // 3, seed + 7)) / 2
            if h < density:
                return c
        return None
    return F


# ------------------------------------------------------------------- the renderer

def Render(spec, w, h, key, small):
    cv = Canvas(w, h, key)
    top = CatmullRom(spec["top"])
    bot = CatmullRom(spec["bot"])
    body = top + list(reversed(bot))
    cols = spec["cols"]
    fin = cols.get("fin", cols["side"])

    # tail and fins behind the body
    tailc = cols.get("tail", fin)
    cv.FillPoly(spec["tail"], tailc, 1)
    for part in spec.get("tailmarks", []):
        poly, c = part
        for i, j in cv.PolyPixels(poly):
            if cv.tag[j][i] == 1:
                cv.Set(i, j, c)
    for prof, c, *rest in spec.get("dorsal", []):
        poly = Fin(prof, top, -1)
        cv.FillPoly(poly, c if c is not None else fin, 1)
        for mark in rest:
            ApplyFinMark(cv, poly, mark)
    for prof, c, *rest in spec.get("ventral", []):
        poly = Fin(prof, bot, +1)
        cv.FillPoly(poly, c if c is not None else fin, 1)
        for mark in rest:
            ApplyFinMark(cv, poly, mark)

    # body with colour bands and markings
    pix = cv.PolyPixels(body)
    colTop, colBot = {}, {}
    for i, j in pix:
        colTop[i] = min(colTop.get(i, j), j)
        colBot[i] = max(colBot.get(i, j), j)
    t1, t2 = spec.get("bands", (0.32, 0.68))
    pats = spec.get("pats", [])
    for i, j in pix:
        span = max(1, colBot[i] - colTop[i])
        t = (j - colTop[i]) / span
        xf = (i + 0.5) / w
        c = cols["back"] if t < t1 else (cols["side"] if t < t2 else cols["belly"])
        for p in pats:
            r = p(xf, t, i, j, cv)
            if r is not None:
                c = r
        cv.Set(i, j, c, 2)

    # parts drawn over the body (pectoral fin, cheek marks, ear flaps)
    for poly, c, *rest in spec.get("over", []):
        if rest and rest[0] == "big" and small:
            continue
        pectc = cols.get("pect", fin if fin != cols["side"] else DARKER[cols["side"]])
        cv.FillPoly(poly, c if c is not None else pectc, 3)

    # silhouette outline
    if spec.get("outline", True):
        edge = []
        for j in range(h):
            for i in range(w):
                if cv.px[j][i] == key:
                    continue
                for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    ii, jj = i + di, j + dj
                    if not (0 <= ii < w and 0 <= jj < h) or cv.px[jj][ii] == key:
                        edge.append((i, j))
                        break
        oc = spec.get("outlinec")
        for i, j in edge:
            c = oc if oc is not None else DARKER[cv.px[j][i]]
            cv.px[j][i] = c

    # gill cover
    g = spec.get("gill")
    if g is not None and not (small and h < 10):
        gx, bulge = g if isinstance(g, tuple) else (g, 0.03)
        for j in range(h):
            row = [i for i in range(w) if (i, j) in colTop and cv.tag[j][i] == 2]
            gi = int(gx * w)
            if gi not in colTop or not (colTop[gi] <= j <= colBot[gi]):
                continue
            t = (j - colTop[gi]) / max(1, colBot[gi] - colTop[gi])
            if 0.12 <= t <= 0.92:
                x = gx + bulge * (1 - ((t - 0.5) / 0.45) ** 2)
                i = int(x * w)
                if 0 <= i < w and cv.tag[j][i] == 2:
                    cv.px[j][i] = spec.get("gillc", DARKER[cv.px[j][i]])

    # mouth
    if "mouth" in spec:
        cv.ULine(spec["mouth"], spec.get("mouthc", 0), clip=True)

    # special extras
    for ex in spec.get("extras", []):
        ex(cv, small)

    # eye
    ex, ey = spec["eye"]
    pupil = spec.get("pupil", 0)
    ring = spec.get("eyering", 15)
    cx, cy = int(ex * w), int(ey * h)
    n = 1 if small else spec.get("eyesize", 2 if h >= 22 else 1)
    if small and h >= 12 and spec.get("eyesize", 2) >= 2 and ring is not None:
        n = 1
        for di, dj in ((-1, 0), (1, 0)):
            cv.Set(cx + di, cy + dj, ring)
    if not small:
        for dj in range(-1, n + 1):
            for di in range(-1, n + 1):
                corner = (di in (-1, n)) and (dj in (-1, n))
                if not corner and ring is not None:
                    cv.Set(cx + di, cy + dj, ring)
    for dj in range(n):
        for di in range(n):
            cv.Set(cx + di, cy + dj, pupil)
    if spec.get("eyeshine") is not None and n >= 2:
        cv.Set(cx, cy, spec["eyeshine"])
    return cv


def ApplyFinMark(cv, poly, mark):
    kind = mark[0]
    pix = cv.PolyPixels(poly)
    if kind == "spots":
        _, density, c, seed = mark
        for i, j in pix:
            if cv.tag[j][i] == 1 and Hash(i, j, seed) < density:
                cv.Set(i, j, c)
    elif kind == "rays":
        _, c = mark
        for i, j in pix:
            if cv.tag[j][i] == 1 and i % 2 == 0:
                cv.Set(i, j, c)
    elif kind == "edge":
        c = mark[1]
        ys = {}
        for i, j in pix:
            ys.setdefault(i, []).append(j)
        for i, js in ys.items():
            j = min(js) if mark[2:] == () or mark[2] == "top" else max(js)
            if cv.tag[j][i] == 1:
                cv.Set(i, j, c)
    elif kind == "spot":   # one dark blotch, (x0, x1) part of the fin
        _, c, x0, x1 = mark
        for i, j in pix:
            xf = (i + 0.5) / cv.w
            if x0 <= xf <= x1 and cv.tag[j][i] == 1:
                cv.Set(i, j, c)
