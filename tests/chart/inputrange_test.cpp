#include "chart/inputrange.h"

#include <gtest/gtest.h>

TEST(InputRange, NFrom3To100) {
    for (const std::int32_t n : {3, 10, 100})
        EXPECT_TRUE(IsNInRange(n)) << n;
    for (const std::int32_t n : {2, 101, 0, -5, -1, -2147483647, 2147483647})
        EXPECT_FALSE(IsNInRange(n)) << n;
}

TEST(InputRange, PIsTestedAsStored) {
    EXPECT_EQ(kLowestP, 0.01L);  // the extended value nearest 0.01
    struct Case {
        Extended typed;
        bool accepted;
    };
    for (const Case c : {Case{0.01L, true},  // stored as 0.0100000000000051
                         {0.0099999999999981L, true},
                         {0.0099999999999980L, false},
                         {0.0099L, false},
                         {0.5L, true},
                         {0.99L, true},
                         {1 - 0x1p-40L, true},
                         {1.0L, false},
                         {0.9999999999999L, false},  // stored as exactly 1
                         {0.0L, false},
                         {1e-40L, false},
                         {-0.5L, false},
                         {1.5L, false}}) {
        EXPECT_EQ(IsPInRange(ExtendedToReal6(c.typed)), c.accepted) << static_cast<double>(c.typed);
    }
}
