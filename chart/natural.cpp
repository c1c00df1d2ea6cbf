/*
 * Whole numbers ≥ 0 of any size, held in base-10^9 limbs with the lowest limb first. Zero is the
 * empty vector, and no operation leaves a zero limb on top: construction pushes only until the
 * value is used up, and the others finish with Trim. operator<=> relies on this, because with it
 * the limb count alone orders values of different lengths. Every intermediate product or sum is
 * kept below 2^64 by the limb bound, so plain 64-bit arithmetic carries and borrows between limbs.
 */
#include "chart/natural.h"

#include <stdexcept>

TNatural::TNatural(std::uint64_t value) {
    for (; value != 0; value /= kBase)
        limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
}

TNatural TNatural::OfDigits(std::string_view digits) {
    TNatural result;
    // Takes chunks of nine characters from the right end, so each chunk becomes the next higher
    // limb; "1234567890" gives the limbs 234567890 and then 1. Leading zeros can leave zero limbs
    // on top, and Trim removes them.
    for (std::size_t end = digits.size(); end > 0;) {
        const std::size_t begin = end > kLimbDigits ? end - kLimbDigits : 0;
        std::uint32_t limb = 0;
        for (std::size_t i = begin; i < end; ++i)
            limb = limb * 10 + static_cast<std::uint32_t>(digits[i] - '0');
        result.limbs_.push_back(limb);
        end = begin;
    }
    result.Trim();
    return result;
}

TNatural TNatural::PowerOfTen(std::int32_t exponent) {
    if (exponent < 0)
        throw std::invalid_argument("PowerOfTen: a negative exponent");
    TNatural result;
    // Puts exponent / 9 zero limbs below a top limb of 10^(exponent mod 9); exponent 11 gives the
    // limbs 0 and 100, that is 100·10^9.
    result.limbs_.assign(static_cast<std::size_t>(exponent) / kLimbDigits, 0);
    std::uint32_t top = 1;
    for (std::int32_t i = 0; i < exponent % static_cast<std::int32_t>(kLimbDigits); ++i)
        top *= 10;
    result.limbs_.push_back(top);
    return result;
}

std::string TNatural::Digits() const {
    if (limbs_.empty())
        return "0";
    // The top limb is written unpadded, and each lower limb is padded to nine digits; the limbs 5
    // and 1 read "1000000005".
    std::string text = std::to_string(limbs_.back());
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(limbs_[i]);
        text.append(kLimbDigits - limb.size(), '0');
        text += limb;
    }
    return text;
}

bool TNatural::FitsSmall() const {
    return limbs_.size() <= 1 || (limbs_.size() == 2 && limbs_[1] <= 4);  // 4·10^9 < 2^32
}

TNatural::Small TNatural::ToSmall() const {
    if (!FitsSmall())
        throw std::invalid_argument("ToSmall: the value does not fit");
    std::uint64_t value = 0;
    // Assembles the value from the top limb down; two limbs fit 64 bits (below 10^18), and the
    // check after the loop refuses anything above UINT32_MAX.
    for (std::size_t i = limbs_.size(); i-- > 0;)
        value = value * kBase + limbs_[i];
    if (value > UINT32_MAX)
        throw std::invalid_argument("ToSmall: the value does not fit");
    return static_cast<Small>(value);
}

TNatural& TNatural::operator+=(const TNatural& other) {
    // Widens to the longer operand so the sum lands in place; the loop stops early once other is
    // used up and no carry is left.
    if (limbs_.size() < other.limbs_.size())
        limbs_.resize(other.limbs_.size(), 0);
    std::uint32_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        if (i >= other.limbs_.size() && carry == 0)
            break;
        std::uint32_t sum = limbs_[i] + carry + (i < other.limbs_.size() ? other.limbs_[i] : 0);
        carry = sum >= kBase ? 1 : 0;
        limbs_[i] = sum - carry * kBase;
    }
    if (carry != 0)
        limbs_.push_back(carry);
    return *this;
}

TNatural& TNatural::operator*=(Small factor) {
    // Clearing gives the canonical zero; multiplying each limb would leave zero limbs that break
    // the ordering.
    if (factor == 0) {
        limbs_.clear();
        return *this;
    }
    // limb·factor + carry < 10^9·2^32 + 2^32 < 2^64.
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
        const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(product % kBase);
        carry = product / kBase;
    }
    // The carry after the last limb can reach about 2^32, more than one limb, so it is split into
    // as many new limbs as it needs.
    for (; carry != 0; carry /= kBase)
        limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
    return *this;
}

TNatural& TNatural::DivideExactly(Small divisor) {
    if (divisor == 0)
        throw std::invalid_argument("DivideExactly: division by zero");
    // remainder·10^9 + limb < 2^32·10^9 < 2^64.
    std::uint64_t remainder = 0;
    // Long division from the top limb down; each quotient limb stays below kBase because the
    // remainder stays below the divisor. For 10^9 / 2 the limbs 0, 1 become 500000000, 0, and Trim
    // drops the zero on top.
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        const std::uint64_t current = remainder * kBase + limbs_[i];
        limbs_[i] = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
    if (remainder != 0)
        throw std::invalid_argument("DivideExactly: the divisor does not divide the value");
    Trim();
    return *this;
}

TNatural operator*(const TNatural& a, const TNatural& b) {
    TNatural product;
    if (a.limbs_.empty() || b.limbs_.empty())
        return product;
    // Schoolbook multiplication; the product has at most the sum of the two limb counts.
    product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        // Below kBase² + kBase < 2^64 at each step.
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
            const std::uint64_t sum =
                product.limbs_[i + j] + static_cast<std::uint64_t>(a.limbs_[i]) * b.limbs_[j] + carry;
            product.limbs_[i + j] = static_cast<std::uint32_t>(sum % TNatural::kBase);
            carry = sum / TNatural::kBase;
        }
        // Assigned, not added: earlier rows reach only up to index i + size(b) − 1, so this place
        // is still zero.
        product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    product.Trim();
    return product;
}

TNatural operator-(const TNatural& a, const TNatural& b) {
    // Refusing a < b first guarantees that no borrow is left after the top limb.
    if (a < b)
        throw std::invalid_argument("TNatural: a difference below zero");
    TNatural difference = a;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < difference.limbs_.size(); ++i) {
        if (i >= b.limbs_.size() && borrow == 0)
            break;
        std::int64_t limb = static_cast<std::int64_t>(difference.limbs_[i]) - borrow -
                            (i < b.limbs_.size() ? b.limbs_[i] : 0);
        borrow = limb < 0 ? 1 : 0;
        difference.limbs_[i] = static_cast<std::uint32_t>(limb + borrow * TNatural::kBase);
    }
    // Top limbs can become zero, as in 10^9 − 1, whose top limb is 0 before trimming and which
    // ends as 999999999.
    difference.Trim();
    return difference;
}

TNatural Distance(const TNatural& a, const TNatural& b) {
    return a >= b ? a - b : b - a;
}

std::strong_ordering operator<=>(const TNatural& a, const TNatural& b) {
    // Valid only for trimmed values: more limbs then means a larger value, and equal lengths
    // compare from the top limb down.
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] <=> b.limbs_[i];
    return std::strong_ordering::equal;
}

void TNatural::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}
