// Unpacks a gzip file (a DEFLATE stream in gzip's frame), for a browser without
// DecompressionStream: the page carries its wasm gzip-compressed, and an older iPad's
// Safari must still be able to start it. Stored, fixed and dynamic Huffman blocks, as
// zlib writes them; a damaged stream is refused with an error, never read past its end.
'use strict';

const StabplotInflate = (() => {
  const kLengthBase = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83,
    99, 115, 131, 163, 195, 227, 258];
  const kLengthExtra = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  const kDistanceBase = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769,
    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
  const kDistanceExtra = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11,
    11, 12, 12, 13, 13];
  // The order in which a dynamic block gives the lengths of its code-length code.
  const kLengthOrder = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];

  function damaged(what) {
    return new Error('Die komprimierten Daten sind beschädigt (' + what + ')');
  }

  // A canonical Huffman code given by its code lengths: how many codes each length has, and
  // the symbols in the order of their codes.
  function code(lengths) {
    const counts = new Uint16Array(16);
    for (const length of lengths) counts[length]++;
    counts[0] = 0;
    const offsets = new Uint16Array(16);
    for (let length = 1; length < 16; ++length) offsets[length] = offsets[length - 1] + counts[length - 1];
    const symbols = new Uint16Array(lengths.length);
    for (let symbol = 0; symbol < lengths.length; ++symbol) {
      if (lengths[symbol]) symbols[offsets[lengths[symbol]]++] = symbol;
    }
    return { counts, symbols };
  }

  const kFixedLiterals = code(Array.from({ length: 288 }, (_, s) => (s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8)));
  const kFixedDistances = code(new Array(30).fill(5));

  function gunzip(input) {
    if (input.length < 18 || input[0] !== 0x1f || input[1] !== 0x8b || input[2] !== 8) throw damaged('kein gzip');
    const flags = input[3];
    let at = 10;
    if (flags & 4) at += 2 + (input[at] | input[at + 1] << 8);  // extra field
    if (flags & 8) while (at < input.length && input[at++] !== 0);  // file name
    if (flags & 16) while (at < input.length && input[at++] !== 0);  // comment
    if (flags & 2) at += 2;  // header checksum
    const size = (input[input.length - 4] | input[input.length - 3] << 8 | input[input.length - 2] << 16 |
      input[input.length - 1] << 24) >>> 0;
    const end = input.length - 8;
    const output = new Uint8Array(size);
    let out = 0;
    let buffer = 0, count = 0;

    // The next n bits (n ≤ 16), the first bit lowest.
    function bits(n) {
      while (count < n) {
        if (at >= end) throw damaged('zu kurz');
        buffer |= input[at++] << count;
        count += 8;
      }
      const value = buffer & ((1 << n) - 1);
      buffer >>>= n;
      count -= n;
      return value;
    }
    // The next symbol of a Huffman code, whose codes come first bit highest.
    function symbol(huffman) {
      let value = 0, first = 0, index = 0;
      for (let length = 1; length < 16; ++length) {
        value |= bits(1);
        const n = huffman.counts[length];
        if (value - n < first) return huffman.symbols[index + value - first];
        index += n;
        first = (first + n) << 1;
        value <<= 1;
      }
      throw damaged('ungültiger Code');
    }
    function put(byte) {
      if (out >= size) throw damaged('zu lang');
      output[out++] = byte;
    }
    function codes(literals, distances) {
      for (;;) {
        const s = symbol(literals);
        if (s < 256) {
          put(s);
        } else if (s === 256) {
          return;
        } else {
          if (s > 285) throw damaged('ungültige Länge');
          const length = kLengthBase[s - 257] + bits(kLengthExtra[s - 257]);
          const d = symbol(distances);
          if (d > 29) throw damaged('ungültiger Abstand');
          const distance = kDistanceBase[d] + bits(kDistanceExtra[d]);
          if (distance > out) throw damaged('Abstand vor dem Anfang');
          for (let i = 0; i < length; ++i) put(output[out - distance]);
        }
      }
    }
    function dynamicCodes() {
      const literalCount = bits(5) + 257, distanceCount = bits(5) + 1, lengthCount = bits(4) + 4;
      const lengthLengths = new Array(19).fill(0);
      for (let i = 0; i < lengthCount; ++i) lengthLengths[kLengthOrder[i]] = bits(3);
      const lengthCode = code(lengthLengths);
      const lengths = [];
      while (lengths.length < literalCount + distanceCount) {
        const s = symbol(lengthCode);
        if (s < 16) {
          lengths.push(s);
        } else {
          if (s === 16 && !lengths.length) throw damaged('Wiederholung ohne Vorgänger');
          const [value, repeat] = s === 16 ? [lengths[lengths.length - 1], 3 + bits(2)]
            : s === 17 ? [0, 3 + bits(3)] : [0, 11 + bits(7)];
          for (let i = 0; i < repeat; ++i) lengths.push(value);
        }
      }
      if (lengths.length > literalCount + distanceCount) throw damaged('zu viele Längen');
      codes(code(lengths.slice(0, literalCount)), code(lengths.slice(literalCount)));
    }

    let last = 0;
    do {
      last = bits(1);
      const type = bits(2);
      if (type === 0) {
        buffer = 0;
        count = 0;
        if (at + 4 > end) throw damaged('zu kurz');
        const length = input[at] | input[at + 1] << 8;
        if ((length ^ (input[at + 2] | input[at + 3] << 8)) !== 0xffff) throw damaged('ungültiger Block');
        at += 4;
        if (at + length > end) throw damaged('zu kurz');
        for (let i = 0; i < length; ++i) put(input[at++]);
      } else if (type === 1) {
        codes(kFixedLiterals, kFixedDistances);
      } else if (type === 2) {
        dynamicCodes();
      } else {
        throw damaged('ungültiger Blocktyp');
      }
    } while (!last);
    if (out !== size) throw damaged('falsche Länge');
    return output;
  }

  return { gunzip };
})();
