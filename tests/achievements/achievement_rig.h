/*
 * Writes a small story pack to disk, starts a scene whose managers work from it, and gives tests
 * direct access to stories, achievements and the achievement file. The order matters: the pack
 * must be complete before the scene starts, and the optional hook runs between building and
 * starting, so that it can plant a stored file or set a switch. Tests then change drops or listen
 * counts in the data manager, ask the achievement manager to evaluate or claim, and look at the
 * shared lists and the stored bytes.
 */
#pragma once
// A headless "ScriptsManager" with DataManager and AchievementManager over a small catalogue
// written into the test engine's pack before the scene starts.

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "app/ServicesManager.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "model/AchievementManager.h"
#include "model/DataManager.h"
#include "storage/AchievementFile.h"
#include "support/test_engine.h"

namespace bk::test {

// Throws with the full path when the fixture is missing, so a test stops there and does not
// compare against empty text.
inline std::string readFixture(const std::string& name) {
    auto path = std::filesystem::path(BAJKOLIN_SOURCE_DIR) / "tests" / "fixtures" / "achievements" / name;
    auto bytes = Files::readFile(path);
    if (!bytes) throw std::runtime_error("missing fixture " + path.string());
    return *bytes;
}

// Sizes are large enough for every fixed position the rules name.
struct CatalogueShape {
    // Ids count from 0, so a list needs one story more than the highest position a rule uses: 24
    // classic stories reach position 23, and 13 original ones reach 12.
    int classic = 24, world = 3, original = 13, youngest = 5, personalized = 14, bible = 2, greek = 2;
    // (file stem, id) of stories configured hidden.
    std::set<std::pair<std::string, int>> hidden;
};

// One achievement per rule, in rule order; drop achievements cost their threshold.
inline Json achievementList() {
    Json list = Json::array();
    int id = 0;
    for (const AchievementFlag& f : achievementFlagsInRuleOrder()) {
        // A threshold above 0 makes this a drop achievement, and the same number is its price:
        // UnlockWith10Drop costs 10, so claiming it with 12 drops leaves 2.
        int drops = AchievementManager::DropThreshold(f.achievement);
        list.push_back({{"id", id++},
                        {"description", f.name},
                        {"itemName", f.name},
                        {"image", "Items/x"},
                        {"achievemenEnum", static_cast<int>(f.achievement)},
                        {"isUnlockedWithDrop", drops > 0},
                        {"dropsRequiredToUnlock", drops}});
    }
    return list;
}

// The folders come first because an ofstream does not create them. Each stream is a temporary that
// closes at the end of its statement, so the files are complete on return.
inline void writeCatalogue(const std::filesystem::path& pack, const CatalogueShape& shape) {
    namespace fs = std::filesystem;
    fs::create_directories(pack / "catalogue" / "stories");
    auto stories = [&](const std::string& stem, int count, int trackType) {
        Json list = Json::array();
        for (int i = 0; i < count; ++i) {
            // The id equals the position in the list, which lets the rig's listen() use an id as
            // an index. Hiding goes by stem and id together: {"classic", 3} hides classic3 and
            // leaves world3 visible.
            Json s = {{"id", i}, {"orderId", i}, {"storyType", trackType}, {"storyName", stem + std::to_string(i)},
                      {"isStoryHidden", shape.hidden.count({stem, i}) > 0}};
            if (trackType == 4) {
                // Female variants at even positions, male at odd ones.
                s["isStoryPersonalized"] = true;
                s["personalizedStoryIndex"] = i;
                // Position 10 gets gender type 1 and position 11 gets 0.
                s["personalizedGenderType"] = i % 2 == 0 ? 1 : 0;
            }
            list.push_back(s);
        }
        std::ofstream(pack / "catalogue" / "stories" / (stem + ".json")) << list.dump();
    };
    // The last argument becomes storyType; 4 is the value that adds the personalised fields.
    stories("classic", shape.classic, 0);
    stories("world", shape.world, 1);
    stories("original", shape.original, 2);
    stories("youngest", shape.youngest, 3);
    stories("personalized", shape.personalized, 4);
    stories("bible", shape.bible, 6);
    stories("greek", shape.greek, 7);
    std::ofstream(pack / "catalogue" / "achievements.json") << achievementList().dump();
    std::ofstream(pack / "catalogue" / "profiles.json") << "[]";
    std::ofstream(pack / "catalogue" / "books.json") << "[]";
    std::ofstream(pack / "catalogue" / "config.json") << "{}";
}

struct AchievementRig {
    TestEngine te;
    // Both pointers are borrowed: the components belong to the scene's element, which is handed to
    // the engine at start.
    DataManager* dm = nullptr;
    AchievementManager* am = nullptr;

    // `before` runs after the scene is built and before it starts (awake, start).
    explicit AchievementRig(const CatalogueShape& shape = {}, std::function<void(AchievementRig&)> before = {}) {
        // Takes away lines left by earlier tests, so that startLog holds just what this rig's own
        // start logged.
        Log::takeRecent();
        writeCatalogue(te.platform.resources.packDir(), shape);
        auto scene = te.makeScene("Main");
        Element* managers = scene->root().addChild(std::make_unique<Element>("ScriptsManager"));
        dm = static_cast<DataManager*>(managers->addComponent(std::make_unique<DataManager>()));
        am = static_cast<AchievementManager*>(managers->addComponent(std::make_unique<AchievementManager>()));
        managers->addComponent(std::make_unique<ServicesManager>());
        // Runs once dm and am are set, so the hook can use both, and before start, so that what it
        // writes is there when the managers start.
        if (before) before(*this);
        te.start(std::move(scene));
        // Assigned after te.start, so neither the hook nor the start phase can count on this
        // assignment.
        dm->achievementManager = am;
        startLog = Log::takeRecent();
    }

    std::vector<Log::Line> startLog;
    // The level must match exactly, while the fragment may stand anywhere in the line.
    bool startLogged(LogLevel level, std::string_view fragment) const {
        for (const Log::Line& l : startLog) {
            if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    // Writes the achievement file as a previous run left it.
    static std::function<void(AchievementRig&)> withFile(std::string bytes) {
        // The lambda owns the bytes, so the caller's string may be gone by the time the hook runs.
        return [bytes = std::move(bytes)](AchievementRig& r) { r.te.platform.files.write(AchievementFile::kName, bytes); };
    }

    std::vector<StoryTrackPtr>& stories(StoryTypesEnum type) { return *dm->StoryArrayOfType(type); }
    // Adds to the count already there; an id outside the list throws from at().
    void listen(StoryTypesEnum type, int id, int times = 1) { stories(type).at(id)->timeStoryListened += times; }
    // Refers to the entry in the data manager's list, the first one with that rule. The rule must
    // be in the list, because the pointer is dereferenced unchecked.
    Achievement& achievement(AchievementEnums e) { return *dm->GetAchivementByEnum(e); }
    std::optional<std::string> fileBytes() const { return te.platform.files.read(AchievementFile::kName); }
    std::optional<std::string> asideBytes() const {
        // An achievement file that was moved aside lies beside the original under the same name
        // with ".bad" added.
        return Files::readFile(te.platform.files.pathOf(AchievementFile::kName).string() + ".bad");
    }
};

}  // namespace bk::test
