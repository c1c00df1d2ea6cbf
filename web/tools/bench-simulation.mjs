// Measures the simulation in headless chromium (a benchmark, not a test):
// - 10⁶ runs of B(100; 0,5), 10⁸ trials, by the library's module in the browser, in one call;
// - the same million by the dialog "Simulation" in its slices between frames (100 presses of
//   "+10 000"), from the first press to the runs' end with the dialog's texts and pictures;
// - the Galton board at the fastest speed for B(30; 0,5), some 200 balls in flight: the
//   frames' intervals over three seconds.
//   node web/tools/bench-simulation.mjs [stabplot.html]
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launch } from '../tests/browser.mjs';

const page = resolve(process.argv[2] || 'build-web/stabplot.html');
const core = join(dirname(page), 'core', 'stabplot-core.js');
const browser = await launch();
const context = await browser.newContext({ locale: 'de-DE', viewport: { width: 1280, height: 1600 } });

// The module alone, its wasm handed in as the page's boot does.
const bare = await context.newPage();
await bare.goto('about:blank');
await bare.addScriptTag({ content: readFileSync(core, 'utf8') });
const raw = await bare.evaluate(async (wasm) => {
  const bytes = Uint8Array.from(atob(wasm), (c) => c.charCodeAt(0));
  const library = await createStabplot({
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(bytes, imports).then(({ instance, module }) => receive(instance, module));
      return {};
    },
  });
  const chart = new library.Chart();
  chart.draw('100', '0.5', '.');
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const simulation = new library.Simulation();
    simulation.start(chart, String(i));
    const start = performance.now();
    simulation.run(1e6);
    times.push(performance.now() - start);
    simulation.delete();
  }
  return times.sort((a, b) => a - b);
}, readFileSync(core.replace(/\.js$/, '.wasm')).toString('base64'));
console.log(`10^6 runs of B(100; 0,5) in one call: ${raw[2].toFixed(0)} ms median of 5 (${raw[0].toFixed(0)} to ${raw[4].toFixed(0)})`);

const tab = await context.newPage();
await tab.goto(pathToFileURL(page).href);
await tab.waitForSelector('html[data-ready]');
const openDialog = async (n) => {
  await tab.fill('#edN', n);
  await tab.fill('#edP', '0,5');
  await tab.click('#btZeichne');
  await tab.focus('#imBild');
  await tab.keyboard.press('F6');
  await tab.locator('#simulation[open]').waitFor();
};
await openDialog('100');
await tab.fill('#smSeed', '1');
await tab.click('#smNeu');
const sliced = await tab.evaluate(() => new Promise((resolve) => {
  const start = performance.now();
  let frames = 0, longest = 0, last = start;
  const count = (now) => {
    ++frames;
    longest = Math.max(longest, now - last);
    last = now;
    if (!document.getElementById('smLauf').hidden) requestAnimationFrame(count);
    else resolve({ ms: performance.now() - start, frames, longest });
  };
  for (let i = 0; i < 100; ++i) document.getElementById('smMehr10000').click();
  requestAnimationFrame(count);
}));
console.log(`10^6 runs by the dialog in slices: ${sliced.ms.toFixed(0)} ms, ${sliced.frames} frames, the longest ${sliced.longest.toFixed(1)} ms`);

await tab.click('#simulation-schliessen');
await openDialog('30');
await tab.check('#smGalton');
await tab.fill('#smTempo', '4');
await tab.click('#smMehr10000');
const board = await tab.evaluate(() => new Promise((resolve) => {
  const intervals = [];
  let last = 0;
  const frame = (now) => {
    if (last) intervals.push(now - last);
    last = now;
    if (intervals.length < 240) requestAnimationFrame(frame);
    else resolve(intervals.sort((a, b) => a - b));
  };
  // The board fills for two seconds first.
  setTimeout(() => requestAnimationFrame(frame), 2000);
}));
const median = board[board.length >> 1], p95 = board[Math.floor(board.length * 0.95)];
console.log(`Galton board, B(30; 0,5) at the fastest speed: ${(1000 / median).toFixed(1)} frames per second ` +
  `(median interval ${median.toFixed(1)} ms, 95th percentile ${p95.toFixed(1)} ms)`);
await browser.close();
