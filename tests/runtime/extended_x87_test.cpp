// The software extended type against the x87 unit, the hardware whose arithmetic it
// defines: random operands of every kind (normal values near and far apart, denormals,
// pseudo-denormals, values with short significands that make ties, the edges of the range,
// zeros of both signs, infinities, quiet and signalling NaNs, unnormals), each result
// compared bit for bit and each checked operation's error compared. The x87 is the
// reference only here; the count of operands per operation comes from
// STABPLOT_DIFFERENTIAL_COUNT (default 10^7).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "platform/runtime/exception.h"
#include "platform/runtime/extended.h"
#include "tests/support/extendedtesting.h"

#if defined(__x86_64__)

namespace {

// Copies the 64-bit significand into bytes 0–7 and the sign and exponent into bytes 8–9, the
// x86-64 layout of long double. The explicit integer bit is kept as it is, so unnormals and
// pseudo-denormals reach the FPU unchanged. The padding bytes stay zero from the initialisation.
long double ToX87(Extended x) {
    long double r = 0;
    const std::uint64_t s = x.Significand();
    const std::uint16_t e = x.SignAndExponent();
    std::memcpy(&r, &s, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&r) + 8, &e, 2);
    return r;
}

// The inverse of ToX87. It reads only the ten meaningful bytes, so the padding never affects the
// comparison.
Extended FromX87(long double r) {
    std::uint64_t s;
    std::uint16_t e;
    std::memcpy(&s, &r, 8);
    std::memcpy(&e, reinterpret_cast<const unsigned char*>(&r) + 8, 2);
    return Extended::FromBits(s, e);
}

// The x87 operations, in assembly so that the compiler neither folds nor reorders them.
long double X87Add(long double a, long double b) {
    __asm__("fadd %%st(1), %%st" : "+t"(a) : "u"(b));  // st(0) = st(0) op st(1)
    return a;
}
long double X87Sub(long double a, long double b) {
    // With a in st(0) and b in st(1), this gives a − b. In the same way, fdiv below gives a / b,
    // in the operand order of the type's operators.
    __asm__("fsub %%st(1), %%st" : "+t"(a) : "u"(b));  // st(0) = st(0) op st(1)
    return a;
}
long double X87Mul(long double a, long double b) {
    __asm__("fmul %%st(1), %%st" : "+t"(a) : "u"(b));  // st(0) = st(0) op st(1)
    return a;
}
long double X87Div(long double a, long double b) {
    __asm__("fdiv %%st(1), %%st" : "+t"(a) : "u"(b));  // st(0) = st(0) op st(1)
    return a;
}
long double X87Sqrt(long double a) {
    __asm__("fsqrt" : "+t"(a));
    return a;
}
// FRNDINT with the rounding control set to mode (0 nearest, 1 down, 2 up, 3 toward zero).
long double X87RoundToIntegral(long double a, int mode) {
    std::uint16_t saved;
    __asm__ volatile("fnstcw %0" : "=m"(saved));
    const auto changed = static_cast<std::uint16_t>((saved & ~0x0C00) | mode << 10);
    __asm__ volatile("fldcw %0" : : "m"(changed));
    __asm__ volatile("frndint" : "+t"(a));
    __asm__ volatile("fldcw %0" : : "m"(saved));
    return a;
}
// FISTTP always truncates, whatever the rounding control says, and it pops the stack, hence the
// "st" clobber. With the invalid exception masked, as it is by default, NaNs and out-of-range
// values store the integer indefinite, which has only the top bit set.
std::int64_t X87TruncToInt64(long double a) {
    std::int64_t r;
    __asm__("fisttpll %0" : "=m"(r) : "t"(a) : "st");
    return r;
}
std::int32_t X87TruncToInt32(long double a) {
    std::int32_t r;
    __asm__("fisttpl %0" : "=m"(r) : "t"(a) : "st");
    return r;
}
// Rounds under the current rounding control, which is nearest by default, and pops the stack.
double X87ToDouble(long double a) {
    double r;
    __asm__("fstpl %0" : "=m"(r) : "t"(a) : "st");
    return r;
}
// Every double is exactly representable in the extended format, so this load never rounds.
long double X87FromDouble(double d) {
    long double r;
    __asm__("fldl %1" : "=t"(r) : "m"(d));
    return r;
}

// The error checks of the program's checked operations as they were written on the x87.
enum class Error { kNone, kInvalidOp, kZeroDivide, kOverflow };
const char* Name(Error e) {
    switch (e) {
        case Error::kNone:
            return "none";
        case Error::kInvalidOp:
            return "EInvalidOp";
        case Error::kZeroDivide:
            return "EZeroDivide";
        case Error::kOverflow:
            return "EOverflow";
    }
    return "?";
}
// Derives the error from the result alone. A finite result gives none, and a NaN gives EInvalidOp,
// including when a NaN operand only propagates. An infinity gives EOverflow only if both operands
// were finite. For example, the largest finite value added to itself overflows, while infinity
// plus 1 reports nothing.
Error X87Checked(long double r, long double a, long double b) {
    if (__builtin_isfinite(r))
        return Error::kNone;
    if (__builtin_isnan(r))
        return Error::kInvalidOp;
    return __builtin_isfinite(a) && __builtin_isfinite(b) ? Error::kOverflow : Error::kNone;
}
// A zero divisor of either sign is decided first, because the x87 would return an infinity that
// X87Checked would call an overflow. Both 0/0 and NaN/0 give EInvalidOp, and finite/0 gives
// EZeroDivide. Infinity/0 falls through, yields infinity and, having an infinite operand, reports
// none.
Error X87DivideError(long double a, long double b) {
    if (b == 0) {
        if (a == 0 || __builtin_isnan(a))
            return Error::kInvalidOp;
        if (__builtin_isfinite(a))
            return Error::kZeroDivide;
    }
    return X87Checked(X87Div(a, b), a, b);
}
template <typename F>
Error ErrorOf(F f) {
    try {
        f();
        return Error::kNone;
    } catch (const EInvalidOp&) {
        return Error::kInvalidOp;
    } catch (const EZeroDivide&) {
        return Error::kZeroDivide;
    } catch (const EOverflow&) {
        return Error::kOverflow;
    }
}

// All randomness comes from one seeded mt19937_64, so a given seed always reproduces the same
// operand stream.
class Operands {
public:
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    // One operand of a random kind.
    Extended Next() {
        // The thresholds are cumulative out of 200. Kinds 0–59 take a shortened significand and
        // then also use the moderate-exponent branch, so 30% of operands are short, moderate
        // values.
        const unsigned kind = Below(200);
        const std::uint16_t sign = (random_() & 1) ? 0x8000 : 0;
        // The integer bit is set, so the normal kinds are genuinely normalised. Kinds that need it
        // clear shift it out further down.
        std::uint64_t significand = random_() | std::uint64_t{1} << 63;
        if (kind < 60)  // a short significand: exact results and ties
            significand &= ~std::uint64_t{0} << Below(64);
        if (kind < 120)  // a moderate exponent
            return Bits(significand, sign | (16383 - 40 + Below(80)));
        if (kind < 150)  // anywhere in the range
            return Bits(significand, sign | (1 + Below(0x7FFE)));
        if (kind < 166)  // a denormal, often a tiny one
            return Bits(significand >> (1 + Below(63)), sign);
        if (kind < 180)  // next to the edges of the range
            return Bits(significand, sign | (Below(2) ? 1 + Below(70) : 0x7FFE - Below(70)));
        if (kind < 184)
            return Bits(0, sign);
        if (kind < 187)
            return Bits(std::uint64_t{1} << 63, sign | 0x7FFF);
        if (kind < 191)  // a NaN, quiet or signalling
            return Bits((std::uint64_t{1} << 63) | (random_() >> (1 + Below(2))) | 1, sign | 0x7FFF);
        if (kind < 193)  // a NaN with a small payload, so that two NaNs may have the same one
            return Bits((std::uint64_t{3} << 62) | Below(4), sign | 0x7FFF);
        if (kind < 196)  // a pseudo-denormal
            return Bits(significand, sign);
        // an unnormal, a pseudo-infinity or a pseudo-NaN
        return Bits(significand >> (1 + Below(63)), sign | (Below(4) == 0 ? 0x7FFF : 1 + Below(0x7FFE)));
    }

    // A second operand, often near the first in size so that their bits overlap.
    Extended Partner(Extended a) {
        // Half the time, and whenever a is an infinity or a NaN, the partner is independent of a.
        if (Below(2) == 0 || (a.SignAndExponent() & 0x7FFF) == 0x7FFF)
            return Next();
        const Extended b = Next();
        // e lies within ±70 of a's exponent. For example, a at 16383 and a draw of 0 give e =
        // 16313, so aligning the operands for an addition shifts past all 64 significand bits and
        // exercises the sticky bits.
        const int e = (a.SignAndExponent() & 0x7FFF) + static_cast<int>(Below(141)) - 70;
        if (e < 1 || e > 0x7FFE || (b.SignAndExponent() & 0x7FFF) == 0x7FFF)
            return b;
        // Keeps b's sign and bits but forces the integer bit, so b becomes a normal number at the
        // new exponent.
        return Bits(b.Significand() | std::uint64_t{1} << 63, (b.SignAndExponent() & 0x8000) | e);
    }

    std::int64_t Integer() {
        const std::uint64_t v = random_();
        // A random shift of 0..63 spreads the values over every bit length. Only a shift of 0 with
        // the top bit set yields a negative value.
        return static_cast<std::int64_t>(v >> Below(64));
    }
    std::uint64_t Unsigned() { return random_() >> Below(64); }
    double Double() {
        std::uint64_t bits = random_();
        // The second draw happens only when the first fails, so 1/8 of the values get a zero
        // exponent and 7/64 an all-ones exponent.
        if (Below(8) == 0)
            bits &= 0x800FFFFFFFFFFFFF;  // zero or a denormal
        else if (Below(8) == 0)
            bits |= 0x7FF0000000000000;  // an infinity or a NaN
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }

private:
    unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }
    static Extended Bits(std::uint64_t significand, unsigned signAndExponent) {
        return Extended::FromBits(significand, static_cast<std::uint16_t>(signAndExponent));
    }
    std::mt19937_64 random_;
};

// Text that does not start with digits reads as 0, so every loop then runs no times.
std::uint64_t Count() {
    const char* text = std::getenv("STABPLOT_DIFFERENTIAL_COUNT");
    return text != nullptr ? std::strtoull(text, nullptr, 10) : 10'000'000;
}

// Counts and prints the first differences of one operation.
class Tally {
public:
    // Timing starts at construction, and the report and the expectation come at destruction, so a
    // Tally's scope bounds one operation's run.
    explicit Tally(const char* operation) : operation_(operation), start_(std::chrono::steady_clock::now()) {}
    ~Tally() {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        std::printf("%-28s %llu operands, %llu differences, %.2f s\n", operation_,
                    static_cast<unsigned long long>(count_), static_cast<unsigned long long>(differences_),
                    seconds);
        EXPECT_EQ(differences_, 0u) << operation_;
    }
    // what() describes the case; it is formed only for a difference.
    template <typename Describe>
    void Compare(bool same, Describe what) {
        ++count_;
        if (same)
            return;
        if (++differences_ <= 10)
            ADD_FAILURE() << operation_ << ": " << what();
    }

private:
    const char* operation_;
    std::chrono::steady_clock::time_point start_;
    std::uint64_t count_ = 0;
    std::uint64_t differences_ = 0;
};

// Joins the type's operator, its throwing checked form, the x87 instruction and the way the x87
// error is derived for one operation.
struct BinaryOperation {
    const char* name;
    Extended (*plain)(Extended, Extended);
    Extended (*checked)(Extended, Extended);
    long double (*x87)(long double, long double);
    Error (*x87Error)(long double, long double);
};

Error CheckedError(long double (*x87)(long double, long double), long double a, long double b) {
    return X87Checked(x87(a, b), a, b);
}

}  // namespace

TEST(ExtendedAgainstX87, BasicOperationsGiveTheSameBitsAndErrors) {
    const std::uint64_t count = Count();
    const BinaryOperation operations[] = {
        {"add", [](Extended a, Extended b) { return a + b; }, Add, X87Add,
         [](long double a, long double b) { return CheckedError(X87Add, a, b); }},
        {"subtract", [](Extended a, Extended b) { return a - b; }, Subtract, X87Sub,
         [](long double a, long double b) { return CheckedError(X87Sub, a, b); }},
        {"multiply", [](Extended a, Extended b) { return a * b; }, Multiply, X87Mul,
         [](long double a, long double b) { return CheckedError(X87Mul, a, b); }},
        {"divide", [](Extended a, Extended b) { return a / b; }, Divide, X87Div, X87DivideError},
    };
    for (const BinaryOperation& op : operations) {
        // The seeds differ by the first letter of the name ('a', 's', 'm', 'd'), so each
        // operation's stream is reproducible independently of the others.
        Operands operands(0x5EED0000 + static_cast<std::uint64_t>(op.name[0]));
        Tally tally(op.name);
        for (std::uint64_t i = 0; i < count; ++i) {
            const Extended a = operands.Next();
            const Extended b = operands.Partner(a);
            const Extended mine = op.plain(a, b);
            const Extended reference = FromX87(op.x87(ToX87(a), ToX87(b)));
            // The checked form is run only for its error; its result is discarded.
            const Error myError = ErrorOf([&] { op.checked(a, b); });
            const Error referenceError = op.x87Error(ToX87(a), ToX87(b));
            tally.Compare(SameExtendedBits(mine, reference) && myError == referenceError, [&] {
                return ExtendedHex(a) + " , " + ExtendedHex(b) + ": " + ExtendedHex(mine) + " " +
                       Name(myError) + ", x87 " + ExtendedHex(reference) + " " + Name(referenceError);
            });
        }
    }
}

TEST(ExtendedAgainstX87, SquareRootAndIntegralRoundingGiveTheSameBits) {
    const std::uint64_t count = Count();
    // One generator serves the sqrt, rounding and int32 loops, so the later loops' inputs depend
    // on the count.
    Operands operands(0x5EED1000);
    {
        Tally tally("sqrt");
        for (std::uint64_t i = 0; i < count; ++i) {
            const Extended a = operands.Next();
            const Extended mine = Sqrt(a);
            const Extended reference = FromX87(X87Sqrt(ToX87(a)));
            tally.Compare(SameExtendedBits(mine, reference), [&] {
                return ExtendedHex(a) + ": " + ExtendedHex(mine) + ", x87 " + ExtendedHex(reference);
            });
        }
    }
    struct Mode {
        const char* name;
        int control;
        IntegralRounding rounding;
    };
    // The control values are the x87 rounding-control encodings used by X87RoundToIntegral.
    for (const Mode mode : {Mode{"round to integral, nearest", 0, IntegralRounding::kNearestEven},
                            {"floor", 1, IntegralRounding::kDown},
                            {"ceil", 2, IntegralRounding::kUp},
                            {"trunc", 3, IntegralRounding::kTowardZero}}) {
        Tally tally(mode.name);
        for (std::uint64_t i = 0; i < count; ++i) {
            Extended a = operands.Next();
            // Even iterations use biased 16381..16450, that is, unbiased −2..67. This spans values
            // from 1/4 up to past 2^63, where every value is already integral.
            if (i % 2 == 0)  // near the integers: a small exponent
                a = Extended::FromBits(a.Significand() | std::uint64_t{1} << 63,
                                       static_cast<std::uint16_t>((a.SignAndExponent() & 0x8000) |
                                                                  (16383 - 2 + static_cast<int>(i % 70))));
            const Extended mine = RoundToIntegral(a, mode.rounding);
            const Extended reference = FromX87(X87RoundToIntegral(ToX87(a), mode.control));
            tally.Compare(SameExtendedBits(mine, reference), [&] {
                return ExtendedHex(a) + ": " + ExtendedHex(mine) + ", x87 " + ExtendedHex(reference);
            });
        }
    }
    {
        Tally tally("Round to int32");
        for (std::uint64_t i = 0; i < count; ++i) {
            Extended a = operands.Next();
            if (i % 2 == 0)
                a = Extended::FromBits(a.Significand() | std::uint64_t{1} << 63,
                                       static_cast<std::uint16_t>((a.SignAndExponent() & 0x8000) |
                                                                  (16383 - 2 + static_cast<int>(i % 36))));
            std::int32_t mine = 0;
            const Error myError = ErrorOf([&] { mine = Round(a); });
            // Round is compared with rounding to nearest even followed by a range check. NaN fails
            // both comparisons, so it counts as not fitting. mine stays 0 when Round throws, which
            // matches the reference's 0.
            const long double r = X87RoundToIntegral(ToX87(a), 0);
            const bool fits = r >= -2147483648.0L && r <= 2147483647.0L;
            const Error referenceError = fits ? Error::kNone : Error::kInvalidOp;
            const std::int32_t reference = fits ? static_cast<std::int32_t>(r) : 0;
            tally.Compare(myError == referenceError && mine == reference, [&] {
                return ExtendedHex(a) + ": " + std::to_string(mine) + " " + Name(myError) + ", x87 " +
                       std::to_string(reference) + " " + Name(referenceError);
            });
        }
    }
}

TEST(ExtendedAgainstX87, ConversionsGiveTheSameBits) {
    const std::uint64_t count = Count();
    Operands operands(0x5EED2000);
    {
        Tally tally("from int32, int64, uint64");
        for (std::uint64_t i = 0; i < count; ++i) {
            // Even iterations are positive and odd ones negated, so both signs and every bit
            // length occur.
            const std::int64_t v = operands.Integer() * ((i & 1) ? -1 : 1);
            const std::uint64_t u = operands.Unsigned();
            const auto w = static_cast<std::int32_t>(v);
            // Every 64-bit integer fits in the 64-bit significand, so these conversions are exact.
            // The comparison therefore checks normalisation and the encoding of zero.
            const volatile long double lv = static_cast<long double>(v);
            const volatile long double lu = static_cast<long double>(u);
            const volatile long double lw = static_cast<long double>(w);
            tally.Compare(
                SameExtendedBits(Extended(v), FromX87(lv)) && SameExtendedBits(Extended(u), FromX87(lu)) &&
                    SameExtendedBits(Extended(w), FromX87(lw)),
                [&] { return std::to_string(v) + " " + std::to_string(u) + " " + std::to_string(w); });
        }
    }
    {
        Tally tally("to int32, int64, uint64");
        for (std::uint64_t i = 0; i < count; ++i) {
            Extended a = operands.Next();
            if (i % 2 == 0)  // within or just beyond the integer ranges
                a = Extended::FromBits(a.Significand() | std::uint64_t{1} << 63,
                                       static_cast<std::uint16_t>((a.SignAndExponent() & 0x8000) |
                                                                  (16383 - 2 + static_cast<int>(i % 68))));
            const long double x = ToX87(a);
            // Out-of-range values and NaNs give the integer indefinite for both widths, and the
            // type's casts must produce the same pattern.
            const std::int64_t i64 = X87TruncToInt64(x);
            const std::int32_t i32 = X87TruncToInt32(x);
            // No x87 instruction makes an unsigned integer: within 0 ≤ x < 2^64 the compiler's
            // conversion; elsewhere the type gives the pattern 2^63.
            const bool inRange = !__builtin_isnan(x) && x > -1.0L && x < 0x1p64L;
            const std::uint64_t u64 = inRange ? static_cast<std::uint64_t>(x) : std::uint64_t{1} << 63;
            tally.Compare(static_cast<std::int64_t>(a) == i64 && static_cast<std::int32_t>(a) == i32 &&
                              static_cast<std::uint64_t>(a) == u64,
                          [&] {
                              return ExtendedHex(a) + ": " + std::to_string(static_cast<std::int64_t>(a)) +
                                     " " + std::to_string(static_cast<std::int32_t>(a)) + " " +
                                     std::to_string(static_cast<std::uint64_t>(a)) + ", x87 " +
                                     std::to_string(i64) + " " + std::to_string(i32) + " " +
                                     std::to_string(u64);
                          });
        }
    }
    {
        Tally tally("from and to double");
        for (std::uint64_t i = 0; i < count; ++i) {
            const double d = operands.Double();
            Extended a = operands.Next();
            if (i % 2 == 0)  // around double's range and its denormals
                a = Extended::FromBits(
                    a.Significand(), static_cast<std::uint16_t>((a.SignAndExponent() & 0x8000) |
                                                                (16383 - 1100 + static_cast<int>(i % 2200))));
            const double mine = static_cast<double>(a);
            const double reference = X87ToDouble(ToX87(a));
            // memcmp compares bits, so NaN payloads and the signs of zeros count. The independent
            // double d also checks the widening direction.
            tally.Compare(std::memcmp(&mine, &reference, 8) == 0 &&
                              SameExtendedBits(Extended(d), FromX87(X87FromDouble(d))),
                          [&] { return ExtendedHex(a) + " and the double " + std::to_string(d); });
        }
    }
}

// A figure, not a check: how often the x87's own logarithm (FYL2X) and exponential
// sequence (F2XM1, FSCALE) differ from the type's, which rounds each step correctly, on
// the inputs the program gives them: Ln of 1 − p in (0, 1), Exp of n × Ln(1 − p).
TEST(ExtendedAgainstX87, HowOftenTheX87LnAndExpDiffer) {
    // The +1 keeps at least one iteration, which also avoids dividing by zero in the percentages.
    const std::uint64_t count = Count() / 10 + 1;
    std::mt19937_64 random(0x5EED4000);
    std::uint64_t lnDifferences = 0;
    std::uint64_t expDifferences = 0;
    const auto x87Ln = [](long double x) {
        long double r;
        // fldln2 pushes ln 2 and fxch puts x back on top. FYL2X then gives st(1)·log2 st(0) = ln 2
        // · log2 x = ln x and pops.
        __asm__("fldln2\n\tfxch %%st(1)\n\tfyl2x" : "=t"(r) : "0"(x));
        return r;
    };
    const auto x87Exp = [](long double x) {
        long double r;
        // The sequence computes t = x·log2 e, then n = t rounded by FRNDINT and f = t − n with |f|
        // ≤ 1/2, the range F2XM1 accepts. It adds 1 to 2^f − 1, scales by 2^n and pops n. Every
        // step rounds.
        __asm__(
            "fldl2e\n\tfmulp\n\tfld %%st(0)\n\tfrndint\n\tfxch %%st(1)\n\tfsub %%st(1), %%st\n\t"
            "f2xm1\n\tfld1\n\tfaddp\n\tfscale\n\tfstp %%st(1)"
            : "=t"(r)
            : "0"(x));
        return r;
    };
    for (std::uint64_t i = 0; i < count; ++i) {
        // 1 − p with the 40-bit significand of a six-byte real, 0.01 < p < 1.
        const std::uint64_t significand =
            (random() | std::uint64_t{1} << 63) & ~((std::uint64_t{1} << 24) - 1);
        const Extended x =
            Extended::FromBits(significand, static_cast<std::uint16_t>(16383 - 1 - random() % 7));
        const Extended ln = Ln(x);
        lnDifferences += !SameExtendedBits(ln, FromX87(x87Ln(ToX87(x))));
        // The multiplier n runs from 3 to 100, so y = n·ln x is negative.
        const Extended y = Extended(static_cast<int>(3 + random() % 98)) * ln;
        expDifferences += !SameExtendedBits(Exp(y), FromX87(x87Exp(ToX87(y))));
    }
    std::printf("x87 Ln differs from the correctly rounded chain in %llu of %llu (%.2f %%)\n",
                static_cast<unsigned long long>(lnDifferences), static_cast<unsigned long long>(count),
                100.0 * static_cast<double>(lnDifferences) / static_cast<double>(count));
    std::printf("x87 Exp differs from the correctly rounded chain in %llu of %llu (%.2f %%)\n",
                static_cast<unsigned long long>(expDifferences), static_cast<unsigned long long>(count),
                100.0 * static_cast<double>(expDifferences) / static_cast<double>(count));
}

// The exact decimal reading that the literals use against glibc's strtold, which reads a
// decimal number to the nearest long double.
TEST(ExtendedAgainstX87, DecimalTextsGiveTheNearestValue) {
    const std::uint64_t count = Count() / 1000 + 1;  // each reading of a far exponent is slow
    std::mt19937_64 random(0x5EED3000);
    Tally tally("decimal text to nearest");
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string text;
        // The text has 1–40 digits, and the point may go anywhere, including the start or the end.
        const int digits = 1 + static_cast<int>(random() % 40);
        for (int d = 0; d < digits; ++d)
            text += static_cast<char>('0' + random() % 10);
        text.insert(random() % (text.size() + 1), ".");
        // One exponent in four is drawn from −4950..4949, beyond the long double range, so it
        // overflows or underflows. The others are divided by 100, giving −49..49.
        const int exponent = static_cast<int>(random() % 9900) - 4950;
        text += "e" + std::to_string(random() % 4 == 0 ? exponent : exponent / 100);
        if (text == ".")
            continue;
        const Extended mine = NearestExtended(text);
        // strtold rounds to nearest under the default rounding mode and returns an infinity on
        // overflow.
        const Extended reference = FromX87(std::strtold(text.c_str(), nullptr));
        tally.Compare(SameExtendedBits(mine, reference), [&] {
            return text + ": " + ExtendedHex(mine) + ", strtold " + ExtendedHex(reference);
        });
    }
}

#else

// Without x86-64 there is no x87 to compare with, so the test is reported as skipped, not passed.
TEST(ExtendedAgainstX87, NeedsAnX86Processor) {
    GTEST_SKIP() << "the x87 unit is the reference, and this processor has none";
}

#endif
