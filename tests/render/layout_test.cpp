/*
 * Builds small element trees by hand, runs CanvasLayout::compute over them and compares the
 * resulting boxes with positions worked out on paper. Boxes are in canvas units measured from the
 * canvas's top left corner, not relative to the parent, so each expected number is the sum of the
 * offsets above it. An element's rect and layout facets are the input; compute fills nodes that
 * are then looked up by element pointer. Changing a facet has no effect on those nodes until
 * compute runs again, which is why several tests call it twice on the same tree.
 */
#include <gtest/gtest.h>

#include "engine/scene/element.h"
#include "engine/ui/canvas_layout.h"
#include "render/scene_builder.h"

namespace bk {
namespace {

using test::addBox;
using ui::Box;

// columnWidth stays at its default, which gives no centred column: the last test lays out the same
// tree with this canvas and gets a button at x 40, not 996 + 40.
ui::CanvasMetrics referenceCanvas() {
    ui::CanvasMetrics m;
    m.scale = 1;
    m.width = 1080;
    m.height = 1920;
    return m;
}

// EXPECT_NE does not stop the test, so a missing node must yield an empty box here instead of a
// null dereference; the comparison in the caller then usually fails as well and shows which
// element was meant.
Box boxOf(const ui::CanvasLayout& layout, const Element* e) {
    const ui::LayoutNode* n = layout.nodeOf(e);
    EXPECT_NE(n, nullptr);
    return n ? n->box : Box{};
}

TEST(CanvasLayoutTest, AnchorsPivotsAndStretchPlaceInTheParent) {
    Element root("Root");
    Element* panel = addBox(root, "Panel", 40, 100, 1000, 800);
    Element* topLeft = addBox(*panel, "TopLeft", 10, 20, 100, 50);
    Element* centred = addBox(*panel, "Centred", 0, 0, 200, 100);
    // The anchor picks a point of the parent and the pivot the point of the element that is put
    // there, plus the offset. Across, 40 + 0.5 * 1000 - 0.5 * 200 = 440; down, 100 + 0.5 * 800 -
    // 0.5 * 100 = 450.
    centred->rect->anchorX = centred->rect->anchorY = 0.5f;
    centred->rect->pivotX = centred->rect->pivotY = 0.5f;
    // With anchor and pivot at 1 the negative offsets point inwards from the far corner: 40 + 1000
    // - 10 - 100 = 930 and 100 + 800 - 10 - 50 = 840.
    Element* bottomRight = addBox(*panel, "BottomRight", -10, -10, 100, 50);
    bottomRight->rect->anchorX = bottomRight->rect->anchorY = 1;
    bottomRight->rect->pivotX = bottomRight->rect->pivotY = 1;
    Element* filler = addBox(*panel, "Filler", 0, 0, 0, 0);
    // When stretched, the four margins decide the box and the zero size is ignored: 1000 - 5 - 7 =
    // 988 wide, 800 - 6 - 8 = 786 high.
    filler->rect->stretchX = filler->rect->stretchY = true;
    filler->rect->left = 5;
    filler->rect->top = 6;
    filler->rect->right = 7;
    filler->rect->bottom = 8;
    // An element without a rect takes over its parent's whole box, so a plain grouping node does
    // not shift what is below it.
    Element* bare = panel->addChild(std::make_unique<Element>("NoRect"));

    ui::CanvasLayout layout;
    layout.compute(root, referenceCanvas());
    EXPECT_EQ(boxOf(layout, &root), (Box{0, 0, 1080, 1920}));
    EXPECT_EQ(boxOf(layout, topLeft), (Box{50, 120, 100, 50}));
    EXPECT_EQ(boxOf(layout, centred), (Box{440, 450, 200, 100}));
    EXPECT_EQ(boxOf(layout, bottomRight), (Box{930, 840, 100, 50}));
    EXPECT_EQ(boxOf(layout, filler), (Box{45, 106, 988, 786}));
    EXPECT_EQ(boxOf(layout, bare), (Box{40, 100, 1000, 800}));
}

TEST(CanvasLayoutTest, InactiveElementsAndTheirChildrenAreLeftOut) {
    Element root("Root");
    Element* hidden = addBox(root, "Hidden", 0, 0, 10, 10);
    Element* inside = addBox(*hidden, "Inside", 0, 0, 5, 5);
    hidden->setActive(false);
    ui::CanvasLayout layout;
    layout.compute(root, referenceCanvas());
    EXPECT_FALSE(layout.contains(hidden));
    EXPECT_FALSE(layout.contains(inside));
    // The root is the one node left. The child goes too, although its own active flag was never
    // cleared.
    EXPECT_EQ(layout.nodes().size(), 1u);
}

TEST(CanvasLayoutTest, VerticalGroupStacksActiveChildrenAndSizesToContent) {
    Element root("Root");
    Element* list = addBox(root, "List", 100, 200, 600, 10);
    list->layout = LayoutGroupFacet{};
    list->layout->spacing = 10;
    list->layout->padLeft = 20;
    list->layout->padTop = 30;
    list->layout->padRight = 40;
    list->layout->padBottom = 50;
    list->layout->sizeToContent = true;
    // The group overrides the child's position, so 999 must not show up in the result. It also
    // sets the width to 600 - 20 - 40 = 540 in place of 50; of the child's own rect the height
    // alone counts.
    Element* a = addBox(*list, "A", 999, 999, 50, 100);
    Element* skipped = addBox(*list, "Skipped", 0, 0, 50, 70);
    skipped->setActive(false);
    Element* b = addBox(*list, "B", 0, 0, 50, 60);
    // A nested group that fits its content counts with its measured height.
    Element* inner = addBox(*list, "Inner", 0, 0, 50, 1);
    inner->layout = LayoutGroupFacet{};
    inner->layout->sizeToContent = true;
    addBox(*inner, "C", 0, 0, 10, 40);
    addBox(*inner, "D", 0, 0, 10, 45);

    ui::CanvasLayout layout;
    layout.compute(root, referenceCanvas());
    EXPECT_EQ(boxOf(layout, a), (Box{120, 230, 540, 100}));
    EXPECT_EQ(boxOf(layout, b), (Box{120, 340, 540, 60}));
    EXPECT_EQ(boxOf(layout, inner), (Box{120, 410, 540, 85}));
    // 30 + 100 + 10 + 60 + 10 + 85 + 50
    EXPECT_EQ(boxOf(layout, list), (Box{100, 200, 600, 345}));
    // Sizing to content writes the height back into the rect, replacing the 10 and the 1 given
    // above. Code that reads rect->h after a layout therefore sees the measured value.
    EXPECT_FLOAT_EQ(list->rect->h, 345);
    EXPECT_FLOAT_EQ(inner->rect->h, 85);

    // Hiding a row shrinks the list on the next layout.
    b->setActive(false);
    layout.compute(root, referenceCanvas());
    // The hidden row takes its spacing with it: 345 - 60 - 10 = 275. The second run must measure
    // afresh and not build on the 345 stored by the first.
    EXPECT_EQ(boxOf(layout, list).h, 275);
}

TEST(CanvasLayoutTest, HorizontalAndGridGroups) {
    Element root("Root");
    Element* row = addBox(root, "Row", 0, 0, 500, 80);
    row->layout = LayoutGroupFacet{};
    row->layout->kind = LayoutKind::Horizontal;
    row->layout->spacing = 5;
    // In a horizontal group it is the width that follows the content, 100 + 5 + 150 = 255 in place
    // of 500, while the row keeps its height of 80 and hands it to the children.
    row->layout->sizeToContent = true;
    Element* first = addBox(*row, "First", 0, 0, 100, 10);
    Element* second = addBox(*row, "Second", 0, 0, 150, 10);

    Element* grid = addBox(root, "Grid", 0, 100, 700, 0);
    grid->layout = LayoutGroupFacet{};
    grid->layout->kind = LayoutKind::Grid;
    // The cell size replaces the children's own 1 by 1. Four cells would need 4 * 200 + 3 * 20 =
    // 860, more than 700, so the rows hold three, and two rows make 300 + 20 + 300 = 620.
    grid->layout->cellW = 200;
    grid->layout->cellH = 300;
    grid->layout->spacing = 20;
    grid->layout->sizeToContent = true;
    std::vector<Element*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(addBox(*grid, "Cell" + std::to_string(i), 0, 0, 1, 1));

    ui::CanvasLayout layout;
    layout.compute(root, referenceCanvas());
    EXPECT_EQ(boxOf(layout, first), (Box{0, 0, 100, 80}));
    EXPECT_EQ(boxOf(layout, second), (Box{105, 0, 150, 80}));
    EXPECT_EQ(boxOf(layout, row).w, 255);
    // Three cells of 200 with 20 between fit in 700; the fourth starts a second row.
    EXPECT_EQ(boxOf(layout, cells[2]), (Box{440, 100, 200, 300}));
    EXPECT_EQ(boxOf(layout, cells[3]), (Box{0, 420, 200, 300}));
    EXPECT_EQ(boxOf(layout, grid).h, 620);
}

TEST(CanvasLayoutTest, ScrollViewMovesAndClipsItsContent) {
    Element root("Root");
    Element* view = addBox(root, "Scroll", 0, 100, 500, 400);
    Element* viewport = test::addStretched(*view, "Viewport");
    Element* content = addBox(*viewport, "Content", 0, 0, 500, 1400);
    Element* row = addBox(*content, "Row", 0, 1000, 500, 100);
    Element* track = addBox(*view, "Scrollbar", 480, 0, 20, 400);
    Element* handle = addBox(*track, "Handle", 0, 0, 20, 20);
    view->scroll = ScrollViewFacet{};
    view->scroll->content = content;
    view->scroll->handle = handle;

    ui::CanvasLayout layout;
    // Position 1 is the top of the content and 0 its end. The range is what does not fit, 1400 -
    // 400 = 1000, so at 0 the content starts at 100 - 1000 = -900.
    view->scroll->verticalPosition = 1;
    layout.compute(root, referenceCanvas());
    EXPECT_EQ(boxOf(layout, content).y, 100);
    EXPECT_EQ(layout.nodeOf(row)->clip, (Box{0, 100, 500, 400}));
    EXPECT_FLOAT_EQ(layout.extentOf(view)->range, 1000);
    EXPECT_EQ(boxOf(layout, handle).y, 100);
    // The handle covers the same share of the track as the view does of the content, about 114 of
    // 400, whatever height its rect gives.
    EXPECT_NEAR(boxOf(layout, handle).h, 400 * 400 / 1400.0f, 1e-3);

    view->scroll->verticalPosition = 0;
    layout.compute(root, referenceCanvas());
    EXPECT_EQ(boxOf(layout, content).y, -900);
    EXPECT_EQ(boxOf(layout, row).y, 100);
    EXPECT_FLOAT_EQ(boxOf(layout, handle).bottom(), 500);
    // The scroll bar is outside the viewport and not clipped by it.
    EXPECT_EQ(layout.nodeOf(handle)->clip, (Box{0, 0, 1080, 1920}));
}

TEST(CanvasLayoutTest, CanvasFollowsTheWindowShape) {
    // By width: 540 pixels wide is half the reference, and the canvas is as tall as fits.
    ui::CanvasMetrics half = ui::canvasMetrics(nullptr, 540, 1200);
    EXPECT_FLOAT_EQ(half.scale, 0.5f);
    EXPECT_FLOAT_EQ(half.width, 1080);
    EXPECT_FLOAT_EQ(half.height, 2400);
    Element root("Root");
    Element* bottom = addBox(root, "Bottom", 0, 0, 100, 100);
    bottom->rect->anchorY = bottom->rect->pivotY = 1;
    ui::CanvasLayout layout;
    layout.compute(root, half);
    // The anchor refers to the computed canvas height and not to the 1920 of the reference: 2400 -
    // 100 = 2300.
    EXPECT_EQ(boxOf(layout, bottom).y, 2300);
}

// A canvas wider than the reference keeps freely placed elements in a centred column of the
// reference width; what stretches across fills the screen and hands the column down.
TEST(CanvasLayoutTest, WideCanvasKeepsTheReferenceColumn) {
    ui::CanvasMetrics wide;
    wide.width = 3072;
    wide.height = 1920;
    // The column is centred, so it starts at (3072 - 1080) / 2 = 996 and ends at 2076. The
    // expected values below spell out the 996 to keep the column's share visible.
    wide.columnWidth = 1080;
    Element root("Root");
    Element* screen = addBox(root, "Screen", 0, 0, 0, 0);
    screen->rect->stretchX = screen->rect->stretchY = true;
    Element* button = addBox(*screen, "Button", 40, 55, 130, 130);
    Element* bar = addBox(*screen, "Bar", 0, 0, 0, 200);
    bar->rect->stretchX = true;
    Element* inBar = addBox(*bar, "InBar", 620, 70, 420, 100);
    Element* right = addBox(*screen, "Right", -20, 0, 100, 100);
    right->rect->anchorX = right->rect->pivotX = 1;
    Element* card = addBox(*screen, "Card", 140, 220, 800, 800);
    Element* inCard = addBox(*card, "InCard", 10, 10, 50, 50);

    ui::CanvasLayout layout;
    layout.compute(root, wide);
    EXPECT_EQ(boxOf(layout, screen), (Box{0, 0, 3072, 1920}));
    EXPECT_EQ(boxOf(layout, button), (Box{996 + 40, 55, 130, 130}));
    EXPECT_EQ(boxOf(layout, bar), (Box{0, 0, 3072, 200}));
    EXPECT_EQ(boxOf(layout, inBar), (Box{996 + 620, 70, 420, 100}));
    EXPECT_EQ(boxOf(layout, right), (Box{996 + 1080 - 20 - 100, 0, 100, 100}));
    EXPECT_EQ(boxOf(layout, inCard), (Box{996 + 150, 230, 50, 50})) << "inside a placed box, no column";

    // As narrow as the reference or narrower: no column.
    layout.compute(root, referenceCanvas());
    EXPECT_EQ(boxOf(layout, button), (Box{40, 55, 130, 130}));
}

}  // namespace
}  // namespace bk
