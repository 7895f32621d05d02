#include "engine/audio/sample_buffer.h"

#include <sys/mman.h>

#include <cstdlib>

namespace bk::detail {

namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;
// About a minute and a half of mono 48 kHz: whole stories and long music, not words.
constexpr std::size_t kLargeBuffer = std::size_t(16) << 20;

std::size_t roundToLargePages(std::size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }

}  // namespace

void* allocateSampleMemory(std::size_t bytes) {
    if (bytes < kLargeBuffer) return ::operator new(bytes);
    const std::size_t size = roundToLargePages(bytes);
    void* memory = std::aligned_alloc(kLargePage, size);
    if (!memory) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Only a hint: where the system has no large pages the buffer works the same.
    madvise(memory, size, MADV_HUGEPAGE);
#endif
    return memory;
}

void freeSampleMemory(void* memory, std::size_t bytes) noexcept {
    if (bytes < kLargeBuffer) ::operator delete(memory);
    else std::free(memory);
}

}  // namespace bk::detail
