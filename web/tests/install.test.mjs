// The edition to install (build folder's app/): served from 127.0.0.1, its manifest and
// service worker make it installable, and once installed it starts and draws with the
// network gone. The one file stabplot.html stays without either.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { draw, open, useBrowser } from './session.mjs';
import { kPage, kRoot, kWebBuild } from './support.mjs';

const kApp = join(kWebBuild, 'app');
const kTypes = { html: 'text/html; charset=utf-8', js: 'text/javascript', webmanifest: 'application/manifest+json',
  png: 'image/png', svg: 'image/svg+xml' };

useBrowser();

describe('the edition to install', () => {
  let server, base, session;
  const served = [];
  before(async () => {
    server = createServer((request, response) => {
      served.push(request.url);
      const name = request.url === '/' ? 'index.html' : request.url.slice(1);
      const type = kTypes[name.split('.').pop()];
      if (!/^[a-z0-9.-]+$/.test(name) || !type) {
        response.writeHead(404).end();
        return;
      }
      try {
        const body = readFileSync(join(kApp, name));
        response.writeHead(200, { 'Content-Type': type }).end(body);
      } catch {
        response.writeHead(404).end();
      }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    base = `http://127.0.0.1:${server.address().port}/`;
    session = await open(base + 'index.html');
  });
  after(async () => {
    await session?.context.close();
    server?.close();
  });

  test('names its manifest, which describes the program in German', async () => {
    const { page } = session;
    const href = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
    assert.equal(href, base + 'manifest.webmanifest');
    const manifest = JSON.parse(readFileSync(join(kApp, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.name, await page.title());
    assert.equal(manifest.lang, 'de');
    assert.equal(manifest.display, 'standalone');
    assert.equal(new URL(manifest.start_url, href).href, base + 'index.html');
    for (const icon of manifest.icons) {
      const response = await page.request.get(new URL(icon.src, href).href);
      assert.equal(response.status(), 200, icon.src);
      assert.equal(response.headers()['content-type'], icon.type);
    }
  });

  // Without an icon of its own a browser asks the server for /favicon.ico, which it has not.
  test('names its icon, which it holds', async () => {
    const { page } = session;
    const icon = await page.evaluate(() => document.querySelector('link[rel~=icon]')?.href);
    assert.match(String(icon), /^data:image\/png;base64,/);
    const bytes = await page.evaluate(async (href) => (await (await fetch(href)).arrayBuffer()).byteLength, icon);
    assert.equal(bytes, readFileSync(join(kRoot, 'resources', 'icons', 'stabplot.png')).length);
  });

  test('its service worker takes over the page and keeps the files', async () => {
    const { page } = session;
    await page.evaluate(() => Promise.race([navigator.serviceWorker.ready,
      new Promise((resolve, reject) => setTimeout(() => reject(new Error('no service worker')), 10000))]));
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null));
    const kept = await page.evaluate(async () => {
      const names = await caches.keys();
      const store = await caches.open(names.find((name) => name.startsWith('stabplot-')));
      return (await store.keys()).map((request) => new URL(request.url).pathname).sort();
    });
    assert.deepEqual(kept, ['/index.html', '/manifest.webmanifest', '/stabplot-256.png', '/stabplot.svg']);
  });

  test('without the network it starts and draws, from the page and from its folder', async () => {
    const { page, context } = session;
    served.length = 0;
    await context.setOffline(true);
    try {
      for (const url of [base + 'index.html', base]) {
        await page.goto(url);
        await page.waitForSelector('html[data-ready]');
        await draw(page, '20', '0,3');
      }
    } finally {
      await context.setOffline(false);
    }
    assert.deepEqual(served, []);
    assert.deepEqual(session.errors, []);
  });

  test('the one file has neither manifest nor service worker', () => {
    const single = readFileSync(kPage, 'utf8');
    assert.ok(!single.includes('rel="manifest"'));
    assert.ok(!single.includes('serviceWorker'));
    assert.match(single, /default-src 'none'/);
  });
});
