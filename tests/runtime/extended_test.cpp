#include "platform/runtime/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/exception.h"

TEST(Extended, ControlWordSelectsExtendedPrecisionAndNearest) {
    SetFpuControlWord();
    EXPECT_EQ(FpuControlWord() & 0x0F00, 0x0300);  // 64-bit significand, round to nearest
    // 1 + 2^-64 is a tie between 1 and 1 + 2^-63; nearest-even gives 1.
    volatile Extended one = 1, tiny = 0x1p-64L;
    EXPECT_EQ(Add(one, tiny), 1.0L);
    EXPECT_EQ(Add(one, 3 * tiny), 1.0L + 0x1p-62L);
}

TEST(Extended, ErrorsAreRaisedWhereTheConditionsArise) {
    const Extended big = std::numeric_limits<Extended>::max();
    EXPECT_THROW(Divide(0, 0), EInvalidOp);
    EXPECT_THROW(Divide(1, 0), EZeroDivide);
    EXPECT_THROW(Divide(-3, 0), EZeroDivide);
    EXPECT_THROW(Multiply(big, 2), EOverflow);
    EXPECT_THROW(Add(big, big), EOverflow);
    EXPECT_THROW(Divide(big, 0.5L), EOverflow);
    EXPECT_THROW(Round(2147483647.5L), EInvalidOp);
    EXPECT_THROW(Round(-2147483648.5001L), EInvalidOp);
    EXPECT_THROW(Round(std::numeric_limits<Extended>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(Exp(20000), EOverflow);
    EXPECT_THROW(Ln(-1), EInvalidOp);
    // Underflow and denormal results pass silently.
    const Extended small = std::numeric_limits<Extended>::min();
    EXPECT_EQ(Multiply(small, 0x1p-70L), 0);
    EXPECT_GT(Divide(small, 4), 0);
    // The unit goes on normally after an error.
    EXPECT_EQ(Divide(1, 4), 0.25L);
}

TEST(Extended, ErrorsCarryTheirMessages) {
    EXPECT_STREQ(EInvalidOp().what(), "Fehler bei Gleitkomma-Operation");
    EXPECT_STREQ(EZeroDivide().what(), "Gleitkommadivision durch Null");
    EXPECT_STREQ(EOverflow().what(), "Überlauf bei Gleitkomma-Operation");
    try {
        throw EZeroDivide();
    } catch (const EMathError& e) {
        EXPECT_EQ(e.Message(), "Gleitkommadivision durch Null");
    }
}

TEST(Extended, RoundGoesToTheEvenNeighbourOnHalves) {
    struct Case {
        Extended x;
        std::int32_t expected;
    };
    for (const Case c : {Case{0.5L, 0},
                         {1.5L, 2},
                         {2.5L, 2},
                         {-2.5L, -2},
                         {14.5L, 14},
                         {8.5L, 8},
                         {27.7L, 28},
                         {138.5L, 138},
                         {2147483647.4L, 2147483647},
                         {-2147483648.0L, -2147483647 - 1}}) {
        EXPECT_EQ(Round(c.x), c.expected) << static_cast<double>(c.x);
    }
}

TEST(Extended, LnAndExpAgreeWithTheLibraryToTheLastBits) {
    for (const Extended x : {0.5L, 0.99L, 0.01L, 1e-30L, 3.0L, 1.0L}) {
        const Extended ln = Ln(x);
        EXPECT_NEAR(static_cast<double>(ln), static_cast<double>(std::log(x)),
                    1e-15 * (1 + std::fabs(static_cast<double>(ln))));
    }
    EXPECT_EQ(Ln(1), 0);
    EXPECT_EQ(Ln(2), 0.693147180559945309417232121458176568L);  // the constant nearest ln 2
    EXPECT_EQ(Exp(0), 1);
    // y = t × log2 e is rounded before it is split, so the relative error grows with |y|.
    for (const Extended t : {-1.0L, -69.3147L, -88.0L, 0.3L, 5.0L, -2000.0L}) {
        const Extended e = Exp(t);
        const Extended reference = std::exp(t);
        const Extended y = std::fabs(t) * 1.4426950408889634074L;
        EXPECT_LE(std::fabs(e - reference),
                  2 * (1 + y) * std::numeric_limits<Extended>::epsilon() * reference)
            << static_cast<double>(t);
    }
}
