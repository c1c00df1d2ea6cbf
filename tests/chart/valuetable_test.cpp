#include "chart/valuetable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

Real6 Stored(Extended typed) {
    return ExtendedToReal6(typed);
}

}  // namespace

// B(10, 0.5): every entry is (10 choose k)/1024 exactly, and each has fewer than 12
// significant digits, so the text is the exact dyadic value.
TEST(ValueTable, ExactDyadicValuesOfTenHalves) {
    const TVerteilung table = BerechneVerteilung(10, Stored(0.5L));
    EXPECT_EQ(FormatValueTable(10, table, '\t', ','),
              "k\tP(X = k)\n"
              "0\t0,0009765625\n"
              "1\t0,009765625\n"
              "2\t0,0439453125\n"
              "3\t0,1171875\n"
              "4\t0,205078125\n"
              "5\t0,24609375\n"
              "6\t0,205078125\n"
              "7\t0,1171875\n"
              "8\t0,0439453125\n"
              "9\t0,009765625\n"
              "10\t0,0009765625\n");
    EXPECT_TRUE(
        FormatValueTable(10, table, ',', '.').starts_with("k,P(X = k)\n0,0.0009765625\n1,0.009765625\n"));
}

TEST(ValueTable, TwelveSignificantDigitsOfTheStoredValue) {
    struct Case {
        const char* name;
        Real6 value;
        std::string text;
    };
    const TVerteilung hundredHalves = BerechneVerteilung(100, Stored(0.5L));
    const TVerteilung hundredPercent = BerechneVerteilung(100, Stored(0.01L));
    const Case cases[] = {
        // 2^-100 = 7.8886090522101180541...e-31: an exponent below -4 is written.
        {"2^-100", hundredHalves.Verteilung[0], "7,88860905221e-31"},
        // Stored as 0.0780286641049 8...; the 13th digit rounds.
        {"B(100, 0.5) at 49", hundredHalves.Verteilung[49], "0,078028664105"},
        {"B(100, 0.01) at 0", hundredPercent.Verteilung[0], "0,366032341265"},
        {"B(100, 0.01) at 32", hundredPercent.Verteilung[32], "7,22049938508e-39"},
        {"zero entry", hundredPercent.Verteilung[33], "0"},
        // 0.5 in six bytes is exact; trailing zeros are dropped.
        {"one half", Stored(0.5L), "0,5"},
        // A six-byte value above 1e11 keeps its digits up to the 12th, then an exponent.
        {"123456789012", Stored(123456789012.0L), "123456789012"},
        {"1234567890123", Stored(1234567890123.0L), "1,23456789012e+12"},
        // The decimal exponent −4 is still written plainly, −5 not.
        {"0.0001", Stored(0.0001L), "0,0001"},
        {"0.00001", Stored(0.00001L), "1e-05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatProbability(c.value, ','), c.text) << c.name;
    EXPECT_EQ(FormatProbability(hundredHalves.Verteilung[0], '.'), "7.88860905221e-31");
}

TEST(ValueTable, FieldSeparatorOfCsvNeverStandsInANumber) {
    EXPECT_EQ(CsvFieldSeparator(','), ';');
    EXPECT_EQ(CsvFieldSeparator('.'), ',');
    EXPECT_EQ(CsvFieldSeparator(';'), ',');
}

TEST(ValueTable, OneLinePerEntryUpToN) {
    const TVerteilung table = BerechneVerteilung(100, Stored(0.5L));
    const std::string text = FormatValueTable(100, table, ';', ',');
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 102);
    EXPECT_TRUE(text.ends_with("\n100;7,88860905218e-31\n")) << text.substr(text.size() - 40);
    EXPECT_THROW(FormatValueTable(101, table, ';', ','), std::out_of_range);
    EXPECT_THROW(FormatValueTable(-1, table, ';', ','), std::out_of_range);
}
