// Fuzz target: text to 32-bit integer (StrToInt). Besides crashes, leaks and hangs it checks:
// - the verdict and the value are those of the integer rules, read here on their own;
// - converting the same text twice gives the same outcome;
// - an accepted value's own texts convert back to it: its eight-digit hexadecimal pattern,
//   and its decimal text, which is refused for −2147483648 alone;
// - a refused text's message quotes the whole text, or is the too-long message.
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzzcheck.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exception.h"

namespace {
constexpr std::string_view kNotAnInteger = "' ist kein gültiger Integerwert";
constexpr std::int32_t kSmallest = -2147483647 - 1;

struct Outcome {
    std::optional<std::int32_t> value;  // none when refused
    std::string message;                // of the refusal

    bool operator==(const Outcome&) const = default;
};

Outcome Convert(const std::string& text) {
    try {
        return {StrToInt(text), {}};
    } catch (const EConvertError& e) {
        return {std::nullopt, e.Message()};
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The integer rules: blanks; then "$" and hexadecimal digits, at most eight of them after
// leading zeros, as a two's-complement pattern, or an optional sign and decimal digits of a
// magnitude up to 2147483647; then the end of the text.
std::optional<std::int32_t> ValueByTheRules(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);
    if (text.front() == '$') {
        text.remove_prefix(1);
        std::uint32_t pattern = 0;
        int significantDigits = 0;
        for (const char c : text) {
            const int digit = HexDigit(c);
            if (digit < 0)
                return std::nullopt;
            if (significantDigits > 0 || digit != 0)
                ++significantDigits;
            if (significantDigits > 8)
                return std::nullopt;
            pattern = pattern << 4 | static_cast<std::uint32_t>(digit);
        }
        if (text.empty())
            return std::nullopt;
        return static_cast<std::int32_t>(pattern);
    }
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483647)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Outcome outcome = Convert(text);
    if (Convert(text) != outcome)
        Fail("a second conversion of the text gives another outcome", text);
    if (outcome.value != ValueByTheRules(text))
        Fail("the verdict or the value differs from the integer rules", text);
    if (!outcome.value) {
        CheckConvertMessage(outcome.message, text, kNotAnInteger);
        return 0;
    }

    const std::int32_t value = *outcome.value;
    char hexadecimal[16];
    std::snprintf(hexadecimal, sizeof hexadecimal, "$%08" PRIX32, static_cast<std::uint32_t>(value));
    if (Convert(hexadecimal).value != value)
        Fail("the value's hexadecimal pattern does not convert back to it", text);
    const std::optional<std::int32_t> fromDecimal = Convert(std::to_string(value)).value;
    if (value == kSmallest ? fromDecimal.has_value() : fromDecimal != value)
        Fail("the value's decimal text does not convert back to it", text);
    return 0;
}
