// The listening history under a wrong clock, through the real program: old days are those
// more than 400 days before the newest stored day, and a clock set far ahead drops nothing,
// neither in that run nor when the clock is right again.

#include <gtest/gtest.h>

#include <fstream>

#include "command_line/run_command.h"
#include "engine/calendar.h"
#include "engine/files.h"
#include "storage/ListeningHistoryFile.h"
#include "support/test_engine.h"

namespace fs = std::filesystem;

namespace {

int day(const char* text) { return *bk::calendar::DayFromText(text); }

std::vector<int> storedDays(const fs::path& data) {
    bk::Files files(data, data / "cache");
    std::vector<int> out;
    for (const auto& d : bk::ListeningHistoryFile(files).load()) out.push_back(d.day);
    return out;
}

int startAt(const fs::path& data, const std::string& clock) {
    fs::path script = data.parent_path() / "s";
    // Twelve seconds of a story under that clock, then the quit's save.
    std::ofstream(script) << "wait 5\nset DataManager.isIntroOptionActive false\nset DataManager.isLockScreen false\n"
                             "set DataManager.isAutoplayingOn false\ncall MainPanel.ReturnButtonIndex 1\n"
                             "call MainPanel.OnButtonClickGoToStoryPanel\nframes 2\n"
                             "call StoryPanel.OnClickYellowPlayButton\nwait 12\nquit\n";
    return bk::test::runCommand(std::string(BAJKOLIN_BINARY) + " --headless --content " + BAJKOLIN_TEST_PACK +
                                " --data " + data.string() + " --clock " + clock + " --script " + script.string() +
                                " >/dev/null 2>&1")
        .status;
}

}  // namespace

TEST(HistoryClock, OldDaysFollowTheNewestStoredDayAndAClockFarAheadDropsNothing) {
    fs::path root = bk::test::freshTempDir("history-clock");
    fs::path data = root / "data";
    fs::create_directories(data);
    const std::vector<bk::ListeningDay> stored = {
        {0, day("2025-06-01"), 300, {}}, {0, day("2026-12-30"), 600, {{0, 1, 1}}}, {0, day("2027-01-04"), 60, {}}};
    bk::Files::writeFileAtomic(data / "listeningHistory.json", bk::serializeListeningDays(stored));
    // 2025-06-01 is more than 400 days before the newest day: it goes, the rest stays.
    ASSERT_EQ(startAt(data, "2027-01-05T19:00"), 0);
    std::vector<int> afterFirst = storedDays(data);
    EXPECT_EQ(afterFirst, (std::vector<int>{day("2026-12-30"), day("2027-01-04"), day("2027-01-05")}));
    // 500 days ahead: its own listen is kept, nothing of the real days goes.
    ASSERT_EQ(startAt(data, "2028-05-19T19:00"), 0);
    EXPECT_EQ(storedDays(data),
              (std::vector<int>{day("2026-12-30"), day("2027-01-04"), day("2027-01-05"), day("2028-05-19")}));
    // Back on the right clock: the day stored under the wrong one does not make the rest old.
    ASSERT_EQ(startAt(data, "2027-01-06T19:00"), 0);
    EXPECT_EQ(storedDays(data), (std::vector<int>{day("2026-12-30"), day("2027-01-04"), day("2027-01-05"),
                                                  day("2027-01-06"), day("2028-05-19")}));
    fs::remove_all(root);
}
