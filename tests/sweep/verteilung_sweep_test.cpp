// Every n with a few thousand p against binomial probabilities computed independently:
// exact binomial coefficients times powers formed in binary128 arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/verteilung.h"

namespace {

__extension__ typedef __float128 Quad;
__extension__ typedef unsigned __int128 U128;

// Exact for the values the test compares (from 2^-2000 on): the significand times a power
// of two made of two exact double factors.
Quad ToQuad(Extended x) {
    if (x.Significand() == 0)
        return 0;
    const int biased = x.SignAndExponent() & 0x7FFF;
    const int k = (biased == 0 ? 1 : biased) - 16383 - 63;
    const Quad magnitude = static_cast<Quad>(x.Significand()) * static_cast<Quad>(std::ldexp(1.0, k / 2)) *
                           static_cast<Quad>(std::ldexp(1.0, k - k / 2));
    return (x.SignAndExponent() & 0x8000) != 0 ? -magnitude : magnitude;
}

std::vector<std::vector<U128>> BinomialCoefficients() {
    std::vector<std::vector<U128>> c(101);
    for (int n = 0; n <= 100; ++n) {
        c[n].assign(n + 1, 1);
        for (int k = 1; k < n; ++k)
            c[n][k] = c[n - 1][k - 1] + c[n - 1][k];
    }
    return c;
}

}  // namespace

TEST(BerechneVerteilungSweep, AgreesWithAnIndependentReferenceForEveryN) {
    const auto binom = BinomialCoefficients();

    // p over (0.01, 1) on a grid, plus the six-byte values next to both limits.
    std::vector<Real6> ps;
    constexpr int kSteps = 2500;
    for (int i = 0; i <= kSteps; ++i) {
        const Real6 p = ExtendedToReal6(0.01_ext + 0.99_ext * i / kSteps);
        if (p > 0.01_ext && p < 1.0_ext)
            ps.push_back(p);
    }
    ps.push_back(ExtendedToReal6(0.01_ext));                    // the smallest accepted value
    ps.push_back(Real6({0x7A, 0x72, 0x3D, 0x0A, 0xD7, 0x23}));  // the one above it
    ps.push_back(Real6({0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));  // the largest below 1
    ps.push_back(Real6({0x80, 0xFE, 0xFF, 0xFF, 0xFF, 0x7F}));

    std::vector<Quad> pk(101), qk(101);
    long tables = 0;
    for (int n = 3; n <= 100; ++n) {
        for (const Real6 p : ps) {
            const TVerteilung t = BerechneVerteilung(n, p);
            ++tables;

            const Quad pq = ToQuad(Real6ToExtended(p));
            const Quad qq = 1 - pq;  // exact: p has at most 40 significant bits
            pk[0] = qk[0] = 1;
            for (int k = 1; k <= n; ++k) {
                pk[k] = pk[k - 1] * pq;
                qk[k] = qk[k - 1] * qq;
            }

            Real6 largest = t.Verteilung[0];
            for (int k = 0; k <= n; ++k) {
                const Extended entry = Real6ToExtended(t.Verteilung[k]);
                ASSERT_GE(entry, 0) << n << " " << k;
                ASSERT_LE(entry, 1) << n << " " << k;
                if (t.Verteilung[k] > largest)
                    largest = t.Verteilung[k];
                const Quad reference = static_cast<Quad>(binom[n][k]) * pk[k] * qk[n - k];
                if (reference > ToQuad(1e-30_ext)) {
                    const double relative = static_cast<double>((ToQuad(entry) - reference) / reference);
                    ASSERT_LT(std::fabs(relative), 5e-10)
                        << "n=" << n << " p=" << static_cast<double>(Real6ToExtended(p)) << " k=" << k;
                }
            }
            ASSERT_EQ(t.MaxWert.bytes(), largest.bytes()) << n;
            ASSERT_GT(Real6ToExtended(t.MaxWert), 0) << n;
        }
    }
    RecordProperty("tables", static_cast<int>(tables));
}
