#include "audio/RecordingSource.h"

#include <opusfile.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <fstream>

namespace bk {

namespace fs = std::filesystem;

namespace {

bool isOgg(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    return in.read(magic, 4) && std::memcmp(magic, "OggS", 4) == 0;
}

std::optional<std::string> opusTitle(const fs::path& path) {
    int rc = 0;
    OggOpusFile* file = op_test_file(path.c_str(), &rc);
    if (!file) return std::nullopt;
    std::optional<std::string> title;
    if (const OpusTags* tags = op_tags(file, -1)) {
        if (const char* t = opus_tags_query(tags, "TITLE", 0); t && *t) title = t;
    }
    op_free(file);
    return title;
}

std::optional<std::string> sndfileTitle(const fs::path& path) {
    SF_INFO info{};
    SNDFILE* handle = sf_open(path.c_str(), SFM_READ, &info);
    if (!handle) return std::nullopt;
    std::optional<std::string> title;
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
    if (isOgg(path)) {
        // An Ogg file is Opus or Vorbis; libsndfile reads the latter.
        decoder = openOpus(path, error);
        if (!decoder) decoder = openSndfile(path, error);
    } else {
        decoder = openSndfile(path, error);
    }
    if (!decoder) return nullptr;
    const auto& info = decoder->info();
    if (info.channels <= 0 || info.frequency <= 0) {
        error = "no usable audio stream";
        return nullptr;
    }
    auto source = std::unique_ptr<RecordingSource>(new RecordingSource(std::move(decoder)));
    if (source->info().frequency != kRate) {
        soxr_error_t e = nullptr;
        soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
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

std::span<const float> RecordingSource::next(std::string& error) {
    while (!drained_) {
        std::int64_t got = flushing_ ? 0 : readMono(error);
        if (got < 0) return {};
        if (!resampler_) {
            if (got == 0) drained_ = true;
            return {mono_.data(), std::size_t(got)};
        }
        // Room for the block at the new rate plus what the filter still holds.
        out_.resize(std::size_t(double(kBlockFrames) * kRate / info().frequency) + 1024);
        std::size_t used = 0, made = 0;
        flushing_ = got == 0;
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
    if (got < std::int64_t(kBlockFrames) && !decoder_->error().empty()) {
        error = decoder_->error();
        return -1;
    }
    framesRead_ += got;
    for (std::int64_t f = 0; f < got; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += interleaved_[std::size_t(f * channels + c)];
        mono_[std::size_t(f)] = sum / float(channels);
    }
    return got;
}

std::optional<std::string> readTitleTag(const fs::path& path) {
    if (isOgg(path)) {
        if (auto title = opusTitle(path)) return title;
    }
    return sndfileTitle(path);
}

}  // namespace bk
