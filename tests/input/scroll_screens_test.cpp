// Every scroll view of the real screens takes a drag and the wheel from any point of its
// viewport: the gaps between tiles and rows, labels and headings, cards, disabled controls.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "input_app.h"
#include "engine/ui/hit_test.h"
#include "screens/book_store/BookPanel.h"
#include "screens/main/MainPanel.h"
#include "screens/profile_form/NewProfilePanel.h"
#include "screens/settings/ProfilePanel.h"

namespace bk {
namespace {

using test::InputApp;

// Counts `e` itself as inside, and returns false for null, so a missing element is simply outside.
bool inside(const Element* e, const Element* outer) {
    for (; e; e = e->parent()) {
        if (e == outer) return true;
    }
    return false;
}

// One point of each kind in the viewport of the scroll view, as a finger would find them.
std::map<std::string, std::pair<float, float>> startPoints(InputApp& app, Element* scroll) {
    const ui::CanvasLayout& layout = app.layout();
    const ui::LayoutNode* view = layout.nodeOf(scroll);
    std::map<std::string, std::pair<float, float>> found;
    // A scroll view without a layout node gives an empty map, and the caller's check for the asked
    // kind then fails.
    if (!view) return found;
    ui::Box shown = view->box.intersect(view->clip);
    Element* content = scroll->scroll->content;
    // Samples a grid 14 units apart, kept 12 units off the edges. A shown height of 100 from y = 0
    // gives rows at 12, 26, 40, 54, 68 and 82; a side of 24 or less gives no points.
    for (float y = shown.y + 12; y < shown.bottom() - 12; y += 14) {
        for (float x = shown.x + 12; x < shown.right() - 12; x += 14) {
            Element* hit = ui::hitTest(layout, x, y);
            Element* control = ui::clickTarget(hit);
            bool text = false;
            // Labels are found by box and clip, whatever the hit test returned for the point.
            // Empty texts and texts on a button element itself do not count.
            for (const ui::LayoutNode& n : layout.nodes()) {
                if (n.element->text && !n.element->button && inside(n.element, content) && n.box.contains(x, y) &&
                    n.clip.contains(x, y) && !n.element->text->text.empty())
                    text = true;
            }
            // A control wins over text, so a label on a tile counts as a card. A gap needs no
            // click target, and a hit on the content itself, outside it, or on nothing. A point
            // that fits none of these, such as one that hits a child with neither click nor text,
            // keeps an empty kind.
            std::string kind;
            if (control && control->button && inside(control, content))
                kind = control->button->interactable ? "card" : "disabled";
            else if (text) kind = "text";
            else if (!control && (!hit || !inside(hit, content) || hit == content)) kind = "gap";
            // The first point of a kind wins: the topmost row, and the leftmost in it.
            if (!kind.empty() && !found.count(kind)) found[kind] = {x, y};
        }
    }
    return found;
}

// The content's top on the screen.
float contentTop(InputApp& app, Element* scroll) { return app.box(scroll->scroll->content).y; }

void expectScrollsFromEveryKindOfPoint(InputApp& app, Element* scroll, const std::string& name,
                                       std::vector<std::string> kinds) {
    ASSERT_TRUE(app.visible(scroll)) << name;
    // The points are taken once for all kinds, so the loop must leave the list where it found it,
    // or the later coordinates would lie on something else.
    auto points = startPoints(app, scroll);
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(name + ", from a " + kind);
        ASSERT_TRUE(points.count(kind)) << "no such point in the viewport";
        auto [x, y] = points[kind];
        // From where the point was found, towards the side the list can go.
        const float start = scroll->scroll->verticalPosition;
        // Position 0 is the end of the list and 1 its top. From 0.5 the way is -1, so the finger
        // goes up and the content's y drops by 150; from 0 it is 1 and the finger goes down.
        const float way = start < 0.5f ? 1.0f : -1.0f;
        float before = contentTop(app, scroll);
        const ui::ScrollExtent* extent = app.layout().extentOf(scroll);
        ASSERT_TRUE(extent);
        // Going towards the farther end leaves at least half the range, so more than 200 units,
        // and the 150 of the drag are not cut short by the end.
        ASSERT_GT(extent->range, 400) << "the list must be long enough to show a drag";
        app.drag(x, y, 150 * way);
        EXPECT_NEAR(contentTop(app, scroll) - before, 150 * way, 0.05) << "the content follows the finger";
        EXPECT_TRUE(app.visible(scroll)) << "the drag clicked nothing that left the screen";

        // Puts the list back so that the wheel is measured from the same place; the frame lets the
        // layout take up the position before `before` is read.
        scroll->scroll->verticalPosition = start;
        app.run("frames 1");
        before = contentTop(app, scroll);
        // The wheel's sign is opposite to the content's movement: with way -1 the command sends 2
        // and the content's y drops by two steps.
        app.run("wheel " + InputApp::at(x, y) + " " + std::to_string(int(-2 * way)));
        app.run("frames 1");
        EXPECT_NEAR(contentTop(app, scroll) - before, 2 * way * ui::ScrollGesture::kWheelStep, 0.05);
        // One notch back from two leaves one step, still measured from the same `before`.
        app.run("wheel " + InputApp::at(x, y) + " " + std::to_string(int(way)));
        app.run("frames 1");
        EXPECT_NEAR(contentTop(app, scroll) - before, way * ui::ScrollGesture::kWheelStep, 0.05);
        scroll->scroll->verticalPosition = start;
        app.run("frames 1");
    }
}

TEST(ScrollScreens, MainListsTakeDragsAndTheWheelFromGapsLabelsAndCards) {
    InputApp app(BAJKOLIN_PACK);
    auto* main = app.find<MainPanel>();
    for (int tab : {0, 4, 6}) {
        app.run("call MainPanel.TabButton" + std::to_string(tab) + "Clicked");
        app.run("frames 2");
        main->scrollView[std::size_t(tab)]->scroll->verticalPosition = 0.5f;
        app.run("frames 1");
        Element* list = main->scrollView[std::size_t(tab)];
        expectScrollsFromEveryKindOfPoint(app, list, "list " + std::to_string(tab), {"gap", "card"});
        // The note after the tiles is a label of the list.
        list->scroll->verticalPosition = 0;
        app.run("frames 1");
        expectScrollsFromEveryKindOfPoint(app, list, "list " + std::to_string(tab) + ", end", {"text"});
    }
}

TEST(ScrollScreens, SettingsProfileFormAndBookStoreListsScrollFromAnyPoint) {
    InputApp app(BAJKOLIN_PACK);
    auto* settings = app.find<ProfilePanel>();
    auto* form = app.find<NewProfilePanel>();
    auto* store = app.find<BookPanel>();
    // Two hundred children: the settings list of profiles.
    for (int i = 0; i < 199; ++i) app.data().profiles.push_back(app.data().profiles.front());
    app.run("call MainPanel.OpenProfilePanel");
    app.run("call ProfilePanel.OnClickTabNaming");
    app.run("call ProfilePanel.InstantiateEntityList");
    app.run("frames 2");
    expectScrollsFromEveryKindOfPoint(app, settings->profileListScrollView, "200 profiles", {"gap", "text", "card"});

    // The form of a new boy, with its disabled delete button, and the boys' name list.
    app.run("call ProfilePanel.OnClickOpenNewProfilePanel");
    app.run("call NewProfilePanel.OnClickCreateMaleProfile");
    app.run("frames 3");
    expectScrollsFromEveryKindOfPoint(app, form->formScrollView, "profile form", {"gap", "text", "card"});
    form->formScrollView->scroll->verticalPosition = 0;  // the delete button at the bottom
    app.run("frames 1");
    auto points = startPoints(app, form->formScrollView);
    ASSERT_TRUE(points.count("disabled"));
    expectScrollsFromEveryKindOfPoint(app, form->formScrollView, "profile form, bottom", {"disabled"});
    app.run("call NewProfilePanel.ReturnButtonIndex 0");
    app.run("call NewProfilePanel.OnClickButtonSetActiveEntityPanel");
    app.run("frames 2");
    expectScrollsFromEveryKindOfPoint(app, form->entityScrollView, "boys' names", {"gap", "text", "card"});
    // Closes the list, the form and the settings in the reverse order of their opening, before the
    // book page is opened from the main screen.
    app.run("call NewProfilePanel.OnClickCloseEntityListPanel");
    app.run("call NewProfilePanel.OnClickCloseProfileCreationPanel");
    app.run("call ProfilePanel.BackToMainMenu");

    app.run("call MainPanel.TabButton6Clicked");
    app.run("call MainPanel.ReturnButtonIndex 2");
    app.run("call MainPanel.OnButtonClickGoToBookPanel");
    app.run("frames 2");
    expectScrollsFromEveryKindOfPoint(app, store->bookPageScrollView, "book page", {"gap", "text"});
    app.run("call BookPanel.OnClickGoToOrderPage");
    app.run("frames 2");
    expectScrollsFromEveryKindOfPoint(app, store->orderPageScrollView, "order page", {"gap", "text", "card"});
}

}  // namespace
}  // namespace bk
