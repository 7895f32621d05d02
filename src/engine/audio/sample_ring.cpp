/*
 * Both counters only grow and are reduced modulo the capacity at each access, so their difference
 * is the fill level and a full ring differs from an empty one.
 */
#include "engine/audio/sample_ring.h"

#include <algorithm>

namespace bk {

std::size_t SampleRing::write(std::span<const float> in) {
    const std::uint64_t w = written_.load(std::memory_order_relaxed);
    const std::uint64_t free = data_.size() - (w - read_.load(std::memory_order_acquire));
    const std::size_t n = std::min<std::size_t>(in.size(), free);
    for (std::size_t i = 0; i < n; ++i) data_[(w + i) % data_.size()] = in[i];
    // Stored after the copy, so a reader that acquires this count also sees the samples. With
    // capacity 8, w 10 and read_ 5, a write of 4 stores 3 and drops 1.
    written_.store(w + n, std::memory_order_release);
    if (n < in.size()) dropped_.fetch_add(in.size() - n, std::memory_order_relaxed);
    return n;
}

void SampleRing::drainInto(std::vector<float>& out) {
    const std::uint64_t r = read_.load(std::memory_order_relaxed);
    const std::uint64_t w = written_.load(std::memory_order_acquire);
    out.reserve(out.size() + std::size_t(w - r));
    for (std::uint64_t i = r; i < w; ++i) out.push_back(data_[i % data_.size()]);
    read_.store(w, std::memory_order_release);
}

}  // namespace bk
