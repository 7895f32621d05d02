#include "engine/ui/scroll_gesture.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/element.h"
#include "engine/ui/canvas_layout.h"

namespace bk::ui {

namespace {
// The finger's speed is taken over its last tenth of a second; a finger that rested that
// long before lifting throws nothing.
constexpr double kVelocityWindow = 0.1;
constexpr float kMinFling = 60;     // units per second
constexpr float kMaxFling = 9000;
constexpr float kStopBelow = 25;
constexpr double kSlowDown = 0.35;  // seconds for the speed to fall to 1/e
}  // namespace

bool ScrollGesture::canShift(const CanvasLayout& layout, Element* scroll, float units) {
    const ScrollExtent* extent = layout.extentOf(scroll);
    if (!extent || extent->range <= 0 || units == 0) return false;
    float position = scroll->scroll->verticalPosition;
    return units > 0 ? position < 1 : position > 0;
}

bool ScrollGesture::shift(const CanvasLayout& layout, Element* scroll, float units) {
    if (!canShift(layout, scroll, units)) return false;
    const ScrollExtent* extent = layout.extentOf(scroll);
    float& position = scroll->scroll->verticalPosition;
    position = std::clamp(position + units / extent->range, 0.0f, 1.0f);
    return true;
}

void ScrollGesture::press(std::vector<Element*> chain, float y, double now) {
    fling_ = nullptr;
    chain_ = std::move(chain);
    moving_ = nullptr;
    downY_ = lastY_ = y;
    samples_.assign(1, {now, y});
}

bool ScrollGesture::move(const CanvasLayout& layout, float y, double now) {
    if (chain_.empty()) return false;
    if (!moving_) {
        if (std::fabs(y - downY_) <= kSlop) return false;
        // The innermost list that can go this way takes the drag; one that cannot move at
        // all still holds it, as a list does on a phone.
        float units = y - downY_;
        moving_ = chain_.front();
        for (Element* s : chain_) {
            if (canShift(layout, s, units)) {
                moving_ = s;
                break;
            }
        }
        lastY_ = downY_;
    }
    if (!layout.contains(moving_)) {
        cancel();
        return true;
    }
    shift(layout, moving_, y - lastY_);
    lastY_ = y;
    samples_.emplace_back(now, y);
    while (samples_.size() > 2 && samples_.front().first < now - kVelocityWindow) samples_.pop_front();
    return true;
}

float ScrollGesture::releaseVelocity(double now) const {
    if (samples_.size() < 2 || now - samples_.back().first > kVelocityWindow) return 0;
    double dt = samples_.back().first - samples_.front().first;
    if (dt <= 0) return 0;
    return std::clamp(float((samples_.back().second - samples_.front().second) / dt), -kMaxFling, kMaxFling);
}

void ScrollGesture::release(const CanvasLayout& layout, double now) {
    float v = moving_ && layout.contains(moving_) ? releaseVelocity(now) : 0;
    if (std::fabs(v) >= kMinFling) {
        fling_ = moving_;
        velocity_ = v;
        flungTo_ = fling_->scroll->verticalPosition;
        lastFrame_ = now;
    }
    cancel();
}

void ScrollGesture::cancel() {
    chain_.clear();
    moving_ = nullptr;
    samples_.clear();
}

void ScrollGesture::advance(const CanvasLayout& layout, double now) {
    if (!fling_) return;
    double dt = now - lastFrame_;
    lastFrame_ = now;
    // Gone, hidden or moved by someone else (a screen scrolled it to the top): the fling ends.
    if (!layout.contains(fling_) || fling_->scroll->verticalPosition != flungTo_) {
        fling_ = nullptr;
        return;
    }
    if (dt <= 0) return;
    if (!shift(layout, fling_, float(velocity_ * dt))) {
        fling_ = nullptr;
        return;
    }
    flungTo_ = fling_->scroll->verticalPosition;
    velocity_ *= float(std::exp(-dt / kSlowDown));
    // An end reached stops it there.
    if (std::fabs(velocity_) < kStopBelow || flungTo_ <= 0 || flungTo_ >= 1) fling_ = nullptr;
}

bool ScrollGesture::wheel(const CanvasLayout& layout, const std::vector<Element*>& chain, float notches) {
    float units = -notches * kWheelStep;
    for (Element* s : chain) {
        if (shift(layout, s, units)) return true;
    }
    return false;
}

}  // namespace bk::ui
