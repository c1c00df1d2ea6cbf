#include "chart/chartinput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/decimalseparator.h"

namespace {

const std::string kNRefused =
    "FEHLER: Falscher n-Bereich\nDer Datenbereich von n muss zwischen 3 und 100 liegen!";
const std::string kPRefused =
    "FEHLER: Falscher p-Bereich\nDer Datenbereich von p muss zwischen 0,01 und 1 liegen!";

class ChartInputTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(','); }
    void TearDown() override { SetDecimalSeparator('.'); }
};

}  // namespace

void PrintTo(const TDecimal& decimal, std::ostream* os) {
    *os << "\"" << decimal.digits << "\" · 10^-" << decimal.scale;
}

// The reading follows the draw command: n's dialog, then p's, each value on its own; a
// text that does not convert ends the reading with the error box's text.
TEST_F(ChartInputTest, MessagesInTheDrawCommandsOrder) {
    struct Case {
        const char* n;
        const char* p;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"10", "0,5", {}},
        {"3", "0,01", {}},  // 0,01 is stored a little above the limit
        {" +100", " 0,99 ", {}},
        {"$64", "5E-1", {}},
        {"2", "0,5", {kNRefused}},
        {"101", "1", {kNRefused, kPRefused}},
        {"10", "0,0099", {kPRefused}},
        {"10", "0,9999999999999", {kPRefused}},  // stored as exactly 1
        {"10", ",", {kPRefused}},                // the separator alone reads as 0
        {"x", "1", {"'x' ist kein gültiger Integerwert."}},
        {"", "0,5", {"'' ist kein gültiger Integerwert."}},
        {"10 ", "0,5", {"'10 ' ist kein gültiger Integerwert."}},
        {"2", "x", {kNRefused, "'x' ist kein gültiger Gleitkommawert."}},
        {"10", "0.5", {"'0.5' ist kein gültiger Gleitkommawert."}},
        {"10", "1E39", {"Überlauf bei Gleitkomma-Operation."}},
        {"2", "1E500", {kNRefused, "Überlauf bei Gleitkomma-Operation."}},
        {"10", "1E5000", {"'1E5000' ist kein gültiger Gleitkommawert."}},
    };
    for (const Case& c : cases) {
        const TChartInput input = ReadChartInput(c.n, c.p);
        EXPECT_EQ(ChartInputMessages(input), c.messages) << "n = '" << c.n << "', p = '" << c.p << "'";
        EXPECT_EQ(input.Accepted(), c.messages.empty()) << "n = '" << c.n << "', p = '" << c.p << "'";
    }
}

// Read for the values alone, n runs from 3 to 1000 and a refused n names that range; p's
// range is the chart's.
TEST_F(ChartInputTest, TheValuesTakeNUpToAThousand) {
    const std::string valuesRefused =
        "FEHLER: Falscher n-Bereich\nDer Datenbereich von n muss zwischen 3 und 1000 liegen!";
    struct Case {
        const char* n;
        const char* p;
        std::vector<std::string> messages;
    };
    for (const Case& c : {Case{"3", "0,5", {}}, Case{"101", "0,5", {}}, Case{"1000", "0,99", {}},
                          Case{"2", "0,5", {valuesRefused}}, Case{"1001", "0,5", {valuesRefused}},
                          Case{"1001", "1", {valuesRefused, kPRefused}}}) {
        const TChartInput input = ReadChartInput(c.n, c.p, TInputUse::kValues);
        EXPECT_EQ(ChartInputMessages(input), c.messages) << c.n;
        EXPECT_EQ(input.Accepted(), c.messages.empty()) << c.n;
    }
    EXPECT_EQ(ChartInputMessages(ReadChartInput("101", "0,5", TInputUse::kChart)),
              std::vector<std::string>{kNRefused});
}

TEST_F(ChartInputTest, AcceptedValuesAsStored) {
    const TChartInput input = ReadChartInput("$64", "0,01");
    ASSERT_TRUE(input.Accepted());
    EXPECT_EQ(input.n, 100);
    // The six-byte value of 0.01, not the extended one.
    EXPECT_EQ(input.p->bytes(), ExtendedToReal6(0.01_ext).bytes());
    EXPECT_GT(Real6ToExtended(*input.p), 0.01_ext);
}

TEST_F(ChartInputTest, ReadsWithTheCurrentSeparator) {
    SetDecimalSeparator('.');
    EXPECT_TRUE(ReadChartInput("10", "0.5").Accepted());
    EXPECT_EQ(ChartInputMessages(ReadChartInput("10", "0,5")),
              std::vector<std::string>{"'0,5' ist kein gültiger Gleitkommawert."});
}

// p is also kept exactly as typed, whatever way it was written: its digits and their scale,
// without the zeros that do not count.
TEST_F(ChartInputTest, KeepsPExactlyAsTyped) {
    struct Case {
        const char* p;
        TDecimal typed;
    };
    const Case cases[] = {
        {"0,3", {"3", 1}},
        {" 0,30 ", {"3", 1}},
        {"3E-1", {"3", 1}},
        {"+030e-2", {"3", 1}},
        {",125", {"125", 3}},
        {"0,000125e3", {"125", 3}},
        {"0,0100000000000000000000000000001", {"100000000000000000000000000001", 31}},
        {"1", {"1", 0}},  // refused as p, but read
        {"12e3", {"12000", 0}},
        {"0,00", {"", 0}},
    };
    for (const Case& c : cases) {
        const TChartInput input = ReadChartInput("10", c.p);
        ASSERT_TRUE(input.p) << c.p;
        EXPECT_EQ(input.typedP, c.typed) << c.p;
    }
    // Without a stored p there is nothing typed either.
    EXPECT_FALSE(ReadChartInput("10", "x").typedP);
    EXPECT_FALSE(ReadChartInput("10", "1E39").typedP);
}
