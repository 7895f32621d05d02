// The catalogue's per-category maximum and the state-file limit agree: the largest category
// the catalogue accepts, with the longest titles and the longest name in them, writes a
// story-state file that the next start reads back; one story more is refused at load.

#include <gtest/gtest.h>

#include <climits>

#include "engine/bounded_input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "model/Catalogue.h"
#include "storage/StateXml.h"

using namespace bk;
using catalogue::kMaxStoriesPerCategory;
using catalogue::kMaxTitleBytes;

namespace {

// Ids and orderIds both run from 0 to count - 1, so neither repeats. The title is made of one-byte
// letters, so titleBytes is its exact size in bytes.
Json category(std::size_t count, std::size_t titleBytes) {
    Json list = Json::array();
    for (std::size_t i = 0; i < count; ++i)
        list.push_back({{"id", i}, {"orderId", i}, {"storyType", 0}, {"storyName", std::string(titleBytes, 't')}});
    return list;
}

// Measures bytes, not characters, because the limits it is used with are byte limits. An
// unreadable names file or an empty list gives 0, which the caller rejects before it builds
// anything from the result.
std::size_t longestRealName() {
    std::string error;
    auto names = readJsonFileWithin(std::filesystem::path(BAJKOLIN_PACK) / "catalogue/words/names.json",
                                    kContentLimits, error);
    std::size_t longest = 0;
    for (const Json& n : names.value_or(Json::array())) longest = std::max(longest, n.value("name", std::string()).size());
    return longest;
}

}  // namespace

TEST(CatalogueLimits, TheLargestAcceptedCategoryFitsItsStateFileAndOneMoreIsRefused) {
    struct Case {
        std::size_t count, titleBytes;
        bool accepted;
    };
    // Each refused row breaks one limit only: the two oversized counts have titles of 10 bytes,
    // and the oversized title comes in a category of just 10 stories.
    const Case cases[] = {
        {kMaxStoriesPerCategory, kMaxTitleBytes, true},
        {kMaxStoriesPerCategory + 1, 10, false},
        {100000, 10, false},
        {10, kMaxTitleBytes + 1, false},
    };
    Log::setEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " stories, titles of " + std::to_string(c.titleBytes));
        Log::takeRecent();
        auto stories = catalogue::storiesFromJson(category(c.count, c.titleBytes), nullptr, "stories/test.json");
        // Refusal is all or nothing: no shortened list comes back, and the log gets one line for
        // the whole category, even at 100000 stories.
        EXPECT_EQ(stories.size(), c.accepted ? c.count : 0u);
        EXPECT_EQ(Log::takeRecent().size(), c.accepted ? 0u : 1u);
    }
    Log::setEcho(true);

    // The largest record: a title of placeholders, each holding the longest name of the pack.
    ASSERT_GT(longestRealName(), 0u);
    // The word is 11 bytes long and is added only while it still fits. With a limit of 200, say,
    // it would go in 18 times for 198 bytes, and the remaining 2 would be filled with plain
    // letters below.
    std::string title;
    while (title.size() + 11 <= kMaxTitleBytes) title += "placeholder";
    std::string named;
    for (std::size_t k = 0; k < title.size() / 11; ++k) named += std::string(longestRealName(), 'n');
    std::vector<StoryTrackPtr> largest;
    for (std::size_t i = 0; i < kMaxStoriesPerCategory; ++i) {
        auto s = std::make_shared<StoryTrack>();
        s->storyName = named + std::string(kMaxTitleBytes - title.size(), 't');
        // INT_MIN has the longest decimal form of a 32-bit int, 11 characters with its sign.
        s->timeStoryListened = INT_MIN;
        s->isStoryFavorited = true;
        s->isClickedOnOnce = false;
        largest.push_back(s);
    }
    std::string bytes = statexml::writeStoryState(largest, true);
    EXPECT_LE(bytes.size(), Files::kStateFileBytes);
    std::cout << "[ figures  ] largest story-state file: " << bytes.size() << " bytes of " << Files::kStateFileBytes
              << "; record " << bytes.size() / kMaxStoriesPerCategory << " bytes\n";
    std::string error;
    auto back = statexml::readStoryState(bytes, true, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->size(), kMaxStoriesPerCategory);
}
