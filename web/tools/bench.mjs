// Measures the page's start (a benchmark, not a test): from navigation start to the first
// chart drawn (the page ready, then "Zeichne" for the preset), beside the browser's own
// share, navigation start to the first script of an empty page, in the same runs; as
// medians over several runs, in headless chromium at 1× and at 4× CPU throttling (the
// DevTools protocol's Emulation.setCPUThrottlingRate, a slow tablet's speed), in WebKit and
// in Firefox (driven as the page's tests drive them). In chromium at 1× also the redrawing
// after "Zeichne".
//   node web/tools/bench.mjs [stabplot.html] [--engines chromium,webkit,firefox] [--runs 9]
import { mkdtempSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { parseArgs } from 'node:util';
import { pathToFileURL } from 'node:url';

import { launch } from '../tests/browser.mjs';
import { startFirefox, startWebKit } from '../tests/engines.mjs';

const { values: options, positionals } = parseArgs({
  allowPositionals: true,
  options: { engines: { type: 'string', default: 'chromium,webkit,firefox' }, runs: { type: 'string', default: '9' } },
});
const page = pathToFileURL(resolve(positionals[0] || 'build-web/stabplot.html')).href;
const runs = Number(options.runs);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const empty = join(mkdtempSync(join(tmpdir(), 'stabplot-bench-')), 'empty.html');
writeFileSync(empty, '<!DOCTYPE html><html lang="de"><head><meta charset="utf-8"><title>leer</title></head>' +
  '<body><script>performance.mark("script"); document.documentElement.dataset.ready = "true";</script><p>leer</p></body></html>');
const emptyUrl = pathToFileURL(empty).href;

// In the page: the empty page's first script.
const firstScript = () => performance.getEntriesByName('script')[0].startTime;
// In the page, once ready: the preset's chart drawn, and `redraws` more; the first chart's
// time from navigation start, and the median redraw. The time between the page's readiness
// and the benchmark's call is not the page's, so it is left out.
const firstChart = async (redraws) => {
  const ready = performance.getEntriesByName('stabplot-ready')[0].startTime;
  let start = performance.now();
  await window.stabplot.zeichne();
  const first = ready + (performance.now() - start);
  const times = [];
  for (let i = 0; i < redraws; ++i) {
    start = performance.now();
    await window.stabplot.zeichne();
    times.push(performance.now() - start);
  }
  return { first, redraw: times.sort((a, b) => a - b)[Math.floor(times.length / 2)] };
};

const report = (name, chart, script, redraw) => {
  const line = `${name}: navigation start to the first chart ${median(chart).toFixed(0)} ms, to the first script of an ` +
    `empty page ${median(script).toFixed(0)} ms, over it ${(median(chart) - median(script)).toFixed(0)} ms (medians of ${runs})`;
  console.log(line + (redraw.length ? `; redrawing after "Zeichne" ${median(redraw).toFixed(2)} ms` : ''));
};

console.log(`stabplot.html: ${statSync(new URL(page)).size} bytes`);
const engines = options.engines.split(',');
if (engines.includes('chromium')) {
  const browser = await launch();
  // Each run in a fresh context, the throttling set before the navigation.
  const measure = async (url, rate, measureIn) => {
    const context = await browser.newContext({ locale: 'de-DE' });
    const tab = await context.newPage();
    const cdp = await context.newCDPSession(tab);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await tab.goto(url);
    await tab.waitForSelector('html[data-ready]');
    const result = await tab.evaluate(measureIn.fn, measureIn.arg);
    await context.close();
    return result;
  };
  for (const rate of [1, 4]) {
    const chart = [], script = [], redraw = [];
    for (let run = 0; run < runs; ++run) {
      script.push(await measure(emptyUrl, rate, { fn: firstScript }));
      const times = await measure(page, rate, { fn: firstChart, arg: rate === 1 ? 20 : 0 });
      chart.push(times.first);
      if (rate === 1) redraw.push(times.redraw);
    }
    report(`chromium ${rate}×`, chart, script, redraw);
  }
  await browser.close();
}
for (const [name, start] of [['webkit', startWebKit], ['firefox', startFirefox]]) {
  if (!engines.includes(name)) continue;
  const engine = await start();
  const tab = await engine.open(emptyUrl);
  const chart = [], script = [];
  for (let run = 0; run < runs; ++run) {
    await tab.goto(emptyUrl);
    script.push(await tab.evaluate(firstScript));
    await tab.goto(page);
    chart.push((await tab.evaluate(firstChart, 0)).first);
  }
  await engine.close();
  report(engine.name, chart, script, []);
}
