#include "chart/exactdecimal.h"

#include <compare>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "chart/natural.h"

namespace {

// p as the fraction a / 10^scale; the checks of the decisions.
struct TFraction {
    TNatural numerator;
    TNatural denominator;
};

TFraction FractionOf(std::int32_t n, const TDecimal& p) {
    if (n < 0)
        throw std::invalid_argument("a binomial distribution needs n >= 0");
    TFraction fraction{TNatural::OfDigits(p.digits), TNatural::PowerOfTen(p.scale)};
    if (fraction.numerator > fraction.denominator)
        throw std::invalid_argument("a probability above 1");
    return fraction;
}

TNatural Whole(std::int32_t value) {
    return TNatural(static_cast<std::uint64_t>(value));
}

}  // namespace

TDecimal DecimalOfFloatText(const FloatText& parsed) {
    std::string digits = std::string(parsed.integerDigits) + std::string(parsed.fractionDigits);
    digits.erase(0, digits.find_first_not_of('0'));
    if (digits.empty())
        return {};
    // The exponent is below 5000 in size and the digits are part of a text: no overflow.
    std::int32_t scale = static_cast<std::int32_t>(parsed.fractionDigits.size()) - parsed.exponent;
    if (scale < 0) {
        digits.append(static_cast<std::size_t>(-scale), '0');
        scale = 0;
    }
    while (scale > 0 && digits.back() == '0') {
        digits.pop_back();
        --scale;
    }
    return {std::move(digits), scale};
}

std::optional<TDecimal> ReadDecimal(std::string_view text, char separator) {
    const FloatText parsed = ReadFloatText(text, separator);
    if (parsed.fault != FloatFault::kNone)
        return std::nullopt;
    return DecimalOfFloatText(parsed);
}

TModeBound ModeBoundOf(std::int32_t n, const TDecimal& p) {
    FractionOf(n, p);  // the checks
    // (n + 1)·a in decimal digits, from the last one up; then split at the scale.
    std::string product;
    std::uint64_t carry = 0;
    const auto factor = static_cast<std::uint64_t>(n) + 1;
    for (std::size_t i = p.digits.size(); i-- > 0;) {
        carry += factor * static_cast<std::uint64_t>(p.digits[i] - '0');
        product.insert(product.begin(), static_cast<char>('0' + carry % 10));
        carry /= 10;
    }
    for (; carry != 0; carry /= 10)
        product.insert(product.begin(), static_cast<char>('0' + carry % 10));
    const auto scale = static_cast<std::size_t>(p.scale);
    if (product.size() < scale)
        product.insert(0, scale - product.size(), '0');
    const std::size_t split = product.size() - scale;
    TModeBound bound;
    // With p ≤ 1 the whole part is at most n + 1.
    for (std::size_t i = 0; i < split; ++i)
        bound.floor = bound.floor * 10 + (product[i] - '0');
    bound.whole = product.find_first_not_of('0', split) == std::string::npos;
    return bound;
}

bool IsWithinSigmas(std::int32_t k, std::int32_t n, const TDecimal& p, std::int32_t cHundredths) {
    const TFraction f = FractionOf(n, p);
    if (k < 0 || cHundredths < 0)
        throw std::invalid_argument("IsWithinSigmas: k and c must not be negative");
    // With p = a/P: (k − na/P)² ≤ (c/100)²·n·a·(P − a)/P², multiplied by (100·P)².
    const TNatural distance = Distance(Whole(k) * f.denominator, Whole(n) * f.numerator);
    const TNatural c = Whole(cHundredths);
    return distance * distance * Whole(100 * 100) <=
           c * c * Whole(n) * f.numerator * Distance(f.denominator, f.numerator);
}

bool IsVarianceAbove(std::int32_t n, const TDecimal& p, std::int32_t bound) {
    const TFraction f = FractionOf(n, p);
    if (bound < 0)
        throw std::invalid_argument("IsVarianceAbove: a negative bound");
    // n·a·(P − a)/P² > bound, multiplied by P².
    return Whole(n) * f.numerator * Distance(f.denominator, f.numerator) >
           Whole(bound) * f.denominator * f.denominator;
}
