// The page by finger, on a tablet and a phone (chromium's touch emulation): the button
// "Menü" and a long press open the chart's menu, every entry of it reached by taps, the
// Tafelansicht's sliders dragged; the targets' sizes, the menu in sight, the layout below
// 760 CSS pixels with nothing scrolling sideways; a press of "Zeichne" before the module
// is ready, and the message of a browser that is too old.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { open, useBrowser } from './session.mjs';
import { kPage } from './support.mjs';

const kFileUrl = pathToFileURL(kPage).href;

useBrowser();

// window.print records what it would print (the title, the number of sheets and the chart's
// bitmap's width) and runs the print's events, as the browser's print dialog would.
function stubPrint() {
  window.printed = [];
  window.print = () => {
    window.dispatchEvent(new Event('beforeprint'));
    window.printed.push({ title: document.title, sheets: document.querySelectorAll('#sheets .sheet').length,
      bitmap: document.getElementById('imBild').width });
    window.dispatchEvent(new Event('afterprint'));
  };
}

const rect = (page, selector) => page.$eval(selector, (element) => {
  const box = element.getBoundingClientRect();
  return { left: box.left, top: box.top, right: box.right, bottom: box.bottom, width: box.width, height: box.height };
});

// Whether the box lies in the viewport (to within rounding).
function assertInside(box, viewport, what) {
  assert.ok(box.left >= -0.5 && box.top >= -0.5 && box.right <= viewport.width + 0.5 && box.bottom <= viewport.height + 0.5,
    `${what}: ${JSON.stringify(box)} in ${viewport.width} × ${viewport.height}`);
}

async function assertNoSidewaysScroll(page, width, what) {
  const scrollWidth = await page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(scrollWidth <= width, `${what}: the page is ${scrollWidth} CSS px wide at ${width}`);
}

// The heights of the visible controls that match, which are all at least `least` CSS px.
async function assertTall(page, selector, least) {
  const heights = await page.$$eval(selector, (items) => items.filter((i) => i.offsetParent !== null)
    .map((i) => [i.id || i.dataset.action || i.textContent, i.getBoundingClientRect().height]));
  assert.ok(heights.length > 0, selector);
  for (const [name, height] of heights) assert.ok(height >= least, `${name}: ${height} CSS px, at least ${least}`);
}

// Touches the point and holds the finger still until the menu is open, then lifts it.
async function longPress(session, x, y) {
  const cdp = await session.context.newCDPSession(session.page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await session.page.locator('#chartMenu:not([hidden])').waitFor();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Drags a finger along a slider from one fraction of its width to another, in steps, past
// its ends as far as the screen reaches.
async function drag(session, selector, from, to, screenWidth) {
  const box = await rect(session.page, selector);
  const y = box.top + box.height / 2;
  const at = (f) => Math.max(0, Math.min(screenWidth - 1, box.left + box.width * f));
  const cdp = await session.context.newCDPSession(session.page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at(from), y }] });
  for (let step = 1; step <= 10; ++step)
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: at(from + (to - from) * step / 10), y }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// What the clipboard holds once a copy has reached it, the sentinel written before it
// replaced: text, or whether a PNG picture is there.
const clipboardAfterCopy = (page, kind) => page.evaluate(async (kind) => {
  for (let attempt = 0; attempt < 200; ++attempt) {
    if (kind === 'text') {
      const text = await navigator.clipboard.readText();
      if (text !== 'leer') return text;
    } else if ((await navigator.clipboard.read()).some((i) => i.types.includes('image/png'))) {
      return 'image/png';
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  return null;
}, kind);

const kDevices = [
  { name: 'a tablet across', viewport: { width: 1024, height: 768 }, ratio: 2 },
  { name: 'a tablet upright', viewport: { width: 820, height: 1180 }, ratio: 2 },
  { name: 'a phone', viewport: { width: 390, height: 844 }, ratio: 3 },
];

for (const device of kDevices) {
  describe(`by finger on ${device.name} (${device.viewport.width} × ${device.viewport.height} at ratio ${device.ratio})`, () => {
    const { viewport } = device;
    const narrow = viewport.width < 760;

    test('from "Zeichne" through every entry of the menu to its dialog and back, by taps and a long press', async () => {
      const session = await open(kFileUrl, {
        ratio: device.ratio, viewport, hasTouch: true, isMobile: true,
        permissions: ['clipboard-read', 'clipboard-write'], before: stubPrint,
      });
      const { page } = session;
      try {
        assert.ok(await page.evaluate(() => matchMedia('(pointer: coarse)').matches));
        await assertNoSidewaysScroll(page, viewport.width, 'the page');
        await page.fill('#edN', '12');
        await page.fill('#edP', '0,35');
        await page.tap('#btZeichne');
        await page.waitForFunction(() => document.getElementById('imBild').getAttribute('aria-label').endsWith('B(12; 0,35)'));
        await assertTall(page, '#input button', 44);
        await assertNoSidewaysScroll(page, viewport.width, 'the chart');
        if (narrow) {
          // The fields and buttons above the chart, which takes the width available.
          const [button, chart] = [await rect(page, '#btZeichne'), await rect(page, '#imBild')];
          assert.ok(button.bottom <= chart.top, 'the buttons above the chart');
          assert.ok(chart.width >= viewport.width - 32 && chart.right <= viewport.width, JSON.stringify(chart));
        }

        // A long press on the chart opens the menu at the finger; lifting it chooses nothing.
        const chart = await rect(page, '#imBild');
        const [x, y] = [Math.round(chart.left + chart.width / 2), Math.round(chart.top + chart.height / 3)];
        await longPress(session, x, y);
        const atFinger = await rect(page, '#chartMenu');
        assertInside(atFinger, viewport, 'the menu at the finger');
        // A corner at the finger, or the menu shifted along its edge to stay in sight; where it
        // fits neither below nor above the finger, shifted up or down as well.
        const fits = y + atFinger.height <= viewport.height - 4 || y - atFinger.height >= 4;
        assert.ok(atFinger.left - 1 <= x && x <= atFinger.right + 1 &&
          (!fits || [atFinger.top, atFinger.bottom].some((edge) => Math.abs(edge - y) <= 1)),
          `at the finger: ${JSON.stringify(atFinger)}, ${x}, ${y}`);
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        assert.ok(await page.locator('#chartMenu').isVisible(), 'the menu stays open after the finger lifted');
        assert.equal(await page.locator('dialog[open]').count(), 0, 'no entry chosen by the lifted finger');
        assert.ok(await page.locator('#chartTip').isHidden(), 'no tooltip under the menu');
        await page.tap('#chartMenu [data-action=evaluation]');
        await page.locator('#auswertung[open]').waitFor();
        await page.tap('#btSchliessen');
        await page.locator('#auswertung:not([open])').waitFor({ state: 'attached' });

        // "Menü", its name beginning with the word, opens the menu; a second tap closes it.
        const menuButton = page.getByRole('button', { name: /^Menü/ });
        const choose = async (action) => {
          await menuButton.tap();
          await page.locator('#chartMenu:not([hidden])').waitFor();
          assertInside(await rect(page, '#chartMenu'), viewport, 'the menu');
          await assertTall(page, '#chartMenu button', 44);
          await page.tap(`#chartMenu [data-action=${action}]`);
          assert.ok(await page.locator('#chartMenu').isHidden(), action);
        };
        await menuButton.tap();
        await page.locator('#chartMenu:not([hidden])').waitFor();
        assert.equal(await menuButton.getAttribute('aria-expanded'), 'true');
        await menuButton.tap();
        assert.ok(await page.locator('#chartMenu').isHidden(), 'a second tap closes the menu');

        const copied = async (action, kind) => {
          await page.evaluate(() => navigator.clipboard.writeText('leer'));
          await choose(action);
          return clipboardAfterCopy(page, kind);
        };
        const saved = async (action) => {
          const [download] = await Promise.all([page.waitForEvent('download'), choose(action)]);
          return download.suggestedFilename();
        };
        const printed = async (action) => {
          await choose(action);
          return page.evaluate(() => window.printed.at(-1));
        };
        // A modal dialog covers no more than the viewport, and fills it on a phone; the
        // windows in the page's flow below the chart are no wider than the viewport.
        const assertFits = async (selector, inFlow = false) => {
          const box = await rect(page, selector);
          if (inFlow) {
            assert.ok(box.left >= 0 && box.right <= viewport.width, `${selector}: ${JSON.stringify(box)}`);
          } else {
            assertInside(box, viewport, selector);
            if (narrow) assert.deepEqual([box.width, box.height], [viewport.width, viewport.height], `${selector} fills the screen`);
          }
          await assertNoSidewaysScroll(page, viewport.width, selector);
          await assertTall(page, `${selector} button`, 44);
        };

        assert.equal(await copied('copyImage', 'png'), 'image/png');
        assert.equal(await saved('saveImage'), 'Stabdiagramm.png');
        assert.equal(await saved('saveSvg'), 'Stabdiagramm.svg');
        const values = (await copied('copyValues', 'text')).split('\n').filter(Boolean);
        assert.deepEqual([values[0], values.length], ['k\tP(X = k)', 14]);
        // Printed, the chart has its designed size, whatever the screen's layout.
        const kPrinted = { title: 'Stabdiagramme für Binomialverteilungen', sheets: 0, bitmap: 593 * device.ratio };
        assert.deepEqual(await printed('print'), kPrinted);

        // With the Auswertung's interval marked, the marked picture.
        await choose('evaluation');
        await page.locator('#auswertung[open]').waitFor();
        await assertFits('#auswertung', true);
        await page.fill('#edVon', '2');
        await page.fill('#edBis', '5');
        await page.waitForFunction(() => document.getElementById('lbIntervall').textContent !== '');
        assert.equal(await copied('copyMarked', 'png'), 'image/png');
        assert.equal(await saved('saveMarked'), 'Stabdiagramm mit Markierung.png');
        assert.deepEqual(await printed('printMarked'), kPrinted);
        await page.tap('#btSchliessen');
        await page.locator('#auswertung:not([open])').waitFor({ state: 'attached' });

        // The Tafelansicht, opened from far down the page, covers the viewport; its sliders
        // follow the finger.
        await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
        await choose('board');
        await page.locator('#tafel[open]').waitFor();
        assert.deepEqual(await rect(page, '#tafel'), { left: 0, top: 0, right: viewport.width, bottom: viewport.height, ...viewport });
        await assertTall(page, '#tafel button', 44);
        for (const [slider, to, end] of [['#slN', 1.5, 'max'], ['#slP', -0.5, 'min'], ['#slN', -0.5, 'min']]) {
          const name = await page.getAttribute('#pbTafel', 'aria-label');
          await drag(session, slider, 0.5, to, viewport.width);
          assert.equal(await page.inputValue(slider), await page.getAttribute(slider, end), `${slider} to its ${end}`);
          await page.waitForFunction((name) => document.getElementById('pbTafel').getAttribute('aria-label') !== name, name);
        }
        await page.tap('#btTafelSchliessen');
        await page.locator('#tafel:not([open])').waitFor({ state: 'attached' });

        await choose('worksheet');
        await page.locator('#arbeitsblatt[open]').waitFor();
        await assertFits('#arbeitsblatt');
        await page.tap('#arbeitsblatt-ok');
        await page.waitForFunction(() => window.printed.length === 3);
        assert.deepEqual(await page.evaluate(() => window.printed.at(-1)), { ...kPrinted, title: 'Arbeitsblatt', sheets: 1 });

        await choose('tables');
        await page.locator('#tabellen[open]').waitFor();
        await assertFits('#tabellen');
        await page.fill('#edTabN', '5');
        await page.tap('#tabellen-ok');
        await page.waitForFunction(() => window.printed.length === 4);
        const tables = await page.evaluate(() => window.printed.at(-1));
        assert.ok(tables.title === 'Binomialtabellen' && tables.sheets > 0, JSON.stringify(tables));
        await choose('tables');
        await page.tap('#tabellen-abbrechen');
        await page.locator('#tabellen:not([open])').waitFor({ state: 'attached' });

        for (const [action, id] of [['test', 'hypothesentest'], ['inverse', 'umkehraufgaben'], ['simulation', 'simulation']]) {
          await choose(action);
          await page.locator(`#${id}[open]`).waitFor();
          await assertFits(`#${id}`, true);
          await page.tap(`#${id}-schliessen`);
          await page.locator(`#${id}:not([open])`).waitFor({ state: 'attached' });
        }

        await page.tap('#btAbout');
        await page.locator('#aboutBox[open]').waitFor();
        await assertFits('#aboutBox');
        await page.tap('#aboutBox button');
        await page.locator('#aboutBox:not([open])').waitFor({ state: 'attached' });
        assert.deepEqual(session.errors, []);
      } finally {
        await session.context.close();
      }
    });
  });
}

describe('the layout by width', () => {
  // From 760 CSS px up the designed layout, the fields beside the chart of 593 CSS px;
  // below it the fields above a chart as wide as there is room for.
  const kWidths = [
    [1024, 'beside'], [760, 'beside'], [759, 'above'], [683, 'above'], [320, 'above'],
  ];
  for (const [width, where] of kWidths) {
    test(`${width} CSS px: the fields ${where} the chart, nothing scrolling sideways`, async () => {
      const session = await open(kFileUrl, { viewport: { width, height: 1200 }, isMobile: width === 320, hasTouch: width === 320, ratio: 2 });
      const { page } = session;
      try {
        await page.click('#btZeichne');
        await page.waitForFunction(() => document.getElementById('imBild').getAttribute('aria-label') !== 'Stabdiagramm');
        const [button, chart] = [await rect(page, '#btZeichne'), await rect(page, '#imBild')];
        if (where === 'beside') {
          assert.deepEqual([chart.left, chart.top, chart.width, chart.height], [152, 8, 593, 377]);
          assert.ok(button.right <= chart.left);
        } else {
          assert.ok(button.bottom <= chart.top);
          assert.equal(chart.width, width - 16);
          assert.ok(Math.abs(chart.height - chart.width * 377 / 593) < 1, JSON.stringify(chart));
        }
        // The chart's bitmap is drawn for the chart area's size.
        const bitmap = await page.$eval('#imBild', (c) => [c.width, c.height]);
        assert.ok(Math.abs(bitmap[0] - chart.width * 2) <= 1 && Math.abs(bitmap[1] - chart.height * 2) <= 1.5,
          `${bitmap} for ${chart.width} × ${chart.height}`);
        await assertNoSidewaysScroll(page, width, 'the chart');
        // The windows beside the chart fit the width, and so does the Tafelansicht over them.
        for (const key of ['F9', 'F7', 'F8', 'F11']) {
          await page.focus('#imBild');
          await page.keyboard.press(key);
          await page.locator('dialog[open]').first().waitFor();
          await assertNoSidewaysScroll(page, width, key);
        }
        assert.deepEqual(session.errors, []);
      } finally {
        await session.context.close();
      }
    });
  }
});

describe('a window made wider and narrower', () => {
  test('the chart is drawn anew for its area\'s width on each side of 760 CSS px', async () => {
    const session = await open(kFileUrl, { viewport: { width: 700, height: 800 }, ratio: 2 });
    const { page } = session;
    try {
      await page.click('#btZeichne');
      for (const width of [900, 700, 500]) {
        await page.setViewportSize({ width, height: 800 });
        const chart = width < 760 ? width - 16 : 593;
        await page.waitForFunction((chart) => document.getElementById('imBild').getBoundingClientRect().width === chart, chart);
        await page.waitForFunction((chart) => Math.abs(document.getElementById('imBild').width - chart * 2) <= 1, chart);
        await assertNoSidewaysScroll(page, width, `${width} CSS px`);
      }
      assert.deepEqual(session.errors, []);
    } finally {
      await session.context.close();
    }
  });
});

describe('the menu stays in sight', () => {
  // A screen of 1366 × 768 at 125 % (1093 CSS px wide, and about 520 below the browser's
  // bars), a shorter one that makes the menu scroll, and a narrow one that flips it
  // leftwards; right-clicked near the chart's lower right corner.
  const kScreens = [
    { viewport: { width: 1093, height: 520 }, ratio: 1.25 },
    { viewport: { width: 1093, height: 240 }, ratio: 1.25 },
    { viewport: { width: 800, height: 460 }, ratio: 1 },
  ];
  for (const { viewport, ratio } of kScreens) {
    test(`${viewport.width} × ${viewport.height} at ratio ${ratio}`, async () => {
      const session = await open(kFileUrl, { viewport, ratio });
      const { page } = session;
      try {
        await page.click('#btZeichne');
        const chart = await rect(page, '#imBild');
        const x = Math.round(chart.right - 10), y = Math.round(Math.min(chart.bottom, viewport.height) - 10);
        await page.mouse.click(x, y, { button: 'right' });
        await page.locator('#chartMenu:not([hidden])').waitFor();
        const menu = await rect(page, '#chartMenu');
        assertInside(menu, viewport, 'the menu');
        // Its corner at the pointer, flipped where it does not fit.
        assert.ok([menu.left, menu.right].some((edge) => Math.abs(edge - x) <= 1), `${JSON.stringify(menu)} at ${x}`);
        await assertTall(page, '#chartMenu button', 24);
        const scrolls = await page.$eval('#chartMenu', (m) => m.scrollHeight > m.clientHeight);
        assert.equal(scrolls, viewport.height < 400, 'the menu scrolls where it is taller than the viewport');
        // Every entry can be brought into sight: the last one by the keyboard.
        await page.keyboard.press('End');
        const last = await rect(page, '#chartMenu [data-action=simulation]');
        assert.ok(last.top >= menu.top && last.bottom <= menu.bottom, JSON.stringify(last));
        await assertTall(page, '#input button', 24);
      } finally {
        await session.context.close();
      }
    });
  }
});

// axe-core: no serious or critical violation in the phone's layout, with the menu open.
describe('accessibility by finger', () => {
  test('the phone\'s layout and the menu opened by "Menü"', async () => {
    const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
    const session = await open(kFileUrl, { viewport: { width: 390, height: 844 }, ratio: 3, hasTouch: true, isMobile: true });
    const { page } = session;
    try {
      await page.addScriptTag({ content: axeSource });
      const violations = async () => (await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] })))
        .violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
        .map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '));
      await page.tap('#btZeichne');
      assert.deepEqual(await violations(), [], 'the main view');
      await page.tap('#btMenu');
      await page.locator('#chartMenu:not([hidden])').waitFor();
      assert.deepEqual(await violations(), [], 'the menu');
    } finally {
      await session.context.close();
    }
  });
});

describe('"Menü" by the keyboard', () => {
  test('Enter opens the menu at its first entry, Escape gives the focus back to the button', async () => {
    const session = await open(kFileUrl);
    const { page } = session;
    try {
      await page.focus('#btMenu');
      await page.keyboard.press('Enter');
      await page.locator('#chartMenu:not([hidden])').waitFor();
      assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Drucken …', 'the first entry enabled before a chart');
      assert.equal(await page.getAttribute('#btMenu', 'aria-expanded'), 'true');
      await page.keyboard.press('Escape');
      assert.ok(await page.locator('#chartMenu').isHidden());
      assert.equal(await page.evaluate(() => document.activeElement.id), 'btMenu');
      assert.equal(await page.getAttribute('#btMenu', 'aria-expanded'), 'false');
    } finally {
      await session.context.close();
    }
  });
});

describe('before the module is ready', () => {
  test('"Zeichne" and Enter keep the page and what was typed, and draw once the module is ready', async () => {
    // The module's instantiation waits for the test's word.
    const session = await open(kFileUrl, {
      ready: false,
      before: () => {
        const instantiate = WebAssembly.instantiate;
        const released = new Promise((resolve) => { window.releaseModule = resolve; });
        WebAssembly.instantiate = (...args) => released.then(() => instantiate.apply(WebAssembly, args));
        window.firstDocument = true;
      },
    });
    const { page } = session;
    try {
      await page.waitForFunction(() => typeof window.stabplot === 'object');
      await page.fill('#edN', '20');
      await page.fill('#edP', '0,3');
      await page.click('#btZeichne');
      await page.press('#edP', 'Enter');
      assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), undefined, 'not ready yet');
      await page.evaluate(() => window.releaseModule());
      await page.waitForSelector('html[data-ready]');
      await page.waitForFunction(() => document.getElementById('imBild').getAttribute('aria-label') !== 'Stabdiagramm');
      assert.equal(await page.getAttribute('#imBild', 'aria-label'), 'Stabdiagramm der Binomialverteilung B(20; 0,3)');
      assert.deepEqual([await page.inputValue('#edN'), await page.inputValue('#edP')], ['20', '0,3']);
      assert.equal(page.url(), kFileUrl);
      assert.equal(await page.evaluate(() => window.firstDocument), true, 'the same document');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'edP', 'the focus stays where it was');
      assert.deepEqual(session.errors, []);
    } finally {
      await session.context.close();
    }
  });
});

describe('in a browser that is too old', () => {
  const kWorking = 'Stabplot läuft ab Safari 15.2, Chrome 95 und Firefox 100.';
  const kOld = [
    ['without WebAssembly', () => { delete window.WebAssembly; },
      `Dieser Browser ist zu alt für Stabplot. Ihm fehlt WebAssembly. ${kWorking}`],
    ['without WebAssembly\'s exceptions', () => { WebAssembly.validate = () => false; },
      `Dieser Browser ist zu alt für Stabplot. Ihm fehlt die Ausnahmebehandlung von WebAssembly (exception handling). ${kWorking}`],
    ['refusing the module for another reason', () => { WebAssembly.instantiate = () => Promise.reject(new Error('unbekannter Befehl')); },
      `Stabplot kann in diesem Browser nicht starten (unbekannter Befehl). ${kWorking}`],
  ];
  for (const [name, before, message] of kOld) {
    test(`${name}: the German message names what is missing and the versions that work`, async () => {
      const session = await open(kFileUrl, { ready: false, before });
      const { page } = session;
      try {
        await page.locator('#errorBox[open]').waitFor();
        assert.equal(await page.textContent('#errorBox-text'), message);
        assert.ok(await page.isDisabled('#btZeichne'));
        assert.deepEqual(session.errors, []);
      } finally {
        await session.context.close();
      }
    });
  }
});
