// Measures the page in headless chromium (a benchmark, not a test): from navigation start
// to the first chart drawn (the page ready, then "Zeichne" for the preset), and the
// redrawing after "Zeichne", as medians over several runs. For comparison, the browser's
// own share: from navigation start to the first script of an empty page, in the same runs.
//   node web/tools/bench.mjs [stabplot.html]
import { mkdtempSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launch } from '../tests/browser.mjs';

const page = resolve(process.argv[2] || 'build-web/stabplot.html');
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
const browser = await launch();
const empty = join(mkdtempSync(join(tmpdir(), 'stabplot-bench-')), 'empty.html');
writeFileSync(empty, '<!DOCTYPE html><html lang="de"><head><meta charset="utf-8"><title>leer</title></head>' +
  '<body><script>performance.mark("script")</script><p>leer</p></body></html>');
const firstChart = [], redraw = [], emptyPage = [];
for (let run = 0; run < 9; ++run) {
  {
    const context = await browser.newContext({ locale: 'de-DE' });
    const tab = await context.newPage();
    await tab.goto(pathToFileURL(empty).href);
    emptyPage.push(await tab.evaluate(() => performance.getEntriesByName('script')[0].startTime));
    await context.close();
  }
  const context = await browser.newContext({ locale: 'de-DE' });
  const tab = await context.newPage();
  await tab.goto(pathToFileURL(page).href);
  await tab.waitForSelector('html[data-ready]');
  const times = await tab.evaluate(async () => {
    // The page ready (its module instantiated), then the preset's chart drawn.
    const ready = performance.getEntriesByName('stabplot-ready')[0].startTime;
    const start = performance.now();
    await window.stabplot.zeichne();
    const first = ready + (performance.now() - start);
    const redraws = [];
    for (let i = 0; i < 20; ++i) {
      const start = performance.now();
      await window.stabplot.zeichne();
      redraws.push(performance.now() - start);
    }
    return { first, redraw: redraws.sort((a, b) => a - b)[10] };
  });
  firstChart.push(times.first);
  redraw.push(times.redraw);
  await context.close();
}
await browser.close();
console.log(`stabplot.html: ${statSync(page).size} bytes`);
console.log(`navigation start to the first chart: ${median(firstChart).toFixed(1)} ms (median of 9)`);
console.log(`redrawing after "Zeichne": ${median(redraw).toFixed(2)} ms (median)`);
console.log(`navigation start to the first script of an empty page: ${median(emptyPage).toFixed(1)} ms (median of 9)`);
