#pragma once
// Reading asset recordings with libsndfile: the header at once, samples on request.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

struct sf_private_tag;

namespace bk {

struct SoundFileInfo {
    std::int64_t frames = 0;  // samples per channel
    int channels = 0;
    int frequency = 0;
};

// An open recording file. Closing happens in the destructor.
class SoundFile {
public:
    // Opens for reading; empty (with `error` set) when the file is missing or not audio.
    static std::optional<SoundFile> open(const std::filesystem::path& path, std::string& error);
    SoundFile(SoundFile&&) noexcept;
    SoundFile& operator=(SoundFile&&) noexcept;
    ~SoundFile();

    const SoundFileInfo& info() const { return info_; }
    // Decodes interleaved floats in [-1, 1] from `startFrame`, straight into `out`
    // (whole frames). Returns the frames read; fewer means the file ended or is damaged.
    std::int64_t read(std::span<float> out, std::int64_t startFrame = 0);

private:
    SoundFile(sf_private_tag* handle, SoundFileInfo info) : handle_(handle), info_(info) {}
    sf_private_tag* handle_ = nullptr;
    SoundFileInfo info_;
};

// Writes interleaved floats as 16-bit FLAC (tests and benchmarks make fixtures with it).
bool writeFlac16(const std::filesystem::path& path, std::span<const float> samples, int channels,
                 int frequency, std::string& error);

}  // namespace bk
