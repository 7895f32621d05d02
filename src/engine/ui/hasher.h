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
    Hasher& add(std::uint64_t v) {
        h_ = (std::rotl(h_, 23) ^ v) * 0x9E3779B97F4A7C15ull;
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
    std::uint64_t value() const { return h_ ^ (h_ >> 31); }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace bk::ui
