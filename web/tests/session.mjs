// What the page's tests share: the browser, a page of its own context with the requests it
// makes, and typing into the main view.
import { after, before } from 'node:test';

import { launch } from './browser.mjs';

let browser;

// Starts the browser before the file's tests and closes it after them.
export function useBrowser() {
  before(async () => { browser = await launch(); });
  after(async () => { await browser?.close(); });
}

// A page of its own context, with the requests it makes (other than its own document) and
// the errors it raises; `before` runs in the page before its own scripts. `isMobile` is a
// phone's or tablet's browser (with its meta viewport); `ready: false` does not wait for
// the module.
export async function open(url, { ratio = 1, locale = 'de-DE', viewport = { width: 800, height: 460 }, permissions = [], hasTouch = false,
  isMobile = false, ready = true, before } = {}) {
  const context = await browser.newContext({ deviceScaleFactor: ratio, locale, viewport, hasTouch, isMobile, acceptDownloads: true });
  if (permissions.length > 0) await context.grantPermissions(permissions);
  if (before) await context.addInitScript(before);
  const page = await context.newPage();
  const requests = [];
  const errors = [];
  page.on('request', (request) => { if (request.url() !== url) requests.push(request.url()); });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url, { waitUntil: ready ? 'load' : 'commit' });
  if (ready) await page.waitForSelector('html[data-ready]', { timeout: 10000 });
  return { page, context, requests, errors };
}

export async function type(page, n, p) {
  await page.fill('#edN', n);
  await page.fill('#edP', p);
}

// Types n and p, presses "Zeichne" and waits for the chart area to be named after the chart.
export async function draw(page, n, p) {
  await type(page, n, p);
  await page.click('#btZeichne');
  await page.waitForFunction((name) => document.getElementById('imBild').getAttribute('aria-label') === name,
    `Stabdiagramm der Binomialverteilung B(${n}; ${p})`);
}
