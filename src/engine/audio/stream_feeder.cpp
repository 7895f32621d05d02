#include "engine/audio/stream_feeder.h"

#include <pthread.h>

#include <algorithm>

#include "engine/audio/clip_stream.h"

namespace bk {

namespace {
// A tenth of a second of decoding per stream and turn, so streams take turns fairly.
constexpr std::int64_t kChunkFrames = 4800;
}  // namespace

void FeedSignal::wake() {
    {
        std::lock_guard held(mutex);
        pending = true;
    }
    cv.notify_one();
}

StreamFeeder::StreamFeeder() : signal_(std::make_shared<FeedSignal>()) {}

StreamFeeder::~StreamFeeder() {
    {
        std::lock_guard held(signal_->mutex);
        signal_->stop = true;
    }
    signal_->cv.notify_one();
    if (thread_.joinable()) thread_.join();
}

void StreamFeeder::add(const std::shared_ptr<ClipStream>& stream) {
    {
        std::lock_guard held(signal_->mutex);
        streams_.push_back(stream);
        signal_->pending = true;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    signal_->cv.notify_one();
}

bool StreamFeeder::fillOnce() {
    std::vector<std::shared_ptr<ClipStream>> live;
    {
        std::lock_guard held(signal_->mutex);
        std::erase_if(streams_, [](const auto& s) { return s.expired(); });
        for (const auto& s : streams_) {
            if (auto stream = s.lock()) live.push_back(std::move(stream));
        }
    }
    bool worked = false;
    for (const auto& stream : live) worked |= stream->fill(kChunkFrames);
    return worked;
}

void StreamFeeder::run() {
    // Named so that its share of the CPU can be read from /proc (bench/audio_memory.py).
#ifndef __EMSCRIPTEN__
    pthread_setname_np(pthread_self(), "bk-streams");
#endif
    for (;;) {
        if (fillOnce()) {
            std::lock_guard held(signal_->mutex);
            if (signal_->stop) return;
            continue;
        }
        std::unique_lock held(signal_->mutex);
        // Woken by a stream that has room (a read leaving its ring under half full), a jump
        // or a new stream: nothing else needs decoding, so an idle app never wakes here.
        signal_->cv.wait(held, [this] { return signal_->pending || signal_->stop; });
        if (signal_->stop) return;
        signal_->pending = false;
    }
}

}  // namespace bk
