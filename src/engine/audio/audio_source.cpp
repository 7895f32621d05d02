/*
 * Keeps a player's position, playing state, loop and volume, and copies them into a voice of its
 * mixer channel under the mixer's lock. Starting, stopping or moving the player changes its own
 * fields first and then calls updateVoice, which opens a new feed and can leave the old sound
 * fading in the channel's tail. Loop and volume changes only adjust the voice in place. While
 * playing, the position comes back through takePosition.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

namespace bk {

AudioSource::AudioSource() : AudioSource(Mixer::instance()) {}

AudioSource::AudioSource(Mixer& mixer) : mixer_(mixer), channel_(mixer.addChannel(this)) {}

AudioSource::~AudioSource() {
    mixer_.removeChannel(channel_);
    releaseClipIfLoadedHere();
}

void AudioSource::releaseClipIfLoadedHere() {
    if (clip_ && clipLoadedHere_) clip_->unloadAudioData();
    clipLoadedHere_ = false;
}

void AudioSource::setClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    bool wasPlaying = playing_;
    releaseClipIfLoadedHere();
    clip_ = std::move(clip);
    cursor_ = 0;
    playing_ = false;
    updateVoice(wasPlaying, false);
}

void AudioSource::play() {
    if (!clip_ || playing_) return;
    // A streamed clip's first samples help only a start from the beginning.
    if (!clip_->loaded() && (cursor_ == 0 || !clip_->streamed())) clipLoadedHere_ = clip_->loadAudioData();
    playing_ = true;
    // Starting mid-recording fades in, as the first sample may be far from zero and would click.
    updateVoice(false, cursor_ > 0);
}

void AudioSource::pause() {
    if (!playing_) return;
    playing_ = false;
    updateVoice(true, false);
}

void AudioSource::stop() {
    bool wasPlaying = playing_;
    playing_ = false;
    cursor_ = 0;
    updateVoice(wasPlaying, false);
}

float AudioSource::time() const {
    if (!clip_) return 0.0f;
    return float(cursor_ / double(clip_->frequency()));
}

// At or past the end the cursor is the exact sample count, so time() equals length(); 1.5 s at
// 48000 Hz gives 72000.
void AudioSource::setTime(float seconds) {
    if (!clip_) return;
    if (!(seconds > 0.0f)) cursor_ = 0;  // negatives and NaN
    else if (seconds >= clip_->length()) cursor_ = double(clip_->samples());
    else cursor_ = double(seconds) * double(clip_->frequency());
    updateVoice(playing_, playing_ && cursor_ > 0);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    updateVoiceSettings();
}

void AudioSource::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::max(volume, 0.0f) : 1.0f;
    updateVoiceSettings();
}

void AudioSource::updateVoiceSettings() {
    // The voice stays where the device has taken it.
    auto held = mixer_.lock();
    channel_->main.loop = loop_;
    channel_->main.volume = volume_;
    // The source has its own loop flag, which tells a stream whether to decode on past the end.
    if (channel_->main.source) channel_->main.source->setLoop(loop_);
}

void AudioSource::updateVoice(bool cut, bool fadeIn) {
    // Made before the lock: a stream allocates its ring.
    FrameSourcePtr feed = playing_ && clip_ ? clip_->openFeed(std::llround(cursor_), loop_, mixer_.feeder()) : nullptr;
    std::vector<FrameSourcePtr> freed;
    auto held = mixer_.lock();
    Mixer::Channel& c = *channel_;
    // The voice may already have ended on the device; then nothing is left to fade. A tail still
    // fading gives way to the new one.
    if (cut && c.main.playing) {
        freed.push_back(std::move(c.tail.source));
        c.tail = std::move(c.main);
        if (c.tail.source) c.tail.source->retire();
        c.tail.fadeInLeft = 0;
        c.tail.fadeOutLeft = kFadeFrames;
    }
    freed.push_back(std::move(c.main.source));
    Voice& v = c.main;
    v.source = std::move(feed);
    v.channels = clip_ ? clip_->channels() : 1;
    v.frames = clip_ ? clip_->samples() : 0;
    // Clip frames per output frame: 24000 Hz at a 48000 Hz output gives 0.5.
    v.step = clip_ ? double(clip_->frequency()) / Mixer::kOutputRate : 1.0;
    v.loop = loop_;
    v.volume = volume_;
    v.fadeOutLeft = -1;
    v.playing = playing_;
    // Whole frames keep the voice on the plain mixing path.
    v.cursor = std::round(cursor_);
    v.fadeInLeft = fadeIn ? kFadeFrames : 0;
    // Old sources are let go only after unlocking, so the sound thread need not wait for that.
    held.unlock();
    Mixer::release(freed);
}

void AudioSource::takePosition(const Voice& voice) {
    // A paused or stopped player keeps the position its own call left.
    if (!playing_) return;
    cursor_ = voice.cursor;
    if (!voice.playing) playing_ = false;  // the clip ended; the voice stopped at its length
}

void AudioSource::describe(Inspector& in) {
    in.computed("clip", [this] { return clip_ ? Json(clip_->name()) : Json(nullptr); });
    in.computed("time", [this] { return Json(detail::floatAsShortestDouble(time())); });
    in.computed("isPlaying", [this] { return Json(playing_); });
}

}  // namespace bk
