"""Palette images with the Python standard library only: colour reduction and the two file
formats the installer ships (an 8-bit BMP for the backdrop, a palette PNG for the icon), plus the
RGBA PNG of the smaller menu icons."""

import struct
import zlib


def _clamp_byte(value):
    return max(0, min(255, int(round(value))))


def to_bytes(rgb):
    """Float RGB triple -> tuple of three bytes."""
    return tuple(_clamp_byte(c) for c in rgb)


def median_cut(colours, count):
    """Reduces a list of (r, g, b) byte triples to at most `count` representative colours.

    Boxes are split on their widest channel at the median, always the box with the most pixels
    times its range first, so large smooth areas (the sky) get the most shades."""
    boxes = [list(colours)]

    def weight(box):
        spans = [max(p[c] for p in box) - min(p[c] for p in box) for c in range(3)]
        return max(spans) * len(box), spans

    while len(boxes) < count:
        scored = [(weight(b), i) for i, b in enumerate(boxes) if len(set(b)) > 1]
        if not scored:
            break
        (_, spans), index = max(scored, key=lambda s: s[0][0])
        box = boxes.pop(index)
        channel = spans.index(max(spans))
        box.sort(key=lambda p: p[channel])
        middle = len(box) // 2
        boxes += [box[:middle], box[middle:]]
    return [tuple(round(sum(p[c] for p in b) / len(b)) for c in range(3)) for b in boxes]


def nearest_indices(pixels, palette):
    """Maps every pixel to the index of the closest palette colour (squared distance)."""
    cache = {}

    def lookup(p):
        if p not in cache:
            cache[p] = min(
                range(len(palette)),
                key=lambda i: sum((p[c] - palette[i][c]) ** 2 for c in range(3)),
            )
        return cache[p]

    return [lookup(p) for p in pixels]


def write_bmp8(path, width, height, palette, indices):
    """Writes an uncompressed 8-bit palette BMP (BITMAPINFOHEADER, rows bottom-up)."""
    palette = list(palette) + [(0, 0, 0)] * (256 - len(palette))
    stride = (width + 3) & ~3
    pixel_bytes = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytes(indices[y * width : (y + 1) * width])
        pixel_bytes += row + bytes(stride - width)
    colour_table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + 40 + len(colour_table)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixel_bytes), 0, 0, offset)
    info_header = struct.pack(
        "<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixel_bytes), 3780, 3780, 256, 256
    )
    with open(path, "wb") as out:
        out.write(file_header + info_header + colour_table + pixel_bytes)


def _png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def write_png_palette(path, width, height, palette, indices, transparent=None):
    """Writes a 4-bit palette PNG (at most 16 colours); `transparent` is the index shown as
    fully transparent, if any."""
    if len(palette) > 16:
        raise ValueError("a 4-bit PNG holds at most 16 colours")
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        row = indices[y * width : (y + 1) * width] + [0]
        raw += bytes((row[x] << 4) | row[x + 1] for x in range(0, width, 2))
    chunks = [
        _png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0)),
        _png_chunk(b"PLTE", b"".join(bytes(c) for c in palette)),
    ]
    if transparent is not None:
        chunks.append(_png_chunk(b"tRNS", bytes(255 if i != transparent else 0
                                                for i in range(transparent + 1))))
    chunks += [_png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)), _png_chunk(b"IEND", b"")]
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + b"".join(chunks))


def write_png_rgba(path, width, height, pixels):
    """Writes an 8-bit RGBA PNG from a list of (r, g, b, a) byte tuples, row by row."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for pixel in pixels[y * width : (y + 1) * width]:
            raw += bytes(pixel)
    chunks = [
        _png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)),
        _png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)),
        _png_chunk(b"IEND", b""),
    ]
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + b"".join(chunks))
