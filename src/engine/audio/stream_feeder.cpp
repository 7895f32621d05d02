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
    // One release per sleep: the count never grows past one.
    if (!pending.exchange(true, std::memory_order_acq_rel)) wakes_.release();
}

void FeedSignal::sleep() {
    wakes_.acquire();
    // An exchange, so that what the waker wrote before waking is seen here.
    pending.exchange(false, std::memory_order_acq_rel);
}

StreamFeeder::StreamFeeder() : signal_(std::make_shared<FeedSignal>()) {}

StreamFeeder::~StreamFeeder() {
    signal_->stop.store(true, std::memory_order_release);
    signal_->wake();
    if (thread_.joinable()) thread_.join();
}

void StreamFeeder::add(const std::shared_ptr<ClipStream>& stream) {
    {
        std::lock_guard held(streamsMutex_);
        streams_.push_back(stream);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    signal_->wake();
}

bool StreamFeeder::fillOnce() {
    std::vector<std::shared_ptr<ClipStream>> live;
    {
        std::lock_guard held(streamsMutex_);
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
    while (!signal_->stop.load(std::memory_order_acquire)) {
        if (fillOnce()) continue;
        // Woken by a stream that has room (a read leaving its ring under half full), a jump
        // or a new stream: nothing else needs decoding, so an idle app never wakes here.
        signal_->sleep();
    }
}

}  // namespace bk
