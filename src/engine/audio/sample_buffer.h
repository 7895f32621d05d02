#pragma once
// Storage of a recording's float samples.
//
// A buffer made with a size alone is NOT zeroed: a joined story is written whole by the
// decoder right after it is made, and zeroing it first would touch tens of megabytes twice.
// Ask for silence explicitly: SampleBuffer(n, 0.0f). Buffers of a whole story are placed on
// large memory pages, which saves thousands of page faults each time one is filled.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace bk {

// Bytes of sample memory held now by the whole process (clips, heads, stream rings): what
// playing and opening stories keeps resident, whatever the allocator does with it.
std::int64_t residentSampleBytes();

namespace detail {
// Memory for `bytes` of samples; large requests get their own large-page mapping.
void* allocateSampleMemory(std::size_t bytes);
// `bytes` must be what was asked of allocateSampleMemory.
void freeSampleMemory(void* memory, std::size_t bytes) noexcept;
}  // namespace detail

template <class T>
struct SampleAllocator {
    using value_type = T;
    SampleAllocator() noexcept = default;
    template <class U>
    SampleAllocator(const SampleAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(detail::allocateSampleMemory(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { detail::freeSampleMemory(p, n * sizeof(T)); }

    // No arguments: leave the value as the memory holds it.
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const SampleAllocator<U>&) const noexcept {
        return true;
    }
};

using SampleBuffer = std::vector<float, SampleAllocator<float>>;

}  // namespace bk
