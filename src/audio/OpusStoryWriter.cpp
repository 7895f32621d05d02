#include "audio/OpusStoryWriter.h"

#include <opus/opus.h>

#include <limits>

namespace bk {

OpusStoryWriter::OpusStoryWriter(std::filesystem::path path)
    : scratch_(std::filesystem::path(path) += ".unity"), file_(std::move(path)) {}

OpusStoryWriter::~OpusStoryWriter() { discard(); }

int OpusStoryWriter::writePage(void* self, const unsigned char* data, opus_int32 length) {
    auto* writer = static_cast<OpusStoryWriter*>(self);
    return writer->scratch_.write({reinterpret_cast<const char*>(data), std::size_t(length)}) ? 0 : 1;
}

int OpusStoryWriter::closeStream(void*) { return 0; }

bool OpusStoryWriter::encoderFailed(const char* what, int code) {
    error_ = scratch_.error().empty() ? std::string(what) + ": " + ope_strerror(code) : scratch_.error();
    return false;
}

bool OpusStoryWriter::failed(const StreamedFile& file) {
    error_ = file.error();
    return false;
}

bool OpusStoryWriter::open(const std::string& title) {
    discard();
    if (!scratch_.open()) return failed(scratch_);
    comments_ = ope_comments_create();
    if (!comments_) return encoderFailed("cannot start the encoder", OPE_ALLOC_FAIL);
    if (!title.empty()) ope_comments_add(comments_, "TITLE", title.c_str());
    static const OpusEncCallbacks callbacks{&OpusStoryWriter::writePage, &OpusStoryWriter::closeStream};
    int rc = OPE_OK;
    encoder_ = ope_encoder_create_callbacks(&callbacks, this, comments_, 48000, 1, 0, &rc);
    if (!encoder_) return encoderFailed("cannot start the encoder", rc);
    ope_encoder_ctl(encoder_, OPUS_SET_BITRATE(kBitrate));
    // The transform layer keeps the loudness the gain set; the speech layer loses up to 2 dB
    // on breath and room noise at this bitrate, which would undo the levelling.
    ope_encoder_ctl(encoder_, OPUS_SET_SIGNAL(OPUS_SIGNAL_MUSIC));
    ope_encoder_ctl(encoder_, OPUS_SET_COMPLEXITY(10));
    // Long frames suit a low bitrate, and every packet costs libopusenc a few encoder calls
    // whose fixed cost (a CPU probe each, a trap under a hypervisor) was a third of the encode.
    if (int rc = ope_encoder_ctl(encoder_, OPUS_SET_EXPERT_FRAME_DURATION(OPUS_FRAMESIZE_60_MS)); rc != OPE_OK)
        return encoderFailed("cannot set the frame length", rc);
    return true;
}

bool OpusStoryWriter::write(std::span<const float> samples) {
    if (!encoder_) return false;
    while (!samples.empty()) {
        std::size_t n = std::min<std::size_t>(samples.size(), std::numeric_limits<int>::max());
        int rc = ope_encoder_write_float(encoder_, samples.data(), int(n));
        if (rc != OPE_OK) return encoderFailed("cannot encode", rc);
        samples = samples.subspan(n);
    }
    return true;
}

bool OpusStoryWriter::finish(const OggOpusTrim& trim) {
    if (!encoder_) return false;
    int rc = ope_encoder_drain(encoder_);
    if (rc != OPE_OK) return encoderFailed("cannot finish the encoding", rc);
    ope_encoder_destroy(encoder_);
    encoder_ = nullptr;
    if (!scratch_.finish()) return failed(scratch_);
    if (!file_.open()) return failed(file_);
    if (!copyTrimmedOggOpus(scratch_.temporary(), file_, trim, error_)) {
        if (!file_.error().empty()) error_ = file_.error();
        return false;
    }
    scratch_.discard();
    if (!file_.finish()) return failed(file_);
    return true;
}

void OpusStoryWriter::discard() {
    if (encoder_) ope_encoder_destroy(encoder_);
    if (comments_) ope_comments_destroy(comments_);
    encoder_ = nullptr;
    comments_ = nullptr;
    scratch_.discard();
    file_.discard();
}

}  // namespace bk
