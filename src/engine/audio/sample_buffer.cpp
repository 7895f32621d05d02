#include "engine/audio/sample_buffer.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdlib>

namespace bk {

namespace {
std::atomic<std::int64_t> g_residentBytes{0};
}  // namespace

std::int64_t residentSampleBytes() { return g_residentBytes.load(std::memory_order_relaxed); }

namespace detail {

namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;
// About a minute and a half of mono 48 kHz: whole stories and long music, not words.
constexpr std::size_t kLargeBuffer = std::size_t(16) << 20;

std::size_t roundToLargePages(std::size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }

}  // namespace

void* allocateSampleMemory(std::size_t bytes) {
    if (bytes < kLargeBuffer) {
        void* memory = ::operator new(bytes);
        g_residentBytes.fetch_add(std::int64_t(bytes), std::memory_order_relaxed);
        return memory;
    }
    const std::size_t size = roundToLargePages(bytes);
    void* memory = std::aligned_alloc(kLargePage, size);
    if (!memory) throw std::bad_alloc();
    g_residentBytes.fetch_add(std::int64_t(bytes), std::memory_order_relaxed);
#ifdef MADV_HUGEPAGE
    // Only a hint: where the system has no large pages the buffer works the same.
    madvise(memory, size, MADV_HUGEPAGE);
#endif
    return memory;
}

void freeSampleMemory(void* memory, std::size_t bytes) noexcept {
    g_residentBytes.fetch_sub(std::int64_t(bytes), std::memory_order_relaxed);
    if (bytes < kLargeBuffer) ::operator delete(memory);
    else std::free(memory);
}

}  // namespace detail
}  // namespace bk
