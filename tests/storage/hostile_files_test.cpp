// Hostile and odd files in the place of every store the app keeps: the app starts, says what
// it found, saves what it may, and no byte the user saved is lost, neither of the bad file
// nor of any other store.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <functional>

#include "engine/bounded_input.h"
#include "engine/calendar.h"
#include "engine/log.h"
#include "records/AchievementData.h"
#include "storage/AchievementFile.h"
#include "storage/ListeningHistoryFile.h"
#include "storage/StoryPositionFile.h"
#include "support/app_fixture.h"

using namespace bk;
namespace fs = std::filesystem;

namespace {

// A case knows its store by this alone, and writes bad XML or bad JSON to match.
enum class Kind { Xml, Json };

struct Store {
    const char* file;  // in the data folder; a name starting with "config/" is the user settings
    Kind kind;
};

const Store kStores[] = {
    {"classicStoriesXml.xml", Kind::Xml},       {"worldStoriesXml.xml", Kind::Xml},
    {"originalStoriesXml.xml", Kind::Xml},      {"youngestStoriesXml.xml", Kind::Xml},
    {"personalizedStoriesXml.xml", Kind::Xml},  {"bibleStoriesXml.xml", Kind::Xml},
    {"greekStoriesXml.xml", Kind::Xml},         {"profilesList.xml", Kind::Xml},
    {"globalFavoriteList.xml", Kind::Xml},      {"achievementData.txt", Kind::Json},
    {"preferences.json", Kind::Json},           {"config/bajkolin/settings.json", Kind::Json},
    {"storyPositions.json", Kind::Json},        {"listeningHistory.json", Kind::Json},
};

// The store's file names the test case in ctest's list.
void PrintTo(const Store& store, std::ostream* out) { *out << store.file; }

const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data-set xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";

std::string repeat(std::string_view s, std::size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

// What is put in the store's place: bytes, or a directory / a link (the bytes then unused).
struct Case {
    const char* what;
    std::function<std::string(Kind)> bytes;
    enum Place { File, Directory, DirectoryWithBadDirectory, DanglingLink } place = File;
};

const Case kCases[] = {
    {"garbage", [](Kind) { return std::string("\x01\x02 not a file at all {]<\xff\xfe", 14); }},
    {"empty", [](Kind) { return std::string(); }},
    {"truncated", [](Kind k) { return k == Kind::Xml ? std::string(kXmlHead) + "  <record>\n    <TimeLis" : std::string("{\"points\":1,\"isAu"); }},
    {"nested 50,000 / 100,000 levels",
     [](Kind k) {
         // About 850,000 bytes of XML or 600,001 of JSON, well under the size case below, so that
         // depth is what is tried.
         return k == Kind::Xml ? std::string(kXmlHead) + repeat("<record>", 50000) + repeat("</record>", 50000) + "</data-set>\n"
                               : repeat("{\"a\":", 100000) + "1" + repeat("}", 100000);
     }},
    {"larger than 4 MB",
     [](Kind k) {
         // One record is 77 bytes, so 60,000 of them make 4,620,000, past 4 MB (4,194,304); the
         // JSON string has 5,242,880 characters.
         return k == Kind::Xml ? std::string(kXmlHead) + repeat("  <record>\n    <StoryId>1</StoryId>\n    <StoryType>0</StoryType>\n  </record>\n", 60000) + "</data-set>\n"
                               : "{\"a\":\"" + std::string(5u << 20, 'x') + "\"}";
     }},
    {"number that does not fit",
     [](Kind k) {
         // 99999999999 does not fit in 32 bits, and 1e400 is beyond a double, whose largest value
         // is about 1.8e308.
         return k == Kind::Xml ? std::string(kXmlHead) + "  <record>\n    <TimeListened>99999999999</TimeListened>\n    <isClickedOnOnce>True</isClickedOnOnce>\n    <GenderType>1</GenderType><NameIndex>99999999999</NameIndex><StoryId>99999999999</StoryId><StoryType>0</StoryType>\n  </record>\n</data-set>\n"
                               : std::string("{\"points\":1e400,\"latestAchivementUnlocked\":1e400,\"mailAddress\":1e400}");
     }},
    {"record of the wrong shape",
     [](Kind k) {
         // The JSON parses, but -2147483649 is one below the smallest 32-bit int and the other
         // values have the wrong type.
         return k == Kind::Xml ? std::string(kXmlHead) + "  <record><Unknown>1</Unknown></record>\n</data-set>\n"
                               : std::string("{\"points\":-2147483649,\"unlockWith1DropUnlocked\":\"yes\",\"packageIdentifier\":[1]}");
     }},
    {"NUL bytes and bad UTF-8", [](Kind) { return std::string("<\0\xc3(\0{\"a\0", 10); }},
    {"a directory", [](Kind) { return std::string(); }, Case::Directory},
    {"a directory, and NAME.bad a directory too", [](Kind) { return std::string(); }, Case::DirectoryWithBadDirectory},
    {"a dangling link", [](Kind) { return std::string(); }, Case::DanglingLink},
};

// The limit is 64 MB, far above the biggest case, so the checks can read back what was planted. An
// unread file gives no value, which differs from an empty string; a vanished file thus can't pass
// for an empty one.
std::optional<std::string> bytesAt(const fs::path& p) {
    std::string error;
    return readFileWithin(p, 64u << 20, error);
}

// Every regular file below `dir`, by relative name, with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        // The lock holds only the process number of whoever opened the folder last.
        if (e.is_regular_file() && e.path().extension() != ".bad" && e.path().filename() != "bajkolin.lock")
            out[fs::relative(e.path(), dir).string()] = bytesAt(e.path()).value_or("");
    }
    return out;
}

// `logged` and `badKept` start false and need evidence; `othersKept` starts true and falls at the
// first changed store.
struct Outcome {
    bool logged = false;     // a warning or an error said what was found
    bool badKept = false;    // what was in the store's place is still there, or beside it as .bad
    bool othersKept = true;  // every other store holds its bytes
};

// One case per store, so that ctest runs the stores side by side.
class HostileFiles : public ::testing::TestWithParam<Store> {
protected:
    void SetUp() override {
        root = test::freshTempDir("hostile");
        baseline = root / "baseline";
        fs::create_directories(baseline / "config" / "bajkolin");
        Files::writeFileAtomic(baseline / "config/bajkolin/settings.json", "{\"giftPage\":\"https://example.com/dar\"}");
        {
            test::AppFixture app(BAJKOLIN_TEST_PACK, 7, baseline, userSettings(baseline));
            app.run("set DataManager.storyTracksClassicStories.1.timeStoryListened 5");
            app.run("call PlayerPrefsManager.SetPoints 7");
            app.run("wait 5");
            app.run("set DataManager.storyTracksClassicStories.2.isStoryFavorited true");
            app.run("call DataManager.AddStoryTrackToFavorites DataManager.storyTracksClassicStories.2");
            saveEverything(app);
        }
        AchievementData claimed;
        claimed.unlockWith1DropUnlocked = true;
        Files::writeFileAtomic(baseline / "achievementData.txt", serializeAchievementData(claimed));
        Files::writeFileAtomic(baseline / "storyPositions.json", serializeStoryPositions({{0, 0, 1, 95.5f, 240}}));
        // Listening of the days just before (the app keeps only the last 400 days).
        int today = calendar::LocalDayOf(std::int64_t(std::time(nullptr)));
        Files::writeFileAtomic(baseline / "listeningHistory.json",
                               serializeListeningDays({{0, today - 1, 600, {{0, 1, 2}}}, {0, today, 60, {}}}));
        saved = snapshot(baseline);
        ASSERT_EQ(saved.size(), std::size(kStores)) << "every store has its file before the cases";
    }
    void TearDown() override { fs::remove_all(root); }

    // The user's own settings file is one of the stores, kept inside each case's folder.
    static fs::path userSettings(const fs::path& data) { return data / "config/bajkolin/settings.json"; }

    // Runs for the baseline and again in each case, with 7 points both times, so a store that was
    // left alone should come out with the same bytes.
    static void saveEverything(test::AppFixture& app) {
        app.run("call XmlManager.SaveXmlExternal");
        app.run("call XmlManager.SaveXmlProfilesList");
        app.run("call XmlManager.SaveXmlFavoriteList");
        app.run("call PlayerPrefsManager.SetPoints 7");
    }

    Outcome runCase(const Store& store, const Case& c, const fs::path& data) {
        fs::copy(baseline, data, fs::copy_options::recursive);
        fs::path place = data / store.file;
        fs::remove(place);
        std::string bytes = c.bytes(store.kind);
        switch (c.place) {
            case Case::File: Files::writeFileAtomic(place, bytes); break;
            case Case::DirectoryWithBadDirectory:
                fs::create_directories(fs::path(place.string() + ".bad") / "kept");
                [[fallthrough]];
            case Case::Directory: fs::create_directories(place / "inside"); break;
            case Case::DanglingLink: fs::create_symlink(data / "nowhere", place); break;
        }
        Outcome out;
        {
            test::AppFixture app(BAJKOLIN_TEST_PACK, 7, data, userSettings(data));
            app.run("wait 5");
            saveEverything(app);
            for (const auto& line : Log::takeRecent()) out.logged = out.logged || line.level != LogLevel::Info;
        }
        auto kept = [&](const fs::path& p) {
            std::error_code ec;
            auto type = fs::symlink_status(p, ec).type();
            switch (c.place) {
                case Case::File: return bytesAt(p) == bytes;
                case Case::DanglingLink: return type == fs::file_type::symlink;
                default: return type == fs::file_type::directory && fs::exists(p / "inside");
            }
        };
        out.badKept = kept(place) || kept(place.string() + ".bad");
        // An empty achievement file is a first start, rewritten empty: nothing to keep aside.
        for (const auto& [name, was] : saved) {
            if (name == store.file) continue;
            if (bytesAt(data / name) != was) {
                ADD_FAILURE() << store.file << " / " << c.what << ": " << name << " changed";
                out.othersKept = false;
            }
        }
        return out;
    }

    fs::path root, baseline;
    std::map<std::string, std::string> saved;
};

}  // namespace

TEST_P(HostileFiles, TheStoreSurvivesEveryBadFileWithoutLosingData) {
    const Store& store = GetParam();
    Log::setEcho(false);
    int tried = 0, clean = 0, lost = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(store.file) + " / " + c.what);
        fs::path data = root / ("case" + std::to_string(tried++));
        Outcome o = runCase(store, c, data);
        bool firstStart = std::string(store.file) == "achievementData.txt" && std::string(c.what) == "empty";
        EXPECT_TRUE(o.logged || firstStart) << "no warning or error said what was found";
        EXPECT_TRUE(o.badKept) << "what was in the file's place is gone";
        if (o.badKept && o.othersKept && (o.logged || firstStart)) ++clean;
        if (!o.badKept || !o.othersKept) ++lost;
        fs::remove_all(data);
    }
    Log::setEcho(true);
    std::printf("hostile files, %s: %d cases tried, %d handled cleanly, %d with data lost\n", store.file, tried, clean,
                lost);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(clean, tried);
}

// Test names from the file names: letters and digits only.
INSTANTIATE_TEST_SUITE_P(EveryStore, HostileFiles, ::testing::ValuesIn(kStores),
                         [](const ::testing::TestParamInfo<Store>& info) {
                             std::string name;
                             for (char ch : std::string_view(info.param.file))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });
