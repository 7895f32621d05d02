/*
 * Decodes Ogg Opus files through opusfile into interleaved floats at 48 kHz. Opening first checks
 * whether the file's end is there, then hands the descriptor to the library and asks for length
 * and channel count. Reading keeps its own frame position, so that after lost pages it can put in
 * as much silence as is missing and later sound stays in its place. Damage that can be played over
 * is kept apart from errors that end a read.
 */
#include <opusfile.h>

#include <unistd.h>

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

// The last page of a whole stream carries the end-of-stream flag; a file cut short ends
// with some other page (or half of one). Read from the file's last 64 KiB, which hold at
// least one whole page.
bool endsWithLastPage(int fd) {
    // The largest Ogg page takes 27 header bytes, 255 segment sizes and 255 x 255 body bytes,
    // 65307 in all, so it fits.
    constexpr long kTail = 65536 + 27 + 255;
    off_t size = ::lseek(fd, 0, SEEK_END);
    if (size <= 0) return false;
    off_t from = size > kTail ? size - kTail : 0;
    std::string tail(std::size_t(size - from), '\0');
    if (::pread(fd, tail.data(), tail.size(), from) != ssize_t(tail.size())) return false;
    // Searches backwards, as the pattern can also turn up inside a page's body. A match at 0 ends
    // the search, because at - 1 would wrap round and start again from the end.
    for (std::size_t at = tail.rfind("OggS"); at != std::string::npos; at = at ? tail.rfind("OggS", at - 1) : std::string::npos) {
        if (at + 27 > tail.size()) continue;
        // Byte 26 counts the segments and the table after it holds their sizes: two segments of
        // 255 and 10 bytes make a page of 27 + 2 + 265 = 294 bytes.
        std::size_t segments = static_cast<unsigned char>(tail[at + 26]), body = 0;
        if (at + 27 + segments > tail.size()) continue;
        for (std::size_t k = 0; k < segments; ++k) body += static_cast<unsigned char>(tail[at + 27 + k]);
        // The last capture pattern that starts a whole page which ends the file.
        if (at + 27 + segments + body != tail.size()) continue;
        // Bit 0x04 of the header type byte is the end-of-stream flag.
        return (static_cast<unsigned char>(tail[at + 5]) & 0x04) != 0;
    }
    return false;
}

class OpusDecoder final : public SoundDecoder {
public:
    OpusDecoder(OggOpusFile* file, SoundFileInfo info, std::string damage)
        : file_(file), damage_(std::move(damage)), info_(info) {}
    ~OpusDecoder() override { op_free(file_); }
    // A copy would free the same file handle twice.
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
        // Silence still owed belongs to the gap at the old position and must not be played at the
        // new one.
        silenceOwed_ = 0;
        return true;
    }

    // Loops because op_read_float may give fewer frames than asked for. Returns the frames
    // written, fewer than wanted at the end of the file or on an error.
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
                // Keeps the earliest damage that has not been taken yet.
                if (damage_.empty()) damage_ = opusError(got) + " after sample " + std::to_string(position_);
                continue;
            }
            if (got < 0) {
                error_ = opusError(got) + " after sample " + std::to_string(position_);
                // Frames decoded before the error are still returned.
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
    // A cut file is still opened: the text becomes the decoder's first damage. The check moves the
    // descriptor to the file's end, so it is rewound before the library reads from it.
    std::string cut = endsWithLastPage(regular.fd()) ? "" : "the file is cut short (its last page is missing)";
    ::lseek(regular.fd(), 0, SEEK_SET);
    OpusFileCallbacks callbacks{};
    void* stream = op_fdopen(&callbacks, regular.fd(), "rb");
    if (!stream) {
        error = "cannot read the file";
        return nullptr;
    }
    // Given up only once the stream exists; on the failure above, regular still owns the
    // descriptor.
    regular.release();  // the stream closes it
    int rc = 0;
    OggOpusFile* file = op_open_callbacks(stream, &callbacks, nullptr, 0, &rc);
    if (!file) {
        // When opening fails, opusfile leaves the stream to the caller; after success op_free
        // closes it.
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
    return std::make_unique<OpusDecoder>(file, SoundFileInfo{std::int64_t(total), channels, kOpusRate, true},
                                         std::move(cut));
}

}  // namespace bk
