#pragma once
// The whole app over the test pack, headless, with the automation driver; the player is
// opened the way the main screen opens it: set the selection, show the player.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>

#include "app/app.h"
#include "app/driver.h"
#include "audio/AudioManager.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "screens/player/PowerSaverManager.h"
#include "screens/player/PowerSaverPanel.h"
#include "screens/player/StoryPanel.h"
#include "support/test_engine.h"

namespace bk::test {

inline AppOptions playerOptions(const std::filesystem::path& dataDir, const std::filesystem::path& pack,
                                const Screen& screen) {
    AppOptions o;
    o.headless = true;
    o.dataDir = dataDir;
    o.contentDir = pack;
    o.seed = 7;
    o.screenW = screen.width;
    o.screenH = screen.height;
    o.screenDpi = screen.dpi;
    return o;
}

class PlayerRig {
public:
    // `settle`: run the app's 4 s delayed start (favourites, titles) before the test.
    explicit PlayerRig(std::filesystem::path dataDir = {}, bool settle = true,
                       std::filesystem::path pack = BAJKOLIN_TEST_PACK, const Screen& screen = {})
        : dir_(freshTempDir("player")),
          app_(playerOptions(dataDir.empty() ? dir_ / "data" : dataDir, pack, screen)),
          driver_(app_, out_) {
        if (Element* intro = scene().findObject("IntroPanel")) intro->setActive(false);
        // Settings as the tests assume them unless they say otherwise.
        dm().isIntroOptionActive = false;
        dm().isAutoplayingOn = false;
        dm().isRelaxingMusicOn = false;
        dm().isLockScreen = false;
        if (settle) wait(4.2);
        Log::takeRecent();
    }
    ~PlayerRig() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // One driver command; its output (without the final newline).
    std::string cmd(const std::string& line) {
        out_.str("");
        driver_.execute(line);
        std::string s = out_.str();
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    Json query(const std::string& line) { return Json::parse(cmd(line)); }
    void frames(int n) { cmd("frames " + std::to_string(n)); }
    void wait(double seconds) {
        std::ostringstream s;
        s << "wait " << std::setprecision(10) << seconds;
        cmd(s.str());
    }
    // Runs frames until `done` holds (true) or `maxSeconds` of simulated time pass (false).
    bool runUntil(const std::function<bool()>& done, double maxSeconds = 30) {
        double end = engine().time() + maxSeconds;
        while (!done()) {
            if (engine().time() > end || engine().quitRequested()) return false;
            app_.frame();
        }
        return true;
    }

    Engine& engine() { return app_.engine(); }
    Scene& scene() { return *app_.engine().scene(); }
    DataManager& dm() { return *scene().find<DataManager>(); }
    AudioManager& am() { return *scene().find<AudioManager>(); }
    StoryPanel& panel() { return *scene().find<StoryPanel>(); }
    PowerSaverManager& saver() { return *scene().find<PowerSaverManager>(); }
    Element& panelElement() { return panel().element(); }
    Element& overlay() { return *saver().powerSaverPanel; }

    // The entry contract of the player.
    void open(StoryTypesEnum type, int position) {
        dm().selectedStoryType = type;
        if (type == StoryTypesEnum::FavoriteStories) dm().selectedStoryId = position;
        else dm().storyOrderId = position;
        panelElement().setActive(true);
    }
    // Opens and presses the large play button (intro off: the story starts at once).
    void openAndPlay(StoryTypesEnum type, int position) {
        open(type, position);
        panel().OnClickYellowPlayButton();
    }

    // A bare screen object of that name, hidden, for hand-overs to a screen this build lacks.
    Element& standInScreen(const std::string& name) {
        if (Element* found = scene().findObject(name)) return *found;
        auto screen = std::make_unique<Element>(name);
        screen->setActive(false);
        return *scene().findObject("Canvas")->addChild(std::move(screen));
    }

    // Takes a screen out of the scene, as in a build that lacks it.
    void removeScreen(const std::string& name) {
        if (Element* found = scene().findObject(name)) scene().destroy(found);
    }

    float position() { return am().musicSource.time(); }
    std::string clipName() {
        const auto& c = am().musicSource.clip();
        return c ? c->name() : std::string();
    }
    bool playing() { return am().audioTrackStartedPlaying; }
    // Runs through the frame in which the clip on the story source ends: after it the clip
    // stands at its end, or another clip was put on (a lullaby, the next story), or the
    // same clip started again (repeat).
    bool runToEndOfClip(double maxSeconds = 30) {
        AudioClipPtr clip = am().musicSource.clip();
        float last = position();
        return runUntil([&] {
            const AudioClipPtr& now = am().musicSource.clip();
            bool ended = now != clip || position() < last || (now && position() == now->length());
            last = position();
            return ended;
        }, maxSeconds);
    }
    static bool visible(Element* e) { return e && e->activeInHierarchy(); }
    static std::string textOf(Element* e, const char* child = nullptr) {
        if (!e) return "<missing>";
        Element* t = child ? e->find(child) : e;
        return t && t->text ? t->text->text : "<no text>";
    }
    static std::string iconOf(Element* button) {
        Element* icon = button ? button->find("Icon") : nullptr;
        return icon && icon->image ? icon->image->picture : "<no icon>";
    }
    bool logHas(const std::string& text) {
        for (const auto& line : Log::takeRecent()) {
            if (line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::filesystem::path dataDir() { return app_.platform().files.dataDir(); }
    App& app() { return app_; }

private:
    std::filesystem::path dir_;
    App app_;
    std::ostringstream out_;
    Driver driver_;
};

}  // namespace bk::test
