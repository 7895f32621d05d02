#pragma once
// The app with the test pack, stepped up to the main screen's first showing.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/element.h"
#include "model/AchievementManager.h"
#include "model/DataManager.h"
#include "screens/main/MainPanel.h"
#include "support/app_fixture.h"

namespace bk::test {

struct MainScreen {
    AppFixture app;
    DataManager* data = nullptr;
    MainPanel* panel = nullptr;
    AchievementManager* achievements = nullptr;

    // `prepare` runs after the managers started and before the main screen's first load.
    // `dataFolder`: a data folder of an earlier run (a restart); empty for a fresh install.
    explicit MainScreen(const std::function<void(DataManager&)>& prepare = {}, std::filesystem::path dataFolder = {})
        : app(BAJKOLIN_TEST_PACK, 7, std::move(dataFolder)) {
        app.run("frames 2");
        data = app.find<DataManager>();
        if (data && prepare) prepare(*data);
        app.run("wait 5");
        panel = app.find<MainPanel>();
        achievements = app.find<AchievementManager>();
    }
    bool ready() const { return data && panel && achievements && panel->element().activeInHierarchy(); }

    // Another screen hands back: the main screen is hidden and shown again.
    void showAgain() {
        panel->element().setActive(false);
        panel->element().setActive(true);
    }
    Element* tile(int list, int k, const std::string& path = "") {
        Element* t = panel->childrenObjectsInSv[list].at(k);
        return path.empty() ? t : t->get(path);
    }
    std::string text(Element* e) { return e && e->text ? e->text->text : "<no text>"; }
    std::string picture(Element* e) { return e && e->image ? e->image->picture : "<no picture>"; }
    std::string tap(const std::string& element) { return app.run("tap " + element); }
};

}  // namespace bk::test
