/*
 * Implements the element tree, its animator state, copying and the JSON view of an element. A
 * parent owns its children and components, while parent_ points back up and leads to the scene
 * through the root. addChild, addComponent and setActive tell that scene about new components and
 * about changes in activity, so tree changes should go through them. Outside a scene the same
 * calls work and simply skip the notices.
 */
#include "engine/scene/element.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/scene/component.h"
#include "engine/log.h"
#include "engine/scene/scene.h"

namespace bk {

// A parameter that was never set reads as false, so motions bound to it rest at progress 0.
bool AnimatorFacet::get(std::string_view name) const {
    for (const auto& [k, v] : params) {
        if (k == name) return v;
    }
    return false;
}

void AnimatorFacet::set(std::string_view name, bool value) {
    for (auto& [k, v] : params) {
        if (k == name) {
            v = value;
            return;
        }
    }
    params.emplace_back(std::string(name), value);
}

void AnimatorFacet::advance(float dt) {
    for (auto& m : motions) {
        float target = get(m.param) ? 1.0f : 0.0f;
        // A full run takes m.seconds: with dt 0.1 and seconds 0.4 the step is 0.25, so four
        // updates go from 0 to 1. Zero or negative seconds finish in one update. The min and max
        // below stop progress at the target, and a parameter flipped midway turns the motion back
        // from where it is.
        float step = m.seconds > 0 ? dt / m.seconds : 1.0f;
        if (m.progress < target) m.progress = std::min(target, m.progress + step);
        else if (m.progress > target) m.progress = std::max(target, m.progress - step);
    }
}

std::pair<float, float> AnimatorFacet::offset() const {
    float x = 0, y = 0;
    for (const auto& m : motions) {
        // Smoothstep easing.
        float t = m.progress * m.progress * (3 - 2 * m.progress);
        // At progress 0.25, t is 0.0625 * 2.5 = 0.156, so a dx of 100 contributes about 15.6.
        // Motions add up, so two that run together combine.
        x += m.dx * t;
        y += m.dy * t;
    }
    return {x, y};
}

Element::Element(std::string name) : name_(std::move(name)) {}

Element::~Element() {
    // Members are destroyed after this body, so the components still exist while they are
    // unregistered.
    if (Scene* s = scene()) {
        for (auto& c : components_) s->unregisterComponent(c.get());
    }
}

Scene* Element::scene() const {
    // Only the root's scene_ counts, so a subtree that moves needs no update in its descendants.
    const Element* e = this;
    while (e->parent_) e = e->parent_;
    return e->scene_;
}

namespace {
void registerSubtree(Element& e, Scene& scene) {
    for (auto& c : e.components()) scene.registerComponent(c.get());
    for (std::size_t i = 0; i < e.childCount(); ++i) registerSubtree(*e.child(i), scene);
}
void unregisterSubtree(Element& e, Scene& scene) {
    for (auto& c : e.components()) scene.unregisterComponent(c.get());
    for (std::size_t i = 0; i < e.childCount(); ++i) unregisterSubtree(*e.child(i), scene);
}
}  // namespace

Element* Element::addChild(std::unique_ptr<Element> child) {
    Element* raw = child.get();
    // Set before the activity test below, which walks up through parent_.
    raw->parent_ = this;
    children_.push_back(std::move(child));
    if (Scene* s = scene()) {
        // The whole subtree is registered before the scene hears of the activation.
        registerSubtree(*raw, *s);
        if (raw->activeInHierarchy()) s->activationChanged(*raw);
    }
    return raw;
}

std::unique_ptr<Element> Element::detachChild(Element* child) {
    // Matches direct children only; a deeper descendant gives null and changes nothing.
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // Taken out before the erase, which would otherwise destroy the subtree. The caller becomes
    // the owner.
    std::unique_ptr<Element> out = std::move(*it);
    children_.erase(it);
    if (Scene* s = scene()) unregisterSubtree(*out, *s);
    out->parent_ = nullptr;
    return out;
}

// Takes one name off the front per turn. Empty steps are skipped, so "A//B" equals "A/B", and an
// empty path gives this element. Among children of the same name the first wins, with no return to
// try the second if the rest of the path fails.
Element* Element::find(std::string_view path) const {
    const Element* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (step.empty()) continue;
        const Element* next = nullptr;
        for (const auto& c : current->children_) {
            if (c->name_ == step) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Element*>(current);
}

Element* Element::get(std::string_view path) const {
    Element* found = find(path);
    if (!found) Log::error("Element \"" + std::string(path) + "\" not found below " + this->path());
    return found;
}

// Starts with the root's own name, which find leaves out: from "Root", the child shown here as
// "Root/A" is found as "A".
std::string Element::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

void Element::setActive(bool active) {
    if (active_ == active) return;
    // Under an inactive ancestor both values are false, so only the flag changes and the scene is
    // not told.
    bool before = activeInHierarchy();
    active_ = active;
    bool after = activeInHierarchy();
    Scene* s = scene();
    if (before != after && s) s->activationChanged(*this);
}

bool Element::activeInHierarchy() const {
    for (const Element* e = this; e; e = e->parent_) {
        if (!e->active_) return false;
    }
    return true;
}

int Element::siblingIndex() const {
    if (!parent_) return 0;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i) {
        if (parent_->children_[i].get() == this) return int(i);
    }
    return 0;
}

void Element::setSiblingIndex(int k) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    int from = siblingIndex();
    // Moved out first, so erase removes an empty pointer and not this element.
    std::unique_ptr<Element> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    // Clamped after the removal, so k is the final index: among four siblings three remain, and
    // any k of 3 or more means last.
    int to = std::clamp(k, 0, int(siblings.size()));
    siblings.insert(siblings.begin() + to, std::move(self));
}

Component* Element::addComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->attach(this);
    components_.push_back(std::move(component));
    if (Scene* s = scene()) {
        s->registerComponent(raw);
        if (activeInHierarchy()) s->activationChanged(*this);
    }
    return raw;
}

namespace {
std::unique_ptr<Element> cloneTree(const Element& src, std::map<const Element*, Element*>& map) {
    auto copy = std::make_unique<Element>(src.name());
    // Records source to copy for each element, so that remapPointers can translate pointers
    // afterwards.
    map[&src] = copy.get();
    copy->setActive(src.activeSelf());
    copy->rect = src.rect;
    copy->image = src.image;
    copy->text = src.text;
    copy->button = src.button;
    copy->slider = src.slider;
    copy->input = src.input;
    copy->scroll = src.scroll;
    copy->layout = src.layout;
    copy->chart = src.chart;
    copy->animator = src.animator;
    for (std::size_t i = 0; i < src.childCount(); ++i) copy->addChild(cloneTree(*src.child(i), map));
    if (!src.components().empty()) {
        Log::warning("Template " + src.path() + " carries components; the copy has none");
    }
    return copy;
}
// Copied scroll facets still point into the source tree. Pointers to cloned elements are
// redirected to their copies; null ones and those leading outside the tree stay as they are.
void remapPointers(Element& e, const std::map<const Element*, Element*>& map) {
    if (e.scroll) {
        auto remap = [&](Element*& p) {
            auto it = map.find(p);
            if (it != map.end()) p = it->second;
        };
        remap(e.scroll->content);
        remap(e.scroll->handle);
    }
    for (std::size_t i = 0; i < e.childCount(); ++i) remapPointers(*e.child(i), map);
}
}  // namespace

std::unique_ptr<Element> Element::clone() const {
    std::map<const Element*, Element*> map;
    auto copy = cloneTree(*this, map);
    // Runs only once the map is complete, since a scroll may point to an element copied after it.
    remapPointers(*copy, map);
    return copy;
}

void Element::setText(std::string value) {
    if (!text) text.emplace();
    text->text = std::move(value);
}

void Element::setPicture(std::string resourcePath) {
    if (!image) image.emplace();
    image->picture = std::move(resourcePath);
}

Json Element::describeJson() const {
    Json j = Json::object();
    j["name"] = name_;
    // "active" is the element's own flag, while "visible" also needs each ancestor active.
    j["active"] = active_;
    j["visible"] = activeInHierarchy();
    j["index"] = siblingIndex();
    j["childCount"] = children_.size();
    Json names = Json::array();
    for (const auto& c : children_) names.push_back(c->name_);
    j["children"] = names;
    if (text) j["text"] = text->text;
    // Replaces the label's text when an element has both facets; the slider below likewise
    // overrides the button's "interactable".
    if (input) j["text"] = input->text;
    if (image) {
        j["picture"] = image->picture;
        j["color"] = {image->color.r, image->color.g, image->color.b, image->color.a};
        // Rounding to six decimals hides float noise: 0.1f widens to 0.10000000149 and is reported
        // as 0.1.
        j["fill"] = std::round(double(image->fill) * 1e6) / 1e6;
    } else if (text) {
        j["color"] = {text->color.r, text->color.g, text->color.b, text->color.a};
    }
    if (button) j["interactable"] = button->interactable;
    if (slider) {
        j["interactable"] = slider->interactable;
        j["value"] = slider->value;
        j["min"] = slider->min;
        j["max"] = slider->max;
    }
    if (chart) {
        Json values = Json::array();
        for (float v : chart->values) values.push_back(std::round(double(v) * 1e6) / 1e6);
        j["values"] = std::move(values);
        j["top"] = chart->top;
    }
    if (rect) j["size"] = {rect->w, rect->h};
    if (animator) {
        Json a = Json::object();
        for (const auto& [k, v] : animator->params) a[k] = v;
        j["animator"] = a;
    }
    return j;
}

// Appends without clearing out, an element's own components before those of its children.
void Element::collectComponents(std::vector<Component*>& out) {
    for (auto& c : components_) out.push_back(c.get());
    for (auto& c : children_) c->collectComponents(out);
}

namespace {
// Shows an element pointer as its path, or null JSON when unset, and refuses to set it from JSON.
// target gives the address of the pointer field itself, matching the Element* in targetType. It
// holds a reference, so the field must outlive it.
class ElementPointerRef final : public Ref {
public:
    explicit ElementPointerRef(Element*& e) : e_(e) {}
    Json get() const override { return e_ ? Json(e_->path()) : Json(nullptr); }
    bool set(const Json&, std::string& error) override {
        error = "element fields are set by the layout";
        return false;
    }
    RefPtr child(std::string_view) const override { return nullptr; }
    void* target() const override { return &e_; }
    std::type_index targetType() const override { return typeid(Element*); }

private:
    Element*& e_;
};
}  // namespace

RefPtr InspectValue<Element*>::ref(Element*& e) { return std::make_unique<ElementPointerRef>(e); }

}  // namespace bk
