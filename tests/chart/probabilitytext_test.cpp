/*
 * Tests how numbers become text. FormatDecimals writes a fixed count of decimals with the given
 * separator. FormatProbabilityDecimals and ProbabilityRelationText write a nonzero value that
 * would round to zero as a "<" bound. FormatSignificant writes at most ten significant digits,
 * with an exponent outside decimal exponents −4 to 9, and FormatSignificantPlain writes the same
 * digits without one. Across the tables, exact halves round away from zero, a result of zero loses
 * its minus sign, and the text follows the separator argument, not the C locale.
 */
#include "chart/probabilitytext.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

#include <stdlib.h>  // mkdtemp, setenv

namespace {

// Each row becomes one instance of the parameterized test, and its name becomes that instance's
// suffix, so every name must be unique and made only of letters, digits and underscores.
struct DecimalsRow {
    const char* name;
    Extended value;
    int decimals;
    char separator;
    const char* text;
};

// gtest finds this overload by argument-dependent lookup, so a failure prints the row's name
// instead of its raw bytes.
void PrintTo(const DecimalsRow& row, std::ostream* os) {
    *os << row.name;
}

// FormatDecimals draws no bound: 2⁻¹⁰⁰ at 12 decimals is plain zeros. Rounding carries into the
// units, as in 0.96 at one decimal giving "1,0". A tiny negative that rounds to zero prints
// unsigned.
const DecimalsRow kDecimalsRows[] = {
    {"FourDecimals", 0.879126118400_ext, 4, ',', "0,8791"},
    {"PointSeparator", 0.879126118400_ext, 4, '.', "0.8791"},
    {"TwelveDecimals", 0.879126118400_ext, 12, ',', "0,879126118400"},
    {"OneDecimal", 0.96_ext, 1, ',', "1,0"},
    {"Zero", 0.0_ext, 4, ',', "0,0000"},
    {"NegativeZero", -0.0_ext, 2, ',', "0,00"},
    {"TinyNegativeRoundsToUnsignedZero", -1e-9_ext, 4, ',', "0,0000"},
    {"TinyValue", 7.888609052210118e-31_ext, 12, ',', "0,000000000000"},
    // The extended value nearest 0.00005 lies above it.
    {"NearestToFiveHundredThousandth", 0.00005_ext, 4, ',', "0,0001"},
    {"BelowFiveHundredThousandths", 0.0000499999999_ext, 4, ',', "0,0000"},
    {"CarriesIntoTheUnits", 0.99996_ext, 4, ',', "1,0000"},
    // Exact dyadic halves round up; rounding to even would give 0,12 and 0,000976562.
    {"ExactHalfRoundsUp", 0.125_ext, 2, ',', "0,13"},
    {"ExactHalfAfterSeven", 0.375_ext, 2, ',', "0,38"},
    {"ExactQuarterAtOneDecimal", 0.25_ext, 1, ',', "0,3"},
    {"TwoToTheMinusTen", 0x1p-10_ext, 9, ',', "0,000976563"},
    {"NegativeExactHalf", -0.125_ext, 2, ',', "-0,13"},
    // Just below an exact half it rounds down.
    {"BelowTheHalf", NextAfter(0.125_ext, 0.0_ext), 2, ',', "0,12"},
    {"LargeValue", 12345678.5_ext, 1, ',', "12345678,5"},
    {"LargeExactHalf", 12345678.25_ext, 1, ',', "12345678,3"},
};

// The fixture is empty and only carries the row type for GetParam.
class FormatDecimalsTable : public ::testing::TestWithParam<DecimalsRow> {};

}  // namespace

TEST_P(FormatDecimalsTable, Writes) {
    const DecimalsRow& row = GetParam();
    EXPECT_EQ(FormatDecimals(row.value, row.decimals, row.separator), row.text);
}

// The name generator turns each row's name into the test name, as in Writes/NegativeZero.
INSTANTIATE_TEST_SUITE_P(ProbabilityText, FormatDecimalsTable, ::testing::ValuesIn(kDecimalsRows),
                         [](const auto& row) { return std::string(row.param.name); });

// A probability that is not zero never reads as zero: below half a unit of the last place
// it is written as that bound; an exact zero and every other value keep their digits.
TEST(ProbabilityText, SmallProbabilitiesReadAsTheBoundTheyLieBelow) {
    struct Row {
        Extended value;
        int decimals;
        char separator;
        const char* text;
        const char* relation;
    };
    // Whether a value is written as a bound depends on half a unit of the last place. At 10
    // decimals that is 5e-11, so 4.9e-11 becomes "< 0,00000000005", while 2.04e-10 rounds to a
    // nonzero 2e-10 and keeps its digits. At one decimal the bound is 0,05, so 0.04 becomes "<
    // 0,05". The relation text prefixes digits with "= " and keeps the bound as it is.
    const Row rows[] = {
        {7.888609052210118e-31_ext, 4, ',', "< 0,00005", "< 0,00005"},
        {0.0000499999999_ext, 4, ',', "< 0,00005", "< 0,00005"},
        {0.0000499999999_ext, 4, '.', "< 0.00005", "< 0.00005"},
        {0.00005_ext, 4, ',', "0,0001", "= 0,0001"},  // the extended value nearest it lies above it
        {2.04e-10_ext, 10, ',', "0,0000000002", "= 0,0000000002"},
        {4.9e-11_ext, 10, ',', "< 0,00000000005", "< 0,00000000005"},
        {0.04_ext, 1, ',', "< 0,05", "< 0,05"},
        {0.0_ext, 4, ',', "0,0000", "= 0,0000"},
        {0.1712_ext, 4, ',', "0,1712", "= 0,1712"},
        {0.99996_ext, 4, ',', "1,0000", "= 1,0000"},
    };
    for (const Row& row : rows) {
        // Row has no name, so the value is streamed as a double to identify a failing row.
        EXPECT_EQ(FormatProbabilityDecimals(row.value, row.decimals, row.separator), row.text)
            << static_cast<double>(row.value);
        EXPECT_EQ(ProbabilityRelationText(row.value, row.decimals, row.separator), row.relation)
            << static_cast<double>(row.value);
    }
}

// Valid decimal counts run from 1 to 12: 0 and 13 throw, and the table above uses 12. Both
// formatters refuse NaN and infinity.
TEST(ProbabilityText, RefusesDecimalCountsAndValuesWithoutText) {
    EXPECT_THROW(FormatDecimals(0.5_ext, 0, ','), std::invalid_argument);
    EXPECT_THROW(FormatDecimals(0.5_ext, 13, ','), std::invalid_argument);
    for (const Extended bad : {Extended::QuietNan(), Extended::Infinity()}) {
        EXPECT_THROW(FormatDecimals(bad, 4, ','), std::invalid_argument);
        EXPECT_THROW(FormatSignificant(bad, ','), std::invalid_argument);
    }
}

namespace {

struct SignificantRow {
    const char* name;
    Extended value;
    char separator;
    const char* text;
};

void PrintTo(const SignificantRow& row, std::ostream* os) {
    *os << row.name;
}

// Ten significant digits, with trailing zeros dropped, also in the mantissa. For example,
// 12345678901 rounds to 1,234567890e+10 and is written "1,23456789e+10". The exponent carries a
// sign and at least two digits. When rounding reaches the next power of ten the exponent changes
// too: 9999999999.6 becomes 10000000000, whose exponent 10 forces "1e+10".
const SignificantRow kSignificantRows[] = {
    {"TrailingZerosDropped", 0.0512000000001_ext, ',', "0,0512"},
    {"LeadingZerosKept", 0.00640000000001_ext, ',', "0,0064"},
    {"PointSeparator", 0.0512000000001_ext, '.', "0.0512"},
    {"TenDigits", 0.879126118400123_ext, ',', "0,8791261184"},
    {"Zero", 0.0_ext, ',', "0"},
    {"NegativeZero", -0.0_ext, ',', "0"},
    {"One", 1.0_ext, ',', "1"},
    {"Mu", 7.5_ext, ',', "7,5"},
    {"Sigma", 2.291287847478317_ext, ',', "2,291287847"},
    {"TwoToTheMinus100", 0x1p-100_ext, ',', "7,888609052e-31"},
    {"TwoToTheMinus100Point", 0x1p-100_ext, '.', "7.888609052e-31"},
    {"TenToTheMinus31", 1e-31_ext, ',', "1e-31"},
    // Decimal exponent −4 is written plainly, −5 not; 9 plainly, 10 not.
    {"ExponentMinus4", 0.0001_ext, ',', "0,0001"},
    {"ExponentMinus5", 0.00001_ext, ',', "1e-05"},
    {"ExponentNine", 1234567890.0_ext, ',', "1234567890"},
    {"ExponentTen", 12345678901.0_ext, ',', "1,23456789e+10"},
    {"CarriesIntoThePowerOfTen", 0.999999999951_ext, ',', "1"},
    {"CarriesIntoExponentNotation", 9999999999.6_ext, ',', "1e+10"},
    // Exact halves at the tenth digit round up: 2^-15 = 3.0517578125e-05 is P(X = 0)
    // of B(15; 0,5).
    {"ExactHalfInExponentNotation", 0x1p-15_ext, ',', "3,051757813e-05"},
    {"ExactHalfInPlainNotation", 1234567890.5_ext, ',', "1234567891"},
    {"ExactHalfLeftOfThePoint", 12345678905.0_ext, ',', "1,234567891e+10"},
    {"ExactHalfThatCarries", 9999999999.5_ext, ',', "1e+10"},
    {"NegativeExactHalf", -0x1p-15_ext, ',', "-3,051757813e-05"},
    {"BelowAnExactHalf", 12345678904.99_ext, ',', "1,23456789e+10"},
};

class FormatSignificantTable : public ::testing::TestWithParam<SignificantRow> {};

}  // namespace

TEST_P(FormatSignificantTable, Writes) {
    const SignificantRow& row = GetParam();
    EXPECT_EQ(FormatSignificant(row.value, row.separator), row.text);
}

INSTANTIATE_TEST_SUITE_P(ProbabilityText, FormatSignificantTable, ::testing::ValuesIn(kSignificantRows),
                         [](const auto& row) { return std::string(row.param.name); });

// The same digits, written without an exponent.
TEST(ProbabilityText, FormatSignificantPlainNeverWritesAnExponent) {
    // Digits past the tenth that lie left of the point become zeros, as 12345678901 gives
    // "12345678900", and small values gain leading zeros instead of an exponent.
    const SignificantRow rows[] = {
        {"TenToTheMinus7", 1e-7_ext, ',', "0,0000001"},
        {"TenToTheMinus7Point", 1e-7_ext, '.', "0.0000001"},
        {"ExponentMinus5", 0.0000123_ext, ',', "0,0000123"},
        {"ExactHalf", 0x1p-15_ext, ',', "0,00003051757813"},
        {"Negative", -0x1p-15_ext, ',', "-0,00003051757813"},
        {"Plain", 0.05_ext, ',', "0,05"},
        {"ExponentTen", 12345678901.0_ext, ',', "12345678900"},
        {"CarriesIntoExponentNotation", 9999999999.6_ext, ',', "10000000000"},
        {"ExponentTenWithFraction", 1.5e10_ext, ',', "15000000000"},
    };
    for (const SignificantRow& row : rows)
        EXPECT_EQ(FormatSignificantPlain(row.value, row.separator), row.text) << row.name;
}

// The window runs under the user's C locale, whose decimal point may be a comma; the
// texts must not take it up.
namespace {

// A German locale of the test's own, compiled by localedef into a temporary folder, where
// the system has none installed: a comma as the C library's decimal point.
const char* GermanNumericLocale() {
    // Installed locale names are tried first. setlocale returns null for a name that is not
    // available and otherwise leaves LC_NUMERIC switched.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name))
            return name;
    // Being static, the temporary folder is made at most once per process. mkdtemp fills in the
    // XXXXXX in place, and a failure leaves the string empty.
    static const std::string folder = [] {
        char pattern[] = "/tmp/stabplot-locale-XXXXXX";
        const char* made = mkdtemp(pattern);
        return made ? std::string(made) : std::string();
    }();
    if (folder.empty())
        return nullptr;
    const std::string command = "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
    // A nonzero status means localedef failed or could not be run.
    if (std::system(command.c_str()) != 0)
        return nullptr;
    // The GNU C library looks up locales in LOCPATH, so the compiled de_DE.UTF-8 becomes available
    // to setlocale.
    setenv("LOCPATH", folder.c_str(), 1);
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") ? "de_DE.UTF-8" : nullptr;
}

}  // namespace

TEST(ProbabilityText, IgnoresTheCLocale) {
    // The name is copied into a string because the pointer setlocale returns may be overwritten by
    // later setlocale calls.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* german = GermanNumericLocale();
    ASSERT_NE(german, nullptr) << "no German locale, and localedef could not make one";
    // This confirms the locale really uses a comma; otherwise the test below would prove nothing.
    ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));
    const std::string decimals = FormatDecimals(0.125_ext, 3, '.');
    const std::string significant = FormatSignificant(0x1p-100_ext, '.');
    // Both texts are made while the comma locale is in force, and the saved locale is restored
    // before they are checked.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(decimals, "0.125");
    EXPECT_EQ(significant, "7.888609052e-31");
}
