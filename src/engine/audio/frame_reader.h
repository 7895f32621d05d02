#pragma once
// Decoding a recording's content from any sample on, for a stream's decoder thread or for a
// one-off read. A reader is a snapshot: made on the main thread from a clip, it holds what
// it needs (a file path, shared samples, its parts) and may then be used on one other thread.
// What cannot be decoded comes out as silence, and the reader keeps a line saying why.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/sample_buffer.h"
#include "engine/audio/sound_file.h"

namespace bk {

class FrameReader {
public:
    virtual ~FrameReader() = default;
    // Fills `out` (interleaved, whole frames) with the content from sample `frame` on; the
    // range lies inside the recording.
    virtual void read(std::int64_t frame, std::span<float> out) = 0;
    // Lines about what could not be decoded since the last call, oldest first.
    std::vector<std::string> takeProblems() { return std::exchange(problems_, {}); }
    bool hasProblems() const { return !problems_.empty(); }

protected:
    void problem(std::string line) { problems_.push_back(std::move(line)); }
    // Moves a part's lines up to the reader that holds it.
    void adoptProblems(FrameReader& part);

private:
    std::vector<std::string> problems_;
};

// Samples already in memory (shared, never changed).
class MemoryReader final : public FrameReader {
public:
    MemoryReader(std::shared_ptr<const SampleBuffer> data, int channels)
        : data_(std::move(data)), channels_(channels) {}
    void read(std::int64_t frame, std::span<float> out) override;

private:
    std::shared_ptr<const SampleBuffer> data_;
    int channels_;
};

// A recording file, opened at the first read and read on from where the last read ended.
class FileReader final : public FrameReader {
public:
    FileReader(std::filesystem::path file, std::string name, int channels)
        : file_(std::move(file)), name_(std::move(name)), channels_(channels) {}
    void read(std::int64_t frame, std::span<float> out) override;

private:
    bool ready(std::int64_t frame);
    void failed(std::int64_t at, const std::string& why);
    void report(std::int64_t at, const std::string& why);

    std::filesystem::path file_;
    std::string name_;
    int channels_;
    std::optional<SoundFile> sound_;
    std::int64_t next_ = -1;  // where the file stands; -1: unknown, seek first
    bool reported_ = false;   // one line per reader, however often a damaged file is read
};

// Recordings back to back, each contributing its interleaved values as mono samples.
class PartsReader final : public FrameReader {
public:
    struct Part {
        std::unique_ptr<FrameReader> reader;
        int channels = 1;
        std::int64_t values = 0;  // samples x channels
        float factor = 1.0f;      // every value is multiplied by this
    };
    explicit PartsReader(std::vector<Part> parts);
    void read(std::int64_t frame, std::span<float> out) override;

private:
    std::size_t partAt(std::int64_t value) const;
    void readPart(std::size_t index, std::int64_t offset, std::span<float> out);

    std::vector<Part> parts_;
    std::vector<std::int64_t> starts_;  // first value of each part
    std::vector<float> scratch_;        // whole frames of a part with several channels
};

}  // namespace bk
