// The chart's canvas in a page against the exporter's bitmap at the same ratio, in every
// engine: the comparison runs in the page, where the canvas's pixels are.
//
// The canvas's device pixels are equal to the exporter's outside the labels' cells, which
// are the exporter's cells. Inside them the page writes the same font, Liberation Sans
// embedded, each character at the desktop's whole pixel; but the browser antialiases its
// glyphs and cannot use the font's hinting, which the desktop's black-and-white glyphs
// follow, so the cells are compared by shape: every pixel the page inks more than half lies
// within one device pixel of the exporter's ink, and every pixel of that ink has a pixel
// the page touched (at least a tenth dark) within one device pixel. A wrong character, size
// or position moves ink two pixels or more.

// In the page, with the exporter's PNG in base64 and the ratio: what the comparison found.
export const chartAgainstPng = async ([data, r]) => {
  const canvas = document.getElementById('imBild');
  const image = new Image();
  image.src = 'data:image/png;base64,' + data;
  await image.decode();
  const reference = document.createElement('canvas');
  reference.width = image.naturalWidth;
  reference.height = image.naturalHeight;
  const rc = reference.getContext('2d');
  rc.drawImage(image, 0, 0);
  const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const expected = rc.getImageData(0, 0, reference.width, reference.height).data;
  const width = canvas.width;
  // The label cells in device pixels, as the exporter places them: from the first
  // device pixel of the cell's corner, its advance and the line's height times r.
  const edge = (v) => (r === 1 ? v : Math.ceil(v * r - 0.5));
  const cells = window.stabplot.ops().filter((op) => op[0] === 'textOut' && op[4] > 0)
    .map((op) => ({ text: op[3], x0: edge(op[1]), y0: edge(op[2]), x1: edge(op[1]) + Math.ceil(op[4] * r), y1: edge(op[2]) + Math.ceil(12 * r) }));
  const inCell = (x, y) => cells.find((c) => x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1);
  const darkness = (pixels, x, y) => 765 - pixels[(y * width + x) * 4] - pixels[(y * width + x) * 4 + 1] - pixels[(y * width + x) * 4 + 2];
  let differing = 0, compared = 0, first = null;
  for (let y = 0; y < canvas.height; ++y) {
    for (let x = 0; x < width; ++x) {
      if (inCell(x, y)) continue;
      const i = (y * width + x) * 4;
      ++compared;
      if (shown[i] !== expected[i] || shown[i + 1] !== expected[i + 1] || shown[i + 2] !== expected[i + 2]) {
        ++differing;
        first ??= { x, y, shown: [...shown.slice(i, i + 3)], expected: [...expected.slice(i, i + 3)] };
      }
    }
  }
  // Within one device pixel, inside the cell, a pixel of `pixels` at least this dark.
  const near = (cell, pixels, x, y, dark) => {
    for (let dy = -1; dy <= 1; ++dy)
      for (let dx = -1; dx <= 1; ++dx) {
        const u = x + dx, v = y + dy;
        if (u >= cell.x0 && u < cell.x1 && v >= cell.y0 && v < cell.y1 && darkness(pixels, u, v) >= dark) return true;
      }
    return false;
  };
  const strays = [];
  for (const cell of cells) {
    for (let y = cell.y0; y < cell.y1; ++y)
      for (let x = cell.x0; x < cell.x1; ++x) {
        if (darkness(shown, x, y) > 765 / 2 && !near(cell, expected, x, y, 765 / 2)) strays.push([cell.text, x, y, 'page']);
        if (darkness(expected, x, y) > 765 / 2 && !near(cell, shown, x, y, 765 / 10)) strays.push([cell.text, x, y, 'exporter']);
      }
  }
  return { size: [canvas.width, canvas.height], expectedSize: [reference.width, reference.height], differing, compared, first,
    cells: cells.length, strays: strays.slice(0, 5), strayCount: strays.length };
};

// The comparison's findings asserted: the sizes, no pixel differing outside the cells, and
// (unless `ink` is false) no ink more than a pixel off inside them.
export function assertLikeExporter(assert, result, what, { ink = true } = {}) {
  assert.deepEqual(result.size, result.expectedSize, what);
  assert.ok(result.compared > 0.9 * result.size[0] * result.size[1], what);
  assert.equal(result.differing, 0, `${what}: ${JSON.stringify(result.first)}`);
  assert.ok(result.cells >= 10, `${what}: ${result.cells} label cells`);
  if (ink) assert.equal(result.strayCount, 0, `${what}, ink one pixel off: ${JSON.stringify(result.strays)}`);
}
