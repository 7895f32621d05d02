#pragma once
// A player: one clip and a position in seconds.
//
// Play continues from the position; pause keeps it; stop sets it to 0; a position is
// clamped to [0, length]. A clip that is not looping and plays to its end stops with its
// position equal to the clip's length, exactly, and stays there until it is played,
// stopped or moved. The position changes only at frame step 2 (or by the calls below), so
// it reads the same for the rest of a frame.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/inspect.h"

namespace bk {

class AudioSource {
public:
    // A player of the app's mixer.
    AudioSource();
    explicit AudioSource(Mixer& mixer);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const AudioClipPtr& clip() const { return clip_; }
    // Another clip stops the player and puts the position at 0; the same clip changes
    // nothing. A clip whose samples this player had to load is released again here.
    void setClip(AudioClipPtr clip);

    // Loads the clip's samples when they are not loaded (a streamed clip: its first ring,
    // when it starts from the beginning). A clip that cannot be decoded plays as silence
    // of its length, so its end still comes.
    void play();
    void pause();
    void stop();
    bool isPlaying() const { return playing_; }

    float time() const;
    void setTime(float seconds);

    bool loop() const { return loop_; }
    void setLoop(bool loop);
    float volume() const { return volume_; }
    void setVolume(float volume);

    // { clip: NAME|null, time, isPlaying } for the driver.
    void describe(Inspector& in);

private:
    friend class Mixer;
    // At frame step 2: where the voice this player sent last has got to.
    void takePosition(double cursor, bool playing);
    // Hands the player's state to its voice; `cut` first lets what was sounding fade out.
    void updateVoice(bool cut, bool fadeIn);
    void updateVoiceSettings();
    void releaseClipIfLoadedHere();

    Mixer& mixer_;
    Mixer::Channel* channel_ = nullptr;
    AudioClipPtr clip_;
    bool clipLoadedHere_ = false;
    double cursor_ = 0;  // clip frames
    bool playing_ = false;
    bool loop_ = false;
    float volume_ = 1.0f;
};

}  // namespace bk
