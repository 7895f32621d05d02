#pragma once
// A recording: its shape (samples per channel, channels, frequency) is always known; its
// float samples are loaded and released on demand. Clips are shared as shared_ptr.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sample_buffer.h"
#include "engine/inspect.h"

namespace bk {

class Resources;

class AudioClip {
public:
    // Made with a size alone, its values are unset (see sample_buffer.h).
    using Samples = SampleBuffer;

    // An asset file: reads only its header now. Null (and an error line naming the file)
    // when it is missing or not a recording.
    static std::shared_ptr<AudioClip> fromFile(const std::filesystem::path& file, std::string name);
    // "Music/intro" in the content pack; named after the last part of the path ("intro")
    // unless a name is given.
    static std::shared_ptr<AudioClip> fromResource(const Resources& resources,
                                                   std::string_view resourcePath,
                                                   std::string name = {});
    // A silent recording in memory, loaded.
    static std::shared_ptr<AudioClip> create(std::string name, std::int64_t samples, int channels,
                                             int frequency);
    // A recording in memory that takes over `data` (interleaved, whole frames).
    static std::shared_ptr<AudioClip> create(std::string name, Samples data, int channels,
                                             int frequency);

    const std::string& name() const { return name_; }
    std::int64_t samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Seconds: samples / frequency, rounded once (a float cannot hold every sample count of a
    // long story). A player that reaches the end shows exactly this value.
    float length() const { return float(double(samples_) / double(frequency_)); }
    bool loaded() const { return data_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }

    // Decodes the file; true when loaded (already loaded is fine). In-memory clips are
    // always loaded.
    bool loadAudioData();
    // Drops the decoded samples of a file clip (released already is fine). In-memory clips
    // keep theirs: there is nothing to load them back from.
    void unloadAudioData();

    // Copies out.size() values (interleaved) from sample `offset`. An unloaded file clip is
    // decoded for this read straight into `out` and stays unloaded. False (logged) when
    // the range does not fit or the file cannot be decoded; what could not be read is 0.
    bool getData(std::span<float> out, std::int64_t offset = 0) const;
    // Writes values (interleaved) from sample `offset`; loads the clip first. Samples a
    // player is playing at the moment are not changed under it (copy on write).
    bool setData(std::span<const float> in, std::int64_t offset = 0);

    // The loaded samples for playback; stays valid after a release. Null when not loaded.
    std::shared_ptr<const Samples> samplesBuffer() const { return data_; }

    // { name, samples, channels, frequency, length, loaded } for the driver.
    void describe(Inspector& in);

private:
    AudioClip(std::string name, std::int64_t samples, int channels, int frequency)
        : name_(std::move(name)), samples_(samples), channels_(channels), frequency_(frequency) {}
    bool rangeFits(std::size_t values, std::int64_t offset, const char* what) const;

    std::string name_;
    std::int64_t samples_ = 0;
    int channels_ = 1;
    int frequency_ = 48000;
    std::filesystem::path file_;  // empty for in-memory clips
    std::shared_ptr<Samples> data_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace bk
