#pragma once
// The retained tree of named elements that every screen is made of.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/inspect.h"

namespace bk {

class Component;
class Scene;
class Element;

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color&) const = default;
};

// Position and size in layout units of the 1080 x 1920 reference canvas, relative to the
// parent's rectangle. With a stretch flag the size follows the parent minus the margins.
struct RectFacet {
    float x = 0, y = 0, w = 100, h = 100;
    bool stretchX = false, stretchY = false;
    float left = 0, right = 0, top = 0, bottom = 0;
    // 0..1 of the parent's width/height where (x, y) is measured from; 0.5 centres.
    float anchorX = 0, anchorY = 0;
    // 0..1 of the own size that sits on the anchor point.
    float pivotX = 0, pivotY = 0;
    // Stretched across, but never wider than this (centred in what is left); 0 for no limit.
    float maxWidth = 0;
    // Placed against its parent's whole width, not the reference column of a wide canvas.
    bool wide = false;
    // Measured from the bottom of an earlier sibling of that name instead of the parent's top.
    std::string below;
    // On a parent wide enough for two panes: the side this sits in (0 or 1, -1 for the whole
    // box), and the y it takes there instead of `y`.
    int pane = -1;
    std::optional<float> paneY;
    // Children with a pane go side by side once the box is this many times wider than high.
    float twoPanesAspect = 0;
};

enum class FillMethod { Horizontal, Vertical, Radial };

struct ImageFacet {
    std::string picture;  // resource path, empty for a plain coloured shape
    Color color;
    float fill = 1.0f;  // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    float cornerRadius = 0;  // plain shapes: rounded corners, in layout units
    bool preserveAspect = false;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Text with rich mark-up: <b>…</b> and <color=NAME|#RRGGBB>…</color>.
struct TextFacet {
    std::string text;
    Color color{0, 0, 0, 255};
    float size = 40;  // layout units
    HAlign align = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool bold = false;
    bool wrap = true;
};

// A bar chart: bars side by side from the bottom of the box, each value's height in
// proportion to `top` (a value of `top` fills the height), with horizontal guide lines at
// equal steps. The last bar may stand out (today, say).
struct ChartFacet {
    std::vector<float> values;
    float top = 1;
    Color barColor{246, 129, 7, 255};
    Color lastBarColor{246, 129, 7, 255};
    Color gridColor{0, 0, 0, 32};
    int gridLines = 0;  // lines at top / gridLines, 2 top / gridLines ... top
    float gap = 0.3f;   // fraction of each bar's slot left empty
};

// One click or change action: an operation bound by name ("MainPanel.TabButton0Clicked")
// with literal arguments, or code set by a screen.
struct Action {
    std::string call;
    std::vector<Json> args;
    std::function<void()> code;
};

struct ButtonFacet {
    bool interactable = true;
    std::vector<Action> onClick;
    bool pressed = false;  // held down right now (drawn darker)
    bool escape = false;   // the Escape key clicks it while it is the topmost one shown
};

struct SliderFacet {
    float min = 0, max = 1, value = 0;
    bool interactable = true;
    Color fillColor{120, 200, 90, 255};
    std::vector<Action> onBeginDrag, onEndDrag, onValueChanged;
    bool dragging = false;
};

struct InputFieldFacet {
    std::string text;
    std::string placeholder;
    bool focused = false;
    std::vector<Action> onChange;
    // Byte offsets into the text (kept on character boundaries by the editing): where typing
    // goes, and the other end of the selection (equal to the caret when nothing is selected).
    std::size_t caret = 0, anchor = 0;
};

struct ScrollViewFacet {
    Element* content = nullptr;
    // 1 = top, 0 = bottom, as a fraction of the scrollable range.
    float verticalPosition = 1.0f;
    bool vertical = true;
    bool scrolling = true;
    Element* handle = nullptr;  // the scroll bar's handle, may be absent
};

enum class LayoutKind { Vertical, Horizontal, Grid };

// Stacks the active children; with sizeToContent the own size follows them.
struct LayoutGroupFacet {
    LayoutKind kind = LayoutKind::Vertical;
    float spacing = 0;
    float padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
    float cellW = 100, cellH = 100;  // grid cells
    float rowSpacing = -1;  // grid rows; below 0 the same as `spacing`
    // Grid cells of at least this width fill the row, keeping their shape; their content is
    // drawn to the cell's scale. Cells never grow past `maxCellW` (0: no limit).
    float minCellW = 0, maxCellW = 0;
    int maxColumns = 0;  // 0: as many as fit
    bool centre = false;  // grid: a row narrower than the box is centred
    bool sizeToContent = false;
    bool stretchChildren = true;  // vertical: children take the full width, and so on
};

// Named boolean parameters; each motion moves the element by (dx, dy) while its parameter
// is true, eased over `seconds`.
struct AnimatorFacet {
    struct Motion {
        std::string param;
        float dx = 0, dy = 0;
        float seconds = 0.3f;
        float progress = 0;  // 0..1
    };
    std::vector<std::pair<std::string, bool>> params;
    std::vector<Motion> motions;

    bool get(std::string_view name) const;
    void set(std::string_view name, bool value);
    void advance(float dt);
    std::pair<float, float> offset() const;
};

class Element {
    // The fields that the walks of every frame read come first, on one or two cache lines:
    // a walk of a thousand elements that the frame's wait has pushed out of the caches costs
    // mostly its misses.
    bool active_ = true;
    std::vector<std::unique_ptr<Element>> children_;

public:
    std::optional<AnimatorFacet> animator;

    explicit Element(std::string name);
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Element* parent() const { return parent_; }
    Scene* scene() const;
    void setScene(Scene* scene) { scene_ = scene; }

    // Children, in order.
    std::size_t childCount() const { return children_.size(); }
    Element* child(std::size_t i) const { return children_[i].get(); }
    Element* addChild(std::unique_ptr<Element> child);
    std::unique_ptr<Element> detachChild(Element* child);

    // Quiet lookup of "A/B/C" relative to this element (first match at each step); null when
    // a step is missing.
    Element* find(std::string_view path) const;
    // Loud lookup: logs the path and where it started when nothing is found.
    Element* get(std::string_view path) const;
    // Path from the root, for messages.
    std::string path() const;

    void setActive(bool active);
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;

    int siblingIndex() const;
    // Moves this element among its siblings; k past the end places it last.
    void setSiblingIndex(int k);

    // Components attached to this element, in order.
    Component* addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* component() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    // A deep copy of the subtree (facets and bindings; components are not copied).
    std::unique_ptr<Element> clone() const;

    std::optional<RectFacet> rect;
    std::optional<ImageFacet> image;
    std::optional<TextFacet> text;
    std::optional<ButtonFacet> button;
    std::optional<SliderFacet> slider;
    std::optional<InputFieldFacet> input;
    std::optional<ScrollViewFacet> scroll;
    std::optional<LayoutGroupFacet> layout;
    std::optional<ChartFacet> chart;
    // The keyboard's focus ring is drawn around it.
    bool focusRing = false;

    // Convenience for screens.
    void setText(std::string value);
    void setPicture(std::string resourcePath);

    // JSON of the element as the driver's `element` command shows it.
    Json describeJson() const;

    // Called by the tree when the active-in-hierarchy state of the subtree may have changed.
    void collectComponents(std::vector<Component*>& out);

    // Calls visit(element) for `root` and, level by level (parents before children, siblings
    // in order), for every element whose parent is active in the hierarchy; an inactive
    // element is visited but not entered. No recursion, however deep the tree; the two
    // lists are the caller's, so that a walk of every frame need not allocate.
    template <class E, class F>
    static void walkShown(E& root, std::vector<E*>& level, std::vector<E*>& next, F&& visit);

private:
    std::string name_;
    Element* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class E, class F>
void Element::walkShown(E& root, std::vector<E*>& level, std::vector<E*>& next, F&& visit) {
    level.assign(1, &root);
    while (!level.empty()) {
        // The frame's wait leaves the tree out of the caches, and its elements and child
        // lists live apart on the heap: asking for a whole level's memory ahead lets the
        // misses overlap instead of coming one after the other.
        for (E* e : level) {
            if (e->active_ && !e->children_.empty()) __builtin_prefetch(e->children_.data());
        }
        next.clear();
        for (E* e : level) {
            visit(*e);
            if (!e->active_) continue;
            for (const auto& child : e->children_) {
                const char* p = reinterpret_cast<const char*>(child.get());
                for (std::size_t off = 0; off < sizeof(Element); off += 64) __builtin_prefetch(p + off);
                next.push_back(child.get());
            }
        }
        level.swap(next);
    }
}

// Elements inside the inspector: shown by their path.
template <>
struct InspectValue<Element*> {
    static RefPtr ref(Element*& e);
};

}  // namespace bk
