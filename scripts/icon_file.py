"""Turns the project's palette PNG icon into a Windows .ico (classic 4-bit bitmap entries), with
the Python standard library only."""

import struct
import zlib


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(data, height, stride, bytes_per_pixel):
    rows, previous, position = [], bytearray(stride), 0
    for _ in range(height):
        kind, row = data[position], bytearray(data[position + 1 : position + 1 + stride])
        position += 1 + stride
        for i in range(stride):
            left = row[i - bytes_per_pixel] if i >= bytes_per_pixel else 0
            up, up_left = previous[i], previous[i - bytes_per_pixel] if i >= bytes_per_pixel else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + _paeth(left, up, up_left)) & 0xFF
            elif kind != 0:
                raise ValueError(f"unknown PNG filter {kind}")
        rows.append(row)
        previous = row
    return rows


def read_palette_png(path):
    """Reads a non-interlaced palette PNG -> (width, height, palette, alphas, index rows)."""
    with open(path, "rb") as source:
        data = source.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    position, idat, palette, alphas = 8, b"", [], b""
    width = height = depth = colour_type = interlace = None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position : position + 8])
        body = data[position + 8 : position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i : i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            alphas = body
        elif kind == b"IDAT":
            idat += body
    if colour_type != 3 or interlace != 0 or depth not in (1, 2, 4, 8):
        raise ValueError(f"{path}: expected a non-interlaced palette PNG")
    stride = (width * depth + 7) // 8
    packed = _unfilter(zlib.decompress(idat), height, stride, 1)
    per_byte, mask = 8 // depth, (1 << depth) - 1
    rows = [
        [(row[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & mask for x in range(width)]
        for row in packed
    ]
    alphas = [alphas[i] if i < len(alphas) else 255 for i in range(len(palette))]
    return width, height, palette, alphas, rows


def _bitmap_entry(rows, palette, alphas):
    """One icon image: BITMAPINFOHEADER, 16-colour table, XOR pixels and AND mask, bottom-up."""
    size = len(rows)
    xor_stride, and_stride = ((size * 4 + 31) // 32) * 4, ((size + 31) // 32) * 4
    xor, and_mask = bytearray(), bytearray()
    for row in reversed(rows):
        clear = [alphas[i] < 128 for i in row]
        pixels = [0 if c else i for i, c in zip(row, clear)] + [0]
        xor_row = bytes((pixels[x] << 4) | pixels[x + 1] for x in range(0, size, 2))
        xor += xor_row + bytes(xor_stride - len(xor_row))
        bits = bytearray(and_stride)
        for x, c in enumerate(clear):
            if c:
                bits[x // 8] |= 0x80 >> (x % 8)
        and_mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(and_mask),
                         0, 0, 16, 0)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return header + colours + bytes(xor) + bytes(and_mask)


def png_to_ico(png_path):
    """Returns the bytes of an .ico holding the PNG at full size and at half size."""
    width, height, palette, alphas, rows = read_palette_png(png_path)
    if width != height or len(palette) > 16:
        raise ValueError(f"{png_path}: expected a square image of at most 16 colours")
    palette = palette + [(0, 0, 0)] * (16 - len(palette))
    alphas = alphas + [255] * (16 - len(alphas))
    half = [row[::2] for row in rows[::2]]
    entries = [_bitmap_entry(image, palette, alphas) for image in (rows, half)]
    directory = struct.pack("<HHH", 0, 1, len(entries))
    offset = len(directory) + 16 * len(entries)
    for image, entry in zip((rows, half), entries):
        side = len(image) % 256  # 0 stands for 256
        directory += struct.pack("<BBBBHHII", side, side, 16, 0, 1, 4, len(entry), offset)
        offset += len(entry)
    return directory + b"".join(entries)
