// The chart's recorded canvas calls drawn on a <canvas> as the desktop's bitmap canvas
// draws them. Where each line, area and label cell falls in device pixels is the library's
// one rule (the module's devicePixels, the desktop's own): this file only fills those
// pixels, each whole, never blended, and writes each label inside its cell and nowhere
// else, on white, in the page's font at the ratio's size.
'use strict';

const StabplotRaster = (() => {
  // The canvas font: Liberation Sans, embedded in the page (style.css), at the library's
  // size and line.
  const kFont = "'Stabplot Liberation Sans', 'Liberation Sans', Arimo, Arial, sans-serif";
  let kFontPixels = 11, kFontAscent = 10;
  let library = null;

  // The module, whose font (its size and ascent in CSS pixels) and device pixels are used.
  function useLibrary(module) {
    library = module;
    kFontPixels = module.fontPixels;
    kFontAscent = module.fontAscent;
  }
  const kWindowTextFlag = 0x80000000;

  // A TColor (0x00BBGGRR, or a system colour with the top bit) as CSS.
  function cssColor(color) {
    if (color >= kWindowTextFlag) return '#000000';  // the window text of the default palette
    const r = color & 0xff, g = (color >>> 8) & 0xff, b = (color >>> 16) & 0xff;
    return 'rgb(' + r + ',' + g + ',' + b + ')';
  }

  const kKinds = { penColor: 0, penWidth: 1, moveTo: 2, lineTo: 3, rectangle: 4, textOut: 5 };

  // The operations as the module reads them: per operation its kind and four numbers.
  function opNumbers(ops) {
    const numbers = new Float64Array(ops.length * 5);
    let at = 0;
    for (const op of ops) {
      const kind = kKinds[op[0]];
      numbers[at] = kind === undefined ? -1 : kind;
      if (kind === 5) {
        numbers[at + 1] = op[1];
        numbers[at + 2] = op[2];
        numbers[at + 3] = op[4];
      } else {
        for (let k = 1; k < op.length && k <= 4; ++k) numbers[at + k] = op[k];
      }
      at += 5;
    }
    return numbers;
  }

  // The device pixels of the operations, kept per operations array for its last size and
  // ratio, as the marks over the chart redraw it often.
  const kept = new WeakMap();
  function devicePixels(ops, width, height, ratio) {
    const known = kept.get(ops);
    if (known && known.width === width && known.height === height && known.ratio === ratio) return known.pixels;
    const pixels = library.devicePixels(opNumbers(ops), width, height, ratio);
    kept.set(ops, { width, height, ratio, pixels });
    return pixels;
  }

  // The labels, in order, of the operations.
  function texts(ops) {
    const result = [];
    for (const op of ops) if (op[0] === 'textOut') result.push(op[3]);
    return result;
  }

  // A label in its cell: on white, each character at its whole device pixel from the
  // cell's first, as the desktop's hinted font places them, the baseline the font's
  // ascent below the cell's top; what the browser's smoothing puts beyond the cell is cut.
  function writeText(ctx, text, left, top, right, bottom, ratio) {
    ctx.fillStyle = '#ffffff';
    ctx.fillRect(left, top, right - left, bottom - top);
    ctx.save();
    ctx.beginPath();
    ctx.rect(left, top, right - left, bottom - top);
    ctx.clip();
    ctx.font = kFontPixels * ratio + 'px ' + kFont;
    ctx.fillStyle = cssColor(0x80000008);
    ctx.textBaseline = 'alphabetic';
    let at = left;
    for (const c of text) {
      ctx.fillText(c, at, top + kFontAscent * ratio);
      at += Math.round(ctx.measureText(c).width);
    }
    ctx.restore();
  }

  // Sizes the canvas's bitmap for width × height CSS pixels at the ratio, in whole device
  // pixels as the library counts them, and draws the operations on it, from a white
  // surface. Then the overlay, if given, over the drawing:
  // - marks: rectangles [left, top, right, bottom] (right and bottom not included) filled
  //   with markColor (a TColor) on the device pixels a vertical line over them covers, so
  //   that a mark over a bar covers the bar's pixels at every ratio, as the desktop's
  //   picture area paints its overlay;
  // - outline: one rectangle whose outermost logical pixels are drawn in outlineColor (CSS).
  // Gives the bitmap's size in device pixels.
  function draw(canvas, ops, width, height, ratio, overlay) {
    const pixels = devicePixels(ops, width, height, ratio);
    const pw = pixels.width, ph = pixels.height, steps = pixels.steps;
    if (canvas.width !== pw) canvas.width = pw;
    if (canvas.height !== ph) canvas.height = ph;
    // The page's tests read the pixels back, so the bitmap stays on the CPU.
    const context = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.imageSmoothingEnabled = false;
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, pw, ph);
    const labels = texts(ops);
    let color = -1;
    for (let i = 0; i + 6 <= steps.length; i += 6) {
      const left = steps[i + 2], top = steps[i + 3], right = steps[i + 4], bottom = steps[i + 5];
      if (steps[i] === 0) {
        if (steps[i + 1] !== color) {
          color = steps[i + 1];
          context.fillStyle = cssColor(color);
        }
        context.fillRect(left, top, right - left, bottom - top);
      } else {
        writeText(context, labels[steps[i + 1]] || '', left, top, right, bottom, ratio);
        color = -1;
      }
    }
    if (overlay) {
      const fill = (css, area) => {
        const [left, top, right, bottom] = area;
        if (left >= right || top >= bottom) return;
        context.fillStyle = css;
        context.fillRect(left, top, right - left, bottom - top);
      };
      const area = (x0, y0, x1, y1, acrossX, acrossY) =>
        library.deviceArea(width, height, ratio, x0, y0, x1, y1, acrossX, acrossY);
      for (const [left, top, right, bottom] of overlay.marks || [])
        fill(cssColor(overlay.markColor), area(left, top, right, bottom, true, false));
      if (overlay.outline) {
        const [left, top, right, bottom] = overlay.outline, css = overlay.outlineColor;
        fill(css, area(left, top, right, top + 1, false, true));
        fill(css, area(left, bottom - 1, right, bottom, false, true));
        fill(css, area(left, top, left + 1, bottom, true, false));
        fill(css, area(right - 1, top, right, bottom, true, false));
      }
    }
    return { width: pw, height: ph };
  }

  // Shows the canvas's bitmap 1:1 on a screen of this device pixel ratio: its CSS size is
  // its whole device pixels divided by the ratio, so that the screen does not rescale it.
  function showWhole(canvas, deviceRatio) {
    canvas.style.width = canvas.width / deviceRatio + 'px';
    canvas.style.height = canvas.height / deviceRatio + 'px';
  }

  return { draw, showWhole, useLibrary };
})();
