#pragma once
// Small recordings for the audio tests: ramps whose every value is exact in 16 bits, so a
// decoded FLAC file can be compared value for value.

#include <gtest/gtest.h>

#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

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

// An Ogg Opus file of `samples` made by opus-tools' encoder from a 16-bit FLAC of them.
inline void writeOpusOrFail(const std::filesystem::path& path, std::span<const float> samples, int bitrateKbps = 64) {
    std::filesystem::path flac = path;
    flac.replace_extension(".src.flac");
    writeFlacOrFail(flac, samples);
    std::string rate = std::to_string(bitrateKbps);
    std::string in = flac.string(), out = path.string();
    const char* argv[] = {"opusenc", "--quiet", "--bitrate", rate.c_str(), in.c_str(), out.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, "opusenc", nullptr, nullptr, const_cast<char**>(argv), environ), 0)
        << "opusenc is not installed (tools/setup.sh installs opus-tools)";
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "opusenc failed on " << in;
    std::filesystem::remove(flac);
}

inline AudioClipPtr memoryClip(const std::string& name, std::size_t samples, float value) {
    return AudioClip::create(name, AudioClip::Samples(samples, value), 1, 48000);
}

}  // namespace bk::test
