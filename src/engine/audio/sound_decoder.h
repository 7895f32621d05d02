#pragma once
// One codec's reading of an open recording file, behind SoundFile.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include "engine/content_file.h"

namespace bk {

struct SoundFileInfo {
    std::int64_t frames = 0;  // samples per channel
    int channels = 0;
    int frequency = 0;
    // A perceptual codec (Opus): some milliseconds of decoding per second of sound, where
    // FLAC takes a tenth of that.
    bool costly = false;
};

class SoundDecoder {
public:
    virtual ~SoundDecoder() = default;
    virtual const SoundFileInfo& info() const = 0;
    // Sample-exact; false (error() says why) when the position cannot be reached.
    virtual bool seek(std::int64_t frame) = 0;
    // Interleaved floats in [-1, 1] from the present position, whole frames. Returns the
    // frames decoded; fewer than asked means the file ended or is damaged there.
    virtual std::int64_t read(std::span<float> out) = 0;
    virtual const std::string& error() const = 0;
    // What was lost and played as silence inside the reads since the last call (a damaged
    // stretch the decoder stepped over); empty when nothing was.
    virtual std::string takeDamage() { return {}; }
};

// libsndfile: FLAC, WAV and the other formats it reads.
std::unique_ptr<SoundDecoder> openSndfile(RegularFile file, std::string& error);
// libopusfile: Ogg Opus, always decoded at 48 kHz, the encoder's pre-skip already removed.
std::unique_ptr<SoundDecoder> openOpus(RegularFile file, std::string& error);
// The same for a file by its path, opened the one way every file of sound is (never a FIFO).
std::unique_ptr<SoundDecoder> openSndfile(const std::filesystem::path& path, std::string& error);
std::unique_ptr<SoundDecoder> openOpus(const std::filesystem::path& path, std::string& error);

}  // namespace bk
