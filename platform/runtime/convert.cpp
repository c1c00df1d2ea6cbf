#include "platform/runtime/convert.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/powersoften.h"

namespace {
constexpr char kBlank = ' ';
constexpr std::int32_t kLargestInteger = 2147483647;
constexpr std::size_t kMostHexDigits = 8;
// Exponent digits are read only while the exponent read so far is below this.
constexpr std::int32_t kExponentReadLimit = 500;
// The platform's formatting gives at most this many characters.
constexpr std::size_t kLongestMessage = 4096;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of a hexadecimal digit, or -1 for any other character.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] == kBlank)
        ++pos;
    return pos;
}

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos;
}

// The length of the well-formed UTF-8 sequence at the start of text, or 0 if there is none.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continues = [&](std::size_t i, unsigned char low, unsigned char high) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continues(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // No overlong forms (E0 80..9F) and no surrogates (ED A0..BF).
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return continues(1, low, high) && continues(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // No overlong forms (F0 80..8F) and nothing above U+10FFFF (F4 90..BF).
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return continues(1, low, high) && continues(2, 0x80, 0xBF) && continues(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// The number of characters of a UTF-8 text: each well-formed sequence is one, and so is
// each byte that does not belong to one.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    while (!text.empty()) {
        const std::size_t length = Utf8SequenceLength(text);
        text.remove_prefix(length == 0 ? 1 : length);
        ++count;
    }
    return count;
}

// A message that quotes a refused text: before + text + after, formed by concatenation so
// that nothing in the text is ever read as formatting.
struct QuotingMessage {
    std::string_view before;
    std::string_view after;
};

constexpr QuotingMessage kNotAnInteger{"'", "' ist kein gültiger Integerwert"};
constexpr QuotingMessage kNotAFloat{"'", "' ist kein gültiger Gleitkommawert"};

[[noreturn]] void RaiseConvertError(const QuotingMessage& message, std::string_view text) {
    const std::size_t length =
        CharacterCount(message.before) + CharacterCount(text) + CharacterCount(message.after);
    if (length > kLongestMessage)
        throw EConvertError("Format-Ergebnis länger als 4096 Zeichen");
    std::string result;
    result.reserve(message.before.size() + text.size() + message.after.size());
    result.append(message.before).append(text).append(message.after);
    throw EConvertError(std::move(result));
}

IntegerText IntegerFailure(IntegerText parsed, IntegerFault fault, std::size_t position) {
    parsed.fault = fault;
    parsed.faultPosition = position;
    return parsed;
}

FloatText FloatFailure(FloatText parsed, FloatFault fault, std::size_t position) {
    parsed.fault = fault;
    parsed.faultPosition = position;
    return parsed;
}

// value × 10^k, or value / 10^−k for a negative k, the power applied as the factors
// 10^(m mod 32), 10^(32 × ((m div 32) mod 16)) and 10^(512 × (m div 512)) with m = |k|,
// in this order, each operation rounded to extended. A factor of 1 is skipped.
Extended ScaleByPowerOfTen(Extended value, std::int64_t k) {
    using namespace powers_of_ten;
    const auto m = static_cast<std::uint64_t>(k < 0 ? -k : k);
    const std::uint64_t lowIndex = m % 32;
    const std::uint64_t middleIndex = (m / 32) % 16;
    const std::uint64_t highIndex = m / 512;
    constexpr std::uint64_t kTableSize = std::size(kTenToThe512Times);
    // From 10^5120 on, the power lies beyond the extended range, and the extended value
    // nearest to it is infinity: a finite value divided by it becomes 0.
    const Extended largeFactor = highIndex < kTableSize ? kTenToThe512Times[highIndex] : Extended::Infinity();
    const auto apply = [&](Extended factor) { value = k < 0 ? value / factor : value * factor; };
    if (lowIndex != 0)
        apply(kTenToThe[lowIndex]);
    if (middleIndex != 0)
        apply(kTenToThe32Times[middleIndex]);
    if (highIndex != 0)
        apply(largeFactor);
    return value;
}
}  // namespace

IntegerText ReadIntegerText(std::string_view text) {
    IntegerText parsed;
    std::size_t pos = SkipBlanks(text, 0);
    std::size_t start;
    if (pos < text.size() && text[pos] == '$') {
        parsed.hexadecimal = true;
        start = ++pos;
        while (pos < text.size() && HexDigitValue(text[pos]) >= 0)
            ++pos;
        parsed.digits = text.substr(start, pos - start);
        const std::size_t leadingZeros = std::min(parsed.digits.find_first_not_of('0'), parsed.digits.size());
        if (parsed.digits.size() - leadingZeros > kMostHexDigits)
            return IntegerFailure(parsed, IntegerFault::kTooManyHexDigits,
                                  start + leadingZeros + kMostHexDigits);
    } else {
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            parsed.negative = text[pos++] == '-';
        start = pos;
        pos = SkipDigits(text, pos);
        parsed.digits = text.substr(start, pos - start);
    }
    if (parsed.digits.empty())
        return IntegerFailure(parsed, IntegerFault::kNoDigits, pos);
    if (pos != text.size())
        return IntegerFailure(parsed, IntegerFault::kTextAfterDigits, pos);
    return parsed;
}

IntegerValue ValueOfIntegerText(const IntegerText& parsed) {
    if (parsed.hexadecimal) {
        // At most eight significant digits: the pattern fits 32 bits, and the conversion
        // to the signed type reads it as two's complement.
        std::uint32_t pattern = 0;
        for (const char c : parsed.digits)
            pattern = pattern * 16 + static_cast<std::uint32_t>(HexDigitValue(c));
        return {static_cast<std::int32_t>(pattern), IntegerFault::kNone};
    }
    std::int64_t magnitude = 0;
    for (const char c : parsed.digits) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kLargestInteger)
            return {0, IntegerFault::kOutOfRange};
    }
    const auto value = static_cast<std::int32_t>(magnitude);
    return {parsed.negative ? -value : value, IntegerFault::kNone};
}

FloatText ReadFloatText(std::string_view text, char separator) {
    FloatText parsed;
    std::size_t pos = SkipBlanks(text, 0);
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        parsed.negative = text[pos++] == '-';

    std::size_t start = pos;
    pos = SkipDigits(text, pos);
    parsed.integerDigits = text.substr(start, pos - start);
    if (pos < text.size() && text[pos] == separator) {
        parsed.separatorSeen = true;
        start = ++pos;
        pos = SkipDigits(text, pos);
        parsed.fractionDigits = text.substr(start, pos - start);
    }
    if (parsed.integerDigits.empty() && !parsed.separatorSeen)
        return FloatFailure(parsed, FloatFault::kNoMantissa, pos);

    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            negativeExponent = text[pos++] == '-';
        std::int32_t exponent = 0;
        for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
            if (exponent >= kExponentReadLimit)
                return FloatFailure(parsed, FloatFault::kExponentTooLong, pos);
            exponent = exponent * 10 + (text[pos] - '0');
        }
        parsed.exponent = negativeExponent ? -exponent : exponent;
    }

    pos = SkipBlanks(text, pos);
    if (pos != text.size())
        return FloatFailure(parsed, FloatFault::kTextAfterNumber, pos);
    return parsed;
}

bool IsWrittenWithOtherSeparator(std::string_view text, char separator) {
    if (separator != '.' && separator != ',')
        return false;
    const char other = separator == '.' ? ',' : '.';
    return text.find(other) != std::string_view::npos &&
           ReadFloatText(text, separator).fault != FloatFault::kNone &&
           ReadFloatText(text, other).fault == FloatFault::kNone;
}

FloatValue ValueOfFloatText(const FloatText& parsed) {
    // Every mantissa digit enters one integer, value × 10 + digit, each operation rounded
    // to extended; above 2^64 the integer is no longer held exactly.
    Extended value = 0;
    for (const char c : parsed.integerDigits)
        value = value * 10 + (c - '0');
    for (const char c : parsed.fractionDigits)
        value = value * 10 + (c - '0');
    const std::int64_t k =
        std::int64_t{parsed.exponent} - static_cast<std::int64_t>(parsed.fractionDigits.size());
    value = ScaleByPowerOfTen(value, k);
    // Infinity (an overflow) or not a number (infinity divided by infinity): no value.
    if (!IsFinite(value))
        return {0, FloatFault::kOverflow};
    return {parsed.negative ? -value : value, FloatFault::kNone};
}

std::int32_t StrToInt(const std::string& text) {
    const IntegerText parsed = ReadIntegerText(text);
    if (parsed.fault == IntegerFault::kNone) {
        const IntegerValue result = ValueOfIntegerText(parsed);
        if (result.fault == IntegerFault::kNone)
            return result.value;
    }
    RaiseConvertError(kNotAnInteger, text);
}

Extended StrToFloat(const std::string& text) {
    const FloatText parsed = ReadFloatText(text, DecimalSeparator());
    if (parsed.fault == FloatFault::kNone) {
        const FloatValue result = ValueOfFloatText(parsed);
        if (result.fault == FloatFault::kNone)
            return result.value;
    }
    RaiseConvertError(kNotAFloat, text);
}
