// The Tafelansicht's recorded figure drawn on a <canvas>, antialiased, as the desktop's
// painter draws the same operations: coordinates in CSS pixels, scaled to the device
// pixel ratio; patterns of parallel lines at 45 degrees that continue from one area to the
// next; flat line ends, mitred corners on a short line and flat joins on a long one (a
// sampled curve); text in the sans-serif canvas font at its anchor.
'use strict';

const StabplotFigure = (() => {
  const kFont = "'Stabplot Liberation Sans', 'Liberation Sans', Arimo, Arial, sans-serif";
  const kMitredPoints = 16;
  // TFigureFill, TFigureDash and TFigureAnchor, in their order.
  const kSolid = 0, kHatched = 1, kBackHatched = 2;
  const kDashes = [null, [4, 2.5], [1, 1.5]];  // in line widths

  function css(color) {
    return 'rgb(' + (color & 0xff) + ',' + ((color >>> 8) & 0xff) + ',' + ((color >>> 16) & 0xff) + ')';
  }

  // The lines of a pattern over the rectangle, cut at its edges, added to the path begun.
  function hatchLines(ctx, x0, y0, x1, y1, fill, spacing) {
    const step = Math.max(spacing, 1);
    if (fill !== kBackHatched)
      for (let c = Math.ceil((x0 + y0) / step) * step; c <= x1 + y1; c += step) {
        const from = Math.max(x0, c - y1), to = Math.min(x1, c - y0);
        if (from < to) { ctx.moveTo(from, c - from); ctx.lineTo(to, c - to); }
      }
    if (fill !== kHatched)
      for (let c = Math.ceil((x0 - y1) / step) * step; c <= x1 - y0; c += step) {
        const from = Math.max(x0, c + y0), to = Math.min(x1, c + y1);
        if (from < to) { ctx.moveTo(from, from - c); ctx.lineTo(to, to - c); }
      }
  }

  function strokeHatch(ctx, color, lineWidth) {
    ctx.strokeStyle = css(color);
    ctx.lineWidth = lineWidth;
    ctx.lineCap = 'butt';
    ctx.setLineDash([]);
    ctx.stroke();
  }

  // A pattern's lines as a tile repeated from the origin, in device pixels: filled areas
  // with it continue one pattern, as the desktop's do, at the cost of one fill each (a
  // stroke of the lines of every column of a histogram costs a frame's time). The tile is a
  // whole number of device pixels, so that the lines' spacing is within half a pixel of the
  // figure's.
  const tiles = new Map();
  function tile(ctx, color, fill, spacing, lineWidth, ratio) {
    const key = [color, fill, spacing, lineWidth, ratio].join(' ');
    let pattern = tiles.get(key);
    if (pattern) return pattern;
    const size = Math.max(2, Math.round(Math.max(spacing, 1) * ratio));
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = size;
    const t = canvas.getContext('2d');
    t.beginPath();
    // Rising lines x + y = c and falling ones x − y = c, c a multiple of the tile, through
    // the tile and its neighbours' corners.
    for (let c = -size; c <= 2 * size; c += size) {
      if (fill !== kBackHatched) { t.moveTo(c + size, -size); t.lineTo(c - 2 * size, 2 * size); }
      if (fill !== kHatched) { t.moveTo(c - size, -size); t.lineTo(c + 2 * size, 2 * size); }
    }
    t.strokeStyle = css(color);
    t.lineWidth = lineWidth * ratio;
    t.lineCap = 'butt';
    t.stroke();
    pattern = ctx.createPattern(canvas, 'repeat');
    pattern.setTransform(new DOMMatrix().scale(1 / ratio));
    if (tiles.size > 64) tiles.clear();
    tiles.set(key, pattern);
    return pattern;
  }

  function path(ctx, points) {
    ctx.beginPath();
    ctx.moveTo(points[0], points[1]);
    for (let i = 2; i < points.length; i += 2) ctx.lineTo(points[i], points[i + 1]);
  }

  function text(ctx, x, y, value, pixels, bold, color, anchor) {
    ctx.font = (bold ? 'bold ' : '') + Math.max(1, Math.round(pixels)) + 'px ' + kFont;
    const metrics = ctx.measureText(value);
    const ascent = metrics.fontBoundingBoxAscent, descent = metrics.fontBoundingBoxDescent;
    const width = metrics.width;
    // TopLeft, TopCenter, TopRight, MiddleLeft, MiddleRight, BottomLeft, BottomCenter
    const shift = [0, width / 2, width, 0, width, 0, width / 2][anchor];
    const baseline = anchor <= 2 ? y + ascent : anchor <= 4 ? y + (ascent - descent) / 2 : y - descent;
    ctx.fillStyle = css(color);
    ctx.fillText(value, x - shift, baseline);
  }

  // Draws the operations on the canvas, whose bitmap is made width × height CSS pixels at
  // the ratio.
  function draw(canvas, ops, width, height, ratio) {
    const pw = Math.max(1, Math.round(width * ratio)), ph = Math.max(1, Math.round(height * ratio));
    if (canvas.width !== pw) canvas.width = pw;
    if (canvas.height !== ph) canvas.height = ph;
    const ctx = canvas.getContext('2d');
    ctx.setTransform(pw / width, 0, 0, ph / height, 0, 0);
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    ctx.lineJoin = 'miter';
    for (const op of ops) {
      switch (op[0]) {
        case 'rect': {
          const [, x, y, w, h, color, fill, spacing, lineWidth] = op;
          if (w <= 0 || h <= 0) break;
          if (fill === kSolid) {
            ctx.fillStyle = css(color);
            ctx.fillRect(x, y, w, h);
          } else {
            ctx.fillStyle = tile(ctx, color, fill, spacing, lineWidth, pw / width);
            ctx.fillRect(x, y, w, h);
          }
          break;
        }
        case 'polygon': {
          const [, points, color, fill, spacing, lineWidth] = op;
          if (points.length < 6) break;
          path(ctx, points);
          ctx.closePath();
          if (fill === kSolid) {
            ctx.fillStyle = css(color);
            ctx.fill();
            break;
          }
          let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
          for (let i = 0; i < points.length; i += 2) {
            x0 = Math.min(x0, points[i]); x1 = Math.max(x1, points[i]);
            y0 = Math.min(y0, points[i + 1]); y1 = Math.max(y1, points[i + 1]);
          }
          ctx.save();
          ctx.clip();
          ctx.beginPath();
          hatchLines(ctx, x0, y0, x1, y1, fill, spacing);
          strokeHatch(ctx, color, lineWidth);
          ctx.restore();
          break;
        }
        case 'polyline': {
          const [, points, color, lineWidth, dash] = op;
          if (points.length < 4) break;
          path(ctx, points);
          ctx.strokeStyle = css(color);
          ctx.lineWidth = lineWidth;
          ctx.lineCap = 'butt';
          ctx.lineJoin = points.length / 2 <= kMitredPoints ? 'miter' : 'bevel';
          ctx.setLineDash(kDashes[dash] ? kDashes[dash].map((d) => d * lineWidth) : []);
          ctx.stroke();
          break;
        }
        case 'dot': {
          const [, x, y, radius, color] = op;
          ctx.beginPath();
          ctx.arc(x, y, radius, 0, 2 * Math.PI);
          ctx.fillStyle = css(color);
          ctx.fill();
          break;
        }
        case 'text':
          text(ctx, op[1], op[2], op[3], op[4], op[5], op[6], op[7]);
          break;
      }
    }
    ctx.setLineDash([]);
  }

  return { draw };
})();
