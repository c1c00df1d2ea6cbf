#include "chart/exacttail.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "chart/binomial.h"
#include "chart/natural.h"
#include "platform/runtime/convert.h"

namespace {

// The exact decimal expansion of a finite value ≥ 0: significand·2^e is
// significand·5^(−e)/10^(−e) for e < 0.
TDecimal ExactDecimalOf(Extended value) {
    const std::uint64_t significand = value.Significand();
    const int biased = value.SignAndExponent() & 0x7FFF;
    if ((value.SignAndExponent() & 0x8000) != 0 && significand != 0)
        throw std::invalid_argument("TypedDecimalOf: a negative value");
    if (biased == 0x7FFF)
        throw std::invalid_argument("TypedDecimalOf: a value that is not finite");
    if (significand == 0)
        return {};
    // The value is significand·2^exponent; a denormal has the exponent of the smallest normal.
    const std::int32_t exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
    TNatural number(significand);
    std::int32_t scale = 0;
    if (exponent >= 0) {
        for (std::int32_t i = 0; i < exponent; ++i)
            number *= 2;
    } else {
        scale = -exponent;
        std::int32_t left = scale;
        for (; left >= 13; left -= 13)
            number *= 1220703125;  // 5^13 < 2^32
        for (; left > 0; --left)
            number *= 5;
    }
    FloatText text;
    const std::string digits = number.Digits();
    text.integerDigits = digits;
    text.exponent = -scale;
    return DecimalOfFloatText(text);
}

// digits·10^(−scale) as a text that ReadFloatText reads with '.'.
std::string TextOf(const std::string& digits, std::int32_t scale) {
    return digits + "e" + std::to_string(-scale);
}

std::optional<Extended> ReadBack(const std::string& text) {
    const FloatText parsed = ReadFloatText(text, '.');
    if (parsed.fault != FloatFault::kNone)
        return std::nullopt;
    const FloatValue read = ValueOfFloatText(parsed);
    if (read.fault != FloatFault::kNone)
        return std::nullopt;
    return read.value;
}

// The shortest decimal whose reading gives a value for which same(value) holds.
template <class Same>
TDecimal ShortestDecimal(Extended value, Same same) {
    const TDecimal exact = ExactDecimalOf(value);
    const auto length = static_cast<std::int32_t>(exact.digits.size());
    for (std::int32_t kept = 1; kept < length; ++kept) {
        const std::int32_t scale = exact.scale - (length - kept);
        std::string lower = exact.digits.substr(0, static_cast<std::size_t>(kept));
        TNatural upperNumber = TNatural::OfDigits(lower);
        upperNumber += TNatural(1);
        const std::string upper = upperNumber.Digits();
        const std::optional<Extended> low = ReadBack(TextOf(lower, scale));
        const std::optional<Extended> high = ReadBack(TextOf(upper, scale));
        const bool lowSame = low && same(*low);
        const bool highSame = high && same(*high);
        if (!lowSame && !highSame)
            continue;
        // Both: the nearer, by the first dropped digit against a half.
        const bool takeHigh = highSame && (!lowSame || exact.digits[static_cast<std::size_t>(kept)] > '5');
        const std::optional<TDecimal> result = ReadDecimal(TextOf(takeHigh ? upper : lower, scale), '.');
        return *result;
    }
    return exact;
}

bool SameBits(Extended a, Extended b) {
    return a.Significand() == b.Significand() && a.SignAndExponent() == b.SignAndExponent();
}

Extended Power2(int exponent) {
    return Extended::FromBits(std::uint64_t{1} << 63, static_cast<std::uint16_t>(16383 + exponent));
}

// A decimal's digits as a whole number.
TNatural Numerator(const TDecimal& d) {
    return TNatural::OfDigits(d.digits);
}

// value·factor, with a factor that may not fit a small one.
void MultiplyBy(TNatural& value, const TNatural& factor) {
    if (factor.FitsSmall())
        value *= factor.ToSmall();
    else
        value = value * factor;
}

}  // namespace

TDecimal TypedDecimalOf(Real6 value) {
    const Extended widened = Real6ToExtended(value);
    return ShortestDecimal(widened, [&](Extended read) {
        return (read.SignAndExponent() & 0x7FFF) != 0x7FFF && ExtendedToReal6(read).Bits() == value.Bits();
    });
}

TDecimal TypedDecimalOf(Extended value) {
    return ShortestDecimal(value, [&](Extended read) { return SameBits(read, value); });
}

TThreshold ThresholdOf(Extended value) {
    return {value, TypedDecimalOf(value)};
}

TThreshold HalfOf(const TThreshold& q) {
    TThreshold half{q.value / 2, {}};
    TNatural fivefold = Numerator(q.exact);
    fivefold *= 5;
    half.exact = *ReadDecimal(TextOf(fivefold.Digits(), q.exact.scale + 1), '.');
    return half;
}

// The exact sum, in the whole numbers of p = a/P with P = 10^s and b = P − a:
//   P(from ≤ X ≤ to)·Pⁿ = Σ C(n, i)·aⁱ·bⁿ⁻ⁱ over from ≤ i ≤ to,
// by Horner's scheme in b over A_i = C(n, i)·aⁱ, each A_i from the one before it as
// A_{i−1}·(n − i + 1)/i·a, where the division is exact (C(n, i − 1)·(n − i + 1) = C(n, i)·i).
// Every step multiplies by or divides by a small number only, so the sum costs n steps over
// numbers of about s·n digits. Against q = c/10^t: sum·10^t against c·Pⁿ.
std::strong_ordering ExactSumOrder(std::int32_t n, const TDecimal& p, std::int32_t from, std::int32_t to,
                                   const TDecimal& q) {
    if (n < 0 || n > kMaxQuestionN || from < 0 || from > to || to > n)
        throw std::invalid_argument("ExactSumOrder: bounds outside 0 <= from <= to <= n");
    const TNatural a = Numerator(p);
    const TNatural whole = TNatural::PowerOfTen(p.scale);
    if (a > whole)
        throw std::invalid_argument("ExactSumOrder: p above 1");
    const TNatural b = whole - a;

    TNatural term(1);  // A_i
    for (std::int32_t i = 1; i <= from; ++i) {
        term *= static_cast<TNatural::Small>(n - i + 1);
        term.DivideExactly(static_cast<TNatural::Small>(i));
        MultiplyBy(term, a);
    }
    TNatural sum = term;
    for (std::int32_t i = from + 1; i <= to; ++i) {
        term *= static_cast<TNatural::Small>(n - i + 1);
        term.DivideExactly(static_cast<TNatural::Small>(i));
        MultiplyBy(term, a);
        MultiplyBy(sum, b);
        sum += term;
    }
    for (std::int32_t i = to; i < n; ++i)
        MultiplyBy(sum, b);

    const TNatural left = sum * TNatural::PowerOfTen(q.scale);
    const TNatural right = Numerator(q) * TNatural::PowerOfTen(p.scale * n);
    return left <=> right;
}

// The bound of the table's error.
//
// Let u = 2^−40, the largest relative rounding of a six-byte real, and n the table's n. The
// stored p̂ is the typed p read to 64 bits and narrowed, so |p̂ − p| ≤ (u + 2^−64)·p. The table
// is the chain of verteilung.h for p̂ (or that of 1 − p̂, read backwards; there 1 − p̂ is exact).
// Against the exact P(X = i) for p, an entry's relative error has these parts:
//   - p̂ for p: P(X = i) changes by the factor (p̂/p)^i·((1 − p̂)/(1 − p))^(n − i), whose
//     logarithm is at most n·m with m = 1.02·(u + 2^−64)·max(1, p/(1 − p), (1 − p)/p)
//     (|ln(1 + x)| ≤ 1.02·|x| for |x| ≤ 0.01, required below);
//   - the first entry: its base narrowed (relative u, raised to the n-th power: n·u·1.01) and
//     Exp(n·Ln x) in extended, each kernel within an ulp and |n·ln x| ≤ 11357 (the first entry
//     is a normal extended value): below 2^−48;
//   - each of at most n + 1 steps: the ratio's three roundings and the product's to 64 bits
//     (4·2^−64), and the narrowing (u): 1.001·u a step.
// With L the sum of these logarithms, L ≤ 0.1, an entry is off by a factor within e^(±L),
// relative ρ = 1.2·L ≥ e^L − 1. Entries below the six-byte range (2^−128) are stored as zero;
// after the mode the entries fall, so every entry stored as zero is below 2^−126, and the
// table loses at most A = (n + 1)·2^−126 in them. The extended sum of at most n + 1 entries
// adds (n + 1)·2^−64 of its value. So for the table's sum T̂ of the exact sum T:
//   |T̂ − T| ≤ ρ·T + A + (n + 1)·2^−64·T̂,  T ≤ (T̂ + A)/(1 − ρ) ≤ 1.25·(T̂ + A),
// and the bound below takes 1.25·ρ·(T̂ + A) + A + (n + 2)·2^−63·T̂, times 1.01 for its own
// rounding in double. Clamping T̂ to [0, 1] only moves it toward T.
TTailJudge::TTailJudge(std::int32_t n, const TDecimal& p) : n_(n), p_(p) {
    if (n < 0 || n > kMaxQuestionN)
        throw std::invalid_argument("TTailJudge: n outside 0 … 1000");
    if (TNatural::OfDigits(p.digits) > TNatural::PowerOfTen(p.scale))
        throw std::invalid_argument("TTailJudge: p above 1");
    relative_ = std::numeric_limits<double>::infinity();
    const std::optional<Extended> read = ReadBack(TextOf(p.digits.empty() ? "0" : p.digits, p.scale));
    const double pd = static_cast<double>(*read);
    if (!(pd > 0 && pd < 1))
        return;  // p = 0 or 1: the exact sums are quickly formed
    const double u = std::ldexp(1.0, -40);
    const double x = (u + std::ldexp(1.0, -64)) * std::fmax(1.0, std::fmax(pd / (1 - pd), (1 - pd) / pd));
    if (!(x <= 0.01))
        return;
    const double m = 1.02 * x;
    const double size = static_cast<double>(n);
    const double logarithm = size * m + size * u * 1.01 + std::ldexp(1.0, -48) + (size + 1) * 1.001 * u;
    if (!(logarithm <= 0.1))
        return;
    relative_ = 1.2 * logarithm;
}

double TTailJudge::ErrorBound(Extended tableSum) const {
    if (std::isinf(relative_))
        return relative_;
    const double size = static_cast<double>(n_);
    const double lost = (size + 1) * std::ldexp(1.0, -126);
    const double t = std::fabs(static_cast<double>(tableSum));
    return 1.01 * (1.25 * relative_ * (t + lost) + lost + (size + 2) * std::ldexp(1.0, -63) * t);
}

std::strong_ordering TTailJudge::Order(std::int32_t from, std::int32_t to, Extended tableSum,
                                       const TThreshold& q) const {
    const double bound = ErrorBound(tableSum);
    if (std::isfinite(bound)) {
        // Both values narrowed to double (2^−53 each, and the typed q against its stored value
        // 2^−64) and their difference (2^−53 of it): 2^−52 of their sum covers them; 2^−1000
        // covers a value near the bottom of the double range.
        const double t = static_cast<double>(tableSum);
        const double v = static_cast<double>(q.value);
        const double margin = bound + std::ldexp(t + v, -52) + std::ldexp(1.0, -1000);
        const double difference = t - v;
        if (difference > margin)
            return std::strong_ordering::greater;
        if (-difference > margin)
            return std::strong_ordering::less;
    }
    ++exactDecisions_;
    return ExactSumOrder(n_, p_, from, to, q.exact);
}

Extended ShownAgainst(Extended tableValue, std::strong_ordering exactOrder, const TThreshold& q) {
    if (tableValue > 1)
        tableValue = 1;
    if (exactOrder == 0)
        return q.value;
    const Extended nudge = Power2(-50);
    if (exactOrder > 0 && !(tableValue > q.value)) {
        const Extended above = q.value * (1 + nudge);
        return above > 1 ? Extended(1) : above;
    }
    if (exactOrder < 0 && !(tableValue < q.value))
        return q.value * (1 - nudge);
    return tableValue;
}

Extended RoundingSafe(const TTailJudge& judge, std::int32_t from, std::int32_t to, Extended tableSum,
                      int decimals) {
    if (decimals < 1 || decimals > 12)
        throw std::invalid_argument("RoundingSafe: decimals outside 1 … 12");
    const double t = static_cast<double>(tableSum);
    const double unit = std::pow(10.0, decimals);
    // The midpoint nearest to the value lies above its last printed digit.
    const double below = std::floor(t * unit);
    const double distance = std::fabs(t * unit - (below + 0.5)) / unit;
    const double bound = judge.ErrorBound(tableSum);
    if (std::isfinite(bound) && distance > bound + std::ldexp(t, -50) + std::ldexp(1.0, -1000))
        return tableSum;
    const auto digit = static_cast<std::uint64_t>(below);
    const std::string midpoint = std::to_string(digit * 10 + 5);
    TThreshold half;
    half.value = *ReadBack(TextOf(midpoint, decimals + 1));
    half.exact = *ReadDecimal(TextOf(midpoint, decimals + 1), '.');
    // A factor 1 ± 2^−60 moves the stored midpoint (within 2^−64 of the exact one) past it,
    // and nowhere near the next midpoint.
    const bool up = judge.Order(from, to, tableSum, half) != std::strong_ordering::less;
    const Extended nudge = Power2(-60);
    return up ? half.value * (1 + nudge) : half.value * (1 - nudge);
}
