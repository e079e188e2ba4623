"""The installer's icon: a sword raised over a gold-rimmed teal shield, 64 x 64 in 16 colours.

Every pixel is sampled 4 x 4 times; a pixel is opaque when most samples hit the emblem and then
takes the colour most of its samples have, which keeps the edges crisp in so few colours."""

import math

import raster

SIZE = 64
SAMPLES = 4

PALETTE = [
    (0, 0, 0),  # transparent
    (22, 16, 30),  # outline
    (16, 64, 80), (28, 106, 120), (64, 156, 158),  # shield field
    (138, 88, 22), (208, 152, 46), (252, 216, 112),  # gold
    (104, 112, 134), (172, 182, 200), (236, 240, 248),  # steel
    (122, 20, 32), (216, 58, 58),  # gem
    (92, 54, 30), (150, 96, 52),  # grip
    (255, 255, 255),  # glint
]
OUTLINE = PALETTE[1]
OUTLINE_WIDTH = 1.3


def shield_inside(x, y, grow):
    """A heater shield: straight sides down to row 30, then curving in to a point at row 60."""
    top, half, shoulder, point = 9 - grow, 21 + grow, 30, 60 + grow * 1.4
    if y < top or y > point:
        return False
    if y <= shoulder:
        return abs(x - 32) <= half
    return abs(x - 32) <= half * math.sqrt(max(0.0, 1 - ((y - shoulder) / (point - shoulder)) ** 2))


def shield(x, y):
    if not shield_inside(x, y, OUTLINE_WIDTH):
        return None
    if not shield_inside(x, y, 0):
        return OUTLINE
    if not shield_inside(x, y, -3.2):
        light = (x - 32) * -0.6 + (40 - y) * 0.5  # the rim catches light on its upper left
        return PALETTE[7] if light > 8 else PALETTE[6] if light > -6 else PALETTE[5]
    if not shield_inside(x, y, -4.4):
        return OUTLINE
    shade = ((x - 18) + (y - 12)) / 64  # lit from the upper left
    return PALETTE[4] if shade < 0.25 else PALETTE[3] if shade < 0.62 else PALETTE[2]


def blade_half_width(y):
    tip, taper_end = 3.0, 11.0
    if y < tip:
        return -1
    return 3.2 if y >= taper_end else 3.2 * (y - tip) / (taper_end - tip)


def blade(x, y):
    bottom = 37
    half = blade_half_width(y + OUTLINE_WIDTH * 1.6)
    if y > bottom + OUTLINE_WIDTH or abs(x - 32) > half + OUTLINE_WIDTH:
        return None
    if y > bottom or abs(x - 32) > blade_half_width(y):
        return OUTLINE
    if abs(x - 32) < 0.5:
        return PALETTE[10]  # the ridge down the middle
    return PALETTE[9] if x < 32 else PALETTE[8]


def rounded_bar(x, y, left, right, top, bottom, grow):
    radius = (bottom - top) / 2
    cy = (top + bottom) / 2
    cx = min(max(x, left + radius), right - radius)
    return math.hypot(x - cx, y - cy) <= radius + grow


def crossguard(x, y):
    bar = (14, 50, 36, 41)
    if not rounded_bar(x, y, *bar, OUTLINE_WIDTH):
        return None
    if not rounded_bar(x, y, *bar, 0):
        return OUTLINE
    return PALETTE[7] if y < 37.6 else PALETTE[6] if y < 39.6 else PALETTE[5]


def grip(x, y):
    if not (29 - OUTLINE_WIDTH <= x <= 35 + OUTLINE_WIDTH and 41 <= y <= 49):
        return None
    if not 29 <= x <= 35:
        return OUTLINE
    return PALETTE[14] if int(y) % 3 == 0 else PALETTE[13]


def pommel(x, y):
    d = math.hypot(x - 32, y - 51.5)
    if d > 4 + OUTLINE_WIDTH:
        return None
    if d > 4:
        return OUTLINE
    if d > 2.6:
        return PALETTE[6]
    if math.hypot(x - 31.2, y - 50.7) < 0.9:
        return PALETTE[15]
    return PALETTE[12] if y < 51.5 else PALETTE[11]


LAYERS = [shield, grip, pommel, blade, crossguard]  # back to front


def sample(x, y):
    colour = None
    for layer in LAYERS:
        colour = layer(x, y) or colour
    return colour


def render():
    indices = []
    for py in range(SIZE):
        for px in range(SIZE):
            hits = [
                sample(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                for sy in range(SAMPLES)
                for sx in range(SAMPLES)
            ]
            hits = [h for h in hits if h is not None]
            if len(hits) * 2 < SAMPLES * SAMPLES:
                indices.append(0)
                continue
            indices.append(PALETTE.index(max(set(hits), key=hits.count)))
    return indices


def write(path):
    raster.write_png_palette(path, SIZE, SIZE, PALETTE, render(), transparent=0)


def render_scaled(size):
    """The emblem drawn straight at a smaller size for the desktop's icon theme.

    Sixteen colours with all-or-nothing transparency lose the 1.3-pixel outline below 64 x 64,
    so here each pixel averages the colours its samples hit and is as opaque as the share of
    samples that hit the emblem: edges come out smooth, as small menu icons are expected to."""
    steps = -(-SAMPLES * SIZE // size)  # a few samples per pixel of the 64 x 64 design at least
    scale = SIZE / size
    pixels = []
    for py in range(size):
        for px in range(size):
            hits = [
                sample((px + (sx + 0.5) / steps) * scale, (py + (sy + 0.5) / steps) * scale)
                for sy in range(steps)
                for sx in range(steps)
            ]
            hits = [h for h in hits if h is not None]
            if not hits:
                pixels.append((0, 0, 0, 0))
                continue
            colour = [sum(h[c] for h in hits) / len(hits) for c in range(3)]
            alpha = 255 * len(hits) / (steps * steps)
            pixels.append(raster.to_bytes(colour) + raster.to_bytes((alpha,)))
    return pixels


def write_scaled(path, size):
    if size >= SIZE:
        raise ValueError(f"the icon is drawn {SIZE} x {SIZE}; {size} would only blow it up")
    raster.write_png_rgba(path, size, size, render_scaled(size))
