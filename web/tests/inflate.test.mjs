// The page's own gzip unpacker (for a browser without DecompressionStream) against node's
// zlib: every kind of DEFLATE block, gzip's optional header fields, and damaged input.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { constants, gzipSync } from 'node:zlib';

import { kCore, kRoot } from './support.mjs';

const StabplotInflate = new Function(readFileSync(join(kRoot, 'web', 'src', 'inflate.js'), 'utf8') +
  '\nreturn StabplotInflate;')();

// Bytes from a fixed seed: noise that no code shortens, and text that repeats.
function noise(length) {
  const bytes = new Uint8Array(length);
  let state = 12345;
  for (let i = 0; i < length; ++i) {
    state = (state * 1103515245 + 12345) >>> 0;
    bytes[i] = state >>> 24;
  }
  return bytes;
}
const kText = new TextEncoder().encode('P(X = k) für k = 0 bis 100, Stabdiagramm der Binomialverteilung. '.repeat(400));

describe('gunzip', () => {
  const kCases = [
    ['nothing', new Uint8Array(0), {}],
    ['stored blocks (level 0), over 64 KiB', noise(70000), { level: 0 }],
    ['noise, stored by the compressor', noise(5000), { level: 9 }],
    ['text with fixed codes', new TextEncoder().encode('abcabcabcabc'), { level: 9, strategy: constants.Z_FIXED }],
    ['text with dynamic codes', kText, { level: 9 }],
    ['runs only (Huffman-only strategy)', kText, { level: 9, strategy: constants.Z_HUFFMAN_ONLY }],
    ['the library\'s wasm', readFileSync(kCore.replace(/\.js$/, '.wasm')), { level: 9 }],
  ];
  for (const [name, bytes, options] of kCases) {
    test(name, () => {
      assert.deepEqual(StabplotInflate.gunzip(gzipSync(bytes, options)), new Uint8Array(bytes));
    });
  }

  test('a header with extra field, name, comment and header checksum', () => {
    const packed = gzipSync(kText);
    const header = [...packed.subarray(0, 10)];
    header[3] = 4 | 8 | 16 | 2;
    const fields = [3, 0, 1, 2, 3, ...new TextEncoder().encode('werte.txt'), 0, ...new TextEncoder().encode('Kommentar'), 0, 0xab, 0xcd];
    const withFields = new Uint8Array([...header, ...fields, ...packed.subarray(10)]);
    assert.deepEqual(StabplotInflate.gunzip(withFields), kText);
  });

  test('damaged input is refused, never read past its end', () => {
    const packed = gzipSync(kText, { level: 9 });
    assert.throws(() => StabplotInflate.gunzip(packed.subarray(0, 9)), /beschädigt/);
    assert.throws(() => StabplotInflate.gunzip(new Uint8Array([0x50, 0x4b, ...packed.subarray(2)])), /kein gzip/);
    // Cut in the middle of the stream, with the old length at the end.
    const cut = new Uint8Array([...packed.subarray(0, packed.length / 2), ...packed.subarray(packed.length - 8)]);
    assert.throws(() => StabplotInflate.gunzip(cut), /beschädigt/);
    // A length that does not match what the stream holds.
    const wrongLength = new Uint8Array(packed);
    wrongLength[wrongLength.length - 4] ^= 1;
    assert.throws(() => StabplotInflate.gunzip(wrongLength), /beschädigt/);
    // The reserved block type 3.
    const reserved = new Uint8Array([...packed.subarray(0, 10), 0x07, ...packed.subarray(packed.length - 8)]);
    assert.throws(() => StabplotInflate.gunzip(reserved), /beschädigt/);
  });
});
