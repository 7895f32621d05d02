#pragma once
// Recording in the app: the capture device's sound goes, block by block, into a WAV file in
// the cache folder (constant memory), with its level for the meter and its running time
// counted in samples. Stopped, the file is handed to the import like any other.

#include <sndfile.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_capture.h"

namespace bk {

class VoiceRecorder {
public:
    static constexpr double kMaxSeconds = 60 * 60.0;

    ~VoiceRecorder();
    // False with `error` set when there is no capture device or the file cannot be made.
    bool start(const std::filesystem::path& file, std::string& error);
    void pause(bool paused);
    // Takes what was captured; stops by itself at the longest a recording may be. False
    // when the file could not be written (the recording then ends; `error` says why).
    bool poll(std::string& error);
    // Ends the recording; the finished file's path, or empty when there was none.
    std::filesystem::path stop();
    // Ends it and removes the file.
    void discard();

    bool recording() const { return file_ != nullptr; }
    bool paused() const { return paused_; }
    bool reachedLimit() const { return reachedLimit_; }
    double seconds() const { return double(frames_) / AudioCapture::kRate; }
    // 0..1: the last block's peak from -60 dBFS to full scale.
    float level() const { return level_; }

private:
    void closeFile();
    AudioCapture capture_;
    SNDFILE* file_ = nullptr;
    std::filesystem::path path_;
    sf_count_t frames_ = 0;
    float level_ = 0;
    bool paused_ = false, reachedLimit_ = false;
};

}  // namespace bk
