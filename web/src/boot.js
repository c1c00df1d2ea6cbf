// Starts the slow parts of the start as soon as the page has their bytes, while the browser
// reads the rest of the page:
// - the library's module: its wasm comes gzip-compressed, in base64, in the element before
//   this script. The browser decodes it as a data: URL (which never leaves the page),
//   unpacks it and compiles it while it streams, off the page's thread; a browser without
//   DecompressionStream unpacks it with inflate.js;
// - the labels' font, which the chart's first drawing waits for.
// It also finds what an old browser lacks, before anything of it is needed, and keeps a
// press of "Zeichne" (or Enter in a field) made before the module is ready, so that the
// form is never sent the browser's way (which would reload the page and lose what was typed).
'use strict';

const StabplotBoot = (() => {
  let pressed = false;
  document.addEventListener('submit', (event) => {
    if (event.target.id !== 'input') return;
    event.preventDefault();
    pressed = true;
  }, true);
  // Whether "Zeichne" was pressed since the last call.
  const takePress = () => {
    const was = pressed;
    pressed = false;
    return was;
  };

  // The smallest module that throws and catches, as the library's C++ exceptions do.
  const kExceptions = new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x01, 0x04, 0x01, 0x60, 0x00, 0x00,
    0x03, 0x02, 0x01, 0x00, 0x0d, 0x03, 0x01, 0x00, 0x00, 0x0a, 0x09, 0x01, 0x07, 0x00, 0x06, 0x40, 0x07, 0x00, 0x0b, 0x0b]);
  const missing = [];
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    missing.push('WebAssembly');
  } else {
    let exceptions = false;
    try {
      exceptions = WebAssembly.validate(kExceptions);
    } catch (e) {
      exceptions = false;
    }
    if (!exceptions) missing.push('die Ausnahmebehandlung von WebAssembly (exception handling)');
  }
  const font = document.fonts
    ? document.fonts.load("11px 'Stabplot Liberation Sans'", '0').then(() => {}, () => {})
    : Promise.resolve();
  if (missing.length > 0) return { wasm: null, font, missing, takePress };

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
  return { wasm, font, missing, takePress };
})();
