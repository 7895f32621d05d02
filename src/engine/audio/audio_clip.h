#pragma once
// A recording: its shape (samples per channel, channels, frequency) is always known; its
// float samples are loaded and released on demand. Clips are shared as shared_ptr.
//
// Three kinds, one behaviour:
// - in memory (made from floats): always loaded;
// - a short file (words, narration segments, effects; Ogg Opus or FLAC): loading decodes
//   it whole, to its exact length;
// - a long file (stories, lullabies, music) and a sequence of clips played back to back (a
//   personalised story): played through a stream of about a second that a decoder thread
//   keeps ahead of the player; loading decodes only that first second, so `loaded` means
//   ready to start at once.
// Reading samples (getData) of a clip not in memory decodes just what is asked.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/frame_reader.h"
#include "engine/audio/frame_source.h"
#include "engine/audio/sample_buffer.h"
#include "engine/inspect.h"

namespace bk {

class Resources;
class StreamFeeder;

class AudioClip {
public:
    // Made with a size alone, its values are unset (see sample_buffer.h).
    using Samples = SampleBuffer;
    // How an asset file is held while it plays: by its kind and length (Ogg Opus streams
    // above kOpusStreamAboveSeconds: decoding a 6 s jingle whole takes 18 ms, its first
    // second 4, while a word of a second decodes whole in 2 or 3; FLAC streams above
    // kStreamAboveSeconds and is otherwise decoded whole, in a millisecond or two), or as
    // the caller says.
    enum class Holding { ByKind, Whole, Streamed };
    static constexpr double kStreamAboveSeconds = 20.0;
    static constexpr double kOpusStreamAboveSeconds = 4.0;

    // An asset file: reads only its header now. Null (and an error line naming the file)
    // when it is missing or not a recording.
    static std::shared_ptr<AudioClip> fromFile(const std::filesystem::path& file, std::string name,
                                               Holding holding = Holding::ByKind);
    // "Music/intro" in the content pack (Ogg Opus or FLAC); named after the last part of the
    // path ("intro") unless a name is given.
    static std::shared_ptr<AudioClip> fromResource(const Resources& resources,
                                                   std::string_view resourcePath,
                                                   std::string name = {});
    // A silent recording in memory, loaded.
    static std::shared_ptr<AudioClip> create(std::string name, std::int64_t samples, int channels,
                                             int frequency);
    // A recording in memory that takes over `data` (interleaved, whole frames).
    static std::shared_ptr<AudioClip> create(std::string name, Samples data, int channels,
                                             int frequency);
    // Mono 48 kHz: the present parts back to back, each part's interleaved values taken as
    // they are. The parts are played from where they are kept, never copied together.
    static std::shared_ptr<AudioClip> sequence(std::string name, std::vector<std::shared_ptr<AudioClip>> parts);
    // `source` with every value multiplied by `factor`, read from where the source is kept
    // (nothing is copied). Null when the source is.
    static std::shared_ptr<AudioClip> scaled(std::string name, std::shared_ptr<AudioClip> source, float factor);

    const std::string& name() const { return name_; }
    std::int64_t samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Seconds: samples / frequency, rounded once (a float cannot hold every sample count of a
    // long story). A player that reaches the end shows exactly this value.
    float length() const { return float(double(samples_) / double(frequency_)); }
    bool loaded() const { return data_ != nullptr || head_ != nullptr; }
    // Played through a stream rather than from samples in memory.
    bool streamed() const { return !data_ && (streamedFile_ || !parts_.empty()); }
    const std::filesystem::path& file() const { return file_; }

    // Makes the clip ready to play: decodes a short file whole, the first second of a
    // streamed one. True when loaded (already loaded is fine). In-memory clips are always
    // loaded.
    bool loadAudioData();
    // Drops what loading decoded (released already is fine). In-memory clips keep theirs:
    // there is nothing to load them back from.
    void unloadAudioData();

    // Copies out.size() values (interleaved) from sample `offset`; a clip not in memory is
    // decoded for this read straight into `out` and stays as it was. False (logged) when
    // the range does not fit or something cannot be decoded; what could not be read is 0.
    bool getData(std::span<float> out, std::int64_t offset = 0) const;
    // Writes values (interleaved) from sample `offset`; the clip is then held in memory
    // whole. Samples a player is playing at the moment are not changed under it.
    bool setData(std::span<const float> in, std::int64_t offset = 0);

    // The samples in memory for playback; stays valid after a release. Null when the clip
    // is not in memory (not loaded, or streamed).
    std::shared_ptr<const Samples> samplesBuffer() const { return data_; }
    // What a player reads from, starting at sample `start` (main thread): the samples in
    // memory, or a new stream registered with `feeder`. Null when there is nothing to read
    // (a short file that could not be loaded): the player then plays silence.
    FrameSourcePtr openFeed(std::int64_t start, bool loop, StreamFeeder& feeder);
    // A reader of the clip's content as it is now, for use on another thread.
    std::unique_ptr<FrameReader> reader() const;

    // { name, samples, channels, frequency, length, loaded } for the driver.
    void describe(Inspector& in);

private:
    AudioClip(std::string name, std::int64_t samples, int channels, int frequency)
        : name_(std::move(name)), samples_(samples), channels_(channels), frequency_(frequency) {}
    bool rangeFits(std::size_t values, std::int64_t offset, const char* what) const;
    bool fromDisk() const { return !file_.empty() || !parts_.empty(); }
    std::int64_t headFrames() const;

    std::string name_;
    std::int64_t samples_ = 0;
    int channels_ = 1;
    int frequency_ = 48000;
    std::filesystem::path file_;  // empty for in-memory clips and sequences
    bool streamedFile_ = false;
    std::vector<std::shared_ptr<AudioClip>> parts_;  // a sequence's parts, all present
    float factor_ = 1.0f;                            // a scaled clip's factor over its one part
    std::shared_ptr<Samples> data_;                  // the whole clip in memory
    std::shared_ptr<const Samples> head_;            // a streamed clip's first second
    // The reader that decoded the head, standing right after it: the first stream from 0
    // goes on decoding with it instead of searching the file (an Opus decoder that starts
    // over mid-file takes a few milliseconds to sound exactly as it would have).
    std::unique_ptr<FrameReader> headReader_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace bk
