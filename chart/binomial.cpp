#include "binomial.h"

#include <algorithm>
#include <stdexcept>

#include "verteilung.h"

// The sums add at most 1001 entries between 0 and 1: no overflow and no invalid operand,
// so the plain operators do.

std::vector<Real6> BinomialEntries(std::int32_t n, Real6 p, bool* fromOtherEnd) {
    const Extended pe = Real6ToExtended(p);
    if (n < 0 || n > kMaxQuestionN || !(pe >= 0 && pe <= 1))
        throw std::invalid_argument("Binomial: n or p outside the range of a question");
    // p = 1 has no forward chain at all: ln 0 is a division by zero.
    std::optional<std::vector<Real6>> entries;
    if (pe < 1)
        entries = VerteilungsKette(n, p);
    const bool mirrored = !entries;
    if (mirrored) {
        // For p ≥ 1/2 the six-byte real 1 − p is exact: p is a multiple of 2^−40 there.
        entries = VerteilungsKette(n, ExtendedToReal6(1 - pe));
        std::reverse(entries->begin(), entries->end());
    }
    if (fromOtherEnd != nullptr)
        *fromOtherEnd = mirrored;
    return std::move(*entries);
}

TBinomial Binomial(std::int32_t n, Real6 p) {
    TBinomial b;
    const std::vector<Real6> entries = BinomialEntries(n, p, &b.fromOtherEnd);
    b.n = n;
    b.p = p;

    const auto size = static_cast<std::size_t>(n) + 1;
    b.pmf.resize(size);
    b.cdf.resize(size);
    b.sf.resize(size);
    Extended sum = 0;
    for (std::size_t k = 0; k < size; ++k) {
        b.pmf[k] = Real6ToExtended(entries[k]);
        sum += b.pmf[k];
        b.cdf[k] = sum;
    }
    sum = 0;
    for (std::size_t k = size; k-- > 0;) {
        sum += b.pmf[k];
        b.sf[k] = sum;
    }
    return b;
}

Extended ProbabilityBetween(const TBinomial& b, std::int32_t from, std::int32_t to) {
    if (from < 0 || to > b.n)
        throw std::invalid_argument("ProbabilityBetween: bounds outside 0 … n");
    Extended sum = 0;
    for (std::int32_t k = from; k <= to; ++k)
        sum += b.pmf[static_cast<std::size_t>(k)];
    return sum;
}
