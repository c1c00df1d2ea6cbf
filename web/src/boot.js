// Starts the slow parts of the start as soon as the page has their bytes, while the browser
// reads the rest of the page:
// - the library's module: its wasm comes gzip-compressed, in base64, in the element before
//   this script. The browser decodes it as a data: URL (which never leaves the page),
//   unpacks it and compiles it while it streams, off the page's thread; a browser without
//   DecompressionStream unpacks it with inflate.js;
// - the labels' font, which the chart's first drawing waits for.
'use strict';

const StabplotBoot = (() => {
  const text = document.getElementById('stabplot-wasm').textContent.trim();
  const packed = fetch('data:application/octet-stream;base64,' + text);
  let wasm;
  if (typeof DecompressionStream === 'function' && typeof WebAssembly.compileStreaming === 'function') {
    wasm = WebAssembly.compileStreaming(packed.then((response) => new Response(
      response.body.pipeThrough(new DecompressionStream('gzip')),
      { headers: { 'Content-Type': 'application/wasm' } })));
  } else {
    wasm = packed.then((response) => response.arrayBuffer())
      .then((bytes) => WebAssembly.compile(StabplotInflate.gunzip(new Uint8Array(bytes))));
  }
  const font = document.fonts
    ? document.fonts.load("11px 'Stabplot Liberation Sans'", '0').then(() => {}, () => {})
    : Promise.resolve();
  return { wasm, font };
})();
