#include "chart/valuetable.h"

#include "tests/support/typedp.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    const TVerteilung table = BerechneVerteilung(10, Stored(0.5_ext));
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

TEST(ValueTable, TenSignificantDigitsOfTheStoredValue) {
    struct Case {
        const char* name;
        Real6 value;
        std::string text;
    };
    const TVerteilung hundredHalves = BerechneVerteilung(100, Stored(0.5_ext));
    const TVerteilung hundredPercent = BerechneVerteilung(100, Stored(0.01_ext));
    const TVerteilung fivePoint2 = BerechneVerteilung(5, Stored(0.2_ext));
    const Case cases[] = {
        // 2^-100 = 7.8886090522101180541...e-31: an exponent below -4 is written.
        {"2^-100", hundredHalves.Verteilung[0], "7,888609052e-31"},
        // Stored as 0.0780286641049 8...; the 11th digit rounds, and the zero it leaves goes.
        {"B(100, 0.5) at 49", hundredHalves.Verteilung[49], "0,0780286641"},
        {"B(100, 0.01) at 0", hundredPercent.Verteilung[0], "0,3660323413"},
        {"B(100, 0.01) at 32", hundredPercent.Verteilung[32], "7,220499385e-39"},
        // The table's recurrence leaves 0.0512000000001 and 0.00640000000001 in the stored
        // entries of B(5, 0.2): the rounding of the computation, not digits of the value.
        {"B(5, 0.2) at 3", fivePoint2.Verteilung[3], "0,0512"},
        {"B(5, 0.2) at 4", fivePoint2.Verteilung[4], "0,0064"},
        {"zero entry", hundredPercent.Verteilung[33], "0"},
        // 0.5 in six bytes is exact; trailing zeros are dropped.
        {"one half", Stored(0.5_ext), "0,5"},
        // A value from 1e10 on is written with an exponent.
        {"1234567890", Stored(1234567890.0_ext), "1234567890"},
        {"123456789012", Stored(123456789012.0_ext), "1,23456789e+11"},
        {"1234567890123", Stored(1234567890123.0_ext), "1,23456789e+12"},
        // The decimal exponent −4 is still written plainly, −5 not.
        {"0.0001", Stored(0.0001_ext), "0,0001"},
        {"0.00001", Stored(0.00001_ext), "1e-05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatProbability(c.value, ','), c.text) << c.name;
    EXPECT_EQ(FormatProbability(hundredHalves.Verteilung[0], '.'), "7.888609052e-31");
}

TEST(ValueTable, FieldSeparatorOfCsvNeverStandsInANumber) {
    EXPECT_EQ(CsvFieldSeparator(','), ';');
    EXPECT_EQ(CsvFieldSeparator('.'), ',');
    EXPECT_EQ(CsvFieldSeparator(';'), ',');
}

TEST(ValueTable, OneLinePerEntryUpToN) {
    const TVerteilung table = BerechneVerteilung(100, Stored(0.5_ext));
    const std::string text = FormatValueTable(100, table, ';', ',');
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 102);
    EXPECT_TRUE(text.ends_with("\n100;7,888609052e-31\n")) << text.substr(text.size() - 40);
    EXPECT_THROW(FormatValueTable(101, table, ';', ','), std::out_of_range);
    EXPECT_THROW(FormatValueTable(-1, table, ';', ','), std::out_of_range);
}

// The cumulative columns sum from their own ends; with decimals every field has exactly that
// many, and without them the digits are FormatProbability's.
TEST(ValueTable, EvaluationTableWithBothTails) {
    const TEvaluation e = EvaluateTyped(5, 0.2_ext);
    EXPECT_EQ(FormatEvaluationTable(e, ';', ',', std::nullopt, TTableHeader::kAscii),
              "k;P(X = k);P(X <= k);P(X >= k)\n"
              "0;0,32768;0,32768;1\n"
              "1;0,4096;0,73728;0,67232\n"
              "2;0,2048;0,94208;0,26272\n"
              "3;0,0512;0,99328;0,05792\n"
              "4;0,0064;0,99968;0,00672\n"
              "5;0,00032;1;0,00032\n");
    EXPECT_EQ(FormatEvaluationTable(e, '\t', '.', 4, TTableHeader::kUnicode),
              "k\tP(X = k)\tP(X ≤ k)\tP(X ≥ k)\n"
              "0\t0.3277\t0.3277\t1.0000\n"
              "1\t0.4096\t0.7373\t0.6723\n"
              "2\t0.2048\t0.9421\t0.2627\n"
              "3\t0.0512\t0.9933\t0.0579\n"
              "4\t0.0064\t0.9997\t0.0067\n"
              "5\t0.0003\t1.0000\t0.0003\n");
    EXPECT_THROW(FormatEvaluationTable(e, ';', ',', 13, TTableHeader::kAscii), std::invalid_argument);
}
