#include "numtext.h"

#include <array>
#include <charconv>
#include <cstring>
#include <vector>

#include "decimalseparator.h"
#include "extendedbits.h"
#include "powersoften.h"

std::string IntToStr(std::int32_t value) {
    char buffer[12];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

constexpr int kSignificantDigits = 18;
constexpr int kDecimals = 2;

// The powers of ten up to 10^27 are exact in the 64-bit significand (5^27 < 2^64); the
// digit rule below needs no others.
constexpr const Extended (&kExactPowersOfTen)[32] = powers_of_ten::kTenToThe;

// A magnitude's significant decimal digits (the first one non-zero) and the decimal
// exponent of the first digit: value = d1.d2d3... × 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

struct Unpacked {
    std::uint64_t significand;  // integer bit at bit 63
    int exponent;               // of the integer bit
};

Unpacked UnpackMagnitude(Extended magnitude) {
    const ExtendedBits bits = UnpackExtended(magnitude);
    const int biased = bits.BiasedExponent();
    // A denormal has the exponent of the smallest normal; it never gets near the digit
    // rule, which only sees magnitudes from 2^-10 on.
    return {bits.significand, (biased == 0 ? 1 : biased) - kExtendedBias};
}

// x rounded to the nearest integer, halves to even; 0 ≤ x < 2^63. Done on the exact
// integer and fraction parts.
std::uint64_t RoundHalfEven(Extended x) {
    std::uint64_t integer = static_cast<std::uint64_t>(x);
    const Extended fraction = x - static_cast<Extended>(integer);  // exact
    if (fraction > 0.5 || (fraction == 0.5 && (integer & 1)))
        ++integer;
    return integer;
}

// The rule for magnitudes from 2^-10 to below 2^141: multiply by the power of ten that
// gives 18 digits before the point (for a negative power, divide by its inverse, which
// rounds the same exact quotient), rounded to 64 bits, then round to an integer, halves to
// even. All powers needed here are exact.
Digits SignificantDigitsByScaling(Extended magnitude, int binaryExponent) {
    // floor(binaryExponent × log10 2) for the exponents that reach here: the decimal
    // exponent of the magnitude or one below it.
    const int estimate = (binaryExponent * 1233) >> 12;
    int power = kSignificantDigits - 1 - estimate;
    const auto scale = [&](int k) {
        return k >= 0 ? Multiply(magnitude, kExactPowersOfTen[k]) : Divide(magnitude, kExactPowersOfTen[-k]);
    };
    Extended scaled = scale(power);
    if (scaled >= kExactPowersOfTen[kSignificantDigits]) {
        --power;
        scaled = scale(power);
    }
    // Rounding may carry to 10^18, a 19th digit; it is a trailing zero.
    Digits result{std::to_string(RoundHalfEven(scaled)), 0};
    result.exponent = static_cast<int>(result.digits.size()) - 1 - power;
    return result;
}

// Magnitudes from 2^141 on are integers far above the exactly scalable range. Their exact
// decimal digits, rounded to 18 significant digits. An exact half cannot occur: a value
// ending in 5 × 10^j with j ≥ 78 (it has at least 78 factors 2) would need 5^79 to divide
// the 64-bit significand. So rounding up from a dropped 5 is rounding to nearest.
Digits SignificantDigitsOfLargeInteger(const Unpacked& u) {
    // The significand times 2^(exponent − 63) in limbs of nine decimal digits, least
    // significant first.
    constexpr std::uint64_t kLimbBase = 1'000'000'000;
    std::vector<std::uint64_t> limbs;
    for (std::uint64_t s = u.significand; s != 0; s /= kLimbBase)
        limbs.push_back(s % kLimbBase);
    for (int shift = u.exponent - 63; shift > 0;) {
        const int step = shift < 32 ? shift : 32;
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs) {
            const std::uint64_t v = (limb << step) + carry;
            limb = v % kLimbBase;
            carry = v / kLimbBase;
        }
        for (; carry != 0; carry /= kLimbBase)
            limbs.push_back(carry % kLimbBase);
        shift -= step;
    }
    std::string all = std::to_string(limbs.back());
    for (auto it = limbs.rbegin() + 1; it != limbs.rend(); ++it) {
        const std::string part = std::to_string(*it);
        all.append(9 - part.size(), '0').append(part);
    }

    Digits result{all.substr(0, kSignificantDigits), static_cast<int>(all.size()) - 1};
    if (all[kSignificantDigits] >= '5') {
        int i = kSignificantDigits - 1;
        for (; i >= 0 && result.digits[i] == '9'; --i)
            result.digits[i] = '0';
        if (i >= 0) {
            ++result.digits[i];
        } else {
            result.digits.insert(result.digits.begin(), '1');
            ++result.exponent;
        }
    }
    return result;
}

// The value in hundredths as decimal digits: the digit string rounded at the second
// decimal, a dropped digit of 5 or more rounding up. "0" when nothing is left.
std::string Hundredths(const Digits& d) {
    const int kept = d.exponent + 1 + kDecimals;  // digits from the first down to 10^-2
    if (kept <= 0) {
        // The first digit lies at the third decimal (kept = 0) or further right.
        return kept == 0 && d.digits[0] >= '5' ? "1" : "0";
    }
    if (static_cast<std::size_t>(kept) >= d.digits.size())
        return d.digits + std::string(kept - d.digits.size(), '0');
    std::string result = d.digits.substr(0, kept);
    if (d.digits[kept] >= '5') {
        int i = kept - 1;
        for (; i >= 0 && result[i] == '9'; --i)
            result[i] = '0';
        if (i >= 0)
            ++result[i];
        else
            result.insert(result.begin(), '1');
    }
    return result;
}

}  // namespace

std::string FormatFixed2(Extended value) {
    if (IsNan(value))
        return "NAN";
    if (IsInf(value))
        return value < 0 ? "-INF" : "INF";
    const bool negative = value < 0;
    const Extended magnitude = negative ? -value : value;
    std::string hundredths = "0";
    if (magnitude != 0) {
        const Unpacked u = UnpackMagnitude(magnitude);
        if (u.exponent >= 141)
            hundredths = Hundredths(SignificantDigitsOfLargeInteger(u));
        else if (u.exponent >= -10)
            hundredths = Hundredths(SignificantDigitsByScaling(magnitude, u.exponent));
        // Below 2^-10, under 0.001, the first digit lies beyond the third decimal: "0,00".
    }

    if (hundredths.size() < kDecimals + 1)
        hundredths.insert(0, kDecimals + 1 - hundredths.size(), '0');
    const bool zero = hundredths.find_first_not_of('0') == std::string::npos;
    std::string text = negative && !zero ? "-" : "";
    text.append(hundredths, 0, hundredths.size() - kDecimals);
    text += DecimalSeparator();
    text.append(hundredths, hundredths.size() - kDecimals, kDecimals);
    return text;
}

namespace {

// The exact decimal digits of a finite, non-zero magnitude without leading or trailing
// zeros, and the place of the decimal point: value = 0.digits × 10^point.
struct ExactDigits {
    std::string digits;
    int point = 0;
};

ExactDigits ExactDigitsOf(Extended magnitude) {
    const ExtendedBits bits = UnpackExtended(magnitude);
    const int biased = bits.BiasedExponent() == 0 ? 1 : bits.BiasedExponent();
    int binaryExponent = biased - kExtendedBias - 63;  // value = significand × 2^binaryExponent
    // Base 10^9 limbs, least significant first. A negative binary exponent becomes a
    // factor 5^−e and a decimal exponent e: s × 2^e = s × 5^−e × 10^e.
    constexpr std::uint64_t kLimbBase = 1'000'000'000;
    std::vector<std::uint64_t> limbs;
    for (std::uint64_t s = bits.significand; s != 0; s /= kLimbBase)
        limbs.push_back(s % kLimbBase);
    const auto multiply = [&](std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs) {
            const std::uint64_t v = limb * factor + carry;
            limb = v % kLimbBase;
            carry = v / kLimbBase;
        }
        for (; carry != 0; carry /= kLimbBase)
            limbs.push_back(carry % kLimbBase);
    };
    int decimalExponent = 0;
    for (; binaryExponent >= 32; binaryExponent -= 32)
        multiply(std::uint64_t{1} << 32);
    if (binaryExponent > 0)
        multiply(std::uint64_t{1} << binaryExponent);
    for (; binaryExponent <= -13; binaryExponent += 13, decimalExponent -= 13)
        multiply(1'220'703'125);  // 5^13
    for (; binaryExponent < 0; ++binaryExponent, --decimalExponent)
        multiply(5);
    std::string all = std::to_string(limbs.back());
    for (auto it = limbs.rbegin() + 1; it != limbs.rend(); ++it) {
        const std::string part = std::to_string(*it);
        all.append(9 - part.size(), '0').append(part);
    }
    ExactDigits result{all, static_cast<int>(all.size()) + decimalExponent};
    result.digits.erase(result.digits.find_last_not_of('0') + 1);
    return result;
}

// The first count digits of 0.digits, rounded to nearest even at the last of them, as
// an integer's digits (a carry may add one in front). count may be 0 or negative.
std::string RoundedDigits(const std::string& digits, int count) {
    if (count < 0)
        return "0";
    const auto length = static_cast<int>(digits.size());
    if (count >= length)
        return digits + std::string(static_cast<std::size_t>(count - length), '0');
    std::string kept = digits.substr(0, static_cast<std::size_t>(count));
    const char first = digits[static_cast<std::size_t>(count)];
    const bool beyondHalf = first > '5' || (first == '5' && count + 1 < length);  // no trailing zeros
    const bool odd = count > 0 && ((kept.back() - '0') & 1) != 0;
    if (beyondHalf || (first == '5' && odd)) {
        int i = count - 1;
        for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i)
            kept[static_cast<std::size_t>(i)] = '0';
        if (i >= 0)
            ++kept[static_cast<std::size_t>(i)];
        else
            kept.insert(kept.begin(), '1');
    }
    return kept.empty() ? "0" : kept;
}

}  // namespace

std::string ExactDecimalText(Extended value, DecimalNotation notation, int precision) {
    std::string text = SignBit(value) ? "-" : "";
    const Extended magnitude = Abs(value);
    const ExactDigits exact = magnitude == 0 ? ExactDigits{"", 1} : ExactDigitsOf(magnitude);
    if (notation == DecimalNotation::kFixed) {
        std::string scaled = magnitude == 0 ? "0" : RoundedDigits(exact.digits, exact.point + precision);
        if (scaled.size() < static_cast<std::size_t>(precision) + 1)
            scaled.insert(0, static_cast<std::size_t>(precision) + 1 - scaled.size(), '0');
        text.append(scaled, 0, scaled.size() - static_cast<std::size_t>(precision));
        if (precision > 0)
            text.append(".").append(scaled, scaled.size() - static_cast<std::size_t>(precision));
        return text;
    }
    std::string significant(static_cast<std::size_t>(precision) + 1, '0');
    int exponent = 0;
    if (magnitude != 0) {
        significant = RoundedDigits(exact.digits, precision + 1);
        exponent = exact.point - 1;
        if (significant.size() > static_cast<std::size_t>(precision) + 1) {  // carried to 10^k
            significant.pop_back();
            ++exponent;
        }
    }
    text += significant[0];
    if (precision > 0)
        text.append(".").append(significant, 1);
    const int absolute = exponent < 0 ? -exponent : exponent;
    text += exponent < 0 ? "e-" : "e+";
    if (absolute < 10)
        text += '0';
    text += std::to_string(absolute);
    return text;
}
