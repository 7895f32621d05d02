#pragma once
// What the desktop's media controls show and send while the player is on screen. The player
// publishes the story, its state and its position; play, pause, next and previous come back
// as player keys on the input, seeks and stop as requests the player takes each frame.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input.h"

namespace bk {

class OutputGain;

struct MediaMetadata {
    std::string title;
    std::string artPath;  // a picture file, or empty
    double lengthSeconds = 0;
    bool operator==(const MediaMetadata&) const = default;
};

// What the controls show: Stopped before the first play and after a stop or the end.
enum class PlaybackState { Stopped, Playing, Paused };

struct MediaRequest {
    enum class Kind { SeekBy, SeekTo, Stop };
    Kind kind = Kind::Stop;
    double seconds = 0;  // SeekBy: the offset, SeekTo: the place in the story
    bool operator==(const MediaRequest&) const = default;
};

class MediaSession {
public:
    virtual ~MediaSession() = default;
    // The player is shown with this story (again when the story changes).
    virtual void publish(const MediaMetadata& metadata) = 0;
    virtual void setState(PlaybackState state) = 0;
    // Where the story is (every frame); the controls read it when they ask.
    virtual void setPosition(double seconds) { position_ = seconds; }
    // The story jumped to `seconds` (a seek, a drag, a stop).
    virtual void seeked(double seconds) { position_ = seconds; }
    // The player is gone: the controls no longer show the app.
    virtual void withdraw() = 0;
    // Lets pending requests of the desktop in (once per frame).
    virtual void pump() {}

    // Seeks and stops asked for since the last call, oldest first.
    std::vector<MediaRequest> takeRequests() { return std::exchange(requests_, {}); }
    void request(const MediaRequest& r) { requests_.push_back(r); }
    double position() const { return position_; }

    // Where commands from the desktop go.
    std::function<void(AppKey)> onCommand;

protected:
    void dropRequests() { requests_.clear(); }

private:
    std::vector<MediaRequest> requests_;
    double position_ = 0;
};

// Keeps what was published, for headless runs and tests.
class RecordingMediaSession final : public MediaSession {
public:
    void publish(const MediaMetadata& metadata) override {
        shown = true;
        current = metadata;
    }
    void setState(PlaybackState shownState) override {
        state = shownState;
        playing = state == PlaybackState::Playing;
    }
    void seeked(double seconds) override {
        MediaSession::seeked(seconds);
        seeks.push_back(seconds);
    }
    void withdraw() override {
        shown = false;
        dropRequests();
    }

    bool shown = false;
    bool playing = false;
    PlaybackState state = PlaybackState::Stopped;
    MediaMetadata current;
    std::vector<double> seeks;  // every Seeked the desktop would have been told of
};

// The session bus's media-player interface when a session bus can be reached; otherwise
// nothing (with one info line). Its volume is `gain`'s.
std::unique_ptr<MediaSession> makeDesktopMediaSession(OutputGain& gain);

}  // namespace bk
