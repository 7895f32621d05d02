// Joining recordings into one clip.

#include <gtest/gtest.h>

#include <algorithm>

#include "audio/CombineAudioClips.h"
#include "audio/audio_fixtures.h"
#include "engine/log.h"
#include "support/test_engine.h"

namespace bk {
namespace {

using Clips = std::vector<AudioClipPtr>;

// Sizes the buffer as samples times channels, since a stereo clip holds two floats per sample. The
// clip need not be loaded: a file clip is decoded for this read and stays unloaded.
std::vector<float> samplesOf(const AudioClipPtr& clip) {
    std::vector<float> v(std::size_t(clip->samples() * clip->channels()));
    clip->getData(v, 0);
    return v;
}

TEST(Combine, PartsFollowEachOtherExactlyAndAbsentOnesAreSkipped) {
    auto dir = test::freshTempDir("combine");
    // The three ramps start at different values (0, 400 and 30000), so parts joined in the wrong
    // order or shifted by a sample would not compare equal.
    auto fileSamples = test::exactRamp(1500, 400);
    test::writeFlacOrFail(dir / "word.flac", fileSamples);
    AudioClipPtr word = AudioClip::fromFile(dir / "word.flac", "word");  // not loaded
    AudioClipPtr a = AudioClip::create("a", test::exactRamp(1000, 0), 1, 48000);
    AudioClipPtr b = AudioClip::create("b", test::exactRamp(7, 30000), 1, 48000);
    Log::takeRecent();

    // Nulls stand both between neighbours and before the last part, and must add neither samples
    // nor a gap.
    AudioClipPtr joined = CombineAudioClips("pers_03", Clips{a, nullptr, word, nullptr, b});
    ASSERT_TRUE(joined);
    // The join appends PERS to the name it is given.
    EXPECT_EQ(joined->name(), "pers_03PERS");
    EXPECT_EQ(joined->samples(), 1000 + 1500 + 7);
    EXPECT_EQ(joined->channels(), 1);
    EXPECT_EQ(joined->frequency(), 48000);
    // The expected result is built by plain appending, independently of the code under test.
    std::vector<float> want = samplesOf(a);
    want.insert(want.end(), fileSamples.begin(), fileSamples.end());
    auto tail = samplesOf(b);
    want.insert(want.end(), tail.begin(), tail.end());
    EXPECT_EQ(samplesOf(joined), want);
    EXPECT_FALSE(word->loaded());  // decoded straight into the join, left as it was
    auto lines = Log::takeRecent();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().text, "Pocetak spajanja");
    std::filesystem::remove_all(dir);
}

TEST(Combine, NothingToJoinGivesNone) {
    Log::takeRecent();
    EXPECT_EQ(CombineAudioClips("x", Clips{}), nullptr);
    EXPECT_EQ(CombineAudioClips("x", Clips{nullptr, nullptr}), nullptr);
    // A clip of zero samples counts as nothing to join, just like a null one.
    EXPECT_EQ(CombineAudioClips("x", Clips{AudioClip::create("empty", 0, 1, 48000)}), nullptr);
    auto lines = Log::takeRecent();
    EXPECT_EQ(lines.size(), 3u);  // the start line each time, and nothing else
}

TEST(Combine, StereoPartsAreCopiedValueForValueAsTheyAre) {
    // Four floats in two channels are two stereo frames. The join is labelled mono and copies
    // floats without mixing them down, so it reports 4 samples.
    AudioClipPtr st = AudioClip::create("st", AudioClip::Samples{0.1f, 0.2f, 0.3f, 0.4f}, 2, 48000);
    AudioClipPtr joined = CombineAudioClips("s", Clips{st});
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->samples(), 4);
    EXPECT_EQ(joined->channels(), 1);
    EXPECT_EQ(samplesOf(joined), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
}

// Read into memory that is not zeroed first (a large sample buffer): every value must come
// from a part, and a part that fails is silence of its length.
TEST(Combine, LongJoinIsExactAndAPartThatCannotBeDecodedIsSilence) {
    auto dir = test::freshTempDir("combine-long");
    test::writeFlacOrFail(dir / "gone.flac", test::exactRamp(1000, 5));
    // Opening reads only the header. With the file deleted afterwards, the part still knows its
    // 1000 samples but cannot supply them.
    AudioClipPtr gone = AudioClip::fromFile(dir / "gone.flac", "gone");
    ASSERT_TRUE(gone);
    std::filesystem::remove(dir / "gone.flac");
    AudioClipPtr a = AudioClip::create("a", test::exactRamp(3'000'000, 1), 1, 48000);
    AudioClipPtr b = AudioClip::create("b", test::exactRamp(2'000'000, 9), 1, 48000);
    Log::takeRecent();

    AudioClipPtr joined = CombineAudioClips("long", Clips{a, gone, b});
    ASSERT_TRUE(joined);
    ASSERT_EQ(joined->samples(), 3'000'000 + 1000 + 2'000'000);
    // The joined clip has no buffer of its own; it reads from its parts on demand.
    EXPECT_EQ(joined->samplesBuffer(), nullptr) << "the parts are not copied together";
    AudioClip::Samples data(std::size_t(joined->samples()));
    // One failed part makes the whole read return false, yet the rest of the buffer is still
    // filled, as the comparisons below show.
    EXPECT_FALSE(joined->getData(data)) << "a part could not be decoded";
    const auto& da = *a->samplesBuffer();
    const auto& db = *b->samplesBuffer();
    EXPECT_TRUE(std::equal(da.begin(), da.end(), data.begin()));
    // The first part ends at 3,000,000 and the lost one covers the next 1000, so silence must fill
    // exactly that stretch and the last part must begin at 3,001,000.
    EXPECT_TRUE(std::all_of(data.begin() + 3'000'000, data.begin() + 3'001'000, [](float v) { return v == 0.0f; }));
    EXPECT_TRUE(std::equal(db.begin(), db.end(), data.begin() + 3'001'000));
    const auto lines = Log::takeRecent();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Log::Line& l) {
        return l.level == LogLevel::Error && l.text.find("gone") != std::string::npos;
    }));
    std::filesystem::remove_all(dir);
}

// Reads that start inside a part and run over several: the joined samples at that place.
TEST(Combine, ReadsFromAnyOffsetGiveTheJoinedSamplesThere) {
    auto dir = test::freshTempDir("combine-offsets");
    test::writeFlacOrFail(dir / "w.flac", test::exactRamp(5000, 700));
    AudioClipPtr w = AudioClip::fromFile(dir / "w.flac", "w");
    AudioClipPtr a = AudioClip::create("a", test::exactRamp(300, 0), 1, 48000);
    // Ten floats in two channels are five frames, but they take ten places in the join.
    AudioClipPtr st = AudioClip::create("st", test::exactRamp(10, 20000), 2, 48000);
    AudioClipPtr joined = CombineAudioClips("o", Clips{a, w, st, a});
    ASSERT_TRUE(joined);
    std::vector<float> whole;
    // Part a appears twice, so the join must accept the same clip in more than one place.
    for (const AudioClipPtr& part : {a, w, st, a}) {
        auto v = samplesOf(part);
        whole.insert(whole.end(), v.begin(), v.end());
    }
    ASSERT_EQ(joined->samples(), std::int64_t(whole.size()));
    struct Range {
        std::int64_t offset, count;
    };
    // The parts begin at 0, 300, 5300 and 5310, and the total is 5610. The ranges cover one exact
    // part, a two-sample step over a border, a run touching all four parts (250 to 5350), an end
    // inside the stereo part, a start on its second channel, its last value alone, and the whole.
    for (Range r : {Range{0, 300}, {299, 2}, {250, 5100}, {5295, 9}, {5301, 309}, {5309, 1}, {0, 5610}}) {
        std::vector<float> got(std::size_t(r.count));
        ASSERT_TRUE(joined->getData(got, r.offset)) << r.offset;
        EXPECT_TRUE(std::equal(got.begin(), got.end(), whole.begin() + r.offset)) << "from " << r.offset;
    }
    // Even repeated partial reads leave the file part unloaded.
    EXPECT_FALSE(w->loaded());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bk
