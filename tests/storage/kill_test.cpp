// The real program killed at each file step of an operation that spans stores (SIGKILL just
// before its Nth write, fsync or rename, N = 1, 2, ... until it runs through), then started
// again: the stores are exactly as before the operation or exactly as after it.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <sstream>
#include <sys/wait.h>

#include "support/case_name.h"
#include "engine/platform.h"
#include "storage/MultiFileCommit.h"
#include "storage/store_texts.h"
#include "support/test_engine.h"

namespace fs = std::filesystem;

namespace {

using Snapshot = std::map<std::string, std::string>;

// What the stores hold that a start reads back: titles are written with the records but never
// read (the next save writes them anew from the catalogue and the profiles), so they are left out.
Snapshot storesOf(const fs::path& dir) {
    Snapshot out;
    for (auto& e : fs::directory_iterator(dir)) {
        if (!e.is_regular_file() || e.path().filename() == "bajkolin.lock") continue;
        std::istringstream lines(bk::Files::readFile(e.path()).value_or("<unreadable>"));
        std::string kept;
        for (std::string line; std::getline(lines, line);)
            if (line.find("<StoryTrackName>") == std::string::npos) kept += line + "\n";
        out[e.path().filename().string()] = kept;
    }
    return out;
}

// The exit status, or 128 + the signal that ended it.
int runBinary(const fs::path& data, const std::string& script, int killAt) {
    fs::path file = data.parent_path() / (data.filename().string() + ".script");
    std::ofstream(file) << script;
    std::string cmd = (killAt > 0 ? "BAJKOLIN_KILL_AT_FILE_CALL=" + std::to_string(killAt) + " " : std::string()) +
                      "exec " + BAJKOLIN_BINARY + " --headless --content " + BAJKOLIN_TEST_PACK + " --data " +
                      data.string() + " --script " + file.string() + " >/dev/null 2>&1";
    int status = std::system(("sh -c '" + cmd + "'").c_str());
    fs::remove(file);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    int code = WEXITSTATUS(status);
    return code;
}

void copyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

constexpr const char* kPrelude = "wait 5\nset DataManager.isIntroOptionActive false\nset DataManager.isLockScreen false\n";

struct Operation {
    const char* what;
    const char* script;  // after the prelude
};

// The operation's name names the test case in ctest's list.
void PrintTo(const Operation& op, std::ostream* out) { *out << op.what; }

const Operation kOperations[] = {
    {"a listen with its drop and counter",
     // Without autoplay: the next story's minutes would be a second change, saved at the quit.
     "set DataManager.isAutoplayingOn false\n"
     "call MainPanel.ReturnButtonIndex 1\ncall MainPanel.OnButtonClickGoToStoryPanel\nframes 2\n"
     "call StoryPanel.OnClickYellowPlayButton\nwait 12\n"},
    {"achievement claim with drops", "call AchievementManager.ActivateAchivement DataManager.achivements.3\n"},
    {"share reward", "call MainPanel.ProcessShare\n"},
    {"a heart given in a list",
     "set DataManager.selectedStoryType 0\nset DataManager.selectedStoryId 2\ncall MainPanel.OnClickSetStoryFavorited\n"},
    {"making a profile active",
     "tap MainPanel.settingsButton\nframes 1\nset ProfilePanel.buttonIndexOnCLick 1\n"
     "call ProfilePanel.OnClickSetActiveProfileIndex\n"},
    {"profile delete",
     "tap MainPanel.settingsButton\nframes 1\nset ProfilePanel.buttonIndexOnCLick 1\n"
     "call ProfilePanel.OnClickOpenEditProfilePanel\nframes 1\ncall NewProfilePanel.OnClickDeleteProfile\n"},
    {"profile confirm",
     "tap MainPanel.settingsButton\nframes 1\nset ProfilePanel.buttonIndexOnCLick 2\n"
     "call ProfilePanel.OnClickOpenEditProfilePanel\nframes 1\ntap NewProfilePanel.entityRows[0]/Button\n"
     "tap NewProfilePanel.childrenObjectsInSv[400]\ncall NewProfilePanel.OnClickCreateProfileAudioData\n"},
};

bool makeBase(const fs::path& base) {
    fs::create_directories(base);
    std::ofstream(base / "profilesList.xml") << bk::test::threeChildrenProfiles();
    std::ofstream(base / "globalFavoriteList.xml") << bk::test::favouritesOfThreeChildren();
    std::ofstream(base / "preferences.json") << "{\"activeProfileIndex\": 2, \"points\": 30}\n";
    return runBinary(base, std::string(kPrelude) +
                               "call MainPanel.ReturnButtonIndex 1\ncall MainPanel.OnButtonClickGoToStoryPanel\n"
                               "frames 2\ntap StoryPanel.backButton\nframes 2\ntap MainPanel.settingsButton\nframes 2\n",
                     0) == 0 &&
           runBinary(base, kPrelude, 0) == 0;  // whatever a start still settles
}

}  // namespace

// One case per operation, so that ctest runs the operations side by side; each makes its own
// baseline in its own folder.
class KillTest : public ::testing::TestWithParam<Operation> {};

TEST_P(KillTest, TheProgramKilledAtAnyFileStepRestartsAllOldOrAllNew) {
    const Operation& op = GetParam();
    fs::path root = bk::test::freshTempDir("kill");
    fs::path base = root / "base";
    // Three children, a personalised favourite each, the third active, drops to spend; the
    // listened story opened once, so that opening it again changes nothing.
    ASSERT_TRUE(makeBase(base));
    const Snapshot before = storesOf(base);

    std::string script = std::string(kPrelude) + op.script;
    fs::path whole = root / "whole";
    copyFolder(base, whole);
    ASSERT_EQ(runBinary(whole, script, 0), 0) << "the operation itself fails";
    const Snapshot after = storesOf(whole);
    int changed = 0;
    for (const auto& [name, bytes] : after) changed += !before.count(name) || before.at(name) != bytes;
    // Titles left out, making a profile active or editing one changes one store that is
    // read back; the in-process cut test sees all of their files.
    EXPECT_GE(changed, 1) << "the operation changed nothing";

    // Killed at step N, then started again; several N at once.
    auto killedAt = [&](int n) {
        fs::path d = root / ("k" + std::to_string(n));
        copyFolder(base, d);
        int status = runBinary(d, script, n);
        if (status != 128 + SIGKILL) return std::pair<int, int>(0, 0);  // ran through
        // The next start: its first step, before anything is read (the rest of a start
        // reads and rewrites nothing here, as the baseline's second run shows).
        bk::MultiFileCommit::recover(d);
        bk::Files::clearStaleTemporaries(d);
        Snapshot now = storesOf(d);
        fs::remove_all(d);
        bool mixedState = !(now == before || now == after);
        if (mixedState && std::getenv("KILL_TEST_VERBOSE")) {
            for (const auto& [name, bytes] : now)
                if (!before.count(name) || before.at(name) != bytes)
                    std::cerr << "step " << n << ": " << name << (after.count(name) && after.at(name) == bytes ? " new" : " other") << "\n";
            for (const auto& [name, bytes] : before)
                if (!now.count(name)) std::cerr << "step " << n << ": " << name << " missing\n";
        }
        return std::pair<int, int>(1, mixedState ? 1 : 0);
    };
    int kills = 0, mixed = 0;
    bool through = false;
    for (int n = 1; !through && n < 200; n += 6) {
        std::vector<std::future<std::pair<int, int>>> runs;
        for (int k = n; k < n + 6; ++k) runs.push_back(std::async(std::launch::async, killedAt, k));
        for (auto& r : runs) {
            auto [killed, wasMixed] = r.get();
            if (!killed) through = true;
            kills += killed;
            mixed += wasMixed;
        }
    }
    EXPECT_TRUE(through);
    EXPECT_EQ(mixed, 0);
    EXPECT_GE(kills, 3 * changed) << "each file makes at least a write, an fsync and a rename";
    std::cout << "[ figures  ] " << op.what << ": " << changed << " files, " << kills << " kills, " << mixed
              << " mixed\n";
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, KillTest, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& info) { return bk::test::caseName(info.param.what); });

// A run killed with its commit record in place, then an --import before the next start: the
// import opens the folder the one way, so the commit is finished before any temporary goes.
TEST(KillTest, AnImportAfterAKilledCommitKeepsTheWholeCommit) {
    fs::path root = bk::test::freshTempDir("kill-import");
    fs::path base = root / "base";
    ASSERT_TRUE(makeBase(base));
    fs::path tone = root / "tone.wav";
    ASSERT_EQ(std::system(("sox -n -r 16000 -c 1 " + tone.string() + " synth 1.5 sine 440 2>/dev/null").c_str()), 0);
    const std::string script = std::string(kPrelude) + kOperations[1].script;  // a claim: achievements and drops
    const Snapshot before = storesOf(base);
    fs::path whole = root / "whole";
    copyFolder(base, whole);
    ASSERT_EQ(runBinary(whole, script, 0), 0);
    const Snapshot after = storesOf(whole);
    ASSERT_NE(before, after);

    struct Outcome {
        bool killed = false, withRecord = false, dropped = false, mixed = false;
    };
    auto killedAt = [&](int n) {
        Outcome o;
        fs::path d = root / ("k" + std::to_string(n));
        copyFolder(base, d);
        o.killed = runBinary(d, script, n) == 128 + SIGKILL;
        o.withRecord = fs::exists(d / bk::MultiFileCommit::kRecordName);
        std::string import = std::string(BAJKOLIN_BINARY) + " --data " + d.string() + " --content " +
                             BAJKOLIN_TEST_PACK + " --import " + tone.string() + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(import.c_str()), 0) << "step " << n;
        bk::MultiFileCommit::recover(d);  // the next start
        bk::Files::clearStaleTemporaries(d);
        Snapshot now = storesOf(d);
        fs::remove_all(d);
        o.dropped = o.withRecord && now != after;
        o.mixed = now != before && now != after;
        return o;
    };
    int kills = 0, withRecord = 0, dropped = 0, mixed = 0;
    bool through = false;
    for (int n = 1; !through && n < 200; n += 6) {
        std::vector<std::future<Outcome>> runs;
        for (int k = n; k < n + 6; ++k) runs.push_back(std::async(std::launch::async, killedAt, k));
        for (auto& r : runs) {
            Outcome o = r.get();
            through = through || !o.killed;
            kills += o.killed;
            withRecord += o.killed && o.withRecord;
            dropped += o.dropped;
            mixed += o.mixed;
        }
    }
    EXPECT_TRUE(through);
    EXPECT_GT(withRecord, 0) << "no kill fell between the record and its removal";
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(mixed, 0);
    std::cout << "[ figures  ] kill, --import, start: " << kills << " kills, " << withRecord << " with the record in place, "
              << dropped << " dropped, " << mixed << " mixed\n";
    fs::remove_all(root);
}
