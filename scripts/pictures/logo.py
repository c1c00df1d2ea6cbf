"""The logo of the information dialog: the bar chart of B(10, 1/2) with the
bell curve of its normal approximation, on a soft gradient, above the word
"Stabplot"; 125 by 150 pixels, 24-bit colour.

Everything is drawn with anti-aliased edges: strokes by their distance to
the pixel centre, areas by their covered part of the pixel.
"""

import math

WIDTH, HEIGHT = 125, 150

BACKGROUND_TOP = (0xD6, 0xE6, 0xF7)
BACKGROUND_BOTTOM = (0xFF, 0xFF, 0xFF)
FRAME = (0x6E, 0x82, 0xA3)
AXES = (0x20, 0x20, 0x28)
BAR_LIGHT = (0xFF, 0x6A, 0x55)
BAR_DARK = (0xA8, 0x00, 0x00)
CURVE = (0x1E, 0x3A, 0x8A)
LETTERS = (0x1B, 0x2A, 0x4E)

# The chart: axes meet at (AXIS_X, BASELINE); bars of B(TRIALS, 1/2).
AXIS_X, BASELINE = 13.5, 100.5
AXIS_TOP, AXIS_RIGHT = 10.0, 118.0
TRIALS = 10
BAR_LEFT, BAR_PITCH, BAR_WIDTH = 21.0, 8.0, 6.0
TALLEST_BAR = 80.0

# The word: a geometric sans-serif drawn as strokes, in units of the x-height.
TEXT_BASELINE, X_HEIGHT, STROKE = 136.0, 14.0, 0.17
LETTER_GAP = 0.3


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[(0.0, 0.0, 0.0)] * width for _ in range(height)]

    def blend(self, x, y, colour, coverage):
        if coverage <= 0.0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        coverage = min(coverage, 1.0)
        old = self.pixels[y][x]
        self.pixels[y][x] = tuple(o + (c - o) * coverage for o, c in zip(old, colour))

    def fill_rect(self, left, top, right, bottom, colour_at):
        """Fills a rectangle with fractional edges; colour_at(x) gives each column's colour."""
        for y in range(max(0, math.floor(top)), min(self.height, math.ceil(bottom))):
            cover_y = min(bottom, y + 1) - max(top, y)
            for x in range(max(0, math.floor(left)), min(self.width, math.ceil(right))):
                cover_x = min(right, x + 1) - max(left, x)
                self.blend(x, y, colour_at(x + 0.5), cover_x * cover_y)

    def stroke(self, points, width, colour):
        """Draws a polyline with round ends and joins."""
        half = width / 2.0
        segments = list(zip(points, points[1:]))
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        for y in range(max(0, math.floor(min(ys) - half - 1)),
                       min(self.height, math.ceil(max(ys) + half + 1))):
            for x in range(max(0, math.floor(min(xs) - half - 1)),
                           min(self.width, math.ceil(max(xs) + half + 1))):
                d = min(_distance_to_segment(x + 0.5, y + 0.5, a, b) for a, b in segments)
                self.blend(x, y, colour, half - d + 0.5)

    def fill_polygon(self, points, colour, samples=4):
        """Fills a polygon, measuring each pixel's coverage on a samples x samples grid."""
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        for y in range(max(0, math.floor(min(ys))), min(self.height, math.ceil(max(ys)))):
            for x in range(max(0, math.floor(min(xs))), min(self.width, math.ceil(max(xs)))):
                hits = sum(_inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples, points)
                           for i in range(samples) for j in range(samples))
                self.blend(x, y, colour, hits / (samples * samples))

    def rgb_rows(self):
        return [[tuple(max(0, min(255, round(c))) for c in pixel) for pixel in row]
                for row in self.pixels]


def _distance_to_segment(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0.0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def _inside(px, py, points):
    inside = False
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def _mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def _arc(cx, cy, rx, ry, start, end, steps=24):
    """Points of an elliptic arc, angles in degrees, counter-clockwise with y up."""
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


def _glyph_strokes(letter):
    """Strokes of one letter in x-height units, y up from the baseline; and its advance."""
    bowl = _arc(0.36, 0.5, 0.36, 0.5, 0, 360, 40)
    if letter == "S":
        upper = _arc(0.40, 1.04, 0.34, 0.33, 25, 270)
        lower = _arc(0.40, 0.37, 0.37, 0.35, 90, -155)
        return [upper + lower], 0.8
    if letter == "t":
        stem = [(0.2, 1.32)] + _arc(0.42, 0.22, 0.22, 0.22, 180, 280, 8)
        return [stem, [(0.0, 1.0), (0.46, 1.0)]], 0.5
    if letter == "a":
        return [bowl, [(0.72, 1.0), (0.72, 0.0)]], 0.72
    if letter == "b":
        return [[(0.0, 1.45), (0.0, 0.0)], [(x + 0.02, y) for x, y in bowl]], 0.74
    if letter == "p":
        return [[(0.0, 1.0), (0.0, -0.45)], [(x + 0.02, y) for x, y in bowl]], 0.74
    if letter == "l":
        return [[(0.0, 1.45), (0.0, 0.0)]], 0.0
    if letter == "o":
        return [bowl], 0.72
    raise ValueError(f"no strokes for {letter!r}")


def _draw_word(canvas, word):
    letters = [_glyph_strokes(letter) for letter in word]
    total = sum(advance for _, advance in letters) + LETTER_GAP * (len(word) - 1)
    pen = (WIDTH - total * X_HEIGHT) / 2.0
    for strokes, advance in letters:
        for stroke in strokes:
            points = [(pen + x * X_HEIGHT, TEXT_BASELINE - y * X_HEIGHT) for x, y in stroke]
            canvas.stroke(points, STROKE * X_HEIGHT, LETTERS)
        pen += (advance + LETTER_GAP) * X_HEIGHT


def _binomial(k):
    return math.comb(TRIALS, k) / 2 ** TRIALS


def _draw_chart(canvas):
    peak = _binomial(TRIALS // 2)
    for k in range(TRIALS + 1):
        left = BAR_LEFT + k * BAR_PITCH
        height = TALLEST_BAR * _binomial(k) / peak

        def shade(x, left=left):
            # Lit from the left: the bar darkens towards its right edge.
            return _mix(BAR_LIGHT, BAR_DARK, (x - left) / BAR_WIDTH)

        canvas.fill_rect(left, BASELINE - height, left + BAR_WIDTH, BASELINE, shade)

    # The normal approximation with the same mean and variance, to scale.
    mean, variance = TRIALS / 2, TRIALS / 4
    curve = []
    for step in range(0, 121):
        k = -0.5 + (TRIALS + 1) * step / 120
        density = math.exp(-(k - mean) ** 2 / (2 * variance)) / math.sqrt(2 * math.pi * variance)
        x = BAR_LEFT + BAR_WIDTH / 2 + k * BAR_PITCH
        y = BASELINE - TALLEST_BAR * density / peak
        curve.append((x, y))
    canvas.stroke(curve, 1.4, CURVE)

    canvas.stroke([(AXIS_X, BASELINE), (AXIS_X, AXIS_TOP + 3)], 1.0, AXES)
    canvas.stroke([(AXIS_X, BASELINE), (AXIS_RIGHT - 3, BASELINE)], 1.0, AXES)
    canvas.fill_polygon([(AXIS_X, AXIS_TOP), (AXIS_X - 3, AXIS_TOP + 7),
                         (AXIS_X + 3, AXIS_TOP + 7)], AXES)
    canvas.fill_polygon([(AXIS_RIGHT, BASELINE), (AXIS_RIGHT - 7, BASELINE - 3),
                         (AXIS_RIGHT - 7, BASELINE + 3)], AXES)


def logo_pixels():
    """The logo as rows of (r, g, b) tuples."""
    canvas = Canvas(WIDTH, HEIGHT)
    for y in range(HEIGHT):
        colour = _mix(BACKGROUND_TOP, BACKGROUND_BOTTOM, y / (HEIGHT - 1))
        canvas.pixels[y] = [colour] * WIDTH
    _draw_chart(canvas)
    _draw_word(canvas, "Stabplot")
    frame = [(0.5, 0.5), (WIDTH - 0.5, 0.5), (WIDTH - 0.5, HEIGHT - 0.5),
             (0.5, HEIGHT - 0.5), (0.5, 0.5)]
    canvas.stroke(frame, 1.0, FRAME)
    return canvas.rgb_rows()
