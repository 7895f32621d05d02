// Every save cut short at every step: a file layer that fails the Nth write, fsync or rename
// of a save (N = 1, 2, ... until the save gets through) leaves each file with its old bytes
// or its new ones, never torn, and the next save succeeds.

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "engine/file_calls.h"
#include "engine/log.h"
#include "model/AchievementManager.h"
#include "model/DataManager.h"
#include "storage/Preferences.h"
#include "storage/XmlManager.h"
#include "support/app_fixture.h"
#include "support/failing_calls.h"

using namespace bk;
namespace fs = std::filesystem;

namespace {

using test::FailingCalls;

// Looks only at regular files directly in the folder. A file that can't be read stays in the map
// under a placeholder, so it shows up as a byte mismatch instead of seeming to have vanished.
std::map<std::string, std::string> filesOf(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (auto& e : fs::directory_iterator(dir)) {
        if (e.is_regular_file()) out[e.path().filename().string()] = Files::readFile(e.path()).value_or("<unreadable>");
    }
    return out;
}

// `change` alters values in memory and `save` brings them to disk. A round whose values serialize
// to the same bytes as the round before would fail the check that the save changed something.
struct Save {
    const char* what;
    std::function<void(test::AppFixture&, int round)> change;  // new values, different each round
    std::function<void(test::AppFixture&)> save;
};

}  // namespace

TEST(CrashPoints, EverySaveCutShortAtAnyStepLeavesOldOrNewBytes) {
    Log::setEcho(false);
    test::AppFixture app;
    app.run("wait 5");
    const Save saves[] = {
        {"story state files",
         [](test::AppFixture& a, int round) {
             a.find<DataManager>()->storyTracksClassicStories[1]->timeStoryListened = 100 + round;
             a.find<DataManager>()->storyTracksGreekStories[0]->timeStoryListened = 200 + round;
         },
         [](test::AppFixture& a) { a.find<XmlManager>()->SaveXmlExternal(); }},
        {"profiles file",
         [](test::AppFixture& a, int round) { a.find<DataManager>()->profiles[0].hairIndex = round; },
         [](test::AppFixture& a) { a.find<XmlManager>()->SaveXmlProfilesList(); }},
        {"favourites file",
         [](test::AppFixture& a, int round) {
             auto& list = a.find<DataManager>()->storyTracksFavoriteStories;
             // The story index repeats every five rounds, but the list grows by one entry each
             // round, so the saved bytes still differ.
             list.push_back(a.find<DataManager>()->storyTracksClassicStories[std::size_t(round % 5)]);
         },
         [](test::AppFixture& a) { a.find<XmlManager>()->SaveXmlFavoriteList(); }},
        {"achievement file",
         [](test::AppFixture& a, int round) { a.find<AchievementManager>()->AchivementData.unlockWith1DropUnlocked = round % 2 == 1; },
         [](test::AppFixture& a) { a.find<AchievementManager>()->SaveAchievementData(); }},
        {"preferences", [](test::AppFixture& a, int round) { a.find<DataManager>()->storyPoints = 1000 + round; },
         [](test::AppFixture& a) { preferencesOf(*a.find<DataManager>()).set(Pref::Points, a.find<DataManager>()->storyPoints); }},
    };
    fs::path dir = app.dataDir();
    for (const Save& s : saves) {
        SCOPED_TRACE(s.what);
        int cuts = 0;
        // The bound only stops a save that never gets through; the loop normally ends at the break
        // below.
        for (int n = 1; n < 100; ++n) {
            s.change(app, n);
            // Taken after the change but before the save, so it holds what the previous round left
            // on disk.
            auto before = filesOf(dir);
            FailingCalls failing(n);
            FileCalls::install(&failing);
            s.save(app);
            // Taken out before the repeat save, which must run undisturbed, and before `failing`
            // goes out of scope at the end of the round.
            FileCalls::install(nullptr);
            auto cut = filesOf(dir);
            // Fewer than n calls means the failing call was never reached. A save of three calls
            // is cut at n = 1, 2 and 3, then completes at n = 4 with cuts at 3.
            bool completed = failing.calls() < n;
            // The same save again, undisturbed: these are the new bytes.
            s.save(app);
            auto after = filesOf(dir);
            // Compared before the loop below, because before[name] adds an empty entry for a name
            // it lacks and would alter the size.
            EXPECT_EQ(cut.size(), before.size()) << "a file appeared or vanished at step " << n;
            for (const auto& [name, bytes] : cut) {
                EXPECT_TRUE(bytes == before[name] || bytes == after[name]) << name << " torn at step " << n;
                EXPECT_NE(fs::path(name).extension(), ".tmp") << "a temporary file was left at step " << n;
            }
            // Without this, a save that wrote nothing would pass the old-or-new check every time.
            EXPECT_NE(after, before) << "the save after step " << n << " changed nothing";
            if (completed) break;
            ++cuts;
        }
        EXPECT_GT(cuts, 2) << "each save makes at least a write, an fsync and a rename";
    }
    Log::setEcho(true);
}
