#include "engine/audio/audio_source.h"

#include <cmath>

namespace bk {

namespace {
// A tenth of a second: several device pulls, while the decoder thread catches up.
constexpr std::int64_t kPrimeFrames = 4800;
}  // namespace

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
    // The voice stays where the device has taken it; the sound thread reads these at its
    // next pull.
    channel_->loop.store(loop_, std::memory_order_relaxed);
    channel_->volume.store(volume_, std::memory_order_relaxed);
    if (channel_->feed) channel_->feed->setLoop(loop_);
}

void AudioSource::updateVoice(bool cut, bool fadeIn) {
    FrameSourcePtr feed = playing_ && clip_ ? clip_->openFeed(std::llround(cursor_), loop_, mixer_.feeder()) : nullptr;
    // With a device pulling, the first samples are decoded here, so that the sound thread
    // never has to wait for a jump.
    if (feed && mixer_.deviceDriven()) feed->prime(kPrimeFrames);
    auto handover = std::make_unique<Mixer::Handover>();
    handover->cut = cut;
    Voice& v = handover->voice;
    v.source = std::move(feed);
    v.channels = clip_ ? clip_->channels() : 1;
    v.frames = clip_ ? clip_->samples() : 0;
    v.step = clip_ ? double(clip_->frequency()) / Mixer::kOutputRate : 1.0;
    v.loop = loop_;
    v.volume = volume_;
    v.fadeOutLeft = -1;
    v.playing = playing_;
    // Whole frames keep the voice on the plain mixing path.
    v.cursor = std::round(cursor_);
    v.fadeInLeft = fadeIn ? kFadeFrames : 0;
    channel_->loop.store(loop_, std::memory_order_relaxed);
    channel_->volume.store(volume_, std::memory_order_relaxed);
    mixer_.post(*channel_, std::move(handover));
}

void AudioSource::takePosition(double cursor, bool playing) {
    if (!playing_) return;
    cursor_ = cursor;
    if (playing) return;
    // The clip ended; the voice stopped at its length, and its stream goes now.
    playing_ = false;
    updateVoice(false, false);
}

void AudioSource::describe(Inspector& in) {
    in.computed("clip", [this] { return clip_ ? Json(clip_->name()) : Json(nullptr); });
    in.computed("time", [this] { return Json(detail::floatAsShortestDouble(time())); });
    in.computed("isPlaying", [this] { return Json(playing_); });
}

}  // namespace bk
