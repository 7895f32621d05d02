#pragma once
// Components: managers and screens attached to elements, with the lifecycle
// awake → onEnable → start → update … → onDisable.

#include <string_view>
#include <vector>

#include "engine/inspect.h"
#include "engine/scene/routine.h"

namespace bk {

class Element;
class Scene;
class Engine;

class Component {
public:
    virtual ~Component();

    // The class name, as layouts, the driver and lookups use it.
    virtual std::string_view typeName() const = 0;
    // Named fields and operations for the driver and bindings.
    virtual void describe(Inspector&) {}

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update(float /*dt*/) {}
    virtual void onDisable() {}
    // Last call before the app ends (the platform's quit).
    virtual void onApplicationQuit() {}

    Element& element() const { return *element_; }
    Scene& scene() const;
    Engine& engine() const;

    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Lifecycle bookkeeping, driven by the tree and the scene.
    void attach(Element* element) { element_ = element; }
    bool isAwake() const { return awake_; }
    bool isEnabled() const { return enabled_; }
    bool isStarted() const { return started_; }
    void runAwakeAndEnable();
    void runDisable();
    void runStart();

private:
    Element* element_ = nullptr;
    bool awake_ = false;
    bool enabled_ = false;
    bool started_ = false;
};


}  // namespace bk
