#pragma once

// The exact reading of a floating literal into the extended value nearest to it, for
// NearestExtended in extended.h (included from there; include extended.h instead).

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "platform/runtime/extended.h"

namespace extended_literal_detail {

// A non-negative integer in 32-bit limbs, least significant first, size limbs in use and
// no leading zero limb. A fixed array rather than a vector: not every target's library
// allows allocation in a constant expression. 640 limbs hold 20480 bits, more than the
// largest integer the reading forms (800 digits times 10^4933, or such a quotient's
// dividend).
inline constexpr int kLimbs = 640;
// Digits after the 800th significant one only count as "not all zero".
inline constexpr int kMostDigits = 800;

struct Natural {
    std::array<std::uint32_t, kLimbs> limb{};
    int size = 0;
};

constexpr void Trim(Natural& n) {
    while (n.size > 0 && n.limb[static_cast<std::size_t>(n.size - 1)] == 0)
        --n.size;
}

constexpr void MultiplyAdd(Natural& n, std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (int i = 0; i < n.size; ++i) {
        const std::uint64_t v = std::uint64_t{n.limb[static_cast<std::size_t>(i)]} * factor + carry;
        n.limb[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(v);
        carry = v >> 32;
    }
    if (carry != 0)
        n.limb[static_cast<std::size_t>(n.size++)] = static_cast<std::uint32_t>(carry);
}

constexpr int BitLength(const Natural& n) {
    if (n.size == 0)
        return 0;
    return (n.size - 1) * 32 + (32 - std::countl_zero(n.limb[static_cast<std::size_t>(n.size - 1)]));
}

constexpr bool Bit(const Natural& n, int i) {
    return ((n.limb[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1) != 0;
}

constexpr Natural ShiftedLeft(const Natural& n, int bits) {
    Natural result;
    if (n.size == 0)
        return result;
    const int whole = bits / 32;
    const int shift = bits % 32;
    std::uint32_t carry = 0;
    for (int i = 0; i < n.size; ++i) {
        const std::uint32_t limb = n.limb[static_cast<std::size_t>(i)];
        result.limb[static_cast<std::size_t>(i + whole)] = shift == 0 ? limb : limb << shift | carry;
        carry = shift == 0 ? 0 : limb >> (32 - shift);
    }
    result.size = n.size + whole;
    if (carry != 0)
        result.limb[static_cast<std::size_t>(result.size++)] = carry;
    return result;
}

// n = 2n + bit, in place.
constexpr void DoubleAdd(Natural& n, bool bit) {
    std::uint32_t carry = bit ? 1 : 0;
    for (int i = 0; i < n.size; ++i) {
        const std::uint32_t limb = n.limb[static_cast<std::size_t>(i)];
        n.limb[static_cast<std::size_t>(i)] = limb << 1 | carry;
        carry = limb >> 31;
    }
    if (carry != 0)
        n.limb[static_cast<std::size_t>(n.size++)] = carry;
}

constexpr bool LessThan(const Natural& a, const Natural& b) {
    if (a.size != b.size)
        return a.size < b.size;
    for (int i = a.size; i-- > 0;)
        if (a.limb[static_cast<std::size_t>(i)] != b.limb[static_cast<std::size_t>(i)])
            return a.limb[static_cast<std::size_t>(i)] < b.limb[static_cast<std::size_t>(i)];
    return false;
}

constexpr void SubtractInPlace(Natural& a, const Natural& b) {  // a ≥ b
    std::int64_t borrow = 0;
    for (int i = 0; i < a.size; ++i) {
        const std::int64_t v = std::int64_t{a.limb[static_cast<std::size_t>(i)]} - borrow -
                               (i < b.size ? std::int64_t{b.limb[static_cast<std::size_t>(i)]} : 0);
        borrow = v < 0 ? 1 : 0;
        a.limb[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(v + (borrow << 32));
    }
    Trim(a);
}

constexpr Natural PowerOfTen(int k) {
    Natural n;
    n.limb[0] = 1;
    n.size = 1;
    for (; k >= 9; k -= 9)
        MultiplyAdd(n, 1'000'000'000, 0);
    for (; k > 0; --k)
        MultiplyAdd(n, 10, 0);
    return n;
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr int HexValue(char c) {
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// An optional sign and decimal digits, clamped far beyond any exponent that matters.
constexpr std::int64_t ReadExponent(std::string_view text) {
    bool negative = false;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos)
        if (value < 1'000'000)
            value = value * 10 + (text[pos] - '0');
    return negative ? -value : value;
}

constexpr Extended FromHexadecimal(std::string_view text) {
    using namespace extended_detail;
    U128 m = 0;
    bool sticky = false;
    std::int64_t exponent = 0;  // value = m × 2^exponent
    bool afterPoint = false;
    std::size_t pos = 2;
    for (; pos < text.size() && text[pos] != 'p' && text[pos] != 'P'; ++pos) {
        if (text[pos] == '.') {
            afterPoint = true;
            continue;
        }
        const int digit = HexValue(text[pos]);
        if (m >> 124 == 0) {
            m = m << 4 | static_cast<unsigned>(digit);
            if (afterPoint)
                exponent -= 4;
        } else {
            sticky = sticky || digit != 0;
            if (!afterPoint)
                exponent += 4;
        }
    }
    if (pos < text.size())
        exponent += ReadExponent(text.substr(pos + 1));
    if (m == 0)
        return Extended();
    if (exponent > 100'000)
        return Extended::Infinity();
    if (exponent < -100'000)
        return Extended();
    return NormalizeRoundPack(false, static_cast<std::int32_t>(kBias + 127 + exponent), m, sticky);
}

constexpr Extended FromDecimal(std::string_view text) {
    using namespace extended_detail;
    // The significant digits as one integer D, value = D × 10^e10.
    Natural digits;
    bool dropped = false;
    std::int64_t e10 = 0;
    std::int64_t digitCount = 0;
    bool afterPoint = false;
    std::size_t pos = 0;
    for (; pos < text.size() && text[pos] != 'e' && text[pos] != 'E'; ++pos) {
        if (text[pos] == '.') {
            afterPoint = true;
            continue;
        }
        auto digit = static_cast<std::uint32_t>(text[pos] - '0');
        if (digitCount == 0 && digit == 0) {
            if (afterPoint)
                --e10;
            continue;
        }
        if (digitCount == kMostDigits) {
            // One more digit 1 for every further non-zero digit stands for "above".
            if (digit != 0)
                dropped = true;
            if (!afterPoint)
                ++e10;
            continue;
        }
        if (afterPoint)
            --e10;
        if (digits.size == 0)
            digits.size = 1;
        MultiplyAdd(digits, 10, digit);
        ++digitCount;
    }
    if (dropped) {
        MultiplyAdd(digits, 10, 1);
        --e10;
        ++digitCount;
    }
    if (pos < text.size())
        e10 += ReadExponent(text.substr(pos + 1));
    Trim(digits);
    if (digits.size == 0)
        return Extended();
    // The decimal exponent of the first digit: beyond 10^4933 the nearest value is ∞,
    // below 10^−4952 (under half the smallest denormal) it is 0.
    const std::int64_t leading = digitCount - 1 + e10;
    if (leading > 4933)
        return Extended::Infinity();
    if (leading < -4952)
        return Extended();

    U128 m = 0;
    bool sticky = false;
    std::int64_t exponent = 0;  // value = (m + sticky part) × 2^exponent
    if (e10 >= 0) {
        Natural n = digits;
        for (std::int64_t k = e10; k > 0; k -= 9) {
            std::uint32_t factor = 10;
            for (std::int64_t j = 1; j < (k < 9 ? k : 9); ++j)
                factor *= 10;
            MultiplyAdd(n, factor, 0);
        }
        const int length = BitLength(n);
        const int drop = length > 128 ? length - 128 : 0;
        for (int i = 0; i < drop && !sticky; ++i)
            sticky = Bit(n, i);
        for (int i = length - 1; i >= drop; --i)
            m = m << 1 | static_cast<unsigned>(Bit(n, i));
        exponent = drop;
    } else {
        // D / 10^−e10 by long division, scaled so that the quotient has 127 or 128 bits.
        Natural divisor = PowerOfTen(static_cast<int>(-e10));
        const int s = 127 - BitLength(digits) + BitLength(divisor);
        Natural dividend = digits;
        if (s >= 0)
            dividend = ShiftedLeft(digits, s);
        else
            divisor = ShiftedLeft(divisor, -s);
        Natural remainder;
        for (int i = BitLength(dividend) - 1; i >= 0; --i) {
            DoubleAdd(remainder, Bit(dividend, i));
            m <<= 1;
            if (!LessThan(remainder, divisor)) {
                SubtractInPlace(remainder, divisor);
                m |= 1;
            }
        }
        sticky = remainder.size != 0;
        exponent = -s;
    }
    return NormalizeRoundPack(false, static_cast<std::int32_t>(kBias + 127 + exponent), m, sticky);
}

}  // namespace extended_literal_detail

constexpr Extended NearestExtended(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return extended_literal_detail::FromHexadecimal(text);
    return extended_literal_detail::FromDecimal(text);
}
