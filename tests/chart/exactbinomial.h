#pragma once

#include <cstdint>

// B(n, a/b) in exact whole numbers: the weight of k is C(n, k)·a^k·(b − a)^(n − k) and the
// total b^n, so a probability is a quotient of two integers that 128 bits hold for
// b^n·100 < 2^127 (b = 10 up to n = 30, b = 2 up to n = 100).
struct TExactBinomial {
    __extension__ typedef __int128 Int;
    std::int32_t n;
    Int a;
    Int b;

    Int Total() const {
        Int t = 1;
        for (std::int32_t i = 0; i < n; ++i)
            t *= b;
        return t;
    }
    Int Weight(std::int32_t k) const {
        Int c = 1;  // C(n, k), built so that each step divides exactly
        for (std::int32_t i = 1; i <= k; ++i)
            c = c * (n - k + i) / i;
        Int w = c;
        for (std::int32_t i = 0; i < k; ++i)
            w *= a;
        for (std::int32_t i = 0; i < n - k; ++i)
            w *= b - a;
        return w;
    }
    Int Between(std::int32_t from, std::int32_t to) const {
        Int sum = 0;
        for (std::int32_t k = from; k <= to; ++k)
            sum += Weight(k);
        return sum;
    }
    double Probability(Int weight) const {
        return static_cast<double>(weight) / static_cast<double>(Total());
    }
    // Whether weight/Total() ≤ num/den, exactly.
    bool AtMost(Int weight, Int num, Int den) const { return weight * den <= num * Total(); }
};
