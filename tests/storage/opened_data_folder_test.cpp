// The one way into the data folder: every entry point of the real program (a window, a
// headless run, --import) finishes a change a killed run committed before it clears any
// temporary; a record naming anything but our own temporaries of known stores is void; the
// exit status says whether another app holds the folder or the folder cannot be used.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "command_line/run_command.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "storage/OpenedDataFolder.h"
#include "storage/MultiFileCommit.h"
#include "support/test_engine.h"

namespace fs = std::filesystem;

namespace {

// Mixes in one byte at a time, xor first and multiply after; the unsigned 64-bit product wraps,
// which the hash relies on. Reading the bytes as unsigned char keeps values above 127 from being
// sign-extended into the upper bits. The result is zero-padded hex, so it is 16 digits long even
// for empty input.
std::string sumOf(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ull;  // the record's FNV-1a
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

struct Line {
    std::string temp, target, bytes;
};

// A record as a run killed after its moment of commit leaves it, with the temporaries.
void plantCommit(const fs::path& dir, const std::vector<Line>& lines, bool writeTemporaries = true) {
    // Layout: a header line, one line per file with size, sum, temporary and target split by tabs,
    // then a line "end". The bytes "new" bound for achievementData.txt give 3, the sum of "new",
    // achievementData.txt.4242.tmp and achievementData.txt.
    std::string record = "bajkolin commit 1\n";
    for (const Line& l : lines) {
        record += std::to_string(l.bytes.size()) + "\t" + sumOf(l.bytes) + "\t" + l.temp + "\t" + l.target + "\n";
        if (writeTemporaries) std::ofstream(dir / l.temp) << l.bytes;
    }
    std::ofstream(dir / bk::MultiFileCommit::kRecordName) << record << "end\n";
}

const char* kNewPreferences = "{\"points\": 7}\n";
const char* kNewHistory = "{\"version\": 1, \"days\": []}\n";

// Covers both outcomes of a finished change: preferences.json already exists and has to be
// replaced (points 1 becomes 7), while listeningHistory.json does not exist yet and has to appear.
void plantFinishableCommit(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "preferences.json") << "{\"points\": 1}\n";
    plantCommit(dir, {{"preferences.json.4242.tmp", "preferences.json", kNewPreferences},
                      {"listeningHistory.json.4242.tmp", "listeningHistory.json", kNewHistory}});
    // A leftover under another number, outside the record: it must go, while the two 4242
    // temporaries must first reach their targets.
    std::ofstream(dir / "profilesList.xml.777.tmp") << "stale, named by no record";
}

// Joins the parts unquoted for a shell, so the paths must hold no spaces or shell characters;
// `rest` may carry redirections.
std::string program(const fs::path& data, const std::string& rest) {
    return std::string(BAJKOLIN_BINARY) + " --content " + BAJKOLIN_TEST_PACK + " --data " + data.string() + " " + rest;
}

}  // namespace

// The order shows in the results: were temporaries cleared first, both 4242 files would be lost,
// preferences.json would keep points 1 and listeningHistory.json would not appear.
TEST(DataFolderEntry, EveryEntryPointFinishesAnInterruptedCommitBeforeItClearsTemporaries) {
    fs::path root = bk::test::freshTempDir("entry");
    fs::path script = root / "quit.s";
    std::ofstream(script) << "wait 1\nquit\n";
    std::ofstream(root / "notes.wav") << "not a sound";
    struct Case {
        const char* what;
        std::string args;
        // Put straight in front of the binary's path as a shell assignment, so a value that is not
        // empty has to end in a space.
        std::string env;
    };
    const Case cases[] = {
        {"headless", "--headless --script " + script.string(), ""},
        {"window", "--script " + script.string(), "SDL_VIDEODRIVER=offscreen "},
        {"--import", "--import " + (root / "notes.wav").string(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path data = root / "data";
        // Each case needs its own unfinished commit; without the wipe, listeningHistory.json from
        // the case before would already satisfy its check.
        fs::remove_all(data);
        plantFinishableCommit(data);
        auto run = bk::test::runCommand(c.env + program(data, c.args) + " 2>&1");
        EXPECT_NE(run.out.find("Finished a change of 2 files that an earlier run had committed"), std::string::npos)
            << run.out;
        EXPECT_EQ(bk::Files::readFile(data / "preferences.json").value_or(""), kNewPreferences);
        EXPECT_TRUE(fs::exists(data / "listeningHistory.json"));
        EXPECT_FALSE(fs::exists(data / bk::MultiFileCommit::kRecordName));
        EXPECT_FALSE(fs::exists(data / "profilesList.xml.777.tmp")) << "stale temporaries are still cleared";
        EXPECT_FALSE(fs::exists(data / "preferences.json.4242.tmp"));
    }
    fs::remove_all(root);
}

// Whatever a record names that no change of ours makes, nothing is renamed or deleted.
TEST(DataFolderEntry, ARecordNamingAnythingButOurTemporariesOfKnownStoresIsVoidAndDeletesNothing) {
    struct Case {
        const char* what;
        std::string temp, target;
    };
    // In the first nine rows the names themselves are wrong. The last two have well-formed names
    // and go wrong only by what lies on disk under the temporary's name, which the loop plants.
    const Case cases[] = {
        {"a store as its temporary", "profilesList.xml", "achievementData.txt"},
        {"the lock as its target", "bajkolin.lock.4242.tmp", "bajkolin.lock"},
        {"an unknown target", "notes.txt.4242.tmp", "notes.txt"},
        {"the record itself as target", "commitRecord.txt.4242.tmp", "commitRecord.txt"},
        {"a temporary of another store", "profilesList.xml.4242.tmp", "achievementData.txt"},
        {"no process number", "achievementData.txt.tmp", "achievementData.txt"},
        {"letters for the number", "achievementData.txt.abc.tmp", "achievementData.txt"},
        {"another ending", "achievementData.txt.4242.bak", "achievementData.txt"},
        {"a parent folder", "../achievementData.txt.4242.tmp", "achievementData.txt"},
        {"a folder as temporary", "preferences.json.4242.tmp", "preferences.json"},
        {"a link as temporary", "globalFavoriteList.xml.4242.tmp", "globalFavoriteList.xml"},
    };
    bk::Log::setEcho(false);
    fs::path root = bk::test::freshTempDir("hostile-record");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = root / "data";
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* name : {"profilesList.xml", "achievementData.txt", "bajkolin.lock", "notes.txt"})
            std::ofstream(dir / name) << "precious " << name;
        std::string target = c.what == std::string("a link as temporary") ? "elsewhere" : "";
        // Wrapping one side in std::string compares the text; two const char pointers would
        // compare addresses.
        if (c.what == std::string("a folder as temporary")) fs::create_directories(dir / c.temp);
        if (c.what == std::string("a link as temporary")) fs::create_symlink(dir / "notes.txt", dir / c.temp);
        // A second, good line: a void record must not be half carried out either.
        plantCommit(dir, {{"achievementData.txt.4242.tmp", "achievementData.txt", "new"}});
        std::string record = bk::Files::readFile(dir / bk::MultiFileCommit::kRecordName).value();
        // The bad line goes after the good one and before "end", so the record stays complete in
        // form. Its size and sum are those of the three bytes "bad".
        record.insert(record.find("end\n"), "3\t" + sumOf("bad") + "\t" + c.temp + "\t" + c.target + "\n");
        std::ofstream(dir / bk::MultiFileCommit::kRecordName, std::ios::trunc) << record;
        // Drops the lines logged so far, so that the search below sees only what this recovery
        // says.
        bk::Log::takeRecent();

        bk::MultiFileCommit::recover(dir);
        // A missing file reads as "gone", which differs from every planted text, so a deletion
        // fails the check too. achievementData.txt is also the good line's target: had that line
        // been carried out, it would read "new".
        for (const char* name : {"profilesList.xml", "achievementData.txt", "bajkolin.lock", "notes.txt"})
            EXPECT_EQ(bk::Files::readFile(dir / name).value_or("gone"), std::string("precious ") + name) << name;
        EXPECT_TRUE(fs::exists(dir / "achievementData.txt.4242.tmp")) << "nothing deleted";
        EXPECT_FALSE(fs::exists(dir / bk::MultiFileCommit::kRecordName));
        EXPECT_EQ(bk::Files::readFile(dir / "commitRecord.txt.bad"), record) << "kept aside as it was";
        bool said = false;
        for (const auto& line : bk::Log::takeRecent()) said = said || line.text.find("kept aside as") != std::string::npos;
        EXPECT_TRUE(said);
    }
    bk::Log::setEcho(true);
    fs::remove_all(root);
}

// This process holds one folder while the binary is run against it and against five unusable ones:
// 3 means held by another, 4 means unusable, and the message has to name the cause.
TEST(DataFolderEntry, ExitStatusSaysWhetherAnotherAppHoldsTheFolderOrItCannotBeUsed) {
    fs::path root = bk::test::freshTempDir("status");
    fs::create_directories(root / "readonly");
    fs::create_directories(root / "linked");
    // The link's end does not exist, so opening the lock through it with creation allowed would
    // make `elsewhere`; its absence is checked after the loop.
    fs::create_symlink(root / "elsewhere", root / "linked" / "bajkolin.lock");
    std::ofstream(root / "afile") << "x";
    fs::path held = root / "held";
    // Has to outlive the loop, since it is what keeps the first case's folder taken.
    bk::OpenedDataFolder first(held);
    ASSERT_TRUE(first.ready());
    ::chmod((root / "readonly").c_str(), 0500);
    struct Case {
        const char* what;
        fs::path data;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"another app holds it", held, 3, "another Bajkolin is using the data folder"},
        {"a folder it may not write", root / "readonly", 4, "Permission denied"},
        {"a folder it may not make", root / "readonly" / "sub", 4, "cannot make the data folder"},
        {"a file in the folder's place", root / "afile", 4, "Not a directory"},
        {"a folder below a file", root / "afile" / "sub", 4, "Not a directory"},
        {"a linked lock", root / "linked", 4, "is a symbolic link, not the lock file"},
    };
    bool root_user = ::geteuid() == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (root_user && c.data.string().find("readonly") != std::string::npos) continue;  // root writes anywhere
        auto run = bk::test::runCommand(program(c.data, "--headless 2>&1 </dev/null"));
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
        // One line feed in the merged output: the run gives its reason as a single line and prints
        // no other.
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    }
    EXPECT_FALSE(fs::exists(root / "elsewhere")) << "the link was not followed";
    ::chmod((root / "readonly").c_str(), 0700);
    fs::remove_all(root);
}

TEST(DataFolderEntry, NewFoldersAreTheOwnersOnlyAndExistingOnesKeepTheirMode) {
    fs::path root = bk::test::freshTempDir("modes");
    fs::create_directories(root / "shared");
    ::chmod((root / "shared").c_str(), 0755);
    // Masks off the file type and keeps the permission and special bits. `st` starts zeroed, so a
    // failed stat gives 0, which cannot pass for 0700 or 0755.
    auto modeOf = [](const fs::path& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    };
    ::umask(022);
    {
        // Two levels are missing here, `a` and `bajkolin`, and both have to come out 0700; under
        // the umask 022 set above, a plain mkdir with 0777 would leave 0755.
        bk::OpenedDataFolder folder(root / "shared" / "a" / "bajkolin");
        ASSERT_TRUE(folder.ready());
        bk::Files files(folder.path(), root / "cache" / "bajkolin");
    }
    EXPECT_EQ(modeOf(root / "shared"), 0755u);
    EXPECT_EQ(modeOf(root / "shared" / "a"), 0700u);
    EXPECT_EQ(modeOf(root / "shared" / "a" / "bajkolin"), 0700u);
    EXPECT_EQ(modeOf(root / "cache" / "bajkolin"), 0700u);
    EXPECT_EQ(modeOf(root / "shared" / "a" / "bajkolin" / "bajkolin.lock") & 077, 0u);
    fs::remove_all(root);
}
