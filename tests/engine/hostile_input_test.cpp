// Outside input at the engine's edges: limits of the readers, the file layer's moves and
// temporaries, links, log lines, driver numbers and the content folder.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

#include "app/DeploymentSettings.h"
#include "app/content_folder.h"
#include "app/driver_words.h"
#include "engine/bounded_input.h"
#include "engine/file_calls.h"
#include "engine/scene/layout_loader.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "model/DataManager.h"
#include "support/app_fixture.h"
#include "support/test_engine.h"

using namespace bk;
namespace fs = std::filesystem;

namespace {

// With n = 100,000 the nested objects below come to 600,001 bytes, under the 2 MiB of the size
// case, so the depth is what gets them refused.
std::string repeat(std::string_view s, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

// Searches the lines that takeRecent() hands over. Tests call takeRecent() by itself first where
// older lines would confuse the result.
bool logged(const std::string& part) {
    bool found = false;
    for (const auto& l : Log::takeRecent()) found = found || l.text.find(part) != std::string::npos;
    return found;
}

}  // namespace

TEST(BoundedInput, JsonPastItsLimitsOrWithNumbersThatDoNotFitIsRefusedNotThrown) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Each text has to fail for its own reason. 1e400 is beyond a double, so parsing itself fails;
    // 1e300 fits a double but not a float, whose largest value is about 3.4e38, and needs a
    // separate range check.
    const Case cases[] = {
        {"100,000 levels of objects", repeat("{\"a\":", 100000) + "1" + repeat("}", 100000), "nested deeper"},
        {"100,000 levels of arrays", repeat("[", 100000) + repeat("]", 100000), "nested deeper"},
        {"65 levels", repeat("[", 65) + repeat("]", 65), "nested deeper"},
        {"1e400", "{\"x\":1e400}", "not valid JSON"},
        {"a real past float range", "{\"x\":1e300}", "out of range"},
        {"larger than the limit", "\"" + std::string(2u << 20, 'a') + "\"", "larger than"},
        {"not JSON", "{\"a\":", "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseJsonWithin(c.text, kSettingsLimits, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    // The other side of the 65-level case: 64 levels are the deepest that pass.
    EXPECT_TRUE(parseJsonWithin(repeat("[", 64) + repeat("]", 64), kSettingsLimits, error)) << error;
    // The text is 18 bytes long with one real level, within limits of 100 bytes and 2 levels.
    // Counting the eight brackets in the string, or ending the string at the escaped quote, would
    // get it wrong.
    EXPECT_TRUE(parseJsonWithin("{\"s\":\"[[[[{{{{\\\"\"}", {100, 2}, error)) << "brackets in strings do not count";
}

TEST(BoundedInput, SettingsAndLayoutsWithHostileNumbersOrDepthAreReportedAndTheAppGoesOn) {
    auto dir = test::freshTempDir("hostile-settings");
    Files::writeFileAtomic(dir / "pack.json", "{\"mailAddress\":\"a@example.com\",\"packageIdentifier\":\"hr.bk\"}");
    // One file fails on a number and the other on depth; both must leave the pack's value in place
    // and a line in the log.
    for (const std::string& user : {std::string("{\"mailAddress\":1e400}"), repeat("{\"a\":", 100000) + "1" + repeat("}", 100000)}) {
        Files::writeFileAtomic(dir / "user.json", user);
        Json s = loadDeploymentSettings(dir / "pack.json", dir / "user.json");
        EXPECT_EQ(s["mailAddress"], "a@example.com") << "the pack's settings stay";
        EXPECT_TRUE(logged("is unusable"));
    }
    test::TestEngine t;
    LayoutLoader loader(t.dir);
    EXPECT_EQ(loader.loadFromText(t.engine, "Main", "{\"root\":{\"rect\":{\"x\":1e400}}}", "Main.json"), nullptr);
    EXPECT_EQ(loader.loadFromText(t.engine, "Main", repeat("[", 100000) + repeat("]", 100000), "Main.json"), nullptr);
    ASSERT_FALSE(loader.problems().empty());
    // The first load failed on its number, yet the first problem listed must be about depth, so it
    // has to come from the second load.
    EXPECT_NE(loader.problems()[0].find("nested deeper"), std::string::npos);
    fs::remove_all(dir);
}

TEST(FilesInPlace, ADirectoryIsMovedAsideAndAFailedMoveKeepsTheFileAndItsStoreUnsaved) {
    test::TestEngine t;
    Files& files = t.platform.files;
    // The store's name is taken by a folder that is not empty, so the move has to carry its
    // contents along, as the check for "inside" under the .bad name shows.
    fs::create_directories(files.pathOf("profilesList.xml") / "inside");
    EXPECT_TRUE(files.exists("/profilesList.xml")) << "a directory counts as something in the place";
    EXPECT_FALSE(files.read("/profilesList.xml"));
    EXPECT_TRUE(files.moveAside("/profilesList.xml"));
    EXPECT_TRUE(fs::is_directory(files.pathOf("profilesList.xml.bad") / "inside"));
    // With the folder out of the way the name is free again, and saving this store works.
    EXPECT_TRUE(files.write("/profilesList.xml", "new"));

    // NAME.bad is a directory: the move fails, the bytes stay, and no save of that store runs.
    Files::writeFileAtomic(files.pathOf("globalFavoriteList.xml"), "unreadable bytes");
    // A file cannot be renamed over a directory, whoever runs the test. Taking away permissions
    // instead would not stop root.
    fs::create_directories(files.pathOf("globalFavoriteList.xml.bad") / "x");
    // Drops the lines of the first move, so the checks below see only those of the second.
    Log::takeRecent();
    EXPECT_FALSE(files.moveAside("/globalFavoriteList.xml"));
    EXPECT_TRUE(logged("it is left as it is and not saved in this run"));
    EXPECT_FALSE(logged("kept aside"));
    // The refusal outlasts the failed move: a later save would otherwise destroy the only copy of
    // the unreadable bytes.
    EXPECT_FALSE(files.write("/globalFavoriteList.xml", "favourites"));
    EXPECT_EQ(Files::readFile(files.pathOf("globalFavoriteList.xml")), "unreadable bytes");
}

TEST(FilesInPlace, TemporariesAreNeverWrittenThroughAndStaleOnesAreCleared) {
    auto dir = test::freshTempDir("tmp");
    fs::path target = dir / "victim.txt";
    Files::writeFileAtomic(target, "precious");
    // The link sits at the very path writeFileAtomic uses for its temporary. Opening it as it
    // stands would follow it and overwrite victim.txt; the write must succeed and still leave that
    // file alone.
    fs::create_symlink(target, Files::temporaryPathFor(dir / "preferences.json"));  // planted
    ASSERT_TRUE(Files::writeFileAtomic(dir / "preferences.json", "{}"));
    EXPECT_EQ(Files::readFile(target), "precious");
    EXPECT_EQ(Files::readFile(dir / "preferences.json"), "{}");

    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "classicStoriesXml.xml.tmp") << "half a file";
    fs::create_symlink(target, dir / "data" / "profilesList.xml.tmp");
    // Constructing Files clears leftover .tmp entries from the data folder. For a link only the
    // link may go, which is why its target is read again below.
    Files files(dir / "data", dir / "cache");
    EXPECT_FALSE(fs::exists(dir / "data" / "classicStoriesXml.xml.tmp"));
    // is_symlink looks at the link itself, whereas exists would follow it.
    EXPECT_FALSE(fs::is_symlink(dir / "data" / "profilesList.xml.tmp"));
    EXPECT_EQ(Files::readFile(target), "precious");
    fs::remove_all(dir);
}

TEST(FilesInPlace, TheFolderIsFlushedAfterTheRename) {
    // Notes each call and passes it on to the real one, so the file is truly written while the
    // order is recorded.
    struct Recorder final : FileCalls {
        std::vector<std::string> steps;
        int fsync(int fd) override {
            // Files and folders are flushed through the same call, so the descriptor's type tells
            // them apart.
            struct stat st {};
            ::fstat(fd, &st);
            steps.push_back(S_ISDIR(st.st_mode) ? "fsync folder" : "fsync file");
            return FileCalls::fsync(fd);
        }
        int rename(const char* a, const char* b) override {
            steps.push_back("rename");
            return FileCalls::rename(a, b);
        }
    } recorder;
    auto dir = test::freshTempDir("fsync");
    FileCalls::install(&recorder);
    bool ok = Files::writeFileAtomic(dir / "a.xml", "bytes");
    // The hook is global and points to a local object, so it is taken out again before the result
    // is checked.
    FileCalls::install(nullptr);
    EXPECT_TRUE(ok);
    // Flushing the file first keeps the new name from pointing at bytes not yet on disk; flushing
    // the folder last makes the rename itself durable.
    EXPECT_EQ(recorder.steps, (std::vector<std::string>{"fsync file", "rename", "fsync folder"}));
    fs::remove_all(dir);
}

TEST(Links, OnlyWebAndMailLinksAreOpenedAndLoggedTextStaysOnOneLine) {
    Services s;
    // Besides other schemes, these cover text that could pass for a command's option, links
    // without a host or with a user name, and mail links with more than a subject. In the last one
    // %0A decodes to a line break, after which "bcc:" would read as a header of its own.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "JavaScript:x", "ftp://x", "--help", "", "no-scheme",
                                "http://x.hr/\n--help", "https://x.hr/a b", "https://x.hr/\x7f", "https:///path", "http:x.hr",
                                "https://user@x.hr/", "https://x.hr/č", "mailto:x@y.hr?attach=/etc/passwd",
                                "mailto:x@y.hr?subject=a&cc=z@w.hr", "mailto:?subject=x", "mailto:a@b.hr,c@d.hr",
                                "mailto:x@y.hr%0Abcc:z@w.hr"}) {
        s.openLink(refused);
        EXPECT_TRUE(logged("Not opening a link")) << refused;
    }
    EXPECT_TRUE(s.links().empty());
    // The scheme is matched without regard to case, so "HTTP:" opens just as "JavaScript:" above
    // is refused.
    for (const char* opened : {"https://example.com/a", "HTTP://example.com", "mailto:a@example.com?subject=x"}) s.openLink(opened);
    EXPECT_EQ(s.links().size(), 3u);
    Log::takeRecent();
    // Written raw, the line break would start what looks like a separate log entry, and the escape
    // sequence would clear a terminal. Both must appear as visible text in a single line.
    s.openLink("https://example.com/a\nE forged line\r\x1b[2J");
    auto lines = Log::takeRecent();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Not opening a link (a space, a control character or a byte outside ASCII): "
                             "https://example.com/a\\nE forged line\\r\\x1b[2J");
}

TEST(DriverNumbers, OutOfRangeValuesAreErrorsNeverWrappedOrEndless) {
    test::AppFixture app;
    struct Case {
        const char* command;
        const char* error;
    };
    // Several values sit just past a limit: 86400.5 seconds, and 2147483648 and -2147483649 at the
    // two ends of 32 bits. Cut down to 32 bits, 99999999999 would become 1215752191, a believable
    // number of points.
    const Case cases[] = {
        {"wait 1e308", "at most 86400"},
        {"wait 86400.5", "at most 86400"},
        {"frames 2147483648", "at most 10000000"},
        {"frames 1e19", "at most 10000000"},
        {"frames -1", "whole number"},
        {"set DataManager.storyPoints 99999999999", "out of range"},
        {"set DataManager.storyPoints -2147483649", "out of range"},
        {"set DataManager.storyPoints 1e300", "out of range"},
        {"set DataManager.storyPoints 123456789012345678901234567890", "out of range"},
        {"call PlayerPrefsManager.SetPoints 99999999999", "out of range"},
        {"touch down 1e308 0 0", "touch wants"},
        {"touch down 0 1e308 0", "touch"},
    };
    // A known value, so the read after the loop shows that none of the refused commands changed
    // it.
    app.run("set DataManager.storyPoints 5");
    for (const Case& c : cases) {
        std::string out = app.run(c.command);
        // rfind with position 0 tests only the start of the text.
        EXPECT_EQ(out.rfind("error: ", 0), 0u) << c.command << " printed " << out;
        EXPECT_NE(out.find(c.error), std::string::npos) << c.command << " printed " << out;
    }
    EXPECT_EQ(app.run("state DataManager.storyPoints"), "5");
    EXPECT_EQ(app.run("call PlayerPrefsManager.GetPoints"), "0");
    // The largest 32-bit value is still accepted, so the limit is not one too low.
    EXPECT_EQ(app.run("set DataManager.storyPoints 2147483647"), "");
    EXPECT_EQ(app.run("state DataManager.storyPoints"), "2147483647");
    EXPECT_EQ(app.run("frames 2"), "");
    // The count is exactly 2, so none of the refused wait and frames commands ran even a single
    // frame.
    EXPECT_EQ(app.run("state Platform.frame"), "2");
}

TEST(DriverNumbers, LiteralsKeepTheirKind) {
    EXPECT_EQ(driverwords::literal("12"), Json(12));
    EXPECT_EQ(driverwords::literal("+12"), Json(12));
    EXPECT_EQ(driverwords::literal("-3"), Json(-3));
    EXPECT_TRUE(driverwords::literal("1.5")->is_number_float());
    // Past 64 bits a whole number becomes a float instead of wrapping. A text with no finite
    // value, such as 1e400 or nan, gives no literal at all.
    EXPECT_TRUE(driverwords::literal("99999999999999999999")->is_number_float());
    EXPECT_FALSE(driverwords::literal("1e400"));
    EXPECT_FALSE(driverwords::literal("nan"));
    EXPECT_EQ(driverwords::literal("\"a b\""), Json("a b"));
}

TEST(Preferences, AStoredValuePastThirtyTwoBitsIsIgnoredWithAnErrorAndKeptAside) {
    auto dir = test::freshTempDir("prefs");
    // The first number is one below the 32-bit minimum. The last is 2 to the power of 32, which
    // would wrap to 0 and read as a plausible "not rated".
    std::string bytes = "{\"points\":-2147483649,\"isAutoplayOn\":0,\"isRated\":4294967296}";
    Files::writeFileAtomic(dir / "preferences.json", bytes);
    PreferenceStore store(dir / "preferences.json");
    EXPECT_FALSE(store.hasKey("points"));
    EXPECT_FALSE(store.hasKey("isRated"));
    // The default passed is 1, so a 0 proves that the good value beside the two bad ones was read
    // from the file.
    EXPECT_EQ(store.getInt("isAutoplayOn", 1), 0);
    EXPECT_TRUE(logged("Preference points is not a 32-bit whole number"));
    // A save writes the store without the ignored values, so by then the original bytes must exist
    // under the .bad name.
    store.setInt("points", 3);
    EXPECT_EQ(Files::readFile(dir / "preferences.json.bad"), bytes);
    fs::remove_all(dir);
}

TEST(ContentFolder, MissingOrUnreadableGivesOneErrorLineAndStatusTwo) {
    auto dir = test::freshTempDir("content");
    Files::writeFileAtomic(dir / "a-file", "");
    EXPECT_NE(contentFolderProblem(dir / "missing")->find("does not exist"), std::string::npos);
    EXPECT_NE(contentFolderProblem(dir / "a-file")->find("is not a folder"), std::string::npos);
    // A usable pack gives no problem, so the check does not simply refuse everything.
    EXPECT_FALSE(contentFolderProblem(BAJKOLIN_TEST_PACK));
    for (const fs::path& pack : {dir / "missing", dir / "a-file"}) {
        // Error output is merged in, so the line count covers all the program prints, and input
        // comes from /dev/null so that it cannot wait for any.
        std::string cmd = std::string(BAJKOLIN_BINARY) + " --headless --content " + pack.string() + " --data " +
                          (dir / "data").string() + " </dev/null 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        std::string out;
        std::array<char, 4096> buf;
        while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
        // pclose returns a wait status, from which WEXITSTATUS takes the exit code.
        int status = pclose(p);
        EXPECT_EQ(WEXITSTATUS(status), 2) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        EXPECT_NE(out.find(pack.string()), std::string::npos) << out;
    }
    if (::geteuid() != 0) {  // permissions do not bind root
        fs::create_directories(dir / "locked");
        fs::permissions(dir / "locked", fs::perms::none);
        EXPECT_NE(contentFolderProblem(dir / "locked")->find("cannot be read"), std::string::npos);
        // Without its permissions back the folder could not be listed, and remove_all would fail
        // on it.
        fs::permissions(dir / "locked", fs::perms::owner_all);
    }
    fs::remove_all(dir);
}
