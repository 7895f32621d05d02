/*
 * Flattens the active tree into a node list by a depth-first walk, parents before children, so a
 * subtree is one contiguous index range. On the way down each element receives its box, the column
 * for freely placed children and the clip. Scroll views stay on a stack while their subtree is
 * visited, which lets content and handle find their view. Handles are placed last, once the scroll
 * extents are known.
 */
#include "engine/ui/canvas_layout.h"

#include <algorithm>
#include <optional>

#include "engine/element.h"
#include "engine/scene.h"
#include "engine/ui/rect_layout.h"

namespace bk::ui {

namespace {

// Stretched across its parent (or without a rect, filling it): it spans the whole width and
// hands the column on to its own children.
bool spansWidth(const Element& e) { return !e.rect || e.rect->stretchX; }

}  // namespace

void CanvasLayout::compute(Scene& scene, int pixelWidth, int pixelHeight) {
    compute(scene.root(), canvasMetrics(&scene, pixelWidth, pixelHeight));
}

void CanvasLayout::compute(Element& root, const CanvasMetrics& metrics) {
    metrics_ = metrics;
    nodes_.clear();
    extents_.clear();
    activeScrolls_.clear();
    handleNodes_.clear();
    Box canvas{0, 0, metrics.width, metrics.height};
    if (root.activeSelf()) {
        Box box = placeInParent(root, canvas);
        Column column{0, box.w};
        if (metrics.columnWidth > 0 && box.w > metrics.columnWidth) {
            // A box 1920 wide with a 1080 column gives left 420, width 1080.
            column = {(box.w - metrics.columnWidth) / 2, metrics.columnWidth};
        }
        visit(root, box, column, canvas, -1);
    }
    placeHandles();
}

void CanvasLayout::visit(Element& e, const Box& placed, Column column, const Box& clip, int parent) {
    Box box = placed;
    if (e.animator) {
        auto [dx, dy] = e.animator->offset();
        // Shifted before the children are laid out, so the whole subtree moves along with the
        // animation.
        box = box.translated(dx, dy);
    }
    int self = int(nodes_.size());
    nodes_.push_back({&e, box, clip, parent, 0});
    for (const ActiveScroll& s : activeScrolls_) {
        if (s.handle == &e) handleNodes_.emplace_back(s.scroll, self);
    }
    if (e.scroll) activeScrolls_.push_back({&e, e.scroll->content, e.scroll->handle});
    visitChildren(e, box, column, clip, self);
    if (e.scroll) activeScrolls_.pop_back();
    // Known only after the subtree is visited. Reached by index, because the visit may reallocate
    // the list and leave a reference dangling.
    nodes_[self].end = int(nodes_.size());
}

void CanvasLayout::visitChildren(Element& e, const Box& box, Column column, const Box& clip, int self) {
    // The parent of a scroll view's content is its viewport: it clips what it holds.
    const Element* scrolledContent = nullptr;
    for (const ActiveScroll& s : activeScrolls_) {
        // No early exit: when several views match, the innermost one, pushed last, wins.
        if (s.content && s.content->parent() == &e) scrolledContent = s.content;
    }
    Box childClip = scrolledContent ? clip.intersect(box) : clip;
    std::optional<GroupCursor> cursor;
    if (e.layout) cursor.emplace(e, box);
    for (std::size_t i = 0; i < e.childCount(); ++i) {
        Element& child = *e.child(i);
        if (!child.activeSelf()) continue;
        Box inColumn{box.x + column.left, box.y, column.width, box.h};
        // A child without a rect is not handed to the group's cursor, but placed in the parent
        // like a free one.
        bool grouped = cursor && child.rect;
        Box childBox = grouped ? cursor->place(child) : placeInParent(child, spansWidth(child) ? box : inColumn);
        Column childColumn{0, childBox.w};
        if (!grouped && spansWidth(child)) {
            float left = std::max(inColumn.x, childBox.x);
            float right = std::min(inColumn.right(), childBox.right());
            // Expressed as an offset from the child's own left: a column from 420 to 1500 inside a
            // child starting at 100 becomes left 320, width 1080. Without overlap the child keeps
            // its full width as column.
            if (right > left) childColumn = {left - childBox.x, right - left};
        }
        if (child.layout && child.layout->sizeToContent && child.rect) {
            if (child.layout->kind == LayoutKind::Horizontal) child.rect->w = childBox.w;
            else child.rect->h = childBox.h;
        }
        if (&child == scrolledContent) childBox = scrolled(child, box, childBox);
        visit(child, childBox, childColumn, childClip, self);
    }
}

Box CanvasLayout::scrolled(Element& content, const Box& viewport, Box box) {
    const Element* scroll = activeScrolls_.back().scroll;
    for (const ActiveScroll& s : activeScrolls_) {
        if (s.content == &content) scroll = s.scroll;
    }
    // Content 1000 high in a viewport of 600 has range 400. Position 1 shows the top with no
    // shift, 0 shifts it up by 400, and 0.25 by 300. Content that fits has range 0 and stays put,
    // but its extent is still recorded.
    float range = std::max(0.0f, box.h - viewport.h);
    float position = std::clamp(scroll->scroll->verticalPosition, 0.0f, 1.0f);
    extents_.push_back({const_cast<Element*>(scroll), viewport, range});
    return box.translated(0, -(1 - position) * range);
}

// A scroll bar's handle shows how much of the content is in view and where.
void CanvasLayout::placeHandles() {
    // A handle may be visited before its view's content, so this has to run after the whole walk.
    for (const auto& [scroll, index] : handleNodes_) {
        const ScrollExtent* extent = extentOf(scroll);
        LayoutNode& node = nodes_[index];
        if (!extent || node.parent < 0) continue;
        const Box& track = nodes_[node.parent].box;
        // With viewport 600 and range 400 the share is 0.6, so a track of 500 gets a handle of
        // 300. At position 0.25 it sits 0.75 * 200 = 150 below the track's top.
        float shown = extent->range > 0 ? extent->viewport.h / (extent->viewport.h + extent->range) : 1;
        float height = track.h * shown;
        float position = std::clamp(scroll->scroll->verticalPosition, 0.0f, 1.0f);
        float y = track.y + (1 - position) * (track.h - height);
        float dy = y - node.box.y;
        node.box.h = height;
        // The range starts at the handle itself, so it moves with its descendants; only its own
        // height was changed.
        for (int i = index; i < node.end; ++i) nodes_[i].box = nodes_[i].box.translated(0, dy);
    }
}

// The pointer refers into the node list and is valid only until the next compute().
const LayoutNode* CanvasLayout::nodeOf(const Element* e) const {
    for (const LayoutNode& n : nodes_) {
        if (n.element == e) return &n;
    }
    return nullptr;
}

const ScrollExtent* CanvasLayout::extentOf(const Element* scroll) const {
    for (const ScrollExtent& s : extents_) {
        if (s.scroll == scroll) return &s;
    }
    return nullptr;
}

}  // namespace bk::ui
