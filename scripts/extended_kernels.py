#!/usr/bin/env python3
"""Writes platform/runtime/extendedkernelstables.h: the tables and polynomial coefficients of
the correctly rounded kernels log2 x and 2^f - 1 (platform/runtime/extendedkernels.cpp), and
checks the error bounds that the fast paths there rely on. Exact rational arithmetic
(fractions) and 300-bit decimal logarithms and exponentials only.

Usage: python3 scripts/extended_kernels.py > platform/runtime/extendedkernelstables.h
The bounds are printed to standard error; the run fails if one of them does not hold.

python3 scripts/extended_kernels.py --hard-cases prints inputs of LnOf whose result lies
within 2^-120 of a midpoint, far nearer than the fast path's error bound, as rows of the
kernels' test (tests/runtime/extendedkernels_test.cpp): x = 2^e (1 + j 2^-63) with e and the
small j chosen so that L e + j 2^-63, a multiple of 2^-64, is exactly a midpoint of the
result's grid. Then L log2 x = L e + j 2^-63 (L / ln 2) - O(j^2 2^-127) misses that midpoint
only by about 2^-127 j (L / ln 2 - 1 < 2^-65).
"""

import sys
from decimal import Decimal, getcontext, ROUND_FLOOR, ROUND_HALF_EVEN
from fractions import Fraction

getcontext().prec = 100  # decimal digits, about 330 bits: far beyond every 128-bit entry

FIX = 126  # the fast paths' fixed point: a signed 128-bit integer v stands for v * 2^-126
LOG2_INDEX_BITS = 9  # the logarithm's table: 512 intervals of the significand's [1, 2)
LOG2_SPLIT = 212  # from interval 212 on (m >= 1.4140625) the kernel takes m/2, exponent + 1
LOG2_DEGREE = 11  # B(t) = log2(1 + t) / t, coefficients c_0 ... c_11
EXP2_TABLE_BITS = 7  # 2^(j/128), j = -64 ... 64
EXP2_DEGREE = 9  # S(x) = (e^x - 1) / x, coefficients s_0 ... s_9

LN2 = Decimal(2).ln()
LOG2E = 1 / LN2


def fixed(value, scale=FIX, rounding=ROUND_HALF_EVEN):
    """value * 2^scale rounded to an integer."""
    return int((Decimal(value) * (Decimal(2) ** scale)).to_integral_value(rounding=rounding))


def ln_fraction(q):
    return Decimal(q.numerator).ln() - Decimal(q.denominator).ln()


def words128(v):
    v &= (1 << 128) - 1  # two's complement of a signed entry
    return f"{{0x{v >> 64:016X}, 0x{v & ((1 << 64) - 1):016X}}}"


def bound(name, value, limit):
    """Prints the bound and fails where it is not below the limit (both as powers of two)."""
    ok = value < limit
    value, limit = (Decimal(v.numerator) / v.denominator if isinstance(v, Fraction) else v
                    for v in (value, limit))
    print(f"{name}: {float(value):.3e} = 2^{float(Decimal(value).ln() / LN2):.2f}"
          f" (needs < 2^{float(Decimal(limit).ln() / LN2):.2f}) {'ok' if ok else 'FAILS'}",
          file=sys.stderr)
    if not ok:
        sys.exit(1)


def log2_table():
    """Per interval i: R (r = R/2^63, r = 1 on the two intervals around 1), -log2 r in
    fixed point, and the largest |t| = |m r - 1| over the interval."""
    rows = []
    max_t = Fraction(0)
    max_t_central = Fraction(0)
    for i in range(1 << LOG2_INDEX_BITS):
        lo = 1 + Fraction(i, 1 << LOG2_INDEX_BITS)
        hi = 1 + Fraction(i + 1, 1 << LOG2_INDEX_BITS)
        if i >= LOG2_SPLIT:
            lo, hi = lo / 2, hi / 2
        central = i == 0 or i == (1 << LOG2_INDEX_BITS) - 1
        if central:
            big_r = 1 << 63
        else:
            big_r = round(Fraction(1 << 63) / ((lo + hi) / 2))
        r = Fraction(big_r, 1 << 63)
        assert big_r < 1 << 64
        t = max(abs(lo * r - 1), abs(hi * r - 1))
        if central:
            max_t_central = max(max_t_central, t)
        else:
            max_t = max(max_t, t)
        minus_log2_r = -ln_fraction(r) / LN2
        rows.append((big_r, fixed(minus_log2_r)))
    return rows, max_t, max_t_central


def continued_fraction_bound(alpha, limit):
    """min |q alpha - p| over 0 < q < limit: by the best approximation property of the
    convergents it is |q_k alpha - p_k| for the last convergent with q_k < limit."""
    p0, q0, p1, q1 = 0, 1, 1, 0
    x = alpha
    best = None
    while True:
        a = int(x.to_integral_value(rounding=ROUND_FLOOR))
        p0, q0, p1, q1 = p1, q1, a * p1 + p0, a * q1 + q0
        if q1 >= limit:
            return best
        best = abs(q1 * alpha - p1)
        x = 1 / (x - a)


def main():
    rows, max_t, max_t_central = log2_table()
    coefficients = [fixed((-1) ** k * LOG2E / (k + 1)) for k in range(LOG2_DEGREE + 1)]
    exp2_table = [fixed((Decimal(j) / (1 << EXP2_TABLE_BITS) * LN2).exp())
                  for j in range(-(1 << (EXP2_TABLE_BITS - 1)), (1 << (EXP2_TABLE_BITS - 1)) + 1)]
    factorial = 1
    exp_coefficients = []
    for k in range(EXP2_DEGREE + 1):
        factorial *= k + 1
        exp_coefficients.append(fixed(Decimal(1) / factorial))
    ln2_126 = fixed(LN2)
    ln2_192 = fixed(LN2, 192, ROUND_FLOOR)
    assert fixed(LN2, 64) == 0xB17217F7D1CF79AC  # L, the constant of the natural logarithm

    # The bounds behind the fast paths (see extendedkernels.cpp for how they add up).
    # Logarithm: |t| <= 2^-9 outside the two intervals around 1, |t| < 2^-9 on them.
    bound("log2: largest |t| off 1", max_t, Fraction(1, 1 << 10))
    bound("log2: largest |t| around 1", max_t_central, Fraction(1, 1 << 9) + Fraction(1, 1 << 60))
    t = Decimal(2) ** -9
    # The series of B stops after c_11: the rest is below the first left-out term.
    b_cut = LOG2E * t ** (LOG2_DEGREE + 1) / (LOG2_DEGREE + 2)
    bound("log2: B cut off, relative (around 1)", b_cut / (LOG2E * (1 - t)), Decimal(2) ** -110)
    bound("log2: t*B cut off, absolute (off 1)",
          LOG2E * (Decimal(2) ** -10) ** (LOG2_DEGREE + 2) / (LOG2_DEGREE + 2), Decimal(2) ** -126)
    # Exponential: |r| <= 2^-8, so |x| = |r ln 2| <= 2^-8 ln 2; S stops after s_9.
    x = Decimal(2) ** -8 * LN2
    s_cut = x ** (EXP2_DEGREE + 1) / factorial / (EXP2_DEGREE + 2) * 2
    bound("exp2m1: S cut off, relative", s_cut, Decimal(2) ** -108)
    # Results below 2^-16381 lie on the grid of 2^-16445: F ln 2 (F < 2^64 the significand)
    # is never nearer to a half-integer than half the bound on |q ln 4 - p| for q < 2^64.
    gap = continued_fraction_bound(2 * LN2, 1 << 64) / 2
    bound("exp2m1 below 2^-16381: error of F * ln2_192 (in lsb) against the gap",
          Decimal(2) ** -128 + Decimal(2) ** -16000, gap)

    out = []
    out.append("#pragma once")
    out.append("")
    out.append("// Generated by scripts/extended_kernels.py (which also checks the error bounds of the")
    out.append("// kernels' fast paths); do not edit by hand.")
    out.append("")
    out.append("#include <cstdint>")
    out.append("")
    out.append("namespace extended_kernels::tables {")
    out.append("")
    out.append("// One entry a line, as written by the script.")
    out.append("// clang-format off")
    out.append("")
    out.append("// A 128-bit entry, high word first; signed entries in two's complement.")
    out.append("struct Word128 {")
    out.append("    std::uint64_t hi;")
    out.append("    std::uint64_t lo;")
    out.append("};")
    out.append("")
    out.append(f"inline constexpr int kLog2IndexBits = {LOG2_INDEX_BITS};")
    out.append(f"inline constexpr int kLog2Split = {LOG2_SPLIT};")
    out.append("")
    out.append("// Interval i of the significand's [1, 2), 2^-9 wide: the reduction factor r = R / 2^63")
    out.append(f"// (near 1 / m; m is the significand halved from interval {LOG2_SPLIT} on) and -log2 r")
    out.append(f"// rounded to 2^-{FIX}. r = 1 on the intervals next to 1, where log2 x is tiny.")
    out.append("struct Log2Entry {")
    out.append("    std::uint64_t reciprocal;")
    out.append("    Word128 minusLog2;")
    out.append("};")
    out.append(f"inline constexpr Log2Entry kLog2Table[{len(rows)}] = {{")
    for big_r, l in rows:
        out.append(f"    {{0x{big_r:016X}, {words128(l)}}},")
    out.append("};")
    out.append("")
    out.append(f"// c_k = (-1)^k log2(e) / (k + 1), rounded to 2^-{FIX}: log2(1 + t) = t * sum c_k t^k.")
    out.append(f"inline constexpr Word128 kLog2Coefficients[{len(coefficients)}] = {{")
    for c in coefficients:
        out.append(f"    {words128(c)},")
    out.append("};")
    out.append("")
    out.append(f"// 2^(j/128) for j = -64 ... 64 (index j + 64), rounded to 2^-{FIX}.")
    out.append(f"inline constexpr Word128 kExp2Table[{len(exp2_table)}] = {{")
    for v in exp2_table:
        out.append(f"    {words128(v)},")
    out.append("};")
    out.append("")
    out.append(f"// s_k = 1 / (k + 1)!, rounded to 2^-{FIX}: e^x - 1 = x * sum s_k x^k.")
    out.append(f"inline constexpr Word128 kExpCoefficients[{len(exp_coefficients)}] = {{")
    for c in exp_coefficients:
        out.append(f"    {words128(c)},")
    out.append("};")
    out.append("")
    out.append(f"// ln 2 rounded to 2^-{FIX}, and rounded down to 2^-192 (three words, high first).")
    out.append(f"inline constexpr Word128 kLn2 = {words128(ln2_126)};")
    out.append("inline constexpr std::uint64_t kLn2Words192[3] = {"
               + ", ".join(f"0x{(ln2_192 >> (64 * k)) & ((1 << 64) - 1):016X}" for k in (2, 1, 0)) + "};")
    out.append("// clang-format on")
    out.append("")
    out.append("}  // namespace extended_kernels::tables")
    print("\n".join(out))


def ln_hard_cases():
    kl = fixed(LN2, 64)
    ln2 = Fraction(fixed(LN2, 320), 1 << 320)  # ln 2 within 2^-320, far below what is decided

    def log1p(d):  # ln(1 + d) for d <= 2^-62: eight terms leave less than 2^-550
        return sum(Fraction((-1) ** (k + 1), k) * d ** k for k in range(1, 9))

    found = {}
    for e in list(range(2, 16384)) + list(range(-16382, -1)):
        a = kl * abs(e)  # |L e| in units of 2^-64
        top = a.bit_length() - 1
        if top < 65:
            continue
        ulp, half = 1 << (top - 63), 1 << (top - 64)
        twice_j = (half - a) % ulp if e > 0 else (a - half) % ulp
        j = twice_j // 2
        if twice_j % 2 == 0 and 1 <= j <= 2:
            found.setdefault((e > 0, j), []).append(e)
    for (positive, j), es in sorted(found.items()):
        for e in (es[:2] + es[-1:]) if len(es) > 2 else es:
            exact = kl * (e + log1p(Fraction(j, 1 << 63)) / ln2)  # L log2 x in units of 2^-64
            magnitude = abs(exact)
            top = int(magnitude).bit_length() - 1
            scaled = magnitude / (1 << (top - 63))
            significand = int(scaled)
            miss = scaled - significand - Fraction(1, 2)
            assert 0 < abs(miss) * (1 << (top - 64)) < Fraction(1, 1 << 56)  # within 2^-120
            significand += 1 if miss > 0 else 0
            exponent = top - 64 + 16383 + significand.bit_length() - 64
            significand >>= significand.bit_length() - 64
            sign = 0x8000 if exact < 0 else 0
            print(f'    {{"2^{e} (1 + {j} 2^-63)", {{0x{(1 << 63) + j:016X}, 0x{e + 16383:04X}}}, '
                  f'{{0x{significand:016X}, 0x{sign | exponent:04X}}}}},')


if __name__ == "__main__":
    if sys.argv[1:] == ["--hard-cases"]:
        ln_hard_cases()
    else:
        main()
