#include "chart/exactdecimal.h"

#include <compare>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace {

// A whole number ≥ 0 of any size, in limbs of nine decimal digits, the lowest first, with
// no zero limb on top. Only what the decisions below need: products, differences and the
// order. A typed p has as many digits as its text, so its products are small in practice;
// their size is not bounded in principle.
class TNatural {
public:
    TNatural() = default;
    explicit TNatural(std::uint64_t value) {
        for (; value != 0; value /= kBase)
            limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
    }

    // digits: decimal digits only.
    static TNatural OfDigits(std::string_view digits) {
        TNatural result;
        for (std::size_t end = digits.size(); end > 0;) {
            const std::size_t begin = end > kLimbDigits ? end - kLimbDigits : 0;
            std::uint32_t limb = 0;
            for (std::size_t i = begin; i < end; ++i)
                limb = limb * 10 + static_cast<std::uint32_t>(digits[i] - '0');
            result.limbs_.push_back(limb);
            end = begin;
        }
        result.Trim();
        return result;
    }

    static TNatural PowerOfTen(std::int32_t exponent) {
        TNatural result;
        result.limbs_.assign(static_cast<std::size_t>(exponent) / kLimbDigits, 0);
        std::uint32_t top = 1;
        for (std::int32_t i = 0; i < exponent % static_cast<std::int32_t>(kLimbDigits); ++i)
            top *= 10;
        result.limbs_.push_back(top);
        return result;
    }

    friend TNatural operator*(const TNatural& a, const TNatural& b) {
        TNatural product;
        if (a.limbs_.empty() || b.limbs_.empty())
            return product;
        product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
        for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
            // Below kBase² + kBase < 2^64 at each step.
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
                const std::uint64_t sum =
                    product.limbs_[i + j] + static_cast<std::uint64_t>(a.limbs_[i]) * b.limbs_[j] + carry;
                product.limbs_[i + j] = static_cast<std::uint32_t>(sum % kBase);
                carry = sum / kBase;
            }
            product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
        }
        product.Trim();
        return product;
    }

    // |a − b|.
    friend TNatural Distance(const TNatural& a, const TNatural& b) {
        const bool aLarger = a >= b;
        const TNatural& larger = aLarger ? a : b;
        const TNatural& smaller = aLarger ? b : a;
        TNatural difference = larger;
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < difference.limbs_.size(); ++i) {
            std::int64_t limb = static_cast<std::int64_t>(difference.limbs_[i]) - borrow -
                                (i < smaller.limbs_.size() ? smaller.limbs_[i] : 0);
            borrow = limb < 0 ? 1 : 0;
            difference.limbs_[i] = static_cast<std::uint32_t>(limb + borrow * kBase);
        }
        difference.Trim();
        return difference;
    }

    friend std::strong_ordering operator<=>(const TNatural& a, const TNatural& b) {
        if (a.limbs_.size() != b.limbs_.size())
            return a.limbs_.size() <=> b.limbs_.size();
        for (std::size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] <=> b.limbs_[i];
        return std::strong_ordering::equal;
    }

private:
    static constexpr std::uint32_t kBase = 1'000'000'000;
    static constexpr std::size_t kLimbDigits = 9;

    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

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
