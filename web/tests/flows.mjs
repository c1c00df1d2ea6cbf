// The page's main flows, run alike in every engine of engines.mjs from one browser start:
// started from the disk, drawn (the pixels at ratios 1 and 2 against the exporter's
// bitmap), the error dialogs, the Auswertung against the exporter's JSON, the chart's menu,
// one dialog of each kind, and no request leaving the page.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { assertEvaluation, readEvaluation } from './evaluation.mjs';
import { assertLikeExporter, chartAgainstPng } from './pixels.mjs';
import { exportedJson, exportedPng, kPage } from './support.mjs';

export const kFileUrl = pathToFileURL(kPage).href;
export const kMenuEntries = ['Bild kopieren', 'Bild speichern unter …', 'Als SVG speichern', 'Werte kopieren', 'Drucken …',
  'Auswertung …', 'Tafelansicht …', 'Bild mit Markierung kopieren', 'Bild mit Markierung speichern unter …',
  'Mit Markierung drucken …', 'Arbeitsblatt drucken …', 'Tabellen drucken …', 'Hypothesentest …', 'Umkehraufgaben …',
  'Simulation …'];

const chartName = (n, p) => `Stabdiagramm der Binomialverteilung B(${n}; ${p})`;
const nameOfChart = () => document.getElementById('imBild').getAttribute('aria-label');
const focusedId = () => document.activeElement.id;
const noDialogOpen = () => !document.querySelector('dialog[open]');

export async function fill(tab, n, p) {
  await tab.fill('#edN', n);
  await tab.fill('#edP', p);
}

// Types n and p, presses "Zeichne" and waits for the chart area to be named after the chart.
export async function draw(tab, n, p) {
  await fill(tab, n, p);
  await tab.click('#btZeichne');
  await tab.waitFor((name) => document.getElementById('imBild').getAttribute('aria-label') === name, chartName(n, p));
}

// The chart's pixels against the exporter's at the ratio.
async function assertChartPixels(tab, n, p, ratio) {
  const png = exportedPng(n, p, ratio).toString('base64');
  assertLikeExporter(assert, await tab.evaluate(chartAgainstPng, [png, ratio]), `${tab.engine}: B(${n}; ${p}) at ratio ${ratio}`);
}

// The menu's entries, once it is shown.
export async function shownMenu(tab) {
  return tab.waitFor(() => {
    const menu = document.getElementById('chartMenu');
    return !menu.hidden && menu.getBoundingClientRect().height > 0 &&
      [...menu.querySelectorAll('[role=menuitem]')].map((item) => item.textContent);
  });
}

// The dialog of this id open, its caption.
const openDialog = (tab, id) => tab.waitFor((which) => {
  const dialog = document.getElementById(which);
  return dialog && dialog.open && dialog.querySelector('.caption').textContent;
}, id);

export function mainFlows(startEngine) {
  let engine, tab;
  before(async () => {
    engine = await startEngine();
    tab = await engine.open(kFileUrl);
  });
  after(async () => { await engine?.close(); });

  test('it starts from the disk in German, with the preset', async () => {
    assert.deepEqual(await tab.evaluate(() => [document.documentElement.lang, navigator.language.slice(0, 2),
      document.getElementById('edN').value, document.getElementById('edP').value, document.activeElement.id]),
    ['de', 'de', '10', '0,5', 'edN']);
    assert.equal(await tab.evaluate(nameOfChart), 'Stabdiagramm');
  });

  test('"Zeichne" and Enter draw the exporter\'s pixels at ratio 1', async () => {
    await draw(tab, '37', '0,77');
    await assertChartPixels(tab, '37', '0,77', 1);
    await fill(tab, '100', '0,5');
    await tab.press('Enter');
    await tab.waitFor((name) => document.getElementById('imBild').getAttribute('aria-label') === name, chartName('100', '0,5'));
    await assertChartPixels(tab, '100', '0,5', 1);
  });

  // A refused n gets the data error dialog, a text that is no number the error box after it;
  // each is closed by its OK, the focus comes back to the field where Enter was pressed, and
  // the chart stays.
  test('the error dialogs in the draw command\'s order', async () => {
    await fill(tab, '200', 'y');
    await tab.press('Enter');
    for (const [id, texts] of [['datenFehler', ['Fehler in den Daten', 'FEHLER: Falscher n-Bereich',
      'Der Datenbereich von n muss zwischen 3 und 100 liegen!']],
    ['errorBox', ['Stabdiagramm für Binomialverteilungen', "'y' ist kein gültiger Gleitkommawert."]]]) {
      await openDialog(tab, id);
      assert.deepEqual(await tab.evaluate((which) => {
        const dialog = document.getElementById(which);
        return [dialog.querySelector('.caption').textContent, ...[...dialog.querySelectorAll('p')].map((p) => p.textContent)];
      }, id), texts);
      await tab.click(`#${id} button`);
      await tab.waitFor((which) => !document.getElementById(which).open, id);
    }
    await tab.waitFor(noDialogOpen);
    assert.equal(await tab.evaluate(focusedId), 'edP');
    assert.equal(await tab.evaluate(nameOfChart), chartName('100', '0,5'));
  });

  // The menu for a finger: by the button "Menü" (a second tap closes it) and by a long press
  // on the chart, at the finger; the finger lifted chooses nothing.
  test('the chart\'s menu by "Menü" and by a long press', async () => {
    await tab.tapOn('#btMenu');
    assert.deepEqual(await shownMenu(tab), kMenuEntries);
    assert.match(await tab.evaluate(() => document.getElementById('btMenu').getAttribute('aria-expanded')), /^true$/);
    await tab.tapOn('#btMenu');
    await tab.waitFor(() => document.getElementById('chartMenu').hidden);
    const [x, y] = (await tab.center('#imBild')).map(Math.round);
    await tab.longPress(x, y);
    assert.deepEqual(await shownMenu(tab), kMenuEntries);
    // At the finger: the point under the menu, which stays in the viewport.
    const menu = await tab.evaluate(() => {
      const box = document.getElementById('chartMenu').getBoundingClientRect();
      return { left: box.left, top: box.top, right: box.right, bottom: box.bottom, width: innerWidth, height: innerHeight };
    });
    assert.ok(menu.left - 1 <= x && x <= menu.right + 1 && menu.top - 1 <= y && y <= menu.bottom + 1 &&
      menu.left >= 0 && menu.top >= 0 && menu.right <= menu.width && menu.bottom <= menu.height,
    `the menu at the finger (${x}, ${y}): ${JSON.stringify(menu)}`);
    await tab.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    assert.equal(await tab.evaluate(() => document.getElementById('chartMenu').hidden || !!document.querySelector('dialog[open]')), false);
    await tab.press('Escape');
    await tab.waitFor(() => document.getElementById('chartMenu').hidden);
  });

  test('the chart\'s menu by the right button, and from it the Auswertung, the exporter\'s numbers', async () => {
    await draw(tab, '37', '0,77');
    await tab.contextClick('#imBild');
    assert.deepEqual(await shownMenu(tab), kMenuEntries);
    await tab.click('[data-action=evaluation]');
    assert.equal(await openDialog(tab, 'auswertung'), 'Auswertung');
    await tab.evaluate(() => {
      const select = document.getElementById('cbStellen');
      select.value = '10';
      select.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await tab.fill('#edVon', '20');
    await tab.fill('#edBis', '30');
    await tab.fill('#edAlpha', '0,1');
    await tab.waitFor(() => document.getElementById('lbIntervall').textContent.startsWith('P(20 ≤ X ≤ 30)'));
    assertEvaluation(await tab.evaluate(readEvaluation), exportedJson('37', '0,77', '0,1', 20, 30), '37', '0,77');
    await tab.click('#btSchliessen');
    await tab.waitFor(noDialogOpen);
    assert.equal(await tab.evaluate(focusedId), 'imBild');
  });

  // A message box, a window beside the chart, the view over the page and a modal dialog of
  // fields: each opened (the chart's by "Menü"), then closed its own way, the focus back on
  // the button or on the chart.
  const kDialogs = [
    ['aboutBox', 'Info', (t) => t.click('#btAbout'), (t) => t.click('#aboutBox button'), 'btAbout'],
    ['hypothesentest', 'Hypothesentest', (t) => t.click('[data-action=test]'), (t) => t.click('#hypothesentest-schliessen'), 'imBild'],
    ['tafel', 'Tafelansicht: B(37; 0,77)', (t) => t.click('[data-action=board]'), (t) => t.press('Escape'), 'imBild'],
    ['tabellen', 'Tabellen drucken', (t) => t.click('[data-action=tables]'), (t) => t.click('#tabellen-abbrechen'), 'imBild'],
  ];
  for (const [id, caption, openIt, closeIt, focus] of kDialogs) {
    test(`the dialog "${caption}"`, async () => {
      if (focus === 'imBild') {
        await tab.click('#btMenu');
        await shownMenu(tab);
      }
      await openIt(tab);
      assert.equal(await openDialog(tab, id), caption);
      await closeIt(tab);
      await tab.waitFor(noDialogOpen);
      assert.equal(await tab.evaluate(focusedId), focus);
    });
  }

  test('no request leaves the page', async () => {
    assert.deepEqual(await tab.requests(), []);
  });

  test('at ratio 2 the exporter\'s pixels of --scale 2', async () => {
    tab = await engine.open(kFileUrl, { ratio: 2 });
    assert.equal(await tab.evaluate(() => devicePixelRatio), 2);
    for (const [n, p] of [['10', '0,5'], ['3', '0,02']]) {
      await draw(tab, n, p);
      await assertChartPixels(tab, n, p, 2);
    }
  });
}


