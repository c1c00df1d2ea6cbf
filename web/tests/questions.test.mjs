// The page's Hypothesentest and Umkehraufgaben in Debian's chromium: their numbers against
// the exporter's --json with --p1, --at-least with --probability and --quantile, the
// messages beside refused fields, the separator change, the ways to them by keyboard (the
// chart's menu, F7, F8, the Auswertung's button and the access keys) and back, their charts
// at ratios 1 and 2, and axe-core on both.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { draw, open, useBrowser } from './session.mjs';
import { assertFourDecimals, exportedQuestions, kPage, kQuestionCases, testNumbers } from './support.mjs';

const kFileUrl = pathToFileURL(kPage).href;

useBrowser();

async function openTest(page) {
  await page.focus('#imBild');
  await page.keyboard.press('F7');
  await page.locator('#hypothesentest[open]').waitFor();
}

async function openInverse(page) {
  await page.focus('#imBild');
  await page.keyboard.press('F8');
  await page.locator('#umkehraufgaben[open]').waitFor();
}

const text = (page, id) => page.textContent('#' + id);
const testView = (page) => page.evaluate(() => {
  const t = (id) => document.getElementById(id).textContent;
  return { rule: t('htRegel'), firstKind: t('htAlphaTatsaechlich'), secondKind: t('htBeta'), decision: t('htEntscheidung') };
});

// A field's message beside it, and whether the field is marked and described by it.
async function fieldState(page, id) {
  return page.evaluate((field) => {
    const input = document.getElementById(field);
    const message = document.getElementById(field + '-fehler');
    return { message: message.hidden ? '' : message.textContent, invalid: input.getAttribute('aria-invalid'),
      describedBy: input.getAttribute('aria-describedby') };
  }, id);
}

describe('the dialogs against the exporter\'s JSON', () => {
  let session;
  before(async () => { session = await open(kFileUrl); });
  after(async () => { await session.context.close(); });

  for (const [n, p, alpha, p1, k, q] of kQuestionCases) {
    test(`B(${n}; ${p}), α = ${alpha}, p₁ = ${p1}; P(X ≥ ${k}) ≥ ${q}, P(X ≤ k) ≥ ${q}`, async () => {
      const { page } = session;
      const json = exportedQuestions(n, p, alpha, p1, k, q);
      await draw(page, n, p);
      // From the Auswertung, the test takes the chart's n and p.
      await page.keyboard.press('F9');
      await page.locator('#auswertung[open]').waitFor();
      await page.click('#btHypothesentest');
      await page.locator('#hypothesentest[open]').waitFor();
      assert.equal(await page.inputValue('#htN'), n);
      assert.equal(await page.inputValue('#htP0'), p);
      await page.fill('#htAlpha', alpha);
      await page.fill('#htP1', p1);
      for (const [name, side] of [['left', '0'], ['right', '1'], ['two_sided', '2']]) {
        await page.selectOption('#htSeite', side);
        const view = await testView(page);
        const got = testNumbers(view);
        const expected = json.tests[name];
        assert.equal(got.to, expected.to ?? null, `${name}: ${view.rule}`);
        assert.equal(got.from, expected.from ?? null, `${name}: ${view.rule}`);
        if ((expected.to ?? null) !== null || (expected.from ?? null) !== null) assertFourDecimals(assert, got.alpha, expected.probability, name + ' α');
        // Where p₁ is not in the test's H1, accepting is no error: no β is given, and the
        // exporter flags it.
        assert.equal(typeof expected.p1_in_h1, 'boolean', name);
        if (expected.p1_in_h1) {
          assertFourDecimals(assert, got.beta, expected.beta, name + ' β');
          assertFourDecimals(assert, got.power, expected.power, name + ' 1 − β');
        } else {
          assert.match(view.secondKind, /: p₁ liegt nicht in H1; dort ist Annehmen kein Fehler$/, name);
        }
      }

      await openInverse(page);
      await page.fill('#ukNP', p);
      await page.fill('#ukNK', String(k));
      await page.fill('#ukNQ', q);
      const smallestN = await text(page, 'ukNAntwort');
      const nParts = /: n = (\d+); P\(X ≥ \d+\) (?:= )?(<?\s*[\d,]+), bei n = (\d+): P\(X ≥ \d+\) (?:= )?(<?\s*[\d,]+)$/.exec(smallestN);
      assert.ok(nParts, smallestN);
      assert.equal(Number(nParts[1]), json.min_n.n);
      assertFourDecimals(assert, nParts[2], json.min_n.probability, 'P at n');
      assertFourDecimals(assert, nParts[4], json.min_n.previous, 'P at n − 1');
      assert.equal(await text(page, 'ukDiagrammTitel'), `P(X ≥ ${k}) ≥ ${q} über n, Schwelle q gestrichelt, Antwort markiert`);
      await page.fill('#ukKN', n);
      await page.fill('#ukKP', p);
      await page.fill('#ukKQ', q);
      const smallestK = await text(page, 'ukKAntwort');
      const kParts = /: k = (\d+); P\(X ≤ \d+\) (?:= )?(<?\s*\d,\d+)/.exec(smallestK);
      assert.ok(kParts, smallestK);
      assert.equal(Number(kParts[1]), json.quantile.k);
      assertFourDecimals(assert, kParts[2], json.quantile.cdf, 'P(X ≤ k)');
      assert.equal(await text(page, 'ukDiagrammTitel'), 'P(X ≤ k) über k, Schwelle q gestrichelt, Antwort markiert');
    });
  }
});

describe('the fields\' messages', () => {
  let session;
  before(async () => { session = await open(kFileUrl); });
  after(async () => { await session.context.close(); });

  test('a refused value is told beside its field, and the last good one stays in effect', async () => {
    const { page } = session;
    await openTest(page);
    await page.fill('#htN', '20');
    await page.fill('#htK', '3');
    const good = await testView(page);
    assert.equal(good.decision, 'k = 3 liegt im Ablehnungsbereich: H0 wird abgelehnt.');
    assert.deepEqual(await fieldState(page, 'htP0'), { message: '', invalid: 'false', describedBy: 'htErgebnisse' });
    const kCases = [
      ['htP0', '0.3', 'Falsches Dezimaltrennzeichen: p₀ wird mit „,“ geschrieben (etwa 0,5). Es gilt weiter p₀ = 0,5.'],
      ['htAlpha', '1', 'α muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,05). Es gilt weiter α = 0,05.'],
      ['htP1', '', 'p₁ muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,4). Es gilt weiter p₁ = 0,4.'],
      ['htK', '21', 'k muss eine ganze Zahl von 0 bis 20 sein. Es gilt weiter k = 3.'],
      ['htN', '1001', 'n muss eine ganze Zahl von 1 bis 1000 sein. Es gilt weiter n = 20.'],
    ];
    for (const [id, typed, message] of kCases) {
      await page.fill('#' + id, typed);
      assert.deepEqual(await fieldState(page, id), { message, invalid: 'true', describedBy: id + '-fehler' }, id);
      assert.deepEqual(await testView(page), good, id + ': the results stay those of the last good values');
    }
    // Each field was left refused: the results name every value they belong to.
    assert.equal(await text(page, 'htGeltung'),
      'Die Ergebnisse gelten für die zuletzt gültigen Werte n = 20, p₀ = 0,5, α = 0,05, p₁ = 0,4 und k = 3.');
    await page.fill('#htN', '2');
    assert.equal((await fieldState(page, 'htK')).message, 'k muss eine ganze Zahl von 0 bis 2 sein. Es ist kein k gewählt.');
    assert.equal(await text(page, 'htEntscheidung'), 'Für die Entscheidung die beobachtete Trefferzahl k eingeben.');

    await openInverse(page);
    await page.fill('#ukPN', '5');
    await page.fill('#ukPK', '9');
    assert.deepEqual(await fieldState(page, 'ukPK'),
      { message: 'k muss eine ganze Zahl von 0 bis 5 sein. Es gilt weiter k = 1.', invalid: 'true', describedBy: 'ukPK-fehler' });
    assert.match(await text(page, 'ukPAntwort'),
      /^Die Ergebnisse gelten für den zuletzt gültigen Wert k = 1\.\nP\(X ≥ 1\) ≥ 0,9 ab p = 0,3691 /);
    assert.equal((await fieldState(page, 'ukPN')).describedBy, 'ukPAntwort');
    await page.fill('#ukKQ', 'x');
    assert.equal((await fieldState(page, 'ukKQ')).message,
      'q muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,9). Es gilt weiter q = 0,9.');
  });

  test('typed key by key, a refused number falls back to the value left in the field, not to its prefix', async () => {
    const { page } = session;
    for (const [id, typed] of [['htP0', '0,5'], ['htAlpha', '0,05'], ['htP1', '0,4'], ['htN', '50'], ['htK', '30']])
      await page.fill('#' + id, typed);
    await page.focus('#htN');
    await page.fill('#htK', '');
    await page.type('#htK', '60');
    assert.equal((await fieldState(page, 'htK')).message, 'k muss eine ganze Zahl von 0 bis 50 sein. Es gilt weiter k = 30.');
    assert.equal(await text(page, 'htGeltung'), 'Die Ergebnisse gelten für den zuletzt gültigen Wert k = 30.');
    assert.equal(await page.getAttribute('#htGeltung', 'hidden'), null);
    await page.fill('#htK', '30');
    await page.focus('#htN');
    for (const typed of ['1001', '5000']) {
      await page.fill('#htN', '');
      await page.type('#htN', typed);
      assert.equal((await fieldState(page, 'htN')).message, 'n muss eine ganze Zahl von 1 bis 1000 sein. Es gilt weiter n = 50.', typed);
    }
    await page.fill('#htN', '50');
    assert.equal(await page.getAttribute('#htGeltung', 'hidden'), '');
  });

  test('a new decimal separator writes the good values anew, a refused text stays as typed', async () => {
    const { page } = session;
    await page.fill('#htP0', '0,25');
    await page.fill('#htAlpha', 'y');
    await page.evaluate(() => {
      Object.defineProperty(navigator, 'languages', { value: ['en-GB'], configurable: true });
      window.dispatchEvent(new Event('languagechange'));
    });
    assert.equal(await page.inputValue('#htP0'), '0.25');
    assert.equal(await page.inputValue('#htAlpha'), 'y');
    assert.equal((await fieldState(page, 'htAlpha')).message,
      'α muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0.05). Es gilt weiter α = 0.05.');
    assert.match(await text(page, 'htAlphaTatsaechlich'), /\(Signifikanzniveau 0\.05\)$/);
    assert.equal(await page.inputValue('#ukNP'), '0.1');
    assert.equal(await page.inputValue('#ukKQ'), 'x');
    assert.match(await text(page, 'ukNAntwort'), /^Kleinstes n mit P\(X ≥ 1\) ≥ 0\.9: n = 22; /);
    await page.evaluate(() => {
      Object.defineProperty(navigator, 'languages', { value: ['de-DE'], configurable: true });
      window.dispatchEvent(new Event('languagechange'));
    });
    assert.equal(await page.inputValue('#htP0'), '0,25');
  });
});

describe('the test follows the chart', () => {
  test('each chart drawn gives the test its n and p₀, open or closed', async () => {
    const { page, context, errors } = await open(kFileUrl);
    try {
      await draw(page, '20', '0,5');
      await openTest(page);
      await page.fill('#htN', '200');
      await draw(page, '80', '0,48');
      assert.equal(await page.inputValue('#htN'), '80');
      assert.equal(await page.inputValue('#htP0'), '0,48');
      assert.equal(await text(page, 'htHypothesen'), 'H0: p = 0,48 gegen H1: p < 0,48');
      await page.click('#hypothesentest-schliessen');
      await draw(page, '30', '0,25');
      assert.equal(await page.inputValue('#htN'), '30');
      assert.equal(await text(page, 'htHypothesen'), 'H0: p = 0,25 gegen H1: p < 0,25');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});

describe('the keyboard paths', () => {
  test('before the first chart from the menu and by F7, F8; Escape gives the focus back', async () => {
    const { page, context, errors } = await open(kFileUrl);
    try {
      // The chart's menu has both entries, enabled before any chart is drawn.
      await page.focus('#imBild');
      await page.keyboard.press('Shift+F10');
      await page.locator('#chartMenu:not([hidden])').waitFor();
      const enabled = await page.$$eval('#chartMenu button:not(:disabled)', (items) => items.map((b) => b.textContent));
      assert.deepEqual(enabled, ['Drucken …', 'Tabellen drucken …', 'Hypothesentest …', 'Umkehraufgaben …']);
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Enter');
      await page.locator('#hypothesentest[open]').waitFor();
      assert.equal(await page.evaluate(() => document.activeElement.id), 'htN');
      assert.equal(await page.inputValue('#htN'), '100', 'the desktop window\'s n without a chart');
      // The Tab order and the access keys are the desktop window's.
      const order = ['htN'];
      for (let i = 0; i < 8; ++i) {
        await page.keyboard.press('Tab');
        order.push(await page.evaluate(() => document.activeElement.id));
      }
      assert.deepEqual(order, ['htN', 'htP0', 'htSeite', 'htAlpha', 'htP1', 'htK', 'htP1Zeigen', 'htKurve', 'hypothesentest-schliessen']);
      for (const [key, id] of [['Alt+P', 'htP0'], ['Alt+T', 'htSeite'], ['Alt+G', 'htAlpha'], ['Alt+W', 'htP1'],
        ['Alt+B', 'htK'], ['Alt+D', 'htP1Zeigen'], ['Alt+K', 'htKurve'], ['Alt+N', 'htN']]) {
        await page.keyboard.press(key);
        assert.equal(await page.evaluate(() => document.activeElement.id), id, key);
      }
      await page.keyboard.press('Alt+K');
      await page.keyboard.press('ArrowDown');
      assert.equal(await page.getAttribute('#htKurveBild', 'aria-label'), 'Gütefunktion');
      await page.keyboard.press('Escape');
      assert.equal(await page.locator('#hypothesentest[open]').count(), 0);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'imBild');

      await page.focus('#edN');
      await page.keyboard.press('F8');
      await page.locator('#umkehraufgaben[open]').waitFor();
      assert.equal(await page.evaluate(() => document.activeElement.id), 'ukNBedingung');
      for (const [key, id] of [['Alt+E', 'ukPBedingung'], ['Alt+Z', 'ukPStellen'], ['Alt+G', 'ukKArt'], ['Alt+B', 'ukNBedingung']]) {
        await page.keyboard.press(key);
        assert.equal(await page.evaluate(() => document.activeElement.id), id, key);
      }
      for (const [key, id] of [['Alt+Q', 'ukNQ'], ['Alt+Q', 'ukPQ'], ['Alt+Q', 'ukKQ'], ['Alt+Q', 'ukNQ'],
        ['Alt+P', 'ukNP'], ['Alt+P', 'ukKP'], ['Alt+K', 'ukNK'], ['Alt+N', 'ukPN'], ['Alt+N', 'ukKN']]) {
        await page.keyboard.press(key);
        assert.equal(await page.evaluate(() => document.activeElement.id), id, key);
      }
      await page.keyboard.press('Alt+Z');
      await page.selectOption('#ukPStellen', '2');
      assert.match(await text(page, 'ukPAntwort'), /^P\(X ≥ 1\) ≥ 0,9 ab p = 0,21 \(auf 2 Dezimalen aufgerundet/);
      assert.equal(await text(page, 'ukDiagrammTitel'), 'P(X ≥ 1) ≥ 0,9 über p, n = 10, Schwelle q gestrichelt, Antwort markiert');
      await page.click('#umkehraufgaben-schliessen');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'edN');
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test('the Auswertung\'s Alt+H opens the test of its chart', async () => {
    const { page, context } = await open(kFileUrl);
    try {
      await draw(page, '40', '0,25');
      await page.keyboard.press('F9');
      await page.locator('#auswertung[open]').waitFor();
      await page.keyboard.press('Alt+H');
      await page.locator('#hypothesentest[open]').waitFor();
      assert.equal(await page.inputValue('#htN'), '40');
      assert.equal(await page.inputValue('#htP0'), '0,25');
      assert.equal(await text(page, 'htVerteilungTitel'), 'B(40; 0,25), Ablehnungsbereich blau gestreift');
      await page.keyboard.press('Escape');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'btHypothesentest');
    } finally {
      await context.close();
    }
  });
});

// The charts are the library's drawing: the rejection region's dark blue and the mark of p₁
// in dark orange are on the canvas at both ratios, device pixels for CSS pixels.
describe('the charts', () => {
  for (const ratio of [1, 2]) {
    test(`at ratio ${ratio}`, async () => {
      const { page, context } = await open(kFileUrl, { ratio, viewport: { width: 1300, height: 900 } });
      try {
        await openTest(page);
        await page.fill('#htN', '30');
        const colours = await page.evaluate(() => {
          const count = (id, [r, g, b]) => {
            const canvas = document.getElementById(id);
            const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let found = 0;
            for (let i = 0; i < data.length; i += 4) if (data[i] === r && data[i + 1] === g && data[i + 2] === b) ++found;
            return { found, width: canvas.width, height: canvas.height };
          };
          return { rejection: count('htVerteilung', [0x1f, 0x4e, 0x9c]), p1: count('htKurveBild', [0xb0, 0x50, 0x00]) };
        });
        assert.deepEqual([colours.rejection.width, colours.rejection.height], [420 * ratio, 220 * ratio]);
        assert.ok(colours.rejection.found > 0, 'the rejection region');
        assert.ok(colours.p1.found > 0, 'the point of p₁');
      } finally {
        await context.close();
      }
    });
  }
});

describe('accessibility of the Hypothesentest and the Umkehraufgaben', () => {
  test('0 serious or critical violations', async () => {
    const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
    const { page, context } = await open(kFileUrl);
    try {
      await draw(page, '20', '0,3');
      await openTest(page);
      await page.fill('#htP0', '2');
      await openInverse(page);
      await page.fill('#ukNK', 'x');
      await page.addScriptTag({ content: axeSource });
      const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
      assert.deepEqual(result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
        .map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')), []);
    } finally {
      await context.close();
    }
  });
});
