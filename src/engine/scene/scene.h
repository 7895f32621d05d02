#pragma once
// A loaded scene: the element tree, its components in creation order and the lifecycle.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/element.h"

namespace bk {

class Engine;
class Component;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    Element& root() const { return *root_; }

    // First element of that name anywhere in the tree (active or not), or null.
    Element* findObject(std::string_view name) const;
    // Loud form: logs when nothing is found.
    Element* getObject(std::string_view name) const;

    // Components by class name (managers and screens exist once each).
    Component* findComponent(std::string_view typeName) const;
    template <class T>
    T* find() const {
        for (Component* c : components_) {
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    // Loud typed lookup of a component on a named object ("ScriptsManager").
    template <class T>
    T* findOn(std::string_view objectName) const {
        Element* object = getObject(objectName);
        T* found = object ? object->component<T>() : nullptr;
        if (object && !found) logMissingComponent(objectName, typeid(T).name());
        return found;
    }
    const std::vector<Component*>& components() const { return components_; }

    // Awake every active component, then start them (run once, after building the tree).
    void begin();
    // Start (when due) and update every active component, in creation order.
    void update(float dt);
    // Moves the tweens of every shown animator on by dt, towards what its parameters ask.
    void advanceAnimators(float dt);
    // Tells every component that the app ends.
    void quit();

    // Instantiates a template subtree under `parent` (last child); returns the copy.
    Element* instantiate(const Element& prototype, Element& parent);
    // Removes the element and its subtree at the end of the frame.
    void destroy(Element* element);
    void collectGarbage();

    // Tree bookkeeping.
    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    // Runs the lifecycle calls for a subtree whose active-in-hierarchy state changed.
    void activationChanged(Element& element);

private:
    void logMissingComponent(std::string_view objectName, const char* mangledType) const;

    Engine& engine_;
    std::string name_;
    std::unique_ptr<Element> root_;
    std::vector<Component*> components_;
    std::vector<std::unique_ptr<Element>> graveyard_;
    bool begun_ = false;
};

}  // namespace bk
