// The page's media controls (the lock screen, headphone buttons, the browser's media hub)
// through the Media Session API, in place of the desktop's MPRIS.
// The web build only (the desktop build compiles this file to nothing).
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cmath>
#include <memory>

#include "engine/media_session.h"

extern "C" {
// web/bajkolin.lib.js
void bk_media_publish(const char* title, const char* artPath, double lengthSeconds);
void bk_media_playing(int playing);
void bk_media_position(double seconds, double lengthSeconds);
void bk_media_withdraw();
}

namespace bk {
namespace {

class WebMediaSession;

// The browser's action handlers call in through a plain C function: the one session of the
// page is found here.
WebMediaSession*& liveSession() {
    static WebMediaSession* session = nullptr;
    return session;
}

class WebMediaSession final : public MediaSession {
public:
    WebMediaSession() { liveSession() = this; }
    ~WebMediaSession() override {
        if (liveSession() == this) liveSession() = nullptr;
        bk_media_withdraw();
    }

    void publish(const MediaMetadata& metadata) override {
        if (shown_ && metadata == published_) return;
        shown_ = true;
        published_ = metadata;
        length_ = metadata.lengthSeconds;
        bk_media_publish(metadata.title.c_str(), metadata.artPath.c_str(), metadata.lengthSeconds);
        tellPosition();
    }
    // The page's Media Session knows playing and paused; a stopped story shows as paused.
    void setState(PlaybackState state) override {
        if (shown_) bk_media_playing(state == PlaybackState::Playing ? 1 : 0);
    }
    // The browser reckons the position on from the last one it was told, so it is told on a
    // seek and about once a second, not every frame.
    void setPosition(double seconds) override {
        MediaSession::setPosition(seconds);
        if (shown_ && std::floor(seconds) != std::floor(told_)) tellPosition();
    }
    void seeked(double seconds) override {
        MediaSession::seeked(seconds);
        if (shown_) tellPosition();
    }
    void withdraw() override {
        shown_ = false;
        dropRequests();
        bk_media_withdraw();
    }

    void action(int kind, double seconds) {
        if (!shown_) return;
        switch (kind) {
            case 0: command(AppKey::Play); break;
            case 1: command(AppKey::Pause); break;
            case 2: command(AppKey::Next); break;
            case 3: command(AppKey::Previous); break;
            case 4: request({MediaRequest::Kind::SeekTo, seconds}); break;
            case 5: request({MediaRequest::Kind::SeekBy, -(seconds > 0 ? seconds : 10)}); break;
            case 6: request({MediaRequest::Kind::SeekBy, seconds > 0 ? seconds : 10}); break;
            case 7: request({MediaRequest::Kind::Stop}); break;
            default: break;
        }
    }

private:
    void command(AppKey key) {
        if (onCommand) onCommand(key);
    }
    void tellPosition() {
        told_ = position();
        bk_media_position(told_, length_);
    }

    bool shown_ = false;
    MediaMetadata published_;
    double length_ = 0;
    double told_ = -1;
};

}  // namespace

std::unique_ptr<MediaSession> makeDesktopMediaSession(OutputGain&) { return std::make_unique<WebMediaSession>(); }

}  // namespace bk

// Play 0, pause 1, next 2, previous 3, seek to 4, back 5, forward 6, stop 7 (web/bajkolin.lib.js).
extern "C" EMSCRIPTEN_KEEPALIVE void bajkolin_media_action(int kind, double seconds) {
    if (bk::WebMediaSession* session = bk::liveSession()) session->action(kind, seconds);
}

#endif  // __EMSCRIPTEN__
