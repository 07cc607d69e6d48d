# One-off authoring aid, not part of the build: reshapes the rivers and the land of a world
# source. "rivers" gives a river of one width pools (the river widened into round pools of deep
# still water every POOL cells down it), riffles (gravel bars narrowing it and a fast current
# every RIFFLE cells) and runs between, fills the square notches of its banks, and with --gorge
# puts cliffs along the banks away from the holes and landings; run currents.py on the result to
# turn the currents down the new river, then tfworld check. "land" turns a world's plain grass
# into a steppe or a moor by a smooth noise. Drafts go to /tmp/tanglefin_drafts/worlds unless
# --into-data is given.
# Usage: reshape.py rivers WORLD.txt POOL RIFFLE [--gorge] [--seed N] [--into-data]
#        reshape.py land WORLD.txt steppe|moor [--seed N] [--into-data]
import collections
import math
import os
import shutil
import sys

from mapedit import World, tidy_use_tiles

DRAFTS = "/tmp/tanglefin_drafts/worlds"
CUR=set(range(36,60)); HAZ=set(range(60,66))|{78}; KEEP=set(range(60,72))|{75,89,25,26,27,28}
PLAINLAND={1,2,3,5,6,7,12,14,19,21,22}
def run(path, pool_every, riffle_every, gorge=False, seed=0, protect=(), prot_r=3):
    w=World(path)
    cells={}
    for x0,y0,W,H,first,g in w.regions:
        for r in range(H):
            for c in range(W): cells[(x0+c+1,y0+r+1)]=g[r][c]
    def landish(p): return p not in cells or cells[p]<=24 or cells[p]>=91
    def narrow(p):
        lr=any(landish((p[0]-k,p[1])) for k in (1,2,3)) and any(landish((p[0]+k,p[1])) for k in (1,2,3))
        ud=any(landish((p[0],p[1]-k)) for k in (1,2,3)) and any(landish((p[0],p[1]+k)) for k in (1,2,3))
        return lr or ud
    river={p for p,v in cells.items() if v in CUR or (v in (33,77,84,89) and narrow(p))}
    holes={p for p,v in cells.items() if 69<=v<=71}
    prot=set(protect)|{(w_x,w_y) for (w_x,w_y) in holes}
    for l in w.L:
        for key in ('start','boat','takeout'):
            if l.startswith(key+' '):
                x,y=map(int,l.split()[1:3])
                for dx in range(-1,5):
                    for dy in (-1,0,1): prot.add((x+dx,y+dy))
    def near(p,r,S): return any((p[0]+dx,p[1]+dy) in S for dx in range(-r,r+1) for dy in range(-r,r+1))
    # Distance along the river from its first cell (the most northern-western), cell by cell.
    dist={}
    for start in sorted(river,key=lambda p:(p[1],p[0])):
      if start in dist: continue
      dist[start]=0; q=collections.deque([start])
      while q:
        p=q.popleft()
        for d in ((1,0),(-1,0),(0,1),(0,-1)):
            n=(p[0]+d[0],p[1]+d[1])
            if n in river and n not in dist: dist[n]=dist[p]+1; q.append(n)
    new=dict(cells)
    def kind(v):  # a slow current of the same water kind
        return v if v<48 else v-12
    # Pools: the river widened into round pools, one every pool_every cells down the river.
    centres=[p for p,dd in dist.items() if dd%pool_every==pool_every//2 and not near(p,prot_r,prot)]
    used=[]
    for c in centres:
        if any(abs(c[0]-u[0])+abs(c[1]-u[1])<pool_every//2 for u in used): continue
        used.append(c)
        rad=2.8+((c[0]*7+c[1]*3+seed)%3)*0.6
        for dx in range(-4,5):
            for dy in range(-4,5):
                p=(c[0]+dx,c[1]+dy)
                if p in cells and dx*dx+dy*dy<=rad*rad and cells[p] in PLAINLAND and p not in prot:
                    new[p]=77 if dx*dx+dy*dy<=(rad-1.2)**2 else 84
    # Riffles: shallow and fast, the edges turned to gravel bars.
    rif=[p for p,dd in dist.items() if dd%riffle_every<3 and not near(p,2,prot)]
    for p in rif:
        v=cells[p]
        if v not in CUR and v not in (84,77): continue
        land_side=sum((p[0]+d[0],p[1]+d[1]) in cells and cells[(p[0]+d[0],p[1]+d[1])]<=24 for d in ((1,0),(-1,0),(0,1),(0,-1)))
        if land_side>=1 and sum((p[0]+d[0],p[1]+d[1]) in river for d in ((1,0),(-1,0),(0,1),(0,-1)))>=2:
            new[p]=79
        elif v in CUR and v<48: new[p]=v+12 if v+12 not in (57,58,59) else v
        elif v==77: new[p]=89
    # Round off the stairs: notches of land in the bank filled, lone spurs of water dried.
    for p,v in list(new.items()):
        if p in prot: continue
        nb=[new.get((p[0]+d[0],p[1]+d[1])) for d in ((1,0),(-1,0),(0,1),(0,-1))]
        wet=[n for n in nb if n is not None and n in CUR]
        if v in PLAINLAND and len(wet)>=3: new[p]=84
    # The gorge: cliffs along the banks, away from the holes and the landings.
    if gorge:
        for p,v in list(new.items()):
            if v in PLAINLAND|{33} and v!=33 and not near(p,2,prot):
                nb8=[new.get((p[0]+dx,p[1]+dy)) for dx in (-1,0,1) for dy in (-1,0,1)]
                if any(n is not None and (n in CUR or n==79 or n==77) for n in nb8) and (p[1]//3+seed)%5!=0:
                    new[p]=94
    for p,v in new.items():
        if v!=cells[p]: w.set(p[0],p[1],v)
    w.save()
    w=World(path); tidy_use_tiles(w); open(w.path,'w').write('\n'.join(w.L))
def noise(x,y,s):
    return (math.sin(x*0.37+s)+math.sin(y*0.51+2*s)+math.sin((x+y)*0.23+3*s)+math.sin((x-y)*0.31+s*0.7))/4
WATER=set(range(25,91))
def reland(path, pick, seed):
    w=World(path)
    for x0,y0,W,H,first,g in w.regions:
        for y in range(H):
            for x in range(W):
                if g[y][x]!=1: continue
                wet=any(0<=y+dy<H and 0<=x+dx<W and g[y+dy][x+dx] in WATER for dx in (-2,-1,0,1,2) for dy in (-2,-1,0,1,2))
                n=0.6*noise(x,y,seed)+0.4*noise(x*2.2,y*2.6,seed+1.9)
                g[y][x]=pick(n,wet,x,y)
    w.save()
    w=World(path); tidy_use_tiles(w); open(w.path,'w').write('\n'.join(w.L))
# Patagonia: a windy steppe of dry scrub, tussock and gravel; green meadows only by the water.
def steppe(n,wet,x,y):
    if wet: return 1 if n>-0.25 else 2
    return 19 if n<0.15 else 2 if n<0.38 else 21
# Tasmania: button-grass moor on the plateau, wet hollows, dolerite boulders breaking through.
def moor(n,wet,x,y):
    if wet and n<-0.1: return 10
    if n>0.5 and (x*3+y)%4==0: return 8
    return 2 if n<0.2 else 1 if n<0.4 else 10


def main():
    args = sys.argv[1:]
    into = "--into-data" in args
    gorge = "--gorge" in args
    seed = 0
    if "--seed" in args:
        seed = float(args[args.index("--seed") + 1])
    words = [a for i, a in enumerate(args) if not a.startswith("--") and (i == 0 or args[i - 1] != "--seed")]
    what, path = words[0], words[1]
    target = path if into else os.path.join(DRAFTS, os.path.basename(path))
    if not into:
        os.makedirs(DRAFTS, exist_ok=True)
        shutil.copy(path, target)
    if what == "rivers":
        run(target, int(words[2]), int(words[3]), gorge=gorge, seed=seed)
    elif what == "land":
        reland(target, {"steppe": steppe, "moor": moor}[words[2]], seed)
    else:
        raise SystemExit("usage: reshape.py rivers WORLD.txt POOL RIFFLE [--gorge] | land WORLD.txt steppe|moor")
    print(target)


if __name__ == "__main__":
    main()
