// Fuzz target: text to extended (StrToFloat). The first input byte chooses the decimal
// separator, the rest is the text: bit 1 of that byte set chooses ".", clear chooses ",",
// so a corpus file may begin with the separator itself (".1.5", ",1,5").
// Besides crashes, leaks and hangs it checks:
// - a text that breaks the floating-point grammar, read here on its own, is refused, and a
//   text that keeps it is refused only where its value can overflow the extended range;
// - converting the same text twice gives the same bits;
// - an accepted value carries the text's sign, and a mantissa of zeros gives zero;
// - a text of at most 19 significant digits with |exponent − fraction digits| ≤ 27 gives
//   the extended value nearest to the decimal number: NearestExtended, which reads a
//   number exactly, reads the same number written with "." as the reference;
// - a refused text's message quotes the whole text, or is the too-long message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzzcheck.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/exception.h"

namespace {
constexpr std::string_view kNotAFloat = "' ist kein gültiger Gleitkommawert";
// 10^4932 < the largest extended value (about 1.19 × 10^4932) < 10^4933.
constexpr std::int64_t kDecimalDigitsOfLargest = 4933;

struct Outcome {
    std::optional<Extended> value;  // none when refused
    std::string message;            // of the refusal
};

Outcome Convert(const std::string& text) {
    try {
        return {StrToFloat(text), {}};
    } catch (const EConvertError& e) {
        return {std::nullopt, e.Message()};
    }
}

bool SameBits(Extended a, Extended b) {
    return a == b && SignBit(a) == SignBit(b);
}

// The parts of a text that keeps the floating-point grammar.
struct Number {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    std::int64_t exponent = 0;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TakeDigits(std::string_view& rest) {
    std::size_t count = 0;
    while (count < rest.size() && IsDigit(rest[count]))
        ++count;
    const std::string_view digits = rest.substr(0, count);
    rest.remove_prefix(count);
    return digits;
}

bool Take(std::string_view& rest, char c) {
    if (rest.empty() || rest.front() != c)
        return false;
    rest.remove_prefix(1);
    return true;
}

void TakeBlanks(std::string_view& rest) {
    while (Take(rest, ' ')) {
    }
}

// The floating-point grammar: blanks; an optional sign; digits, optionally the separator and
// digits, at least one digit or the separator; optionally "E" or "e", an optional sign and
// digits, a further digit refused once the exponent read so far is 500 or more; blanks; end.
std::optional<Number> ReadByTheRules(std::string_view rest, char separator) {
    Number number;
    TakeBlanks(rest);
    number.negative = Take(rest, '-');
    if (!number.negative)
        Take(rest, '+');
    number.integerDigits = TakeDigits(rest);
    const bool separatorSeen = Take(rest, separator);
    if (separatorSeen)
        number.fractionDigits = TakeDigits(rest);
    if (number.integerDigits.empty() && !separatorSeen)
        return std::nullopt;
    if (Take(rest, 'E') || Take(rest, 'e')) {
        const bool negativeExponent = Take(rest, '-');
        if (!negativeExponent)
            Take(rest, '+');
        for (const char c : TakeDigits(rest)) {
            if (number.exponent >= 500)
                return std::nullopt;
            number.exponent = number.exponent * 10 + (c - '0');
        }
        if (negativeExponent)
            number.exponent = -number.exponent;
    }
    TakeBlanks(rest);
    if (!rest.empty())
        return std::nullopt;
    return number;
}

// The mantissa's digits from the first that is not zero: the integer that they make has
// this many decimal digits.
std::int64_t SignificantDigits(const Number& number) {
    const std::string digits = std::string(number.integerDigits) + std::string(number.fractionDigits);
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? 0 : static_cast<std::int64_t>(digits.size() - first);
}

// The number's magnitude written for NearestExtended: digits, ".", digits, "e", exponent.
std::string AsCText(const Number& number) {
    std::string text;
    text.append(number.integerDigits.empty() ? "0" : number.integerDigits);
    text.append(".").append(number.fractionDigits);
    text.append("e").append(std::to_string(number.exponent));
    return text;
}

void CheckAccepted(Extended value, const Number& number, std::string_view text) {
    if (!IsFinite(value))
        Fail("an accepted value is not finite", text);
    if (SignBit(value) != number.negative)
        Fail("the value's sign is not the text's", text);
    const std::int64_t digits = SignificantDigits(number);
    if (digits == 0 && value != 0)
        Fail("a mantissa of zeros does not give zero", text);
    const std::int64_t k = number.exponent - static_cast<std::int64_t>(number.fractionDigits.size());
    if (digits <= 19 && k >= -27 && k <= 27) {
        const Extended magnitude = NearestExtended(AsCText(number));
        const Extended nearest = number.negative ? -magnitude : magnitude;
        if (!SameBits(value, nearest))
            Fail("a short text does not give the extended value nearest to it", text);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const char separator = (data[0] & 2) != 0 ? '.' : ',';
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    SetDecimalSeparator(separator);

    const Outcome outcome = Convert(text);
    const Outcome again = Convert(text);
    if (outcome.value.has_value() != again.value.has_value() ||
        (outcome.value && !SameBits(*outcome.value, *again.value)) || outcome.message != again.message)
        Fail("a second conversion of the text gives another outcome", text);

    const std::optional<Number> number = ReadByTheRules(text, separator);
    if (!number) {
        if (outcome.value)
            Fail("a text that breaks the grammar is accepted", text);
        CheckConvertMessage(outcome.message, text, kNotAFloat);
        return 0;
    }
    if (outcome.value) {
        CheckAccepted(*outcome.value, *number, text);
        return 0;
    }
    // Refused although it keeps the grammar: only an overflow may do that, where the digit
    // integer or the value reaches 10^4932.
    const std::int64_t digits = SignificantDigits(*number);
    const std::int64_t k = number->exponent - static_cast<std::int64_t>(number->fractionDigits.size());
    if (digits < kDecimalDigitsOfLargest && digits + k < kDecimalDigitsOfLargest)
        Fail("a text that keeps the grammar is refused below the overflow", text);
    CheckConvertMessage(outcome.message, text, kNotAFloat);
    return 0;
}
