#pragma once
// The visible element tree flattened in drawing order, each element with its box on the
// canvas and the clip that scroll views put on it. Drawing and pointer input both use it;
// it is computed afresh whenever they need it, so it never outlives the elements.

#include <vector>

#include "engine/ui/box.h"
#include "engine/ui/canvas.h"

namespace bk {
class Element;
class Scene;
}

namespace bk::ui {

struct LayoutNode {
    Element* element = nullptr;
    Box box;      // layout units of the canvas
    Box clip;     // what of it may show
    int parent = -1;  // node index, -1 for the root
    int end = 0;      // one past the last node of its subtree
    float scale = 1;  // what its own sizes (text, corners) are drawn at, from fitted grid cells
};

// A scroll view as laid out: how far its content can move.
struct ScrollExtent {
    Element* scroll = nullptr;
    Box viewport;
    float range = 0;  // content height beyond the viewport, 0 when it all fits
};

class CanvasLayout {
public:
    // Lays out every active element of the scene on a canvas of that pixel size. Sizes of
    // groups that fit their content are written back into their rects.
    void compute(Scene& scene, int pixelWidth, int pixelHeight);
    void compute(Element& root, const CanvasMetrics& metrics);

    const CanvasMetrics& metrics() const { return metrics_; }
    const std::vector<LayoutNode>& nodes() const { return nodes_; }
    const LayoutNode* nodeOf(const Element* e) const;
    const ScrollExtent* extentOf(const Element* scroll) const;
    bool contains(const Element* e) const { return nodeOf(e) != nullptr; }

private:
    struct ActiveScroll {
        const Element* scroll;
        const Element* content;
        const Element* handle;
    };
    // The part of a box's width in which its freely placed children sit: all of it, or the
    // centred reference column that a wide canvas keeps (as offsets from the box's left).
    struct Column {
        float left = 0, width = 0;
    };
    struct Frame {
        Box box;        // on the canvas
        Column column;  // canvas units, from box.x
        float scale = 1;
    };
    struct Placed {
        const Element* element;
        Box box;
    };
    struct Placement {
        Box box, column;
    };
    Placement placeFree(const Element& child, const Box& own, const Box& ownColumn, bool sideBySide,
                        const std::vector<Placed>& earlier) const;
    void visit(Element& e, const Frame& frame, const Box& clip, int parent);
    void visitChildren(Element& e, const Frame& frame, const Box& clip, int self);
    Box scrolled(Element& child, const Box& viewport, Box box);
    void placeHandles();

    CanvasMetrics metrics_;
    std::vector<LayoutNode> nodes_;
    std::vector<ScrollExtent> extents_;
    std::vector<ActiveScroll> activeScrolls_;
    std::vector<std::pair<const Element*, int>> handleNodes_;
};

}  // namespace bk::ui
