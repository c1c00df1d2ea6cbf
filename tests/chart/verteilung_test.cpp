/*
 * Checks BerechneVerteilung, which builds the six-byte binomial table, and its power helper
 * Potenz, against exact byte patterns and against figures given to 13 significant digits. Each p
 * first goes through Stored, so every table is built from the same six-byte narrowing the program
 * applies. Exact cases compare bytes or extended values, and the others go through Value into
 * double and ExpectFigure's relative tolerance. ArgMax finds the peak of a table, and MaxWert is
 * checked against the entry at that peak.
 */
#include "chart/verteilung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Builds a six-byte value from its bytes in the order given, so that expected results can be
// written as the exact patterns the code must produce.
Real6 R(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
        std::uint8_t b5) {
    return Real6({b0, b1, b2, b3, b4, b5});
}

// p as the draw command stores it: the extended value nearest to the typed decimal,
// narrowed to six bytes.
Real6 Stored(Extended typed) {
    return ExtendedToReal6(typed);
}

// Widens to extended first and then to double, so every figure comparison runs in double
// precision.
double Value(Real6 r) {
    return static_cast<double>(Real6ToExtended(r));
}

// Compares with a figure given to 13 significant digits.
void ExpectFigure(Real6 actual, double figure, const std::string& what) {
    // The tolerance is relative, 1e-12 of the figure: for 0.02940300000060 it allows about
    // 2.9e-14, and a figure of zero would demand an exact zero.
    EXPECT_NEAR(Value(actual), figure, std::fabs(figure) * 1e-12) << what;
}

int ArgMax(const TVerteilung& t, int n) {
    // The strict comparison keeps the lowest k among equal maxima, so a tie never moves the result
    // to a later entry.
    int best = 0;
    for (int k = 1; k <= n; ++k)
        if (t.Verteilung[k] > t.Verteilung[best])
            best = k;
    return best;
}

}  // namespace

TEST(Potenz, IsExpOfNTimesLn) {
    // The powers of the stored 0.5 with exponents 10 and 100 must come out as exact byte patterns,
    // not merely near them.
    EXPECT_EQ(Potenz(Stored(0.5_ext), 10).bytes(), R(0x77, 0, 0, 0, 0, 0).bytes());
    EXPECT_EQ(Potenz(Stored(0.5_ext), 100).bytes(), R(0x1D, 0, 0, 0, 0, 0).bytes());
    // The base is given as raw bytes, so this result does not depend on how a typed decimal is
    // narrowed. The same expected bytes come back as the k = 0 entry of B(100; 0.01).
    EXPECT_EQ(Potenz(R(0x80, 0x0A, 0xD7, 0xA3, 0x70, 0x7D), 100).bytes(),
              R(0x7F, 0x06, 0x4E, 0x97, 0x68, 0x3B).bytes());
    EXPECT_TRUE(Potenz(Stored(0.4_ext), 100).IsZero());  // below 2^-128
}

TEST(BerechneVerteilung, DyadicTablesAreExact) {
    const TVerteilung t = BerechneVerteilung(10, Stored(0.5_ext));
    const int binom[] = {1, 10, 45, 120, 210, 252, 210, 120, 45, 10, 1};
    // With p = 0.5 every entry is C(n, k) / 2^n, so the extended values must match exactly: for k
    // = 5 that is 252 / 1024.
    for (int k = 0; k <= 10; ++k)
        EXPECT_EQ(Real6ToExtended(t.Verteilung[k]), binom[k] / 1024.0_ext) << k;
    EXPECT_EQ(t.MaxWert.bytes(), R(0x7E, 0, 0, 0, 0, 0x7C).bytes());
    EXPECT_EQ(t.Verteilung[0].bytes(), R(0x77, 0, 0, 0, 0, 0).bytes());
    // Entries past n, up to kCapacity, must stay zero, so a table carries nothing beyond its n.
    for (int k = 11; k < TVerteilung::kCapacity; ++k)
        EXPECT_TRUE(t.Verteilung[k].IsZero()) << k;

    const TVerteilung t3 = BerechneVerteilung(3, Stored(0.5_ext));
    const Extended expected3[] = {0.125_ext, 0.375_ext, 0.375_ext, 0.125_ext};
    for (int k = 0; k <= 3; ++k)
        EXPECT_EQ(Real6ToExtended(t3.Verteilung[k]), expected3[k]);
    // For n = 3 the two middle entries tie at 3/8 = 0.375, and MaxWert takes that value.
    EXPECT_EQ(Real6ToExtended(t3.MaxWert), 0.375_ext);
}

TEST(BerechneVerteilung, MatchesTheWorkedTables) {
    {
        const TVerteilung t = BerechneVerteilung(3, Stored(0.99_ext));
        EXPECT_EQ(t.Verteilung[0].bytes(), R(0x6D, 0xD5, 0x05, 0xBD, 0x37, 0x06).bytes());
        ExpectFigure(t.Verteilung[1], 2.970000000126e-4, "n=3 p=0.99 k=1");
        ExpectFigure(t.Verteilung[2], 0.02940300000060, "n=3 p=0.99 k=2");
        EXPECT_EQ(t.Verteilung[3].bytes(), R(0x80, 0x56, 0xE8, 0x83, 0x65, 0x78).bytes());
        // For p = 0.99 the largest entry is at k = n = 3, and MaxWert must be exactly its bytes.
        EXPECT_EQ(t.MaxWert.bytes(), t.Verteilung[3].bytes());
    }
    {
        // Potenz gets 1 - p narrowed to six bytes, not the exact difference.
        const TVerteilung t = BerechneVerteilung(100, Stored(0.01_ext));
        EXPECT_EQ(t.Verteilung[0].bytes(), R(0x7F, 0x06, 0x4E, 0x97, 0x68, 0x3B).bytes());
        ExpectFigure(t.Verteilung[1], 0.3697296376417, "n=100 p=0.01 k=1");
        ExpectFigure(t.Verteilung[2], 0.1848648188209, "k=2");
        ExpectFigure(t.Verteilung[3], 0.06099916580627, "k=3");
        ExpectFigure(t.Verteilung[32], 7.220499385080e-39, "k=32");
        // The entry at k = 32, about 7.2e-39, is still kept, while every entry from 33 to 100 must
        // read as zero.
        for (int k = 33; k <= 100; ++k)
            EXPECT_TRUE(t.Verteilung[k].IsZero()) << k;
        // The peak is at k = 1, and MaxWert must be that entry's bytes.
        EXPECT_EQ(t.MaxWert.bytes(), t.Verteilung[1].bytes());
    }
    {
        const TVerteilung t = BerechneVerteilung(100, Stored(0.5_ext));
        EXPECT_EQ(t.Verteilung[0].bytes(), R(0x1D, 0, 0, 0, 0, 0).bytes());
        EXPECT_EQ(t.Verteilung[100].bytes(), R(0x1C, 0xFC, 0xFF, 0xFF, 0xFF, 0x7F).bytes());
        ExpectFigure(t.Verteilung[49], 0.07802866410498, "k=49");
        ExpectFigure(t.Verteilung[51], 0.07802866410498, "k=51");
        EXPECT_EQ(t.MaxWert.bytes(), R(0x7D, 0x87, 0x9D, 0xAE, 0xFF, 0x22).bytes());
        // Entries 49 and 51 agree, and ArgMax must still find the single peak at 50.
        EXPECT_EQ(ArgMax(t, 100), 50);
    }
    {
        const TVerteilung t = BerechneVerteilung(100, Stored(0.02_ext));
        ExpectFigure(t.Verteilung[0], 0.1326195558888, "k=0");
        ExpectFigure(t.Verteilung[1], 0.2706521548753, "k=1");
        ExpectFigure(t.Verteilung[2], 0.2734139115578, "k=2");
        ExpectFigure(t.Verteilung[3], 0.1822759410386, "k=3");
        ExpectFigure(t.Verteilung[38], 4.453929507620e-38, "k=38");
        EXPECT_TRUE(t.Verteilung[39].IsZero());
        // k = 2 (0.27341) narrowly beats k = 1 (0.27065), so MaxWert must be the k = 2 entry.
        EXPECT_EQ(t.MaxWert.bytes(), t.Verteilung[2].bytes());
    }
    {
        const TVerteilung t = BerechneVerteilung(100, Stored(0.58_ext));
        EXPECT_EQ(t.Verteilung[0].bytes(), R(0x03, 0xD2, 0xA4, 0xD9, 0x19, 0x66).bytes());
        ExpectFigure(t.MaxWert, 0.08062090620217, "MaxWert");
        // The peak lies at k = 58, which equals n · p; it is checked through ArgMax rather than
        // through bytes.
        EXPECT_EQ(ArgMax(t, 100), 58);
    }
}

// Where (1 - p)^n lies below the six-byte range, the head of the table is carried in
// extended until it reaches the range, so the chart still shows B(n, p).
TEST(BerechneVerteilung, AnUnderflowingHeadStillGivesTheDistribution) {
    // Each case gives the expected peak k and MaxWert, and a maxWert of 0 means only the peak is
    // checked.
    struct Case {
        int n;
        Extended p;
        int peak;
        double maxWert;
    };
    for (const Case c : {Case{100, 0.6_ext, 60, 0.0812191449963},
                         {100, 0.7_ext, 70, 0.0867838647537},
                         {20, 0.99_ext, 20, 0.817906937592},
                         {100, 0.5883_ext, 59, 0.0}}) {
        const TVerteilung t = BerechneVerteilung(c.n, Stored(c.p));
        // The k = 0 entry itself stays zero, yet MaxWert must be positive and the peak must sit at
        // its expected k.
        EXPECT_TRUE(t.Verteilung[0].IsZero()) << c.n << " " << static_cast<double>(c.p);
        EXPECT_GT(Value(t.MaxWert), 0.0);
        EXPECT_EQ(ArgMax(t, c.n), c.peak) << c.n << " " << static_cast<double>(c.p);
        if (c.maxWert > 0) {
            // The relative tolerance is 1e-11, ten times wider than ExpectFigure's.
            EXPECT_NEAR(Value(t.MaxWert), c.maxWert, c.maxWert * 1e-11);
        }
    }
}
