"""The 16 classic VGA colours, writers for XPM, PNG and SVG files, and a
scaler for the icon theme's sizes.

A picture is a list of rows; each row is a list of (r, g, b) tuples.
Every writer produces the same bytes for the same picture on every run.
"""

import struct
import zlib

# One letter per colour: the letters are the pixel codes of the drawings
# and of the XPM files. Olive is the transparent colour of the glyphs.
VGA_COLOURS = {
    "k": (0x00, 0x00, 0x00),  # black
    "m": (0x80, 0x00, 0x00),  # maroon
    "g": (0x00, 0x80, 0x00),  # green
    ".": (0x80, 0x80, 0x00),  # olive
    "n": (0x00, 0x00, 0x80),  # navy
    "p": (0x80, 0x00, 0x80),  # purple
    "t": (0x00, 0x80, 0x80),  # teal
    "s": (0xC0, 0xC0, 0xC0),  # silver
    "e": (0x80, 0x80, 0x80),  # grey
    "r": (0xFF, 0x00, 0x00),  # red
    "l": (0x00, 0xFF, 0x00),  # lime
    "y": (0xFF, 0xFF, 0x00),  # yellow
    "b": (0x00, 0x00, 0xFF),  # blue
    "f": (0xFF, 0x00, 0xFF),  # fuchsia
    "a": (0x00, 0xFF, 0xFF),  # aqua
    "w": (0xFF, 0xFF, 0xFF),  # white
}


def parse_drawing(text):
    """Turns a drawing (one line of colour letters per pixel row) into rows of codes."""
    rows = [line.strip() for line in text.strip().splitlines()]
    width = len(rows[0])
    for row in rows:
        if len(row) != width:
            raise ValueError(f"row {row!r} is not {width} pixels wide")
        for code in row:
            if code not in VGA_COLOURS:
                raise ValueError(f"unknown colour letter {code!r} in {row!r}")
    return [list(row) for row in rows]


def write_xpm(path, name, codes):
    """Writes rows of colour letters as an XPM file, declaring the colours it uses."""
    used = [code for code in VGA_COLOURS if any(code in row for row in codes)]
    lines = [f"{len(codes[0])} {len(codes)} {len(used)} 1"]
    lines += ["%s c #%02X%02X%02X" % (code, *VGA_COLOURS[code]) for code in used]
    lines += ["".join(row) for row in codes]
    body = ",\n".join(f'"{line}"' for line in lines)
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write(f"/* XPM */\nstatic const char *const {name}_xpm[] = {{\n{body}\n}};\n")


def codes_to_rgb(codes):
    return [[VGA_COLOURS[code] for code in row] for row in codes]


def write_png(path, pixels):
    """Writes an opaque 8-bit RGB PNG (colour type 2, no alpha)."""
    _write_png(path, pixels, 2)


def _write_png(path, pixels, colour_type):
    height, width = len(pixels), len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter type None for every row
        for pixel in row:
            raw += bytes(pixel)

    def chunk(kind, data):
        crc = zlib.crc32(kind + data) & 0xFFFFFFFF
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)

    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        out.write(chunk(b"IEND", b""))


def write_png_rgba(path, pixels):
    """Writes an 8-bit RGBA PNG (colour type 6); each pixel is (r, g, b, a)."""
    _write_png(path, pixels, 6)


def _coverage(source, target):
    """For each of target pixels along one side, the (source pixel, share) pairs
    of the source pixels it covers when source pixels are spread over target:
    the shares of one target pixel add up to one."""
    weights = []
    for t in range(target):
        # Target pixel t spans [t, t + 1) of target units, that is
        # [t * source, (t + 1) * source) in units of 1 / target source pixel.
        start, end = t * source, (t + 1) * source
        pairs = []
        s = start // target
        while s * target < end:
            overlap = min(end, (s + 1) * target) - max(start, s * target)
            if overlap > 0:
                pairs.append((s, overlap / source))
            s += 1
        weights.append(pairs)
    return weights


def render(codes, size, clear):
    """Scales rows of colour letters to size by size RGBA pixels: each pixel is
    the area-weighted mean of the drawing's pixels under it (a box filter),
    with the colours weighted by their opacity; clear marks a transparent pixel.
    Exact for any size, so the pictures come out the same on every run."""
    height, width = len(codes), len(codes[0])
    across, down = _coverage(width, size), _coverage(height, size)
    pixels = []
    for row_pairs in down:
        row = []
        for column_pairs in across:
            alpha = red = green = blue = 0.0
            for y, wy in row_pairs:
                for x, wx in column_pairs:
                    code = codes[y][x]
                    if code == clear:
                        continue
                    w = wx * wy
                    r, g, b = VGA_COLOURS[code]
                    alpha += w
                    red += w * r
                    green += w * g
                    blue += w * b
            if alpha <= 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(red / alpha), round(green / alpha),
                            round(blue / alpha), round(alpha * 255)))
        pixels.append(row)
    return pixels


def write_svg(path, codes, clear):
    """Writes rows of colour letters as an SVG of squares, one unit per pixel:
    the picture in any size, crisp. Each row's runs of one colour are merged
    into one rectangle, and runs that repeat in the rows below into one."""
    height, width = len(codes), len(codes[0])
    runs = []  # (x, y, width, height, code), in the order of their top rows
    open_runs = {}  # (x, width, code) -> index in runs, for runs reaching the row above
    for y, row in enumerate(codes):
        row_runs = []
        x = 0
        while x < width:
            end = x
            while end < width and row[end] == row[x]:
                end += 1
            if row[x] != clear:
                row_runs.append((x, end - x, row[x]))
            x = end
        still_open = {}
        for key in row_runs:
            if key in open_runs:
                index = open_runs[key]
                rx, ry, rw, rh, code = runs[index]
                runs[index] = (rx, ry, rw, rh + 1, code)
            else:
                index = len(runs)
                runs.append((key[0], y, key[1], 1, key[2]))
            still_open[key] = index
        open_runs = still_open
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}"'
        f' viewBox="0 0 {width} {height}" shape-rendering="crispEdges">',
    ]
    for x, y, w, h, code in runs:
        lines.append('  <rect x="%d" y="%d" width="%d" height="%d" fill="#%02X%02X%02X"/>'
                     % (x, y, w, h, *VGA_COLOURS[code]))
    lines.append("</svg>")
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


def enlarge(pixels, factor):
    """Scales a picture up by a whole factor, each pixel becoming a square block."""
    return [[pixel for pixel in row for _ in range(factor)]
            for row in pixels for _ in range(factor)]
