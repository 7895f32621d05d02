#pragma once
// Touches and wheel turns given by the automation driver rather than by a device: the first
// finger of them works the controls (press, drag, click) as a finger on the screen does.

#include <functional>
#include <optional>
#include <vector>

#include "engine/input.h"

namespace bk {

class Engine;

namespace ui {
class CanvasLayout;
class PointerDispatcher;
}  // namespace ui

class ScriptedTouches {
public:
    explicit ScriptedTouches(Engine& engine);
    ~ScriptedTouches();
    ScriptedTouches(const ScriptedTouches&) = delete;
    ScriptedTouches& operator=(const ScriptedTouches&) = delete;

    // A backend that queues its device's own touches says so around them: those reach the
    // controls by the backend's own way.
    void setFromDevice(bool fromDevice) { fromDevice_ = fromDevice; }
    // A wheel turn over the point (layout units), seen with the next frame's input.
    void queueWheel(float x, float y, float notches) { wheels_.push_back({x, y, notches}); }
    // Hands the touches and wheel turns queued since the last call to the controls, oldest first.
    void deliver(ui::PointerDispatcher& dispatcher, const std::function<const ui::CanvasLayout&()>& layout);

private:
    void point(ui::PointerDispatcher& dispatcher, const ui::CanvasLayout& layout, const TouchEvent& e);

    Engine& engine_;
    bool fromDevice_ = false;
    std::vector<TouchEvent> queued_;
    struct Wheel {
        float x, y, notches;
    };
    std::vector<Wheel> wheels_;
    std::optional<int> primary_;  // the touch that acts as the pointer
    float primaryX_ = 0, primaryY_ = 0;
};

}  // namespace bk
