/*
 * Keeps an element tree and a flat list of registered components, and drives the components
 * through awake, start, update, disable and quit. begin() has to run once the tree is built; until
 * then activation changes trigger no lifecycle calls. Components enabled later get their start
 * from update(). A destroyed subtree is disabled and detached at once but freed only by
 * collectGarbage(), so pointers to it stay valid until then.
 */
#include "engine/scene/scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include <algorithm>

#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/log.h"

namespace bk {

Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), root_(std::make_unique<Element>(name_)) {
    root_->setScene(this);
}

Scene::~Scene() {
    // The elements are freed by hand while components_ still exists. Left to member order,
    // components_ would be destroyed before root_, and an unregisterComponent() call during
    // teardown would touch a dead list.
    begun_ = false;
    graveyard_.clear();
    root_.reset();
}

namespace {
// Depth first with the parent before its children, so among duplicate names the first in tree
// order wins. The root can match too.
Element* findByName(Element& e, std::string_view name) {
    if (e.name() == name) return &e;
    for (std::size_t i = 0; i < e.childCount(); ++i) {
        if (Element* found = findByName(*e.child(i), name)) return found;
    }
    return nullptr;
}
}  // namespace

Element* Scene::findObject(std::string_view name) const { return findByName(*root_, name); }

Element* Scene::getObject(std::string_view name) const {
    Element* found = findObject(name);
    if (!found) Log::error("Object \"" + std::string(name) + "\" not found in scene " + name_);
    return found;
}

void Scene::logMissingComponent(std::string_view objectName, const char* mangledType) const {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangledType, nullptr, nullptr, &status), std::free);
    // Falls back to the mangled name when demangling fails. The prefix is cut only at the very
    // start, so bk::Foo is logged as Foo.
    std::string type = status == 0 && readable ? readable.get() : mangledType;
    if (type.rfind("bk::", 0) == 0) type.erase(0, 4);
    Log::error("Object \"" + std::string(objectName) + "\" has no " + type + " component");
}

Component* Scene::findComponent(std::string_view typeName) const {
    for (Component* c : components_) {
        if (c->typeName() == typeName) return c;
    }
    return nullptr;
}

void Scene::begin() {
    begun_ = true;
    std::vector<Component*> all;
    root_->collectComponents(all);
    for (Component* c : all) {
        if (c->element().activeInHierarchy()) c->runAwakeAndEnable();
    }
    // A second pass, so that the awake calls of the whole tree come before the first start.
    // Enabled is asked again because an awake may have switched a component off.
    for (Component* c : all) {
        if (c->isEnabled()) c->runStart();
    }
}

void Scene::update(float dt) {
    // Works on a copy because an update may register or unregister components. One added during
    // this pass gets its first update in the next call.
    std::vector<Component*> snapshot = components_;
    for (Component* c : snapshot) {
        if (!c->isEnabled()) continue;
        if (!c->isStarted()) c->runStart();
        // Asked again, since runStart() may have disabled the component.
        if (c->isEnabled()) c->update(dt);
    }
}

void Scene::advanceAnimators(float dt) {
    // Hidden subtrees hold still. The walk runs every frame over a tree that the wait
    // between frames has pushed out of the caches: it asks for each level's memory ahead and
    // keeps its lists.
    thread_local std::vector<Element*> level, next;
    Element::walkShown(root(), level, next, [dt](Element& e) {
        if (e.activeSelf() && e.animator) e.animator->advance(dt);
    });
}

void Scene::quit() {
    std::vector<Component*> snapshot = components_;
    for (Component* c : snapshot) c->onApplicationQuit();
}

Element* Scene::instantiate(const Element& prototype, Element& parent) {
    std::unique_ptr<Element> copy = prototype.clone();
    // Activated on the copy, so an inactive prototype still gives an active element and stays
    // unchanged itself.
    copy->setActive(true);
    return parent.addChild(std::move(copy));
}

void Scene::destroy(Element* element) {
    // Null and elements without a parent, such as the root, are ignored.
    if (!element || !element->parent()) return;
    std::vector<Component*> comps;
    element->collectComponents(comps);
    // Disabled before detaching, so the components still see their place in the tree.
    for (Component* c : comps) c->runDisable();
    graveyard_.push_back(element->parent()->detachChild(element));
}

void Scene::collectGarbage() { graveyard_.clear(); }

void Scene::registerComponent(Component* c) {
    // A second registration is ignored; a duplicate entry would be updated twice per frame.
    if (std::find(components_.begin(), components_.end(), c) == components_.end()) {
        components_.push_back(c);
    }
}

void Scene::unregisterComponent(Component* c) {
    components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
}

void Scene::activationChanged(Element& element) {
    if (!begun_) return;
    std::vector<Component*> comps;
    element.collectComponents(comps);
    for (Component* c : comps) {
        // Each component is judged by its own element: when a parent is shown, a child that is
        // itself inactive stays disabled. Comparing with isEnabled() makes a repeated call
        // harmless.
        bool active = c->element().activeInHierarchy();
        if (active && !c->isEnabled()) c->runAwakeAndEnable();
        else if (!active && c->isEnabled()) c->runDisable();
    }
}

}  // namespace bk
