// The controls of the classroom chart read as its window reads them: the sliders' p as it
// is typed, the coarse step, and the fields of the mark and of the further distributions.
#include "chart/boardinput.h"

#include "platform/runtime/decimalseparator.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Turns ranges into (from, to) pairs so that EXPECT_EQ compares and prints them as standard pairs.
std::vector<std::pair<std::int32_t, std::int32_t>> Pairs(const std::vector<TRange>& ranges) {
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    for (const TRange& r : ranges)
        pairs.emplace_back(r.from, r.to);
    return pairs;
}

// Builds the six field texts in member order: from and to of the mark, then n and p of the second
// and of the third distribution; fields not given stay empty.
TBoardFieldsText Fields(std::string from, std::string to, std::string n2 = {}, std::string p2 = {},
                        std::string n3 = {}, std::string p3 = {}) {
    return {std::move(from), std::move(to), std::move(n2), std::move(p2), std::move(n3), std::move(p3)};
}

TEST(BoardInput, SliderValuesAreWrittenAsTheyAreTypedAndSnapToTheCoarseStep) {
    const struct {
        std::int32_t hundredths;
        char separator;
        const char* text;
        std::int32_t snapped;
    } kCases[] = {
        {2, ',', "0,02", 5},   {5, ',', "0,05", 5},  {10, ',', "0,1", 10},  {12, '.', "0.12", 10},
        {13, ',', "0,13", 15}, {50, ',', "0,5", 50}, {97, ',', "0,97", 95}, {99, '.', "0.99", 95},
    };
    // The snapped values are the nearest multiple of 5 held between 5 and 95: 12 → 10, 13 → 15, 2
    // → 5, 97 and 99 → 95. The texts drop trailing zeros, so 10 hundredths is "0,1".
    for (const auto& c : kCases) {
        EXPECT_EQ(BoardPText(c.hundredths, c.separator), c.text) << c.hundredths;
        EXPECT_EQ(SnapToCoarseStep(c.hundredths), c.snapped) << c.hundredths;
    }
    EXPECT_EQ(BoardStepText(kBoardFineStep, ','), "0,01");
    EXPECT_EQ(BoardStepText(kBoardCoarseStep, '.'), "0.05");
    // A chart's p outside the slider's range puts the slider at its end.
    EXPECT_EQ(BoardHundredths(ExtendedToReal6(0.01_ext)), kBoardMinHundredths);
    EXPECT_EQ(BoardHundredths(ExtendedToReal6(1_ext)), kBoardMaxHundredths);
    // 0,346 is rounded to 35 hundredths, not cut to 34.
    EXPECT_EQ(BoardHundredths(ExtendedToReal6(0.346_ext)), 35);
}

TEST(BoardInput, FieldsGiveTheMarkAndTheFurtherDistributionsOrSayWhyNot) {
    // The decimal separator is shared state; a comma is set so that "0,3" reads as p.
    SetDecimalSeparator(',');
    const std::vector<TRange> region{{0, 2}, {8, 10}};
    // The cases show that surrounding spaces and a leading plus are accepted, that empty mark
    // fields fall back to the region, that a reversed, half-empty or beyond-n mark gives no mark
    // and one message, and that each failing further distribution adds its own message prefixed
    // "Vergleich: ".
    const struct {
        TBoardFieldsText texts;
        std::vector<TRange> marked;
        std::vector<std::int32_t> furtherN;
        std::vector<std::string> messages;
    } kCases[] = {
        {Fields(" 3 ", "+7"), {{3, 7}}, {}, {}},
        {Fields("", ""), region, {}, {}},
        {Fields("7", "3"), {}, {}, {"Die Markierung braucht ganze Zahlen a ≤ b von 0 bis n = 10."}},
        {Fields("3", ""), {}, {}, {"Die Markierung braucht ganze Zahlen a ≤ b von 0 bis n = 10."}},
        {Fields("0", "11"), {}, {}, {"Die Markierung braucht ganze Zahlen a ≤ b von 0 bis n = 10."}},
        {Fields("", "", "20", "0,3", "", ""), region, {20}, {}},
        {Fields("", "", "20", "0,3", "30", "0,5"), region, {20, 30}, {}},
        {Fields("", "", "2", "0,3", "x", ""),
         region,
         {},
         {"Vergleich: FEHLER: Falscher n-Bereich\nDer Datenbereich von n muss zwischen 3 und 100 liegen!",
          "Vergleich: 'x' ist kein gültiger Integerwert."}},
    };
    for (const auto& c : kCases) {
        // 10 is the chart's n, the upper bound for the mark; region is what empty mark fields
        // yield.
        const TBoardFields fields = ReadBoardFields(c.texts, 10, region);
        EXPECT_EQ(Pairs(fields.marked), Pairs(c.marked)) << c.texts.from << "-" << c.texts.to;
        std::vector<std::int32_t> n;
        // Only n of each further chart is compared.
        for (const TChartData& chart : fields.further)
            n.push_back(chart.n);
        EXPECT_EQ(n, c.furtherN) << c.texts.n2;
        EXPECT_EQ(fields.messages, c.messages) << c.texts.n2;
    }
    // Without a chart the mark may reach 100.
    EXPECT_EQ(Pairs(ReadBoardFields(Fields("90", "100"), std::nullopt, {}).marked), Pairs({{90, 100}}));
    // Here n and p are separated by a semicolon, which does not clash with the decimal comma.
    EXPECT_EQ(BoardWindowTitle(10, ExtendedToReal6(0.5_ext), ','), "Tafelansicht: B(10; 0,5)");
}

}  // namespace

namespace {

// Reads n and p as typed text through ReadBoardPair; a failed read reports ReadBoardPair's
// message.
TChartData ChartOf(std::int32_t n, const char* p) {
    std::string message;
    const std::optional<TChartData> chart = ReadBoardPair(std::to_string(n), p, message);
    EXPECT_TRUE(chart.has_value()) << message;
    return *chart;
}

}  // namespace

// On opening, the rejection region of a test shown for this very chart wins over the
// evaluation's interval; a test of another n or p₀ is not this chart's.
TEST(BoardInput, MarksOnOpeningAreTheTestsRegionOfThisChartElseTheInterval) {
    // A point is set so that "0.5" and "0.4" parse; the comma is restored at the end for the tests
    // that follow.
    SetDecimalSeparator('.');
    const TChartData chart = ChartOf(100, "0.5");
    const THypothesisTest twoSided = HypothesisTest(100, chart.p, TTestSide::kTwoSided, 0.05_ext);
    const THypothesisTest rightSided = HypothesisTest(100, chart.p, TTestSide::kRight, 0.05_ext);
    const THypothesisTest otherP = HypothesisTest(100, ChartOf(100, "0.4").p, TTestSide::kTwoSided, 0.05_ext);
    const THypothesisTest otherN = HypothesisTest(90, chart.p, TTestSide::kTwoSided, 0.05_ext);
    const TRange interval{45, 55};
    using Marks = std::vector<std::pair<std::int32_t, std::int32_t>>;
    // For B(100; 0,5) at 0,05 the two-sided test rejects 0 to 39 and 61 to 100 and the right-sided
    // test 59 to 100; these regions replace the interval.
    EXPECT_EQ(Pairs(BoardMarksOnOpening(chart, &twoSided, interval)), (Marks{{0, 39}, {61, 100}}));
    EXPECT_EQ(Pairs(BoardMarksOnOpening(chart, &rightSided, std::nullopt)), (Marks{{59, 100}}));
    // A test of another p₀ or n is ignored: the interval is used if given, otherwise nothing is
    // marked.
    EXPECT_EQ(Pairs(BoardMarksOnOpening(chart, &otherP, interval)), (Marks{{45, 55}}));
    EXPECT_EQ(Pairs(BoardMarksOnOpening(chart, &otherN, std::nullopt)), Marks{});
    EXPECT_EQ(Pairs(BoardMarksOnOpening(chart, nullptr, interval)), (Marks{{45, 55}}));
    EXPECT_EQ(Pairs(BoardMarksOnOpening(chart, nullptr, std::nullopt)), Marks{});
    SetDecimalSeparator(',');
}
