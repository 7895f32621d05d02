#pragma once
// Small recordings for the audio tests: ramps whose every value is exact in 16 bits, so a
// decoded FLAC file can be compared value for value.

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_file.h"

namespace bk::test {

// Values k / 32768 for k = start, start + 1, ... (wrapping inside 16 bits).
inline AudioClip::Samples exactRamp(std::size_t count, int start = 0) {
    AudioClip::Samples v(count);
    for (std::size_t i = 0; i < count; ++i) {
        int k = (start + int(i)) % 65536 - 32768;
        v[i] = float(k) / 32768.0f;
    }
    return v;
}

inline void writeFlacOrFail(const std::filesystem::path& path, std::span<const float> samples,
                            int channels = 1, int frequency = 48000) {
    std::filesystem::create_directories(path.parent_path());
    std::string error;
    ASSERT_TRUE(writeFlac16(path, samples, channels, frequency, error)) << error;
}

inline AudioClipPtr memoryClip(const std::string& name, std::size_t samples, float value) {
    return AudioClip::create(name, AudioClip::Samples(samples, value), 1, 48000);
}

}  // namespace bk::test
