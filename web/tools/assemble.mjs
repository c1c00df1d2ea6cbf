// Puts the page together into one self-contained file: the style, the pictures and the
// canvas font (as data URIs), the library's module and its wasm (base64) and the page's scripts go into
// index.html, so that the file works from a disk and fetches nothing.
// With --app, also the edition to install from a web server: a folder with the same page as
// index.html, a web app manifest, the icons and a service worker that keeps them for use
// without the network.
//   node web/tools/assemble.mjs <stabplot-core.js> <stabplot.html> <canvas font (woff)> [--app <folder>]
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [core, output, font, appOption, app] = process.argv.slice(2);
if (!core || !output || !font || (appOption !== undefined && (appOption !== '--app' || !app))) {
  console.error('usage: node assemble.mjs <stabplot-core.js> <stabplot.html> <canvasfont.woff> [--app <folder>]');
  process.exit(2);
}
const web = join(dirname(fileURLToPath(import.meta.url)), '..');
const resources = join(web, '..', 'resources');
const read = (path) => readFileSync(path, 'utf8');
const dataUri = (path, type) => 'data:' + type + ';base64,' + readFileSync(path).toString('base64');
// A script's text must not close its element early.
const script = (text) => '<script>\n' + text.replace(/<\/(script)/gi, '<\\/$1') + '\n</script>';

let page = read(join(web, 'src', 'index.html'));
// The module's wasm, gzip-compressed (to two fifths) and in base64, in an element that is
// not run, read by boot.js right after.
const wasm = gzipSync(readFileSync(core.replace(/\.js$/, '.wasm')), { level: 9 }).toString('base64');
const parts = {
  '<!-- wasm -->': '<script type="application/octet-stream" id="stabplot-wasm">' + wasm + '</script>\n' +
    script(read(join(web, 'src', 'inflate.js')) + '\n' + read(join(web, 'src', 'boot.js'))),
  '<!-- style -->': '<style>\n' + read(join(web, 'src', 'style.css')) + '</style>',
  '<!-- script -->': [read(core), read(join(web, 'src', 'raster.js')), read(join(web, 'src', 'save.js')),
    read(join(web, 'src', 'auswertung.js')), read(join(web, 'src', 'questions.js')), read(join(web, 'src', 'simulation.js')), read(join(web, 'src', 'tooltip.js')),
    read(join(web, 'src', 'figure.js')), read(join(web, 'src', 'tafel.js')), read(join(web, 'src', 'sheets.js')),
    read(join(web, 'src', 'app.js'))]
    .map(script).join('\n'),
  '{{icon}}': dataUri(join(resources, 'icons', 'stabplot.png'), 'image/png'),
  '{{logo}}': dataUri(join(resources, 'images', 'logo.png'), 'image/png'),
  '{{canvasfont}}': dataUri(font, 'font/woff'),
};
for (const [mark, text] of Object.entries(parts)) {
  if (!page.includes(mark)) throw new Error('index.html lacks ' + mark);
  page = page.split(mark).join(text);
}
writeFileSync(output, page);
console.log(output + ': ' + Buffer.byteLength(page) + ' bytes');

if (app) {
  // The page of the installed edition: the same, but it names its manifest and icon, may
  // load them and its service worker from its own server, and registers the worker.
  const install = join(web, 'src', 'install');
  let appPage = page;
  const replace = (from, to) => {
    if (!appPage.includes(from)) throw new Error('the page lacks ' + from);
    appPage = appPage.replace(from, to);
  };
  replace("img-src data:;", "img-src data: 'self'; manifest-src 'self'; worker-src 'self';");
  replace('</title>', '</title>\n<link rel="manifest" href="manifest.webmanifest">\n' +
    '<link rel="apple-touch-icon" href="stabplot-256.png">\n<meta name="theme-color" content="#f0f0f0">');
  replace('</body>', script(read(join(install, 'register.js'))) + '\n</body>');
  mkdirSync(app, { recursive: true });
  writeFileSync(join(app, 'index.html'), appPage);
  copyFileSync(join(install, 'manifest.webmanifest'), join(app, 'manifest.webmanifest'));
  copyFileSync(join(resources, 'icons', 'hicolor', '256x256', 'apps', 'stabplot.png'), join(app, 'stabplot-256.png'));
  copyFileSync(join(resources, 'icons', 'hicolor', 'scalable', 'apps', 'stabplot.svg'), join(app, 'stabplot.svg'));
  // The worker's store is named after what it keeps, so that a new build replaces it.
  const version = createHash('sha256');
  for (const file of ['index.html', 'manifest.webmanifest', 'stabplot-256.png', 'stabplot.svg']) {
    version.update(readFileSync(join(app, file)));
  }
  writeFileSync(join(app, 'sw.js'), read(join(install, 'sw.js')).replace('{{version}}', version.digest('hex').slice(0, 16)));
  console.log(join(app, 'index.html') + ': the edition to install');
}
