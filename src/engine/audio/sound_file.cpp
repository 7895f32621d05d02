#include "engine/audio/sound_file.h"

#include <sndfile.h>

#include <utility>

namespace bk {

std::optional<SoundFile> SoundFile::open(const std::filesystem::path& path, std::string& error) {
    SF_INFO sfinfo{};
    SNDFILE* handle = sf_open(path.c_str(), SFM_READ, &sfinfo);
    if (!handle) {
        error = sf_strerror(nullptr);
        return std::nullopt;
    }
    if (sfinfo.channels <= 0 || sfinfo.samplerate <= 0 || sfinfo.frames < 0) {
        sf_close(handle);
        error = "no usable audio stream";
        return std::nullopt;
    }
    // Floats come back in [-1, 1] whatever the stored sample width.
    sf_command(handle, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    SoundFileInfo info{sfinfo.frames, sfinfo.channels, sfinfo.samplerate};
    return SoundFile(handle, info);
}

SoundFile::SoundFile(SoundFile&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), info_(other.info_) {}

SoundFile& SoundFile::operator=(SoundFile&& other) noexcept {
    if (this != &other) {
        if (handle_) sf_close(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
        info_ = other.info_;
    }
    return *this;
}

SoundFile::~SoundFile() {
    if (handle_) sf_close(handle_);
}

std::int64_t SoundFile::read(std::span<float> out, std::int64_t startFrame) {
    if (!handle_ || info_.channels <= 0) return 0;
    if (startFrame != 0 && sf_seek(handle_, startFrame, SEEK_SET) < 0) return 0;
    sf_count_t frames = sf_count_t(out.size() / std::size_t(info_.channels));
    sf_count_t got = sf_readf_float(handle_, out.data(), frames);
    return got < 0 ? 0 : got;
}

bool writeFlac16(const std::filesystem::path& path, std::span<const float> samples, int channels,
                 int frequency, std::string& error) {
    SF_INFO sfinfo{};
    sfinfo.channels = channels;
    sfinfo.samplerate = frequency;
    sfinfo.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* handle = sf_open(path.c_str(), SFM_WRITE, &sfinfo);
    if (!handle) {
        error = sf_strerror(nullptr);
        return false;
    }
    sf_command(handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    sf_count_t frames = sf_count_t(samples.size() / std::size_t(channels));
    sf_count_t written = sf_writef_float(handle, samples.data(), frames);
    if (written != frames) error = sf_strerror(handle);
    sf_close(handle);
    return written == frames;
}

}  // namespace bk
