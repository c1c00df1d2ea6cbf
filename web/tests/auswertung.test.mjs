// The page's Auswertung, the bars' tooltip, the keyboard paths, copying and printing, in
// Debian's chromium: the Auswertung's numbers against the exporter's JSON, its fields'
// messages, the interval's bars marked on the canvas pixel for pixel over the exporter's
// bitmap, the tooltip by pointer, touch and keyboard, the whole Tab order, the clipboard,
// and the print style sheet.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { assertEvaluation, readEvaluation } from './evaluation.mjs';
import { draw, open, useBrowser } from './session.mjs';
import { exportedJson, exportedPng, kPage, loadLibrary } from './support.mjs';

const kFileUrl = pathToFileURL(kPage).href;
const kMarkColor = [0x1f, 0x4e, 0x9c];

useBrowser();

async function openAuswertung(page) {
  await page.focus('#imBild');
  await page.keyboard.press('F9');
  await page.locator('#auswertung[open]').waitFor();
}

// Puts a text into a field of the Auswertung at once, as a paste does: one change that the
// page reads.
async function retype(page, selector, text) {
  await page.fill(selector, text);
}

// The chart area's device pixels (or those of the PNG `got`) against the exporter's PNG at
// the ratio, the label cells left out, which the page writes in the browser's font. With a
// mark, the red pixels of the bars from `from` to `to` are expected in its colour.
function pixelDifferences(page, { expected, got = null, ratio, from = 0, to = -1, mark = null }) {
  return page.evaluate(async ([expectedData, gotData, r, from, to, mark]) => {
    const decode = async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      canvas.getContext('2d').drawImage(image, 0, 0);
      return canvas;
    };
    const canvas = gotData ? await decode(gotData) : document.getElementById('imBild');
    const reference = await decode(expectedData);
    if (canvas.width !== reference.width || canvas.height !== reference.height)
      return { size: [canvas.width, canvas.height], expectedSize: [reference.width, reference.height] };
    const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const wanted = reference.getContext('2d').getImageData(0, 0, reference.width, reference.height).data;
    const ops = window.stabplot.ops();
    const masks = ops.filter((op) => op[0] === 'textOut')
      .map((op) => [(op[1] - 1) * r, (op[2] - 1) * r, (op[1] + 8 * op[3].length + 2) * r, (op[2] + 15) * r]);
    const masked = (x, y) => masks.some(([x0, y0, x1, y1]) => x >= x0 && x < x1 && y >= y0 && y < y1);
    // The bars' x, from the red pen's first move in each bar.
    const bars = [];
    ops.forEach((op, i) => { if (op[0] === 'penColor' && op[1] === 0x0000ff) bars.push(ops[i + 2][1]); });
    // A device column belongs to the interval's bars when its centre lies within two logical
    // pixels of their outer bars (bars stand at least five apart).
    const inside = (x) => mark && (x + 0.5) / r >= bars[from] - 2 && (x + 0.5) / r < bars[to] + 3;
    let marked = 0, differing = 0, first = null;
    for (let y = 0; y < canvas.height; ++y) {
      for (let x = 0; x < canvas.width; ++x) {
        if (masked(x, y)) continue;
        const i = (y * canvas.width + x) * 4;
        const red = wanted[i] === 255 && wanted[i + 1] === 0 && wanted[i + 2] === 0;
        const want = red && inside(x) ? mark : [wanted[i], wanted[i + 1], wanted[i + 2]];
        if (red && inside(x)) ++marked;
        if (shown[i] !== want[0] || shown[i + 1] !== want[1] || shown[i + 2] !== want[2]) {
          ++differing;
          first ??= { x, y, got: [shown[i], shown[i + 1], shown[i + 2]], want };
        }
      }
    }
    return { size: [canvas.width, canvas.height], expectedSize: [reference.width, reference.height], marked, differing, first };
  }, [expected.toString('base64'), got && got.toString('base64'), ratio, from, to, mark]);
}

describe('the Auswertung against the exporter\'s JSON', () => {
  let session;
  before(async () => { session = await open(kFileUrl); });
  after(async () => { await session.context.close(); });

  // n, p, the interval and α: symmetric and skewed charts, one-sided regions, tiny tails,
  // a one-point interval and the two modes of a whole (n + 1)p.
  const kCases = [
    ['10', '0,5', 2, 7, '0,05'],
    ['37', '0,77', 20, 30, '0,1'],
    ['100', '0,02', 0, 3, '0,01'],
    ['3', '0,99', 3, 3, '0,2'],
    ['64', '0,5', 30, 34, '0,001'],
    ['9', '0,3', 0, 9, '0,5'],
  ];
  for (const [n, p, a, b, alpha] of kCases) {
    test(`B(${n}; ${p}), P(${a} ≤ X ≤ ${b}), α = ${alpha}`, async () => {
      const { page } = session;
      await draw(page, n, p);
      if (!(await page.locator('#auswertung[open]').count())) await openAuswertung(page);
      await page.selectOption('#cbStellen', '10');
      await retype(page, '#edVon', String(a));
      await retype(page, '#edBis', String(b));
      await retype(page, '#edAlpha', alpha);
      const json = exportedJson(n, p, alpha, a, b);
      assertEvaluation(await page.evaluate(readEvaluation), json, n, p);
    });
  }
});

describe('the Auswertung\'s fields', () => {
  let session;
  before(async () => { session = await open(kFileUrl); });
  after(async () => { await session.context.close(); });

  // A refused value gets its message beside the field, the field is marked invalid and
  // described by it, and the last good value stays in effect; a good value ends it.
  test('messages beside the fields, the last good value kept', async () => {
    const { page } = session;
    await draw(page, '10', '0,2');
    await openAuswertung(page);
    assert.equal(await page.textContent('#lbIntervall'), 'P(a ≤ X ≤ b): a und b eingeben');
    assert.equal(await page.inputValue('#edAlpha'), '0,05');
    await retype(page, '#edVon', '1');
    await retype(page, '#edBis', '3');
    assert.equal(await page.textContent('#lbIntervall'), 'P(1 ≤ X ≤ 3) = 0,7718');
    assert.ok(await page.locator('#lbIntervallFehler').isHidden());
    const left = await page.textContent('#lbLinks');

    const kRefusals = [
      ['#edVon', 'x', '#lbIntervallFehler', 'a: „x“ ist keine ganze Zahl von 0 bis 10. Es gilt weiter das Intervall {1; …; 3}.'],
      ['#edBis', '11', '#lbIntervallFehler', 'b muss eine ganze Zahl von 0 bis 10 sein. Es gilt weiter das Intervall {1; …; 3}.'],
      ['#edBis', '0', '#lbIntervallFehler', 'a darf nicht größer als b sein. Es gilt weiter das Intervall {1; …; 3}.'],
      ['#edAlpha', '1', '#lbAlphaFehler', 'α muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,05). Es gilt weiter α = 0,05.'],
      ['#edAlpha', '0.05', '#lbAlphaFehler', 'Falsches Dezimaltrennzeichen: α wird mit „,“ geschrieben (etwa 0,05). Es gilt weiter α = 0,05.'],
    ];
    for (const [field, text, label, message] of kRefusals) {
      await retype(page, '#edVon', '1');
      await retype(page, '#edBis', '3');
      await retype(page, '#edAlpha', '0,05');
      await retype(page, field, text);
      assert.equal(await page.textContent(label), message, text);
      assert.ok(await page.locator(label).isVisible(), text);
      assert.equal(await page.getAttribute(field, 'aria-invalid'), 'true', text);
      assert.ok((await page.getAttribute(field, 'aria-describedby')).split(' ').includes(label.slice(1)), text);
      assert.equal(await page.textContent('#lbIntervall'), 'P(1 ≤ X ≤ 3) = 0,7718', text);
      assert.equal(await page.textContent('#lbLinks'), left, text);
      assert.equal(await page.inputValue(field), text, 'the text stays as typed');
    }
    await retype(page, '#edAlpha', '0,2');
    assert.ok(await page.locator('#lbAlphaFehler').isHidden());
    assert.equal(await page.getAttribute('#edAlpha', 'aria-invalid'), 'false');
    assert.notEqual(await page.textContent('#lbLinks'), left, 'the tests at the new α');
    await retype(page, '#edBis', '7');
    assert.equal(await page.getAttribute('#edBis', 'aria-describedby'), 'lbIntervall');
    assert.match(await page.textContent('#lbIntervall'), /^P\(1 ≤ X ≤ 7\) = 0,\d{4}$/);

    // A new chart of smaller n drops the interval, which no longer fits it.
    await draw(page, '5', '0,5');
    assert.equal(await page.textContent('#lbIntervallFehler'), 'b muss eine ganze Zahl von 0 bis 5 sein. Es ist kein Intervall gewählt.');
    assert.equal(await page.textContent('#lbIntervall'), 'P(a ≤ X ≤ b): a und b eingeben');
    assert.equal(await page.textContent('#lbVerteilung'), 'Binomialverteilung B(5; 0,5)');
  });

  test('a new decimal separator writes a good α anew and the numbers with it', async () => {
    const { page } = session;
    await draw(page, '10', '0,2');
    await retype(page, '#edVon', '1');
    await retype(page, '#edBis', '3');
    await retype(page, '#edAlpha', '0,1');
    await page.evaluate(() => {
      Object.defineProperty(navigator, 'languages', { value: ['en-GB'], configurable: true });
      window.dispatchEvent(new Event('languagechange'));
    });
    assert.equal(await page.inputValue('#edAlpha'), '0.1');
    assert.equal(await page.textContent('#lbIntervall'), 'P(1 ≤ X ≤ 3) = 0.7718');
    assert.match(await page.textContent('#lbKennwerte'), /σ = 1\.264911064/);
    await retype(page, '#edAlpha', 'x');
    await page.evaluate(() => {
      Object.defineProperty(navigator, 'languages', { value: ['de-DE'], configurable: true });
      window.dispatchEvent(new Event('languagechange'));
    });
    assert.equal(await page.inputValue('#edAlpha'), 'x', 'a refused text stays as typed');
    assert.equal(await page.textContent('#lbAlphaFehler'),
      'α muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,05). Es gilt weiter α = 0,1.');
  });
});

// The canvas with the interval marked against the exporter's bitmap of the same chart:
// every red pixel of the interval's bars is the mark's colour, every other pixel is the
// exporter's (but the label cells, which the page writes in the browser's font).
describe('the interval\'s bars marked on the chart', () => {
  const kMarked = [['10', '0,2', 1, 3], ['100', '0,5', 45, 55], ['3', '0,02', 0, 3]];
  for (const ratio of [1, 1.5, 2]) {
    test(`at ratio ${ratio}`, async () => {
      const { page, context } = await open(kFileUrl, { ratio, viewport: { width: 1400, height: 800 } });
      try {
        for (const [n, p, a, b] of kMarked) {
          await draw(page, n, p);
          if (!(await page.locator('#auswertung[open]').count())) await openAuswertung(page);
          await retype(page, '#edVon', String(a));
          await retype(page, '#edBis', String(b));
          const compare = () => pixelDifferences(page, { expected: exportedPng(n, p, ratio), ratio, from: a, to: b, mark });
          let mark = kMarkColor;
          let result = await compare();
          assert.deepEqual(result.size, result.expectedSize);
          assert.ok(result.marked > 0, `B(${n}; ${p})`);
          assert.equal(result.differing, 0, `B(${n}; ${p}) {${a}; …; ${b}} at ratio ${ratio}: ${JSON.stringify(result.first)}`);
          // Closed, the Auswertung leaves the plain chart; opened again, the marks are back.
          await page.keyboard.press('Escape');
          mark = null;
          result = await compare();
          assert.equal(result.differing, 0, `closed: ${JSON.stringify(result.first)}`);
          await openAuswertung(page);
        }
      } finally {
        await context.close();
      }
    });
  }
});

describe('the tooltip of the bars', () => {
  // The bar of k = 5 of B(10; 0,5) stands at x = 50 + 5 · 49 = 295.
  const kText5 = 'k = 5: P(X = 5) = 0,2461 · P(X ≤ 5) = 0,6230';

  test('by pointer: over a bar\'s column, none beside the bars', async () => {
    const { page, context } = await open(kFileUrl);
    try {
      await draw(page, '10', '0,5');
      const box = await page.locator('#imBild').boundingBox();
      await page.mouse.move(box.x + 296, box.y + 200);
      assert.ok(await page.locator('#chartTip').isVisible());
      assert.equal(await page.textContent('#chartTip'), kText5);
      await page.mouse.move(box.x + 20, box.y + 200);
      assert.ok(await page.locator('#chartTip').isHidden(), 'left of the value axis');
      await page.mouse.move(box.x + 296, box.y + 200);
      await page.mouse.move(box.x + 700, box.y + 200);
      assert.ok(await page.locator('#chartTip').isHidden(), 'off the chart');
    } finally {
      await context.close();
    }
  });

  test('by touch: a tap on a bar shows it, a tap elsewhere hides it', async () => {
    const { page, context } = await open(kFileUrl, { hasTouch: true });
    try {
      await draw(page, '10', '0,5');
      await page.tap('#imBild', { position: { x: 296, y: 250 } });
      assert.ok(await page.locator('#chartTip').isVisible());
      assert.equal(await page.textContent('#chartTip'), kText5);
      await page.tap('.copyright');
      assert.ok(await page.locator('#chartTip').isHidden());
    } finally {
      await context.close();
    }
  });

  test('by keyboard: the arrows move a bar focus over the focused chart, which is announced', async () => {
    const { page, context } = await open(kFileUrl);
    try {
      await draw(page, '10', '0,5');
      await page.focus('#imBild');
      await page.keyboard.press('ArrowRight');
      assert.equal(await page.textContent('#chartTip'), 'k = 0: P(X = 0) = 0,0010 · P(X ≤ 0) = 0,0010');
      assert.equal(await page.textContent('#announce'), 'k = 0: P(X = 0) = 0,0010 · P(X ≤ 0) = 0,0010');
      await page.keyboard.press('End');
      assert.equal(await page.textContent('#announce'), 'k = 10: P(X = 10) = 0,0010 · P(X ≤ 10) = 1,0000');
      for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowLeft');
      assert.equal(await page.textContent('#chartTip'), kText5);
      // The bar with the focus is outlined on the chart, beside its pixels.
      const outline = await page.evaluate(() => [...document.getElementById('imBild').getContext('2d').getImageData(295 - 3, 200, 1, 1).data.slice(0, 3)]);
      assert.deepEqual(outline, [0x00, 0x5f, 0xcc]);
      await page.keyboard.press('Escape');
      assert.ok(await page.locator('#chartTip').isHidden());
      const plain = await page.evaluate(() => [...document.getElementById('imBild').getContext('2d').getImageData(295 - 3, 200, 1, 1).data.slice(0, 3)]);
      assert.deepEqual(plain, [255, 255, 255]);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'imBild');
    } finally {
      await context.close();
    }
  });
});

// The focus's path through the page by Tab: the main view's controls in the main window's
// order, then the Auswertung's in the desktop window's order; back again by Shift+Tab; and
// inside each modal dialog, Tab goes round its controls and never leaves it.
describe('the keyboard paths', () => {
  let session;
  before(async () => { session = await open(kFileUrl); });
  after(async () => { await session.context.close(); });

  const focusPath = async (page, key, count) => {
    const path = [];
    for (let i = 0; i < count; ++i) {
      await page.keyboard.press(key);
      path.push(await page.evaluate(() => document.activeElement.id || document.activeElement.tagName));
    }
    return path;
  };

  const kMain = ['edN', 'edP', 'btZeichne', 'btMenu', 'btAbout', 'imBild'];
  const kAuswertung = ['cbStellen', 'tbWerte-scroll', 'btKopieren', 'edVon', 'edBis', 'tbSigma-scroll', 'edAlpha', 'btHypothesentest', 'btSchliessen'];

  test('Tab and Shift+Tab through the main view and the Auswertung', async () => {
    const { page } = session;
    await page.focus('#edN');
    assert.deepEqual(await focusPath(page, 'Tab', kMain.length - 1), kMain.slice(1));
    await page.focus('#edN');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('imBild').getAttribute('aria-label') !== 'Stabdiagramm');
    await page.focus('#imBild');
    await page.keyboard.press('F9');
    await page.locator('#auswertung[open]').waitFor();
    assert.equal(await page.evaluate(() => document.activeElement.id), 'cbStellen');
    assert.deepEqual(await focusPath(page, 'Tab', kAuswertung.length - 1), kAuswertung.slice(1));
    await page.focus('#imBild');
    assert.deepEqual(await focusPath(page, 'Tab', 1), ['cbStellen'], 'the Auswertung follows the chart');
    await page.focus('#btSchliessen');
    assert.deepEqual(await focusPath(page, 'Shift+Tab', kAuswertung.length - 1 + kMain.length),
      [...kAuswertung.slice(0, -1).reverse(), ...kMain.slice().reverse()]);
    // The desktop window's access keys, with Alt, in the Auswertung.
    await page.focus('#btSchliessen');
    for (const [key, id] of [['a', 'edVon'], ['b', 'edBis'], ['i', 'edAlpha'], ['n', 'cbStellen']]) {
      await page.keyboard.press('Alt+' + key);
      assert.equal(await page.evaluate(() => document.activeElement.id), id, 'Alt+' + key);
    }
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('#auswertung[open]'));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'imBild', 'the focus goes back');
  });

  test('the modal dialogs keep the focus until they are closed', async () => {
    const { page } = session;
    const kDialogs = [
      ['datenFehler', async () => { await page.fill('#edN', '2'); await page.focus('#edN'); await page.keyboard.press('Enter'); }, ['OK'], 'edN'],
      ['errorBox', async () => { await page.fill('#edN', 'x'); await page.focus('#edN'); await page.keyboard.press('Enter'); }, ['OK'], 'edN'],
      ['aboutBox', async () => { await page.focus('#btAbout'); await page.keyboard.press('Enter'); }, ['OK'], 'btAbout'],
    ];
    for (const [id, openIt, buttons, back] of kDialogs) {
      await openIt();
      await page.locator('#' + id + '[open]').waitFor();
      for (const key of ['Tab', 'Tab', 'Shift+Tab']) {
        await page.keyboard.press(key);
        const where = await page.evaluate((d) => {
          const active = document.activeElement;
          return { inside: document.getElementById(d).contains(active), text: active.textContent };
        }, id);
        assert.deepEqual(where, { inside: true, text: buttons[0] }, `${id}: ${key}`);
      }
      assert.deepEqual(await page.$$eval('#' + id + ' button', (b) => b.map((x) => x.textContent)), buttons);
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => !document.querySelector('dialog[open]:modal'));
      assert.equal(await page.evaluate(() => document.activeElement.id), back, id);
      await page.fill('#edN', '10');
    }
  });
});

describe('copying and printing', () => {
  let session;
  before(async () => { session = await open(kFileUrl, { permissions: ['clipboard-read', 'clipboard-write'] }); });
  after(async () => { await session.context.close(); });

  const menu = async (page, entry) => {
    await page.focus('#imBild');
    await page.keyboard.press('Shift+F10');
    await page.locator('#chartMenu:not([hidden])').waitFor();
    await page.click(`#chartMenu [data-action=${entry}]`);
  };
  // What the clipboard holds once a copy has reached it: its text starting with `start`, or
  // the PNG of a picture as base64. The page's copying runs on after the click, so the
  // clipboard is read until it has changed, at most a few seconds.
  const clipboardAfterCopy = (page, { start = null } = {}) => page.evaluate(async (start) => {
    for (let attempt = 0; attempt < 200; ++attempt) {
      if (start !== null) {
        const text = await navigator.clipboard.readText();
        if (text.startsWith(start) && text !== start) return text;
      } else {
        const item = (await navigator.clipboard.read()).find((i) => i.types.includes('image/png'));
        if (item) {
          const bytes = new Uint8Array(await (await item.getType('image/png')).arrayBuffer());
          return btoa(Array.from(bytes, (b) => String.fromCharCode(b)).join(''));
        }
      }
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    return null;
  }, start);

  test('the values, the table and the picture on the clipboard', async () => {
    const { page } = session;
    await draw(page, '4', '0,5');
    await menu(page, 'copyValues');
    const values = await clipboardAfterCopy(page, { start: 'k\t' });
    const library = await loadLibrary();
    const chart = new library.Chart();
    chart.draw('4', '0,5', ',');
    assert.equal(values, chart.values(','));
    chart.delete();

    await openAuswertung(page);
    await page.click('#btKopieren');
    const table = await clipboardAfterCopy(page, { start: 'k\tP(X = k)\tP(X ≤ k)' });
    assert.equal(table.split('\n')[1], '0\t0,0625\t0,0625\t1,0000');
    await page.evaluate(() => navigator.clipboard.writeText(''));
    await page.focus('#tbWerte-scroll');
    await page.keyboard.press('Control+C');
    assert.equal(await clipboardAfterCopy(page, { start: 'k\t' }), table, 'Ctrl+C in the table copies the whole table');
    await page.keyboard.press('Escape');

    // The picture copied is the chart as drawn, without the marks of an interval.
    await openAuswertung(page);
    await retype(page, '#edVon', '1');
    await retype(page, '#edBis', '3');
    await page.focus('#imBild');
    await menu(page, 'copyImage');
    const copied = await clipboardAfterCopy(page);
    assert.ok(copied, 'a picture on the clipboard');
    const result = await pixelDifferences(page, { expected: exportedPng('4', '0,5', 1), got: Buffer.from(copied, 'base64'), ratio: 1 });
    assert.deepEqual(result.size, [593, 377]);
    assert.deepEqual(result.size, result.expectedSize);
    assert.equal(result.differing, 0, JSON.stringify(result.first));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'imBild');
  });

  // "mit Markierung": the picture copied, saved and printed with the interval's bars filled
  // as the chart area shows them, each pixel the exporter's elsewhere; offered only while
  // bars are marked.
  test('the picture with the marks, copied, saved and printed, only while bars are marked', async () => {
    const { page } = session;
    const kEntries = ['copyMarked', 'saveMarked', 'printMarked'];
    const openMenu = async () => {
      await page.focus('#imBild');
      await page.keyboard.press('Shift+F10');
      await page.locator('#chartMenu:not([hidden])').waitFor();
      return page.evaluate((entries) => entries.map((a) => !document.querySelector(`#chartMenu [data-action=${a}]`).disabled), kEntries);
    };
    const marked = async (png) => {
      const result = await pixelDifferences(page, { expected: exportedPng('10', '0,2', 1), got: png, ratio: 1, from: 1, to: 3, mark: kMarkColor });
      assert.ok(result.marked > 0);
      assert.equal(result.differing, 0, JSON.stringify(result.first));
    };
    if (await page.locator('#auswertung[open]').count()) {
      await page.focus('#edVon');
      await page.keyboard.press('Escape');
    }
    await draw(page, '10', '0,2');
    assert.deepEqual(await openMenu(), [false, false, false], 'nothing marked');
    await page.keyboard.press('Escape');
    await openAuswertung(page);
    await retype(page, '#edVon', '1');
    await retype(page, '#edBis', '3');

    await page.evaluate(() => navigator.clipboard.writeText(''));
    assert.deepEqual(await openMenu(), [true, true, true], 'bars marked');
    await page.click('#chartMenu [data-action=copyMarked]');
    await marked(Buffer.from(await clipboardAfterCopy(page), 'base64'));

    await openMenu();
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#chartMenu [data-action=saveMarked]')]);
    assert.equal(download.suggestedFilename(), 'Stabdiagramm mit Markierung.png');
    await marked(readFileSync(await download.path()));

    await page.evaluate(() => {
      window.print = () => {
        window.dispatchEvent(new Event('beforeprint'));
        window.printed = document.getElementById('imBild').toDataURL('image/png');
        window.dispatchEvent(new Event('afterprint'));
      };
    });
    await openMenu();
    await page.click('#chartMenu [data-action=printMarked]');
    await marked(Buffer.from((await page.evaluate(() => window.printed)).split(',')[1], 'base64'));
    // The plain entry still prints the chart without the marks.
    await openMenu();
    await page.click('#chartMenu [data-action=print]');
    const plain = await pixelDifferences(page, { expected: exportedPng('10', '0,2', 1),
      got: Buffer.from((await page.evaluate(() => window.printed)).split(',')[1], 'base64'), ratio: 1 });
    assert.equal(plain.differing, 0, JSON.stringify(plain.first));
  });

  // Printed is the chart as drawn, as the desktop prints it: without the interval's marks,
  // which come back afterwards.
  test('the print style sheet: the chart at its size under the heading B(n; p), nothing else', async () => {
    const { page } = session;
    await draw(page, '37', '0,77');
    await openAuswertung(page);
    await retype(page, '#edVon', '25');
    await retype(page, '#edBis', '30');
    // The bar of k = 28 stands at x = 50 + 28 · 13; its lowest pixel is on the base line.
    const pixel = () => [...document.getElementById('imBild').getContext('2d').getImageData(414, 326, 1, 1).data.slice(0, 3)];
    await page.evaluate((pixelSource) => {
      const pixelAt = new Function('return (' + pixelSource + ')()');
      // As a browser prints: beforeprint, the printing, afterprint.
      window.print = () => {
        window.dispatchEvent(new Event('beforeprint'));
        window.printed = { heading: document.getElementById('print-heading').textContent, bar: pixelAt() };
        window.dispatchEvent(new Event('afterprint'));
      };
    }, pixel.toString());
    assert.deepEqual(await page.evaluate(pixel), kMarkColor, 'marked on the screen');
    await page.keyboard.press('Escape');
    await openAuswertung(page);
    await page.focus('#imBild');
    await menu(page, 'print');
    assert.deepEqual(await page.evaluate(() => window.printed), { heading: 'B(37; 0,77)', bar: [255, 0, 0] });
    assert.deepEqual(await page.evaluate(pixel), kMarkColor, 'marked again after printing');
    await page.emulateMedia({ media: 'print' });
    try {
      const heading = await page.locator('#print-heading').boundingBox();
      const chart = await page.locator('#imBild').boundingBox();
      assert.equal(await page.textContent('#print-heading'), 'B(37; 0,77)');
      assert.deepEqual([chart.width, chart.height], [593, 377]);
      assert.ok(heading.y + heading.height <= chart.y, 'the heading above the chart');
      for (const hidden of ['#input', '.copyright', '#auswertung', '#chartTip', '#chartMenu'])
        assert.ok(await page.locator(hidden).isHidden(), hidden);
    } finally {
      await page.emulateMedia({ media: 'screen' });
    }
  });
});

// axe-core in the same browser: no serious or critical violation with the Auswertung open
// beside the chart, its fields' messages shown and a bar's tooltip up.
describe('accessibility of the Auswertung and the tooltip', () => {
  test('0 serious or critical violations', async () => {
    const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
    const { page, context } = await open(kFileUrl);
    try {
      await draw(page, '20', '0,3');
      await openAuswertung(page);
      await retype(page, '#edVon', '5');
      await retype(page, '#edBis', 'x');
      await retype(page, '#edAlpha', '2');
      await page.focus('#imBild');
      await page.keyboard.press('ArrowRight');
      assert.ok(await page.locator('#chartTip').isVisible());
      await page.addScriptTag({ content: axeSource });
      const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
      assert.deepEqual(result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
        .map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')), []);
    } finally {
      await context.close();
    }
  });
});
