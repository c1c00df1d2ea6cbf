/*
 * Tests the conversions of text to a 32-bit integer and to an extended value: StrToInt and
 * StrToFloat, their two stages behind them (a grammar pass that yields the parts and a first fault
 * with its position, then an evaluation that judges range and overflow), the German error messages
 * that quote the text, the cap on message length, and texts of a mebibyte. StrToFloat reads the
 * process-wide decimal separator at each call, while ReadFloatText takes it as an argument. Tests
 * that change that separator restore the full stop afterwards, or later tests would read numbers
 * with the wrong one.
 */
#include "platform/runtime/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/exception.h"
#include "tests/support/extendedtesting.h"

namespace {
using namespace std::string_literals;

// Renders the value's bits as hexadecimal, so a failed comparison shows exactly which bits differ.
std::string Hex(Extended x) {
    return ExtendedHex(x);
}

// The extended value nearest to a signed decimal text.
Extended ReferenceValue(const std::string& text) {
    // NearestExtended is given the digits without a sign, and the sign is applied by negation.
    // This keeps -0 and rounding symmetric. The callers here always pass a text whose first
    // character is a digit, a point or a minus.
    return text[0] == '-' ? -NearestExtended(text.substr(1)) : NearestExtended(text);
}

// Equal bit for bit: the same value and, for zeros, the same sign.
::testing::AssertionResult SameBits(Extended expected, Extended actual) {
    // The plain == alone would accept +0 for -0, yet "-0" and "-1E-4999" must give a negative
    // zero, so the sign bits are compared as well.
    if (expected == actual && SignBit(expected) == SignBit(actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << Hex(expected) << ", got " << Hex(actual);
}

// The message of the EConvertError that the conversion raises, or nullopt if it raises none.
template <typename Conversion>
std::optional<std::string> ConvertErrorMessage(Conversion conversion) {
    // Only EConvertError is caught. Any other exception escapes and fails the test that made the
    // call.
    try {
        conversion();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return std::nullopt;
}

std::optional<std::string> IntegerMessage(const std::string& text) {
    // The converted value is discarded; only the exception and its message matter here.
    return ConvertErrorMessage([&] { StrToInt(text); });
}

std::optional<std::string> FloatMessage(const std::string& text) {
    return ConvertErrorMessage([&] { StrToFloat(text); });
}

// Sets the decimal separator for one test and puts the full stop back afterwards.
class WithSeparator : public ::testing::Test {
protected:
    // The separator is shared by the whole process, so it is put back to the full stop even when a
    // test fails halfway through.
    void TearDown() override { SetDecimalSeparator('.'); }
};

// ---------------------------------------------------------------------------------------
// Text to integer

struct IntegerCase {
    std::string text;
    std::int32_t value;  // when accepted
    IntegerFault fault;
};

// The grammar is checked first, and the value is evaluated only if the grammar passed. The first
// fault found is the one reported, so "99999999999999999999999" reaches evaluation and fails there
// as out of range.
IntegerFault FaultOf(const std::string& text) {
    const IntegerText parsed = ReadIntegerText(text);
    return parsed.fault != IntegerFault::kNone ? parsed.fault : ValueOfIntegerText(parsed).fault;
}

TEST(StrToInt, AcceptsDecimalAndHexadecimalTexts) {
    // A text after "$" is read as a 32-bit pattern, so "$FFFFFFFF" wraps to -1 and "$80000000" to
    // the smallest int. Leading zeros are skipped before digits are counted, so
    // "$00000000000FFFFFFFF" is still eight significant digits.
    const IntegerCase cases[] = {
        {"3", 3, IntegerFault::kNone},
        {"100", 100, IntegerFault::kNone},
        {"2", 2, IntegerFault::kNone},
        {"101", 101, IntegerFault::kNone},
        {"0", 0, IntegerFault::kNone},
        {"-0", 0, IntegerFault::kNone},
        {"-5", -5, IntegerFault::kNone},
        {"+10", 10, IntegerFault::kNone},
        {"   10", 10, IntegerFault::kNone},
        {"0010", 10, IntegerFault::kNone},
        {"2147483647", 2147483647, IntegerFault::kNone},
        {"-2147483647", -2147483647, IntegerFault::kNone},
        {"000000000002147483647", 2147483647, IntegerFault::kNone},
        {"$64", 100, IntegerFault::kNone},
        {"$FFFFFFFF", -1, IntegerFault::kNone},
        {"$ffffffff", -1, IntegerFault::kNone},
        {"$7FFFFFFF", 2147483647, IntegerFault::kNone},
        {"$80000000", -2147483647 - 1, IntegerFault::kNone},
        {"$00000000000FFFFFFFF", -1, IntegerFault::kNone},
        {"$0", 0, IntegerFault::kNone},
        {"  $aBcDeF", 0xABCDEF, IntegerFault::kNone},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        EXPECT_EQ(FaultOf(c.text), IntegerFault::kNone);
        // Each text is checked twice: the two-stage fault must be kNone, and StrToInt must return
        // the expected value without throwing.
        EXPECT_EQ(StrToInt(c.text), c.value);
    }
}

TEST(StrToInt, RefusesEveryOtherTextQuotingItAsTyped) {
    // Only spaces may lead: a tab counts as no digits, and a trailing blank counts as text after
    // the digits. A sign may not be combined with "$", and decimal -2147483648 is refused even
    // though "$80000000" gives that value.
    const IntegerCase cases[] = {
        {"", 0, IntegerFault::kNoDigits},
        {"   ", 0, IntegerFault::kNoDigits},
        {"-", 0, IntegerFault::kNoDigits},
        {"+", 0, IntegerFault::kNoDigits},
        {"- 5", 0, IntegerFault::kNoDigits},
        {"$", 0, IntegerFault::kNoDigits},
        {"$ 1", 0, IntegerFault::kNoDigits},
        {"-$1", 0, IntegerFault::kNoDigits},
        {"+$1", 0, IntegerFault::kNoDigits},
        {"$-1", 0, IntegerFault::kNoDigits},
        {"\t10", 0, IntegerFault::kNoDigits},
        {"x", 0, IntegerFault::kNoDigits},
        {",5", 0, IntegerFault::kNoDigits},
        {"10 ", 0, IntegerFault::kTextAfterDigits},
        {"1e1", 0, IntegerFault::kTextAfterDigits},
        {"10,0", 0, IntegerFault::kTextAfterDigits},
        {"10.0", 0, IntegerFault::kTextAfterDigits},
        {"1 0", 0, IntegerFault::kTextAfterDigits},
        {"0x10", 0, IntegerFault::kTextAfterDigits},
        {"$FG", 0, IntegerFault::kTextAfterDigits},
        {"10\0"s, 0, IntegerFault::kTextAfterDigits},
        {"2147483648", 0, IntegerFault::kOutOfRange},
        {"-2147483648", 0, IntegerFault::kOutOfRange},
        {"99999999999999999999999", 0, IntegerFault::kOutOfRange},
        {"$100000000", 0, IntegerFault::kTooManyHexDigits},
        {"$FFFFFFFFF", 0, IntegerFault::kTooManyHexDigits},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        EXPECT_EQ(FaultOf(c.text), c.fault);
        // Every kind of fault produces the same message, quoting the text byte for byte, including
        // the embedded NUL of "10\0".
        EXPECT_EQ(IntegerMessage(c.text), "'" + c.text + "' ist kein gültiger Integerwert");
    }
}

TEST(StrToInt, NamesWhereTheGrammarFailed) {
    // Positions count from zero. In "10 " position 2 is the trailing space; in "  - 5" position 3
    // is the space after the minus.
    EXPECT_EQ(ReadIntegerText("10 ").faultPosition, 2u);
    EXPECT_EQ(ReadIntegerText("  - 5").faultPosition, 3u);
    // The ninth significant digit, after the leading zeros.
    EXPECT_EQ(ReadIntegerText("$00123456789").faultPosition, 11u);
}

TEST(StrToInt, EmptyTextGivesAnEmptyQuote) {
    EXPECT_EQ(IntegerMessage(""), "'' ist kein gültiger Integerwert");
}

// ---------------------------------------------------------------------------------------
// Text to extended

struct FloatCase {
    std::string text;
    char separator;
    Extended value;  // when accepted
    FloatFault fault;
};

FloatFault FaultOf(const std::string& text, char separator) {
    // The float faults follow the same order: grammar first, then the value's evaluation, which is
    // where kOverflow arises.
    const FloatText parsed = ReadFloatText(text, separator);
    return parsed.fault != FloatFault::kNone ? parsed.fault : ValueOfFloatText(parsed).fault;
}

// The values are those of the digit integer scaled by the power-of-ten factors, each
// operation rounded to extended, worked out with exact rational arithmetic.
using StrToFloatTable = WithSeparator;

TEST_F(StrToFloatTable, AcceptsNumbersWithTheCurrentSeparator) {
    // The cases show that a lone separator reads as zero, and an exponent letter without digits,
    // as in "1E" or "1E-", reads as exponent zero. Leading zeros in the exponent do not count, so
    // "1E00000000000000000000012" is 10^12.
    const FloatCase cases[] = {
        {"0,5", ',', 0.5_ext, FloatFault::kNone},
        {"0.5", '.', 0.5_ext, FloatFault::kNone},
        {"0,01", ',', 0x1.47AE147AE147AE14p-7_ext, FloatFault::kNone},
        {"0.01", '.', 0x1.47AE147AE147AE14p-7_ext, FloatFault::kNone},
        {"0,0099", ',', 0x1.4467381D7DBF4880p-7_ext, FloatFault::kNone},
        {"0,99", ',', 0x1.FAE147AE147AE148p-1_ext, FloatFault::kNone},
        {"1", ',', 1.0_ext, FloatFault::kNone},
        {"1,0", ',', 1.0_ext, FloatFault::kNone},
        {"0,9999999999999", ',', 0x1.FFFFFFFFFFC7B47Cp-1_ext, FloatFault::kNone},
        {",5", ',', 0.5_ext, FloatFault::kNone},
        {".5", '.', 0.5_ext, FloatFault::kNone},
        {",", ',', 0.0_ext, FloatFault::kNone},
        {".", '.', 0.0_ext, FloatFault::kNone},
        {"5,", ',', 5.0_ext, FloatFault::kNone},
        {" 0,5 ", ',', 0.5_ext, FloatFault::kNone},
        {"   0,5   ", ',', 0.5_ext, FloatFault::kNone},
        {"+0,5", ',', 0.5_ext, FloatFault::kNone},
        {"-0,5", ',', -0.5_ext, FloatFault::kNone},
        {"-0", ',', -0.0_ext, FloatFault::kNone},
        {"-,", ',', -0.0_ext, FloatFault::kNone},
        {"5E-1", ',', 0.5_ext, FloatFault::kNone},
        {"5e-1", ',', 0.5_ext, FloatFault::kNone},
        {"0,5E1", ',', 5.0_ext, FloatFault::kNone},
        {",E", ',', 0.0_ext, FloatFault::kNone},
        {"1E", ',', 1.0_ext, FloatFault::kNone},
        {"1E+", ',', 1.0_ext, FloatFault::kNone},
        {"1E-", ',', 1.0_ext, FloatFault::kNone},
        {"1E5 ", ',', 100000.0_ext, FloatFault::kNone},
        {"1E+0012", ',', 1e12_ext, FloatFault::kNone},
        {"1E00000000000000000000012", ',', 1e12_ext, FloatFault::kNone},
        {"1E-40", ',', 0x1.16C262777579C58Cp-133_ext, FloatFault::kNone},
        {"1E39", ',', 0x1.78287F49C4A1D662p+129_ext, FloatFault::kNone},
        {"1E499", ',', 0x1.8F84CBD42C0A8958p+1657_ext, FloatFault::kNone},
        {"1E500", ',', 0x1.F365FEC9370D2BAEp+1660_ext, FloatFault::kNone},
        {"1E4932", ',', 0x1.AE596552B8FDED9Ap+16383_ext, FloatFault::kNone},
        // Two rounded factors, 10^12 and 10^288: one unit below the nearest value
        // 0x1.7E43C8800759BA5Ap+996.
        {"1E300", ',', 0x1.7E43C8800759BA58p+996_ext, FloatFault::kNone},
        // 21 digits: the digit integer itself is rounded, one unit below the nearest value.
        {"3,14159265358979323846", ',', 0x1.921FB54442D18468p+1_ext, FloatFault::kNone},
        {"12345678901234567890123E-300", ',', 0x1.C032F53C872530EEp-924_ext, FloatFault::kNone},
        // Three factors: any other order of them, and the nearest value, differ.
        {"67975432319487574911862E-3870", ',', 0x1.FAF39E1E2AC53A92p-12781_ext, FloatFault::kNone},
        {"5414852538885393363387500E3209", ',', 0x1.2C570A4345839B40p+10742_ext, FloatFault::kNone},
        {"1067970168773132281718E-2170", ',', 0x1.34FC4B43375AB18Cp-7139_ext, FloatFault::kNone},
        // Below the normal range: denormals, then zero, and no error.
        {"1E-4932", ',', 0x0.4C248F91E526AFE0p-16382_ext, FloatFault::kNone},
        {"1E-4940", ',', 0x0.0000000CC64F1CC4p-16382_ext, FloatFault::kNone},
        {"1E-4950", ',', 0x0.0000000000000006p-16382_ext, FloatFault::kNone},
        {"1E-4951", ',', 0.0_ext, FloatFault::kNone},
        {"1E-4999", ',', 0.0_ext, FloatFault::kNone},
        {"-1E-4999", ',', -0.0_ext, FloatFault::kNone},
        // Any character may serve as the separator.
        {"2;5", ';', 2.5_ext, FloatFault::kNone},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE("text '" + c.text + "' with separator '" + c.separator + "'");
        // StrToFloat takes the separator from global state, not from the case, so the separator
        // must be set before the call.
        SetDecimalSeparator(c.separator);
        EXPECT_EQ(FaultOf(c.text, c.separator), FloatFault::kNone);
        EXPECT_TRUE(SameBits(c.value, StrToFloat(c.text)));
    }
}

TEST_F(StrToFloatTable, RefusesEveryOtherTextQuotingItAsTyped) {
    // With ',' in force, ".5" has no mantissa because '.' is not a separator, while "0.5" reads
    // the "0" and then stops at the '.'. "1E4999" passes the grammar and then overflows;
    // "0,001E4936" also overflows, because the fault depends on the value, not on the exponent
    // alone.
    const FloatCase cases[] = {
        {"", ',', 0, FloatFault::kNoMantissa},
        {"   ", ',', 0, FloatFault::kNoMantissa},
        {"-", ',', 0, FloatFault::kNoMantissa},
        {"- 0,5", ',', 0, FloatFault::kNoMantissa},
        {"+-1", ',', 0, FloatFault::kNoMantissa},
        {"E5", ',', 0, FloatFault::kNoMantissa},
        {"x", ',', 0, FloatFault::kNoMantissa},
        {"\t1", ',', 0, FloatFault::kNoMantissa},
        {".5", ',', 0, FloatFault::kNoMantissa},
        {",5", '.', 0, FloatFault::kNoMantissa},
        {"0.5", ',', 0, FloatFault::kTextAfterNumber},
        {"0,5", '.', 0, FloatFault::kTextAfterNumber},
        {"1,5,5", ',', 0, FloatFault::kTextAfterNumber},
        {"1.000,5", ',', 0, FloatFault::kTextAfterNumber},
        {"1 000", ',', 0, FloatFault::kTextAfterNumber},
        {"1E 5", ',', 0, FloatFault::kTextAfterNumber},
        {"1E5,5", ',', 0, FloatFault::kTextAfterNumber},
        {"1\t", ',', 0, FloatFault::kTextAfterNumber},
        {"1\0"s, ',', 0, FloatFault::kTextAfterNumber},
        {"0,5x", ',', 0, FloatFault::kTextAfterNumber},
        {"1E5000", ',', 0, FloatFault::kExponentTooLong},
        {"1E-5000", ',', 0, FloatFault::kExponentTooLong},
        {"1E50000000", ',', 0, FloatFault::kExponentTooLong},
        {"1E4933", ',', 0, FloatFault::kOverflow},
        {"1E4999", ',', 0, FloatFault::kOverflow},
        {"-1E4999", ',', 0, FloatFault::kOverflow},
        {"0,001E4936", ',', 0, FloatFault::kOverflow},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE("text '" + c.text + "' with separator '" + c.separator + "'");
        SetDecimalSeparator(c.separator);
        EXPECT_EQ(FaultOf(c.text, c.separator), c.fault);
        EXPECT_EQ(FloatMessage(c.text), "'" + c.text + "' ist kein gültiger Gleitkommawert");
    }
}

TEST(StrToFloat, NamesWhereTheGrammarFailed) {
    // In "1E5000" the fault is at index 5, the last zero, where the exponent reaches 5000. In "
    // 1,5 x" it is at the x after the blank, and in "- 1" at the blank after the sign.
    EXPECT_EQ(ReadFloatText("1E5000", ',').faultPosition, 5u);
    EXPECT_EQ(ReadFloatText(" 1,5 x", ',').faultPosition, 5u);
    EXPECT_EQ(ReadFloatText("- 1", ',').faultPosition, 1u);
}

// A number written with the other separator is told apart from one that is no number,
// and from a correct one that holds no separator at all.
TEST(StrToFloat, TellsANumberWrittenWithTheOtherSeparator) {
    struct Case {
        const char* text;
        char separator;
        bool other;
    };
    // A text counts as "other" only when it is a valid number once the other one of '.' and ','
    // takes the separator's place. Mixed separators, two points, an empty text or ';' as the
    // separator never count.
    const Case cases[] = {
        {"0.05", ',', true},  {" .5 ", ',', true},   {"1.5e-3", ',', true}, {"0,05", '.', true},
        {"0,05", ',', false}, {"1", ',', false},     {"5e-2", ',', false},  {"0.05", '.', false},
        {"fünf", ',', false}, {"0.0.5", ',', false}, {"1,5.2", ',', false}, {"", ',', false},
        {"0.05", ';', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWrittenWithOtherSeparator(c.text, c.separator), c.other)
            << "'" << c.text << "' with '" << c.separator << "'";
}

TEST(StrToFloat, ReadsTheGrammarIntoItsParts) {
    // The parts keep their digits as written: "012" keeps its leading zero and "340" its trailing
    // zero. The exponent "-0450" becomes -450, and the trailing blank is accepted.
    const FloatText parsed = ReadFloatText("  -012,340e-0450 ", ',');
    EXPECT_EQ(parsed.fault, FloatFault::kNone);
    EXPECT_TRUE(parsed.negative);
    EXPECT_EQ(parsed.integerDigits, "012");
    EXPECT_TRUE(parsed.separatorSeen);
    EXPECT_EQ(parsed.fractionDigits, "340");
    EXPECT_EQ(parsed.exponent, -450);
}

TEST_F(WithSeparator, AChangedSeparatorAppliesToTheNextConversion) {
    // The separator is read at each call, so a change applies to the very next conversion, and the
    // old separator is refused from then on.
    SetDecimalSeparator(',');
    EXPECT_TRUE(SameBits(0.25_ext, StrToFloat("0,25")));
    EXPECT_TRUE(FloatMessage("0.25").has_value());
    SetDecimalSeparator('.');
    EXPECT_TRUE(SameBits(0.25_ext, StrToFloat("0.25")));
    EXPECT_TRUE(FloatMessage("0,25").has_value());
}

// Each power of ten that the conversion applies as a single factor must be the extended
// value nearest to it; NearestExtended, which reads a number exactly, serves as the reference.
TEST(StrToFloat, PowersOfTenAreTheNearestExtendedValues) {
    // The exponents tested are every one below 32, the multiples of 32 up to 480, and the
    // multiples of 512 up to 4608.
    std::vector<int> powers;
    for (int i = 0; i < 32; ++i)
        powers.push_back(i);
    for (int i = 1; i < 16; ++i)
        powers.push_back(32 * i);
    for (int i = 1; i < 10; ++i)
        powers.push_back(512 * i);
    for (const int power : powers) {
        const std::string text = "1E" + std::to_string(power);
        SCOPED_TRACE(text);
        // The reference text uses a lower-case 'e' for NearestExtended; StrToFloat gets the
        // upper-case form.
        EXPECT_TRUE(SameBits(NearestExtended("1e" + std::to_string(power)), StrToFloat(text)));
    }
}

// With at most 19 significant digits and a power of ten up to 10^27 either way, every
// operation but the last is exact, so the result is the extended value nearest to the text.
TEST(StrToFloat, ShortTextsGiveTheNearestValue) {
    // The seed is fixed, so the same 20000 texts appear on every run and a failure can be
    // reproduced.
    std::mt19937_64 random(20240611);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 20000; ++round) {
        // The digit count runs from 1 to 19, the fraction digits from 0 to the digit count, and k
        // from -27 to 27.
        const int digitCount = 1 + below(19);
        std::string digits;
        for (int i = 0; i < digitCount; ++i)
            digits += static_cast<char>('0' + below(10));
        const int fractionDigits = below(digitCount + 1);
        const int k = below(55) - 27;
        // Adding the fraction digits to the exponent cancels the point's shift, so the value is
        // always the digit integer times 10^k. For example, digits "12345" with 2 fraction digits
        // and k = -3 give "123.45E-1", which is 12345 × 10^-3.
        const int exponent = k + fractionDigits;
        // Formed by concatenation: an insert here trips a false -Wrestrict of GCC 12 at -O3.
        const std::size_t point = digits.size() - static_cast<std::size_t>(fractionDigits);
        const std::string mantissa = digits.substr(0, point) + "." + digits.substr(point);
        const std::string text = (below(2) ? "-" : "") + mantissa + "E" + std::to_string(exponent);
        SCOPED_TRACE(text);
        // ASSERT stops at the first mismatch instead of reporting thousands of failures.
        ASSERT_TRUE(SameBits(ReferenceValue(text), StrToFloat(text)));
    }
}

// ---------------------------------------------------------------------------------------
// Messages

// The quoted text may make the message at most 4096 characters long; "'" and
// "' ist kein gültiger Integerwert" add 32 characters, "' ist kein gültiger
// Gleitkommawert" 35.
TEST(ConvertMessage, IsReplacedFromTheFourThousandNinetySeventhCharacterOn) {
    const std::string tooLong = "Format-Ergebnis länger als 4096 Zeichen";
    struct Case {
        std::string character;  // one character of the text
        std::size_t longestIntegerText, longestFloatText;
    };
    // A character is a Unicode code point; a byte outside any well-formed UTF-8 sequence,
    // such as a lone FF or each byte of an encoded surrogate, counts as one.
    for (const Case& c :
         {Case{"x", 4064, 4061}, Case{"ä", 4064, 4061}, Case{"€", 4064, 4061}, Case{"\U0001F600", 4064, 4061},
          Case{"\xFF", 4064, 4061}, Case{"\xED\xA0\x80", 1354, 1353}}) {
        SCOPED_TRACE("character " + c.character);
        std::string text;
        for (std::size_t i = 0; i < c.longestIntegerText; ++i)
            text += c.character;
        EXPECT_EQ(IntegerMessage(text), "'" + text + "' ist kein gültiger Integerwert");
        // One character past the limit replaces the whole message with the fixed text; nothing is
        // cut short.
        EXPECT_EQ(IntegerMessage(text + c.character), tooLong);

        text.clear();
        for (std::size_t i = 0; i < c.longestFloatText; ++i)
            text += c.character;
        EXPECT_EQ(FloatMessage(text), "'" + text + "' ist kein gültiger Gleitkommawert");
        EXPECT_EQ(FloatMessage(text + c.character), tooLong);
    }
}

TEST(ConvertMessage, QuotesTheTextAsItIsWithoutFormatting) {
    // Format specifiers, braces, a NUL, a lone UTF-8 lead byte, a quote mark and a trailing blank
    // all appear in the message exactly as given.
    for (const std::string& text : {"%s%n%d"s, "{}"s, "a\0b"s, "\xC3"s, "'"s, "x "s}) {
        EXPECT_EQ(IntegerMessage(text), "'" + text + "' ist kein gültiger Integerwert");
        EXPECT_EQ(FloatMessage(text), "'" + text + "' ist kein gültiger Gleitkommawert");
    }
}

// ---------------------------------------------------------------------------------------
// Texts of a mebibyte: each converts or is refused in one pass.

constexpr std::size_t kMebibyte = 1 << 20;

TEST(HugeTexts, ConvertOrAreRefused) {
    const std::string zeros(kMebibyte, '0');
    const std::string blanks(kMebibyte, ' ');
    const std::string nines(kMebibyte, '9');
    const std::string tooLong = "Format-Ergebnis länger als 4096 Zeichen";

    // A mebibyte of leading zeros or blanks still gives a valid number, so length alone does not
    // refuse a text.
    EXPECT_EQ(StrToInt(zeros + "7"), 7);
    EXPECT_EQ(StrToInt(blanks + "-7"), -7);
    EXPECT_EQ(StrToInt("$" + zeros + "FF"), 255);
    // These texts are refused, and since quoting them would pass 4096 characters, only the fixed
    // text can be checked.
    EXPECT_EQ(IntegerMessage(nines), tooLong);
    EXPECT_EQ(IntegerMessage(blanks), tooLong);
    EXPECT_EQ(IntegerMessage("$" + nines), tooLong);

    EXPECT_TRUE(SameBits(5.0_ext, StrToFloat(zeros + "5")));
    EXPECT_TRUE(SameBits(1.0_ext, StrToFloat(blanks + "1" + blanks)));
    EXPECT_TRUE(SameBits(10.0_ext, StrToFloat("1E" + zeros + "1")));
    // 10^-(2^20 + 1) lies far below the extended range.
    EXPECT_TRUE(SameBits(0.0_ext, StrToFloat("0." + zeros + "1")));
    // FaultOf is used here because the message no longer tells the faults apart. Even "0."
    // followed by nines overflows, which fits the stated method: the digit integer is formed
    // before it is scaled, and a mebibyte of nines is far beyond the extended range.
    EXPECT_EQ(FaultOf(nines, '.'), FloatFault::kOverflow);
    EXPECT_EQ(FaultOf("0." + nines, '.'), FloatFault::kOverflow);
    EXPECT_EQ(FaultOf(blanks, '.'), FloatFault::kNoMantissa);
    EXPECT_EQ(FloatMessage(nines), tooLong);
    EXPECT_EQ(FloatMessage(blanks + "x"), tooLong);
}
}  // namespace
