# One-off authoring aid, not part of the build: a world source's map as tile codes, edited and
# written back with the rest of the file as it was (legend characters are added for new codes;
# the world's use-tile lines follow the tiles it shows). Used by reshape.py.
POOLCH = "0123456789ABCDEFGIJKLMNOPQRUVWYZabcdfgijkmnopqrstuvwxyz+-/<>()[]{}|;%@^!$&*=,.:'`\"~?_"
class World:
    def __init__(s, path):
        s.path=path; s.L=open(path).read().split('\n')
        s.li=[k for k,l in enumerate(s.L) if l.strip()=='legend'][0]
        s.le=[k for k in range(s.li,len(s.L)) if s.L[k].strip()=='end'][0]
        s.leg={}
        for l in s.L[s.li+1:s.le]:
            t=l.strip(); s.leg[t[0]]=int(t[1:].split()[0])
        s.regions=[]
        k=0
        while k<len(s.L):
            if s.L[k].startswith('region '):
                x0,y0,w,h=map(int,s.L[k].split()[1:5])
                s.regions.append([x0,y0,w,h,k+1,[[s.leg[c] for c in s.L[k+1+r]] for r in range(h)]])
                k+=h
            k+=1
    def region(s,i=0): return s.regions[i][5]
    def at(s,x,y):  # 1-based map position, last region wins
        v=None
        for x0,y0,w,h,_,g in s.regions:
            if x0<x<=x0+w and y0<y<=y0+h: v=g[y-y0-1][x-x0-1]
        return v
    def set(s,x,y,code):
        for x0,y0,w,h,_,g in reversed(s.regions):
            if x0<x<=x0+w and y0<y<=y0+h: g[y-y0-1][x-x0-1]=code; return
        raise ValueError((x,y))
    def chars(s):
        rev={}
        for ch,c in s.leg.items(): rev.setdefault(c,ch)
        return rev
    def save(s):
        rev=s.chars(); added=[]
        for x0,y0,w,h,first,g in s.regions:
            for row in g:
                for c in row:
                    if c not in rev:
                        ch=[q for q in POOLCH if q not in s.leg][0]
                        s.leg[ch]=c; rev[c]=ch; added.append((ch,c))
        for ch,c in added: s.L.insert(s.le, "%s %d"%(ch,c))
        shift=len(added)
        out=s.L
        for x0,y0,w,h,first,g in s.regions:
            for r,row in enumerate(g): out[first+shift+r]=''.join(rev[c] for c in row)
        open(s.path,'w').write('\n'.join(out))
    def write(s, path=None):
        open(path or s.path,'w').write('\n'.join(s.L))
    def header(s,key,value):
        for k,l in enumerate(s.L):
            if l.split(' ')[0]==key: s.L[k]=key+' '+value; return
        # after "store"
        k=[k for k,l in enumerate(s.L) if l.startswith('store ')][0]
        s.L.insert(k+1,key+' '+value)
        s.li+=1; s.le+=1
        for r in s.regions: r[4]+=1
    def use_tile(s,t):
        if any(l.strip()=='use-tile %d'%t for l in s.L): return
        k=max(k for k,l in enumerate(s.L) if l.startswith('use-tile'))
        s.L.insert(k+1,'use-tile %d'%t)

def used_codes(w):
    used=set()
    for r in w.regions:
        for row in r[5]: used|=set(row)
    for k,l in enumerate(w.L):
        if l.strip()=='grid':
            for row in w.L[k+1:k+11]:
                for ch in row: 
                    if ch in w.leg: used.add(w.leg[ch])
    return used
def tidy_use_tiles(w):
    used=used_codes(w)
    w.L=[l for l in w.L if not (l.startswith('use-tile ') and int(l.split()[1]) not in used)]
    base={1,2,3,4,5,6,7,8,9,10,11,12,13,14,16,17,25,26,27,28,29,30,31,32,33,34,35}|set(range(36,57))|set(range(60,73))|{75,77,78,84,93,94,97,98,99,100,101,102}
    inline={int(l.split()[1]) for l in w.L if l.startswith('tile ')}
    for t in sorted(used):
        if t not in base and t not in inline: w.use_tile(t)
