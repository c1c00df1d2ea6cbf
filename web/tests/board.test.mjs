// The Tafelansicht's bindings under node: the recorded figure where the library's geometry
// puts it, the texts for a screen reader and the panel of the normal approximations, the
// controls' lists and ranges, and the sliders apart from the main view's chart.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';

import { loadLibrary } from './support.mjs';

let library;
before(async () => { library = await loadLibrary(); });

// The view of the main view's chart of n and p, with the kind and the theme.
function boardOf(n, p, { kind = 0, theme = 0, separator = ',' } = {}) {
  const chart = new library.Chart();
  chart.draw(n, p, separator);
  const board = new library.Board();
  board.follow(chart, separator);
  board.setKind(kind);
  board.setTheme(theme);
  return { chart, board };
}

const close = (a, b) => Math.abs(a - b) <= 1e-9 * Math.max(1, Math.abs(b));

describe('the recorded figure', () => {
  // (view, theme, n, p, width, height)
  const kCases = [
    [0, 0, '10', '0,5', 800, 450],
    [1, 0, '100', '0,4', 1920, 1080],
    [1, 1, '3', '0,99', 320, 240],
    [0, 2, '50', '0,12', 1280, 720],
  ];
  for (const [kind, theme, n, p, width, height] of kCases) {
    test(`view ${kind}, theme ${theme}, B(${n}; ${p}) at ${width} × ${height}`, () => {
      const { chart, board } = boardOf(n, p, { kind, theme });
      const ops = board.draw(width, height, ',');
      const g = board.geometry(width, height);
      assert.deepEqual(ops[0].slice(0, 5), ['rect', 0, 0, width, height], 'the background first');
      // The distribution's bars or columns are the solid areas of its colour, k = 0 to n.
      const bars = ops.filter((op) => op[0] === 'rect' && op[5] === g.color && op[6] === 0 && op[1] > 0 && op[3] < width);
      assert.equal(bars.length, Number(n) + 1);
      bars.forEach((op, k) => assert.ok(g.columns[k].every((v, i) => close(op[1 + i], v)), `k = ${k}: ${op} against ${g.columns[k]}`));
      const texts = ops.filter((op) => op[0] === 'text');
      assert.deepEqual(texts[0].slice(1, 6), [width / 2, 0.5 * g.labelPixels, `B(${n}; ${p})`, 1.4 * g.labelPixels, true]);
      // Each labelled count stands under its k, at the label size, centred on its tick.
      const x = (k) => g.left + (k - g.kFrom) / (g.kTo - g.kFrom) * (g.right - g.left);
      for (let k = 0; k <= Number(n); k += g.countStep) {
        const label = texts.find((op) => op[3] === String(k) && close(op[2], g.bottom + 0.5 * g.labelPixels));
        assert.ok(label, `the label of k = ${k}`);
        assert.ok(close(label[1], x(k)), `k = ${k} at ${label[1]}, not ${x(k)}`);
        assert.equal(label[7], 1, 'anchored at its top centre');
      }
      assert.ok(g.labelPixels >= 12 && g.lineWidth >= 2);
      if (width === 1920) assert.ok(g.labelPixels >= 24, 'labels of 24 pixels at full screen');
      chart.delete();
      board.delete();
    });
  }

  test('the view of F is the step line of the geometry, in one polyline', () => {
    const { chart, board } = boardOf('20', '0,3', { kind: 2 });
    const g = board.geometry(1000, 600);
    const steps = board.draw(1000, 600, ',').filter((op) => op[0] === 'polyline' && op[1].length === g.steps.length);
    assert.equal(steps.length, 1);
    assert.ok(Array.from(steps[0][1]).every((v, i) => close(v, g.steps[i])));
    assert.equal(steps[0][2], g.color);
    chart.delete();
    board.delete();
  });
});

describe('the texts', () => {
  test('the Auswertung\'s interval: the panel and the description with the known figures', () => {
    const { chart, board } = boardOf('100', '0,4', { kind: 1 });
    assert.equal(chart.readInterval('35', '45'), '');
    board.setMarked(chart, true, ',');
    board.setNormalCurve(true);
    const state = board.state(',');
    assert.deepEqual(state.panel, ['P(35 ≤ X ≤ 45) = 0,7386 (exakt)', 'Normalnäherung mit Stetigkeitskorrektur: 0,7384',
      'Normalnäherung ohne Stetigkeitskorrektur: 0,6926']);
    assert.equal(state.title, 'Tafelansicht: B(100; 0,4)');
    assert.equal(state.name, 'Histogramm der Binomialverteilung B(100; 0,4)');
    assert.ok(state.description.startsWith('Säulen der Breite 1 um k = 0 bis 100, die Fläche jeder Säule ist P(X = k).'), state.description);
    assert.ok(state.description.includes(' Darüber die Dichte der Normalverteilung mit gleichem μ und σ.'), state.description);
    assert.ok(state.description.endsWith(' Markiert P(35 ≤ X ≤ 45) = 0,7386, genähert mit Stetigkeitskorrektur 0,7384, ohne 0,6926.'), state.description);
    assert.deepEqual([state.from, state.to], ['35', '45']);
    // Without the Auswertung the mark is emptied; the separator writes every number.
    board.setMarked(chart, false, '.');
    const plain = board.state('.');
    assert.deepEqual(plain.panel, []);
    assert.equal(plain.title, 'Tafelansicht: B(100; 0.4)');
    assert.equal(plain.name, 'Histogramm der Binomialverteilung B(100; 0.4)');
    assert.ok(!plain.description.includes('Markiert'), plain.description);
    chart.delete();
    board.delete();
  });

  test('the fields\' messages, and the further distributions described', () => {
    const { chart, board } = boardOf('10', '0,5');
    board.setFields('7', '3', '20', '0,3', '1', '0,5', ',');
    const state = board.state(',');
    assert.deepEqual(state.messages, ['Die Markierung braucht ganze Zahlen a ≤ b von 0 bis n = 10.',
      'Vergleich: FEHLER: Falscher n-Bereich\nDer Datenbereich von n muss zwischen 3 und 100 liegen!']);
    assert.ok(state.description.includes(' Zum Vergleich B(20; 0,3), μ = 6, σ = 2,0494.'), state.description);
    chart.delete();
    board.delete();
  });
});

describe('the controls', () => {
  test('their lists and ranges, in the separator in force', () => {
    for (const separator of [',', '.']) {
      const controls = library.boardControls(separator);
      assert.deepEqual(controls.kinds, ['Stabdiagramm', 'Histogramm', 'Verteilungsfunktion']);
      assert.deepEqual(controls.themes, ['Farben des Programms', 'Hoher Kontrast', 'Graustufen mit Mustern']);
      assert.deepEqual(controls.steps, [[1, `0${separator}01`], [5, `0${separator}05`]]);
      assert.deepEqual([controls.nMin, controls.nMax, controls.pMin, controls.pMax, controls.pageStep], [3, 100, 2, 99, 10]);
    }
  });

  test('the sliders move the view\'s chart, not the main view\'s; the coarse step snaps p', () => {
    const { chart, board } = boardOf('10', '0,5');
    board.setSliders(37, 23, ',');
    assert.deepEqual([board.state(',').title, board.state(',').nText, board.state(',').pText],
      ['Tafelansicht: B(37; 0,23)', 'n = 37', 'p = 0,23']);
    assert.equal(chart.description(',').name, 'Stabdiagramm der Binomialverteilung B(10; 0,5)');
    board.setStep(5, ',');
    assert.equal(board.state(',').hundredths, 25);
    assert.equal(board.state(',').title, 'Tafelansicht: B(37; 0,25)');
    chart.delete();
    board.delete();
  });
});
