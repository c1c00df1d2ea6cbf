#include "verteilung.h"

#include "real6product.h"

namespace {

// x^n before it is narrowed.
Extended PotenzExtended(Real6 x, std::int32_t n) {
    return Exp(Multiply(static_cast<Extended>(n), Ln(Real6ToExtended(x))));
}

// P(k)/P(k − 1) = p(n − k + 1) / (k(1 − p)), in this order: the quotient of the
// integers, times p, divided by 1 − p (q, formed once: every k divides by the same
// rounded value), each rounded to 64 bits.
// The operations are not checked one by one, which would cost more than the operations
// themselves. k ≥ 1 and p is finite, so an invalid operation, a division by zero or an
// overflow in them always leaves a result that is not finite; only then does
// CheckedRatio repeat them, checked, to raise the error where it arose.
inline Extended Ratio(std::int32_t n, std::int32_t k, Extended p, Extended q) {
    const Extended u = static_cast<Extended>(n - k + 1) / static_cast<Extended>(k);
    const Extended v = p * u;
    return v / q;
}

Extended CheckedRatio(std::int32_t n, std::int32_t k, Extended p) {
    const Extended u = Divide(static_cast<Extended>(n - k + 1), static_cast<Extended>(k));
    const Extended v = Multiply(p, u);
    return Divide(v, Subtract(1, p));
}

}  // namespace

Real6 Potenz(Real6 x, std::int32_t n) {
    return ExtendedToReal6(PotenzExtended(x, n));
}

namespace {

// The chain of entries 0 to n into entries[0 … n], with ratio[1 … n] as room for the
// ratios; returns the largest entry, and the first entry before narrowing in head.
Real6 FillChain(std::int32_t n, Real6 p, Real6* entries, Extended* ratio, Extended& head) {
    const Extended pe = Real6ToExtended(p);

    // Potenz takes a six-byte real, so (1 − p) is narrowed before the power is taken.
    const Real6 x = ExtendedToReal6(Subtract(1, pe));

    // Where (1 − p)^n lies below the six-byte range the leading entries narrow to zero, and
    // a recurrence on narrowed values would stay at zero for the whole table. So the
    // recurrence starts on the extended value of the power and stays in extended until an
    // entry narrows to a non-zero value; from there on it works on the narrowed entries.
    head = PotenzExtended(x, n);
    Extended running = head;
    entries[0] = ExtendedToReal6(running);
    bool inExtended = entries[0].IsZero();

    // The ratios P(k)/P(k − 1) do not depend on the entries, so they are formed first.
    const Extended q = 1 - pe;
    for (std::int32_t k = 1; k <= n; ++k)
        ratio[k] = Ratio(n, k, pe, q);

    // Each entry is the previous, narrowed entry times its ratio, rounded to 64 bits and
    // narrowed again.
    Real6 previous = entries[0];
    Real6 maxWert = previous;
    std::int64_t maxKey = maxWert.OrderKey();  // kept, not formed anew for every entry
    for (std::int32_t k = 1; k <= n; ++k) {
        // Read back only here, long after the ratio was stored, its bits come from the
        // cache rather than from a store still in flight.
        const TExtendedFactor w(ratio[k]);
        if (!w.IsFinite()) [[unlikely]]
            CheckedRatio(n, k, pe);  // raises the error that made it so

        Real6 entry;
        if (inExtended) {
            running = Multiply(running, ratio[k]);
            entry = ExtendedToReal6(running);
            inExtended = entry.IsZero();
        } else {
            entry = MultiplyToReal6(previous, w);
        }
        entries[k] = entry;
        if (entry.OrderKey() > maxKey) {  // an equal entry does not replace it
            maxWert = entry;
            maxKey = entry.OrderKey();
        }
        previous = entry;
    }
    return maxWert;
}

}  // namespace

TVerteilung BerechneVerteilung(std::int32_t n, Real6 p) {
    TVerteilung t;
    std::array<Extended, TVerteilung::kCapacity> ratio;
    Extended head;
    t.MaxWert = FillChain(n, p, t.Verteilung.data(), ratio.data(), head);
    return t;
}

std::optional<std::vector<Real6>> VerteilungsKette(std::int32_t n, Real6 p) {
    std::vector<Real6> entries(static_cast<std::size_t>(n) + 1);
    std::vector<Extended> ratio(static_cast<std::size_t>(n) + 1);
    Extended head;
    FillChain(n, p, entries.data(), ratio.data(), head);
    // A denormal first entry has lost digits that every later entry would inherit.
    if (n > 0 && head < Extended::MinNormal())
        return std::nullopt;
    return entries;
}
