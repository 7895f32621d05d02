#pragma once
// Helpers for the main screen's panels: visibility, gestures for the adult gate, a stand-in
// settings screen while none is in the scene, and restarts over the same data folder.

#include <memory>
#include <string>

#include "main_fixture.h"
#include "engine/scene/scene.h"
#include "support/test_engine.h"

namespace bk::test {

inline bool shown(const Element* e) { return e && e->activeInHierarchy(); }

// The settings screen receives the hand-overs; an empty element stands in for it until the
// scene has the real one.
inline Element* ensureSettingsScreen(AppFixture& app) {
    Scene& scene = *app.app->engine().scene();
    if (Element* real = scene.findObject("ProfilePanel")) return real;
    Element* canvas = scene.findObject("Canvas");
    auto stand = std::make_unique<Element>("ProfilePanel");
    stand->setActive(false);
    return canvas ? canvas->addChild(std::move(stand)) : nullptr;
}

// Tutorial already played, as for every showing after the first use.
inline void tutorialPlayed(DataManager& d) { d.isTutorialBeenPlayed = true; }

// No pop-up of its own accord: the one-time panels seen, the reminder boxes ticked earlier.
inline void quietShowing(DataManager& d) {
    d.isTutorialBeenPlayed = true;
    d.isNewStuffPanelShownOnce = true;
    d.isPresentBoxChecked = true;
    d.isBackgroudModeBoxChecked = true;
}

// Two fingers down, the first lifted: the adult's gesture.
inline void twoFingerGesture(AppFixture& app) {
    app.run("touch down 0 300 900");
    app.run("touch down 1 700 900");
    app.run("frames 2");
    app.run("touch up 0");
    app.run("frames 1");
    app.run("touch up 1");
    app.run("frames 1");
}

// One finger down and up: a child's tap.
inline void oneFingerTap(AppFixture& app) {
    app.run("touch down 0 500 900");
    app.run("frames 1");
    app.run("touch up 0");
    app.run("frames 1");
}

// A data folder that outlives the runs using it.
struct DataFolder {
    std::filesystem::path dir = freshTempDir("panels-data");
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace bk::test
