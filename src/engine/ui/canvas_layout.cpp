/*
 * Flattens the active part of the element tree into nodes_, depth first, so a parent stands before
 * its children and a subtree is one unbroken run of indices. visit records an element, and
 * visitChildren places its children and calls visit for each, handing down box, column and scale
 * in a Frame. Scroll views being walked wait on activeScrolls_, by which their content and handle
 * are recognised. Handles are placed last, since they need the finished nodes and the scroll
 * ranges.
 */
#include "engine/ui/canvas_layout.h"

#include <algorithm>
#include <optional>

#include "engine/scene/element.h"
#include "engine/scene/scene.h"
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

// Results of the last run are dropped first, so pointers got from nodeOf or extentOf do not
// outlast a call. An inactive root leaves nodes_ empty.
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
            column = {(box.w - metrics.columnWidth) / 2, metrics.columnWidth};
        }
        visit(root, Frame{box, column, 1}, canvas, -1);
    }
    placeHandles();
}

void CanvasLayout::visit(Element& e, const Frame& placed, const Box& clip, int parent) {
    Frame frame = placed;
    // The offset is scaled to canvas units; children are placed from frame.box and so move along
    // with it.
    if (e.animator) {
        auto [dx, dy] = e.animator->offset();
        frame.box = frame.box.translated(dx * frame.scale, dy * frame.scale);
    }
    int self = int(nodes_.size());
    nodes_.push_back({&e, frame.box, clip, parent, 0, frame.scale});
    for (const ActiveScroll& s : activeScrolls_) {
        if (s.handle == &e) handleNodes_.emplace_back(s.scroll, self);
    }
    if (e.scroll) activeScrolls_.push_back({&e, e.scroll->content, e.scroll->handle});
    visitChildren(e, frame, clip, self);
    if (e.scroll) activeScrolls_.pop_back();
    // Indexed anew, because the pushes for the subtree may have moved the vector's storage.
    nodes_[self].end = int(nodes_.size());
}

namespace {

// A box in an element's own units (from its corner, at its scale) on the canvas.
Box onCanvas(const Box& origin, const Box& own, float scale) {
    return {origin.x + own.x * scale, origin.y + own.y * scale, own.w * scale, own.h * scale};
}

// One of two side-by-side halves.
Box paneOf(const Box& whole, int side) {
    float half = whole.w / 2;
    return {whole.x + (side > 0 ? half : 0), whole.y, half, whole.h};
}

// The centred column of that width inside an area, or all of it when it is narrower.
Box columnIn(const Box& area, float width) {
    if (width <= 0 || area.w <= width) return area;
    return {area.x + (area.w - width) / 2, area.y, width, area.h};
}

}  // namespace

// Where a freely placed child goes and in which column its own children sit, both in the
// parent's own units.
CanvasLayout::Placement CanvasLayout::placeFree(const Element& child, const Box& own, const Box& ownColumn,
                                                bool sideBySide, const std::vector<Placed>& earlier) const {
    Box area = own, column = ownColumn;
    const RectFacet* r = child.rect ? &*child.rect : nullptr;
    bool inPane = sideBySide && r && r->pane >= 0;
    if (inPane) {
        area = paneOf(own, r->pane);
        column = columnIn(area, metrics_.columnWidth);
    }
    if (r && !r->below.empty() && !inPane) {
        // Only active siblings earlier in child order can be found, and the last one of that name
        // decides. With a parent 1000 high and a sibling ending at 300, the child's area gets y
        // 300 and height 700; with no match it stays whole.
        for (const Placed& p : earlier) {
            if (p.element->name() != r->below) continue;
            float top = p.box.bottom();
            area.h = column.h = std::max(0.0f, area.bottom() - top);
            area.y = column.y = top;
        }
    }
    Box box = placeInParent(child, spansWidth(child) || (r && r->wide) ? area : column, metrics_.cellZoom);
    // Swaps the rect's y for paneY by moving the finished box by their difference; a vertically
    // stretched child keeps its place.
    if (inPane && r->paneY && !r->stretchY) box.y += *r->paneY - r->y;
    return {box, column};
}

void CanvasLayout::visitChildren(Element& e, const Frame& frame, const Box& clip, int self) {
    // The parent of a scroll view's content is its viewport: it clips what it holds.
    const Element* scrolledContent = nullptr;
    for (const ActiveScroll& s : activeScrolls_) {
        if (s.content && s.content->parent() == &e) scrolledContent = s.content;
    }
    Box childClip = scrolledContent ? clip.intersect(frame.box) : clip;
    const float scale = frame.scale;
    // Children are placed in the parent's own units: at scale 1.25 a box 500 wide on the canvas
    // offers them 400.
    const Box own{0, 0, frame.box.w / scale, frame.box.h / scale};
    const Box ownColumn{frame.column.left / scale, 0, frame.column.width / scale, own.h};
    bool sideBySide = e.rect && e.rect->twoPanesAspect > 0 && own.w >= e.rect->twoPanesAspect * own.h;
    std::optional<GroupCursor> cursor;
    if (e.layout) cursor.emplace(e, own, metrics_.cellZoom);
    std::vector<Placed> earlier;
    for (std::size_t i = 0; i < e.childCount(); ++i) {
        Element& child = *e.child(i);
        if (!child.activeSelf()) continue;
        bool grouped = cursor && child.rect;
        Placement at{};
        float childScale = scale;
        if (grouped) {
            at.box = cursor->place(child);
            childScale = scale * cursor->childScale();
        } else {
            at = placeFree(child, own, ownColumn, sideBySide, earlier);
        }
        earlier.push_back({&child, at.box});
        Box childBox = onCanvas(frame.box, at.box, scale);
        Column childColumn{0, childBox.w};
        // The column is cut to the child's box and made relative to it: a column from 660 to 1740
        // and a child from 800 to 2400 give left 0 and width 940. Without overlap the child's
        // whole width serves.
        if (!grouped && spansWidth(child)) {
            Box column = onCanvas(frame.box, at.column, scale);
            float left = std::max(column.x, childBox.x);
            float right = std::min(column.right(), childBox.right());
            if (right > left) childColumn = {left - childBox.x, right - left};
        }
        // The group's fitted size goes back into its rect, turned from the parent's units into its
        // own: 500 at childScale 1.25 under scale 1 becomes 400.
        if (child.layout && child.layout->sizeToContent && child.rect) {
            float ratio = scale / childScale;
            if (child.layout->kind == LayoutKind::Horizontal) child.rect->w = at.box.w * ratio;
            else child.rect->h = at.box.h * ratio;
        }
        if (&child == scrolledContent) childBox = scrolled(child, frame.box, childBox);
        visit(child, Frame{childBox, childColumn, childScale}, childClip, self);
    }
}

// Position 1 shows the top and 0 the bottom. Content 1500 high in a viewport of 1000 has a range
// of 500, so position 0.25 moves it up by 375. The range is recorded here for placeHandles and
// extentOf.
Box CanvasLayout::scrolled(Element& content, const Box& viewport, Box box) {
    const Element* scroll = activeScrolls_.back().scroll;
    for (const ActiveScroll& s : activeScrolls_) {
        if (s.content == &content) scroll = s.scroll;
    }
    float range = std::max(0.0f, box.h - viewport.h);
    float position = std::clamp(scroll->scroll->verticalPosition, 0.0f, 1.0f);
    extents_.push_back({const_cast<Element*>(scroll), viewport, range});
    return box.translated(0, -(1 - position) * range);
}

// A scroll bar's handle shows how much of the content is in view and where.
void CanvasLayout::placeHandles() {
    for (const auto& [scroll, index] : handleNodes_) {
        const ScrollExtent* extent = extentOf(scroll);
        LayoutNode& node = nodes_[index];
        if (!extent || node.parent < 0) continue;
        const Box& track = nodes_[node.parent].box;
        // With 1000 of 1500 in view, a track of 900 gets a handle of 600; at position 0.25 it
        // starts 0.75 * 300 = 225 below the track's top.
        float shown = extent->range > 0 ? extent->viewport.h / (extent->viewport.h + extent->range) : 1;
        float height = track.h * shown;
        float position = std::clamp(scroll->scroll->verticalPosition, 0.0f, 1.0f);
        float y = track.y + (1 - position) * (track.h - height);
        float dy = y - node.box.y;
        node.box.h = height;
        // The handle's whole subtree moves with it, but only the handle itself takes the new
        // height.
        for (int i = index; i < node.end; ++i) nodes_[i].box = nodes_[i].box.translated(0, dy);
    }
}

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
