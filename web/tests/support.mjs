// What the web tests share: where the build is, the library's module, the exporter.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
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
