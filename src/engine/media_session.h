#pragma once
// What the desktop's media controls show and send while the player is on screen. The player
// publishes the story and its state; commands come back as player keys on the input.

#include <functional>
#include <memory>
#include <string>

#include "engine/input.h"

namespace bk {

struct MediaMetadata {
    std::string title;
    std::string artPath;  // a picture file, or empty
    double lengthSeconds = 0;
    bool operator==(const MediaMetadata&) const = default;
};

class MediaSession {
public:
    virtual ~MediaSession() = default;
    // The player is shown with this story (again when the story changes).
    virtual void publish(const MediaMetadata& metadata) = 0;
    virtual void setPlaying(bool playing) = 0;
    // The player is gone: the controls no longer show the app.
    virtual void withdraw() = 0;
    // Lets pending requests of the desktop in (once per frame).
    virtual void pump() {}

    // Where commands from the desktop go.
    std::function<void(AppKey)> onCommand;
};

// Keeps what was published, for headless runs and tests.
class RecordingMediaSession final : public MediaSession {
public:
    void publish(const MediaMetadata& metadata) override {
        shown = true;
        current = metadata;
    }
    void setPlaying(bool isPlaying) override { playing = isPlaying; }
    void withdraw() override { shown = false; }

    bool shown = false;
    bool playing = false;
    MediaMetadata current;
};

// The session bus's media-player interface when a session bus can be reached; otherwise
// nothing (with one info line).
std::unique_ptr<MediaSession> makeDesktopMediaSession();

}  // namespace bk
