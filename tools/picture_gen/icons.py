# Bait, lure, rig and map icons (18 x 18).
def Icons():
    return {n: ("placeholder", ["D" * 18] * 18) for n in range(1, 38)}
