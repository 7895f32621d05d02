/*
 * Computes boxes from the rect and layout facets, either freely inside a parent or one after
 * another through a cursor over a group. Sizes that depend on content are measured by recursion
 * through nested groups. Widths are settled before heights, because the width decides how many
 * columns a grid has and so how many rows. Measuring a grid and placing its cells both go through
 * the same fit, which keeps the measured height in step with the rows laid out.
 */
#include "engine/ui/rect_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/element.h"

namespace bk::ui {

namespace {

bool sizesHeight(const Element& e) {
    return e.layout && e.layout->sizeToContent &&
           (e.layout->kind == LayoutKind::Vertical || e.layout->kind == LayoutKind::Grid);
}

// Content sizes a group only along the axis it stacks on, so a horizontal group keeps its own
// height and a vertical one its own width.
bool sizesWidth(const Element& e) {
    return e.layout && e.layout->sizeToContent && e.layout->kind == LayoutKind::Horizontal;
}

// Children a group stacks: the active ones with a rectangle.
template <class F>
void forPlacedChildren(const Element& group, F&& f) {
    for (std::size_t i = 0; i < group.childCount(); ++i) {
        const Element& c = *group.child(i);
        if (c.activeSelf() && c.rect) f(c);
    }
}

constexpr float kMostColumns = 1000;

int columnsOf(float least, float spacing, float innerWidth) {
    // n columns take n * least + (n - 1) * spacing, so one spacing is added to the width before
    // dividing. Cells of 100 with gaps of 10 in 320 give 330 / 110 = 3.
    float step = least + spacing;
    if (step <= 0) return 1;
    // The small addition keeps an exact fit from losing a column to rounding.
    float fits = std::floor((innerWidth + spacing) / step + 1e-4f);
    // Written as a negation so that NaN also ends up as one column.
    if (!(fits >= 1)) return 1;
    // Capped while still a float, since converting a huge value to int is undefined.
    return int(std::min(fits, kMostColumns));
}

float measuredHeight(const Element& e, float width, float zoom) {
    const LayoutGroupFacet& g = *e.layout;
    float inner = width - g.padLeft - g.padRight;
    float total = 0;
    int n = 0;
    if (g.kind == LayoutKind::Grid) {
        forPlacedChildren(e, [&](const Element&) { ++n; });
        GridFit fit = gridFit(g, inner, n, zoom);
        // Rounds up: 7 cells in 3 columns make 9 / 3 = 3 rows, and no cells make none. The fit has
        // at least one column, so the division holds.
        int rows = (n + fit.columns - 1) / fit.columns;
        // stepY less cellH is the gap between rows, counted once fewer than the rows.
        total = rows * fit.cellH + std::max(0, rows - 1) * (fit.stepY - fit.cellH);
    } else {
        forPlacedChildren(e, [&](const Element& c) {
            total += preferredHeight(c, g.stretchChildren ? inner : c.rect->w, zoom);
            ++n;
        });
        total += std::max(0, n - 1) * g.spacing;
    }
    return g.padTop + total + g.padBottom;
}

float measuredWidth(const Element& e) {
    const LayoutGroupFacet& g = *e.layout;
    float total = 0;
    int n = 0;
    forPlacedChildren(e, [&](const Element& c) {
        total += preferredWidth(c);
        ++n;
    });
    return g.padLeft + total + std::max(0, n - 1) * g.spacing + g.padRight;
}

// One axis of free placement: stretched between margins, or sized and put on the anchor.
void placeAxis(bool stretch, float marginLo, float marginHi, float offset, float size, float anchor,
               float pivot, float parentPos, float parentSize, float& pos, float& outSize) {
    // Stretching ignores offset, size, anchor and pivot; only the margins count.
    if (stretch) {
        pos = parentPos + marginLo;
        outSize = parentSize - marginLo - marginHi;
        return;
    }
    outSize = size;
    // In a parent at 0, 400 wide, a size of 100 with anchor and pivot 0.5 and offset 20 lands at
    // 200 + 20 - 50 = 170.
    pos = parentPos + anchor * parentSize + offset - pivot * size;
}

}  // namespace

GridFit gridFit(const LayoutGroupFacet& g, float innerWidth, int count, float zoom) {
    GridFit fit;
    // A negative row spacing means the column spacing is used; zero is a real gap of nothing.
    float rowGap = g.rowSpacing >= 0 ? g.rowSpacing : g.spacing;
    fit.cellW = g.cellW;
    // A least cell width turns on fitting. The drawn width must be at least 1 because the scale
    // divides by it.
    if (g.minCellW > 0 && g.cellW >= 1) {
        fit.columns = columnsOf(g.minCellW * zoom, g.spacing, innerWidth);
        if (g.maxColumns > 0) fit.columns = std::min(fit.columns, g.maxColumns);
        // The columns share what the gaps leave: least 100, gaps of 10 and 350 inside give 3
        // columns of (350 - 20) / 3 = 110, a scale of 1.1 for cells drawn 100 wide.
        fit.cellW = std::max(1.0f, (innerWidth - float(fit.columns - 1) * g.spacing) / float(fit.columns));
        if (g.maxCellW > 0) fit.cellW = std::min(fit.cellW, g.maxCellW);
        fit.scale = fit.cellW / g.cellW;
    } else {
        fit.columns = columnsOf(g.cellW, g.spacing, innerWidth);
    }
    fit.cellH = g.cellH * fit.scale;
    fit.stepX = fit.cellW + g.spacing;
    fit.stepY = fit.cellH + rowGap;
    // A fitting grid counts all its columns even when cells are few, so they start at the left of
    // the full row; a fixed grid counts only the cells its first row holds.
    int shown = g.minCellW > 0 ? fit.columns : std::clamp(count, 1, fit.columns);
    float row = float(shown) * fit.cellW + float(shown - 1) * g.spacing;
    if (g.centre || g.minCellW > 0) fit.left = std::max(0.0f, (innerWidth - row) / 2);
    return fit;
}

float preferredHeight(const Element& e, float width, float zoom) {
    if (sizesHeight(e)) return measuredHeight(e, width, zoom);
    return e.rect ? e.rect->h : 0;
}

float preferredWidth(const Element& e) {
    if (sizesWidth(e)) return measuredWidth(e);
    return e.rect ? e.rect->w : 0;
}

Box placeInParent(const Element& e, const Box& parent, float zoom) {
    if (!e.rect) return parent;
    const RectFacet& r = *e.rect;
    Box b;
    // Sizing to content wins over stretching, on both axes.
    bool stretchX = r.stretchX && !sizesWidth(e);
    placeAxis(stretchX, r.left, r.right, r.x, preferredWidth(e), r.anchorX, r.pivotX, parent.x, parent.w, b.x, b.w);
    // A stretched width over the maximum is cut and centred: 1000 with a maximum of 600 moves in
    // by 200. This comes before the height, which is measured at the final width.
    if (stretchX && r.maxWidth > 0 && b.w > r.maxWidth) {
        b.x += (b.w - r.maxWidth) / 2;
        b.w = r.maxWidth;
    }
    bool stretchY = r.stretchY && !sizesHeight(e);
    float height = sizesHeight(e) ? measuredHeight(e, b.w, zoom) : r.h;
    placeAxis(stretchY, r.top, r.bottom, r.y, height, r.anchorY, r.pivotY, parent.y, parent.h, b.y, b.h);
    return b;
}

// Keeps a reference to the group, which must outlive the cursor. A grid counts its children up
// front because the fit, and with it every cell's place, depends on the number.
GroupCursor::GroupCursor(const Element& group, const Box& box, float zoom) : group_(group), zoom_(zoom) {
    const LayoutGroupFacet& g = *group.layout;
    inner_ = {box.x + g.padLeft, box.y + g.padTop, box.w - g.padLeft - g.padRight, box.h - g.padTop - g.padBottom};
    if (g.kind == LayoutKind::Grid) {
        forPlacedChildren(group, [&](const Element&) { ++count_; });
        grid_ = gridFit(g, inner_.w, count_, zoom_);
    }
}

// Each call moves the cursor on, so call it once per placed child, in order. The child needs a
// rect: a stretching vertical group reads it unchecked.
Box GroupCursor::place(const Element& child) {
    const LayoutGroupFacet& g = *group_.layout;
    Box b;
    switch (g.kind) {
        case LayoutKind::Vertical:
            b.w = g.stretchChildren ? inner_.w : preferredWidth(child);
            b.x = inner_.x;
            if (g.stretchChildren && child.rect->maxWidth > 0 && b.w > child.rect->maxWidth) {
                b.x += (b.w - child.rect->maxWidth) / 2;
                b.w = child.rect->maxWidth;
            }
            b.h = preferredHeight(child, b.w, zoom_);
            b.y = inner_.y + cursor_;
            cursor_ += b.h + g.spacing;
            break;
        case LayoutKind::Horizontal:
            b.w = preferredWidth(child);
            b.h = g.stretchChildren ? inner_.h : preferredHeight(child, b.w, zoom_);
            b.x = inner_.x + cursor_;
            b.y = inner_.y;
            cursor_ += b.w + g.spacing;
            break;
        case LayoutKind::Grid:
            b.w = grid_.cellW;
            b.h = grid_.cellH;
            // Cells fill row by row: in 3 columns, index 4 goes to column 1 of row 1, both counted
            // from 0.
            b.x = inner_.x + grid_.left + float(index_ % grid_.columns) * grid_.stepX;
            b.y = inner_.y + float(index_ / grid_.columns) * grid_.stepY;
            childScale_ = grid_.scale;
            break;
    }
    ++index_;
    return b;
}

}  // namespace bk::ui
