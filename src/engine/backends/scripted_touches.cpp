/*
 * Feeds scripted touches and wheel turns to the controls as a single pointer. A hook on the
 * engine's input queues each touch that is not marked as the device's own, and wheel turns are
 * queued beside them. deliver empties both queues, touches first, and point lets only the finger
 * that went down first act until it lifts.
 */
#include "engine/backends/scripted_touches.h"

#include "engine/scene/engine.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/pointer_dispatcher.h"

namespace bk {

ScriptedTouches::ScriptedTouches(Engine& engine) : engine_(engine) {
    engine.input().touchQueued = [this](const TouchEvent& e) {
        if (!fromDevice_) queued_.push_back(e);
    };
}

ScriptedTouches::~ScriptedTouches() {
    // The engine may be gone first when the app ends; then so is its hook.
    if (Engine::tryCurrent() == &engine_) engine_.input().touchQueued = nullptr;
}

void ScriptedTouches::deliver(ui::PointerDispatcher& dispatcher,
                              const std::function<const ui::CanvasLayout&()>& layout) {
    // Swapping first empties the queue, so a touch queued while these are handled waits for the
    // next call.
    std::vector<TouchEvent> events;
    events.swap(queued_);
    for (const TouchEvent& e : events) point(dispatcher, layout(), e);
    std::vector<Wheel> wheels;
    wheels.swap(wheels_);
    for (const Wheel& w : wheels) dispatcher.wheel(layout(), w.x, w.y, w.notches);
}

void ScriptedTouches::point(ui::PointerDispatcher& dispatcher, const ui::CanvasLayout& layout,
                            const TouchEvent& e) {
    switch (e.kind) {
        case TouchEvent::Kind::Down:
            if (primary_) return;
            primary_ = e.id;
            primaryX_ = e.x;
            primaryY_ = e.y;
            dispatcher.pointerDown(layout, e.x, e.y);
            return;
        case TouchEvent::Kind::Move:
            if (primary_ != e.id) return;
            primaryX_ = e.x;
            primaryY_ = e.y;
            dispatcher.pointerMove(layout, e.x, e.y);
            return;
        case TouchEvent::Kind::Up:
            if (primary_ != e.id) return;
            primary_.reset();
            // Lifts where the finger was last seen, not at the event's own place.
            dispatcher.pointerUp(layout, primaryX_, primaryY_);
            return;
    }
}

}  // namespace bk
