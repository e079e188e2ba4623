"""The installer's backdrop: a calm dusk over layered mountains with a small keep on the right.

Kept dark overall so white or yellow captions and the teal screen panels read well on top."""

import math
import random

import raster

WIDTH, HEIGHT = 288, 180
HORIZON = 124


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[c] + (b[c] - a[c]) * t for c in range(3))


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


SKY_STOPS = [  # (row, colour) from the zenith down to the horizon glow
    (0, (8, 10, 34)),
    (45, (20, 24, 68)),
    (80, (54, 42, 100)),
    (104, (132, 72, 106)),
    (HORIZON, (204, 120, 92)),
]


def sky(x, y):
    for (y0, c0), (y1, c1) in zip(SKY_STOPS, SKY_STOPS[1:]):
        if y <= y1:
            colour = mix(c0, c1, smooth((y - y0) / (y1 - y0)))
            break
    else:
        colour = SKY_STOPS[-1][1]
    # the glow is strongest a little right of the middle, where the sun went down
    glow = math.exp(-((x - 180) / 90.0) ** 2) * smooth((y - 70) / (HORIZON - 70))
    return mix(colour, (226, 150, 104), 0.35 * glow)


def ridge(seed, base, amplitude, roughness):
    """One mountain range: the row of its crest for each column, by midpoint displacement."""
    rng = random.Random(seed)
    segments = 256
    heights = [0.0] * (segments + 1)
    heights[0], heights[segments] = rng.uniform(-1, 1), rng.uniform(-1, 1)
    step, spread = segments, 1.0
    while step > 1:
        half = step // 2
        for left in range(0, segments, step):
            middle = (heights[left] + heights[left + step]) / 2
            heights[left + half] = middle + rng.uniform(-spread, spread)
        step, spread = half, spread * roughness
    low, high = min(heights), max(heights)
    crest = []
    for x in range(WIDTH):
        position = x * segments / (WIDTH - 1)
        left = min(int(position), segments - 1)
        h = heights[left] + (heights[left + 1] - heights[left]) * (position - left)
        crest.append(base - amplitude * (h - low) / (high - low))
    return crest


def covered(crest, y):
    """Fraction of pixel row y lying below a crest line, for soft anti-aliased edges."""
    return max(0.0, min(1.0, y + 1 - crest))


RANGES = [  # seed, base row, amplitude, roughness, crest colour, foot colour
    (11, 116, 42, 0.52, (84, 66, 118), (124, 84, 120)),
    (23, 142, 34, 0.52, (42, 36, 80), (66, 48, 92)),
    (37, 172, 18, 0.45, (16, 16, 38), (12, 12, 28)),
]


KEEP_X = 222


def keep_base(ground):
    """Row of the keep's foot on the nearest range."""
    return round(ground[KEEP_X]) + 2


def keep_mask(x, y, base):
    """A small keep with two towers standing on the nearest range, right of the middle."""

    def tower(left, right, top, roof):
        if left <= x <= right and top <= y <= base:
            return True
        middle, half = (left + right) / 2, (right - left) / 2 + 1
        return top - roof <= y < top and abs(x - middle) <= half * (y - (top - roof)) / roof

    hall = 214 <= x <= 232 and base - 12 <= y <= base and not (
        y == base - 12 and x % 3 == 0)
    return hall or tower(208, 213, base - 20, 8) or tower(230, 236, base - 26, 10)


PINES = [(14, 12), (21, 16), (27, 11), (58, 13), (64, 9), (262, 10), (269, 14)]  # x, height


def pine_mask(x, y, ground):
    """Fir silhouettes on the nearest range; each is a narrow triangle on its trunk."""
    for px, height in PINES:
        foot = round(ground[px]) + 1
        top = foot - height
        if top <= y <= foot and abs(x - px) <= (y - top) * 0.36:
            return True
    return False


CLOUDS = [(68, 2.5, 40, 150), (86, 2.0, 150, 270), (58, 1.5, 200, 280)]  # row, half height, x span


def clouds(x, y, colour):
    """Thin streaks of cloud catching the last light."""
    for row, half, left, right in CLOUDS:
        if left - 30 <= x <= right + 30:
            across = smooth((x - left + 30) / 60) * smooth((right + 30 - x) / 60)
            wave = 0.75 + 0.25 * math.sin(x * 0.21 + row)
            amount = 0.32 * across * wave * math.exp(-(((y - row) / half) ** 2))
            colour = mix(colour, (168, 104, 140), amount)
    return colour


LIT_WINDOWS = {(210, -14), (233, -19), (233, -12), (219, -7)}


def stars(rng):
    result = {}
    for _ in range(170):
        x, y = rng.randrange(WIDTH), int(rng.random() ** 1.6 * 100)
        result[(x, y)] = rng.uniform(0.25, 0.8) * (1 - y / 115)
    for _ in range(9):  # a few bright ones with small rays
        x, y = rng.randrange(4, WIDTH - 4), rng.randrange(4, 70)
        result[(x, y)] = 1.0
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            result[(x + dx, y + dy)] = max(result.get((x + dx, y + dy), 0), 0.35)
    return result


MOON = (58, 34, 9.0)  # centre x, centre y, radius


def moon(x, y, colour):
    mx, my, r = MOON
    d = math.hypot(x - mx, y - my)
    halo = 0.22 * math.exp(-((max(d, r) - r) / 14.0) ** 2)
    colour = mix(colour, (120, 130, 190), halo)
    lit = max(0.0, min(1.0, r + 0.5 - d))  # inside the disc, anti-aliased edge
    shadow = max(0.0, min(1.0, r + 0.5 - math.hypot(x - mx - 4.5, y - my + 2.5)))
    return mix(colour, (246, 236, 196), lit * (1 - shadow))


def render():
    rng = random.Random(1995)
    starfield = stars(rng)
    crests = [ridge(s, b, a, o) for s, b, a, o, _, _ in RANGES]
    # the keep stands on a rounded hill of the nearest range
    crests[2] = [c - 16 * math.exp(-(((x - KEEP_X) / 34.0) ** 2)) for x, c in enumerate(crests[2])]
    base = keep_base(crests[2])
    pixels = []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            colour = sky(x, y)
            star = starfield.get((x, y), 0)
            colour = mix(colour, (236, 236, 255), star * (1 - smooth((y - 60) / 60)))
            colour = moon(x, y, clouds(x, y, colour))
            for (_, base_row, height, _, top, foot), crest in zip(RANGES, crests):
                depth = smooth((y - (base_row - height)) / (height + 20))
                # haze over the foot of every range makes the layers read as distance
                shade = mix(top, foot, depth)
                colour = mix(colour, shade, covered(crest[x], y))
            if pine_mask(x, y, crests[2]):
                colour = (10, 10, 24)
            if keep_mask(x, y, base):
                lit = (x, y - base) in LIT_WINDOWS
                colour = (238, 196, 92) if lit else (10, 10, 24)
            pixels.append(raster.to_bytes(colour))
    return pixels


def write(path):
    pixels = render()
    palette = raster.median_cut(pixels, 256)
    raster.write_bmp8(path, WIDTH, HEIGHT, palette, raster.nearest_indices(pixels, palette))
