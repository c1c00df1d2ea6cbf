/*
 * Builds the JSON report of an evaluation with Qt's JSON classes. EvaluationJson fills one object
 * from a computed TEvaluation, adds interval, marked, min_n and quantile only when their inputs
 * are given, and always computes the three tests at options.alpha, adding β and power when p1 is
 * set. A simulation, when passed, becomes its own object through SimulationObject, which writes
 * its per-side tests through AddTests. Extended values pass through Number and so reach the JSON
 * as doubles; missing bounds and missing answers become JSON null.
 */
#include "export/jsonreport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "chart/boardview.h"
#include "chart/hypothesis.h"
#include "chart/inverse.h"

namespace {

QJsonValue Number(Extended value) {
    // Narrows to double, the number type of QJsonValue, so any digits an Extended holds beyond a
    // double are dropped.
    return QJsonValue(static_cast<double>(value));
}

QJsonValue Bound(const std::optional<TRange>& range, bool upper) {
    // An absent range, such as an empty σ interval or a missing rejection region, gives null;
    // upper selects to, otherwise from.
    if (!range)
        return QJsonValue(QJsonValue::Null);
    return QJsonValue(upper ? range->to : range->from);
}

QJsonValue Count(std::uint64_t value) {
    // QJsonValue keeps the qint64 as a double, which is exact up to 2^53.
    return QJsonValue(static_cast<qint64>(value));  // at most 10^7 runs of 1000 trials
}

const char* SideKey(TTestSide side) {
    // kTwoSided, and any value the cases do not name, falls through to "two_sided".
    switch (side) {
        case TTestSide::kLeft:
            return "left";
        case TTestSide::kRight:
            return "right";
        case TTestSide::kTwoSided:
            break;
    }
    return "two_sided";
}

void AddTests(QJsonObject& object, const std::vector<TSimulatedTest>& tests) {
    // Each test becomes an object keyed by its side, so two tests of one side leave only the last.
    // Its expected value is labelled alpha when underNull is set and power otherwise.
    for (const TSimulatedTest& t : tests)
        object[QString::fromLatin1(SideKey(t.side))] = QJsonObject{
            {QStringLiteral("rejected"), Count(t.share.rejected)},
            {QStringLiteral("share"), Number(t.share.share)},
            {t.underNull ? QStringLiteral("alpha") : QStringLiteral("power"), Number(t.expected)}};
}

QJsonObject SimulationObject(const TSimulationReport& report) {
    // runs must not be null. summary.relative is indexed by the same k as the counts, so it needs
    // at least as many entries.
    const TSimulation& runs = *report.runs;
    QJsonArray counts;
    QJsonArray relative;
    for (std::size_t k = 0; k < runs.counts().size(); ++k) {
        counts.append(Count(runs.counts()[k]));
        relative.append(Number(report.summary.relative[k]));
    }
    QJsonObject simulation{{QStringLiteral("seed"), QString::number(runs.seed())},
                           {QStringLiteral("runs"), Count(static_cast<std::uint64_t>(runs.runs()))},
                           {QStringLiteral("counts"), counts},
                           {QStringLiteral("relative"), relative},
                           {QStringLiteral("mean"), Number(report.summary.mean)},
                           {QStringLiteral("sd"), Number(report.summary.sd)},
                           {QStringLiteral("max_deviation"), Number(report.summary.maxDeviation)},
                           {QStringLiteral("max_deviation_k"), report.summary.maxDeviationAt},
                           {QStringLiteral("hits"), Count(runs.hits())},
                           {QStringLiteral("trials"), Count(runs.trials())}};
    // An empty vector leaves the tests key out.
    if (!report.tests.empty()) {
        QJsonObject tests;
        AddTests(tests, report.tests);
        simulation[QStringLiteral("tests")] = tests;
    }
    // Runs under p1 add their own p, hits and trials, and their per-side tests go into the same
    // object.
    if (report.runsUnderP1) {
        QJsonObject p1{{QStringLiteral("p"), Number(Real6ToExtended(report.runsUnderP1->p()))},
                       {QStringLiteral("hits"), Count(report.runsUnderP1->hits())},
                       {QStringLiteral("trials"), Count(report.runsUnderP1->trials())}};
        AddTests(p1, report.testsUnderP1);
        simulation[QStringLiteral("p1")] = p1;
    }
    return simulation;
}

}  // namespace

QByteArray EvaluationJson(const TEvaluation& e, const TEvaluationOptions& options,
                          const std::vector<TRange>& marked, const TSimulationReport* simulation) {
    QJsonObject report;
    report[QStringLiteral("n")] = e.n;
    report[QStringLiteral("p")] = Number(Real6ToExtended(e.p));
    report[QStringLiteral("mean")] = Number(e.mu);
    report[QStringLiteral("sd")] = Number(e.sigma);
    report[QStringLiteral("laplace")] = e.laplace;

    QJsonArray modes;
    for (const std::int32_t k : e.Modes())
        modes.append(k);
    report[QStringLiteral("modes")] = modes;

    QJsonArray values;
    // k runs from 0 to n inclusive, so pmf, cdf and sf each need n + 1 entries; the pmf is written
    // under the key "pdf".
    for (std::int32_t k = 0; k <= e.n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        values.append(QJsonObject{{QStringLiteral("k"), k},
                                  {QStringLiteral("pdf"), Number(e.pmf[i])},
                                  {QStringLiteral("cdf"), Number(e.cdf[i])},
                                  {QStringLiteral("sf"), Number(e.sf[i])}});
    }
    report[QStringLiteral("values")] = values;

    QJsonArray sigma;
    // from and to come from the same optional range, so they are both null or both numbers.
    for (const TSigmaInterval& interval : e.sigmaIntervals) {
        sigma.append(QJsonObject{{QStringLiteral("c"), Number(interval.c)},
                                 {QStringLiteral("from"), Bound(interval.range, false)},
                                 {QStringLiteral("to"), Bound(interval.range, true)},
                                 {QStringLiteral("probability"), Number(interval.probability)}});
    }
    report[QStringLiteral("sigma")] = sigma;

    // Once CheckEvaluationOptions has passed, these are both present or both absent; the
    // probability comes from the evaluation, not from the marked ranges.
    if (options.from && options.to) {
        report[QStringLiteral("interval")] = QJsonObject{
            {QStringLiteral("from"), *options.from},
            {QStringLiteral("to"), *options.to},
            {QStringLiteral("probability"), Number(ProbabilityBetween(e, *options.from, *options.to))}};
    }

    // The marked ranges come from the caller rather than from options, so an empty vector leaves
    // the key out.
    if (!marked.empty()) {
        const TMarkedApproximation a = ApproximateMarked(e, marked);
        QJsonArray parts;
        for (const TIntervalApproximation& part : a.parts)
            parts.append(QJsonObject{{QStringLiteral("from"), part.range.from},
                                     {QStringLiteral("to"), part.range.to},
                                     {QStringLiteral("probability"), Number(part.exact)},
                                     {QStringLiteral("with_correction"), part.withCorrection},
                                     {QStringLiteral("without_correction"), part.withoutCorrection}});
        report[QStringLiteral("marked")] =
            QJsonObject{{QStringLiteral("parts"), parts},
                        {QStringLiteral("probability"), Number(a.exact)},
                        {QStringLiteral("with_correction"), a.withCorrection},
                        {QStringLiteral("without_correction"), a.withoutCorrection}};
    }

    // All three tests use options.alpha, which keeps its default when --alpha was not given, so
    // tests appears in every report.
    const TRejectionRegion left = LeftSidedTest(e, options.alpha);
    const TRejectionRegion right = RightSidedTest(e, options.alpha);
    const TTwoSidedTest two = TwoSidedTest(e, options.alpha);
    QJsonObject leftTest{{QStringLiteral("to"), Bound(left.range, true)},
                         {QStringLiteral("probability"), Number(left.probability)}};
    QJsonObject rightTest{{QStringLiteral("from"), Bound(right.range, false)},
                          {QStringLiteral("probability"), Number(right.probability)}};
    // The two-sided object takes to from its left region and from from its right region.
    QJsonObject twoSidedTest{{QStringLiteral("to"), Bound(two.left.range, true)},
                             {QStringLiteral("from"), Bound(two.right.range, false)},
                             {QStringLiteral("probability"), Number(two.probability)}};
    // β and power are written into the three objects before tests copies them below; building
    // tests any earlier would leave these keys out, since QJsonObject is a value type.
    if (options.p1) {
        // β on the acceptance region of each test: its regions are those above, formed from the
        // same sums of the same table.
        const TBinomial null = Binomial(e.n, e.p);
        const TBinomial alternative = Binomial(e.n, *options.p1);
        // The structured binding copies each pair, but test is a pointer, so the writes reach
        // leftTest, rightTest and twoSidedTest themselves.
        for (auto [side, test] :
             {std::pair{TTestSide::kLeft, &leftTest}, std::pair{TTestSide::kRight, &rightTest},
              std::pair{TTestSide::kTwoSided, &twoSidedTest}}) {
            const TSecondKind second =
                ErrorOfSecondKind(HypothesisTest(null, side, options.alpha), alternative);
            (*test)[QStringLiteral("beta")] = Number(second.beta);
            (*test)[QStringLiteral("power")] = Number(second.power);
        }
    }
    QJsonObject tests{{QStringLiteral("alpha"), Number(options.alpha)},
                      {QStringLiteral("left"), leftTest},
                      {QStringLiteral("right"), rightTest},
                      {QStringLiteral("two_sided"), twoSidedTest}};
    // Written as the stored Real6 read back, the value the β figures were computed with.
    if (options.p1)
        tests[QStringLiteral("p1")] = Number(Real6ToExtended(*options.p1));
    report[QStringLiteral("tests")] = tests;

    if (options.atLeast && options.probability) {
        // Uses the stored e.p with k and q from the options. Without an answer, n, probability and
        // previous are null; previous is also null when the answer has none.
        const auto answer =
            SmallestN(TCondition::kAtLeastReaches, *options.atLeast, e.p, *options.probability);
        report[QStringLiteral("min_n")] = QJsonObject{
            {QStringLiteral("k"), *options.atLeast},
            {QStringLiteral("q"), Number(*options.probability)},
            {QStringLiteral("n"), answer ? QJsonValue(answer->value) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("probability"),
             answer ? Number(answer->probability) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("previous"),
             answer && answer->previous ? Number(*answer->previous) : QJsonValue(QJsonValue::Null)}};
    }
    if (options.quantile) {
        // The smallest k with P(X ≤ k) ≥ q for this n and p. Its fields become null where there is
        // no answer, and previous also where the answer has no previous value.
        const auto answer = SmallestKWithCdfAtLeast(e.n, e.p, *options.quantile);
        report[QStringLiteral("quantile")] = QJsonObject{
            {QStringLiteral("q"), Number(*options.quantile)},
            {QStringLiteral("k"), answer ? QJsonValue(answer->value) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("cdf"), answer ? Number(answer->probability) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("previous"),
             answer && answer->previous ? Number(*answer->previous) : QJsonValue(QJsonValue::Null)}};
    }
    // Only when the caller passes a report, whose runs must then be set.
    if (simulation)
        report[QStringLiteral("simulation")] = SimulationObject(*simulation);
    // QJsonObject keeps its keys sorted, so the text lists them alphabetically rather than in the
    // order they were inserted.
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}
