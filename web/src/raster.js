// The chart's recorded canvas calls drawn on a <canvas> the way the desktop's bitmap canvas
// draws them, so that bars, axes, ticks and arrow heads land on the same device pixels:
// - every pixel is written whole, never blended (no antialiasing);
// - a line covers its band: one pixel across for width 1, a band that wide for a wider
//   pen, centred on the line (the extra pixel of an even width to the right or below),
//   both end points included; a line of no length is a run of the pen's width;
// - a rectangle fills the pixels from (x1, y1) up to but not including (x2, y2) with the
//   white brush and outlines them with the pen, through their outermost pixels;
// - a text is written on a white cell as wide as its advance and as high as the font's
//   line, its top-left corner at (x, y), in black and white pixels, not antialiased;
// - at a device pixel ratio r, a logical coordinate becomes the first device pixel whose
//   centre lies at or after it, and a filled area runs from edge to edge; across a
//   horizontal or vertical line, though, a line w pixels wide is round(w × r) device pixels
//   thick (halves up, at least 1) from the edge of its first pixel; a slanted line covers
//   the device pixels whose centres lie in its band.
'use strict';

const StabplotRaster = (() => {
  // The canvas font: Liberation Sans, embedded in the page (style.css), at the library's
  // size and line (useFont).
  const kFont = "'Stabplot Liberation Sans', 'Liberation Sans', Arimo, Arial, sans-serif";
  let kFontPixels = 11, kFontAscent = 10, kFontLine = 12;

  // The font's size, ascent and line height in CSS pixels, as the library gives them.
  function useFont(pixels, ascent, line) {
    kFontPixels = pixels;
    kFontAscent = ascent;
    kFontLine = line;
  }
  const kWindowTextFlag = 0x80000000;

  // A TColor (0x00BBGGRR, or a system colour with the top bit) as CSS.
  function cssColor(color) {
    if (color >= kWindowTextFlag) return '#000000';  // the window text of the default palette
    const r = color & 0xff, g = (color >>> 8) & 0xff, b = (color >>> 16) & 0xff;
    return 'rgb(' + r + ',' + g + ',' + b + ')';
  }

  // The device column or row where logical pixel `logical` begins: the first whose centre
  // lies in it; the far edge of the area is the bitmap's edge.
  function physicalEdge(logical, logicalExtent, physicalExtent, ratio) {
    if (ratio === 1) return logical;
    if (logical >= logicalExtent) return physicalExtent;
    return Math.ceil(logical * ratio - 0.5);
  }

  class Surface {
    constructor(context, width, height, ratio) {
      this.ctx = context;
      this.width = width;
      this.height = height;
      this.ratio = ratio;
      this.pw = context.canvas.width;
      this.ph = context.canvas.height;
      this.penColor = 0;
      this.penWidth = 1;
      this.x = 0;
      this.y = 0;
      this.textCache = new Map();
    }

    // Fills the logical pixels from (x0, y0) up to but not including (x1, y1); along an axis
    // marked as across a line, as thick as the line's width.
    fill(x0, y0, x1, y1, css, acrossX = false, acrossY = false) {
      if (x0 >= x1 || y0 >= y1) return;
      const [px0, px1] = this.span(x0, x1, this.width, this.pw, acrossX);
      const [py0, py1] = this.span(y0, y1, this.height, this.ph, acrossY);
      if (px0 >= px1 || py0 >= py1) return;
      this.ctx.fillStyle = css;
      this.ctx.fillRect(px0, py0, px1 - px0, py1 - py0);
    }

    // The device pixels of one axis that the logical ones from `from` to `to` cover. Across a
    // line, as many as its width times the ratio (halves up, at least one) from the edge of
    // its first pixel, wherever it lies, so that equal bars are equally wide; elsewhere from
    // edge to edge.
    span(from, to, extent, physicalExtent, across) {
      const r = this.ratio;
      let begin, end;
      if (across) {
        begin = physicalEdge(from, extent, physicalExtent, r);
        end = begin + (r === 1 ? to - from : Math.max(1, Math.floor((to - from) * r + 0.5)));
      } else {
        from = Math.min(Math.max(from, 0), extent);
        to = Math.min(Math.max(to, 0), extent);
        begin = physicalEdge(from, extent, physicalExtent, r);
        end = physicalEdge(to, extent, physicalExtent, r);
      }
      const clamp = (v) => Math.min(Math.max(v, 0), physicalExtent);
      return [clamp(begin), clamp(end)];
    }

    line(fx, fy, tx, ty) {
      const css = cssColor(this.penColor);
      const width = Math.max(this.penWidth, 1);
      const before = Math.floor((width - 1) / 2), after = width - 1 - before;
      if (fx === tx && fy === ty) {
        this.fill(fx - before, fy, fx + after + 1, fy + 1, css, true, true);
        return;
      }
      if (fx === tx) {
        this.fill(fx - before, Math.min(fy, ty), fx + after + 1, Math.max(fy, ty) + 1, css, true, false);
        return;
      }
      if (fy === ty) {
        this.fill(Math.min(fx, tx), fy - before, Math.max(fx, tx) + 1, fy + after + 1, css, false, true);
        return;
      }
      const dx = tx - fx, dy = ty - fy;
      if (width === 1 && Math.abs(dx) === Math.abs(dy) && this.ratio === 1) {
        const sx = Math.sign(dx), sy = Math.sign(dy);
        this.ctx.fillStyle = css;
        for (let i = 0; i <= Math.abs(dx); ++i) this.ctx.fillRect(fx + i * sx, fy + i * sy, 1, 1);
        return;
      }
      this.band(fx, fy, tx, ty, width, css);
    }

    // A slanted line as its band: between the pixels' centres, lengthened by half a pixel
    // at each end, `width` wide, flat at both ends; the device pixels whose centres lie in
    // it are set.
    band(fx, fy, tx, ty, width, css) {
      const r = this.ratio;
      const ax = fx + 0.5, ay = fy + 0.5, bx = tx + 0.5, by = ty + 0.5;
      const length = Math.hypot(bx - ax, by - ay);
      const ux = (bx - ax) / length, uy = (by - ay) / length;  // along
      const vx = -uy, vy = ux;                                 // across
      const sx = ax - ux / 2, sy = ay - uy / 2;
      const total = length + 1, half = width / 2;
      const left = Math.floor((Math.min(ax, bx) - width - 1) * r), right = Math.ceil((Math.max(ax, bx) + width + 1) * r);
      const top = Math.floor((Math.min(ay, by) - width - 1) * r), bottom = Math.ceil((Math.max(ay, by) + width + 1) * r);
      this.ctx.fillStyle = css;
      for (let py = Math.max(top, 0); py < Math.min(bottom, this.ph); ++py) {
        for (let px = Math.max(left, 0); px < Math.min(right, this.pw); ++px) {
          const cx = (px + 0.5) / r - sx, cy = (py + 0.5) / r - sy;
          const along = cx * ux + cy * uy, across = cx * vx + cy * vy;
          if (along >= 0 && along < total && across >= -half && across < half) this.ctx.fillRect(px, py, 1, 1);
        }
      }
    }

    rectangle(x1, y1, x2, y2) {
      const left = Math.min(x1, x2), right = Math.max(x1, x2);
      const top = Math.min(y1, y2), bottom = Math.max(y1, y2);
      if (left === right || top === bottom) return;
      this.fill(left, top, right, bottom, '#ffffff');
      const corners = [[left, top], [right - 1, top], [right - 1, bottom - 1], [left, bottom - 1]];
      for (let i = 0; i < 4; ++i) {
        const [fx, fy] = corners[i], [tx, ty] = corners[(i + 1) % 4];
        this.line(fx, fy, tx, ty);
      }
    }

    // A label as the desktop's bitmap canvas writes it: on a white cell as wide as the text's
    // advance and as high as the font's line (both from the library, as the desktop
    // measures the font), from the cell's first device pixel, the baseline the font's ascent
    // below its top, at the ratio's size, each pixel black or white as the desktop's font
    // is not antialiased: a pixel the glyph covers at least half is black.
    text(x, y, text, advance) {
      const ctx = this.ctx, r = this.ratio;
      this.x = x + advance;
      this.y = y;
      if (advance <= 0) return;
      const px = physicalEdge(x, this.width, this.pw, r), py = physicalEdge(y, this.height, this.ph, r);
      const w = Math.min(Math.ceil(advance * r), this.pw - px), h = Math.min(Math.ceil(kFontLine * r), this.ph - py);
      if (w <= 0 || h <= 0) return;
      ctx.fillStyle = '#ffffff';
      ctx.fillRect(px, py, w, h);
      ctx.font = kFontPixels * r + 'px ' + kFont;
      ctx.fillStyle = cssColor(0x80000008);
      ctx.textBaseline = 'alphabetic';
      // Each character at its whole device pixel, as the desktop's hinted font places them.
      let at = px;
      for (const c of text) {
        ctx.fillText(c, at, py + kFontAscent * r);
        at += Math.round(ctx.measureText(c).width);
      }
    }

    run(ops) {
      for (const op of ops) {
        switch (op[0]) {
          case 'penColor': this.penColor = op[1]; break;
          case 'penWidth': this.penWidth = Math.max(op[1], 1); break;
          case 'moveTo': this.x = op[1]; this.y = op[2]; break;
          case 'lineTo': this.line(this.x, this.y, op[1], op[2]); this.x = op[1]; this.y = op[2]; break;
          case 'rectangle': this.rectangle(op[1], op[2], op[3], op[4]); break;
          case 'textOut': this.text(op[1], op[2], op[3], op[4]); break;
        }
      }
    }
  }

  // Sizes the canvas's bitmap for width × height CSS pixels at the ratio and draws the
  // operations on it, from a white surface. Then the overlay, if given, over the drawing:
  // - marks: rectangles [left, top, right, bottom] (right and bottom not included) filled
  //   with markColor (a TColor) on the device pixels a vertical line over them covers, so
  //   that a mark over a bar covers the bar's pixels at every ratio, as the desktop's
  //   picture area paints its overlay;
  // - outline: one rectangle whose outermost logical pixels are drawn in outlineColor (CSS).
  function draw(canvas, ops, width, height, ratio, overlay) {
    const pw = Math.round(width * ratio), ph = Math.round(height * ratio);
    if (canvas.width !== pw) canvas.width = pw;
    if (canvas.height !== ph) canvas.height = ph;
    // The labels' pixels are read back to drop their antialiasing, so the bitmap stays on
    // the CPU.
    const context = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.imageSmoothingEnabled = false;
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, pw, ph);
    const surface = new Surface(context, width, height, ratio);
    surface.run(ops);
    if (!overlay) return;
    for (const [left, top, right, bottom] of overlay.marks || [])
      surface.fill(left, top, right, bottom, cssColor(overlay.markColor), true, false);
    if (overlay.outline) {
      const [left, top, right, bottom] = overlay.outline, css = overlay.outlineColor;
      surface.fill(left, top, right, top + 1, css, false, true);
      surface.fill(left, bottom - 1, right, bottom, css, false, true);
      surface.fill(left, top, left + 1, bottom, css, true, false);
      surface.fill(right - 1, top, right, bottom, css, true, false);
    }
  }

  return { draw, physicalEdge, useFont };
})();
