/*
 * Checks which n and which p are accepted as input: n from 3 to 100 inclusive, and p judged on the
 * value ExtendedToReal6 stores rather than on the decimal as typed.
 */
#include "chart/inputrange.h"

#include <gtest/gtest.h>

TEST(InputRange, NFrom3To100) {
    for (const std::int32_t n : {3, 10, 100})
        EXPECT_TRUE(IsNInRange(n)) << n;
    // Refused values include 2 and 101 just outside the range, and both 2147483647 and its
    // negative.
    for (const std::int32_t n : {2, 101, 0, -5, -1, -2147483647, 2147483647})
        EXPECT_FALSE(IsNInRange(n)) << n;
}

TEST(InputRange, PIsTestedAsStored) {
    EXPECT_EQ(kLowestP, 0.01_ext);  // the extended value nearest 0.01
    struct Case {
        Extended typed;
        bool accepted;
    };
    // The lower-edge cases bracket the cut after storage: 0.0099999999999981 is accepted and
    // 0.0099999999999980 is refused. The upper end is strict, so 1 itself is refused while 1 −
    // 2⁻⁴⁰ is accepted.
    for (const Case c : {Case{0.01_ext, true},  // stored as 0.0100000000000051
                         {0.0099999999999981_ext, true},
                         {0.0099999999999980_ext, false},
                         {0.0099_ext, false},
                         {0.5_ext, true},
                         {0.99_ext, true},
                         {1 - 0x1p-40_ext, true},
                         {1.0_ext, false},
                         {0.9999999999999_ext, false},  // stored as exactly 1
                         {0.0_ext, false},
                         {1e-40_ext, false},
                         {-0.5_ext, false},
                         {1.5_ext, false}}) {
        EXPECT_EQ(IsPInRange(ExtendedToReal6(c.typed)), c.accepted) << static_cast<double>(c.typed);
    }
}
