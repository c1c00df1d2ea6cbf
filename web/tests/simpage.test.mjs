// The page's "Simulation" in Debian's chromium: the counts for a typed seed against the
// exporter's --simulate, runs continued by the buttons, the seed's message beside its field,
// the chart followed with the same seed, the Galton board's runs and "Zum Ende", the stop
// button, the keys (F6, the menu, Escape, the bars by arrow keys), by finger at a phone's
// size without sideways scroll, and axe-core.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { draw, open, useBrowser } from './session.mjs';
import { kExporter, kPage } from './support.mjs';

const kFileUrl = pathToFileURL(kPage).href;

useBrowser();

const exported = (n, p, runs, seed) => JSON.parse(execFileSync(kExporter, ['-n', n, '-p', p, '--decimal-separator', ',',
  '--json', '--simulate', String(runs), '--seed', seed], { encoding: 'utf8' })).simulation;

async function openSimulation(page) {
  await page.focus('#imBild');
  await page.keyboard.press('F6');
  await page.locator('#simulation[open]').waitFor();
}
const settled = (page) => page.waitForFunction(() => document.getElementById('smLauf').hidden);
// The counts of the table's lines ("k = 6: 191-mal, …").
const tableCounts = (page) => page.$$eval('#smTabelle tbody td', (cells) => cells.map((c) => Number(/: (\d+)-mal/.exec(c.textContent)[1])));

describe('the Simulation', () => {
  test('a typed seed gives the exporter\'s counts, continued by the buttons and followed to a new chart', async () => {
    const { page, context, errors } = await open(kFileUrl);
    try {
      await draw(page, '20', '0,3');
      await openSimulation(page);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'smMehr100');
      assert.match(await page.textContent('#smGewaehlt'), /^Startwert \d+ \(vom Programm gewählt/);
      await page.fill('#smSeed', '42');
      await page.click('#smNeu');
      for (const id of ['smMehr1', 'smMehr10', 'smMehr100', 'smMehr1000', 'smMehr10000']) {
        await page.click('#' + id);
        await settled(page);
      }
      assert.deepEqual(await tableCounts(page), exported('20', '0,3', 11111, '42').counts);
      assert.equal(await page.textContent('#smStand'), '11111 Wiederholungen von B(20; 0,3), Startwert 42');
      assert.equal(await page.textContent('#smGewaehlt'), '');
      assert.equal(await page.textContent('#smTests .sim-meaning'), 'In etwa α der Fälle irrt sich der Test.');

      // A new chart: the same seed and number of runs for its n and p.
      await draw(page, '30', '0,5');
      await settled(page);
      await page.waitForFunction(() => document.getElementById('smStand').textContent.includes('B(30; 0,5)'));
      assert.deepEqual(await tableCounts(page), exported('30', '0,5', 11111, '42').counts);

      // A seed that does not read keeps the runs, with the message beside its field.
      await page.fill('#smSeed', '18446744073709551616');
      await page.press('#smSeed', 'Enter');
      assert.equal(await page.textContent('#smSeed-fehler'), 'Der Startwert muss eine ganze Zahl von 0 bis 18446744073709551615 sein!');
      assert.equal(await page.getAttribute('#smSeed', 'aria-invalid'), 'true');
      assert.deepEqual(await tableCounts(page), exported('30', '0,5', 11111, '42').counts);
      await page.fill('#smAlpha', '1,5');
      assert.notEqual(await page.textContent('#smAlpha-fehler'), '');
      await page.fill('#smP0', '0,7');
      assert.equal(await page.textContent('#smTests .sim-meaning'), 'In etwa 1 − β der Fälle erkennt der Test, dass H0 nicht zutrifft.');
      await page.fill('#smP0', '0.7');
      assert.equal(await page.getAttribute('#smP0', 'aria-invalid'), 'true');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('the Galton board\'s balls are the runs, paused, and landed at once by "Zum Ende"; a long run stops', async () => {
    const { page, context, errors } = await open(kFileUrl);
    try {
      await draw(page, '10', '0,5');
      await openSimulation(page);
      await page.fill('#smSeed', '7');
      await page.click('#smNeu');
      await page.check('#smGalton');
      await page.click('#smMehr100');
      await page.click('#smPause');
      assert.equal(await page.textContent('#smPause'), 'Weiter');
      assert.ok(await page.locator('#smLauf').isVisible());
      await page.click('#smPause');
      await page.click('#smEnde');
      await settled(page);
      assert.deepEqual(await tableCounts(page), exported('10', '0,5', 100, '7').counts);

      // Without the board (n > 30 has none), ten million runs go in slices; "Anhalten" ends
      // them where they are, and the page answered in between.
      await draw(page, '100', '0,5');
      await settled(page);
      assert.ok(await page.locator('#smGaltonTeil').isHidden());
      await page.evaluate(() => { for (let i = 0; i < 1000; ++i) document.getElementById('smMehr10000').click(); });
      await page.waitForFunction(() => document.getElementById('smFortschritt').value > 0);
      await page.click('#smStopp');
      await settled(page);
      const runs = Number(/^(\d+) Wiederholungen/.exec(await page.textContent('#smStand'))[1]);
      assert.ok(runs > 100 && runs < 10_000_000, String(runs));
      assert.deepEqual(await tableCounts(page), exported('100', '0,5', runs, '7').counts);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('the keys: the bars by arrows with their lines, Escape closes and gives the focus back, the menu opens it', async () => {
    const { page, context } = await open(kFileUrl);
    try {
      await draw(page, '10', '0,5');
      await openSimulation(page);
      await page.fill('#smSeed', '3');
      await page.click('#smNeu');
      await page.click('#smMehr1000');
      await settled(page);
      await page.focus('#smBild');
      await page.keyboard.press('End');
      assert.match(await page.textContent('#smTip'), /^k = 10: \d+-mal, h = /);
      await page.keyboard.press('ArrowLeft');
      assert.match(await page.textContent('#smStand'), /^k = 9: /);
      await page.keyboard.press('Escape');
      assert.ok(await page.locator('#smTip').isHidden());
      assert.ok(await page.locator('#simulation[open]').isVisible());
      await page.keyboard.press('Escape');
      await page.locator('#simulation:not([open])').waitFor({ state: 'attached' });
      assert.equal(await page.evaluate(() => document.activeElement.id), 'imBild');
      await page.keyboard.press('Shift+F10');
      await page.click('#chartMenu [data-action=simulation]');
      await page.locator('#simulation[open]').waitFor();
      await page.keyboard.press('Alt+KeyS');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'smSeed');
    } finally {
      await context.close();
    }
  });

  test('by finger at 390 × 844: "Menü", the entry and the buttons tapped, no sideways scroll', async () => {
    const { page, context } = await open(kFileUrl, { ratio: 3, viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    try {
      await page.fill('#edN', '10');
      await page.fill('#edP', '0,5');
      await page.tap('#btZeichne');
      await page.waitForFunction(() => document.getElementById('imBild').getAttribute('aria-label').includes('B(10; 0,5)'));
      await page.tap('#btMenu');
      await page.tap('#chartMenu [data-action=simulation]');
      await page.locator('#simulation[open]').waitFor();
      await page.tap('#smMehr100');
      await settled(page);
      assert.match(await page.textContent('#smStand'), /^100 Wiederholungen von B\(10; 0,5\)/);
      const box = await page.locator('#smMehr10000').boundingBox();
      assert.ok(box.height >= 44, JSON.stringify(box));
      assert.equal(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), true);
      await page.tap('#simulation-schliessen');
      await page.locator('#simulation:not([open])').waitFor({ state: 'attached' });
    } finally {
      await context.close();
    }
  });

  test('axe-core: 0 serious or critical violations', async () => {
    const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
    const { page, context } = await open(kFileUrl);
    try {
      await draw(page, '10', '0,5');
      await openSimulation(page);
      await page.click('#smMehr100');
      await settled(page);
      await page.fill('#smSeed', 'x');
      await page.click('#smNeu');
      await page.click('#smTabelle caption >> xpath=../..');
      await page.addScriptTag({ content: axeSource });
      const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
      assert.deepEqual(result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
        .map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')), []);
    } finally {
      await context.close();
    }
  });
});
