// The page's Tafelansicht in Debian's chromium: opened by the chart's menu and by F11, the
// picture at the view's size and the device pixel ratio, the sliders by keyboard redrawing
// it with its heading and description while the main view stays, the themes' colours, the
// Auswertung's interval marked with the panel, the separator followed, "Werte ins
// Hauptfenster übernehmen", Escape and the focus given back, and axe-core.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { draw, open, useBrowser } from './session.mjs';
import { kPage } from './support.mjs';

const kFileUrl = pathToFileURL(kPage).href;

useBrowser();

async function openByMenu(page) {
  await page.focus('#imBild');
  await page.keyboard.press('Shift+F10');
  await page.locator('#chartMenu:not([hidden])').waitFor();
  // From the first entry upwards round to the last ones: Simulation, Umkehraufgaben,
  // Hypothesentest, Tabellen and Arbeitsblatt drucken, then the Tafelansicht.
  for (let i = 0; i < 6; ++i) await page.keyboard.press('ArrowUp');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Tafelansicht …');
  await page.keyboard.press('Enter');
  await page.locator('#tafel[open]').waitFor();
}

// The heading, the picture's name and description, and the panel.
function texts(page) {
  return page.evaluate(() => ({
    title: document.getElementById('tafel-title').textContent,
    name: document.getElementById('pbTafel').getAttribute('aria-label'),
    description: document.getElementById('pbTafel-description').textContent,
    panel: document.getElementById('lbNaeherung').hidden ? '' : document.getElementById('lbNaeherung').textContent,
    n: document.getElementById('lbNWert').textContent,
    p: document.getElementById('lbPWert').textContent,
  }));
}

// Waits for the next frame, when a change has been drawn.
const drawn = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

// The colours of the picture's pixels: how many of each, as 0xRRGGBB.
function colours(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('pbTafel');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const counts = new Map();
    for (let i = 0; i < data.length; i += 4) {
      const rgb = data[i] << 16 | data[i + 1] << 8 | data[i + 2];
      counts.set(rgb, (counts.get(rgb) || 0) + 1);
    }
    return [...counts];
  }).then((list) => new Map(list));
}

describe('the Tafelansicht', () => {
  for (const ratio of [1, 2]) {
    test(`by the chart's menu, its picture at ratio ${ratio}, the sliders by keyboard, Escape`, async () => {
      const { page, context, errors } = await open(kFileUrl, { ratio, viewport: { width: 1280, height: 720 } });
      try {
        await draw(page, '20', '0,3');
        await openByMenu(page);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'pbTafel');
        let shown = await texts(page);
        assert.equal(shown.title, 'Tafelansicht: B(20; 0,3)');
        assert.equal(shown.name, 'Stabdiagramm der Binomialverteilung B(20; 0,3)');
        assert.ok(shown.description.startsWith('Stäbe für k = 0 bis 20.'), shown.description);
        assert.deepEqual([shown.n, shown.p], ['n = 20', 'p = 0,3']);
        // The bitmap fills the picture's box at the device pixel ratio, in the program's red.
        const size = await page.evaluate(() => {
          const canvas = document.getElementById('pbTafel');
          const box = canvas.getBoundingClientRect();
          return [canvas.width, canvas.height, box.width, box.height];
        });
        assert.equal(size[0], Math.round(size[2] * ratio));
        assert.equal(size[1], Math.round(size[3] * ratio));
        assert.ok(size[2] > 1000 && size[3] > 400, `${size}`);
        assert.ok(((await colours(page)).get(0xff0000) || 0) > 1000, 'red bars');

        // On the picture ← → move n, ↑ ↓ p; the slider of p steps by the step chosen.
        await page.keyboard.press('ArrowRight');
        await page.keyboard.press('ArrowUp');
        await drawn(page);
        shown = await texts(page);
        assert.equal(shown.title, 'Tafelansicht: B(21; 0,31)');
        assert.equal(shown.name, 'Stabdiagramm der Binomialverteilung B(21; 0,31)');
        assert.ok(shown.description.startsWith('Stäbe für k = 0 bis 21.'), shown.description);
        assert.equal(await page.getAttribute('#slP', 'aria-valuetext'), 'p = 0,31');
        await page.selectOption('#cbSchritt', '5');
        await page.focus('#slP');
        await page.keyboard.press('ArrowUp');
        await page.focus('#slN');
        await page.keyboard.press('PageUp');
        await page.keyboard.press('ArrowLeft');
        await drawn(page);
        shown = await texts(page);
        assert.equal(shown.title, 'Tafelansicht: B(30; 0,35)', 'p snapped to 0,3 and stepped by 0,05');
        assert.deepEqual([shown.n, shown.p], ['n = 30', 'p = 0,35']);
        // The main view is not touched by the sliders.
        assert.deepEqual([await page.inputValue('#edN'), await page.inputValue('#edP')], ['20', '0,3']);
        assert.equal(await page.getAttribute('#imBild', 'aria-label'), 'Stabdiagramm der Binomialverteilung B(20; 0,3)');

        await page.keyboard.press('Escape');
        await page.waitForFunction(() => !document.getElementById('tafel').open);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'imBild');
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }

  test('by F11, the views and themes, and the values carried over', async () => {
    const { page, context, errors } = await open(kFileUrl, { viewport: { width: 1024, height: 700 } });
    try {
      await draw(page, '10', '0,5');
      await page.focus('#edN');
      await page.keyboard.press('F11');
      await page.locator('#tafel[open]').waitFor();
      assert.deepEqual(await page.$$eval('#cbAnsicht option', (o) => o.map((x) => x.textContent)), ['Stabdiagramm', 'Histogramm', 'Verteilungsfunktion']);
      assert.deepEqual(await page.$$eval('#cbFarben option', (o) => o.map((x) => x.textContent)), ['Farben des Programms', 'Hoher Kontrast', 'Graustufen mit Mustern']);
      assert.deepEqual(await page.$$eval('#cbSchritt option', (o) => o.map((x) => x.textContent)), ['0,01', '0,05']);
      await page.selectOption('#cbAnsicht', '1');
      await page.check('#chNormal');
      await drawn(page);
      let shown = await texts(page);
      assert.equal(shown.name, 'Histogramm der Binomialverteilung B(10; 0,5)');
      assert.ok(shown.description.includes('Darüber die Dichte der Normalverteilung mit gleichem μ und σ, nur eine Näherung, da σ ≤ 3.'), shown.description);
      // High contrast has no pure red; grey scale only greys.
      await page.selectOption('#cbFarben', '1');
      await drawn(page);
      let counts = await colours(page);
      assert.ok(!counts.has(0xff0000));
      assert.ok((counts.get(0x003c8f) || 0) > 1000, 'the contrast theme\'s blue');
      await page.selectOption('#cbFarben', '2');
      await drawn(page);
      counts = await colours(page);
      assert.deepEqual([...counts.keys()].filter((rgb) => (rgb >> 16) !== (rgb & 0xff) || ((rgb >> 8) & 0xff) !== (rgb & 0xff)), []);
      // The view of F, and the fixed value axis described.
      await page.selectOption('#cbAnsicht', '2');
      await drawn(page);
      assert.equal((await texts(page)).name, 'Verteilungsfunktion der Binomialverteilung B(10; 0,5)');
      await page.selectOption('#cbAnsicht', '0');
      await page.check('#chWertachse');
      await drawn(page);
      assert.match((await texts(page)).description, / Die Wertachse reicht fest bis 0,2724983124\.$/);

      // Alt and the underlined letter reach a control; the button carries n and p over.
      await page.keyboard.press('Alt+N');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'slN');
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('Alt+H');
      await page.waitForFunction(() => document.getElementById('imBild').getAttribute('aria-label') === 'Stabdiagramm der Binomialverteilung B(11; 0,5)');
      assert.deepEqual([await page.inputValue('#edN'), await page.inputValue('#edP')], ['11', '0,5']);
      assert.ok(await page.evaluate(() => document.getElementById('tafel').open), 'the view stays open');
      assert.equal((await texts(page)).title, 'Tafelansicht: B(11; 0,5)');
      // Tab goes round the view's controls.
      await page.focus('#btTafelSchliessen');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'cbAnsicht');
      await page.keyboard.press('Shift+Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'btTafelSchliessen');
      await page.click('#btTafelSchliessen');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'edN');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('the Auswertung\'s interval marked, with the panel, in the separator in force', async () => {
    const { page, context, errors } = await open(kFileUrl, { viewport: { width: 1280, height: 800 } });
    try {
      await draw(page, '100', '0,4');
      await page.focus('#imBild');
      await page.keyboard.press('F9');
      await page.locator('#auswertung[open]').waitFor();
      await page.fill('#edVon', '35');
      await page.fill('#edBis', '45');
      await page.focus('#imBild');
      await page.keyboard.press('F11');
      await page.locator('#tafel[open]').waitFor();
      assert.deepEqual([await page.inputValue('#tfVon'), await page.inputValue('#tfBis')], ['35', '45']);
      let shown = await texts(page);
      assert.equal(shown.panel, 'P(35 ≤ X ≤ 45) = 0,7386 (exakt)\nNormalnäherung mit Stetigkeitskorrektur: 0,7384\nNormalnäherung ohne Stetigkeitskorrektur: 0,6926');
      assert.ok(shown.description.includes(' Markiert P(35 ≤ X ≤ 45) = 0,7386'), shown.description);
      assert.ok(((await colours(page)).get(0x1f4e9c) || 0) > 500, 'the marked bars');
      // A mark the fields cannot use is named beside them.
      await page.fill('#tfBis', '101');
      await drawn(page);
      assert.equal(await page.textContent('#lbTafelFehler'), 'Die Markierung braucht ganze Zahlen a ≤ b von 0 bis n = 100.');
      assert.equal((await texts(page)).panel, '');
      await page.fill('#tfBis', '45');
      await page.fill('#tfN2', '100');
      await page.fill('#tfP2', '0.5');
      await drawn(page);
      assert.equal(await page.textContent('#lbTafelFehler'), "Vergleich: '0.5' ist kein gültiger Gleitkommawert.");
      await page.evaluate(() => {
        Object.defineProperty(navigator, 'languages', { value: ['en-GB'], configurable: true });
        window.dispatchEvent(new Event('languagechange'));
      });
      await drawn(page);
      shown = await texts(page);
      assert.equal(await page.isHidden('#lbTafelFehler'), true, 'read again with "."');
      assert.equal(shown.title, 'Tafelansicht: B(100; 0.4)');
      assert.equal(shown.p, 'p = 0.4');
      assert.ok(shown.panel.startsWith('P(35 ≤ X ≤ 45) = 0.7386 (exakt)'), shown.panel);
      assert.ok(shown.description.includes(' Zum Vergleich B(100; 0.5), μ = 50, σ = 5.'), shown.description);
      assert.deepEqual(await page.$$eval('#cbSchritt option', (o) => o.map((x) => x.textContent)), ['0.01', '0.05']);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('the Hypothesentest\'s two-sided region of this chart marked whole, with both parts in the panel', async () => {
    const { page, context, errors } = await open(kFileUrl, { viewport: { width: 1280, height: 800 } });
    try {
      await draw(page, '100', '0,5');
      await page.focus('#imBild');
      await page.keyboard.press('F7');
      await page.locator('#hypothesentest[open]').waitFor();
      await page.fill('#htAlpha', '0,05');
      await page.selectOption('#htSeite', '2');
      await page.focus('#imBild');
      await page.keyboard.press('F11');
      await page.locator('#tafel[open]').waitFor();
      assert.deepEqual([await page.inputValue('#tfVon'), await page.inputValue('#tfBis')], ['', '']);
      const lines = (await texts(page)).panel.split('\n');
      assert.equal(lines.length, 5, lines.join('\n'));
      assert.ok(lines[0].startsWith('P(X ≤ 39) = 0,0176 (exakt)'), lines[0]);
      assert.ok(lines[1].startsWith('P(X ≥ 61) = 0,0176 (exakt)'), lines[1]);
      assert.equal(lines[2], 'P(X ≤ 39) + P(X ≥ 61) = 0,0352 (exakt)');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('axe-core: 0 serious or critical violations with the view open', async () => {
    const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
    const { page, context } = await open(kFileUrl, { viewport: { width: 1280, height: 720 } });
    try {
      await draw(page, '20', '0,3');
      await openByMenu(page);
      await page.fill('#tfVon', '3');
      await page.fill('#tfBis', '8');
      await page.fill('#tfN2', '2');
      await drawn(page);
      await page.addScriptTag({ content: axeSource });
      const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
      assert.deepEqual(result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
        .map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')), []);
    } finally {
      await context.close();
    }
  });
});
