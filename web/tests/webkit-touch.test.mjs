// The page by finger in WebKit (WebKitGTK, the engine of Safari on the iPad), on two tablet
// sizes and a phone: "Zeichne" tapped, the menu by a long press and by "Menü", every entry
// of it tapped to its dialog or its output and back, the Tafelansicht's sliders dragged,
// every dialog within the viewport and nothing scrolling sideways.
// What a page cannot hand over in a test browser is recorded in the page instead: the
// print, the clipboard and the downloads' names.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { startWebKit } from './engines.mjs';
import { draw, kFileUrl, shownMenu } from './flows.mjs';

const kDevices = [
  { name: 'a tablet across', viewport: { width: 1024, height: 768 }, ratio: 2 },
  { name: 'a tablet upright', viewport: { width: 820, height: 1180 }, ratio: 2 },
  // MiniBrowser's window is no narrower than its toolbar (447 CSS px), so the phone's page
  // is that wide: narrower than the designed layout, which it reflows.
  { name: 'a phone', viewport: { width: 390, height: 844 }, ratio: 3, narrowest: 460 },
];

// In the page: what is printed, copied and saved, as lines in window.outputs.
const recordOutputs = () => {
  window.outputs = [];
  window.print = () => {
    window.dispatchEvent(new Event('beforeprint'));
    window.outputs.push('printed ' + document.title);
    window.dispatchEvent(new Event('afterprint'));
  };
  navigator.clipboard.write = async (items) => { window.outputs.push('copied ' + items.flatMap((item) => item.types).join()); };
  navigator.clipboard.writeText = async () => { window.outputs.push('copied text'); };
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function saveOrFollow() {
    if (this.download) window.outputs.push('saved ' + this.download);
    else click.call(this);
  };
};

// In the page: the element's box and the page's width against the viewport's.
const layoutOf = (selector) => {
  const box = document.querySelector(selector).getBoundingClientRect();
  return {
    left: box.left, top: box.top, right: box.right, bottom: box.bottom,
    width: innerWidth, height: innerHeight, pageWidth: document.documentElement.scrollWidth,
  };
};

// Each entry of the menu in its order, with what it leads to: an output, or a dialog that
// `then` works in and the button that closes it (the Auswertung stays open for the
// entries with the marks).
const kEntries = [
  { action: 'copyImage', output: 'copied image/png' },
  { action: 'saveImage', output: 'saved Stabdiagramm.png' },
  { action: 'saveSvg', output: 'saved Stabdiagramm.svg' },
  { action: 'copyValues', output: 'copied text' },
  { action: 'print', output: 'printed Stabdiagramme für Binomialverteilungen' },
  {
    action: 'evaluation', dialog: 'auswertung', inFlow: true,
    async then(tab) {
      await tab.fill('#edVon', '2');
      await tab.fill('#edBis', '5');
      await tab.waitFor(() => document.getElementById('lbIntervall').textContent.startsWith('P(2 ≤ X ≤ 5)'));
    },
  },
  { action: 'copyMarked', output: 'copied image/png' },
  { action: 'saveMarked', output: 'saved Stabdiagramm mit Markierung.png' },
  { action: 'printMarked', output: 'printed Stabdiagramme für Binomialverteilungen', close: '#btSchliessen', closes: 'auswertung' },
  { action: 'board', dialog: 'tafel', then: dragSliders, close: '#btTafelSchliessen' },
  { action: 'worksheet', dialog: 'arbeitsblatt', close: '#arbeitsblatt-ok', output: 'printed Arbeitsblatt' },
  { action: 'tables', dialog: 'tabellen', close: '#tabellen-abbrechen' },
  { action: 'test', dialog: 'hypothesentest', inFlow: true, close: '#hypothesentest-schliessen' },
  { action: 'inverse', dialog: 'umkehraufgaben', inFlow: true, close: '#umkehraufgaben-schliessen' },
  { action: 'simulation', dialog: 'simulation', inFlow: true, close: '#simulation-schliessen' },
];

// The sliders of n and p dragged by a finger from their middle past an end, each to that
// end, the picture drawn anew.
async function dragSliders(tab) {
  for (const [slider, to, end] of [['#slN', 1.5, 'max'], ['#slP', -0.5, 'min'], ['#slN', -0.5, 'min']]) {
    const name = await tab.evaluate(() => document.getElementById('pbTafel').getAttribute('aria-label'));
    const [, y] = await tab.center(slider);
    const box = await tab.evaluate(layoutOf, slider);
    const at = (f) => Math.max(0, Math.min(box.width - 1, box.left + (box.right - box.left) * f));
    await tab.drag(Array.from({ length: 11 }, (_, step) => [at(0.5 + (to - 0.5) * step / 10), y]));
    assert.deepEqual(await tab.evaluate(([id, which]) => {
      const input = document.querySelector(id);
      return [input.value, input[which]];
    }, [slider, end]).then(([value, limit]) => value === limit), true, `${slider} to its ${end}`);
    await tab.waitFor((old) => document.getElementById('pbTafel').getAttribute('aria-label') !== old, name);
  }
}

// One driver for the file; each device a browser of its own scale.
let engine;
before(async () => { engine = await startWebKit(); });
after(async () => { await engine?.close(); });

for (const device of kDevices) {
  const { ratio } = device;
  describe(`in WebKit by finger on ${device.name} (${device.viewport.width} × ${device.viewport.height} at ratio ${ratio})`, () => {
    let tab, viewport;
    before(async () => {
      tab = await engine.open(kFileUrl, { ratio, viewport: device.viewport });
      await tab.evaluate(recordOutputs);
      const [width, height] = await tab.evaluate(() => [innerWidth, innerHeight]);
      viewport = { width, height };
    });
    after(async () => { await tab?.close(); });

    const assertInSight = async (selector, inFlow) => {
      const box = await tab.evaluate(layoutOf, selector);
      assert.ok(box.pageWidth <= viewport.width, `${selector}: the page is ${box.pageWidth} CSS px wide at ${viewport.width}`);
      const inside = box.left >= -0.5 && box.right <= box.width + 0.5 && (inFlow || (box.top >= -0.5 && box.bottom <= box.height + 0.5));
      assert.ok(inside, `${selector} in the viewport: ${JSON.stringify(box)}`);
    };
    const waitClosed = (id) => tab.waitFor((which) => !document.getElementById(which).open, id);

    // An entry chosen from the menu by "Menü", what it leads to seen, and back.
    async function chooseByFinger(entry) {
      const what = entry.action;
      await tab.tapOn('#btMenu');
      await shownMenu(tab);
      await assertInSight('#chartMenu', false);
      const outputs = await tab.evaluate(() => window.outputs.length);
      await tab.tapOn(`#chartMenu [data-action=${what}]`);
      await tab.waitFor(() => document.getElementById('chartMenu').hidden);
      if (entry.dialog) {
        await tab.waitFor((id) => document.getElementById(id)?.open, entry.dialog);
        await assertInSight('#' + entry.dialog, entry.inFlow);
        await entry.then?.(tab);
      }
      if (entry.close) {
        await tab.tapOn(entry.close);
        await waitClosed(entry.closes ?? entry.dialog);
      }
      if (entry.output) {
        const line = await tab.waitFor((count) => window.outputs.length > count && window.outputs.at(-1), outputs);
        assert.equal(line, entry.output, what);
      }
    }

    test('from "Zeichne" through every entry of the menu and back, by taps, a long press and drags', async () => {
      assert.deepEqual([viewport.height, await tab.evaluate(() => devicePixelRatio)], [device.viewport.height, ratio]);
      if (device.narrowest) assert.ok(viewport.width <= device.narrowest, `${viewport.width} CSS px wide`);
      else assert.equal(viewport.width, device.viewport.width);
      await draw(tab, '12', '0,35');
      await assertInSight('#imBild', true);

      // A long press on the chart opens the menu at the finger, the lifted finger choosing
      // nothing; the Auswertung tapped from it.
      const [x, y] = (await tab.center('#imBild')).map(Math.round);
      await tab.longPress(x, y);
      await shownMenu(tab);
      await assertInSight('#chartMenu', false);
      assert.equal(await tab.evaluate(() => !!document.querySelector('dialog[open]')), false);
      await tab.tapOn('#chartMenu [data-action=evaluation]');
      await tab.waitFor(() => document.getElementById('auswertung').open);
      await tab.tapOn('#btSchliessen');
      await waitClosed('auswertung');

      for (const entry of kEntries) await chooseByFinger(entry).catch((error) => {
        error.message = `${entry.action}: ${error.message}`;
        throw error;
      });

      await tab.tapOn('#btAbout');
      await tab.waitFor(() => document.getElementById('aboutBox').open);
      await assertInSight('#aboutBox', false);
      await tab.tapOn('#aboutBox button');
      await waitClosed('aboutBox');
      await assertInSight('#imBild', true);
    });
  });
}
