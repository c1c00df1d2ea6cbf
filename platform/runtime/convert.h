#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/extended.h"

// The conversions of typed texts to numbers. A text that is not accepted raises
// EConvertError, whose message quotes the whole text as typed:
// "'<text>' ist kein gültiger Integerwert" or "'<text>' ist kein gültiger Gleitkommawert".
// A message that would be longer than 4096 characters (Unicode code points; a byte that is
// not part of a well-formed UTF-8 sequence counts as one) is replaced by
// "Format-Ergebnis länger als 4096 Zeichen".

// The text as a 32-bit integer: blanks (character 32) before it, then either an optional
// sign with decimal digits (−2147483647 to 2147483647), or "$" with hexadecimal digits, at
// most eight of them after leading zeros, read as a two's-complement pattern ("$FFFFFFFF"
// is −1). Nothing may follow the last digit.
std::int32_t StrToInt(const std::string& text);

// The text as an extended value, read with the current DecimalSeparator(): blanks
// (character 32) around it; an optional sign directly before the mantissa; digits,
// optionally the separator and more digits, at least one digit or the separator; an
// optional exponent "E" or "e" with an optional sign and digits. Refused when the value
// lies beyond the extended range; a value too small for it becomes 0 or a denormal.
Extended StrToFloat(const std::string& text);

// Each conversion runs in two steps: the grammar reads the text into a small record, the
// value step computes the number from that record. Either step names why it refused.

enum class IntegerFault {
    kNone,
    kNoDigits,          // no digit after the blanks, the sign or "$"
    kTooManyHexDigits,  // more than eight hexadecimal digits after leading zeros
    kTextAfterDigits,   // anything, a blank included, after the last digit
    kOutOfRange,        // a decimal magnitude above 2147483647
};

struct IntegerText {
    bool negative = false;
    bool hexadecimal = false;
    std::string_view digits;  // every digit as typed, leading zeros included
    IntegerFault fault = IntegerFault::kNone;
    std::size_t faultPosition = 0;  // the offset in the text where the rule failed
};

struct IntegerValue {
    std::int32_t value = 0;
    IntegerFault fault = IntegerFault::kNone;
};

IntegerText ReadIntegerText(std::string_view text);
// The value of a text whose grammar was read without fault.
IntegerValue ValueOfIntegerText(const IntegerText& parsed);

enum class FloatFault {
    kNone,
    kNoMantissa,       // neither a digit nor the separator after the blanks and the sign
    kExponentTooLong,  // a further exponent digit after the exponent reached 500
    kTextAfterNumber,  // anything but blanks after the number
    kOverflow,         // the value lies beyond the extended range
};

struct FloatText {
    bool negative = false;
    std::string_view integerDigits;  // the mantissa's digits before the separator
    bool separatorSeen = false;
    std::string_view fractionDigits;  // the mantissa's digits after the separator
    std::int32_t exponent = 0;        // −4999 to 4999; 0 without an exponent
    FloatFault fault = FloatFault::kNone;
    std::size_t faultPosition = 0;  // the offset in the text where the rule failed
};

struct FloatValue {
    Extended value = 0;
    FloatFault fault = FloatFault::kNone;
};

FloatText ReadFloatText(std::string_view text, char separator);
// The value of a text whose grammar was read without fault.
FloatValue ValueOfFloatText(const FloatText& parsed);

// Whether the text, which the grammar refuses with `separator`, is a number written with
// the other decimal separator ("." where it is ",", and "," where it is "."): it holds that
// separator and reads without fault with it. Such a text gets a message that names the
// separator rather than one about the value.
bool IsWrittenWithOtherSeparator(std::string_view text, char separator);
