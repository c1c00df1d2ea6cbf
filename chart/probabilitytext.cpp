#include "probabilitytext.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/runtime/numtext.h"

namespace {

constexpr int kSignificantDigits = 10;

// Whether the exact value of magnitude (finite, ≥ 0) lies halfway between two multiples
// of 10^−decimals, decimals ≥ 0. Such a value is a multiple of 2^−(decimals + 1), so its
// expansion ends within decimals + 1 places: the text to that many places is exact, and
// the value is halfway exactly when that text ends in 5.
bool IsHalfway(Extended magnitude, int decimals) {
    if (magnitude >= 0x1p64_ext)  // a whole number
        return false;
    const Extended scaled = Scale(magnitude, decimals + 1);
    if (scaled != Trunc(scaled))
        return false;
    return ExactDecimalText(magnitude, DecimalNotation::kFixed, decimals + 1).back() == '5';
}

// The same for a place left of the point, 10^places with places ≥ 1: the value is then a
// whole number below 2^64 or a multiple of a power of two above it, and its text without
// decimals is exact.
bool IsHalfwayLeftOfPoint(Extended magnitude, int places) {
    if (magnitude != Trunc(magnitude))
        return false;
    const std::string digits = ExactDecimalText(magnitude, DecimalNotation::kFixed, 0);
    if (digits.size() < static_cast<std::size_t>(places) + 1)
        return false;
    const std::size_t half = digits.size() - static_cast<std::size_t>(places);
    if (digits[half] != '5')
        return false;
    return digits.find_first_not_of('0', half + 1) == std::string::npos;
}

void ReplacePoint(std::string& text, char decimalSeparator) {
    for (char& c : text)
        if (c == '.')
            c = decimalSeparator;
}

void CheckFinite(Extended value) {
    if (!IsFinite(value))
        throw std::invalid_argument("a value that is not finite has no text");
}

}  // namespace

std::string FormatDecimals(Extended value, int decimals, char decimalSeparator) {
    CheckFinite(value);
    if (decimals < kMinDecimals || decimals > kMaxDecimals)
        throw std::invalid_argument("FormatDecimals: decimals outside 1 to 12");
    const Extended magnitude = Abs(value);

    std::string text;
    if (IsHalfway(magnitude, decimals)) {
        // The exact text has one place more, ending in the 5 that is dropped. The value is
        // m/2^j with m odd and j = decimals + 1 ≥ 2, so its last two digits are those of
        // m·5^j, which ends in 25 or 75: the digit kept is 2 or 7 and grows without a carry.
        text = ExactDecimalText(magnitude, DecimalNotation::kFixed, decimals + 1);
        text.pop_back();
        ++text.back();
    } else {
        text = ExactDecimalText(magnitude, DecimalNotation::kFixed, decimals);
    }
    if (SignBit(value) && text.find_first_not_of("0.") != std::string::npos)
        text.insert(text.begin(), '-');
    ReplacePoint(text, decimalSeparator);
    return text;
}

std::string FormatProbabilityDecimals(Extended value, int decimals, char decimalSeparator) {
    std::string text = FormatDecimals(value, decimals, decimalSeparator);
    if (value > 0 && text.find_first_not_of(std::string("0") + decimalSeparator) == std::string::npos)
        text = "< 0" + std::string(1, decimalSeparator) +
               std::string(static_cast<std::size_t>(decimals), '0') + "5";
    return text;
}

std::string ProbabilityRelationText(Extended value, int decimals, char decimalSeparator) {
    const std::string text = FormatProbabilityDecimals(value, decimals, decimalSeparator);
    return text.starts_with('<') ? text : "= " + text;
}

std::string FormatSignificant(Extended value, char decimalSeparator) {
    CheckFinite(value);
    if (value == 0)
        return "0";
    Extended magnitude = Abs(value);

    // "d.ddddddddde±XX", rounded to nearest.
    std::string text = ExactDecimalText(magnitude, DecimalNotation::kScientific, kSignificantDigits - 1);
    int exponent = std::atoi(text.c_str() + text.find('e') + 1);
    // At a halfway value the result is the one above it, which is also what the next value
    // up rounds to: one unit in the last place of an extended value is far below a unit in
    // the tenth digit. Had the rounding carried into the next power of ten, the value was
    // not halfway at the place the text's exponent gives, and stays as it is.
    const int places = kSignificantDigits - 1 - exponent;
    if (places >= 0 ? IsHalfway(magnitude, places) : IsHalfwayLeftOfPoint(magnitude, -places)) {
        magnitude = NextUp(magnitude);
        text = ExactDecimalText(magnitude, DecimalNotation::kScientific, kSignificantDigits - 1);
        exponent = std::atoi(text.c_str() + text.find('e') + 1);
    }

    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);  // the ten digits
    std::string result;
    if (exponent >= -4 && exponent < kSignificantDigits) {
        if (exponent >= 0) {
            result = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
            digits.erase(0, static_cast<std::size_t>(exponent) + 1);
        } else {
            result = "0";
            digits.insert(0, static_cast<std::size_t>(-exponent - 1), '0');
        }
        digits.erase(digits.find_last_not_of('0') + 1);
        if (!digits.empty())
            result += '.' + digits;
    } else {
        std::string fraction = digits.substr(1);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        result = digits.substr(0, 1);
        if (!fraction.empty())
            result += '.' + fraction;
        result += text.substr(e);
    }
    if (SignBit(value))
        result.insert(result.begin(), '-');
    ReplacePoint(result, decimalSeparator);
    return result;
}

std::string FormatSignificantPlain(Extended value, char decimalSeparator) {
    std::string text = FormatSignificant(value, '.');
    const std::size_t e = text.find('e');
    if (e != std::string::npos) {
        const bool negative = text.front() == '-';
        const int exponent = std::atoi(text.c_str() + e + 1);
        std::string digits = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
        if (const std::size_t point = digits.find('.'); point != std::string::npos)
            digits.erase(point, 1);
        // The digits stand for d.ddd × 10^exponent.
        const auto integerPlaces = static_cast<std::size_t>(std::max(exponent + 1, 0));
        if (exponent < 0)
            text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        else if (integerPlaces >= digits.size())
            text = digits + std::string(integerPlaces - digits.size(), '0');
        else
            text = digits.substr(0, integerPlaces) + '.' + digits.substr(integerPlaces);
        if (negative)
            text.insert(text.begin(), '-');
    }
    ReplacePoint(text, decimalSeparator);
    return text;
}
