/*
 * Copies frames out of a clip's in-memory samples, stopping at the clip's end.
 */
#include "engine/audio/frame_source.h"

#include <algorithm>
#include <cstring>

namespace bk {

std::size_t MemoryFrames::read(std::int64_t frame, std::span<float> out) {
    const std::size_t from = std::size_t(frame) * std::size_t(channels_);
    if (frame < 0 || from >= data_->size()) return 0;
    // Rounds down to whole frames: 7 floats left in stereo give 3 frames.
    const std::size_t n = std::min(out.size(), data_->size() - from) / std::size_t(channels_);
    std::memcpy(out.data(), data_->data() + from, n * std::size_t(channels_) * sizeof(float));
    return n;
}

}  // namespace bk
