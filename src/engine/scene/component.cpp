/*
 * Guards each lifecycle step with a flag and ties routines to their component, which is the owner
 * given to the scheduler. Awake and start run at most once; enabling and disabling can alternate.
 */
#include "engine/scene/component.h"

#include "engine/scene/element.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace bk {

Component::~Component() {
    // The engine may already be gone when a component dies.
    if (Engine* e = Engine::tryCurrent()) e->scheduler().stopAll(this);
}

Scene& Component::scene() const { return *element_->scene(); }

Engine& Component::engine() const { return Engine::current(); }

RoutineHandle Component::startRoutine(Routine routine) {
    return engine().scheduler().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { engine().scheduler().stop(handle); }

void Component::stopAllRoutines() { engine().scheduler().stopAll(this); }

void Component::runAwakeAndEnable() {
    if (!awake_) {
        awake_ = true;
        awake();
    }
    // An inactive element's component is awake but not enabled until a later call finds it active.
    if (!enabled_ && element_->activeInHierarchy()) {
        enabled_ = true;
        onEnable();
    }
}

void Component::runDisable() {
    if (!enabled_) return;
    // Cleared first, so a nested runDisable from onDisable returns at once.
    enabled_ = false;
    stopAllRoutines();
    onDisable();
}

void Component::runStart() {
    if (started_) return;
    started_ = true;
    start();
}

}  // namespace bk
