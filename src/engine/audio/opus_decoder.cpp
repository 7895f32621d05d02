#include <opusfile.h>

#include <algorithm>
#include <utility>

#include "engine/audio/sound_decoder.h"

namespace bk {

namespace {

constexpr int kOpusRate = 48000;

std::string opusError(int code) {
    switch (code) {
        case OP_EREAD: return "read error";
        case OP_EFAULT: return "internal decoder fault";
        case OP_EIMPL: return "unsupported stream feature";
        case OP_EINVAL: return "invalid call";
        case OP_ENOTFORMAT: return "not an Ogg Opus file";
        case OP_EBADHEADER: return "damaged Opus header";
        case OP_EVERSION: return "unknown Opus version";
        case OP_EBADLINK: return "damaged Ogg link";
        case OP_ENOSEEK: return "file cannot be searched";
        case OP_EBADTIMESTAMP: return "damaged time stamps";
        case OP_EBADPACKET: return "damaged Opus packet";
        case OP_HOLE: return "data missing (hole in the stream)";
        default: return "error " + std::to_string(code);
    }
}

class OpusDecoder final : public SoundDecoder {
public:
    OpusDecoder(OggOpusFile* file, SoundFileInfo info) : file_(file), info_(info) {}
    ~OpusDecoder() override { op_free(file_); }
    OpusDecoder(const OpusDecoder&) = delete;
    OpusDecoder& operator=(const OpusDecoder&) = delete;

    const SoundFileInfo& info() const override { return info_; }

    bool seek(std::int64_t frame) override {
        int rc = op_pcm_seek(file_, ogg_int64_t(frame));
        if (rc != 0) {
            error_ = "cannot seek to sample " + std::to_string(frame) + ": " + opusError(rc);
            return false;
        }
        position_ = frame;
        silenceOwed_ = 0;
        return true;
    }

    std::int64_t read(std::span<float> out) override {
        const int channels = info_.channels;
        const std::int64_t want = std::int64_t(out.size()) / channels;
        std::int64_t done = 0;
        while (done < want) {
            if (silenceOwed_ > 0) {
                std::int64_t n = std::min(silenceOwed_, want - done);
                std::fill_n(out.data() + done * channels, n * channels, 0.0f);
                done += n;
                silenceOwed_ -= n;
                position_ += n;
                continue;
            }
            int got = op_read_float(file_, out.data() + done * channels, int((want - done) * channels), nullptr);
            if (got == OP_HOLE) {
                // Pages were lost: what follows keeps its place in time, the gap is silence.
                silenceOwed_ = std::max<std::int64_t>(0, std::int64_t(op_pcm_tell(file_)) - position_);
                if (damage_.empty()) damage_ = opusError(got) + " after sample " + std::to_string(position_);
                continue;
            }
            if (got < 0) {
                error_ = opusError(got) + " after sample " + std::to_string(position_);
                break;
            }
            if (got == 0) break;
            done += got;
            position_ += got;
        }
        return done;
    }

    const std::string& error() const override { return error_; }
    std::string takeDamage() override { return std::exchange(damage_, {}); }

private:
    OggOpusFile* file_;
    std::string damage_;
    SoundFileInfo info_;
    std::string error_;
    std::int64_t position_ = 0;
    std::int64_t silenceOwed_ = 0;
};

}  // namespace

std::unique_ptr<SoundDecoder> openOpus(RegularFile regular, std::string& error) {
    OpusFileCallbacks callbacks{};
    void* stream = op_fdopen(&callbacks, regular.fd(), "rb");
    if (!stream) {
        error = "cannot read the file";
        return nullptr;
    }
    regular.release();  // the stream closes it
    int rc = 0;
    OggOpusFile* file = op_open_callbacks(stream, &callbacks, nullptr, 0, &rc);
    if (!file) {
        callbacks.close(stream);
        error = opusError(rc);
        return nullptr;
    }
    // Exact: the length the encoder wrote into the last page, pre-skip and padding removed.
    ogg_int64_t total = op_pcm_total(file, -1);
    int channels = op_channel_count(file, -1);
    if (total < 0 || channels <= 0) {
        op_free(file);
        error = total < 0 ? opusError(int(total)) : "no channels";
        return nullptr;
    }
    return std::make_unique<OpusDecoder>(file, SoundFileInfo{std::int64_t(total), channels, kOpusRate, true});
}

}  // namespace bk
