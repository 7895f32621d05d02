#pragma once
// Decodes a recording one step ahead of its user on a thread of its own, so that decoding
// and resampling overlap with measuring or encoding. A few blocks are held at most.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "audio/RecordingSource.h"

namespace bk {

class SourcePrefetcher {
public:
    static constexpr std::size_t kAhead = 8;

    explicit SourcePrefetcher(std::unique_ptr<RecordingSource> source);
    ~SourcePrefetcher();
    SourcePrefetcher(const SourcePrefetcher&) = delete;
    SourcePrefetcher& operator=(const SourcePrefetcher&) = delete;

    const RecordingSource& source() const { return *source_; }
    // As RecordingSource::next.
    std::span<const float> next(std::string& error);
    // Source frames decoded so far (ahead of what next() handed out by a few blocks).
    std::int64_t framesRead() const { return framesRead_; }

private:
    struct Block {
        std::vector<float> samples;
        std::string error;
    };
    void run();

    std::unique_ptr<RecordingSource> source_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Block> ready_;
    Block current_;
    std::atomic<std::int64_t> framesRead_{0};
    bool stopping_ = false, ended_ = false;
    std::thread worker_;
};

}  // namespace bk
