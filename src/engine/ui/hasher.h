#pragma once
// A quick 64-bit running hash for telling "the same as last frame" from "changed". Not for
// anything that must resist deliberate collisions.

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

namespace bk::ui {

class Hasher {
public:
    // Four lanes taken in turn: the multiplications of neighbouring values do not wait on
    // each other.
    Hasher& add(std::uint64_t v) {
        std::uint64_t& h = lanes_[next_++ & 3];
        h = (std::rotl(h, 23) ^ v) * 0x9E3779B97F4A7C15ull;
        return *this;
    }
    Hasher& add(bool v) { return add(std::uint64_t(v ? 1 : 2)); }
    Hasher& add(int v) { return add(std::uint64_t(std::uint32_t(v))); }
    Hasher& add(float v) { return add(std::uint64_t(std::bit_cast<std::uint32_t>(v))); }
    Hasher& add(double v) { return add(std::bit_cast<std::uint64_t>(v)); }
    Hasher& add(const void* p) { return add(std::uint64_t(reinterpret_cast<std::uintptr_t>(p))); }
    Hasher& add(std::string_view s) {
        add(std::uint64_t(s.size()));
        return add(std::uint64_t(std::hash<std::string_view>{}(s)));
    }
    std::uint64_t value() const {
        std::uint64_t h = lanes_[0];
        for (int i = 1; i < 4; ++i) h = (std::rotl(h, 29) ^ lanes_[i]) * 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 31);
    }

private:
    std::uint64_t lanes_[4] = {0xCBF29CE484222325ull, 0x84222325CBF29CE4ull, 0x9E3779B97F4A7C15ull, 0x7F4A7C159E3779B9ull};
    unsigned next_ = 0;
};

}  // namespace bk::ui
