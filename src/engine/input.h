#pragma once
// Touches and the primary mouse button, sampled once per frame.

#include <deque>
#include <functional>
#include <vector>

namespace bk {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// Keys and media controls that work the player; they are not touches, so neither the power
// saver nor the adult gate sees them.
enum class AppKey { PlayPause, Play, Pause, Next, Previous, SeekForward, SeekBackward };

struct Touch {
    int id = 0;
    float x = 0, y = 0;  // layout units of the reference canvas
    TouchPhase phase = TouchPhase::Began;
};

// One touch event as it was queued: down and move carry a position, up does not.
struct TouchEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int id = 0;
    float x = 0, y = 0;
};

class Input {
public:
    // Events arrive between frames (driver, window) and are seen from the next frame on.
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id);
    void mouseDown();
    void mouseUp();
    void keyDown(AppKey key);

    // Frame step 1: applies the queued events.
    void sample();

    int touchCount() const { return int(touches_.size()); }
    const Touch& touch(int i) const { return touches_[i]; }
    const std::vector<Touch>& touches() const { return touches_; }
    bool mouseWentDown() const { return mouseDownThisFrame_; }
    bool mouseHeld() const { return mouseHeld_; }
    bool mouseWentUp() const { return mouseUpThisFrame_; }
    // Pressed since the frame before (each press is seen in one frame).
    bool keyWentDown(AppKey key) const;

    // The player claims its keys each frame it is shown; Space then plays and pauses, whatever
    // the focus ring is on.
    void claimPlayerKeys() { claimedNow_ = true; }
    bool playerKeysClaimed() const { return claimed_ || claimedNow_; }

    // Told of every touch event as it is queued; the headless backend hands the first
    // finger to the controls from it, as the window does with its own events.
    std::function<void(const TouchEvent&)> touchQueued;

private:
    enum class EventKind { Down, Move, Up, MouseDown, MouseUp };
    struct Event {
        EventKind kind;
        int id;
        float x, y;
    };
    Touch* findTouch(int id);

    std::deque<Event> pending_;
    std::vector<AppKey> pendingKeys_, keysThisFrame_;
    std::vector<Touch> touches_;
    bool claimed_ = false, claimedNow_ = false;
    bool mouseDownThisFrame_ = false, mouseHeld_ = false, mouseUpThisFrame_ = false;
};

}  // namespace bk
