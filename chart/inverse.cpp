#include "inverse.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "exacttail.h"
#include "hypothesis.h"

namespace {

void CheckThreshold(Extended q) {
    if (!IsThresholdInRange(q))
        throw std::invalid_argument("threshold outside 0 < q < 1");
}

void CheckP(Real6 p) {
    const Extended pe = Real6ToExtended(p);
    if (!(pe >= 0 && pe <= 1))
        throw std::invalid_argument("p outside 0 … 1");
}

// The tail in double precision, a first guess for the searches only: the table from its more
// likely end (whose first entry, at least 2^−1000, is a normal double), summed in any order.
double GuessTail(std::int32_t n, double p, TCondition condition, std::int32_t k) {
    if (condition == TCondition::kAtLeastReaches ? k > n : k >= n)
        return condition == TCondition::kAtLeastReaches ? 0 : 1;
    const bool fromTop = p > 0.5;
    const double q = 1 - p;
    double entry = std::pow(fromTop ? p : q, n);
    double tail = 0;
    for (std::int32_t step = 0; step <= n; ++step) {
        const std::int32_t i = fromTop ? n - step : step;
        if (condition == TCondition::kAtLeastReaches ? i >= k : i <= k)
            tail += entry;
        // To the entry of i + 1 (from the bottom) or of i − 1 (from the top).
        entry *= fromTop ? (i * q) / ((n - i + 1) * p) : ((n - i) * p) / ((i + 1) * q);
    }
    return tail;
}

// The first value in [from, to] at which holds(value) is true. The conditions asked for move
// one way only as the value grows, so the first value that holds ends a run of values that
// fail. The search starts at a guess and widens its step from there until it has a value
// that holds and one that fails, then halves between them: with a good guess the table is
// formed twice, at the answer and below it. The tails it formed, and whether the condition
// holds there, are kept in seen.
struct TPoint {
    Extended tail = 0;   // the table's, as shown beside q (ShownAgainst)
    bool holds = false;  // for the exact tail
};

TPoint PointOf(const TBinomial& b, const TTailJudge& judge, TCondition condition, std::int32_t k,
               const TThreshold& q) {
    const std::strong_ordering order = TailOrder(b, judge, condition, k, q);
    return TPoint{ShownAgainst(TailOf(b, condition, k), order, q), Meets(condition, order)};
}
template <class Point>
std::optional<std::int64_t> FirstThatHolds(std::int64_t from, std::int64_t to, std::int64_t guess,
                                           Point point, std::map<std::int64_t, TPoint>& seen) {
    auto holdsAt = [&](std::int64_t value) {
        auto found = seen.find(value);
        if (found == seen.end())
            found = seen.emplace(value, point(value)).first;
        return found->second.holds;
    };
    guess = std::clamp(guess, from, to);
    std::int64_t low = from;  // below low all fail, or low is the range's start
    std::int64_t high = to;   // high holds, once checked
    if (holdsAt(guess)) {
        high = guess;
        for (std::int64_t step = 1; high > from;) {
            const std::int64_t probe = std::max(from, high - step);
            if (!holdsAt(probe)) {
                low = probe + 1;
                break;
            }
            high = probe;
            step *= 2;
        }
    } else {
        low = guess + 1;
        bool found = false;
        for (std::int64_t step = 1; low <= to; step *= 2) {
            const std::int64_t probe = std::min(to, low + step - 1);
            if (holdsAt(probe)) {
                high = probe;
                found = true;
                break;
            }
            low = probe + 1;
        }
        if (!found)
            return std::nullopt;
    }
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (holdsAt(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return high;
}

}  // namespace

Extended TailOf(const TBinomial& b, TCondition condition, std::int32_t k) {
    if (k < 0)
        throw std::invalid_argument("TailOf: k below 0");
    const auto index = static_cast<std::size_t>(k);
    if (condition == TCondition::kAtLeastReaches)
        return k > b.n ? Extended(0) : b.sf[index];
    return k >= b.n ? b.cdf.back() : b.cdf[index];
}

bool Meets(TCondition condition, Extended tail, Extended q) {
    return condition == TCondition::kAtLeastReaches ? tail >= q : tail <= q;
}

bool Meets(TCondition condition, std::strong_ordering tailAgainstQ) {
    return condition == TCondition::kAtLeastReaches ? tailAgainstQ >= 0 : tailAgainstQ <= 0;
}

std::strong_ordering TailOrder(const TBinomial& b, const TTailJudge& judge, TCondition condition,
                               std::int32_t k, const TThreshold& q) {
    if (k < 0)
        throw std::invalid_argument("TailOrder: k below 0");
    const Extended tail = TailOf(b, condition, k);
    if (condition == TCondition::kAtLeastReaches)
        return k > b.n ? std::strong_ordering::less : judge.AtLeastOrder(k, tail, q);  // 0 < q
    return judge.AtMostOrder(std::min(k, b.n), tail, q);
}

std::optional<TWholeAnswer> SmallestN(TCondition condition, std::int32_t k, Real6 p, Extended q) {
    if (k < 0)
        throw std::invalid_argument("SmallestN: k below 0");
    CheckP(p);
    CheckThreshold(q);
    const auto pd = static_cast<double>(Real6ToExtended(p));
    const auto qd = static_cast<double>(q);
    const TDecimal typedP = TypedDecimalOf(p);
    const TThreshold threshold = ThresholdOf(q);
    // The guess: the first n whose tail in double meets q, halving over 1 … 1000.
    std::int64_t low = 1;
    std::int64_t high = kMaxQuestionN;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        const double tail = GuessTail(static_cast<std::int32_t>(middle), pd, condition, k);
        if (condition == TCondition::kAtLeastReaches ? tail >= qd : tail <= qd)
            high = middle;
        else
            low = middle + 1;
    }
    auto pointAt = [&](std::int64_t n) {
        const auto trials = static_cast<std::int32_t>(n);
        return PointOf(Binomial(trials, p), TTailJudge(trials, typedP), condition, k, threshold);
    };
    std::map<std::int64_t, TPoint> seen;
    const auto n = FirstThatHolds(1, kMaxQuestionN, low, pointAt, seen);
    if (!n)
        return std::nullopt;
    TWholeAnswer answer;
    answer.value = static_cast<std::int32_t>(*n);
    answer.probability = seen.at(*n).tail;
    if (*n > 1)
        answer.previous = seen.at(*n - 1).tail;
    return answer;
}

namespace {

// The first k in [0, n] at which holds(k), on a run of k that fail and then hold; none where
// it holds nowhere.
template <class Holds>
std::optional<std::int32_t> FirstK(std::int32_t n, Holds holds) {
    std::int32_t low = 0;
    std::int32_t high = n + 1;
    while (low < high) {
        const std::int32_t middle = low + (high - low) / 2;
        if (holds(middle))
            high = middle;
        else
            low = middle + 1;
    }
    if (low > n)
        return std::nullopt;
    return low;
}

}  // namespace

std::optional<TWholeAnswer> SmallestKWithCdfAtLeast(std::int32_t n, Real6 p, Extended q) {
    if (!IsQuestionNInRange(n))
        throw std::invalid_argument("SmallestKWithCdfAtLeast: n outside 1 … 1000");
    CheckP(p);
    CheckThreshold(q);
    const TBinomial b = Binomial(n, p);
    const TTailJudge judge(n, TypedDecimalOf(p));
    const TThreshold threshold = ThresholdOf(q);
    // P(X ≤ k) grows with k.
    const auto k = FirstK(n, [&](std::int32_t i) {
        return judge.AtMostOrder(i, b.cdf[static_cast<std::size_t>(i)], threshold) >= 0;
    });
    if (!k)
        return std::nullopt;
    const auto shown = [&](std::int32_t i) {
        const Extended cdf = b.cdf[static_cast<std::size_t>(i)];
        return ShownAgainst(cdf, judge.AtMostOrder(i, cdf, threshold), threshold);
    };
    TWholeAnswer answer{*k, shown(*k), std::nullopt};
    if (*k > 0)
        answer.previous = shown(*k - 1);
    return answer;
}

std::optional<TWholeAnswer> LargestKWithSfAtLeast(std::int32_t n, Real6 p, Extended q) {
    if (!IsQuestionNInRange(n))
        throw std::invalid_argument("LargestKWithSfAtLeast: n outside 1 … 1000");
    CheckP(p);
    CheckThreshold(q);
    const TBinomial b = Binomial(n, p);
    const TTailJudge judge(n, TypedDecimalOf(p));
    const TThreshold threshold = ThresholdOf(q);
    // P(X ≥ k) falls as k grows; counted from the top, step j looks at k = n − j.
    const auto j = FirstK(n, [&](std::int32_t i) {
        return judge.AtLeastOrder(n - i, b.sf[static_cast<std::size_t>(n - i)], threshold) >= 0;
    });
    if (!j)
        return std::nullopt;
    const std::int32_t k = n - *j;
    const auto shown = [&](std::int32_t i) {
        const Extended sf = b.sf[static_cast<std::size_t>(i)];
        return ShownAgainst(sf, judge.AtLeastOrder(i, sf, threshold), threshold);
    };
    TWholeAnswer answer{k, shown(k), std::nullopt};
    if (k < n)
        answer.previous = shown(k + 1);
    return answer;
}

std::optional<TPAnswer> PForCondition(TCondition condition, std::int32_t n, std::int32_t k, Extended q,
                                      std::int32_t decimals) {
    if (!IsQuestionNInRange(n) || k < 0 || k > n)
        throw std::invalid_argument("PForCondition: n or k outside the range");
    CheckThreshold(q);
    if (decimals < 1 || decimals > kMaxPDecimals)
        throw std::invalid_argument("PForCondition: decimals outside 1 … 6");
    std::int64_t one = 1;
    for (std::int32_t i = 0; i < decimals; ++i)
        one *= 10;
    const TThreshold threshold = ThresholdOf(q);
    // The guess: the first decimal whose tail in double meets q.
    const auto qd = static_cast<double>(q);
    std::int64_t low = 0;
    std::int64_t high = one;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        const double tail =
            GuessTail(n, static_cast<double>(middle) / static_cast<double>(one), condition, k);
        if (condition == TCondition::kAtLeastReaches ? tail >= qd : tail <= qd)
            high = middle;
        else
            low = middle + 1;
    }
    auto pointAt = [&](std::int64_t numerator) {
        const TBinomial b = Binomial(n, StoredDecimal(numerator, decimals));
        const TDecimal typedP =
            *ReadDecimal(std::to_string(numerator) + "e-" + std::to_string(decimals), '.');
        return TPoint{TailOf(b, condition, k),
                      Meets(condition, TailOrder(b, TTailJudge(n, typedP), condition, k, threshold))};
    };
    std::map<std::int64_t, TPoint> seen;
    const auto numerator = FirstThatHolds(0, one, low, pointAt, seen);
    if (!numerator)
        return std::nullopt;
    TPAnswer answer;
    answer.numerator = *numerator;
    answer.decimals = decimals;
    answer.p = StoredDecimal(*numerator, decimals);
    answer.probability = seen.at(*numerator).tail;
    if (*numerator > 0)
        answer.previous = seen.at(*numerator - 1).tail;
    return answer;
}
