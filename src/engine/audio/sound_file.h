#pragma once
// Reading asset recordings: the header at once, samples on request. Ogg Opus files are read
// with libopusfile (always 48 kHz), everything else (FLAC) with libsndfile.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/sound_decoder.h"

namespace bk {

// An open recording file. Closing happens in the destructor.
class SoundFile {
public:
    // Opens for reading; empty (with `error` set) when the file is missing or not audio.
    static std::optional<SoundFile> open(const std::filesystem::path& path, std::string& error);
    SoundFile(SoundFile&&) noexcept = default;
    SoundFile& operator=(SoundFile&&) noexcept = default;
    ~SoundFile();

    const SoundFileInfo& info() const { return decoder_->info(); }
    // Sample-exact positioning; false when the file cannot be searched there.
    bool seek(std::int64_t frame) { return decoder_->seek(frame); }
    // Decodes interleaved floats in [-1, 1] from the present position straight into `out`
    // (whole frames). Returns the frames read; fewer means the file ended or is damaged.
    std::int64_t read(std::span<float> out) { return decoder_->read(out); }
    // The same from `startFrame`.
    std::int64_t read(std::span<float> out, std::int64_t startFrame);
    // Why the last seek or read came up short.
    const std::string& error() const { return decoder_->error(); }
    // A damaged stretch that the reads since the last call played as silence, if any.
    std::string takeDamage() { return decoder_->takeDamage(); }

private:
    explicit SoundFile(std::unique_ptr<SoundDecoder> decoder) : decoder_(std::move(decoder)) {}
    std::unique_ptr<SoundDecoder> decoder_;
};

// Writes interleaved floats as 16-bit FLAC (tests and benchmarks make fixtures with it).
bool writeFlac16(const std::filesystem::path& path, std::span<const float> samples, int channels,
                 int frequency, std::string& error);

}  // namespace bk
