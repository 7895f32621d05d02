/*
 * Writes captured sound to a mono 16-bit WAV file, driven by repeated poll() calls. start() drops
 * any unfinished recording, then opens the file and the device; poll() moves what was captured
 * into the file and updates level and length. stop() hands the path over, while discard() and the
 * destructor delete the file. A non-null file_ marks a recording in progress.
 */
#include "audio/VoiceRecorder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bk {

namespace fs = std::filesystem;

VoiceRecorder::~VoiceRecorder() { discard(); }

bool VoiceRecorder::start(const fs::path& file, std::string& error) {
    discard();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    SF_INFO info{};
    info.samplerate = AudioCapture::kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    file_ = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!file_) {
        error = sf_strerror(nullptr);
        return false;
    }
    path_ = file;
    if (!capture_.open(error)) {
        closeFile();
        fs::remove(path_, ec);
        return false;
    }
    frames_ = 0;
    level_ = 0;
    paused_ = reachedLimit_ = false;
    return true;
}

void VoiceRecorder::pause(bool paused) {
    if (!file_) return;
    paused_ = paused;
    capture_.pause(paused);
    if (paused) level_ = 0;
}

bool VoiceRecorder::poll(std::string& error) {
    if (!file_) return true;
    // Taken even while paused and then dropped, so that sound does not reach the file after
    // resuming.
    std::vector<float> block = capture_.take();
    if (paused_ || block.empty()) return true;
    auto room = sf_count_t(kMaxSeconds * AudioCapture::kRate) - frames_;
    auto n = std::min<sf_count_t>(sf_count_t(block.size()), room);
    float peak = 0;
    for (sf_count_t i = 0; i < n; ++i) peak = std::max(peak, std::fabs(block[std::size_t(i)]));
    // A peak of 0.1 is -20 dBFS and shows as 0.67; silence is handled apart because its logarithm
    // is not finite.
    level_ = peak > 0 ? float(std::clamp((20.0 * std::log10(peak) + 60.0) / 60.0, 0.0, 1.0)) : 0.0f;
    if (sf_writef_float(file_, block.data(), n) != n) {
        error = sf_strerror(file_);
        discard();
        return false;
    }
    frames_ += n;
    if (frames_ >= sf_count_t(kMaxSeconds * AudioCapture::kRate)) {
        reachedLimit_ = true;
        // Only the device closes here; the file stays open until stop() or discard().
        capture_.close();
    }
    return true;
}

void VoiceRecorder::closeFile() {
    if (file_) sf_close(file_);
    file_ = nullptr;
}

fs::path VoiceRecorder::stop() {
    if (!file_) return {};
    std::string ignored;
    // Fetches the last captured sound. If writing it fails, poll() discards the recording and the
    // path returned below is empty.
    poll(ignored);
    capture_.close();
    closeFile();
    // Emptying path_ gives the file away: a later discard() or the destructor would otherwise
    // delete it.
    return std::exchange(path_, {});
}

void VoiceRecorder::discard() {
    capture_.close();
    closeFile();
    std::error_code ec;
    if (!path_.empty()) fs::remove(path_, ec);
    path_.clear();
}

}  // namespace bk
