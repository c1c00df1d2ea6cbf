#!/usr/bin/env python3
"""Writes the program's pictures into resources/: the button glyphs, the
window icon (XPM, and the same as PNG), the desktop's icon in the hicolor
theme's layout (SVG and PNG in every size, transparent outside the drawing)
and the logo.

    python3 scripts/pictures/make_pictures.py [--preview DIR]

With --preview it also writes each picture enlarged as PNG into DIR, for
looking at them; the glyphs' transparent olive shows as button face.
Runs with the Python 3 standard library alone and gives the same files on
every run.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from glyphs import GLYPHS, glyph_bitmap  # noqa: E402
from icon import CLEAR, DESKTOP_SIZES, desktop_icon_codes, icon_codes  # noqa: E402
from imagefiles import (codes_to_rgb, enlarge, render, write_png,  # noqa: E402
                        write_png_rgba, write_svg, write_xpm)
from logo import logo_pixels  # noqa: E402

PREVIEW_SCALE = 8
BUTTON_FACE = (0xEF, 0xEF, 0xEF)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", metavar="DIR",
                        help="also write enlarged copies of the pictures into DIR")
    args = parser.parse_args()

    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    resources = os.path.normpath(os.path.join(root, "resources"))
    for folder in ("glyphs", "icons", "images"):
        os.makedirs(os.path.join(resources, folder), exist_ok=True)

    pictures = {}
    for name in GLYPHS:
        codes = glyph_bitmap(name)
        write_xpm(os.path.join(resources, "glyphs", f"{name}.xpm"), name, codes)
        pictures[name] = [[BUTTON_FACE if code == "." else rgb
                           for code, rgb in zip(row, rgb_row)]
                          for row, rgb_row in zip(codes, codes_to_rgb(codes))]

    icon = icon_codes()
    write_xpm(os.path.join(resources, "icons", "stabplot.xpm"), "stabplot", icon)
    write_png(os.path.join(resources, "icons", "stabplot.png"), codes_to_rgb(icon))
    pictures["stabplot"] = codes_to_rgb(icon)

    hicolor = os.path.join(resources, "icons", "hicolor")
    desktop = desktop_icon_codes()
    scalable = os.path.join(hicolor, "scalable", "apps")
    os.makedirs(scalable, exist_ok=True)
    write_svg(os.path.join(scalable, "stabplot.svg"), desktop, CLEAR)
    for size in DESKTOP_SIZES:
        folder = os.path.join(hicolor, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        write_png_rgba(os.path.join(folder, "stabplot.png"), render(desktop, size, CLEAR))

    logo = logo_pixels()
    write_png(os.path.join(resources, "images", "logo.png"), logo)

    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        for name, pixels in pictures.items():
            write_png(os.path.join(args.preview, f"{name}.png"),
                      enlarge(pixels, PREVIEW_SCALE))
        write_png(os.path.join(args.preview, "logo.png"), enlarge(logo, 4))


if __name__ == "__main__":
    main()
