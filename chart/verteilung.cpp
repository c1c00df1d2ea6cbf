#include "verteilung.h"

namespace {

// x^n before it is narrowed.
Extended PotenzExtended(Real6 x, std::int32_t n) {
    return Exp(Multiply(static_cast<Extended>(n), Ln(Real6ToExtended(x))));
}

}  // namespace

Real6 Potenz(Real6 x, std::int32_t n) { return ExtendedToReal6(PotenzExtended(x, n)); }

TVerteilung BerechneVerteilung(std::int32_t n, Real6 p) {
    TVerteilung t;
    const Extended pe = Real6ToExtended(p);

    // Potenz takes a six-byte real, so (1 − p) is narrowed before the power is taken.
    const Real6 x = ExtendedToReal6(Subtract(1, pe));

    // Where (1 − p)^n lies below the six-byte range the leading entries narrow to zero, and
    // a recurrence on narrowed values would stay at zero for the whole table. So the
    // recurrence starts on the extended value of the power and stays in extended until an
    // entry narrows to a non-zero value; from there on it works on the narrowed entries.
    Extended head = PotenzExtended(x, n);
    t.Verteilung[0] = ExtendedToReal6(head);
    bool inExtended = t.Verteilung[0].IsZero();
    t.MaxWert = t.Verteilung[0];

    // The ratios P(k)/P(k − 1) do not depend on the entries, so they are formed first.
    std::array<Extended, TVerteilung::kCapacity> ratio;
    for (std::int32_t k = 1; k <= n; ++k) {
        // In this order: the quotient of the integers, times p, divided by a freshly formed
        // 1 − p, each rounded to 64 bits.
        const Extended u = Divide(static_cast<Extended>(n - k + 1), static_cast<Extended>(k));
        const Extended v = Multiply(pe, u);
        ratio[k] = Divide(v, Subtract(1, pe));
    }

    for (std::int32_t k = 1; k <= n; ++k) {
        const Extended& w = ratio[k];
        Real6& entry = t.Verteilung[k];
        if (inExtended) {
            head = Multiply(head, w);
            entry = ExtendedToReal6(head);
            inExtended = entry.IsZero();
        } else {
            entry = MultiplyToReal6(t.Verteilung[k - 1], w);
        }
        if (entry > t.MaxWert)
            t.MaxWert = entry;
    }
    return t;
}
