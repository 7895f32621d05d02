/*
 * Opens a sound file by its content and hands it out as mono blocks at kRate. open() checks the
 * path, the Opus header gain and the stream's format before it builds the object, and adds a
 * resampler only when the rate differs. next() then pulls blocks through readMono() and, where
 * there is one, the resampler, until both have run dry. The free functions at the end reuse the
 * header helpers to read a title or a gain without building a source.
 */
#include "audio/RecordingSource.h"

#include <opusfile.h>
#include <sndfile.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/content_file.h"

namespace bk {

namespace fs = std::filesystem;

namespace {

// Every look into the file goes through RegularFile: a FIFO or a device is never opened
// for reading, where it would block for ever.
bool isOgg(const fs::path& path) {
    std::string error;
    auto file = RegularFile::open(path, error);
    char magic[4] = {};
    // A file that cannot be opened or has fewer than four bytes counts as not Ogg.
    return file && ::pread(file->fd(), magic, 4, 0) == 4 && std::memcmp(magic, "OggS", 4) == 0;
}

// The Opus header's own view of the file, null when it is no Opus file.
struct OpusHeader {
    std::optional<std::string> title;
    double gainDb = 0;
};

std::optional<OpusHeader> readOpusHeader(const fs::path& path) {
    std::string error;
    auto regular = RegularFile::open(path, error);
    if (!regular) return std::nullopt;
    OpusFileCallbacks callbacks{};
    void* stream = op_fdopen(&callbacks, regular->fd(), "rb");
    // Until the stream exists the descriptor still belongs to `regular`, so release() must come
    // after this check or a failure would leak it.
    if (!stream) return std::nullopt;
    regular->release();  // the stream closes it
    int rc = 0;
    // Reads just the headers, enough for gain and tags. On failure opusfile leaves the stream to
    // the caller, hence the close by hand below.
    OggOpusFile* file = op_test_callbacks(stream, &callbacks, nullptr, 0, &rc);
    if (!file) {
        callbacks.close(stream);
        return std::nullopt;
    }
    OpusHeader header;
    // output_gain is fixed point with 8 fractional bits: a stored -1536 is -6.0 dB.
    if (const OpusHead* head = op_head(file, -1)) header.gainDb = head->output_gain / 256.0;
    if (const OpusTags* tags = op_tags(file, -1)) {
        // An empty title counts as none, which lets readTitleTag() go on to libsndfile. The text
        // is copied here because op_free() ends the life of the tags.
        if (const char* t = opus_tags_query(tags, "TITLE", 0); t && *t) header.title = t;
    }
    op_free(file);
    return header;
}

std::optional<std::string> sndfileTitle(const fs::path& path) {
    std::string error;
    auto regular = RegularFile::open(path, error);
    if (!regular) return std::nullopt;
    SF_INFO info{};
    SNDFILE* handle = sf_open_fd(regular->fd(), SFM_READ, &info, SF_FALSE);  // `regular` closes it
    if (!handle) return std::nullopt;
    std::optional<std::string> title;
    // Copied before sf_close(), as the string belongs to the handle.
    if (const char* t = sf_get_string(handle, SF_STR_TITLE); t && *t) title = t;
    sf_close(handle);
    return title;
}

}  // namespace

std::unique_ptr<RecordingSource> RecordingSource::open(const fs::path& path, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = fs::exists(path, ec) ? "not a file" : "no such file";
        return nullptr;
    }
    std::unique_ptr<SoundDecoder> decoder;
    // The limit holds in both directions, and exactly 24.0 dB still passes. A file that is not
    // Opus has no header here and skips the check.
    if (auto header = isOgg(path) ? readOpusHeader(path) : std::nullopt;
        header && std::abs(header->gainDb) > kMaxHeaderGainDb) {
        // The decoder plays it with that gain: what would be measured and stored is noise
        // clipped or silence, not the recording.
        char said[160];
        std::snprintf(said, sizeof said, "its Opus header asks for a gain of %+.1f dB, more than the %.0f dB a recording carries",
                      header->gainDb, kMaxHeaderGainDb);
        error = said;
        return nullptr;
    }
    if (isOgg(path)) {
        // An Ogg file is Opus or Vorbis; libsndfile reads the latter.
        decoder = openOpus(path, error);
        if (!decoder) decoder = openSndfile(path, error);
    } else {
        decoder = openSndfile(path, error);
    }
    if (!decoder) return nullptr;
    const auto& info = decoder->info();
    // Both numbers are divisors later on, in readMono(), statedSeconds() and next(), so zero must
    // be refused here.
    if (info.channels <= 0 || info.frequency <= 0) {
        error = "no usable audio stream";
        return nullptr;
    }
    auto source = std::unique_ptr<RecordingSource>(new RecordingSource(std::move(decoder)));
    if (source->info().frequency != kRate) {
        soxr_error_t e = nullptr;
        soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
        // One channel is enough because readMono() mixes down first. If creation fails, returning
        // null destroys `source` and its decoder with it.
        source->resampler_ = soxr_create(source->info().frequency, kRate, 1, &e, &io, &quality, nullptr);
        if (!source->resampler_) {
            error = std::string("cannot resample: ") + (e ? e : "unknown error");
            return nullptr;
        }
    }
    return source;
}

RecordingSource::RecordingSource(std::unique_ptr<SoundDecoder> decoder) : decoder_(std::move(decoder)) {
    interleaved_.resize(kBlockFrames * std::size_t(decoder_->info().channels));
    mono_.resize(kBlockFrames);
}

RecordingSource::~RecordingSource() {
    if (resampler_) soxr_delete(resampler_);
}

double RecordingSource::statedSeconds() const { return double(info().frames) / info().frequency; }

// Loops because the resampler may swallow a whole block and give nothing back yet; returning that
// empty result would look like the end to the caller.
std::span<const float> RecordingSource::next(std::string& error) {
    while (!drained_) {
        std::int64_t got = flushing_ ? 0 : readMono(error);
        // Damage gives the same empty span as the end does; only `error` tells them apart.
        if (got < 0) return {};
        if (!resampler_) {
            if (got == 0) drained_ = true;
            return {mono_.data(), std::size_t(got)};
        }
        // Room for the block at the new rate plus what the filter still holds.
        out_.resize(std::size_t(double(kBlockFrames) * kRate / info().frequency) + 1024);
        std::size_t used = 0, made = 0;
        flushing_ = got == 0;
        // A null input tells soxr that no more is coming, so it gives out the tail held in its
        // filter. flushing_ then stays set, and the calls repeat without touching the decoder
        // until one makes no samples.
        soxr_error_t e = soxr_process(resampler_, flushing_ ? nullptr : mono_.data(), std::size_t(got), &used,
                                      out_.data(), out_.size(), &made);
        if (e) {
            error = std::string("cannot resample: ") + e;
            return {};
        }
        if (flushing_ && made == 0) drained_ = true;
        if (made > 0) return {out_.data(), made};
    }
    return {};
}

std::int64_t RecordingSource::readMono(std::string& error) {
    const int channels = info().channels;
    std::int64_t got = decoder_->read(interleaved_);
    // An error counts only with a short block, whose samples are then dropped; a full block is
    // still delivered.
    if (got < std::int64_t(kBlockFrames) && !decoder_->error().empty()) {
        error = decoder_->error();
        return -1;
    }
    framesRead_ += got;
    for (std::int64_t f = 0; f < got; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += interleaved_[std::size_t(f * channels + c)];
        // Dividing by the channel count keeps the mix within the range of its inputs: 0.8 and 0.4
        // give 0.6.
        mono_[std::size_t(f)] = sum / float(channels);
    }
    return got;
}

std::optional<std::string> readTitleTag(const fs::path& path) {
    if (isOgg(path)) {
        if (auto header = readOpusHeader(path); header && header->title) return header->title;
    }
    return sndfileTitle(path);
}

// An Ogg Vorbis file passes isOgg() but has no Opus header, so it too yields 0.
double opusHeaderGainDb(const fs::path& path) {
    auto header = isOgg(path) ? readOpusHeader(path) : std::nullopt;
    return header ? header->gainDb : 0.0;
}

}  // namespace bk
