#pragma once
// A recording a parent brings in, read block by block as 48 kHz mono whatever it was stored
// as: libsndfile (WAV, FLAC, Ogg Vorbis, MP3) or libopusfile (Opus), the channels averaged,
// then libsoxr's resampler.

#include <soxr.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/sound_decoder.h"

namespace bk {

class RecordingSource {
public:
    static constexpr int kRate = 48000;
    static constexpr std::size_t kBlockFrames = 16384;
    // An Opus header gain beyond this is no recording's: refused before anything is measured.
    static constexpr double kMaxHeaderGainDb = 24.0;

    // Empty (with `error` set) when the file is missing, not a regular file, not audio, of an
    // unknown kind or an Opus file whose header gain is out of bounds.
    static std::unique_ptr<RecordingSource> open(const std::filesystem::path& path, std::string& error);
    ~RecordingSource();
    RecordingSource(const RecordingSource&) = delete;
    RecordingSource& operator=(const RecordingSource&) = delete;

    const SoundFileInfo& info() const { return decoder_->info(); }
    // Seconds the header promises (an MP3's may be an estimate).
    double statedSeconds() const;
    // The next 48 kHz mono samples (empty at the end); valid until the next call. `error`
    // is set when the file turned out damaged.
    std::span<const float> next(std::string& error);
    // Source frames read so far.
    std::int64_t framesRead() const { return framesRead_; }

private:
    explicit RecordingSource(std::unique_ptr<SoundDecoder> decoder);
    // One block of the file mixed to mono into mono_; -1 when the file is damaged there.
    std::int64_t readMono(std::string& error);
    std::unique_ptr<SoundDecoder> decoder_;
    soxr_t resampler_ = nullptr;
    std::vector<float> interleaved_, mono_, out_;
    std::int64_t framesRead_ = 0;
    bool flushing_ = false, drained_ = false;
};

// The title in the file's tags, if it has one.
std::optional<std::string> readTitleTag(const std::filesystem::path& path);
// The gain an Opus file's header asks the decoder to apply; 0 for any other file.
double opusHeaderGainDb(const std::filesystem::path& path);

}  // namespace bk
