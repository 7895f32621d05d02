#pragma once
// Random picks for the screens: seeded under --seed so test runs repeat, else unseeded.

#include <cstddef>
#include <random>

#include "engine/platform.h"

namespace bk {

class ScreenRandom {
public:
    explicit ScreenRandom(const Platform& platform)
        : engine_(platform.seeded ? static_cast<std::mt19937::result_type>(platform.seed)
                                  : std::random_device{}()) {}
    // Uniform in 0 .. count-1; count must be at least 1.
    std::size_t index(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(engine_);
    }

private:
    std::mt19937 engine_;
};

inline ScreenRandom screenRandom(const Platform& platform) { return ScreenRandom(platform); }

}  // namespace bk
