/*
 * Tests the text command driver and the command line, partly through the built program and partly
 * inside the test process. Script runs write the commands to a file, start the program headless on
 * a folder that holds only layouts, and judge its standard output and exit status. The in-process
 * test hands single lines to a Driver over one App and compares the exact replies. The options
 * test calls the parser alone, without starting an app.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/app.h"
#include "app/driver.h"
#include "support/test_engine.h"

using namespace bk;
namespace fs = std::filesystem;

namespace {

// A pack with just the layouts of the source tree.
fs::path layoutsOnlyPack(const fs::path& dir) {
    fs::path pack = dir / "pack";
    fs::create_directories(pack);
    fs::copy(fs::path(BAJKOLIN_SOURCE_DIR) / "content" / "layouts", pack / "layouts",
             fs::copy_options::recursive);
    return pack;
}

struct RunResult {
    std::string out;
    int status;
};

// Reads the pipe until fread returns 0 and only then calls pclose, which waits for the command to
// end; closing earlier could cut off a program that is still writing. An output of 5000 bytes
// arrives as 4096, then 904, then 0. Error output is included only if the command redirects it.
RunResult runCommand(const std::string& cmd) {
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    int status = pclose(p);
    return {out, WEXITSTATUS(status)};
}

RunResult runBinaryOn(const std::string& script, const std::string& screen) {
    auto dir = test::freshTempDir("driver");
    fs::path pack = layoutsOnlyPack(dir);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the program opens it.
    std::ofstream(dir / "s.txt") << script;
    RunResult r = runCommand(std::string(BAJKOLIN_BINARY) + " --headless --content " + pack.string() + " --data " +
                             (dir / "data").string() + " --screen " + screen + " --script " +
                             (dir / "s.txt").string() + " 2>/dev/null");
    // The command has ended by now, so nothing still uses the pack, the data folder or the script.
    fs::remove_all(dir);
    return r;
}

RunResult runBinary(const std::string& script) { return runBinaryOn(script, "1080x1920@420"); }

}  // namespace

// `element` tells where an element is after layout, in the units `touch` takes: the canvas
// follows the screen's shape, and a hidden element has no place.
TEST(DriverBinary, ElementReportsItsLaidOutRect) {
    struct Case {
        const char* screen;
        const char* rect;
    } cases[] = {{"1080x1920@420", "[0.0,0.0,1080.0,1920.0]"}, {"1280x800@160", "[0.0,0.0,3072.0,1920.0]"}};
    // The canvas keeps a height of 1920 here and takes its width from the screen's shape: 1280 /
    // 800 * 1920 = 3072. The 1080x1920 screen maps to itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // One reply line comes back per command, in script order, so the first line belongs to the
        // panel shown at the start and the second to the hidden one.
        RunResult r = runBinaryOn("element IntroPanel\nelement MainPanel\n", c.screen);
        std::istringstream lines(r.out);
        std::string shown, hidden;
        std::getline(lines, shown);
        std::getline(lines, hidden);
        EXPECT_NE(shown.find(std::string("\"rect\":") + c.rect), std::string::npos) << shown;
        EXPECT_NE(hidden.find("\"visible\":false"), std::string::npos) << hidden;
        EXPECT_NE(hidden.find("\"rect\":null"), std::string::npos) << hidden;
        EXPECT_EQ(r.status, 0);
    }
}

TEST(DriverBinary, ClockQueriesAndExitStatus) {
    // Four commands give three lines because wait prints nothing. At 30 frames a second, waiting
    // one second runs 30 frames, which is why the time reads 1.0 and the frame count 30.
    RunResult r = runBinary("state Platform.frameRate\nwait 1\nstate Platform.time\nstate Platform.frame\n");
    EXPECT_EQ(r.out, "30\n1.0\n30\n");
    EXPECT_EQ(r.status, 0);
}

TEST(DriverBinary, UnknownCommandPrintsOneErrorLineAndFails) {
    RunResult r = runBinary("# a comment\n\nfrobnicate 3\nstate Platform.frameRate\n");
    std::istringstream lines(r.out);
    std::string first, second, extra;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_FALSE(std::getline(lines, extra));
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the prefix.
    EXPECT_EQ(first.rfind("error: ", 0), 0u) << first;
    EXPECT_NE(first.find(":3: unknown command \"frobnicate\""), std::string::npos) << first;
    EXPECT_EQ(second, "30");
    EXPECT_EQ(r.status, 1);
}

TEST(DriverBinary, WithoutADisplayTheWindowBuildSaysSoAndEnds) {
    // Once it ran on unseen, on SDL's offscreen driver, until killed.
    if (!fs::is_directory(fs::path(BAJKOLIN_TEST_PACK) / "layouts")) GTEST_SKIP() << "the test pack is not built";
    auto dir = test::freshTempDir("driver");
    // The variables are removed so that no display can be found even on a developer's desktop. The
    // timeout turns a program that keeps running into a failed status check instead of a stuck
    // test, and 2>&1 brings the message into the captured text.
    RunResult r = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 30 " +
                             std::string(BAJKOLIN_BINARY) + " --content " + BAJKOLIN_TEST_PACK + " --data " +
                             (dir / "data").string() + " 2>&1 < /dev/null");
    fs::remove_all(dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_NE(r.out.find("No display"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
}

TEST(Driver, CommandsAndTheirErrors) {
    auto dir = test::freshTempDir("driver");
    AppOptions o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.contentDir = layoutsOnlyPack(dir);
    App app(o);
    std::ostringstream out;
    Driver d(app, out);
    // The cases share one App and run in order. The third reads the flag that the second set, and
    // the refused yes comes after both. The final frame count of 2 shows that none of the earlier
    // commands, the refused frames x included, moved the clock.
    struct Case {
        const char* line;
        const char* output;  // exact output
    } cases[] = {
        {"state ServicesManager.IsConnectedToGoogleServices", "false\n"},
        {"set ServicesManager.IsConnectedToGoogleServices true", ""},
        {"state ServicesManager.IsConnectedToGoogleServices", "true\n"},
        {"set ServicesManager.IsConnectedToGoogleServices \"yes\"", "error: ServicesManager.IsConnectedToGoogleServices: expected true or false\n"},
        {"state Nobody.field", "error: no component Nobody\n"},
        {"state ServicesManager.nothing", "error: ServicesManager.nothing: no field or entry 'nothing'\n"},
        {"call CanvasManager.Missing", "error: CanvasManager has no operation Missing\n"},
        {"call CanvasManager.DeviceDiagonalSizeInInches", "5.245017\n"},
        {"frames x", "error: frames wants a whole number\n"},
        {"text Canvas \"unclosed", "error: a quoted text is not closed\n"},
        {"tap Canvas/Background", "error: Canvas/Background is not a button\n"},
        {"element Canvas/Nope", "error: no element Nope below Canvas\n"},
        // A path through a name with a space is quoted as one word.
        {"tap \"Canvas/Back ground\"", "error: no element Back ground below Canvas\n"},
        {"tap \"Canvas/Background\"", "error: \"Canvas/Background\" is not a button\n"},
        {"touch down 0 10", "error: touch down wants ID X Y\n"},
        {"frames 2", ""},
        {"state Platform.frame", "2\n"},
    };
    for (const auto& c : cases) {
        // Emptied before each command, so the comparison sees only that command's reply. The
        // diagonal in the table is sqrt(1080² + 1920²) / 420 = 2202.9 / 420, about 5.245.
        out.str("");
        d.execute(c.line);
        EXPECT_EQ(out.str(), c.output) << c.line;
    }
    fs::remove_all(dir);
}

TEST(Options, CommandLineIsReadOrRefusedWithAReason) {
    // The refused lines cover a missing density, text left over after a number, a zero width, a
    // word for a number, an option without its value and an unknown option.
    struct Case {
        std::vector<std::string> args;
        bool ok;
    } cases[] = {
        {{"--headless", "--screen", "1280x800@149.4", "--seed", "12"}, true},
        {{"--screen", "1280x800"}, false},
        {{"--screen", "1280x800@149.4dpi"}, false},
        {{"--screen", "0x800@149"}, false},
        {{"--seed", "twelve"}, false},
        {{"--data"}, false},
        {{"--bogus"}, false},
    };
    for (const auto& c : cases) {
        // The first entry stands for the program's name, as in main. The pointers refer to strings
        // owned by the case, which outlive the call, and the count passed on tells where the list
        // ends.
        std::vector<char*> argv{const_cast<char*>("bajkolin")};
        for (const auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        AppOptions o = parseOptions(int(argv.size()), argv.data());
        EXPECT_EQ(o.error.empty(), c.ok) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "") << ": " << o.error;
    }
    // The accepted line is read once more to check the values, since the loop above looks only at
    // whether an error was reported.
    std::vector<std::string> args{"bajkolin", "--screen", "1280x800@149.4", "--seed", "12"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    AppOptions o = parseOptions(int(argv.size()), argv.data());
    EXPECT_EQ(o.screenW, 1280);
    EXPECT_EQ(o.screenH, 800);
    EXPECT_FLOAT_EQ(o.screenDpi, 149.4f);
    EXPECT_EQ(o.seed, 12u);
}
