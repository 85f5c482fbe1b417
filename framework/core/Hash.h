// A 64-bit hash built one value at a time, for telling apart what a redraw
// computed or painted from what the last one did (never stored).
#pragma once

#include <bit>
#include <cstdint>

#include "framework/core/Color.h"

namespace fw {

struct Hash64 {
    uint64_t h = 0x243F6A8885A308D3ull;

    Hash64() = default;
    explicit Hash64(uint64_t depart) : h(depart) {}

    void Add(uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    void Add(double v) { Add(std::bit_cast<uint64_t>(v)); }
    void Add(int v) { Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
    void Add(Color c) { Add(Bits(c)); }
    // Two values at once, for the bulk of a shape's geometry: their 128-bit
    // product, folded.
    void Add2(uint64_t a, uint64_t b) {
        __extension__ using U128 = unsigned __int128;
        const U128 m = static_cast<U128>(a ^ h ^ 0xA0761D6478BD642Full) * static_cast<U128>(b ^ 0xE7037ED1A0B428DBull);
        h = static_cast<uint64_t>(m) ^ static_cast<uint64_t>(m >> 64);
    }
    void Add2(double a, double b) { Add2(std::bit_cast<uint64_t>(a), std::bit_cast<uint64_t>(b)); }
    static uint64_t Bits(Color c) {
        return static_cast<uint64_t>(c.r) << 16 | static_cast<uint64_t>(c.g) << 8 | c.b;
    }
};

}  // namespace fw
