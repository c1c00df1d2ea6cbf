#include "export/jsonreport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

QJsonValue Number(Extended value) {
    return QJsonValue(static_cast<double>(value));
}

QJsonValue Bound(const std::optional<TRange>& range, bool upper) {
    if (!range)
        return QJsonValue(QJsonValue::Null);
    return QJsonValue(upper ? range->to : range->from);
}

}  // namespace

QByteArray EvaluationJson(const TEvaluation& e, const TEvaluationOptions& options) {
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
    for (std::int32_t k = 0; k <= e.n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        values.append(QJsonObject{{QStringLiteral("k"), k},
                                  {QStringLiteral("pdf"), Number(e.pmf[i])},
                                  {QStringLiteral("cdf"), Number(e.cdf[i])},
                                  {QStringLiteral("sf"), Number(e.sf[i])}});
    }
    report[QStringLiteral("values")] = values;

    QJsonArray sigma;
    for (const TSigmaInterval& interval : e.sigmaIntervals) {
        sigma.append(QJsonObject{{QStringLiteral("c"), Number(interval.c)},
                                 {QStringLiteral("from"), Bound(interval.range, false)},
                                 {QStringLiteral("to"), Bound(interval.range, true)},
                                 {QStringLiteral("probability"), Number(interval.probability)}});
    }
    report[QStringLiteral("sigma")] = sigma;

    if (options.from && options.to) {
        report[QStringLiteral("interval")] = QJsonObject{
            {QStringLiteral("from"), *options.from},
            {QStringLiteral("to"), *options.to},
            {QStringLiteral("probability"), Number(ProbabilityBetween(e, *options.from, *options.to))}};
    }

    const TRejectionRegion left = LeftSidedTest(e, options.alpha);
    const TRejectionRegion right = RightSidedTest(e, options.alpha);
    const TTwoSidedTest two = TwoSidedTest(e, options.alpha);
    report[QStringLiteral("tests")] = QJsonObject{
        {QStringLiteral("alpha"), Number(options.alpha)},
        {QStringLiteral("left"), QJsonObject{{QStringLiteral("to"), Bound(left.range, true)},
                                             {QStringLiteral("probability"), Number(left.probability)}}},
        {QStringLiteral("right"), QJsonObject{{QStringLiteral("from"), Bound(right.range, false)},
                                              {QStringLiteral("probability"), Number(right.probability)}}},
        {QStringLiteral("two_sided"), QJsonObject{{QStringLiteral("to"), Bound(two.left.range, true)},
                                                  {QStringLiteral("from"), Bound(two.right.range, false)},
                                                  {QStringLiteral("probability"), Number(two.probability)}}},
    };
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}
