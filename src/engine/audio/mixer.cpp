#include "engine/audio/mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/log.h"

namespace bk {

struct Mixer::Table {
    std::vector<Channel*> channels;
};

// Kept until no pull can still be reading it.
struct Mixer::Retired {
    std::uint64_t pull = 0;  // the pull that was running when it was replaced (odd), or 0
    std::unique_ptr<Table> table;
    std::unique_ptr<Channel> channel;
};

namespace {

void takeVoice(Voice& voice, std::vector<FrameSourcePtr>& out) {
    if (voice.source) out.push_back(std::move(voice.source));
}

}  // namespace

Mixer::Mixer() : table_(new Table) {}

Mixer& Mixer::instance() {
    static Mixer mixer;
    return mixer;
}

Mixer::~Mixer() {
    // The device has stopped pulling: nothing of the sound thread's is in use any more.
    collect();
    std::vector<FrameSourcePtr> freed;
    for (Channel* c : channels_) {
        takeVoice(c->main, freed);
        takeVoice(c->tail, freed);
        delete c->mailbox.exchange(nullptr);
        delete c->spare.exchange(nullptr);
        delete c;
    }
    retired_.clear();
    delete table_.load();
    release(freed);
}

void Mixer::release(std::vector<FrameSourcePtr>& sources) {
    for (FrameSourcePtr& s : sources) {
        if (!s) continue;
        for (const auto& line : s->takeProblems()) Log::error(line);
        s->close();
    }
    sources.clear();
}

Mixer::Channel* Mixer::addChannel(AudioSource* owner) {
    auto channel = std::make_unique<Channel>();
    channel->owner = owner;
    Channel* raw = channel.release();
    channels_.push_back(raw);
    auto table = std::make_unique<Table>();
    table->channels = channels_;
    retire(std::unique_ptr<Table>(table_.exchange(table.release())), nullptr);
    return raw;
}

void Mixer::removeChannel(Channel* channel) {
    auto it = std::find(channels_.begin(), channels_.end(), channel);
    if (it == channels_.end()) return;
    channels_.erase(it);
    auto table = std::make_unique<Table>();
    table->channels = channels_;
    retire(std::unique_ptr<Table>(table_.exchange(table.release())), std::unique_ptr<Channel>(channel));
}

void Mixer::retire(std::unique_ptr<Table> table, std::unique_ptr<Channel> channel) {
    // A pull that began before the exchange may still read the old table; one that begins
    // after it reads the new one.
    const std::uint64_t pull = pulling_.load();
    retired_.push_back({pull % 2 ? pull : 0, std::move(table), std::move(channel)});
    collect();
}

void Mixer::collect() {
    std::vector<FrameSourcePtr> freed;
    for (Handover* h = given_back_.exchange(nullptr, std::memory_order_acquire); h;) {
        std::unique_ptr<Handover> done(h);
        h = h->next;
        takeVoice(done->oldMain, freed);
        takeVoice(done->oldTail, freed);
    }
    for (Channel* c : channels_) {
        if (!c->spare.load(std::memory_order_relaxed)) c->spare.store(new Handover, std::memory_order_release);
    }
    const std::uint64_t now = pulling_.load();
    std::erase_if(retired_, [&](Retired& r) {
        if (r.pull != 0 && r.pull == now) return false;
        if (r.channel) {
            takeVoice(r.channel->main, freed);
            takeVoice(r.channel->tail, freed);
            if (Handover* h = r.channel->mailbox.exchange(nullptr)) {
                takeVoice(h->voice, freed);
                delete h;
            }
            delete r.channel->spare.exchange(nullptr);
        }
        return true;
    });
    release(freed);
}

void Mixer::post(Channel& c, std::unique_ptr<Handover> handover) {
    handover->generation = ++c.sent;
    // One not taken yet is replaced; what it would have cut is still to be cut.
    if (std::unique_ptr<Handover> old{c.mailbox.exchange(nullptr, std::memory_order_acq_rel)}) {
        handover->cut = handover->cut || old->cut;
        std::vector<FrameSourcePtr> freed;
        takeVoice(old->voice, freed);
        release(freed);
    }
    c.feed = handover->voice.source;
    c.sentPlaying = handover->voice.playing;
    c.mailbox.store(handover.release(), std::memory_order_release);
    if (!deviceDriven_) takeHandovers(*table_.load());
    collect();
}

void Mixer::takeHandovers(const Table& table) {
    for (Channel* c : table.channels) {
        if (Handover* h = c->mailbox.exchange(nullptr, std::memory_order_acq_rel)) {
            if (h->cut && c->main.playing) {
                h->oldTail = std::move(c->tail);
                c->tail = std::move(c->main);
                if (c->tail.source) c->tail.source->retire();
                c->tail.fadeInLeft = 0;
                c->tail.fadeOutLeft = kFadeFrames;
            }
            h->oldMain = std::move(c->main);
            c->main = std::move(h->voice);
            c->playing = h->generation;
            giveBack(h);
        }
        c->main.loop = c->loop.load(std::memory_order_relaxed);
        c->main.volume = c->volume.load(std::memory_order_relaxed);
    }
}

void Mixer::giveBack(Handover* h) {
    // Without a lock: only this thread pushes, the main thread takes them all at once.
    h->next = given_back_.load(std::memory_order_relaxed);
    while (!given_back_.compare_exchange_weak(h->next, h, std::memory_order_release, std::memory_order_relaxed)) {
    }
}

void Mixer::giveBackEnded(Channel& c) {
    const bool mainEnded = !c.main.playing && c.main.source, tailEnded = !c.tail.playing && c.tail.source;
    if (!mainEnded && !tailEnded) return;
    Handover* h = c.spare.exchange(nullptr, std::memory_order_acquire);
    if (!h) return;  // the main thread has not made a new one yet: next pull
    if (mainEnded) h->oldMain.source = std::move(c.main.source);
    if (tailEnded) h->oldTail.source = std::move(c.tail.source);
    giveBack(h);
}

void Mixer::publish(Channel& c) {
    const std::uint32_t s = c.seq.load(std::memory_order_relaxed);
    c.seq.store(s + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    c.generation.store(c.playing, std::memory_order_relaxed);
    c.cursor.store(c.main.cursor, std::memory_order_relaxed);
    c.mainPlaying.store(c.main.playing, std::memory_order_relaxed);
    c.tailPlaying.store(c.tail.playing, std::memory_order_relaxed);
    c.seq.store(s + 2, std::memory_order_release);
}

void Mixer::mix(std::span<float> out) {
    const auto began = std::chrono::steady_clock::now();
    pulling_.fetch_add(1);
    std::fill(out.begin(), out.end(), 0.0f);
    const Table& table = *table_.load();
    takeHandovers(table);
    std::uint64_t shortReads = 0;
    for (Channel* c : table.channels) {
        mixVoice(c->tail, out);
        mixVoice(c->main, out);
        shortReads += std::exchange(c->main.shortReads, 0) + std::exchange(c->tail.shortReads, 0);
        giveBackEnded(*c);
        publish(*c);
    }
    gain_.apply(out);
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    pulling_.fetch_add(1, std::memory_order_release);
    const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - began).count();
    pulls_.fetch_add(1, std::memory_order_relaxed);
    if (shortReads) shortReads_.fetch_add(shortReads, std::memory_order_relaxed);
    if (took > longestNanos_.load(std::memory_order_relaxed)) longestNanos_.store(took, std::memory_order_relaxed);
}

Mixer::PullStats Mixer::pullStats() const {
    return {pulls_.load(std::memory_order_relaxed), shortReads_.load(std::memory_order_relaxed),
            longestNanos_.load(std::memory_order_relaxed)};
}

void Mixer::resetPullStats() {
    pulls_.store(0, std::memory_order_relaxed);
    shortReads_.store(0, std::memory_order_relaxed);
    longestNanos_.store(0, std::memory_order_relaxed);
}

void Mixer::awaitDecoded(std::int64_t frames) {
    for (Channel* c : channels_) {
        if (c->feed) c->feed->awaitAhead(frames);
    }
}

void Mixer::advance(double dt) {
    if (!deviceDriven_) {
        // No sound thread: the main thread moves the voices on itself.
        const Table& table = *table_.load();
        takeHandovers(table);
        auto frames = std::int64_t(std::llround(std::max(dt, 0.0) * kOutputRate));
        for (Channel* c : table.channels) {
            advanceVoice(c->main, frames);
            advanceVoice(c->tail, frames);
            giveBackEnded(*c);
            publish(*c);
        }
    }
    collect();
    std::vector<std::string> problems;
    for (Channel* c : channels_) {
        std::uint32_t generation = 0;
        double cursor = 0;
        bool playing = false;
        for (;;) {
            const std::uint32_t s = c->seq.load(std::memory_order_acquire);
            generation = c->generation.load(std::memory_order_relaxed);
            cursor = c->cursor.load(std::memory_order_relaxed);
            playing = c->mainPlaying.load(std::memory_order_relaxed);
            std::atomic_thread_fence(std::memory_order_acquire);
            if (s % 2 == 0 && c->seq.load(std::memory_order_relaxed) == s) break;
        }
        if (c->feed)
            for (auto& line : c->feed->takeProblems()) problems.push_back(std::move(line));
        // Only a voice the player sent last says where the player is.
        if (generation == c->sent) c->owner->takePosition(cursor, playing);
    }
    for (const auto& line : problems) Log::error(line);
}

bool Mixer::audible() const {
    return std::any_of(channels_.begin(), channels_.end(), [](const Channel* c) {
        // A voice not taken yet counts as it was sent.
        if (c->generation.load(std::memory_order_acquire) != c->sent && c->sentPlaying) return true;
        return c->mainPlaying.load(std::memory_order_relaxed) || c->tailPlaying.load(std::memory_order_relaxed);
    });
}

void Mixer::setDeviceDriven(bool on) {
    deviceDriven_ = on;
    if (!on) {
        takeHandovers(*table_.load());
        collect();
    }
}

}  // namespace bk
