/*
 * Decodes through libsndfile behind the SoundDecoder interface: openSndfile opens and checks the
 * handle, then a SndfileDecoder owns it and closes it on destruction. Seeks and reads share the
 * handle's position, and error_ keeps the text of the latest failure.
 */
#include <sndfile.h>

#include "engine/audio/sound_decoder.h"

namespace bk {

namespace {

class SndfileDecoder final : public SoundDecoder {
public:
    SndfileDecoder(SNDFILE* handle, SoundFileInfo info) : handle_(handle), info_(info) {}
    ~SndfileDecoder() override { sf_close(handle_); }
    // A copy would close the same handle a second time.
    SndfileDecoder(const SndfileDecoder&) = delete;
    SndfileDecoder& operator=(const SndfileDecoder&) = delete;

    const SoundFileInfo& info() const override { return info_; }

    bool seek(std::int64_t frame) override {
        if (sf_seek(handle_, sf_count_t(frame), SEEK_SET) >= 0) return true;
        error_ = "cannot seek to sample " + std::to_string(frame) + ": " + sf_strerror(handle_);
        return false;
    }

    std::int64_t read(std::span<float> out) override {
        // Whole frames only: 7 floats of stereo ask for 3 frames.
        sf_count_t frames = sf_count_t(out.size() / std::size_t(info_.channels));
        sf_count_t got = sf_readf_float(handle_, out.data(), frames);
        if (got < 0) got = 0;
        // Reaching the plain end also gives a short count but no libsndfile error, so error_ stays
        // as it was.
        if (got < frames && sf_error(handle_) != SF_ERR_NO_ERROR) error_ = sf_strerror(handle_);
        return got;
    }

    const std::string& error() const override { return error_; }

private:
    SNDFILE* handle_;
    SoundFileInfo info_;
    std::string error_;
};

}  // namespace

std::unique_ptr<SoundDecoder> openSndfile(RegularFile file, std::string& error) {
    SF_INFO sfinfo{};
    // Closed by libsndfile from here on, also when the open fails.
    SNDFILE* handle = sf_open_fd(file.release(), SFM_READ, &sfinfo, SF_TRUE);
    if (!handle) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    // read() divides by the channel count, so zero must be turned away here.
    if (sfinfo.channels <= 0 || sfinfo.samplerate <= 0 || sfinfo.frames < 0) {
        sf_close(handle);
        error = "no usable audio stream";
        return nullptr;
    }
    // Floats come back in [-1, 1] whatever the stored sample width.
    sf_command(handle, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    return std::make_unique<SndfileDecoder>(handle, SoundFileInfo{sfinfo.frames, sfinfo.channels, sfinfo.samplerate, false});
}

}  // namespace bk
