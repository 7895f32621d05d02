#pragma once
// Encodes 48 kHz mono as Ogg Opus at the stories' bitrate (libopusenc) into a StreamedFile.

#include <opus/opusenc.h>

#include <filesystem>
#include <span>
#include <string>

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
    // Drains the encoder and flushes the temporary; commit() puts it in place.
    bool finish();
    bool commit() { return file_.commit(); }
    void discard();
    const std::string& error() const { return error_; }
    bool noSpace() const { return file_.noSpace(); }

private:
    static int writePage(void* self, const unsigned char* data, opus_int32 length);
    static int closeStream(void* self);
    bool encoderFailed(const char* what, int code);

    StreamedFile file_;
    OggOpusEnc* encoder_ = nullptr;
    OggOpusComments* comments_ = nullptr;
    std::string error_;
};

}  // namespace bk
