/*
 * Tests how the chart window turns field texts and an evaluation into what it shows.
 * ReadIntervalFields and ReadAlphaField parse the interval and α fields; on refusal they return a
 * German message naming the value that stays in effect. EvaluationTexts builds the window's lines
 * from an evaluation, the chosen interval, α, a count of decimals and the decimal separator, and
 * MeasuresLine joins μ, σ and the modes. IntervalBarRects and ChartToolTipText map the chart's
 * data onto a 593 × 377 pixel area, for marking bars and for finding the bar under the pointer.
 */
#include "chart/evaluationview.h"

#include "tests/support/typedp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Serves as the interval in effect and as the marked interval; for B(10; 0,2) it gives P(1 ≤ X ≤
// 3) = 0,7718.
const TRange kOneToThree{1, 3};

}  // namespace

// Each way a and b can be refused, with the interval that stays in effect named; blanks
// around a number, a sign and leading zeros are read as a desktop field reads them.
TEST(EvaluationView, IntervalFieldsAndTheirMessages) {
    // inEffect is the interval before the fields are read; interval and message are the expected
    // result.
    struct Case {
        const char* a;
        const char* b;
        std::int32_t n;
        std::optional<TRange> inEffect;
        std::optional<TRange> interval;
        const char* message;
    };
    // Both fields empty clear the interval without a message. One refused field keeps the interval
    // in effect, except when that interval no longer fits n, as in the last case.
    const Case cases[] = {
        {"", "", 10, kOneToThree, std::nullopt, ""},
        {"2", "5", 10, kOneToThree, TRange{2, 5}, ""},
        {" \t+2\u00a0", "\u2003005 ", 10, std::nullopt, TRange{2, 5}, ""},
        {"-0", "10", 10, std::nullopt, TRange{0, 10}, ""},
        {"", "4", 10, kOneToThree, kOneToThree,
         "Für das Intervall fehlt a. Es gilt weiter das Intervall {1; …; 3}."},
        {"4", " ", 10, std::nullopt, std::nullopt,
         "Für das Intervall fehlt b. Es ist kein Intervall gewählt."},
        {" x ", "4", 10, kOneToThree, kOneToThree,
         "a: „x“ ist keine ganze Zahl von 0 bis 10. Es gilt weiter das Intervall {1; …; 3}."},
        {"1", "2,5", 20, kOneToThree, kOneToThree,
         "b: „2,5“ ist keine ganze Zahl von 0 bis 20. Es gilt weiter das Intervall {1; …; 3}."},
        {"1", "99999999999", 20, kOneToThree, kOneToThree,
         "b: „99999999999“ ist keine ganze Zahl von 0 bis 20. Es gilt weiter das Intervall {1; …; 3}."},
        {"-1", "3", 10, kOneToThree, kOneToThree,
         "a muss eine ganze Zahl von 0 bis 10 sein. Es gilt weiter das Intervall {1; …; 3}."},
        {"0", "11", 10, kOneToThree, kOneToThree,
         "b muss eine ganze Zahl von 0 bis 10 sein. Es gilt weiter das Intervall {1; …; 3}."},
        {"3", "2", 10, TRange{4, 4}, TRange{4, 4},
         "a darf nicht größer als b sein. Es gilt weiter das Intervall {4}."},
        // A new chart of smaller n drops an interval that no longer fits it.
        {"1", "8", 5, TRange{1, 8}, std::nullopt,
         "b muss eine ganze Zahl von 0 bis 5 sein. Es ist kein Intervall gewählt."},
    };
    for (const Case& c : cases) {
        const TIntervalReading reading = ReadIntervalFields(c.a, c.b, c.n, c.inEffect);
        const std::string name = std::string("a = \"") + c.a + "\", b = \"" + c.b + "\"";
        EXPECT_EQ(reading.message, c.message) << name;
        // Asserted first, so the dereferences below run only when both sides hold an interval.
        ASSERT_EQ(reading.interval.has_value(), c.interval.has_value()) << name;
        if (c.interval) {
            EXPECT_EQ(reading.interval->from, c.interval->from) << name;
            EXPECT_EQ(reading.interval->to, c.interval->to) << name;
        }
    }
}

TEST(EvaluationView, AlphaFieldAndItsMessages) {
    // The field reads with the separator it is given, so "0,1" is accepted under ','.
    const TAlphaReading good = ReadAlphaField("0,1", kDefaultAlpha, ',');
    EXPECT_TRUE(good.accepted);
    EXPECT_EQ(good.alpha, 0.1_ext);
    EXPECT_EQ(good.message, "");
    // Exponent notation is accepted too.
    EXPECT_TRUE(ReadAlphaField("1e-7", kDefaultAlpha, ',').accepted);

    struct Case {
        const char* text;
        char separator;
        const char* message;
    };
    const Case refused[] = {
        {"1", ',',
         "α muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,05). Es gilt weiter α = 0,0000001."},
        {"0", '.',
         "α muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0.05). Es gilt weiter α = 0.0000001."},
        {"", ',',
         "α muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,05). Es gilt weiter α = 0,0000001."},
        {"0.2", ',',
         "Falsches Dezimaltrennzeichen: α wird mit „,“ geschrieben (etwa 0,05). Es gilt weiter α = "
         "0,0000001."},
        {"0,2", '.',
         "Falsches Dezimaltrennzeichen: α wird mit „.“ geschrieben (etwa 0.05). Es gilt weiter α = "
         "0.0000001."},
    };
    // The refused α is written in the message with plain decimals, not in exponent form, and the
    // reading returns it unchanged.
    const Extended inEffect = 0.0000001_ext;
    for (const Case& c : refused) {
        const TAlphaReading reading = ReadAlphaField(c.text, inEffect, c.separator);
        EXPECT_FALSE(reading.accepted) << c.text;
        EXPECT_EQ(reading.alpha, inEffect) << c.text;
        EXPECT_EQ(reading.message, c.message) << c.text;
    }
    // The default α reads back as "0,05" under ','.
    EXPECT_EQ(AlphaFieldText(kDefaultAlpha, ','), "0,05");
}

TEST(EvaluationView, TheWindowsLines) {
    const TEvaluation e = EvaluateTyped(10, 0.2_ext);
    // Four decimals with ','; sigmaRows follow kSigmaFactors, so row 3 is the factor 1,64.
    const TEvaluationTexts texts = EvaluationTexts(e, kOneToThree, kDefaultAlpha, 4, ',');
    EXPECT_EQ(texts.distribution, "Binomialverteilung B(10; 0,2)");
    EXPECT_EQ(MeasuresLine(texts), "μ = 2    σ = 1,264911064    Modalwert: 2");
    EXPECT_EQ(texts.laplace, "Laplace-Bedingung σ > 3 nicht erfüllt");
    EXPECT_EQ(texts.interval, "P(1 ≤ X ≤ 3) = 0,7718");
    EXPECT_EQ(texts.sigmaRows[0].c, "1");
    EXPECT_EQ(texts.sigmaRows[3].c, "1,64");
    EXPECT_EQ(texts.sigmaRows[0].range, "{1; …; 3}");
    EXPECT_EQ(texts.sigmaRows[0].probability, "0,7718");
    EXPECT_EQ(texts.leftSided, "kein Ablehnungsbereich");
    // Only the region and its probability; the box's own title supplies the word.
    EXPECT_EQ(texts.twoSided, "{6; …; 10}, P = 0,0064") << "without the word the box's title names";
    // Without an interval the line asks the user for a and b.
    EXPECT_EQ(EvaluationTexts(e, std::nullopt, kDefaultAlpha, 6, '.').interval,
              "P(a ≤ X ≤ b): a und b eingeben");
    // B(3; 0,5) has μ = 1,5, σ = √0,75 and a tie between k = 1 and k = 2, so the plural label is
    // used.
    EXPECT_EQ(MeasuresLine(EvaluationTexts(EvaluateTyped(3, 0.5_ext), std::nullopt, kDefaultAlpha, 4, ',')),
              "μ = 1,5    σ = 0,8660254038    Modalwerte: 1 und 2");
}

// The marked pixels are the bars' own, and the tooltip is the bar's under the point.
TEST(EvaluationView, MarkedBarsAndTooltip) {
    // The table is built from the stored six-byte p, while ChartDataOf also takes p as typed.
    const TVerteilung table = BerechneVerteilung(10, ExtendedToReal6(0.2_ext));
    const TChartData chart = ChartDataOf(10, 0.2_ext, table);
    // With no interval chosen, no bar is marked.
    EXPECT_TRUE(IntervalBarRects(chart, 593, 377, std::nullopt).empty());
    const std::vector<TBarRect> bars = IntervalBarRects(chart, 593, 377, kOneToThree);
    ASSERT_EQ(bars.size(), 3u);
    for (std::int32_t k = 1; k <= 3; ++k) {
        // Each marked rectangle must match the plain bar of its k on the same pixel area.
        const TBarRect expected = *BarRect(10, table, 593, 377, k);
        // Bars come in order of k, starting at the interval's lower bound.
        const TBarRect& bar = bars[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(std::tie(bar.left, bar.top, bar.right, bar.bottom),
                  std::tie(expected.left, expected.top, expected.right, expected.bottom))
            << k;
    }
    // k = 2 stands at x = 50 + 2 · 49 = 148.
    EXPECT_EQ(ChartToolTipText(chart, 593, 377, 148, 300, ','),
              "k = 2: P(X = 2) = 0,3020 · P(X ≤ 2) = 0,6778");
    // The same x with y = 10 lies above the value axis, so no bar is hit.
    EXPECT_EQ(ChartToolTipText(chart, 593, 377, 148, 10, ','), "") << "above the value axis";
    // x = 10 lies left of k = 0, which starts at x = 50.
    EXPECT_EQ(ChartToolTipText(chart, 593, 377, 10, 300, ','), "") << "left of the bars";
}
