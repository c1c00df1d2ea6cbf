// The simulation through the module under node: the same counts, hits and summary for the
// same seed as the exporter's --simulate, runs continued in parts, the Galton board's runs
// trial by trial, the seed's message, and the tests' share of rejections.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { before, describe, test } from 'node:test';

import { kExporter, loadLibrary } from './support.mjs';

let library;
before(async () => { library = await loadLibrary(); });

function exported(n, p, runs, seed, alpha) {
  return JSON.parse(execFileSync(kExporter, ['-n', n, '-p', p, '--decimal-separator', ',', '--json',
    '--simulate', String(runs), '--seed', seed, ...(alpha ? ['--alpha', alpha] : [])], { encoding: 'utf8' })).simulation;
}

// A simulation of the chart of n and p, started with the seed and run in the parts given.
function simulate(n, p, seed, parts) {
  const chart = new library.Chart();
  chart.draw(n, p, ',');
  const simulation = new library.Simulation();
  assert.equal(simulation.start(chart, seed), '');
  for (const m of parts) simulation.run(m);
  chart.delete();
  return simulation;
}

describe('the simulation', () => {
  // Seeds at both ends of the range, p = 1/2 exactly, a small p, p near 1.
  const kCases = [
    ['20', '0,3', '42', [1000]],
    ['20', '0,3', '42', [1, 99, 900]],
    ['100', '0,5', '18446744073709551615', [10, 4990]],
    ['3', '0,01', '0', [2500, 2500]],
    ['10', '0,99', '7', [100]],
  ];
  for (const [n, p, seed, parts] of kCases) {
    test(`B(${n}; ${p}) from seed ${seed} in parts ${parts.join(' + ')}`, () => {
      const runs = parts.reduce((a, b) => a + b, 0);
      const want = exported(n, p, runs, seed);
      const simulation = simulate(n, p, seed, parts);
      const state = simulation.state(',');
      assert.deepEqual(state.counts, want.counts);
      assert.equal(state.seed, want.seed);
      assert.equal(state.runs, want.runs);
      assert.equal(state.hits, want.hits);
      assert.equal(state.trials, want.trials);
      assert.deepEqual(state.relative, want.relative);
      assert.ok(state.heading.startsWith(`${runs} Wiederholungen von B(${n}; ${p}), Startwert ${seed}`), state.heading);
      assert.equal(state.picked, false);
      simulation.delete();
    });
  }

  test('the Galton board\'s runs continue the same sequence, trial by trial', () => {
    const want = exported('20', '0,3', 200, '5');
    const simulation = simulate('20', '0,3', '5', [150]);
    for (let i = 0; i < 50; ++i) {
      const path = simulation.runTrials();
      assert.match(path, /^[01]{20}$/);
    }
    assert.deepEqual(simulation.state(',').counts, want.counts);
    simulation.delete();
  });

  test('no runs beyond ten million, and the hits against the trials at their points', () => {
    const simulation = simulate('3', '0,5', '1', [9_999_990]);
    assert.equal(simulation.run(100), 10);
    assert.equal(simulation.run(1), 0);
    assert.equal(simulation.runTrials(), '');
    const points = simulation.points();
    assert.ok(points.length / 2 < 700, String(points.length));
    assert.deepEqual([...points.slice(0, 4)], [3, points[1], 6, points[3]]);
    assert.equal(points.at(-2), 3 * 10_000_000);
    for (let i = 2; i < points.length; i += 2) assert.ok(points[i] > points[i - 2] && points[i + 1] >= points[i - 1]);
    simulation.delete();
  });

  // A seed that does not read keeps the runs so far; an empty field has the program pick one.
  const kSeeds = [
    ['-1', false], ['18446744073709551616', false], ['1,5', false], ['x', false], [' 12 ', true], ['', true],
  ];
  for (const [seed, reads] of kSeeds) {
    test(`the seed "${seed}"`, () => {
      const simulation = simulate('10', '0,5', '3', [10]);
      const chart = new library.Chart();
      chart.draw('10', '0,5', ',');
      assert.equal(simulation.start(chart, seed),
        reads ? '' : 'Der Startwert muss eine ganze Zahl von 0 bis 18446744073709551615 sein!');
      const state = simulation.state(',');
      assert.equal(state.runs, reads ? 0 : 10);
      assert.equal(state.picked, seed === '');
      if (seed === ' 12 ') assert.equal(state.seed, '12');
      chart.delete();
      simulation.delete();
    });
  }

  test('the tests\' share of rejections as the exporter\'s, α kept where it does not read', () => {
    const want = exported('50', '0,4', 2000, '11', '0,05');
    const simulation = simulate('50', '0,4', '11', [2000]);
    const tests = simulation.tests('0,05', '', ',');
    assert.equal(tests.message, '');
    assert.equal(tests.heading, 'Simulierte Tests zum Signifikanzniveau α = 0,05:');
    assert.equal(tests.lines.length, 3);
    for (const [i, side] of ['left', 'right', 'two_sided'].entries())
      assert.ok(tests.lines[i].includes(` ${want.tests[side].rejected} von 2000 Wiederholungen abgelehnt`), tests.lines[i]);
    assert.equal(tests.meaning, 'In etwa α der Fälle irrt sich der Test.');
    const refused = simulation.tests('2', '', ',');
    assert.notEqual(refused.message, '');
    assert.deepEqual(refused.lines, tests.lines);
    simulation.delete();
  });

  test('the runs tested against another p₀: the share beside the power, as the exporter\'s runs under p₁', () => {
    const want = JSON.parse(execFileSync(kExporter, ['-n', '50', '-p', '0,5', '--decimal-separator', ',', '--json',
      '--simulate', '2000', '--seed', '11', '--alpha', '0,05', '--p1', '0,4'], { encoding: 'utf8' })).simulation.p1;
    const simulation = simulate('50', '0,4', '11', [2000]);
    const tests = simulation.tests('0,05', '0,5', ',');
    assert.equal(tests.p0Message, '');
    assert.ok(tests.heading.startsWith('Simulierte Tests zum Signifikanzniveau α = 0,05 unter p₁ = 0,4'), tests.heading);
    for (const [i, side] of ['left', 'right', 'two_sided'].entries()) {
      assert.ok(tests.lines[i].includes(` ${want[side].rejected} von 2000 Wiederholungen abgelehnt`), tests.lines[i]);
      assert.ok(tests.lines[i].includes('(Güte 1 − β = '), tests.lines[i]);
    }
    assert.equal(tests.meaning, 'In etwa 1 − β der Fälle erkennt der Test, dass H0 nicht zutrifft.');
    // A p₀ that does not read keeps the last good one, with the message.
    const kept = simulation.tests('0,05', '1,5', ',');
    assert.match(kept.p0Message, /^p₀ muss eine Zahl größer als 0 und kleiner als 1 sein .* Es gilt weiter p₀ = 0,5\.$/);
    assert.deepEqual(kept.lines, tests.lines);
    assert.equal(simulation.tests('0,05', '', ',').meaning, 'In etwa α der Fälle irrt sich der Test.');
    simulation.delete();
  });
});
