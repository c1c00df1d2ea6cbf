// The library's bindings under node: the draw command's outcomes and messages, the recorded
// drawing, the chart area's texts and the evaluation, as the page receives them.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { before, describe, test } from 'node:test';

import {
  assertFourDecimals, exportedQuestions, exportedSheets, exportedSvg, kExporter, kQuestionCases, loadLibrary, pdfPages, pdfWords,
  sortedWords, testNumbers,
} from './support.mjs';

let library;
before(async () => { library = await loadLibrary(); });

const kN = ['dialog', 'FEHLER: Falscher n-Bereich', 'Der Datenbereich von n muss zwischen 3 und 100 liegen!'];
const kP = ['dialog', 'FEHLER: Falscher p-Bereich', 'Der Datenbereich von p muss zwischen 0,01 und 1 liegen!'];
const box = (text) => ['box', '', text];

describe('the draw command', () => {
  // n is read and tested first, then p, whatever n's test found; a text that does not
  // convert ends the reading in the error box, after the dialogs of the values before it.
  const kCases = [
    ['10', '0,5', ',', true, []],
    ['3', '0,01', ',', true, []],           // 0,01 is stored a little above the limit
    ['100', '0,99', ',', true, []],
    ['2', '0,5', ',', false, [kN]],
    ['101', '1', ',', false, [kN, kP]],
    ['10', '0,009', ',', false, [kP]],
    ['x', '0,5', ',', false, [box("'x' ist kein gültiger Integerwert.")]],
    ['0', 'y', ',', false, [kN, box("'y' ist kein gültiger Gleitkommawert.")]],
    ['10', '0.5', ',', false, [box("'0.5' ist kein gültiger Gleitkommawert.")]],
    ['10', '0.5', '.', true, []],
    ['10', '1e39', ',', false, [box('Überlauf bei Gleitkomma-Operation.')]],  // too large for six bytes
    ['2', '1e39', ',', false, [kN, box('Überlauf bei Gleitkomma-Operation.')]],
  ];
  for (const [n, p, separator, drawn, messages] of kCases) {
    test(`n = "${n}", p = "${p}" with "${separator}"`, () => {
      const chart = new library.Chart();
      const result = chart.draw(n, p, separator);
      assert.deepEqual(result.messages.map((m) => [m.kind, m.heading, m.text]), messages);
      assert.equal(result.drawn, drawn);
      assert.equal(chart.hasChart(), drawn);
      assert.equal(result.ops.length > 0, drawn);
      chart.delete();
    });
  }

  test('a refused value keeps the chart shown and its texts', () => {
    const chart = new library.Chart();
    const first = chart.draw('10', '0,5', ',');
    const refused = chart.draw('10', '1', ',');
    assert.equal(refused.drawn, false);
    assert.deepEqual(refused.ops, []);
    assert.equal(refused.name, first.name);
    assert.equal(refused.description, first.description);
    assert.ok(chart.hasChart());
    chart.delete();
  });
});

describe('the recorded drawing', () => {
  test('starts with the white canvas and ends with the pen as every drawing leaves it', () => {
    const chart = new library.Chart();
    const { ops } = chart.draw('10', '0,5', ',');
    assert.deepEqual(ops.slice(0, 2), [['penColor', 0xffffff], ['rectangle', 0, 0, library.chartWidth, library.chartHeight]]);
    assert.deepEqual(ops.slice(-2), [['penColor', 0], ['penWidth', 1]]);
    assert.deepEqual([library.chartWidth, library.chartHeight], [593, 377]);
    chart.delete();
  });

  test('labels the counts and values with the separator in force', () => {
    const chart = new library.Chart();
    const texts = (separator) => chart.draw('10', '0' + separator + '5', separator).ops
      .filter((op) => op[0] === 'textOut').map((op) => op[3]);
    const comma = texts(',');
    assert.deepEqual(comma.slice(0, 10), ['0,02', '0,05', '0,07', '0,10', '0,12', '0,15', '0,17', '0,20', '0,22', '0,25']);
    assert.deepEqual(comma.slice(10), ['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '10']);
    assert.deepEqual(texts('.').slice(0, 2), ['0.02', '0.05']);
    chart.delete();
  });

  test('one red bar per k, as wide as the pen, up to its height', () => {
    const chart = new library.Chart();
    const { ops } = chart.draw('4', '0,5', ',');
    const bars = [];
    for (let i = 0; i < ops.length; ++i) {
      if (ops[i][0] === 'penColor' && ops[i][1] === 0x0000ff)
        bars.push(ops.slice(i + 1, i + 4));
    }
    // Table 1/16, 4/16, 6/16, …: heights round(P × 277 / max).
    assert.deepEqual(bars.map(([width, from, to]) => [width[1], from[2], from[2] - to[2]]),
      [[3, 327, 46], [3, 327, 185], [3, 327, 277], [3, 327, 185], [3, 327, 46]]);
    chart.delete();
  });
});

describe('the texts of a chart', () => {
  test('the name and description follow the separator', () => {
    const chart = new library.Chart();
    assert.deepEqual({ ...chart.description(',') }, { name: 'Stabdiagramm', description: 'Es ist kein Diagramm gezeichnet.' });
    chart.draw('10', '0,5', ',');
    assert.equal(chart.description(',').name, 'Stabdiagramm der Binomialverteilung B(10; 0,5)');
    assert.equal(chart.description('.').name, 'Stabdiagramm der Binomialverteilung B(10; 0.5)');
    assert.equal(chart.description(',').description,
      'Balken für k = 0 bis 10. Größte Wahrscheinlichkeit P(X = 5) = 0,2461. Erwartungswert μ = 5, Standardabweichung σ = 1,5811.');
    chart.delete();
  });

  test('the fields say what they accept', () => {
    assert.match(library.nFieldDescription(), /3.*100/);
    assert.match(library.pFieldDescription(','), /0,01/);
    assert.match(library.pFieldDescription('.'), /0\.01/);
  });

  // The evaluation is the desktop's: the exporter's summary and table of the same chart.
  const kEvaluations = [['10', '0,5'], ['37', '0,77'], ['100', '0,02']];
  for (const [n, p] of kEvaluations) {
    test(`the evaluation of B(${n}; ${p}) is the exporter's`, { skip: !exporterThere() && 'no exporter' }, () => {
      const chart = new library.Chart();
      chart.draw(n, p, ',');
      const exporter = (...args) => execFileSync(kExporter, ['-n', n, '-p', p, '--decimal-separator', ',', ...args], { encoding: 'utf8' });
      assert.equal(chart.summary(4, ','), exporter('--summary', '--decimals', '4'));
      // The same lines but the header (the exporter writes it in ASCII) and the fields'
      // divider (a semicolon in the exporter's CSV, a tab for the clipboard).
      const body = (text) => text.split('\n').slice(1).join('\n');
      assert.equal(body(chart.table(6, ',')), body(exporter('--table', '--decimals', '6')).replaceAll(';', '\t'));
      chart.delete();
    });
  }
});

// The Auswertung and the tooltip as the page receives them: plain strings, objects and
// arrays, with the fields' last good values kept in the library.
describe('the Auswertung and the tooltip', () => {
  test('fields, lines, marks and tooltips', () => {
    const chart = new library.Chart();
    assert.equal(chart.texts(4, ','), null, 'no chart yet');
    assert.deepEqual(chart.markedBars(), []);
    chart.draw('10', '0,2', ',');
    assert.equal(chart.n(), 10);
    assert.equal(chart.readInterval(' 1', '3 '), '');
    assert.equal(chart.readInterval('1', 'x'), 'b: „x“ ist keine ganze Zahl von 0 bis 10. Es gilt weiter das Intervall {1; …; 3}.');
    assert.deepEqual({ ...chart.readAlpha('0,1', ',') }, { accepted: true, message: '' });
    assert.deepEqual({ ...chart.readAlpha('0.1', ',') }, {
      accepted: false,
      message: 'Falsches Dezimaltrennzeichen: α wird mit „,“ geschrieben (etwa 0,05). Es gilt weiter α = 0,1.',
    });
    assert.equal(chart.alphaText('.'), '0.1');
    const texts = chart.texts(4, ',');
    assert.equal(texts.distribution, 'Binomialverteilung B(10; 0,2)');
    assert.equal(texts.measures, 'μ = 2    σ = 1,264911064    Modalwert: 2');
    assert.equal(texts.interval, 'P(1 ≤ X ≤ 3) = 0,7718');
    assert.equal(texts.hasInterval, true);
    assert.deepEqual(texts.sigmaRows[0], ['1', '{1; …; 3}', '0,7718']);
    assert.equal(texts.sigmaRows.length, 6);
    assert.equal(texts.leftSided, 'kein Ablehnungsbereich');
    // The marks are the bars of k = 1 to 3, 49 pixels apart, each 3 wide.
    const marks = chart.markedBars();
    assert.deepEqual(marks.map((m) => [m[0], m[2]]), [[98, 101], [147, 150], [196, 199]]);
    assert.deepEqual(chart.bar(1), marks[0]);
    assert.equal(chart.bar(11), null);
    assert.equal(chart.barAt(148, 300), 2);
    assert.equal(chart.barAt(10, 300), -1);
    assert.equal(chart.toolTipAt(148, 300, ','), 'k = 2: P(X = 2) = 0,3020 · P(X ≤ 2) = 0,6778');
    assert.equal(chart.barToolTip(2, '.'), 'k = 2: P(X = 2) = 0.3020 · P(X ≤ 2) = 0.6778');
    assert.equal(chart.toolTipAt(10, 300, ','), '');
    assert.equal(library.markColor, 0x9c4e1f);
    chart.delete();
  });
});

describe('the chart as SVG', () => {
  test('nothing before a chart, nor after a drawing that an error ended', () => {
    const chart = new library.Chart();
    assert.equal(chart.svg(','), '');
    chart.draw('10', '0,5', ',');
    assert.notEqual(chart.svg(','), '');
    chart.draw('2', '0,5', ',');  // refused: the chart stays
    assert.notEqual(chart.svg(','), '');
    chart.delete();
  });

  // The document and its title with either separator, the exporter's byte for byte.
  const kCharts = [['10', '0,5', ','], ['10', '0.5', '.'], ['77', '0,013', ','], ['4', '0.9', '.']];
  for (const [n, p, separator] of kCharts) {
    test(`B(${n}; ${p}) is the exporter's document`, { skip: !exporterThere() && 'no exporter' }, () => {
      const chart = new library.Chart();
      chart.draw(n, p, separator);
      assert.equal(chart.svg(separator), exportedSvg(n, p, separator).toString('utf8'));
      chart.delete();
    });
  }
});

function exporterThere() {
  try {
    execFileSync(kExporter, ['--version']);
    return true;
  } catch {
    return false;
  }
}

describe('the Hypothesentest and the Umkehraufgaben', () => {
  const kSides = [['left', 0], ['right', 1], ['two_sided', 2]];
  for (const [n, p, alpha, p1, k, q] of kQuestionCases) {
    test(`B(${n}; ${p}), α = ${alpha}, p₁ = ${p1}, k = ${k}, q = ${q} as the exporter answers`,
      { skip: !exporterThere() && 'no exporter' }, () => {
        const json = exportedQuestions(n, p, alpha, p1, k, q);
        const hypothesis = new library.Test();
        for (const [name, side] of kSides) {
          const view = hypothesis.read({ n, p0: p, alpha, p1, k: '', side, showAlternative: false, power: false }, ',');
          const expected = json.tests[name];
          const got = testNumbers(view);
          assert.equal(got.to, expected.to ?? null, `${name}: ${view.rule}`);
          assert.equal(got.from, expected.from ?? null, `${name}: ${view.rule}`);
          if ((expected.to ?? null) !== null || (expected.from ?? null) !== null) assertFourDecimals(assert, got.alpha, expected.probability, name + ' α');
          else assert.equal(expected.probability, 0, name);
          // Where p₁ is not in the test's H1, accepting is no error: no β, and the exporter's flag.
          assert.equal(typeof expected.p1_in_h1, 'boolean', name);
          if (expected.p1_in_h1) {
            assertFourDecimals(assert, got.beta, expected.beta, name + ' β');
            assertFourDecimals(assert, got.power, expected.power, name + ' 1 − β');
          } else {
            assert.match(view.secondKind, /: p₁ liegt nicht in H1; dort ist Annehmen kein Fehler$/, name);
          }
          assert.ok(view.distributionOps.length > 0 && view.curveOps.length > 0);
        }
        hypothesis.delete();

        const inverse = new library.Inverse();
        const smallestN = inverse.read(0, [p, String(k), q], 0, 4, ',').answer;
        const nParts = /: n = (\d+); P\(X ≥ \d+\) (?:= )?(<?\s*[\d,]+), bei n = (\d+): P\(X ≥ \d+\) (?:= )?(<?\s*[\d,]+)$/.exec(smallestN);
        assert.ok(nParts, smallestN);
        assert.equal(Number(nParts[1]), json.min_n.n);
        assert.equal(Number(nParts[3]), json.min_n.n - 1);
        assertFourDecimals(assert, nParts[2], json.min_n.probability, 'P at n');
        assertFourDecimals(assert, nParts[4], json.min_n.previous, 'P at n − 1');
        const smallestK = inverse.read(2, [n, p, q], 0, 4, ',').answer;
        const kParts = /: k = (\d+); P\(X ≤ \d+\) (?:= )?(<?\s*[\d,]+)(?:, P\(X ≤ \d+\) (?:= )?(<?\s*[\d,]+))?$/.exec(smallestK);
        assert.ok(kParts, smallestK);
        assert.equal(Number(kParts[1]), json.quantile.k);
        assertFourDecimals(assert, kParts[2], json.quantile.cdf, 'P(X ≤ k)');
        if (json.quantile.previous !== undefined && json.quantile.previous !== null) assertFourDecimals(assert, kParts[3], json.quantile.previous, 'P(X ≤ k − 1)');
        inverse.delete();
      });
  }

  test('a refused field keeps its last good value, with the message', () => {
    const hypothesis = new library.Test();
    hypothesis.read({ n: '30', p0: '0,4', alpha: '0,05', p1: '0,3', k: '' }, ',');
    hypothesis.leave();  // what a refused text falls back to: the values left, not the last keystroke's
    hypothesis.read({ n: '3', p0: '0,4', alpha: '0,05', p1: '0,3', k: '' }, ',');
    const view = hypothesis.read({ n: '0', p0: '0.4', alpha: '0,05', p1: '0,3', k: '31' }, ',');
    assert.equal(view.nMessage, 'n muss eine ganze Zahl von 1 bis 1000 sein. Es gilt weiter n = 30.');
    assert.equal(view.p0Message, 'Falsches Dezimaltrennzeichen: p₀ wird mit „,“ geschrieben (etwa 0,5). Es gilt weiter p₀ = 0,4.');
    assert.equal(view.kMessage, 'k muss eine ganze Zahl von 0 bis 30 sein. Es ist kein k gewählt.');
    assert.equal(view.hypotheses, 'H0: p = 0,4 gegen H1: p < 0,4');
    assert.equal(view.kept, 'Die Ergebnisse gelten für die zuletzt gültigen Werte n = 30 und p₀ = 0,4.');
    assert.deepEqual(hypothesis.texts('.'), { n: '30', p0: '0.4', alpha: '0.05', p1: '0.3' });
    hypothesis.delete();

    const inverse = new library.Inverse();
    const refused = inverse.read(1, ['5', '9', '0,9'], 0, 4, ',');
    assert.deepEqual(refused.messages, ['', 'k muss eine ganze Zahl von 0 bis 5 sein. Es gilt weiter k = 1.', '']);
    assert.deepEqual(inverse.texts(1, '.'), ['5', '1', '0.9']);
    const chart = inverse.chart(1, ',');
    assert.equal(chart.description, 'P(X ≥ 1) ≥ 0,9 über p, n = 5');
    assert.equal(chart.caption, 'P(X ≥ 1) ≥ 0,9 über p, n = 5, Schwelle q gestrichelt, Antwort markiert');
    assert.ok(chart.ops.some((op) => op[0] === 'textOut' && op[3] === 'q=0,9'));
    inverse.delete();
  });

  test('the chart shown presets the test', () => {
    const chart = new library.Chart();
    assert.equal(chart.testPreset(','), null);
    chart.draw('37', '0,77', ',');
    assert.deepEqual(chart.testPreset('.'), { n: '37', p: '0.77' });
    chart.delete();
  });
});

// The worksheet and the tables as the page prints them: each page's heading and texts are
// the words of the exporter's PDF of the same page.
describe('the printed sheets', () => {
  const words = (sheet) => sortedWords([sheet.heading, ...sheet.ops.filter((op) => op[0] === 'textOut').map((op) => op[3])].join(' '));

  test('the worksheet of the chart shown, its table filled or blank', () => {
    const chart = new library.Chart();
    assert.equal(chart.worksheet(false, ','), null, 'no chart');
    for (const [n, p, blank] of [['20', '0,3', false], ['100', '0,5', true], ['3', '0,01', false]]) {
      chart.draw(n, p, ',');
      const worksheet = chart.worksheet(blank, ',');
      assert.equal(worksheet.heading, `B(${n}; ${p})`);
      assert.equal(worksheet.name, `Stabdiagramm der Binomialverteilung B(${n}; ${p})`);
      assert.equal(worksheet.chartOps, null);
      assert.deepEqual(words(worksheet), pdfWords(exportedSheets(['-n', n, '-p', p, '--worksheet', ...(blank ? ['--blank-columns'] : [])])),
        `${n}, ${p}`);
    }
    chart.draw('20', '0.3', '.');
    assert.match(chart.worksheet(false, '.').ops.find((op) => op[0] === 'textOut')[3], /p = 0\.3$/);
  });

  test('the worksheet in the Tafelansicht\'s view leaves the chart\'s area to the view\'s figure', () => {
    const chart = new library.Chart();
    chart.draw('20', '0,3', ',');
    const board = new library.Board();
    board.follow(chart, ',');
    board.setKind(1);
    const worksheet = chart.worksheetInView(board, false, ',');
    const [x, y, width, height] = library.sheetLayout().chart;
    assert.equal(worksheet.name, 'Histogramm der Binomialverteilung B(20; 0,3)');
    const inArea = (px, py) => px >= x && px < x + width && py >= y && py < y + height;
    assert.deepEqual(worksheet.ops.filter((op) => ['moveTo', 'lineTo', 'textOut'].includes(op[0]) && inArea(op[1], op[2])), []);
    // The figure at the area's size: a column per k, the labels inside it.
    const columns = worksheet.chartOps.filter((op) => op[0] === 'rect' && op[3] < width / 2);
    assert.ok(columns.length >= 21, `${columns.length} columns`);
    assert.ok(worksheet.chartOps.filter((op) => op[0] === 'text').every((op) => op[1] >= 0 && op[1] <= width && op[2] >= 0 && op[2] <= height));
    // The page's own words are the plain worksheet's but the chart's labels.
    const plain = words(chart.worksheet(false, ','));
    const own = words(worksheet);
    assert.ok(own.length > 0 && own.every((word) => plain.includes(word)));
  });

  test('the tables, page by page, and the messages of their fields', () => {
    for (const [ns, ps] of [['5, 10, 15, 20, 50, 100', ''], ['100 7', '0,12; 1/7; 0,65']]) {
      const tables = library.tables(ns, ps, ',');
      assert.deepEqual([tables.nMessage, tables.pMessage], ['', '']);
      const file = exportedSheets(['--tables', '--tables-n', ns, ...(ps ? ['--extra-p', ps] : [])]);
      assert.equal(tables.pages.length, pdfPages(file), ns);
      tables.pages.forEach((page, i) => {
        assert.equal(page.heading, 'Kumulierte Binomialverteilung F(k) = P(X ≤ k)');
        assert.deepEqual(words(page), pdfWords(file, i + 1), `${ns}, page ${i + 1}`);
      });
    }
    assert.deepEqual(library.tables('5, 200', '0,1x', ','), {
      nMessage: '„200“ ist kein n von 3 bis 100.', pMessage: '„0,1x“ ist weder eine Dezimalzahl noch ein Bruch a/b.', pages: [],
    });
    assert.equal(library.tables('5', '0,3', '.').pMessage, '„0,3“ ist mit dem falschen Dezimaltrennzeichen geschrieben; es gilt „.“.');
    assert.equal(library.tableNsMessage(' , '), 'Es ist kein n angegeben.');
    assert.equal(library.tableNsMessage('10, 5'), '');
    assert.equal(library.tablePsMessage('1/1001', ','), '„1/1001“ ist kein Bruch a/b mit ganzen Zahlen 0 < a < b ≤ 1000.');
    assert.equal(library.tablePsMessage('0.5; 1/7', '.'), '');
    const texts = library.tablesTexts('.');
    assert.equal(texts.ns, '5, 10, 15, 20, 50, 100');
    assert.equal(texts.placeholder, 'etwa 0.12; 1/7');
    assert.match(texts.explanation, /für p > 0\.5 von rechts und unten abzulesen\. Immer dabei sind p = 0\.02; 0\.05; 0\.1; 1\/6;/);
  });
});
