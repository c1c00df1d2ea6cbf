// The page in the two engines besides chromium, each from Debian's packages and started here,
// behind one small interface for the tests:
// - WebKit: WebKitGTK's MiniBrowser, driven over W3C WebDriver by WebKitWebDriver (plain
//   HTTP), under a virtual X display of its own, in a German locale compiled for the test;
//   the device pixel ratio is GTK's whole-number scale of the browser's process. Every
//   request to the network goes through a proxy on 127.0.0.1 here, which records it.
// - Firefox: firefox-esr headless, driven over WebDriver BiDi by puppeteer-core (never a
//   browser of puppeteer's own), with German as the first language.
//
// A tab opened by `open(url, { ratio, viewport, touch })` has:
//   evaluate(fn, arg)      fn run in the page with arg (both JSON), awaited; its result
//   waitFor(fn, arg)       until fn in the page returns something true (10 s at most)
//   click(selector), contextClick(selector), fill(selector, text), press('Shift+F10')
//   tap(x, y), longPress(x, y), drag([[x, y], …])   one finger, in CSS pixels of the viewport
//   tapOn(selector)        a tap in the middle of an element
//   center(selector)       the middle of an element, scrolled into sight, in the viewport: [x, y]
//   requests()             what the page asked of anything but its own document and data:
//   screenshot()           the viewport as PNG bytes
//   goto(url)              another page in the same tab, once its <html> has data-ready
// An engine's tabs come one at a time: opening one closes the one before.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, renameSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';

import { kWebBuild } from './support.mjs';

export const kMiniBrowser = process.env.STABPLOT_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
export const kFirefox = process.env.STABPLOT_FIREFOX || '/usr/bin/firefox-esr';
const kWait = 10000;

// The German locale for the C library, compiled once into the web build's folder: WebKit
// takes its language from the process locale, and the machine need not have one. Test files
// run at once, so each compiles into a folder of its own, and the first one renamed wins.
function germanLocale() {
  const folder = join(kWebBuild, 'locale');
  const locale = join(folder, 'de_DE.UTF-8');
  if (!existsSync(locale)) {
    mkdirSync(folder, { recursive: true });
    const own = mkdtempSync(join(folder, 'compiling-'));
    execFileSync('localedef', ['-i', 'de_DE', '-f', 'UTF-8', join(own, 'de_DE.UTF-8')]);
    try {
      renameSync(join(own, 'de_DE.UTF-8'), locale);
    } catch (error) {
      if (!existsSync(locale)) throw error;
    }
    rmSync(own, { recursive: true, force: true });
  }
  return folder;
}

// A virtual X display of its own (Xvfb picks a free number), large enough for a window of
// 820 × 1180 CSS pixels at scale 3.
async function startDisplay() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '3000x4000x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.once('exit', (code) => reject(new Error('Xvfb ended: ' + code)));
    xvfb.stdio[3].on('data', (data) => {
      text += data;
      if (text.includes('\n')) resolve(':' + text.trim());
    });
  });
  return { display, stop: () => xvfb.kill() };
}

// An HTTP proxy that answers nothing and records every request (and every tunnel asked for).
async function startRecordingProxy() {
  const seen = [];
  const proxy = createServer((request, response) => {
    seen.push(request.url);
    response.writeHead(502);
    response.end();
  });
  proxy.on('connect', (request, socket) => {
    seen.push('https://' + request.url);
    socket.destroy();
  });
  await new Promise((resolve) => proxy.listen(0, '127.0.0.1', resolve));
  return { address: '127.0.0.1:' + proxy.address().port, seen, stop: () => new Promise((resolve) => proxy.close(resolve)) };
}

const freePort = () => new Promise((resolve) => {
  const server = createServer();
  server.listen(0, '127.0.0.1', () => {
    const { port } = server.address();
    server.close(() => resolve(port));
  });
});

// WebDriver's codes of the keys the tests press.
const kKeys = {
  Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004', Backspace: '\uE003', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
  Home: '\uE011', End: '\uE010', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  PageUp: '\uE00E', PageDown: '\uE00F', F7: '\uE037', F8: '\uE038', F9: '\uE039', F10: '\uE03A', F11: '\uE03B',
};
const kElement = 'element-6066-11e4-a52e-4f735466cecf';

// Runs fn(arg) in the page and hands back its value or its error, for WebDriver's
// asynchronous script.
const asyncScript = (fn) => `const args = arguments;
Promise.resolve().then(() => (${fn})(args[0])).then((value) => args[args.length - 1]({ value }),
  (error) => args[args.length - 1]({ thrown: String(error) + (error && error.stack ? '\\n' + error.stack : '') }));`;

// The page's polling of a condition, as one script.
const pollScript = (fn, timeout) => `async (arg) => {
  const until = performance.now() + ${timeout};
  for (;;) {
    const value = await (${fn})(arg);
    if (value) return value;
    if (performance.now() > until) throw new Error('not met in ${timeout} ms: ' + ${JSON.stringify(String(fn))});
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}`;

export async function startWebKit() {
  const locale = germanLocale();
  const screen = await startDisplay();
  const proxy = await startRecordingProxy();
  const port = await freePort();
  const env = { ...process.env, DISPLAY: screen.display, LOCPATH: locale, LANG: 'de_DE.UTF-8', LC_ALL: 'de_DE.UTF-8', LANGUAGE: 'de_DE' };
  delete env.GDK_SCALE;
  const driver = spawn('WebKitWebDriver', ['--port=' + port], { env, stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    for (let attempt = 0; ; ++attempt) {
      let response;
      try {
        response = await fetch(base + path, {
          method, headers: { 'content-type': 'application/json; charset=utf-8' }, body: body && JSON.stringify(body),
        });
      } catch (error) {
        // The driver takes a moment to listen after its start.
        if (attempt < 100) {
          await new Promise((resolve) => setTimeout(resolve, 100));
          continue;
        }
        throw error;
      }
      const { value } = await response.json();
      if (value && value.error) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
      return value;
    }
  };

  let current = null;
  async function open(url, { ratio = 1, viewport = { width: 800, height: 460 } } = {}) {
    await current?.close();
    if (!Number.isInteger(ratio)) throw new Error('WebKitGTK scales by whole numbers: ' + ratio);
    // The browser started through env(1), so that each session has the scale of its own.
    const { sessionId } = await call('POST', '/session', {
      capabilities: {
        alwaysMatch: {
          proxy: { proxyType: 'manual', httpProxy: proxy.address, sslProxy: proxy.address },
          'webkitgtk:browserOptions': { binary: '/usr/bin/env', args: ['GDK_SCALE=' + ratio, kMiniBrowser, '--automation'] },
        },
      },
    });
    const path = `/session/${sessionId}`;
    const firstSeen = proxy.seen.length;
    const evaluate = async (fn, arg = null) => {
      const result = await call('POST', path + '/execute/async', { script: asyncScript(fn), args: [arg] });
      if (result && 'thrown' in result) throw new Error('in the page: ' + result.thrown);
      return result?.value;
    };
    const element = async (selector) => (await call('POST', path + '/element', { using: 'css selector', value: selector }))[kElement];
    const actions = (list) => call('POST', path + '/actions', { actions: list });
    const finger = (steps) => actions([{ type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' }, actions: steps }]);
    // The window's frame and toolbar around the viewport, measured once.
    await call('POST', path + '/window/rect', { width: viewport.width, height: viewport.height });
    const inner = await call('POST', path + '/execute/sync', { script: 'return [innerWidth, innerHeight]', args: [] });
    await call('POST', path + '/window/rect', {
      width: 2 * viewport.width - inner[0], height: 2 * viewport.height - inner[1],
    });
    await call('POST', path + '/url', { url });
    const tab = {
      engine: 'WebKit',
      evaluate,
      waitFor: (fn, arg) => evaluate(pollScript(fn, kWait), arg),
      async click(selector) { await call('POST', `${path}/element/${await element(selector)}/click`, {}); },
      async contextClick(selector) {
        const origin = { [kElement]: await element(selector) };
        await actions([{
          type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
          actions: [{ type: 'pointerMove', origin, x: 0, y: 0 }, { type: 'pointerDown', button: 2 }, { type: 'pointerUp', button: 2 }],
        }]);
        // WebKitGTK's driver fires no pointerdown for any press after this one (as if the
        // right button were still down, a chord), though clicks still come: a test that
        // presses the right button does so after its presses that need pointerdown.
      },
      async fill(selector, text) {
        const id = await element(selector);
        await call('POST', `${path}/element/${id}/clear`, {});
        if (text) await call('POST', `${path}/element/${id}/value`, { text });
      },
      async press(chord) {
        const keys = chord.split('+').map((key) => kKeys[key] ?? key);
        await actions([{
          type: 'key', id: 'keyboard',
          actions: [...keys.map((value) => ({ type: 'keyDown', value })), ...keys.reverse().map((value) => ({ type: 'keyUp', value }))],
        }]);
      },
      tap: (x, y) => finger(tapSteps(x, y)),
      // WebKitGTK's driver hands a touch action to the page as a mouse's (pointerType
      // "mouse"), which the page rightly takes for no finger; so a long press is the
      // pointer events of a finger held still, dispatched in the page where it presses.
      longPress: (x, y) => evaluate(fingerHeld, [x, y]),
      drag: (points) => finger(dragSteps(points)),
      center: (selector) => evaluate(centerOf, selector),
      async tapOn(selector) { await tab.tap(...(await tab.center(selector))); },
      async requests() {
        const local = await evaluate(resourcesAsked);
        return [...proxy.seen.slice(firstSeen), ...local];
      },
      async screenshot() { return Buffer.from(await call('GET', path + '/screenshot'), 'base64'); },
      async goto(next) {
        await call('POST', path + '/url', { url: next });
        await tab.waitFor(() => document.documentElement.dataset.ready === 'true');
      },
      async close() {
        if (current !== tab) return;
        current = null;
        await call('DELETE', path);
      },
    };
    current = tab;
    await tab.waitFor(() => document.documentElement.dataset.ready === 'true');
    return tab;
  }

  return {
    name: 'WebKit',
    open,
    async close() {
      await current?.close().catch(() => {});
      driver.kill();
      screen.stop();
      await proxy.stop();
    },
  };
}

export async function startFirefox() {
  const { default: puppeteer } = await import('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: kFirefox, headless: true,
    extraPrefsFirefox: { 'intl.accept_languages': 'de-DE, de', 'intl.locale.requested': 'de-DE' },
  });
  let current = null;
  async function open(url, { ratio = 1, viewport = { width: 800, height: 460 }, touch = false } = {}) {
    await current?.close();
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const requests = [];
    page.on('request', (request) => {
      if (request.url() !== url && !/^(data|blob):/.test(request.url())) requests.push(request.url());
    });
    await page.setViewport({ ...viewport, deviceScaleFactor: ratio, hasTouch: touch });
    await page.goto(url);
    const evaluate = (fn, arg = null) => page.evaluate(fn, arg);
    // A finger's actions sent at once, so that a loaded machine cannot stretch a tap into a
    // long press between its touch and its lift, as puppeteer's touchscreen, which sends
    // each alone, may. puppeteer has no public call for a sequence of them.
    const finger = (steps) => page.mainFrame().browsingContext.performActions([
      { type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' }, actions: steps },
    ]);
    const tab = {
      engine: 'Firefox',
      evaluate,
      async waitFor(fn, arg) {
        const handle = await page.waitForFunction(fn, { timeout: kWait, polling: 25 }, arg);
        try {
          return await handle.jsonValue();
        } finally {
          await handle.dispose();
        }
      },
      click: (selector) => page.click(selector),
      contextClick: (selector) => page.click(selector, { button: 'right' }),
      async fill(selector, text) {
        await page.$eval(selector, (field) => { field.focus(); field.select(); });
        if (text) await page.keyboard.type(text);
        else await page.keyboard.press('Backspace');
      },
      async press(chord) {
        const keys = chord.split('+');
        for (const key of keys) await page.keyboard.down(key);
        for (const key of keys.reverse()) await page.keyboard.up(key);
      },
      tap: (x, y) => finger(tapSteps(x, y)),
      longPress: (x, y) => finger(holdSteps(x, y)),
      drag: (points) => finger(dragSteps(points)),
      center: (selector) => evaluate(centerOf, selector),
      async tapOn(selector) { await tab.tap(...(await tab.center(selector))); },
      async requests() { return [...requests, ...(await evaluate(resourcesAsked))]; },
      screenshot: () => page.screenshot(),
      async goto(next) {
        await page.goto(next);
        await tab.waitFor(() => document.documentElement.dataset.ready === 'true');
      },
      async close() {
        if (current !== tab) return;
        current = null;
        await context.close();
      },
    };
    current = tab;
    await tab.waitFor(() => document.documentElement.dataset.ready === 'true');
    return tab;
  }
  return {
    name: 'Firefox',
    open,
    async close() {
      await current?.close().catch(() => {});
      await browser.close();
    },
  };
}

// A finger's actions as WebDriver has them: a tap, a press held still for 800 ms, a drag
// through the points; at whole CSS pixels of the viewport.
const tapSteps = (x, y) => [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y) }, { type: 'pointerDown', button: 0 },
  { type: 'pause', duration: 50 }, { type: 'pointerUp', button: 0 }];
const holdSteps = (x, y) => [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y) }, { type: 'pointerDown', button: 0 },
  { type: 'pause', duration: 800 }, { type: 'pointerUp', button: 0 }];
const dragSteps = (points) => [{ type: 'pointerMove', x: Math.round(points[0][0]), y: Math.round(points[0][1]) },
  { type: 'pointerDown', button: 0 },
  ...points.slice(1).map(([x, y]) => ({ type: 'pointerMove', x: Math.round(x), y: Math.round(y), duration: 50 })),
  { type: 'pointerUp', button: 0 }];

// In the page: a finger's pointer events at the point, held still for 800 ms.
const fingerHeld = async ([x, y]) => {
  const target = document.elementFromPoint(x, y);
  const finger = { bubbles: true, cancelable: true, composed: true, pointerId: 2, pointerType: 'touch', isPrimary: true, clientX: x, clientY: y };
  target.dispatchEvent(new PointerEvent('pointerdown', { ...finger, button: 0, buttons: 1 }));
  await new Promise((resolve) => setTimeout(resolve, 800));
  target.dispatchEvent(new PointerEvent('pointerup', { ...finger, button: 0, buttons: 0 }));
};

// In the page: the middle of the element in the viewport.
const centerOf = (selector) => {
  const element = document.querySelector(selector);
  element.scrollIntoView({ block: 'center', inline: 'nearest' });
  const box = element.getBoundingClientRect();
  return [box.left + box.width / 2, box.top + box.height / 2];
};

// In the page: the resources it loaded that were neither data: nor blob: URLs.
const resourcesAsked = () => performance.getEntriesByType('resource').map((entry) => entry.name)
  .filter((name) => !/^(data|blob):/.test(name));
