// A tap is not repeated onto what it revealed: a fast double tap on "Odustani" of the
// choose-gender panel must not land its second tap on "Dodaj dijete" underneath.
#include <gtest/gtest.h>

#include "input_app.h"
#include "engine/ui/hit_test.h"
#include "render/scene_builder.h"
#include "screens/settings/ProfilePanel.h"

namespace bk {
namespace {

using test::InputApp;

TEST(RevealGuard, ADoubleTapOnCancelDoesNotReopenThePanelItUncovers) {
    InputApp app;
    app.run("call MainPanel.OpenProfilePanel");
    app.run("call ProfilePanel.OnClickTabNaming");
    app.run("frames 2");
    Scene& scene = *app.app->engine().scene();
    Element* add = scene.findObject("ProfilePanel")->find("NamingPanel/Scroll View/Viewport/Content/AddNewEntityButton");
    Element* form = scene.findObject("NewProfilePanel");
    ASSERT_TRUE(add && form);
    app.settle();
    app.tapAt(app.box(add).x + 20, app.box(add).y + app.box(add).h / 2);
    ASSERT_TRUE(app.visible(form));
    Element* cancel = form->find("ChooseGenderPanel/Holder/CloseButton");
    ui::Box c = app.box(cancel);
    // Scroll the settings list so that "Dodaj dijete" lies under "Odustani".
    Element* list = scene.findObject("ProfilePanel")->find("NamingPanel/Scroll View");
    form->setActive(false);
    bool under = false;
    for (int i = 0; i < 6 && !under; ++i) {
        app.data().profiles.push_back(app.data().profiles.front());
        app.run("call ProfilePanel.InstantiateEntityList");
        for (float p = 1; p >= 0 && !under; p -= 0.01f) {
            list->scroll->verticalPosition = p;
            under = ui::clickTarget(ui::hitTest(app.layout(), c.x + c.w / 2, c.y + c.h / 2)) == add;
        }
    }
    form->setActive(true);
    ASSERT_TRUE(under) << "found no place where the button lies under the cancel";
    int profiles = int(app.data().profiles.size());
    app.settle();

    app.tapAt(c.x + c.w / 2, c.y + c.h / 2);  // cancel
    EXPECT_FALSE(app.visible(form));
    app.tapAt(c.x + c.w / 2, c.y + c.h / 2);  // a frame later: the uncovered button ignores it
    EXPECT_FALSE(app.visible(form)) << "the second tap did not open the form again";
    EXPECT_EQ(int(app.data().profiles.size()), profiles);
    app.settle();
    app.tapAt(c.x + c.w / 2, c.y + c.h / 2);  // once it has been seen a while, it works
    EXPECT_TRUE(app.visible(form));
}

// The same control tapped twice quickly counts twice (the power saver's double tap, "+").
TEST(RevealGuard, TwoQuickTapsOnOneControlBothCount) {
    InputApp app;
    app.run("call MainPanel.TabButton6Clicked");
    app.run("call MainPanel.ReturnButtonIndex 0");
    app.run("call MainPanel.OnButtonClickGoToBookPanel");
    app.run("call BookPanel.OnClickGoToOrderPage");
    app.settle();
    Element* plus = app.app->engine().scene()->findObject("BookPanel")->find("OrderPage");
    ASSERT_TRUE(plus);
    Json button = app.query("element BookPanel.orderPage");
    ASSERT_TRUE(button["visible"]);
    // The plus button of the quantity.
    Element* found = nullptr;
    std::vector<Element*> stack{plus};
    while (!stack.empty() && !found) {
        Element* e = stack.back();
        stack.pop_back();
        if (e->button && !e->button->onClick.empty() && e->button->onClick[0].call == "BookPanel.OnClickIncreaseOrderNumber") found = e;
        for (std::size_t i = 0; i < e->childCount(); ++i) stack.push_back(e->child(i));
    }
    ASSERT_TRUE(found);
    ui::Box b = app.box(found);
    app.tapAt(b.x + b.w / 2, b.y + b.h / 2);
    app.tapAt(b.x + b.w / 2, b.y + b.h / 2);
    EXPECT_EQ(app.run("state BookPanel.orderInfo.orderNumber"), "3");
}

}  // namespace
}  // namespace bk
