// The page in Debian's chromium: opened from the disk and from a server on 127.0.0.1, typed
// into and pressed, its dialogs read, its chart compared with the exporter's bitmap pixel
// for pixel, and no request leaving it.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { draw, open, type, useBrowser } from './session.mjs';
import { assertLikeExporter, chartAgainstPng } from './pixels.mjs';
import { exportedPng, exportedSvg, exportedTable, kPage } from './support.mjs';

const kFileUrl = pathToFileURL(kPage).href;

useBrowser();

// The open dialog's heading and texts, then closes it with Enter on its focused OK.
async function readAndCloseDialog(page) {
  const dialog = page.locator('dialog[open]');
  await dialog.waitFor();
  const texts = await dialog.evaluate((d) => ({
    id: d.id,
    caption: d.querySelector('.caption').textContent,
    body: [...d.querySelectorAll('p')].map((p) => p.textContent),
    focused: document.activeElement.textContent,
  }));
  // The next dialog may open at once, so it is this one's closing that is waited for.
  await dialog.evaluate((d) => {
    window.dialogClosed = false;
    d.addEventListener('close', () => { window.dialogClosed = true; }, { once: true });
  });
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.dialogClosed);
  return texts;
}

describe('in a browser without DecompressionStream', () => {
  // The module is unpacked by the page's own inflate.js, as in an older Safari.
  test('the page starts and draws', async () => {
    const session = await open(kFileUrl, { before: () => { delete window.DecompressionStream; } });
    try {
      const { page } = session;
      assert.equal(await page.evaluate(() => typeof DecompressionStream), 'undefined');
      await draw(page, '20', '0,3');
      assert.deepEqual(session.errors, []);
    } finally {
      await session.context.close();
    }
  });
});

describe('from the disk', () => {
  let session;
  before(async () => { session = await open(kFileUrl); });
  after(async () => { await session.context.close(); });

  test('the preset, and the chart area named before the first chart', async () => {
    const { page } = session;
    assert.equal(await page.inputValue('#edN'), '10');
    assert.equal(await page.inputValue('#edP'), '0,5');
    assert.equal(await page.getAttribute('#imBild', 'aria-label'), 'Stabdiagramm');
    assert.equal(await page.textContent('#imBild-description'), 'Es ist kein Diagramm gezeichnet.');
    assert.equal(await page.getAttribute('html', 'lang'), 'de');
  });

  test('Enter in a field draws, and the chart area is named after the chart', async () => {
    const { page } = session;
    await type(page, '20', '0,3');
    await page.focus('#edP');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('imBild').getAttribute('aria-label') !== 'Stabdiagramm');
    assert.equal(await page.getAttribute('#imBild', 'aria-label'), 'Stabdiagramm der Binomialverteilung B(20; 0,3)');
    assert.match(await page.textContent('#imBild-description'), /^Balken für k = 0 bis 20\. Größte Wahrscheinlichkeit P\(X = 6\) = 0,1916\./);
    assert.equal(await page.getAttribute('#imBild', 'role'), 'img');
  });

  // Each refused value gets the error dialog, in the draw command's order, and a text
  // that is not a number the error box after them; the focus comes back to the field.
  const kRefusals = [
    { n: '2', p: '0,5', dialogs: [['datenFehler', 'Fehler in den Daten', 'FEHLER: Falscher n-Bereich', 'Der Datenbereich von n muss zwischen 3 und 100 liegen!']] },
    { n: '10', p: '1', dialogs: [['datenFehler', 'Fehler in den Daten', 'FEHLER: Falscher p-Bereich', 'Der Datenbereich von p muss zwischen 0,01 und 1 liegen!']] },
    {
      n: '101', p: '0,01', dialogs: [
        ['datenFehler', 'Fehler in den Daten', 'FEHLER: Falscher n-Bereich', 'Der Datenbereich von n muss zwischen 3 und 100 liegen!'],
      ],
    },
    {
      n: '200', p: 'y', dialogs: [
        ['datenFehler', 'Fehler in den Daten', 'FEHLER: Falscher n-Bereich', 'Der Datenbereich von n muss zwischen 3 und 100 liegen!'],
        ['errorBox', 'Stabdiagramm für Binomialverteilungen', "'y' ist kein gültiger Gleitkommawert."],
      ],
    },
    { n: 'x', p: '2', dialogs: [['errorBox', 'Stabdiagramm für Binomialverteilungen', "'x' ist kein gültiger Integerwert."]] },
    { n: '10', p: '0.5', dialogs: [['errorBox', 'Stabdiagramm für Binomialverteilungen', "'0.5' ist kein gültiger Gleitkommawert."]] },
  ];
  for (const { n, p, dialogs } of kRefusals) {
    test(`n = "${n}", p = "${p}": ${dialogs.map((d) => d[2]).join(', ')}`, async () => {
      const { page } = session;
      const before = await page.getAttribute('#imBild', 'aria-label');
      await type(page, n, p);
      await page.focus('#edN');
      await page.keyboard.press('Enter');
      for (const [id, caption, ...body] of dialogs) {
        const shown = await readAndCloseDialog(page);
        assert.deepEqual([shown.id, shown.caption, ...shown.body], [id, caption, ...body]);
        assert.equal(shown.focused, 'OK');
      }
      await page.waitForFunction(() => !document.querySelector('dialog[open]'));
      assert.equal(await page.evaluate(() => document.activeElement.id), 'edN');
      assert.equal(await page.getAttribute('#imBild', 'aria-label'), before, 'a refused value keeps the chart');
    });
  }

  test('Info shows the program, its version and its pictures; Escape closes it', async () => {
    const { page } = session;
    await page.click('#btAbout');
    const dialog = page.locator('#aboutBox[open]');
    await dialog.waitFor();
    const text = await dialog.textContent();
    for (const part of ['Stabplot', 'Version 1.0a', 'Copyright © 2026 die Stabplot-Entwickler', 'stabplot.example.org', 'EMail: kontakt@example.org'])
      assert.ok(text.includes(part), part);
    const pictures = await dialog.evaluate((d) => [...d.querySelectorAll('img')].map((img) => [img.alt, img.naturalWidth]));
    assert.deepEqual(pictures, [['Programmsymbol', 32], ['Stabplot-Logo', 125]]);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('dialog[open]'));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'btAbout');
  });

  test('F9 opens the Auswertung: the table is the exporter\'s, at each number of decimals', async () => {
    const { page } = session;
    await type(page, '37', '0,77');
    await page.click('#btZeichne');
    await page.waitForFunction(() => document.getElementById('imBild').getAttribute('aria-label').endsWith('B(37; 0,77)'));
    await page.focus('#imBild');
    await page.keyboard.press('F9');
    await page.locator('#auswertung[open]').waitFor();
    assert.equal(await page.textContent('#lbVerteilung'), 'Binomialverteilung B(37; 0,77)');
    assert.match(await page.textContent('#lbKennwerte'), /^μ = 28,49 {4}σ = 2,5598\d* {4}Modalwert: 29$/);
    for (const decimals of ['4', '6', '10']) {
      await page.selectOption('#cbStellen', decimals);
      const rows = await page.$$eval('#tbWerte tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((cell) => cell.textContent).join(';')));
      assert.deepEqual(rows, exportedTable('37', '0,77', decimals).split('\n').slice(1, -1), decimals);
    }
    assert.deepEqual(await page.$$eval('#tbWerte thead th', (ths) => ths.map((th) => th.textContent)), ['k', 'P(X = k)', 'P(X ≤ k)', 'P(X ≥ k)']);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('dialog[open]'));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'imBild');
    assert.equal(await page.textContent('#print-heading'), 'B(37; 0,77)');
  });

  test('the chart\'s context menu by keyboard: its entries, the arrows, Escape, and saving the picture', async () => {
    const { page } = session;
    await page.focus('#imBild');
    await page.keyboard.press('Shift+F10');
    await page.locator('#chartMenu:not([hidden])').waitFor();
    assert.deepEqual(await page.$$eval('#chartMenu [role=menuitem]', (items) => items.map((i) => i.textContent)),
      ['Bild kopieren', 'Bild speichern unter …', 'Als SVG speichern', 'Werte kopieren', 'Drucken …', 'Auswertung …',
        'Tafelansicht …', 'Bild mit Markierung kopieren', 'Bild mit Markierung speichern unter …',
        'Mit Markierung drucken …', 'Arbeitsblatt drucken …', 'Tabellen drucken …', 'Hypothesentest …',
        'Umkehraufgaben …', 'Simulation …']);
    await page.keyboard.press('ArrowUp');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Simulation …');
    await page.keyboard.press('Escape');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'imBild');
    assert.ok(await page.locator('#chartMenu').isHidden());

    await page.keyboard.press('Shift+F10');
    await page.keyboard.press('ArrowDown');
    const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
    assert.equal(download.suggestedFilename(), 'Stabdiagramm.png');
    const png = readFileSync(await download.path());
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [593, 377]);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'imBild');
  });

  test('no request leaves the page', () => {
    assert.deepEqual(session.requests.filter((url) => !/^(data|blob):/.test(url)), []);
    assert.deepEqual(session.errors, []);
  });
});

// axe-core in the same browser: no serious or critical violation on the main view with a
// chart, nor in any of its dialogs.
describe('accessibility', () => {
  const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
  const violations = async (page) => {
    if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.addScriptTag({ content: axeSource });
    const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
    return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '));
  };

  test('the main view and its dialogs', async () => {
    const { page, context } = await open(kFileUrl);
    try {
      await page.click('#btZeichne');
      await page.waitForFunction(() => document.getElementById('imBild').getAttribute('aria-label') !== 'Stabdiagramm');
      assert.deepEqual(await violations(page), [], 'main view');
      const dialogs = [
        ['datenFehler', async () => { await type(page, '2', '0,5'); await page.click('#btZeichne'); }],
        ['errorBox', async () => { await type(page, 'x', '0,5'); await page.click('#btZeichne'); }],
        ['aboutBox', () => page.click('#btAbout')],
        ['auswertung', async () => { await type(page, '10', '0,5'); await page.focus('#imBild'); await page.keyboard.press('F9'); }],
      ];
      for (const [id, openIt] of dialogs) {
        await openIt();
        await page.locator('#' + id + '[open]').waitFor();
        assert.deepEqual(await violations(page), [], id);
        await page.keyboard.press('Escape');
        await page.waitForFunction(() => !document.querySelector('dialog[open]'));
      }
    } finally {
      await context.close();
    }
  });
});

describe('from a server on 127.0.0.1', () => {
  let server, url, session;
  const served = [];
  before(async () => {
    const html = readFileSync(kPage);
    server = createServer((request, response) => {
      served.push(request.url);
      if (request.url === '/stabplot.html') {
        response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
        response.end(html);
      } else {
        response.writeHead(404);
        response.end();
      }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    url = `http://127.0.0.1:${server.address().port}/stabplot.html`;
    session = await open(url, { locale: 'en-US' });
  });
  after(async () => {
    await session?.context.close();
    await new Promise((resolve) => server.close(resolve));
  });

  test('under an English first language, p is written with a point', async () => {
    const { page } = session;
    assert.equal(await page.inputValue('#edP'), '0.5');
    await page.click('#btZeichne');
    await page.waitForFunction(() => document.getElementById('imBild').getAttribute('aria-label') !== 'Stabdiagramm');
    assert.equal(await page.getAttribute('#imBild', 'aria-label'), 'Stabdiagramm der Binomialverteilung B(10; 0.5)');
  });

  test('the table of known separators agrees with the browser\'s number formatting', async () => {
    const { page } = session;
    const differ = await page.evaluate(() => Object.entries(window.stabplot.knownSeparators).filter(([language, separator]) =>
      new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal').value !== separator));
    assert.deepEqual(differ, []);
    // A language outside the table is asked of the browser: French writes a comma.
    await page.evaluate(() => {
      Object.defineProperty(navigator, 'languages', { value: ['fr-FR'], configurable: true });
      window.dispatchEvent(new Event('languagechange'));
    });
    assert.equal(await page.evaluate(() => window.stabplot.separator()), ',');
  });

  test('the separator is read again on languagechange', async () => {
    const { page } = session;
    await page.evaluate(() => {
      Object.defineProperty(navigator, 'languages', { value: ['de-DE'], configurable: true });
      window.dispatchEvent(new Event('languagechange'));
    });
    assert.equal(await page.evaluate(() => window.stabplot.separator()), ',');
    assert.equal(await page.getAttribute('#imBild', 'aria-label'), 'Stabdiagramm der Binomialverteilung B(10; 0,5)');
  });

  test('the server is asked for the page alone', () => {
    assert.deepEqual(served, ['/stabplot.html']);
    assert.deepEqual(session.requests.filter((u) => !u.startsWith('data:')), []);
  });
});

// The canvas's device pixels against the exporter's bitmap at the same ratio (pixels.mjs).
// The exporter is given the ratio the page drew at, as the canvas's data-ratio writes it
// (an emulated 1,1 is 1.100000023841858 there; below the designed layout's width the chart
// area's width over 593 times the device's), and the canvas shows its whole device pixels
// 1:1.
describe('the chart, pixel for pixel as the exporter draws it', () => {
  const kCharts = [['10', '0,5'], ['3', '0,02'], ['37', '0,77'], ['100', '0,5'], ['12', '0,35']];
  const kScreens = [1, 1.1, 1.25, 1.5, 1.75, 2, 2.625, 3].map((ratio) => ({ ratio, name: `at ratio ${ratio}` }))
    .concat([{ ratio: 3, viewport: { width: 390, height: 844 }, name: 'on a phone of 390 CSS pixels at ratio 3' },
      { ratio: 2, viewport: { width: 683, height: 800 }, name: 'at 200 % zoom, 683 CSS pixels wide' }]);
  for (const { ratio, viewport, name } of kScreens) {
    test(name, async () => {
      const session = await open(kFileUrl, viewport ? { ratio, viewport } : { ratio });
      try {
        for (const [n, p] of kCharts) {
          await type(session.page, n, p);
          await session.page.click('#btZeichne');
          await session.page.waitForFunction((name) => document.getElementById('imBild').getAttribute('aria-label') === name,
            `Stabdiagramm der Binomialverteilung B(${n}; ${p})`);
          const seen = await session.page.evaluate(() => {
            const canvas = document.getElementById('imBild');
            return { text: canvas.dataset.ratio, device: String(window.devicePixelRatio), width: canvas.width,
              cssWidth: canvas.getBoundingClientRect().width, height: canvas.height, cssHeight: canvas.getBoundingClientRect().height };
          });
          if (!viewport) assert.equal(seen.text, seen.device, `B(${n}; ${p}): the ratio drawn at`);
          else assert.notEqual(Number(seen.text), ratio, `B(${n}; ${p}): the ratio drawn at`);
          assert.ok(Math.abs(seen.cssWidth * Number(seen.device) - seen.width) < 0.05 &&
            Math.abs(seen.cssHeight * Number(seen.device) - seen.height) < 0.05, `B(${n}; ${p}) shown 1:1: ${JSON.stringify(seen)}`);
          const png = exportedPng(n, p, seen.text).toString('base64');
          const result = await session.page.evaluate(chartAgainstPng, [png, Number(seen.text)]);
          // At the chart area's ratio the browser's glyphs may lie more than one device pixel
          // off the hinted desktop's; only their cells are the exporter's there.
          assertLikeExporter(assert, result, `B(${n}; ${p}) at ratio ${seen.text}`, { ink: !viewport });
        }
      } finally {
        await session.context.close();
      }
    });
  }
});

// "Als SVG speichern" in the chart's menu saves the exporter's document, byte for byte,
// with the title's p in the separator in force.
describe('the chart as SVG, the exporter\'s document', () => {
  const kCharts = [['de-DE', ',', '10', '0,5'], ['de-DE', ',', '3', '0,02'], ['de-DE', ',', '100', '0,999'],
    ['en-US', '.', '37', '0.77']];
  for (const [locale, separator, n, p] of kCharts) {
    test(`B(${n}; ${p}) under ${locale}`, async () => {
      const session = await open(kFileUrl, { locale });
      try {
        const { page } = session;
        await type(page, n, p);
        await page.click('#btZeichne');
        await page.waitForFunction((name) => document.getElementById('imBild').getAttribute('aria-label') === name,
          `Stabdiagramm der Binomialverteilung B(${n}; ${p})`);
        await page.click('#imBild', { button: 'right' });
        const [download] = await Promise.all([page.waitForEvent('download'), page.click('[data-action=saveSvg]')]);
        assert.equal(download.suggestedFilename(), 'Stabdiagramm.svg');
        const saved = readFileSync(await download.path());
        assert.ok(saved.equals(exportedSvg(n, p, separator)), `B(${n}; ${p}): the saved SVG differs from the exporter's`);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'imBild');
      } finally {
        await session.context.close();
      }
    });
  }
});
