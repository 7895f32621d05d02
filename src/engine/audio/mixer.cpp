/*
 * Adds up the voices of all channels for the sound thread and, once a frame, brings the main
 * thread up to date with them. Both sides work on the channels under one lock. Sources that are no
 * longer needed are moved out of their voices while it is held, and closed only after it is
 * released, so the sound thread does not wait for that work.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/log.h"

namespace bk {

Mixer::Mixer() = default;

Mixer::~Mixer() {
    std::vector<FrameSourcePtr> freed;
    for (auto& c : channels_) {
        freed.push_back(std::move(c->main.source));
        freed.push_back(std::move(c->tail.source));
    }
    release(freed);
}

void Mixer::release(std::vector<FrameSourcePtr>& sources) {
    for (FrameSourcePtr& s : sources) {
        if (s) s->close();
    }
    sources.clear();
}

Mixer& Mixer::instance() {
    static Mixer mixer;
    return mixer;
}

Mixer::Channel* Mixer::addChannel(AudioSource* owner) {
    auto channel = std::make_unique<Channel>();
    channel->owner = owner;
    // The channel lives on the heap, so this pointer stays valid when the vector grows or other
    // channels are erased, until removeChannel.
    Channel* raw = channel.get();
    auto held = lock();
    channels_.push_back(std::move(channel));
    return raw;
}

void Mixer::removeChannel(Channel* channel) {
    std::unique_ptr<Channel> gone;
    {
        auto held = lock();
        auto it = std::find_if(channels_.begin(), channels_.end(),
                               [channel](const auto& c) { return c.get() == channel; });
        if (it == channels_.end()) return;
        gone = std::move(*it);
        channels_.erase(it);
    }
    // Sample buffers and streams are freed here, outside the lock, on the main thread.
    std::vector<FrameSourcePtr> freed{std::move(gone->main.source), std::move(gone->tail.source)};
    release(freed);
}

void Mixer::advance(double dt) {
    auto held = lock();
    if (!deviceDriven_) {
        // A dt of 0.016 s gives 768 frames; a negative dt counts as 0, so voices never move
        // backwards here.
        auto frames = std::int64_t(std::llround(std::max(dt, 0.0) * kOutputRate));
        for (auto& c : channels_) {
            advanceVoice(c->main, frames);
            advanceVoice(c->tail, frames);
        }
    }
    std::vector<FrameSourcePtr> freed;
    std::vector<std::string> problems;
    for (auto& c : channels_) {
        // Must come before the loop below, which may take the source out of a voice that has
        // ended.
        c->owner->takePosition(c->main);
        for (Voice* v : {&c->main, &c->tail}) {
            if (!v->source) continue;
            // Collected before the source is given up, or the last lines of an ended voice would
            // be lost.
            for (auto& line : v->source->takeProblems()) problems.push_back(std::move(line));
            // A voice that ended reads nothing more: its stream goes now, not at the next play.
            if (!v->playing) freed.push_back(std::move(v->source));
        }
    }
    // Closing streams and logging can take time, and mix needs this lock.
    held.unlock();
    release(freed);
    for (const auto& line : problems) Log::error(line);
}

void Mixer::mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    auto held = lock();
    for (auto& c : channels_) {
        mixVoice(c->tail, out);
        mixVoice(c->main, out);
    }
    // The gain comes before the clamp: a sum of 1.6 at gain 0.5 becomes 0.8 undistorted, where
    // clamping first would flatten it to 0.5.
    gain_.apply(out);
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

bool Mixer::audible() const {
    auto held = lock();
    return std::any_of(channels_.begin(), channels_.end(),
                       [](const auto& c) { return c->main.playing || c->tail.playing; });
}

void Mixer::setDeviceDriven(bool on) {
    auto held = lock();
    deviceDriven_ = on;
}

bool Mixer::deviceDriven() const {
    auto held = lock();
    return deviceDriven_;
}

}  // namespace bk
