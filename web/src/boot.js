// Starts compiling the library's module as soon as the page has its bytes, while the
// browser reads the rest of the page: the wasm comes base64 in the element before this
// script, decoded here four characters to three bytes at a time.
'use strict';

const StabplotWasm = (() => {
  const text = document.getElementById('stabplot-wasm').textContent.replace(/[^A-Za-z0-9+/]/g, '');
  const value = new Uint8Array(128);
  const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
  for (let i = 0; i < 64; ++i) value[alphabet.charCodeAt(i)] = i;
  const bytes = new Uint8Array(Math.floor(text.length * 3 / 4));
  let out = 0, i = 0;
  for (; i + 4 <= text.length; i += 4) {
    const group = value[text.charCodeAt(i)] << 18 | value[text.charCodeAt(i + 1)] << 12 |
      value[text.charCodeAt(i + 2)] << 6 | value[text.charCodeAt(i + 3)];
    bytes[out++] = group >> 16;
    bytes[out++] = group >> 8 & 0xff;
    bytes[out++] = group & 0xff;
  }
  if (text.length - i >= 2) {
    const group = value[text.charCodeAt(i)] << 18 | value[text.charCodeAt(i + 1)] << 12 |
      (text.length - i === 3 ? value[text.charCodeAt(i + 2)] << 6 : 0);
    bytes[out++] = group >> 16;
    if (text.length - i === 3) bytes[out++] = group >> 8 & 0xff;
  }
  return WebAssembly.compile(bytes.subarray(0, out));
})();
