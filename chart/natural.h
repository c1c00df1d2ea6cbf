#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A whole number ≥ 0 of any size, for the decisions that are taken exactly: in limbs of nine
// decimal digits, the lowest first, with no zero limb on top. Plain C++ of our own, so that it
// builds alike for every target the library is compiled for (no 128-bit integers, no
// assembly): products of limbs fit 64 bits. Only what the decisions need: sums, products,
// products with and exact quotients by a small factor, and the order.
class TNatural {
public:
    // A small factor or divisor: below 2^32.
    using Small = std::uint32_t;

    TNatural() = default;
    explicit TNatural(std::uint64_t value);

    // digits: decimal digits only (leading zeros allowed; "" is zero).
    static TNatural OfDigits(std::string_view digits);
    static TNatural PowerOfTen(std::int32_t exponent);

    bool IsZero() const { return limbs_.empty(); }
    // The value in decimal digits, without leading zeros ("0" for zero).
    std::string Digits() const;
    // Whether the value fits a Small, and then the value.
    bool FitsSmall() const;
    Small ToSmall() const;

    TNatural& operator+=(const TNatural& other);
    TNatural& operator*=(Small factor);
    // Divides by divisor, which must divide the value (std::invalid_argument otherwise, and
    // for a zero divisor).
    TNatural& DivideExactly(Small divisor);

    friend TNatural operator*(const TNatural& a, const TNatural& b);
    friend TNatural operator*(TNatural a, Small factor) { return a *= factor; }
    // a − b for a ≥ b (std::invalid_argument otherwise).
    friend TNatural operator-(const TNatural& a, const TNatural& b);
    // |a − b|.
    friend TNatural Distance(const TNatural& a, const TNatural& b);
    friend std::strong_ordering operator<=>(const TNatural& a, const TNatural& b);
    friend bool operator==(const TNatural& a, const TNatural& b) = default;

private:
    static constexpr std::uint32_t kBase = 1'000'000'000;
    static constexpr std::size_t kLimbDigits = 9;

    void Trim();

    std::vector<std::uint32_t> limbs_;
};
