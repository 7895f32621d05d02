#pragma once
// Encodes 48 kHz mono as Ogg Opus at the stories' bitrate (libopusenc), as it comes and at
// unity gain, into a scratch file beside the destination; finishing copies it into a
// StreamedFile with the gain in its header and the silence at both ends cut off (known only
// once everything was heard, so one pass over the source is enough).

#include <opus/opusenc.h>

#include <filesystem>
#include <span>
#include <string>

#include "audio/OggOpusTrim.h"
#include "engine/streamed_file.h"

namespace bk {

class OpusStoryWriter {
public:
    static constexpr int kBitrate = 32000;  // the pack's narration

    explicit OpusStoryWriter(std::filesystem::path path);
    ~OpusStoryWriter();
    OpusStoryWriter(const OpusStoryWriter&) = delete;
    OpusStoryWriter& operator=(const OpusStoryWriter&) = delete;

    bool open(const std::string& title);
    bool write(std::span<const float> samples);
    // Drains the encoder, writes the trimmed copy with its gain and flushes it; commit()
    // puts it in place.
    bool finish(const OggOpusTrim& trim);
    bool commit() { return file_.commit(); }
    void discard();
    const std::string& error() const { return error_; }
    bool noSpace() const { return scratch_.noSpace() || file_.noSpace(); }

private:
    static int writePage(void* self, const unsigned char* data, opus_int32 length);
    static int closeStream(void* self);
    bool encoderFailed(const char* what, int code);

    bool failed(const StreamedFile& file);

    StreamedFile scratch_, file_;
    OggOpusEnc* encoder_ = nullptr;
    OggOpusComments* comments_ = nullptr;
    std::string error_;
};

}  // namespace bk
