// The Auswertung's texts in a page against the exporter's JSON, in every engine.
import assert from 'node:assert/strict';

// In the page: everything the Auswertung shows, as text.
export const readEvaluation = () => {
  const text = (id) => document.getElementById(id).textContent;
  const rows = (id) => [...document.querySelectorAll('#' + id + ' tbody tr')].map((tr) => [...tr.cells].map((c) => c.textContent));
  return {
    distribution: text('lbVerteilung'), measures: text('lbKennwerte'), laplace: text('lbLaplace'),
    interval: text('lbIntervall'), sigma: rows('tbSigma'), values: rows('tbWerte'),
    left: text('lbLinks'), right: text('lbRechts'), twoSided: text('lbZweiseitig'),
  };
};

// A probability as the page writes it, at `decimals` decimals, against the exporter's
// double: "= x" within half a unit of the last place, "< bound" for a value above 0 below
// half a unit.
function assertProbability(text, value, decimals, what) {
  const relation = /^(<\s*)?(\d),(\d+)$/.exec(text.replace(/^[=]\s*/, '').trim());
  assert.ok(relation, `${what}: "${text}"`);
  const digits = relation[3];
  const number = Number(relation[2] + '.' + digits);
  if (relation[1]) {
    assert.equal(digits.length, decimals + 1, what);
    assert.ok(value > 0 && value < number, `${what}: ${value} < ${number}`);
    return;
  }
  assert.equal(digits.length, decimals, `${what}: "${text}"`);
  assert.ok(Math.abs(number - value) <= 0.5 * 10 ** -decimals + 1e-15, `${what}: "${text}" against ${value}`);
}

// A number to ten significant digits against the exporter's double.
function assertSignificant(text, value, what) {
  const number = Number(text.replace(',', '.'));
  assert.ok(Math.abs(number - value) <= 5e-10 * Math.abs(value) + 1e-300, `${what}: "${text}" against ${value}`);
}

// "{a; …; b}", "{a; b}", "{a}" or "{ }" against the exporter's bounds.
function assertRange(text, from, to, what) {
  const expected = from === null ? '{ }' : from === to ? `{${from}}` : to === from + 1 ? `{${from}; ${to}}` : `{${from}; …; ${to}}`;
  assert.equal(text, expected, what);
}

// The texts read by `readEvaluation` against the exporter's JSON of the chart of n and p,
// with the table at ten decimals.
export function assertEvaluation(s, json, n, p) {
  assert.equal(s.distribution, `Binomialverteilung B(${n}; ${p})`);
  const measures = /^μ = (\S+) {4}σ = (\S+) {4}(Modalwerte?): (.+)$/.exec(s.measures);
  assert.ok(measures, s.measures);
  assertSignificant(measures[1], json.mean, 'μ');
  assertSignificant(measures[2], json.sd, 'σ');
  assert.equal(measures[3], json.modes.length > 1 ? 'Modalwerte' : 'Modalwert');
  assert.deepEqual(measures[4].split(' und ').map(Number), json.modes);
  assert.equal(s.laplace, json.laplace ? 'Laplace-Bedingung σ > 3 erfüllt' : 'Laplace-Bedingung σ > 3 nicht erfüllt');

  // The event as a book writes it: one k as "X = k", a tail from 0 or up to n as the tail.
  const event = /^P\((?:(\d+) ≤ X ≤ (\d+)|X = (\d+)|X ≤ (\d+)|X ≥ (\d+))\) (.+)$/.exec(s.interval);
  assert.ok(event, s.interval);
  const bounds = event[1] !== undefined ? [event[1], event[2]]
    : event[3] !== undefined ? [event[3], event[3]]
      : event[4] !== undefined ? ['0', event[4]] : [event[5], n];
  const { from: a, to: b } = json.interval;
  assert.deepEqual(bounds.map(Number), [a, b]);
  const nLast = Number(n);
  assert.equal(event[1] === undefined, a === b || (a === 0 && b < nLast) || (b === nLast && a > 0), s.interval);
  assertProbability(event[6], json.interval.probability, 10, 'P(a ≤ X ≤ b)');

  assert.equal(s.sigma.length, json.sigma.length);
  s.sigma.forEach(([c, range, probability], i) => {
    assertSignificant(c, json.sigma[i].c, 'c');
    assertRange(range, json.sigma[i].from, json.sigma[i].to, 'σ interval ' + c);
    assertProbability(probability, json.sigma[i].probability, 10, 'σ interval ' + c);
  });

  // A region as "{0; …; 3}, P = …", two joined by "∪", or "kein Ablehnungsbereich".
  const rangeText = ([from, to]) => (from === to ? `{${from}}` : to === from + 1 ? `{${from}; ${to}}` : `{${from}; …; ${to}}`);
  const region = (text, ranges, probability, what) => {
    if (ranges.length === 0) {
      assert.equal(text, 'kein Ablehnungsbereich', what);
      return;
    }
    const parts = /^(.+), P (.+)$/.exec(text);
    assert.ok(parts, `${what}: "${text}"`);
    assert.equal(parts[1], ranges.map(rangeText).join(' ∪ '), what);
    assertProbability(parts[2], probability, 10, what);
  };
  const t = json.tests;
  const last = Number(n);
  region(s.left, t.left.to === null ? [] : [[0, t.left.to]], t.left.probability, 'linksseitig');
  region(s.right, t.right.from === null ? [] : [[t.right.from, last]], t.right.probability, 'rechtsseitig');
  region(s.twoSided, [t.two_sided.to === null ? null : [0, t.two_sided.to], t.two_sided.from === null ? null : [t.two_sided.from, last]]
    .filter((range) => range !== null), t.two_sided.probability, 'zweiseitig');

  assert.equal(s.values.length, json.values.length);
  s.values.forEach(([k, pdf, cdf, sf], i) => {
    const v = json.values[i];
    assert.equal(Number(k), v.k);
    assertProbability(pdf, v.pdf, 10, `P(X = ${k})`);
    assertProbability(cdf, v.cdf, 10, `P(X ≤ ${k})`);
    assertProbability(sf, v.sf, 10, `P(X ≥ ${k})`);
  });
}
