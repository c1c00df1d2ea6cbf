#pragma once

#include <array>
#include <cstdint>

// The random numbers of the simulations: xoshiro256** (Blackman and Vigna), its state filled
// by SplitMix64 from one 64-bit seed. Both are defined by 64-bit integer operations alone,
// so that every processor and the browser edition draw the same bits from the same seed.

// SplitMix64: advances the state by its constant and returns the state's mix.
constexpr std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

class TXoshiro256 {
public:
    using State = std::array<std::uint64_t, 4>;

    // The state from four SplitMix64 outputs of the seed; never all zero, since SplitMix64
    // gives each of its 2^64 outputs once per period and four in a row cannot all be zero.
    explicit constexpr TXoshiro256(std::uint64_t seed) {
        for (std::uint64_t& word : s_)
            word = SplitMix64(seed);
    }
    // A given state, for the generator's published reference outputs.
    static constexpr TXoshiro256 FromState(const State& state) {
        TXoshiro256 generator(0);
        generator.s_ = state;
        return generator;
    }

    constexpr std::uint64_t Next() {
        const std::uint64_t result = RotateLeft(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = RotateLeft(s_[3], 45);
        return result;
    }

    constexpr const State& state() const { return s_; }

private:
    static constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    State s_{};
};
