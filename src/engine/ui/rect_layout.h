#pragma once
// Where one element sits: by anchors, pivot and stretch inside its parent, or placed by a
// layout group that stacks its active children.

#include "engine/ui/box.h"

namespace bk {
class Element;
struct LayoutGroupFacet;
}

namespace bk::ui {

// The height an element asks for at that width: measured from its children when it is a
// vertical or grid group that sizes to its content, else its own height (0 without a rect).
// `zoom` widens the least cells of fitting grids (CanvasMetrics::cellZoom).
float preferredHeight(const Element& e, float width, float zoom = 1);
// Likewise for widths and horizontal groups.
float preferredWidth(const Element& e);

// The element placed freely inside the parent's box. Without a rect it fills the parent.
Box placeInParent(const Element& e, const Box& parent, float zoom = 1);

// How a grid fills a row of that width: its columns and the cells' size and scale (1 for
// cells of the drawn size), the steps between them and where the row starts.
struct GridFit {
    int columns = 1;
    float cellW = 0, cellH = 0, scale = 1;
    float stepX = 0, stepY = 0, left = 0;
};
// `count` cells are placed (a centred row of fixed cells is as wide as the cells it holds).
GridFit gridFit(const LayoutGroupFacet& g, float innerWidth, int count, float zoom = 1);

// Hands out the boxes of a layout group's children, one call per active child in order.
class GroupCursor {
public:
    GroupCursor(const Element& group, const Box& box, float zoom = 1);
    Box place(const Element& child);
    // What the last placed child's content is drawn at: a fitted grid cell's scale, else 1.
    float childScale() const { return childScale_; }

private:
    const Element& group_;
    Box inner_;
    float cursor_ = 0;
    int index_ = 0;
    GridFit grid_;
    int count_ = 0;
    float zoom_ = 1;
    float childScale_ = 1;
};

}  // namespace bk::ui
