// Over the test pack, headless: opening and playing every story of every category, the
// personalised ones included, again and again keeps no more sample memory than the first
// round did. Nothing of a story stays behind when the next is opened.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/audio/sample_buffer.h"
#include "player/player_rig.h"

namespace bk {
namespace {

using test::PlayerRig;

TEST(SampleMemory, OpeningEveryStoryRoundAfterRoundHoldsNoMore) {
    PlayerRig rig;
    std::vector<std::pair<StoryTypesEnum, int>> stories;
    for (StoryTypesEnum type : {StoryTypesEnum::ClassicStories, StoryTypesEnum::WorldStories,
                                StoryTypesEnum::OriginalStories, StoryTypesEnum::YoungestStories,
                                StoryTypesEnum::PersonalisedStories, StoryTypesEnum::BibleStories,
                                StoryTypesEnum::GreekStories}) {
        const auto* list = rig.dm().StoryArrayOfType(type);
        ASSERT_TRUE(list);
        for (int k = 0; k < int(list->size()); ++k) stories.emplace_back(type, k);
    }
    ASSERT_GT(stories.size(), 60u);
    const std::int64_t before = residentSampleBytes();
    std::vector<std::int64_t> afterRound;
    for (int round = 0; round < 3; ++round) {
        for (auto [type, position] : stories) {
            rig.openAndPlay(type, position);
            ASSERT_TRUE(rig.playing()) << int(type) << "/" << position;
            rig.wait(0.5);
            rig.panel().BackToMainMenu();
            rig.frames(1);
        }
        afterRound.push_back(residentSampleBytes());
    }
    // What stays is about the last story's recording on the player (the test pack's last a
    // few seconds); sixteen assembled personalised stories held whole would be tens of MiB.
    EXPECT_LT(afterRound[0] - before, std::int64_t(2) << 20);
    EXPECT_EQ(afterRound[1], afterRound[0]);
    EXPECT_EQ(afterRound[2], afterRound[0]);
}

}  // namespace
}  // namespace bk
