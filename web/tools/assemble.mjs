// Puts the page together into one self-contained file: the style, the pictures and the
// canvas font (as data URIs), the library's module and its wasm (base64) and the page's scripts go into
// index.html, so that the file works from a disk and fetches nothing.
//   node web/tools/assemble.mjs <stabplot-core.js> <stabplot.html> <canvas font (woff)>
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [core, output, font] = process.argv.slice(2);
if (!core || !output || !font) {
  console.error('usage: node assemble.mjs <stabplot-core.js> <stabplot.html> <canvasfont.woff>');
  process.exit(2);
}
const web = join(dirname(fileURLToPath(import.meta.url)), '..');
const resources = join(web, '..', 'resources');
const read = (path) => readFileSync(path, 'utf8');
const dataUri = (path, type) => 'data:' + type + ';base64,' + readFileSync(path).toString('base64');
// A script's text must not close its element early.
const script = (text) => '<script>\n' + text.replace(/<\/(script)/gi, '<\\/$1') + '\n</script>';

let page = read(join(web, 'src', 'index.html'));
// The module's wasm, as base64 in an element that is not run, read by boot.js right after.
const wasm = readFileSync(core.replace(/\.js$/, '.wasm')).toString('base64');
const parts = {
  '<!-- wasm -->': '<script type="application/octet-stream" id="stabplot-wasm">' + wasm + '</script>\n' +
    script(read(join(web, 'src', 'boot.js'))),
  '<!-- style -->': '<style>\n' + read(join(web, 'src', 'style.css')) + '</style>',
  '<!-- script -->': [read(core), read(join(web, 'src', 'raster.js')), read(join(web, 'src', 'save.js')),
    read(join(web, 'src', 'auswertung.js')), read(join(web, 'src', 'questions.js')), read(join(web, 'src', 'tooltip.js')), read(join(web, 'src', 'app.js'))]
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
