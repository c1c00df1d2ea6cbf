"""The 16 classic VGA colours, and writers for XPM and PNG files.

A picture is a list of rows; each row is a list of (r, g, b) tuples.
Both writers produce the same bytes for the same picture on every run.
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
    height, width = len(pixels), len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter type None for every row
        for r, g, b in row:
            raw += bytes((r, g, b))

    def chunk(kind, data):
        crc = zlib.crc32(kind + data) & 0xFFFFFFFF
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        out.write(chunk(b"IEND", b""))


def enlarge(pixels, factor):
    """Scales a picture up by a whole factor, each pixel becoming a square block."""
    return [[pixel for pixel in row for _ in range(factor)]
            for row in pixels for _ in range(factor)]
