/*
 * Turns events that arrive at any time into a state that stays fixed for one frame. The event
 * methods only append to queues; sample() drains them once per frame into the touch list, the
 * mouse flags and the key list that the getters read. A touch that ends is kept for one frame as
 * Ended and dropped by the next sample().
 */
#include "engine/input.h"

#include <algorithm>

namespace bk {

void Input::touchDown(int id, float x, float y) {
    pending_.push_back({EventKind::Down, id, x, y});
    // The listener hears of the event right away, before sample() has applied it to the touch
    // list.
    if (touchQueued) touchQueued({TouchEvent::Kind::Down, id, x, y});
}

void Input::touchMove(int id, float x, float y) {
    pending_.push_back({EventKind::Move, id, x, y});
    if (touchQueued) touchQueued({TouchEvent::Kind::Move, id, x, y});
}

void Input::touchUp(int id) {
    // The zeros are fillers: sample() changes only the phase on Up, so the touch keeps its last
    // position.
    pending_.push_back({EventKind::Up, id, 0, 0});
    if (touchQueued) touchQueued({TouchEvent::Kind::Up, id, 0, 0});
}
void Input::mouseDown() { pending_.push_back({EventKind::MouseDown, 0, 0, 0}); }
void Input::mouseUp() { pending_.push_back({EventKind::MouseUp, 0, 0, 0}); }
void Input::keyDown(AppKey key) { pendingKeys_.push_back(key); }

bool Input::keyWentDown(AppKey key) const {
    return std::find(keysThisFrame_.begin(), keysThisFrame_.end(), key) != keysThisFrame_.end();
}

// The pointer is into touches_, so adding or erasing a touch may invalidate it.
Touch* Input::findTouch(int id) {
    for (auto& t : touches_) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

void Input::sample() {
    // A claim lasts through the frame after it was made. Without a renewal, the second sample()
    // clears it.
    claimed_ = claimedNow_;
    claimedNow_ = false;
    // Ended touches were reported last frame; the rest rest unless they move now.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended ||
                                             t.phase == TouchPhase::Cancelled;
                                  }),
                   touches_.end());
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
    mouseDownThisFrame_ = false;
    mouseUpThisFrame_ = false;
    // A moved-from vector has no guaranteed content, hence the clear() that follows.
    keysThisFrame_ = std::move(pendingKeys_);
    pendingKeys_.clear();

    // A touch that ended this frame is still reported under its id; a new touch with the
    // same id (a quick second press) begins next frame, with what follows it.
    std::deque<Event> later;
    // Once one event of an id is put off, its later ones must be too, or they would overtake it.
    auto deferred = [&later](int id) {
        return std::any_of(later.begin(), later.end(), [id](const Event& d) { return d.id == id; });
    };
    while (!pending_.empty()) {
        Event e = pending_.front();
        pending_.pop_front();
        bool touchEvent = e.kind == EventKind::Down || e.kind == EventKind::Move || e.kind == EventKind::Up;
        // With Down, Up, Down, Up queued for finger 1, the first pair leaves it Ended. The second
        // Down is put off below, and the last Up follows it here. Mouse events carry id 0 but are
        // exempt, so they never wait behind finger 0.
        if (touchEvent && deferred(e.id)) {
            later.push_back(e);
            continue;
        }
        switch (e.kind) {
            case EventKind::Down:
                if (Touch* t = findTouch(e.id); t && t->phase == TouchPhase::Ended) {
                    later.push_back(e);
                } else if (t) {
                    // A second Down for a finger that is still down only moves it; it does not
                    // begin again.
                    t->x = e.x;
                    t->y = e.y;
                } else {
                    touches_.push_back({e.id, e.x, e.y, TouchPhase::Began});
                }
                break;
            case EventKind::Move:
                if (Touch* t = findTouch(e.id); t && t->phase != TouchPhase::Ended) {
                    t->x = e.x;
                    t->y = e.y;
                    // A touch that begins and moves in one frame still reports Began, at its
                    // newest position.
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                break;
            case EventKind::Up:
                // Down and Up within one frame show only as Ended, and an Up for an unknown id is
                // ignored.
                if (Touch* t = findTouch(e.id)) t->phase = TouchPhase::Ended;
                break;
            case EventKind::MouseDown:
                mouseDownThisFrame_ = true;
                mouseHeld_ = true;
                break;
            case EventKind::MouseUp:
                // A click within one frame sets both the down and up flags, while mouseHeld_ ends
                // false.
                mouseUpThisFrame_ = true;
                mouseHeld_ = false;
                break;
        }
    }
    // The queue is empty by now, so the events put off come first in the next frame, ahead of new
    // ones.
    pending_ = std::move(later);
}

}  // namespace bk
