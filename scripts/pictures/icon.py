"""The program's icon: black arrowed axes and seven red bars, rising and
falling symmetrically, on white; 32 by 32 pixels, opaque."""

SIZE = 32
AXIS_X = 4     # column of the value axis
AXIS_Y = 28    # row of the count axis
BAR_LEFT = 7   # left column of the first bar
BAR_WIDTH = 2
BAR_STEP = 3
BAR_HEIGHTS = (4, 10, 17, 21, 17, 10, 4)


def icon_codes():
    """The icon as rows of colour letters (see imagefiles.VGA_COLOURS)."""
    codes = [["w"] * SIZE for _ in range(SIZE)]
    for y in range(2, AXIS_Y + 1):
        codes[y][AXIS_X] = "k"
    for x in range(AXIS_X, SIZE - 2):
        codes[AXIS_Y][x] = "k"
    # Arrow heads, two pixels deep, at the top of the value axis and at the
    # right end of the count axis.
    for depth in (1, 2):
        codes[2 + depth][AXIS_X - depth] = "k"
        codes[2 + depth][AXIS_X + depth] = "k"
        codes[AXIS_Y - depth][SIZE - 3 - depth] = "k"
        codes[AXIS_Y + depth][SIZE - 3 - depth] = "k"
    for index, height in enumerate(BAR_HEIGHTS):
        left = BAR_LEFT + index * BAR_STEP
        for y in range(AXIS_Y - height, AXIS_Y):
            for x in range(left, left + BAR_WIDTH):
                codes[y][x] = "r"
    return codes


# The desktop's icon is the same drawing on a sheet of white that leaves the
# outermost ring of pixels clear, so that the icon theme's pictures are
# transparent outside the drawing. CLEAR marks a transparent pixel.
CLEAR = " "
SHEET_MARGIN = 1
DESKTOP_SIZES = (16, 24, 32, 48, 64, 128, 256)


def desktop_icon_codes():
    """The icon with CLEAR outside the white sheet."""
    codes = icon_codes()
    last = SIZE - 1 - SHEET_MARGIN
    for y, row in enumerate(codes):
        for x in range(SIZE):
            if not (SHEET_MARGIN <= x <= last and SHEET_MARGIN <= y <= last):
                if row[x] != "w":
                    raise ValueError(f"the drawing reaches the margin at ({x}, {y})")
                row[x] = CLEAR
    return codes
