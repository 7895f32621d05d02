// The whole app over the test pack: a bad achievement file at start, a claim through the
// driver, and the claim surviving a restart.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "achievement_rig.h"

namespace fs = std::filesystem;

namespace {

// Runs the real program headless and compares the lines it prints, so that loading, claiming and
// storing are exercised across two processes. runApp writes the commands to a script file beside
// the data directory, starts the binary through the shell and splits its standard output into
// lines. Both runs of the test get the same data directory, so the second one sees what the first
// one stored. The parent of that directory must exist before the call, since the script goes
// there.
std::vector<std::string> runApp(const fs::path& data, const std::string& script) {
    fs::path file = data.parent_path() / "script.txt";
    std::ofstream(file) << script;
    std::string cmd = std::string(BAJKOLIN_BINARY) + " --headless --content " + BAJKOLIN_TEST_PACK + " --data " +
                      data.string() + " --script " + file.string() + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    pclose(p);
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The test pack uses the app's achievement list; entry 3 is UnlockWith10Drop at 10 drops.
constexpr const char* kClaimScript =
    "state AchievementManager.AchivementData.latestAchivementUnlocked\n"
    "set DataManager.storyPoints 12\n"
    "call AchievementManager.CheckForSolvedAchievements\n"
    "state DataManager.achivements.3.isAchieved\n"
    "call AchievementManager.ActivateAchivement DataManager.achivements.3\n"
    "state DataManager.storyPoints\n"
    "state Platform.prefs.points\n"
    "state AchievementManager.AchivementData.unlockWith10DropsUnlocked\n";

}  // namespace

TEST(AchievementsInTheApp, BadFileAsideThenClaimThenRestart) {
    fs::path dir = bk::test::freshTempDir("ach-app");
    fs::path data = dir / "data";
    fs::create_directories(data);
    std::ofstream(data / "achievementData.txt") << R"({"unlockWith10DropsUnlocked":tr)";

    std::vector<std::string> out = runApp(data, kClaimScript);
    // Five of the eight commands read state and give the five lines: 27 while nothing is claimed,
    // true for entry 3 at 12 drops, then 12 - 10 = 2 in the counter and in the stored key, and the
    // claimed flag.
    EXPECT_EQ(out, (std::vector<std::string>{"27", "true", "2", "2", "true"}));
    EXPECT_EQ(bk::Files::readFile(data / "achievementData.txt.bad"), R"({"unlockWith10DropsUnlocked":tr)");
    auto stored = bk::Files::readFile(data / "achievementData.txt");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(bk::parseAchievementText(*stored).data.unlockWith10DropsUnlocked);

    // This script neither evaluates nor claims, so the flag, the number 29 for UnlockWith10Drop
    // and the 2 drops must come from storage.
    out = runApp(data,
                 "state DataManager.achivements.3.isUnlocked\n"
                 "state AchievementManager.AchivementData.latestAchivementUnlocked\n"
                 "state DataManager.storyPoints\n");
    EXPECT_EQ(out, (std::vector<std::string>{"true", "29", "2"}));
    fs::remove_all(dir);
}
