# One-off authoring aid, not part of the build: turns the currents of a world's rivers to follow
# the river. Every current cell (36..59) of the map keeps its water kind and speed and gets the
# direction of the shortest way down the river from it (the river is the current cells with the
# holes, rapids, logs, rocks and falls in it; its mouth is where the main current leaves the map).
# The way down goes round the logs, rocks and undertow, never into them: water piles up above a
# log and runs past its ends, so a boat left to drift slides by instead of running up on it.
# Water off that way, a slough or a bay the river only passes, and the eddy below a bar or an
# island in the stream, is made slack (open water, or deep open water for deep currents).
# Usage: currents.py WORLD.txt... [--into-data] [--arrows DIR]; drafts go to
# /tmp/tanglefin_drafts/worlds unless --into-data is given, which rewrites the sources in place
# (review the diff, run tfworld check). --arrows writes DIR/NAME.currents.txt, the map with every
# current as an arrow (the map pictures draw a current as its still water).
import collections
import heapq
import os
import sys

DRAFTS = "/tmp/tanglefin_drafts/worlds"
STEPS = [(0, -1), (0, 1), (1, 0), (-1, 0)]  # the current directions 0..3: north, south, east, west
RIVER = set(range(36, 60)) | set(range(60, 72)) | {75, 89}
HAZARDS = {60, 61, 62, 63, 64, 65, 78}  # logs, rocks, undertow: a drifting boat runs up on them
BARS = {25, 79, 83, 85}  # a ford, a flat, soft mud, reeds: slack water below them
SLACK = {36: 84, 37: 84, 38: 77}  # the still water of each water kind
SLACK_MARGIN = 6  # how much longer than the river's way a way through a cell may be
DEBUG = os.environ.get("CURRENTS_DEBUG")


def kind(c):
    if 36 <= c <= 39 or 48 <= c <= 51:
        return 36
    if 40 <= c <= 43 or 52 <= c <= 55:
        return 37
    return 38


def parse(text):
    lines = text.split("\n")
    legend, regions, i = {}, [], 0
    legend_at = None
    while i < len(lines):
        line = lines[i]
        if line == "legend" and legend_at is None:
            legend_at = i
            i += 1
            while lines[i] != "end":
                ch, code = lines[i].split()
                legend[ch] = int(code)
                i += 1
        elif line.startswith("region "):
            x0, y0, w, h = map(int, line.split()[1:])
            regions.append((x0, y0, w, h, i + 1))
            i += h
        i += 1
    return lines, legend, legend_at, regions


def redraw(path):
    lines, legend, legend_at, regions = parse(open(path).read())
    cells = {}  # (x, y) -> code; the last region listed wins, as the world compiler reads them
    where = {}
    for x0, y0, w, h, first in regions:
        for r in range(h):
            row = lines[first + r]
            for c in range(w):
                ch = row[c] if c < len(row) else " "
                cells[(x0 + c, y0 + r)] = legend.get(ch, 0)
                where[(x0 + c, y0 + r)] = (first + r, c)
    cur = [p for p, c in cells.items() if 36 <= c <= 59]
    if not cur:
        return None, "no currents"
    main = collections.Counter(cells[p] % 4 for p in cur).most_common(1)[0][0]
    river = {p for p, c in cells.items() if c in RIVER}

    def bfs(starts, within):
        dist = {p: 0 for p in starts}
        q = collections.deque(starts)
        while q:
            x, y = q.popleft()
            for sx, sy in STEPS:
                n = (x + sx, y + sy)
                if n in within and n not in dist:
                    dist[n] = dist[(x, y)] + 1
                    q.append(n)
        return dist

    # The mouth of each stretch of river: where most of the drawn currents, followed, leave it.
    down, up, length = {}, {}, {}
    cut_off = set()  # river water the way down cannot leave but over logs or rocks
    seen = set()
    for p0 in cur:
        if p0 in seen:
            continue
        part = set(bfs([p0], river))
        seen |= part
        if len(part) < 12:
            continue  # a trickle or a pool keeps its currents as drawn
        # The river's ends: the farthest cells found one after another (its longest way, then
        # the branches). The mouth is the end the drawn currents lead toward most; the ends they
        # lead away from are the sources (a slough the currents do not leave is no source).
        ends, dists = [], []
        d0 = bfs([p0], part)
        for _ in range(6):
            probe = bfs(ends, part) if ends else d0
            e, far = max(probe.items(), key=lambda kv: kv[1])
            if ends and far < 8:
                break
            ends.append(e)
            dists.append(bfs([e], part))
        votes, local = [], []
        drawn = [q for q in part if 36 <= cells[q] <= 59]
        for de in dists:
            vote, near, count = 0, 0, 0
            for q in drawn:
                d = cells[q] % 4
                n = (q[0] + STEPS[d][0], q[1] + STEPS[d][1])
                if n in part:
                    vote += de[q] - de[n]
                    if de[q] <= 10:
                        near += de[q] - de[n]
                        count += 1
            votes.append(vote / max(1, len(drawn)))
            local.append(near / max(1, count))
        m = max(range(len(ends)), key=lambda i: votes[i])
        mouth = [q for q, v in dists[m].items() if v <= 2 and cells[q] not in HAZARDS]
        dn = bfs(mouth, {q for q in part if cells[q] not in HAZARDS})
        source = [q for i in range(len(ends)) if i != m and local[i] < -0.5
                  for q, v in dists[i].items() if v <= 2]
        if not source:
            source = [q for q, v in dn.items() if v >= max(dn.values()) - 2]
        # For each cell, how much longer than a source's own way down its best way through it is.
        start = {}
        for q in source:
            if q not in dn:
                continue
            start[q] = min(start.get(q, 1 << 30), -dn[q])
        heap = [(v, q) for q, v in start.items()]
        heapq.heapify(heap)
        upd = {}
        while heap:
            v, q = heapq.heappop(heap)
            if q in upd:
                continue
            upd[q] = v
            for sx, sy in STEPS:
                n = (q[0] + sx, q[1] + sy)
                if n in part and n not in upd:
                    heapq.heappush(heap, (v + 1, n))
        DEBUG and print(len(part), "ends", ends, "votes", ["%.2f/%.2f" % v for v in zip(votes, local)], "mouth", m)
        down.update(dn)
        up.update(upd)
        for q in part:
            length[q] = 0
            if q not in dn:
                cut_off.add(q)
    new = {}
    for p in cur:
        c = cells[p]
        if p in cut_off:
            new[p] = SLACK[kind(c)]  # penned in behind logs or rocks: still water
            continue
        if p not in down:
            continue  # water that does not reach the mouth keeps its current
        best = None
        for d in [c % 4, main, 0, 1, 2, 3]:
            n = (p[0] + STEPS[d][0], p[1] + STEPS[d][1])
            if n in down and down[n] < down[p] and (best is None or down[n] < down[best[1]]):
                best = (d, n)
        d = best[0] if best else c % 4
        slack = False
        if p in up and up[p] + down[p] > length[p] + SLACK_MARGIN:
            slack = True
        behind = cells.get((p[0] - STEPS[d][0], p[1] - STEPS[d][1]), 0)
        if behind in BARS:
            slack = True
        code = SLACK[kind(c)] if slack else (c // 4) * 4 + d
        if code in (57, 58, 59):  # the game never draws these: a slow deep current instead
            code = 44 + d
        new[p] = code
    # Characters for codes the legend lacks.
    rev = {}
    for ch, code in legend.items():
        rev.setdefault(code, ch)
    free = [ch for ch in "0123456789ABCDEFGIKMNOPRUVWYZkostuvxz!$%&*+-/<=>@^_" if ch not in legend]
    added = []
    changed = 0
    for p, code in new.items():
        if code == cells[p]:
            continue
        if code not in rev:
            ch = free.pop(0)
            rev[code] = ch
            legend[ch] = code
            added.append((ch, code))
        li, col = where[p]
        row = lines[li]
        lines[li] = row[:col] + rev[code] + row[col + 1 :]
        changed += 1
    for ch, code in reversed(added):
        lines.insert(legend_at + 1, "%s %d" % (ch, code))
    return "\n".join(lines), "%d cells changed, main way %d" % (changed, main)


def arrows(text):
    lines, legend, _, regions = parse(text)
    out = []
    for x0, y0, w, h, first in regions:
        out.append("region %d %d %d %d (^ v > < slow, A V } { fast, o still water, X hole)" % (x0, y0, w, h))
        for r in range(h):
            row = ""
            for ch in lines[first + r].ljust(w)[:w]:
                c = legend.get(ch, 0)
                if 36 <= c <= 47:
                    row += "^v><"[c % 4]
                elif 48 <= c <= 59:
                    row += "AV}{"[c % 4]
                elif 69 <= c <= 71:
                    row += "X"
                elif 66 <= c <= 68:
                    row += "R"
                elif c in (77, 84, 90, 87):
                    row += "o"
                elif 25 <= c <= 90:
                    row += ","
                elif c >= 91:
                    row += "#"
                else:
                    row += "."
            out.append(row)
    return "\n".join(out) + "\n"


def write_redrawn(path, text, into):
    """A redrawn map over its source (into), or as a draft of the same name."""
    out = path if into else os.path.join(DRAFTS, os.path.basename(path))
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        f.write(text)


def main():
    args = sys.argv[1:]
    into = "--into-data" in args
    arrow_dir = None
    if "--arrows" in args:
        i = args.index("--arrows")
        arrow_dir = args[i + 1]
        del args[i : i + 2]
    for path in [a for a in args if a != "--into-data"]:
        text, note = redraw(path)
        print(path, note)
        if text is None:
            continue
        write_redrawn(path, text, into)
        if arrow_dir:
            os.makedirs(arrow_dir, exist_ok=True)
            name = os.path.basename(path)[: -len(".txt")]
            with open(os.path.join(arrow_dir, name + ".currents.txt"), "w") as f:
                f.write(arrows(text))


if __name__ == "__main__":
    main()
