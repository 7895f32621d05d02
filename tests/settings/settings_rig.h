#pragma once
// The app with the test pack, stepped to the main screen and then into the settings screen
// the way a parent gets there: the main screen's settings button.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "audio/AudioDataManager.h"
#include "audio/AudioManager.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "model/DataManager.h"
#include "screens/main/MainPanel.h"
#include "screens/settings/ProfilePanel.h"
#include "support/app_fixture.h"

namespace bk::test {

struct SettingsScreen {
    AppFixture app;
    DataManager* data = nullptr;
    ProfilePanel* panel = nullptr;
    AudioManager* audio = nullptr;
    AudioDataManager* words = nullptr;

    // `prepare` runs after the managers started, before the main screen and the delayed start.
    explicit SettingsScreen(const std::function<void(SettingsScreen&)>& prepare = {},
                            std::filesystem::path dataDir = {},
                            std::filesystem::path pack = BAJKOLIN_TEST_PACK)
        : app(std::move(pack), 7, std::move(dataDir)) {
        app.run("frames 2");
        data = app.find<DataManager>();
        audio = app.find<AudioManager>();
        words = app.find<AudioDataManager>();
        if (prepare) prepare(*this);
        app.run("wait 5");
        panel = app.find<ProfilePanel>();
        open();
        Log::takeRecent();
    }
    bool ready() const { return data && panel && audio && words && panel->element().activeInHierarchy(); }

    void open() {
        EXPECT_EQ(app.run("tap MainPanel.settingsButton"), "");
        app.run("frames 1");
    }
    std::string run(const std::string& command) { return app.run(command); }
    // Quoted, so that paths may pass "Scroll View".
    std::string tap(const std::string& element) { return app.run("tap \"ProfilePanel." + element + "\""); }
    Json element(const std::string& path) { return app.query("element \"ProfilePanel." + path + "\""); }
    std::string picture(const std::string& path) { return element(path).value("picture", "<no picture>"); }
    Json player() { return app.query("state AudioManager.backgroundMusicSource"); }
    Json prefs() { return app.query("state Platform.prefs"); }
    Json links() { return app.query("state Platform.links"); }
    void writeData(const std::string& name, const std::string& bytes) {
        std::ofstream(app.dataDir() / name, std::ios::binary) << bytes;
    }
    // The catalogue id of a first name.
    int nameId(const std::string& name) {
        for (const Name& n : words->names)
            if (n.name == name) return n.id;
        ADD_FAILURE() << "no name " << name;
        return 0;
    }
};

inline int logLinesWith(const std::string& part) {
    int n = 0;
    for (const auto& line : Log::takeRecent())
        if (line.text.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace bk::test
