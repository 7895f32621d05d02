// The rules that let one layout use any width: grids that fit their cells to the row, columns
// with a maximum width, placing below a sibling, and two panes side by side.
#include <gtest/gtest.h>

#include "engine/scene/element.h"
#include "engine/scene/layout_loader.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_layout.h"
#include "render/scene_builder.h"
#include "support/test_engine.h"

namespace bk {
namespace {

using test::addBox;
using ui::Box;

// A column of 0 means no centred column, so freely placed elements count from the left edge of the
// canvas.
ui::CanvasMetrics canvasOf(float w, float h, float column = 0) {
    ui::CanvasMetrics m;
    m.width = w;
    m.height = h;
    m.columnWidth = column;
    return m;
}

// Returns a reference, so the stand-by node for a missing element has to be static to outlive the
// call. The failed expectation is recorded and the test goes on with default values.
const ui::LayoutNode& nodeOf(const ui::CanvasLayout& layout, const Element* e) {
    const ui::LayoutNode* n = layout.nodeOf(e);
    static const ui::LayoutNode none;
    EXPECT_NE(n, nullptr);
    return n ? *n : none;
}

// A story grid as the main lists have it, with a tile holding a title.
struct TileGrid {
    Element root{"Root"};
    Element* grid = nullptr;
    std::vector<Element*> tiles;
    std::vector<Element*> titles;

    // For maxCell and maxColumns, 0 means no limit. With 28 of padding on both sides and gaps of
    // 24, a 1080 canvas leaves 1024 for the cells, and two of them come to (1024 - 24) / 2 = 500,
    // exactly the size drawn. No row spacing is set, so the 24 applies between rows too.
    TileGrid(int count, float maxCell = 0, int maxColumns = 0) {
        grid = addBox(root, "Grid", 0, 0, 0, 100);
        grid->rect->stretchX = true;
        grid->layout = LayoutGroupFacet{};
        LayoutGroupFacet& g = *grid->layout;
        g.kind = LayoutKind::Grid;
        g.spacing = 24;
        g.padLeft = g.padRight = 28;
        g.cellW = 500, g.cellH = 610;
        g.minCellW = 420, g.maxCellW = maxCell, g.maxColumns = maxColumns;
        g.sizeToContent = true;
        for (int k = 0; k < count; ++k) {
            tiles.push_back(addBox(*grid, "Tile", 0, 0, 500, 610));
            titles.push_back(addBox(*tiles.back(), "Title", 24, 428, 452, 164));
        }
    }
};

TEST(ReflowTest, FittedGridsTakeTheColumnsThatFitAndScaleTheirTiles) {
    // The columns are as many cells of at least 420 as fit with their gaps, and the cells then
    // share the space left. At 1440 that is (1384 + 24) / (420 + 24) = 3.17, so 3 columns of (1384
    // - 2 * 24) / 3 = 445.333. At 3413 seven would fit, the limit makes it 6, and the cells grow
    // past 500 to (3357 - 5 * 24) / 6 = 539.5. With cells held at 450, five and their gaps take
    // 2346 of 2504, and half of the remaining 158 is the 79 added to the padding.
    struct Case {
        float width;
        float maxCell;
        int maxColumns;
        int columns;
        float cellW, left;
    } cases[] = {
        {1080, 0, 0, 2, 500, 28},            // the phone keeps its tiles as drawn
        {1440, 0, 0, 3, 445.333f, 28},       // portrait tablet: smaller tiles, one more column
        {2560, 0, 0, 5, 481.6f, 28},         // landscape tablet
        {3413, 0, 6, 6, 539.5f, 28},         // a wide window stops at the most columns
        {300, 0, 0, 1, 244, 28},             // narrower than one cell: the cell shrinks to fit
        {2560, 450, 0, 5, 450, 28 + 79},     // cells that may not grow leave a centred row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        TileGrid g(7, c.maxCell, c.maxColumns);
        ui::CanvasLayout layout;
        layout.compute(g.root, canvasOf(c.width, 1920));
        // The tiles are drawn 500 wide, so the cell's width against that gives the one factor for
        // its height, its content and the node's scale.
        float scale = c.cellW / 500;
        int columns = 0;
        // The grid starts at y 0 and has no top padding, so the tiles with y 0 are the first row
        // and their number is the column count.
        for (Element* t : g.tiles) columns += nodeOf(layout, t).box.y == 0 ? 1 : 0;
        EXPECT_EQ(columns, c.columns);
        const ui::LayoutNode& first = nodeOf(layout, g.tiles[0]);
        EXPECT_NEAR(first.box.x, c.left, 0.01);
        EXPECT_NEAR(first.box.w, c.cellW, 0.01);
        EXPECT_NEAR(first.box.h, 610 * scale, 0.01) << "the tile keeps its shape";
        EXPECT_NEAR(first.scale, scale, 1e-4);
        const ui::LayoutNode& title = nodeOf(layout, g.titles[0]);
        EXPECT_NEAR(title.box.x, first.box.x + 24 * scale, 0.01) << "its content scales with it";
        EXPECT_NEAR(title.box.w, 452 * scale, 0.01);
        EXPECT_NEAR(title.scale, scale, 1e-4);
        // The gap stays 24 whatever the tile scale; only what is inside a cell is scaled.
        if (c.columns > 1) EXPECT_NEAR(nodeOf(layout, g.tiles[1]).box.x - first.box.right(), 24, 0.01) << "even gaps";
        // Rounds up, so that a last row that is not full counts: 7 tiles in 3 columns give (7 + 2)
        // / 3 = 3 rows.
        int rows = (7 + c.columns - 1) / c.columns;
        EXPECT_NEAR(g.grid->rect->h, rows * 610 * scale + (rows - 1) * 24, 0.05) << "sized to its rows";
    }
}

TEST(ReflowTest, CellZoomWidensTheLeastCell) {
    TileGrid g(7);
    ui::CanvasMetrics m = canvasOf(3072, 1920);
    // The least cell becomes 420 * 1.16 = 487.2. Of the 3072, 3016 remain inside the padding, and
    // (3016 + 24) / (487.2 + 24) = 5.95 gives five columns; without the zoom, 3040 / 444 = 6.85
    // gives six.
    m.cellZoom = 1.16f;
    ui::CanvasLayout layout;
    layout.compute(g.root, m);
    int columns = 0;
    for (Element* t : g.tiles) columns += nodeOf(layout, t).box.y == 0 ? 1 : 0;
    EXPECT_EQ(columns, 5);  // six at a zoom of 1
}

TEST(ReflowTest, CentredFixedGridsMaxWidthWideAndBelow) {
    Element root("Root");
    Element* bar = addBox(root, "Bar", 0, 200, 0, 100);
    bar->rect->stretchX = true;
    bar->layout = LayoutGroupFacet{};
    // No least cell width is set, so the cells keep their 200 and only the number in a row varies.
    // At 1080, five take 5 * 200 + 4 * 12 = 1048, exactly what the padding of 16 leaves; any more
    // padding or spacing would push the fifth tab down.
    bar->layout->kind = LayoutKind::Grid;
    bar->layout->cellW = 200, bar->layout->cellH = 116;
    // The gap between rows has its own value here: two rows make 14 + 116 + 8 + 116 + 16 = 270,
    // and a single one 14 + 116 + 16 = 146.
    bar->layout->spacing = 12, bar->layout->rowSpacing = 8;
    bar->layout->padLeft = bar->layout->padRight = 16, bar->layout->padTop = 14, bar->layout->padBottom = 16;
    bar->layout->centre = bar->layout->sizeToContent = true;
    std::vector<Element*> tabs;
    for (int k = 0; k < 10; ++k) tabs.push_back(addBox(*bar, "Tab", 0, 0, 200, 116));
    Element* list = addBox(root, "List", 0, 0, 0, 0);
    list->rect->stretchX = list->rect->stretchY = true;
    // The sibling is named, not pointed to, and its measured height counts, not the 100 in its
    // rect. The list's top is therefore known only once the bar has been laid out; its bottom
    // stays at the canvas's end.
    list->rect->below = "Bar";
    Element* column = addBox(root, "Column", 0, 0, 0, 50);
    column->rect->stretchX = true;
    // A stretched element that reaches its greatest width is centred in what is left over: (1080 -
    // 1024) / 2 = 28 and (2560 - 1024) / 2 = 768.
    column->rect->maxWidth = 1024;
    Element* edge = addBox(root, "Edge", -40, 0, 140, 100);
    edge->rect->anchorX = edge->rect->pivotX = 1;
    // Being wide takes the element out of the centred column, so its anchor is the canvas's right
    // edge: 2560 - 40 - 140 = 2380. InColumn, without the flag, moves with the column to (2560 -
    // 1080) / 2 + 900 = 1640. On the 1080 canvas both land on 900.
    edge->rect->wide = true;
    Element* inColumn = addBox(root, "InColumn", 900, 0, 140, 100);

    struct Case {
        float width;
        float firstTabX, barHeight, columnX, edgeX, inColumnX;
    } cases[] = {
        {1080, 16, 270, 28, 900, 900},                 // the phone as drawn: two rows of five
        {2560, (2560 - 2108) / 2.0f, 146, 768, 2380, 1640},  // all ten in one row, centred
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ui::CanvasLayout layout;
        layout.compute(root, canvasOf(c.width, 1920, 1080));
        EXPECT_NEAR(nodeOf(layout, tabs[0]).box.x, c.firstTabX, 0.01);
        EXPECT_NEAR(nodeOf(layout, tabs[0]).box.y, 214, 0.01);
        EXPECT_NEAR(bar->rect->h, c.barHeight, 0.01);
        Box listBox = nodeOf(layout, list).box;
        EXPECT_NEAR(listBox.y, 200 + c.barHeight, 0.01) << "below the bar, however high it is";
        EXPECT_NEAR(listBox.bottom(), 1920, 0.01);
        EXPECT_NEAR(nodeOf(layout, column).box.x, c.columnX, 0.01);
        EXPECT_NEAR(nodeOf(layout, column).box.w, std::min(c.width, 1024.0f), 0.01);
        EXPECT_NEAR(nodeOf(layout, edge).box.x, c.edgeX, 0.01);
        EXPECT_NEAR(nodeOf(layout, inColumn).box.x, c.inColumnX, 0.01);
    }
}

TEST(ReflowTest, TwoPanesSideBySideOnlyWhenWideEnough) {
    Element root("Root");
    Element* screen = addBox(root, "Screen", 0, 0, 0, 0);
    screen->rect->stretchX = screen->rect->stretchY = true;
    // The panes open by the canvas's width against its height. With a height of 1920, 2100 gives
    // 1.094 and stays in one column, while 2560 gives 1.333 and splits.
    screen->rect->twoPanesAspect = 1.125f;
    Element* picture = addBox(*screen, "Picture", 140, 220, 800, 800);
    picture->rect->pane = 0;
    // Takes the place of the rect's own y while the panes are open; in one column the 220 holds.
    picture->rect->paneY = 440;
    // In one column the 30 is the distance below the picture: 220 + 800 + 30 = 1050. With two
    // panes the link to the picture no longer counts and paneY alone sets the height.
    Element* controls = addBox(*screen, "Controls", 0, 30, 1080, 640);
    controls->rect->below = "Picture";
    controls->rect->pane = 1;
    controls->rect->paneY = 300;
    // The bar names no pane, so it keeps the full width of the screen even when the others are
    // split.
    Element* bar = addBox(*screen, "Bar", 0, 0, 0, 200);
    bar->rect->stretchX = true;

    // At 2560 each pane is 1280 wide. The picture has (1280 - 800) / 2 = 240 on either side, and
    // the controls start at 1280 + (1280 - 1080) / 2 = 1380. At 2100 both still sit in the column
    // that begins at 510.
    struct Case {
        float width;
        Box picture, controls, bar;
    } cases[] = {
        {1080, {140, 220, 800, 800}, {0, 1050, 1080, 640}, {0, 0, 1080, 200}},
        {2100, {650, 220, 800, 800}, {510, 1050, 1080, 640}, {0, 0, 2100, 200}},  // not wide enough yet
        {2560, {240, 440, 800, 800}, {1380, 300, 1080, 640}, {0, 0, 2560, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ui::CanvasLayout layout;
        layout.compute(root, canvasOf(c.width, 1920, 1080));
        EXPECT_EQ(nodeOf(layout, picture).box, c.picture);
        EXPECT_EQ(nodeOf(layout, controls).box, c.controls);
        EXPECT_EQ(nodeOf(layout, bar).box, c.bar);
    }
}

// Wrong kinds of values are reported with the element's path; odd numbers lay out inside
// the screen without dividing by nothing.
TEST(ReflowTest, HostileReflowKeysAreReportedOrHarmless) {
    // The elements reported have a value of the wrong type. The others have the right types but
    // zero, negative, tiny or huge numbers, which must load without a problem and are then laid
    // out. A least cell of 1e9, for one, fits no column at all, and the grid still has to end up
    // with a usable one.
    struct Case {
        const char* element;
        bool reported;
    } cases[] = {
        {R"({"name":"A","rect":{"pane":"left"}})", true},
        {R"({"name":"A","rect":{"paneY":[1]}})", true},
        {R"({"name":"A","rect":{"below":7}})", true},
        {R"({"name":"A","layout":{"kind":"grid","spacing":["x",1]}})", true},
        {R"({"name":"A","layout":{"kind":"grid","minCellWidth":"wide"}})", true},
        {R"({"name":"A","rect":{"stretch":true,"twoPanes":-1,"maxWidth":-5,"below":"A"},
             "layout":{"kind":"grid","cell":[0,0],"minCellWidth":-10,"maxColumns":-3,"spacing":[-1,-1]},
             "children":[{"name":"B","rect":{"w":10,"h":10,"pane":9}}]})", false},
        {R"({"name":"A","rect":{"stretch":true,"twoPanes":1e-30},
             "layout":{"kind":"grid","cell":[1e-30,1e-30],"minCellWidth":1e-30,"maxColumns":1e12,"spacing":0},
             "children":[{"name":"B","rect":{"w":10,"h":10,"pane":1e12}}]})", false},
        {R"({"name":"A","rect":{"stretch":true},
             "layout":{"kind":"grid","cell":[500,610],"minCellWidth":1e9,"sizeToContent":true},
             "children":[{"name":"B","rect":{"w":500,"h":610}}]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // A new engine and loader for each case, so that problems from one element cannot be
        // counted for the next. The engine is declared before the scene and so outlives it.
        test::TestEngine t;
        LayoutLoader loader(t.dir);
        auto scene = loader.loadFromText(t.engine, "Main", std::string(R"({"root":{"name":"Root","children":[)") + c.element + "]}}", "Main.json");
        EXPECT_EQ(!loader.problems().empty(), c.reported);
        if (c.reported) {
            EXPECT_NE(loader.problems()[0].find("Main.json"), std::string::npos) << loader.problems()[0];
            // For a reported element the message is the whole check; its scene is not laid out.
            continue;
        }
        ASSERT_NE(scene, nullptr);
        ui::CanvasLayout layout;
        layout.compute(scene->root(), canvasOf(1080, 1920, 1080));
        // Walks through the nodes, children included, since a division by a zero cell size would
        // show up as an infinite or undefined number in the scale or the boxes of what lies inside
        // the cell.
        for (const ui::LayoutNode& n : layout.nodes()) {
            EXPECT_TRUE(std::isfinite(n.box.x) && std::isfinite(n.box.w) && std::isfinite(n.scale)) << n.element->name();
            // The half unit above 1080 leaves room for rounding in float sums.
            EXPECT_LE(n.box.right(), 1080.5f) << n.element->name();
        }
    }
}

}  // namespace
}  // namespace bk
