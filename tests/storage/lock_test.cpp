// One app per data folder, with two real processes: while the first runs, a second start on
// the same folder reads and writes nothing, prints one line and exits with 3.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <thread>

#include "engine/platform.h"
#include "storage/DataFolderLock.h"
#include "support/test_engine.h"

namespace fs = std::filesystem;

namespace {

bool lockedByAnother(const fs::path& data) {
    int fd = ::open((data / bk::DataFolderLock::kFileName).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return busy;
}

std::map<std::string, std::string> filesOf(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) out[e.path().filename().string()] = bk::Files::readFile(e.path()).value_or("?");
    return out;
}

std::string start(const fs::path& data, const std::string& rest) {
    return std::string(BAJKOLIN_BINARY) + " --headless --content " + BAJKOLIN_TEST_PACK + " --data " + data.string() +
           " " + rest;
}

}  // namespace

TEST(OneAppPerDataFolder, ASecondStartOnTheSameFolderTouchesNothingAndExitsWithThree) {
    fs::path data = bk::test::freshTempDir("lock");
    fs::path script = data.parent_path() / (data.filename().string() + ".s");
    std::ofstream(script) << "wait 5\ncall PlayerPrefsManager.SetPoints 9\n";
    // The first reads its commands from a pipe that stays open; its answers go to a file.
    fs::path answers = data.parent_path() / (data.filename().string() + ".out");
    FILE* first = popen(("exec " + start(data, ">" + answers.string() + " 2>/dev/null")).c_str(), "w");
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 200 && !lockedByAnother(data); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(lockedByAnother(data));
    std::fputs("wait 5\ncall PlayerPrefsManager.SetPoints 1\nframes 1\nstate DataManager.storyPoints\n", first);
    std::fflush(first);
    // Its answer to the query says it has done all of that and now waits: the folder is still.
    for (int i = 0; i < 1200 && bk::Files::readFile(answers).value_or("").find('\n') == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_EQ(bk::Files::readFile(answers).value_or("").rfind("error", 0), std::string::npos);
    auto before = filesOf(data);

    FILE* second = popen((start(data, "--script " + script.string() + " 2>&1 >/dev/null")).c_str(), "r");
    std::string said;
    char buf[512];
    while (std::fgets(buf, sizeof buf, second)) said += buf;
    int status = WEXITSTATUS(pclose(second));
    EXPECT_EQ(status, 3);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("another Bajkolin is using the data folder"), std::string::npos) << said;
    EXPECT_EQ(filesOf(data), before) << "the second start changed the folder";

    std::fputs("quit\n", first);
    EXPECT_EQ(WEXITSTATUS(pclose(first)), 0);
    EXPECT_FALSE(lockedByAnother(data));
    // Once the first has ended, a start on the folder runs and finds what the first stored.
    FILE* third = popen((start(data, "2>/dev/null")).c_str(), "w");
    std::fputs("quit\n", third);
    EXPECT_EQ(WEXITSTATUS(pclose(third)), 0);
    EXPECT_NE(bk::Files::readFile(data / "preferences.json").value_or("").find("\"points\": 1"), std::string::npos);
    fs::remove(script);
    fs::remove(answers);
    fs::remove_all(data);
}
