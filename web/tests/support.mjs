// What the web tests share: where the build is, the library's module, the exporter.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const kRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
// The build folder of scripts/web.sh, and the desktop build with the exporter.
export const kWebBuild = resolve(process.env.STABPLOT_WEB_BUILD || join(kRoot, 'build-web'));
export const kPage = join(kWebBuild, 'stabplot.html');
export const kCore = join(kWebBuild, 'core', 'stabplot-core.js');
export const kExporter = resolve(process.env.STABPLOT_EXPORT || join(kRoot, 'build', 'export', 'stabplot-export'));

// The library's module, its wasm instantiated from the file beside it as the page does from
// its own copy (node's fetch does not read files).
export async function loadLibrary() {
  const createStabplot = createRequire(import.meta.url)(kCore);
  const instantiateWasm = (imports, receive) => {
    WebAssembly.instantiate(readFileSync(kCore.replace(/\.js$/, '.wasm')), imports)
      .then(({ instance, module }) => receive(instance, module));
    return {};
  };
  return createStabplot({ instantiateWasm });
}

// The exporter's PNG of the chart of n and p (p with a comma) at the scale, as bytes.
export function exportedPng(n, p, scale) {
  if (!existsSync(kExporter)) throw new Error('the exporter is not built: ' + kExporter);
  return execFileSync(kExporter, ['-n', n, '-p', p, '--decimal-separator', ',', '--scale', String(scale), '-o', '-', '--format', 'png'],
    { maxBuffer: 64 << 20 });
}

// The exporter's SVG document of the chart of n and p, p and the title with this separator.
export function exportedSvg(n, p, separator) {
  if (!existsSync(kExporter)) throw new Error('the exporter is not built: ' + kExporter);
  return execFileSync(kExporter, ['-n', n, '-p', p, '--decimal-separator', separator, '-o', '-', '--format', 'svg'],
    { maxBuffer: 64 << 20 });
}

// The exporter's table of the chart (the probabilities to `decimals` decimals, p with a
// comma), fields divided by ";".
export function exportedTable(n, p, decimals) {
  return execFileSync(kExporter, ['-n', n, '-p', p, '--decimal-separator', ',', '--table', '--decimals', decimals], { encoding: 'utf8' });
}

// The exporter's evaluation as JSON, at the level α and with the interval from a to b (p
// and α with a comma).
export function exportedJson(n, p, alpha, from, to) {
  return JSON.parse(execFileSync(kExporter, ['-n', n, '-p', p, '--decimal-separator', ',', '--json', '--alpha', alpha,
    '--from', String(from), '--to', String(to)], { encoding: 'utf8' }));
}

// The exporter's answers of the test and of the inverse questions as JSON: the tests at α
// with β and the power for p₁, the smallest n with P(X ≥ k) ≥ q and the smallest k with
// P(X ≤ k) ≥ q (all with a comma).
export function exportedQuestions(n, p, alpha, p1, k, q) {
  return JSON.parse(execFileSync(kExporter, ['-n', n, '-p', p, '--decimal-separator', ',', '--json', '--alpha', alpha,
    '--p1', p1, '--at-least', String(k), '--probability', q, '--quantile', q], { encoding: 'utf8' }));
}

// A probability of the question texts ("0,0207", or "< 0,00005" for a small one) at four
// decimals against the exporter's double.
export function assertFourDecimals(assert, text, value, what) {
  const parts = /^(<\s*)?(\d),(\d+)$/.exec(text.trim());
  assert.ok(parts, `${what}: "${text}"`);
  const number = Number(parts[2] + '.' + parts[3]);
  if (parts[1]) {
    assert.ok(value >= 0 && value < number, `${what}: ${value} < ${number}`);
    return;
  }
  assert.equal(parts[3].length, 4, `${what}: "${text}"`);
  assert.ok(Math.abs(number - value) <= 0.5e-4 + 1e-15, `${what}: "${text}" against ${value}`);
}

// The numbers of the test's lines: the region's bounds in the rule, α, β and the power.
export function testNumbers(view) {
  // "= 0,0207", or "< 0,00005" for a small one.
  const firstKind = /\) (?:= )?(<?\s*[\d,]+) \(Signifikanzniveau/.exec(view.firstKind);
  const secondKind = /β = P\([^)]*\) (?:= )?(<?\s*[\d,]+); Güte 1 − β (?:= )?(<?\s*[\d,]+)$/.exec(view.secondKind);
  const low = /höchstens (\d+)/.exec(view.rule);
  const high = /mindestens (\d+)/.exec(view.rule);
  return {
    alpha: firstKind && firstKind[1], beta: secondKind && secondKind[1], power: secondKind && secondKind[2],
    to: low ? Number(low[1]) : null, from: high ? Number(high[1]) : null,
  };
}

// The cases the question tests compare with the exporter: n, p (p₀ and the p of the inverse
// questions), α, p₁, k and q.
export const kQuestionCases = [
  ['20', '0,5', '0,05', '0,3', 1, '0,9'],
  ['50', '0,3', '0,1', '0,4', 3, '0,95'],
  ['100', '0,02', '0,01', '0,05', 2, '0,5'],
  ['37', '0,77', '0,05', '0,6', 30, '0,99'],
  ['10', '0,1', '0,2', '0,35', 1, '0,9'],
];

// The exporter's worksheet or tables (its arguments after the separator ",") as a PDF file
// in a folder of its own; its path.
export function exportedSheets(args) {
  if (!existsSync(kExporter)) throw new Error('the exporter is not built: ' + kExporter);
  const file = join(mkdtempSync(join(tmpdir(), 'stabplot-sheets-')), 'sheets.pdf');
  execFileSync(kExporter, ['--decimal-separator', ',', ...args, '-o', file]);
  return file;
}

// The words of a text, sorted; "n = 5" is one word, as pdftotext may read narrow blanks
// around "=" as none.
export function sortedWords(text) {
  return text.replace(/\s*=\s*/g, '=').split(/\s+/).filter(Boolean).sort();
}

// The words of a PDF file's text as pdftotext reads it (of one page, counted from 1, where
// given), sorted, and its number of pages.
export function pdfWords(file, page) {
  const range = page ? ['-f', String(page), '-l', String(page)] : [];
  return sortedWords(execFileSync('pdftotext', [...range, file, '-'], { encoding: 'utf8' }));
}
export function pdfPages(file) {
  return Number(/^Pages:\s+(\d+)/m.exec(execFileSync('pdfinfo', [file], { encoding: 'utf8' }))[1]);
}
