#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "real6.h"

// x^n as exp(n × ln x), all in extended, narrowed to a six-byte real.
Real6 Potenz(Real6 x, std::int32_t n);

// The table of B(n, p): entry k holds P(X = k) for k = 0 to n; entries above n stay zero.
struct TVerteilung {
    static constexpr int kCapacity = 101;  // limits n to at most 100

    std::array<Real6, kCapacity> Verteilung{};
    Real6 MaxWert;  // the largest of entries 0 to n
};

// Fills the table by the recurrence P(k) = P(k − 1) × p(n − k + 1) / (k(1 − p)), starting
// from P(0) = (1 − p)^n. Requires 3 ≤ n ≤ 100 and 0.01 < p < 1.
TVerteilung BerechneVerteilung(std::int32_t n, Real6 p);

// The same chain for any n ≥ 0 and 0 ≤ p < 1, as long as the table of a question about n
// needs it: entries 0 to n, each as BerechneVerteilung forms it, the same bits for n ≤ 100.
// Nothing where the first entry (1 − p)^n lies below the normal extended range, from where
// the chain cannot start without losing digits in every entry.
std::optional<std::vector<Real6>> VerteilungsKette(std::int32_t n, Real6 p);
