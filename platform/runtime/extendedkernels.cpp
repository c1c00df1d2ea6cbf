#include "platform/runtime/extendedkernels.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "platform/runtime/extendedkernelstables.h"

// How the kernels work, and why their answers are correctly rounded.
//
// Every path ends in the same rounding test (RoundAt on words, RoundWide on one 128-bit
// number): an approximation A of the exact result y, an integer times a power of two, with a
// bound |A - y| < 2^b in units of A's last bit. RN(y) is known once A's bits below the
// 64-bit significand stay off the midpoint by more than 2^b; otherwise the path answers
// "undecided". y is never exactly a
// midpoint outside the special cases handled first: log2 x is irrational unless x is a power
// of two, L * log2 x then too, and 2^f - 1 is irrational for rational f other than 0
// (Gelfond-Schneider). So raising the precision always decides in the end.
//
// The fast paths compute in 128-bit fixed point, units of 2^-126 ("u" below). Each product
// is rounded down without its low words' product (error < 5 u), the inner terms of the
// series run in 64-bit words; the tables and coefficients are rounded to nearest (< u/2);
// the series are cut where scripts/extended_kernels.py proves the rest small. That script
// prints each bound; the sums below use them.
//
// The accurate paths evaluate the same functions with n 64-bit words (n = 4, 8, 16: 192,
// 448 and 960 fraction bits) by series whose constants they compute themselves, and round
// with a relative error below 2^12 units of their last bit.

namespace extended_kernels {
namespace {

// __extension__: -Wpedantic knows no 128-bit integers, which GCC and Clang have on every
// 64-bit target (and emscripten's wasm32).
__extension__ typedef unsigned __int128 U128;
__extension__ typedef __int128 I128;
using U64 = std::uint64_t;

constexpr int kBias = 16383;
constexpr U64 kTop = U64{1} << 63;
constexpr U64 kL = 0xB17217F7D1CF79AC;  // RN(ln 2) * 2^64, the factor of the natural logarithm

constexpr I128 Signed(tables::Word128 w) {
    return static_cast<I128>((static_cast<U128>(w.hi) << 64) | w.lo);
}

int LeadingZeros128(U128 v) {
    U64 hi = static_cast<U64>(v >> 64);
    return hi != 0 ? __builtin_clzll(hi) : 64 + __builtin_clzll(static_cast<U64>(v));
}

// The 256-bit product a * b as hi * 2^128 + lo.
void Multiply256(U128 a, U128 b, U128& hi, U128& lo) {
    U64 a0 = static_cast<U64>(a), a1 = static_cast<U64>(a >> 64);
    U64 b0 = static_cast<U64>(b), b1 = static_cast<U64>(b >> 64);
    U128 p00 = static_cast<U128>(a0) * b0, p01 = static_cast<U128>(a0) * b1;
    U128 p10 = static_cast<U128>(a1) * b0, p11 = static_cast<U128>(a1) * b1;
    U128 mid = (p00 >> 64) + static_cast<U64>(p01) + static_cast<U64>(p10);
    lo = (mid << 64) | static_cast<U64>(p00);
    hi = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
}

// (a * b) / 2^shift for shift 126 or 127, where the quotient fits, rounded down and without
// the product of the low words (below 2^128 in the product): error < 5 in the last place.
// The signed high half is the unsigned one less b where a < 0, less a where b < 0.
I128 MulShift(I128 a, I128 b, int shift) {
    auto ua = static_cast<U128>(a), ub = static_cast<U128>(b);
    U64 a0 = static_cast<U64>(ua), a1 = static_cast<U64>(ua >> 64);
    U64 b0 = static_cast<U64>(ub), b1 = static_cast<U64>(ub >> 64);
    U128 p01 = static_cast<U128>(a0) * b1, p10 = static_cast<U128>(a1) * b0;
    U128 mid = static_cast<U128>(static_cast<U64>(p01)) + static_cast<U64>(p10);
    U128 hi = static_cast<U128>(a1) * b1 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
    if (a < 0)
        hi -= ub;
    if (b < 0)
        hi -= ua;
    return static_cast<I128>((hi << (128 - shift)) | (static_cast<U64>(mid) >> (shift - 64)));
}

// sum c_k x^k by Horner's rule, x and the result in units of 2^-126. The inner part from
// x^6 on runs in 64-bit words (units of 2^-62, coefficients and x rounded down): its error
// of a few 2^-62 is multiplied by x^6 <= 2^-51 in the sum.
constexpr int kWordSplit = 6;
template <std::size_t N>
I128 Horner(const tables::Word128 (&c)[N], I128 x) {
    auto x64 = static_cast<std::int64_t>(x >> 64);
    auto v64 = static_cast<std::int64_t>(c[N - 1].hi);
    for (int k = static_cast<int>(N) - 2; k >= kWordSplit; --k)
        v64 = static_cast<std::int64_t>(c[k].hi) +
              static_cast<std::int64_t>((static_cast<I128>(x64) * v64) >> 62);
    I128 v = static_cast<I128>(v64) * (static_cast<I128>(1) << 64);
    for (int k = kWordSplit - 1; k >= 0; --k)
        v = Signed(c[k]) + MulShift(x, v, 126);
    return v;
}

struct Unpacked {
    bool negative;
    int biased;
    U64 significand;
};

Unpacked Unpack(X87Value x) {
    return {(x.signAndExponent & 0x8000) != 0, x.signAndExponent & 0x7FFF, x.significand};
}

X87Value Pack(bool negative, int biased, U64 significand) {
    return {significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased)};
}

// ---------------------------------------------------------------------------------------
// Rounding: the one place where a result is rounded.

// Whether every bit of w (little-endian words) in positions [from, to) equals bit.
bool BitsAll(const U64* w, int from, int to, bool bit) {
    for (int k = from / 64; k * 64 < to; ++k) {
        int lo = std::max(from - k * 64, 0), hi = std::min(to - k * 64, 64);
        U64 mask = (hi - lo == 64 ? ~U64{0} : ((U64{1} << (hi - lo)) - 1)) << lo;
        if (((bit ? ~w[k] : w[k]) & mask) != 0)
            return false;
    }
    return true;
}

U64 BitsAt(const U64* w, int count, int from) {
    int k = from / 64, s = from % 64;
    U64 low = w[k] >> s;
    if (s != 0 && k + 1 < count)
        low |= w[k + 1] << (64 - s);
    return low;
}

// Rounds the number held in w[0 .. count) (little-endian) to an integer multiple of 2^p, to
// nearest, given that it lies within 2^errorBits of the exact value that is known not to be
// a midpoint. rounded = the multiple / 2^p (the bits from p on must fit in 64 bits, plus the
// carry that makes it 2^64). Answers false where the bound does not decide; rounded then
// still holds the nearest multiple to the approximation.
bool RoundAt(const U64* w, int count, int p, int errorBits, U128& rounded) {
    bool roundBit = p >= 1 && ((w[(p - 1) / 64] >> ((p - 1) % 64)) & 1) != 0;
    rounded = static_cast<U128>(BitsAt(w, count, p)) + (roundBit ? 1 : 0);
    // |tail - 2^(p-1)| > 2^errorBits holds where a bit in [errorBits + 1, p - 1) differs from
    // the round bit's complement: then the tail is at least 2^(errorBits+1) off the midpoint.
    int from = std::max(errorBits + 1, 0);
    return from < p - 1 && !BitsAll(w, from, p - 1, !roundBit);
}

// An approximation: value = w * 2^exponent, |error| < 2^errorBits * 2^exponent.
struct Approx {
    bool negative;
    int count;
    U64 w[20];
    int exponent;
    int errorBits;
};

int TopBit(const Approx& a) {
    for (int k = a.count - 1; k >= 0; --k)
        if (a.w[k] != 0)
            return 64 * k + 63 - __builtin_clzll(a.w[k]);
    return -1;
}

// RN(value) to the 64-bit significand, for results in the normal range.
bool RoundToSignificand(const Approx& a, X87Value& result) {
    int top = TopBit(a);
    int p = top - 63;
    U128 rounded;
    bool decided = p >= 1 && RoundAt(a.w, a.count, p, a.errorBits, rounded);
    if (p < 1)
        rounded = 0;
    int unbiased = top + a.exponent;
    if (rounded >> 64) {
        rounded = kTop;
        ++unbiased;
    }
    result = Pack(a.negative, unbiased + kBias, static_cast<U64>(rounded));
    return decided;
}

// The fast paths' approximation: value = magnitude * 2^exponent, |error| < 2^errorBits in
// units of 2^exponent.
struct Wide {
    bool negative;
    U128 magnitude;
    int exponent;
    int errorBits;
};

Wide WideFrom(I128 v, int exponent, int errorBits) {
    return {v < 0, v < 0 ? -static_cast<U128>(v) : static_cast<U128>(v), exponent, errorBits};
}

// RoundAt's test on a single 128-bit number, for the normal range: normalised, the 64 bits
// below the significand must stay more than 2^errorBits off the midpoint 2^63.
bool RoundWide(const Wide& a, X87Value& result) {
    int z = LeadingZeros128(a.magnitude);
    U128 m = a.magnitude << z;
    int errorBits = a.errorBits + z;
    auto tail = static_cast<U64>(m);
    auto significand = static_cast<U64>(m >> 64);
    bool up = tail >= kTop;
    U64 distance = up ? tail - kTop : kTop - tail;
    bool decided = errorBits < 63 && distance > (U64{1} << errorBits);
    int unbiased = 127 + a.exponent - z;
    significand += up ? 1 : 0;
    if (significand == 0) {
        significand = kTop;
        ++unbiased;
    }
    result = Pack(a.negative, unbiased + kBias, significand);
    return decided;
}

// L times the approximation: the top 128 bits of the 192-bit product, error < 2^(b+1).
Wide TimesL(Wide a) {
    int z = LeadingZeros128(a.magnitude);
    U128 m = a.magnitude << z;
    U128 low = static_cast<U128>(static_cast<U64>(m)) * kL;
    U128 high = static_cast<U128>(static_cast<U64>(m >> 64)) * kL + (low >> 64);
    return {a.negative, high, a.exponent - z, a.errorBits + z + 1};
}

// An integer e != 0 as a value.
X87Value FromInteger(bool negative, U64 magnitude) {
    int lz = __builtin_clzll(magnitude);
    return Pack(negative, kBias + 63 - lz, magnitude << lz);
}

// The exact product L * |e| rounded to nearest, ties to even (the logarithm of 2^e).
X87Value RoundExactProduct(bool negative, U64 e) {
    U128 p = static_cast<U128>(kL) * e;
    // p has 64 to 64 + 15 bits: shift of them lie below the significand.
    int shift = 64 - LeadingZeros128(p);
    U128 q = p >> shift;
    if (shift > 0) {
        U128 rest = p - (q << shift), half = static_cast<U128>(1) << (shift - 1);
        if (rest > half || (rest == half && (q & 1)))
            ++q;
    }
    int unbiased = shift + 63 - 64;  // p * 2^-64 = q * 2^(shift - 64), q in [2^63, 2^64]
    if (q >> 64) {
        q >>= 1;
        ++unbiased;
    }
    return Pack(negative, unbiased + kBias, static_cast<U64>(q));
}

// ---------------------------------------------------------------------------------------
// The logarithm: x = 2^e * m, m in [0.70703125, 1.4140625), m r = 1 + t with a table value r
// near 1/m, log2 x = e - log2 r + log2(1 + t) and log2(1 + t) = t * B(t).

struct Log2Reduction {
    U64 significand;  // normalised: bit 63 set
    int exponent;     // x = significand * 2^(exponent - 63)
    int index;        // the interval of the significand
    bool halved;      // m = significand / 2^64 (else / 2^63), e = exponent + 1
    int e;
};

Log2Reduction Reduce(X87Value x) {
    Unpacked u = Unpack(x);
    U64 s = u.significand;
    int exponent = u.biased - kBias;
    if (u.biased == 0) {  // a denormal: value = s * 2^(1 - 16383 - 63)
        int lz = __builtin_clzll(s);
        s <<= lz;
        exponent = 1 - kBias - lz;
    }
    int index = static_cast<int>((s >> (63 - tables::kLog2IndexBits)) & ((1 << tables::kLog2IndexBits) - 1));
    bool halved = index >= tables::kLog2Split;
    return {s, exponent, index, halved, exponent + (halved ? 1 : 0)};
}

// The special cases: the powers of two, whose logarithm is an integer.
bool IsPowerOfTwo(const Log2Reduction& r) {
    return r.significand == kTop;
}

// log2 x in the fast path, before rounding.
// Around 1 (the two intervals with r = 1, e = 0): t = m - 1 exactly, and y = t * B(t) with
// B's error < 2^11 u from the word part of Horner's rule, < 40 u from the rest, and the
// cut-off, relative 2^-111.7 (2^14.4 u): in all < 2^14.6 u, relative 2^-111.9 since
// B > 1.44 - 2^-9. The product with the exact t, normalised to 128 bits, adds one unit:
// error < 2^16.1 + 1 < 2^17 units of the 128-bit result.
// Elsewhere: |t| <= 2^-10, so B's error < 2^11 u weighs < 2 u in t*B, which has error < 7 u;
// with -log2 r (< u/2) the fraction has error < 8 u, and |fraction| >= -log2(1 - 2^-10) > 2^-9.5
// where e = 0. With e != 0 the sum e + fraction is formed in units of 2^-112: error < 2.
Wide Log2Approx(const Log2Reduction& r) {
    const tables::Log2Entry& entry = tables::kLog2Table[r.index];
    U128 p = static_cast<U128>(r.significand) * entry.reciprocal;
    constexpr U128 kOne127 = static_cast<U128>(1) << 127;
    // t * 2^127, exact: m r = s R / 2^126 (or / 2^127 when halved).
    auto t = static_cast<I128>(r.halved ? p - kOne127 : (p << 1) - kOne127);
    I128 b = Horner(tables::kLog2Coefficients, t >> 1);
    if (r.e == 0 && entry.reciprocal == kTop) {
        // y = t * B: t * 2^127 and B * 2^126, a product of 190 to 254 bits.
        U128 hi, lo;
        Multiply256(t < 0 ? -static_cast<U128>(t) : static_cast<U128>(t), static_cast<U128>(b), hi, lo);
        int z = LeadingZeros128(hi);
        U128 top = z == 0 ? hi : (hi << z) | (lo >> (128 - z));
        return {t < 0, top, 128 - z - 253, 17};
    }
    I128 fraction = Signed(entry.minusLog2) + MulShift(t, b, 127);
    if (r.e == 0)
        return WideFrom(fraction, -126, 3);
    I128 sum = static_cast<I128>(r.e) * (static_cast<I128>(1) << 112) + (fraction >> 14);
    return WideFrom(sum, -112, 1);
}

// ---------------------------------------------------------------------------------------
// Multi-word fixed point for the accurate paths: n words, w[n-1] the integer part, so a
// number is W * 2^-(64 (n - 1)) = W * ulp. Each operation below but the exact ones truncates
// (error < 1 ulp).

constexpr int kMaxWords = 16;

struct Big {
    int n;
    U64 w[kMaxWords];
};

Big Integer(int n, U64 v) {
    Big b{n, {}};
    b.w[n - 1] = v;
    return b;
}

bool IsZero(const Big& a) {
    for (int k = 0; k < a.n; ++k)
        if (a.w[k] != 0)
            return false;
    return true;
}

void AddTo(Big& a, const Big& b) {
    U64 carry = 0;
    for (int k = 0; k < a.n; ++k) {
        U128 s = static_cast<U128>(a.w[k]) + b.w[k] + carry;
        a.w[k] = static_cast<U64>(s);
        carry = static_cast<U64>(s >> 64);
    }
}

void SubtractFrom(Big& a, const Big& b) {  // a >= b
    U64 borrow = 0;
    for (int k = 0; k < a.n; ++k) {
        U128 d = static_cast<U128>(a.w[k]) - b.w[k] - borrow;
        a.w[k] = static_cast<U64>(d);
        borrow = static_cast<U64>(d >> 64) != 0 ? 1 : 0;
    }
}

bool LessThan(const Big& a, const Big& b) {
    for (int k = a.n - 1; k >= 0; --k)
        if (a.w[k] != b.w[k])
            return a.w[k] < b.w[k];
    return false;
}

Big Multiply(const Big& a, const Big& b) {  // the product must stay below 2^64
    U64 full[2 * kMaxWords] = {};
    for (int i = 0; i < a.n; ++i) {
        U64 carry = 0;
        for (int j = 0; j < b.n; ++j) {
            U128 s = static_cast<U128>(a.w[i]) * b.w[j] + full[i + j] + carry;
            full[i + j] = static_cast<U64>(s);
            carry = static_cast<U64>(s >> 64);
        }
        full[i + b.n] = carry;
    }
    Big r{a.n, {}};
    for (int k = 0; k < a.n; ++k)
        r.w[k] = full[k + a.n - 1];
    return r;
}

Big DivideSmall(const Big& a, U64 d) {
    Big r{a.n, {}};
    U128 rest = 0;
    for (int k = a.n - 1; k >= 0; --k) {
        U128 cur = (rest << 64) | a.w[k];
        r.w[k] = static_cast<U64>(cur / d);
        rest = cur % d;
    }
    return r;
}

// a * m exactly, one word longer, as the words of an approximation.
void MultiplySmallInto(const U64* a, int count, U64 m, U64* out) {
    U64 carry = 0;
    for (int k = 0; k < count; ++k) {
        U128 s = static_cast<U128>(a[k]) * m + carry;
        out[k] = static_cast<U64>(s);
        carry = static_cast<U64>(s >> 64);
    }
    out[count] = carry;
}

Big ShiftRight(const Big& a, int bits) {
    Big r{a.n, {}};
    int words = bits / 64, s = bits % 64;
    for (int k = 0; k + words < a.n; ++k) {
        U64 v = a.w[k + words] >> s;
        if (s != 0 && k + words + 1 < a.n)
            v |= a.w[k + words + 1] << (64 - s);
        r.w[k] = v;
    }
    return r;
}

// 1 / a for a in [1/2, 4) by Newton's iteration y += y (1 - a y), from a 64-bit start; each
// step doubles the correct bits, and the last leaves an error of a few ulp.
Big Reciprocal(const Big& a) {
    int n = a.n;
    U128 top = (static_cast<U128>(a.w[n - 1]) << 64) | a.w[n - 2];  // a * 2^64, truncated
    U128 y0 = ~static_cast<U128>(0) / top;                          // about 2^128 / top
    Big y{n, {}};
    y.w[n - 1] = static_cast<U64>(y0 >> 64);
    y.w[n - 2] = static_cast<U64>(y0);
    const Big one = Integer(n, 1);
    for (int bits = 60; bits < 64 * (n - 1) * 2; bits *= 2) {
        Big ay = Multiply(a, y);
        if (LessThan(ay, one)) {
            Big d = one;
            SubtractFrom(d, ay);
            AddTo(y, Multiply(y, d));
        } else {
            SubtractFrom(ay, one);
            SubtractFrom(y, Multiply(y, ay));
        }
    }
    return y;
}

// ln 2 = 2 atanh(1/3) = sum 2 / ((2k + 1) 3^(2k+1)); error < 3 ulp per term.
Big Ln2(int n) {
    Big power = DivideSmall(Integer(n, 2), 3);
    Big sum = power;
    for (U64 k = 1;; ++k) {
        power = DivideSmall(power, 9);
        if (IsZero(power))
            break;
        AddTo(sum, DivideSmall(power, 2 * k + 1));
    }
    return sum;
}

// The accurate logarithm at n words: log2 m = ln m / ln 2 with ln m = 2 atanh(q),
// q = (m - 1) / (m + 1), |q| <= 0.172: log2 m = d * G with the exact d = |m - 1| and
// G = 2 / (m + 1) * W(q^2) / ln 2, W = sum q^2k / (2k + 1). Relative error of G < 2^12 ulp:
// 1/(m+1) a few ulp, W < 1 ulp per term, ln 2 < 3 ulp per term (at most 0.4 * 64 n terms),
// its reciprocal a few more, the products one each.
Approx Log2Accurate(const Log2Reduction& r, int n) {
    // m = M / 2^64 with M = significand (halved) or 2 * significand; d = |M - 2^64| / 2^64.
    bool below = r.halved;  // m < 1
    U64 d = below ? -r.significand : (r.significand - kTop) << 1;
    Big mPlus1 = Integer(n, below ? 1 : 2);
    mPlus1.w[n - 2] = below ? -d : d;
    Big reciprocal = Reciprocal(mPlus1);
    U64 qWords[kMaxWords + 1];
    MultiplySmallInto(reciprocal.w, n, d, qWords);
    Big q{n, {}};
    std::copy(qWords + 1, qWords + n + 1, q.w);  // times 2^-64
    Big q2 = Multiply(q, q);
    Big w = Integer(n, 1), power = Integer(n, 1);
    for (U64 k = 1;; ++k) {
        power = Multiply(power, q2);
        if (IsZero(power))
            break;
        AddTo(w, DivideSmall(power, 2 * k + 1));
    }
    Big g = Multiply(Multiply(reciprocal, w), Reciprocal(Ln2(n)));
    AddTo(g, Big(g));  // 2 / (m + 1) * W / ln 2
    int fractionBits = 64 * (n - 1);
    Approx a{};
    a.negative = r.e == 0 ? below : r.e < 0;
    if (r.e == 0) {  // log2 x = d * G, relative error < 2^12 ulp
        MultiplySmallInto(g.w, n, d, a.w);
        a.count = n + 1;
        a.exponent = -fractionBits - 64;
    } else {  // |e| + or - d * G, |d * G| < 0.51: error < 2^11 + 1 ulp, relative < 2^13 ulp
        MultiplySmallInto(g.w, n, d, qWords);
        Big logM{n, {}};
        std::copy(qWords + 1, qWords + n + 1, logM.w);
        Big sum = Integer(n, static_cast<U64>(r.e < 0 ? -r.e : r.e));
        if ((r.e < 0) == below)
            AddTo(sum, logM);
        else
            SubtractFrom(sum, logM);
        a.count = n;
        std::copy(sum.w, sum.w + n, a.w);
        a.exponent = -fractionBits;
    }
    // An error below 2^-(fractionBits - 13) relative, in units of the last word's bit.
    int top = TopBit(a);
    a.errorBits = top + 1 - (fractionBits - 13);
    return a;
}

Approx TimesLAccurate(const Approx& a) {
    Approx r = a;
    MultiplySmallInto(a.w, a.count, kL, r.w);
    r.count = a.count + 1;
    r.exponent = a.exponent - 64;
    r.errorBits = a.errorBits + 1;  // L < 2^64: the error grows by less than a factor 2
    return r;
}

// ---------------------------------------------------------------------------------------
// The exponential: 2^f - 1 = 2^(j/128) (1 + x S(x)) - 1 with j = round(128 f), x = r ln 2,
// r = f - j/128 (|r| <= 2^-8), S(x) = (e^x - 1) / x. For j = 0, 2^f - 1 = f * ln 2 * S(x).

// Below 2^-16381 the result is f ln 2 (1 + f ln 2 / 2 + ...) on the grid of 2^-16445, which
// is that of f itself: f = F * 2^-16445. F ln 2 with ln 2 to 192 bits is off by less than
// 2^-128 of the grid, and the script shows that F ln 2 stays more than 2^-66 of the grid off
// every midpoint for F < 2^64: the rounding is always decided.
X87Value Exp2Minus1Tiny(const Unpacked& u) {
    U64 product[4];
    U64 ln2[3] = {tables::kLn2Words192[2], tables::kLn2Words192[1], tables::kLn2Words192[0]};
    MultiplySmallInto(ln2, 3, u.significand, product);
    U128 rounded;
    RoundAt(product, 4, 192, 65, rounded);
    U64 n = static_cast<U64>(rounded);
    return Pack(u.negative, n >= kTop ? 1 : 0, n);
}

// Error of the fast path. S: the cut-off, relative 2^-109.5 (2^16.5 u), the word part of
// Horner's rule < 2^14 u (x^6 <= 2^-51), the rest < 40 u: < 2^16.8 u.
// j = 0: x has error < 6 u, G = ln 2 * S relative < 2^-109.1; F * G normalised to 128 bits:
// < 2^18.9 + 1 < 2^20 units there. j != 0: x < 5.1 u, E = x S < 2^8.3 + 10 u, T E
// < 2^8.8 + 20 u, the sum < 2^10 u, and |2^f - 1| >= 2^(1/256) - 1 > 2^-8.6.
Wide Exp2Minus1Approx(const Unpacked& u) {
    int exponent = u.biased - kBias;  // f = F * 2^(exponent - 63), exponent <= -1
    int shift = exponent + 64;        // f * 2^127 = F * 2^shift
    U128 fx = shift >= 0 ? static_cast<U128>(u.significand) << shift
                         : (shift > -64 ? static_cast<U128>(u.significand >> -shift) : 0);
    int j = static_cast<int>(std::min<U128>((fx + (static_cast<U128>(1) << 119)) >> 120, 64));
    const I128 ln2 = Signed(tables::kLn2);
    I128 r = static_cast<I128>(fx) - static_cast<I128>(j) * (static_cast<I128>(1) << 120);
    if (u.negative)
        r = -r;
    I128 x = MulShift(r, ln2, 127);
    I128 s = Horner(tables::kExpCoefficients, x);
    if (j == 0) {
        auto g = static_cast<U128>(MulShift(ln2, s, 126));
        // F * G: 64 x 128 bits, normalised to its top 128 bits.
        U128 lowPart = static_cast<U128>(u.significand) * static_cast<U64>(g);
        U128 highPart = static_cast<U128>(u.significand) * static_cast<U64>(g >> 64) + (lowPart >> 64);
        int z = LeadingZeros128(highPart);
        U128 top = (highPart << z) | (z == 0 ? 0 : static_cast<U128>(static_cast<U64>(lowPart)) >> (64 - z));
        return {u.negative, top, (exponent - 63) - 126 + 64 - z, 20};
    }
    I128 e = MulShift(x, s, 126);
    I128 t = Signed(tables::kExp2Table[(u.negative ? -j : j) + 64]);
    I128 sum = (t - (static_cast<I128>(1) << 126)) + MulShift(t, e, 126);
    return WideFrom(sum, -126, 10);
}

// The accurate exponential at n words: 2^f - 1 = f * G with G = ln 2 * S(z), z = f ln 2,
// S(z) = sum z^k / (k + 1)!. ln 2 < 3 ulp per term, z < 2^10 ulp, S < 2 ulp per term plus
// z's error, G's relative error < 2^12 ulp; the product with the significand F is exact.
Approx Exp2Minus1AccurateApprox(const Unpacked& u, int n) {
    int exponent = u.biased - kBias;
    Big ln2 = Ln2(n);
    U64 zWords[kMaxWords + 1];
    MultiplySmallInto(ln2.w, n, u.significand, zWords);
    Big z{n, {}};
    std::copy(zWords, zWords + n, z.w);  // F ln 2 < 2^64: the top word is zero
    z = ShiftRight(z, 63 - exponent);    // |f| ln 2
    Big sum = Integer(n, 1), term = Integer(n, 1);
    for (U64 k = 1;; ++k) {
        term = DivideSmall(Multiply(term, z), k + 1);
        if (IsZero(term))
            break;
        if (u.negative && (k & 1))
            SubtractFrom(sum, term);
        else
            AddTo(sum, term);
    }
    Big g = Multiply(ln2, sum);
    Approx a{};
    a.negative = u.negative;
    MultiplySmallInto(g.w, n, u.significand, a.w);
    a.count = n + 1;
    int fractionBits = 64 * (n - 1);
    a.exponent = -fractionBits + exponent - 63;
    a.errorBits = TopBit(a) + 1 - (fractionBits - 12);
    return a;
}

constexpr int kAccurateWords[] = {4, 8, kMaxWords};

}  // namespace

namespace detail {

bool Log2Fast(X87Value x, X87Value& result) {
    Log2Reduction r = Reduce(x);
    if (IsPowerOfTwo(r)) {
        result = r.exponent == 0 ? Pack(false, 0, 0)
                                 : FromInteger(r.exponent < 0,
                                               static_cast<U64>(r.exponent < 0 ? -r.exponent : r.exponent));
        return true;
    }
    return RoundWide(Log2Approx(r), result);
}

bool LnOfFast(X87Value x, X87Value& result) {
    Log2Reduction r = Reduce(x);
    if (IsPowerOfTwo(r)) {
        result = r.exponent == 0
                     ? Pack(false, 0, 0)
                     : RoundExactProduct(r.exponent < 0,
                                         static_cast<U64>(r.exponent < 0 ? -r.exponent : r.exponent));
        return true;
    }
    return RoundWide(TimesL(Log2Approx(r)), result);
}

bool Exp2Minus1Fast(X87Value f, X87Value& result) {
    Unpacked u = Unpack(f);
    if (u.biased <= 1) {
        result = u.significand == 0 ? f : Exp2Minus1Tiny(u);
        return true;
    }
    return RoundWide(Exp2Minus1Approx(u), result);
}

bool Log2AtWords(X87Value x, int words, X87Value& result) {
    words = std::clamp(words, 4, kMaxWords);
    Log2Reduction r = Reduce(x);
    if (IsPowerOfTwo(r))
        return Log2Fast(x, result);
    return RoundToSignificand(Log2Accurate(r, words), result);
}

bool LnOfAtWords(X87Value x, int words, X87Value& result) {
    words = std::clamp(words, 4, kMaxWords);
    Log2Reduction r = Reduce(x);
    if (IsPowerOfTwo(r))
        return LnOfFast(x, result);
    return RoundToSignificand(TimesLAccurate(Log2Accurate(r, words)), result);
}

bool Exp2Minus1AtWords(X87Value f, int words, X87Value& result) {
    words = std::clamp(words, 4, kMaxWords);
    Unpacked u = Unpack(f);
    if (u.biased <= 1)
        return Exp2Minus1Fast(f, result);
    return RoundToSignificand(Exp2Minus1AccurateApprox(u, words), result);
}

// Precision rises until the rounding is decided. Undecided at 960 bits would take an input
// whose result lies within some 2^-940 (relative) of a midpoint; the hardest inputs known
// come within about 2^-120, and by the usual estimate none of the 2^80 inputs comes nearer
// than about 2^-(64 + 80). Should one ever be, the answer is the nearest to the 960-bit value.
X87Value Log2Accurate(X87Value x) {
    X87Value result;
    for (int n : kAccurateWords)
        if (Log2AtWords(x, n, result))
            break;
    return result;
}

X87Value LnOfAccurate(X87Value x) {
    X87Value result;
    for (int n : kAccurateWords)
        if (LnOfAtWords(x, n, result))
            break;
    return result;
}

X87Value Exp2Minus1Accurate(X87Value f) {
    X87Value result;
    for (int n : kAccurateWords)
        if (Exp2Minus1AtWords(f, n, result))
            break;
    return result;
}

}  // namespace detail

X87Value Log2(X87Value x) {
    X87Value result;
    return detail::Log2Fast(x, result) ? result : detail::Log2Accurate(x);
}

X87Value LnOf(X87Value x) {
    X87Value result;
    return detail::LnOfFast(x, result) ? result : detail::LnOfAccurate(x);
}

X87Value Exp2Minus1(X87Value f) {
    X87Value result;
    return detail::Exp2Minus1Fast(f, result) ? result : detail::Exp2Minus1Accurate(f);
}

}  // namespace extended_kernels
