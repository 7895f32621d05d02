// The app's achievement list and catalogue meet what the rules rely on.

#include <gtest/gtest.h>

#include <set>

#include "achievement_rig.h"

using namespace bk;
using E = AchievementEnums;
namespace fs = std::filesystem;

namespace {

Json contentFile(const std::string& name) {
    auto text = Files::readFile(fs::path(BAJKOLIN_SOURCE_DIR) / "content" / name);
    if (!text) throw std::runtime_error("missing content file " + name);
    return Json::parse(*text);
}

}  // namespace

// Every tile must be reachable, or the hidden reward stories never appear; and a claim must
// never take the drops counter below 0.
TEST(AchievementContent, EveryTileHasItsOwnRuleAndAffordableCost) {
    Json list = contentFile("achievements.json");
    ASSERT_TRUE(list.is_array());
    std::set<int> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& a = list[i];
        SCOPED_TRACE("achievement " + std::to_string(i));
        EXPECT_EQ(a.at("id"), int(i));
        int value = a.at("achievemenEnum");
        auto e = static_cast<E>(value);
        EXPECT_TRUE(AchievementData{}.flagFor(e)) << "no rule for " << value;
        EXPECT_TRUE(seen.insert(value).second) << "second tile for " << value;
        int threshold = AchievementManager::DropThreshold(e);
        if (a.at("isUnlockedWithDrop").get<bool>()) {
            EXPECT_GT(threshold, 0) << "only drop achievements cost drops";
            EXPECT_LE(a.at("dropsRequiredToUnlock").get<int>(), threshold);
        }
    }
}

TEST(AchievementContent, StoryPositionsTheRulesNameExist) {
    auto size = [](const char* cat) { return contentFile(std::string("stories/") + cat + ".json").size(); };
    EXPECT_GT(size("classic"), 23u);       // Grimm 23, Andersen 21, Aladdin 9
    EXPECT_GT(size("youngest"), 4u);       // Grimm 4, Three Little Pigs 0
    EXPECT_GT(size("original"), 12u);      // the unbelievable event 12
    EXPECT_GT(size("personalized"), 13u);  // Christmas 10, 11; changeable 12, 13
    EXPECT_GT(size("bible"), 0u);
    EXPECT_GT(size("greek"), 0u);
}
