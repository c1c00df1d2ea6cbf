// The worksheet and the tables printed from the chart's menu: the entries and when they are
// enabled, the dialogs' texts, defaults, messages and keys, the printed A4 pages (printed to
// PDF under the print media and read back with pdftotext) against the exporter's
// --worksheet and --tables, the worksheet in the Tafelansicht's view, the chart's own print
// kept apart, and axe-core on both dialogs.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { draw, open, useBrowser } from './session.mjs';
import { exportedSheets, kPage, loadLibrary, pdfPages, pdfWords, sortedWords } from './support.mjs';

const kFileUrl = pathToFileURL(kPage).href;

useBrowser();

// window.print counts its calls and keeps what it printed: the document's title and whether
// only the sheets are printed; the sheets stay until the browser's afterprint.
// While the pages are drawn, the page is busy and says so: `busy` has the state at each
// change.
const stubPrint = () => {
  window.printed = [];
  window.busy = [];
  new MutationObserver((records) => records.forEach(() => window.busy.push(
    [document.body.getAttribute('aria-busy'), document.getElementById('announce').textContent])))
    .observe(document, { attributes: true, subtree: true, attributeFilter: ['aria-busy'] });
  window.print = () => window.printed.push({ title: document.title, sheets: document.body.classList.contains('print-sheets') });
};

async function menu(page, action) {
  await page.focus('#imBild');
  await page.keyboard.press('Shift+F10');
  await page.locator('#chartMenu:not([hidden])').waitFor();
  await page.click(`#chartMenu [data-action=${action}]`);
}

const printedCount = (page) => page.evaluate(() => window.printed.length);
const focused = (page) => page.evaluate(() => document.activeElement.id);

// The pages printed now, as a PDF file of A4 pages; its path.
async function printedPdf(page) {
  await page.emulateMedia({ media: 'print' });
  const file = join(mkdtempSync(join(tmpdir(), 'stabplot-printed-')), 'printed.pdf');
  writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  await page.emulateMedia({ media: 'screen' });
  return file;
}

async function afterPrint(page) {
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
  await page.waitForFunction(() => !document.getElementById('sheets'));
}

describe('the sheets', () => {
  test('the menu: the worksheet with a chart, the tables always, as on the desktop', async () => {
    const { page, context } = await open(kFileUrl);
    try {
      const enabled = async () => {
        await page.focus('#imBild');
        await page.keyboard.press('Shift+F10');
        await page.locator('#chartMenu:not([hidden])').waitFor();
        const state = await page.$$eval('#chartMenu [data-action=worksheet], #chartMenu [data-action=tables]', (items) => items.map((i) => !i.disabled));
        await page.keyboard.press('Escape');
        return state;
      };
      assert.deepEqual(await enabled(), [false, true]);
      await draw(page, '20', '0,3');
      assert.deepEqual(await enabled(), [true, true]);
    } finally {
      await context.close();
    }
  });

  test('Arbeitsblatt drucken: the dialog, its keys, and one A4 page with the exporter\'s text', async () => {
    const { page, context, errors } = await open(kFileUrl, { before: stubPrint });
    try {
      await draw(page, '20', '0,3');
      await menu(page, 'worksheet');
      await page.locator('#arbeitsblatt[open]').waitFor();
      assert.equal(await page.textContent('#arbeitsblatt-title'), 'Arbeitsblatt drucken');
      assert.equal(await page.textContent('#arbeitsblatt .explanation'), 'Eine A4-Seite mit der Überschrift, den Kenngrößen μ und σ, ' +
        'dem Stabdiagramm und der Tabelle von P(X = k) und P(X ≤ k) auf 4 Dezimalen.');
      assert.equal(await page.textContent('label:has(#cbLeer)'), 'Leere Spalten zum Ausfüllen');
      assert.deepEqual(await page.$$eval('#arbeitsblatt button', (b) => b.map((x) => x.textContent)), ['OK', 'Abbrechen']);
      assert.equal(await focused(page), 'cbLeer');
      assert.equal(await page.isChecked('#cbLeer'), false);
      // Alt+L toggles the box; Tab stays in the dialog; Escape cancels and gives the focus back.
      await page.keyboard.press('Alt+KeyL');
      assert.equal(await page.isChecked('#cbLeer'), true);
      for (let i = 0; i < 3; ++i) await page.keyboard.press('Tab');
      assert.equal(await focused(page), 'cbLeer');
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => !document.querySelector('dialog[open]'));
      assert.equal(await focused(page), 'imBild');
      assert.equal(await printedCount(page), 0);

      // The canceled choice is not kept; Enter prints.
      await menu(page, 'worksheet');
      assert.equal(await page.isChecked('#cbLeer'), false);
      await page.keyboard.press('Alt+KeyL');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => window.printed.length === 1);
      assert.deepEqual(await page.evaluate(() => window.printed), [{ title: 'Arbeitsblatt', sheets: true }]);
      assert.equal(await focused(page), 'imBild');
      assert.equal(await page.getAttribute('#sheets img', 'alt'), 'Stabdiagramm der Binomialverteilung B(20; 0,3)');
      assert.equal(await page.textContent('#sheets h2'), 'B(20; 0,3)');

      // Under the print media the sheet alone is printed, the chart's own print after it.
      await page.emulateMedia({ media: 'print' });
      assert.equal(await page.isVisible('#stabplot'), false);
      assert.equal(await page.isVisible('#sheets'), true);
      const file = await printedPdf(page);
      assert.equal(pdfPages(file), 1);
      assert.match(execFileSync('pdfinfo', [file], { encoding: 'utf8' }), /Page size:.*\(A4\)/);
      assert.deepEqual(pdfWords(file), pdfWords(exportedSheets(['-n', '20', '-p', '0,3', '--worksheet', '--blank-columns'])));
      await afterPrint(page);
      await page.emulateMedia({ media: 'print' });
      assert.equal(await page.isVisible('#stabplot'), true);
      assert.equal(await page.evaluate(() => document.title), 'Stabdiagramme für Binomialverteilungen');
      await page.emulateMedia({ media: 'screen' });

      // The choice made is kept for the next worksheet.
      await menu(page, 'worksheet');
      assert.equal(await page.isChecked('#cbLeer'), true);
      await page.click('#arbeitsblatt-abbrechen');
      assert.equal(await focused(page), 'imBild');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('Tabellen drucken: the fields\' messages, OK kept back by a bad field, the exporter\'s pages', async () => {
    const { page, context, errors } = await open(kFileUrl, { before: stubPrint });
    try {
      // Enabled before any chart.
      await menu(page, 'tables');
      await page.locator('#tabellen[open]').waitFor();
      assert.equal(await page.textContent('#tabellen-title'), 'Tabellen drucken');
      assert.equal(await page.textContent('#lbTabErklaerung'), 'Die kumulierte Binomialverteilung F(k) = P(X ≤ k) wie in den ' +
        'Formelsammlungen, auf 4 Dezimalen, für p > 0,5 von rechts und unten abzulesen. Immer dabei sind p = 0,02; 0,05; 0,1; ' +
        '1/6; 0,2; 0,25; 0,3; 1/3; 0,4; 0,5.');
      assert.deepEqual(await page.$$eval('#tabellen label', (l) => l.map((x) => x.textContent)),
        ['n (durch Kommas getrennt):', 'weitere p (durch „;“ getrennt):']);
      assert.equal(await focused(page), 'edTabN');
      assert.equal(await page.inputValue('#edTabN'), '5, 10, 15, 20, 50, 100');
      assert.equal(await page.inputValue('#edTabP'), '');
      assert.equal(await page.getAttribute('#edTabP', 'placeholder'), 'etwa 0,12; 1/7');
      assert.equal(await page.isVisible('#edTabN-fehler'), false);

      // A field that does not read says so under it, as its description, while it is edited.
      await page.fill('#edTabN', '5, 101');
      assert.equal(await page.textContent('#edTabN-fehler'), '„101“ ist kein n von 3 bis 100.');
      assert.equal(await page.getAttribute('#edTabN', 'aria-invalid'), 'true');
      assert.equal(await page.getAttribute('#edTabN', 'aria-describedby'), 'edTabN-fehler');
      await page.keyboard.press('Alt+KeyW');
      assert.equal(await focused(page), 'edTabP');
      await page.keyboard.type('0.12');
      assert.equal(await page.textContent('#edTabP-fehler'), '„0.12“ ist mit dem falschen Dezimaltrennzeichen geschrieben; es gilt „,“.');
      // OK keeps the dialog open, the focus in the first field that does not read.
      await page.keyboard.press('Enter');
      assert.equal(await page.isVisible('#tabellen'), true);
      assert.equal(await focused(page), 'edTabN');
      await page.fill('#edTabN', '100 7');
      assert.equal(await page.isVisible('#edTabN-fehler'), false);
      assert.equal(await page.getAttribute('#edTabN', 'aria-describedby'), null);
      await page.click('#tabellen-ok');
      assert.equal(await focused(page), 'edTabP');
      await page.keyboard.press('Alt+KeyN');
      assert.equal(await focused(page), 'edTabN');
      await page.fill('#edTabP', '0,12; 1/7; 0,65');
      assert.equal(await printedCount(page), 0);
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => window.printed.length === 1, null, { timeout: 20000 });
      assert.deepEqual(await page.evaluate(() => window.printed), [{ title: 'Binomialtabellen', sheets: true }]);
      assert.deepEqual(await page.evaluate(() => window.busy), [['true', 'Die Seiten werden vorbereitet …'], [null, '']]);
      assert.equal(await focused(page), 'imBild');

      const file = await printedPdf(page);
      const expected = exportedSheets(['--tables', '--tables-n', '100 7', '--extra-p', '0,12; 1/7; 0,65']);
      assert.equal(pdfPages(file), pdfPages(expected));
      for (let i = 1; i <= pdfPages(expected); ++i) assert.deepEqual(pdfWords(file, i), pdfWords(expected, i), `page ${i}`);
      await afterPrint(page);

      // The answer given is kept; "Abbrechen" prints nothing.
      await menu(page, 'tables');
      assert.equal(await page.inputValue('#edTabN'), '100 7');
      assert.equal(await page.inputValue('#edTabP'), '0,12; 1/7; 0,65');
      await page.fill('#edTabN', '');
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => !document.querySelector('dialog[open]'));
      await menu(page, 'tables');
      assert.equal(await page.inputValue('#edTabN'), '100 7');
      await page.click('#tabellen-abbrechen');
      assert.equal(await printedCount(page), 1);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('the worksheet takes the view the Tafelansicht was left in', async () => {
    const { page, context } = await open(kFileUrl, { before: stubPrint, viewport: { width: 1280, height: 720 } });
    try {
      await draw(page, '20', '0,3');
      await page.focus('#imBild');
      await page.keyboard.press('F11');
      await page.locator('#tafel[open]').waitFor();
      await page.selectOption('#cbAnsicht', '1');
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => !document.querySelector('dialog[open]'));
      await menu(page, 'worksheet');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => window.printed.length === 1);
      assert.equal(await page.getAttribute('#sheets img', 'alt'), 'Histogramm der Binomialverteilung B(20; 0,3)');
      // The page's words and those of the figure, drawn in the picture, are the exporter's
      // worksheet in the view.
      const library = await loadLibrary();
      const chart = new library.Chart();
      chart.draw('20', '0,3', ',');
      const board = new library.Board();
      board.follow(chart, ',');
      board.setKind(1);
      const figure = chart.worksheetInView(board, false, ',').chartOps.filter((op) => op[0] === 'text').map((op) => op[3]);
      const printed = pdfWords(await printedPdf(page));
      assert.deepEqual([...printed, ...sortedWords(figure.join(' '))].sort(),
        pdfWords(exportedSheets(['-n', '20', '-p', '0,3', '--worksheet', '--view', 'histogramm'])));
      assert.ok(printed.includes('Standardabweichung') && printed.includes('0,1916'));
    } finally {
      await context.close();
    }
  });

  test('axe-core: 0 serious or critical violations in both dialogs', async () => {
    const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
    const { page, context } = await open(kFileUrl, { before: stubPrint });
    try {
      await draw(page, '20', '0,3');
      await page.addScriptTag({ content: axeSource });
      for (const [action, id, edit] of [['worksheet', 'arbeitsblatt', null], ['tables', 'tabellen', '#edTabN']]) {
        await menu(page, action);
        await page.locator(`#${id}[open]`).waitFor();
        if (edit) await page.fill(edit, 'x');
        const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
        assert.deepEqual(result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
          .map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')), [], id);
        await page.keyboard.press('Escape');
        await page.waitForFunction(() => !document.querySelector('dialog[open]'));
      }
    } finally {
      await context.close();
    }
  });
});
