// The real content pack as AudioDataManager reads it: every catalogue, script and the slot
// table without a single error line, and nothing loaded by reading it.

#include <gtest/gtest.h>

#include <filesystem>

#include "audio/AudioDataManager.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace bk {
namespace {

TEST(RealPack, CataloguesScriptsAndSlotTableReadCleanly) {
    // Without a pack on the machine the test is skipped rather than failed.
    if (!std::filesystem::exists(std::filesystem::path(BAJKOLIN_PACK) / "catalogue/personalized/slots.json")) {
        GTEST_SKIP() << "no content pack at " << BAJKOLIN_PACK;
    }
    Resources resources(BAJKOLIN_PACK);
    AudioDataManager words;
    // Cleared right before loading, so the loop below reports only lines from reading and sorting.
    // A line of any level counts as a failure, not just errors.
    Log::takeRecent();
    words.LoadCatalogues(resources);
    words.SortCatalogues();
    for (const auto& line : Log::takeRecent()) ADD_FAILURE() << line.text;

    EXPECT_GE(words.names.size(), 264u);
    ASSERT_EQ(words.personalizedStoryTracks.size(), 16u);
    EXPECT_EQ(words.slotTable().rowCount(), 16);
    // The check covers each script's length against its row of slots.
    EXPECT_TRUE(words.slotTable().check(words.personalizedStoryTracks));
    ASSERT_TRUE(words.GetJobNameObject(5) && words.GetJobNameObject(25));
    EXPECT_EQ(words.GetJobNameObject(5)->gender, 1);
    EXPECT_EQ(words.GetJobNameObject(25)->gender, 0);
    for (const auto& n : words.names) {
        // The names are split by id: 262 must have gender 0 and 263 gender 1.
        EXPECT_EQ(n.gender, n.id >= 263 ? 1 : 0) << n.name;
        // Only nominative and dative are required, as a name may lack a genitive recording.
        ASSERT_TRUE(n.nameNominativeAudioClip && n.nameDativeAudioClip) << n.name;
        EXPECT_FALSE(n.nameNominativeAudioClip->loaded());
        EXPECT_EQ(n.nameNominativeAudioClip->frequency(), 48000);
        EXPECT_EQ(n.nameNominativeAudioClip->channels(), 1);
    }
    for (const auto& script : words.personalizedStoryTracks) {
        for (const auto& clip : script.audioClips) {
            // Before any assembly each position holds a clip, the word slots included.
            ASSERT_TRUE(clip) << script.name;
            EXPECT_EQ(clip->frequency(), 48000) << clip->name();
            EXPECT_EQ(clip->channels(), 1) << clip->name();
        }
    }
}

}  // namespace
}  // namespace bk
