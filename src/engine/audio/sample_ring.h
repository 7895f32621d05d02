#pragma once
// A fixed ring of samples between one writer thread and one reader thread, through atomics
// only: neither side locks, waits or allocates after it is made. What does not fit is
// dropped and counted.

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

namespace bk {

class SampleRing {
public:
    explicit SampleRing(std::size_t capacity) : data_(capacity) {}

    // Writer. Returns how many went in; the rest is counted as dropped.
    std::size_t write(std::span<const float> in);
    // Reader: appends everything written so far to `out`.
    void drainInto(std::vector<float>& out);
    // Reader: samples dropped since the last call.
    std::uint64_t takeDropped() { return dropped_.exchange(0, std::memory_order_relaxed); }
    std::size_t capacity() const { return data_.size(); }

private:
    std::vector<float> data_;
    std::atomic<std::uint64_t> written_{0};
    std::atomic<std::uint64_t> read_{0};
    std::atomic<std::uint64_t> dropped_{0};
};

}  // namespace bk
