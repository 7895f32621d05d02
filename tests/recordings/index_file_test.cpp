// The index of own recordings: what is written reads back the same, and hostile files are
// refused or taken in part, never trusted with a path.

#include <gtest/gtest.h>

#include "storage/RecordingIndexFile.h"

namespace bk {
namespace {

// The titles carry quotes and letters outside ASCII, which the JSON must escape or keep. One entry
// sets the last flag and the other leaves it at its default, so both values make the trip.
TEST(RecordingIndex, RoundTrip) {
    std::vector<OwnRecording> list{
        {"r1", "Baka čita \"Crvenkapicu\"", 754.25, "Covers/classic_00", -31.4, -20.0, "2027-01-02T04:00:00Z"},
        {"r2", "Laku noć, tata je na putu", 12.5, "Covers/world_03", -8.2, -20.3, "2027-01-02T05:00:00Z", true},
    };
    std::string error;
    auto parsed = recordingindex::parse(recordingindex::serialize(list), error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->recordings, list);
    EXPECT_EQ(parsed->skipped, 0);
    // An empty list is a valid file, unlike a file without a list, which is refused below.
    auto empty = recordingindex::parse(recordingindex::serialize({}), error);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->recordings.empty());
}

TEST(RecordingIndex, HostileFiles) {
    // The one valid entry. The cases below mostly spoil a single thing in it, so a skipped entry
    // points to that thing.
    const std::string good =
        R"({"id":"r1","title":"T","length":2.0,"cover":"Covers/a","measuredLufs":-30,"appliedLufs":-20,"date":"d"})";
    auto withEntry = [](const std::string& entry) {
        return R"({"version":1,"recordings":[)" + entry + "]}";
    };
    // Replaces the first place where the text occurs, so "2.0" to "-1" gives "length":-1. The text
    // must occur in the good entry, otherwise replace throws.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string e = good;
        e.replace(e.find(from), from.size(), to);
        return withEntry(e);
    };
    struct Case {
        const char* what;
        std::string text;
        // False when the whole file is refused. When true, a bad entry costs only itself, and the
        // two counts say how many entries were kept and dropped.
        bool readable;
        int taken, skipped;
    };
    // The first five are wrong as a whole: no JSON object, another version or no list. The others
    // have a sound frame, so parsing must go on past a bad entry. Of two entries with the same id
    // one is kept.
    const Case cases[] = {
        {"empty", "", false, 0, 0},
        {"not JSON", "{recordings", false, 0, 0},
        {"an array", "[]", false, 0, 0},
        {"another version", R"({"version":2,"recordings":[]})", false, 0, 0},
        {"no list", R"({"version":1})", false, 0, 0},
        {"the good entry", withEntry(good), true, 1, 0},
        {"an id that is a path", replaced(R"("r1")", R"("../../profilesList")"), true, 0, 1},
        {"an id with a slash", replaced(R"("r1")", R"("a/b")"), true, 0, 1},
        {"a cover outside the pack", replaced("Covers/a", "../../../etc/passwd"), true, 0, 1},
        {"an absolute cover", replaced("Covers/a", "/etc/passwd"), true, 0, 1},
        {"a length as text", replaced("2.0", R"("2")"), true, 0, 1},
        {"a negative length", replaced("2.0", "-1"), true, 0, 1},
        {"a huge length", replaced("2.0", "1e300"), true, 0, 1},
        {"a title that is too long", replaced(R"("T")", "\"" + std::string(300, 'a') + "\""), true, 0, 1},
        {"no title", replaced(R"("title":"T",)", ""), true, 0, 1},
        {"a heart that is not a boolean", replaced(R"("date":"d")", R"("date":"d","favorite":1)"), true, 0, 1},
        {"an entry that is a number", withEntry("7," + good), true, 1, 1},
        {"the same id twice", withEntry(good + "," + good), true, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto parsed = recordingindex::parse(c.text, error);
        // Stops the test on a mismatch, because the counts below exist only for a file that was
        // read.
        ASSERT_EQ(parsed.has_value(), c.readable) << error;
        if (!parsed) {
            // A refused file must come with a reason.
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(int(parsed->recordings.size()), c.taken);
        EXPECT_EQ(parsed->skipped, c.skipped);
    }
}

}  // namespace
}  // namespace bk
