// Measures the Tafelansicht in headless chromium (a benchmark, not a test): its first
// opening, and a redraw at
// 1920 × 1080 after a slider has moved, from the library's state and figure to the pixels
// on the canvas (read back, so that the browser's painting is counted), as the median over
// the views, with the normal curve and two further distributions.
//   node web/tools/bench-tafel.mjs [stabplot.html]
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { launch } from '../tests/browser.mjs';

const page = resolve(process.argv[2] || 'build-web/stabplot.html');
const browser = await launch();
const context = await browser.newContext({ locale: 'de-DE', viewport: { width: 1920, height: 1080 } });
const tab = await context.newPage();
await tab.goto(pathToFileURL(page).href);
await tab.waitForSelector('html[data-ready]');
await tab.fill('#edN', '100');
await tab.click('#btZeichne');
await tab.focus('#imBild');
// The first opening builds the view: its elements, the library's object, the first picture.
const opening = await tab.evaluate(() => {
  const start = performance.now();
  StabplotTafel.open();
  return performance.now() - start;
});
console.log(`the first opening: ${opening.toFixed(1)} ms`);
for (const [kind, further] of [['0', false], ['1', false], ['1', true], ['2', true]]) {
  await tab.selectOption('#cbAnsicht', kind);
  await tab.setChecked('#chNormal', kind !== '2');
  await tab.fill('#tfN2', further ? '90' : '');
  await tab.fill('#tfP2', further ? '0,6' : '');
  await tab.fill('#tfN3', further ? '80' : '');
  await tab.fill('#tfP3', further ? '0,4' : '');
  const times = await tab.evaluate(() => {
    const slider = document.getElementById('slN');
    const canvas = document.getElementById('pbTafel');
    const times = [];
    for (let i = 0; i < 60; ++i) {
      const start = performance.now();
      slider.value = String(60 + (i % 40));
      slider.dispatchEvent(new Event('input'));
      StabplotTafel.redraw();
      canvas.getContext('2d').getImageData(0, 0, 1, 1);
      times.push(performance.now() - start);
    }
    return times.sort((a, b) => a - b);
  });
  const size = await tab.evaluate(() => [document.getElementById('pbTafel').width, document.getElementById('pbTafel').height]);
  console.log(`view ${kind}${further ? ' with two further distributions' : ''} (${size.join(' × ')}): ` +
    `${times[30].toFixed(2)} ms median, ${times[57].toFixed(2)} ms at the 95th percentile`);
}
await browser.close();
