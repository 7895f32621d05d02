// The window build with SDL's disk audio driver: a script that plays a lullaby leaves
// audible sound in the disk file.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "support/test_engine.h"

// Runs the built program as a child process with its audio sent to a file, then reads that file
// for sound. The test skips without a content pack, or without both a display and xvfb-run. The
// child inherits this process's environment through environ, so the audio variables must be set
// before the spawn.
extern char** environ;

namespace bk {
namespace {

namespace fs = std::filesystem;

// Takes args by value because argv points into its strings, which must be writable and outlive the
// spawn. Gives -1 both when the spawn fails and when the child dies by a signal, so 0 means a
// normal, successful exit.
int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Walks PATH entry by entry. An empty entry, as in "/bin::/usr/bin", leaves just the tool's name,
// which is looked up in the working directory.
bool onPath(const char* tool) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "";
    for (std::size_t start = 0; start <= p.size();) {
        std::size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        if (fs::exists(fs::path(p.substr(start, end - start)) / tool)) return true;
        start = end + 1;
    }
    return false;
}

TEST(WindowSound, LullabyReachesTheDiskDriverFile) {
    if (!fs::exists(fs::path(BAJKOLIN_PACK) / "catalogue" / "config.json")) GTEST_SKIP() << "no content pack";
    bool display = std::getenv("DISPLAY") != nullptr;
    if (!display && !onPath("xvfb-run")) GTEST_SKIP() << "no display and no xvfb-run";
    auto dir = test::freshTempDir("window-sound");
    std::ofstream(dir / "script.txt") << "wait 1\n"
                                         "call AudioManager.StopBackgroundMusic\n"
                                         "call AudioManager.PlayLullabiesMusic 1\n"
                                         "wait 1.5\n"
                                         "quit\n";
    // Unset again after the run, so later tests in this process do not inherit the disk driver.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
    std::vector<std::string> args;
    if (!display) args = {"xvfb-run", "-a"};
    for (std::string a : {std::string(BAJKOLIN_BINARY), std::string("--data"), (dir / "data").string(),
                          std::string("--content"), std::string(BAJKOLIN_PACK), std::string("--script"),
                          (dir / "script.txt").string()}) {
        args.push_back(a);
    }
    EXPECT_EQ(run(args), 0);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    auto bytes = Files::readFile(dir / "out.raw");
    ASSERT_TRUE(bytes) << "the window build wrote no sound file";
    // Mono 32-bit floats at 48 kHz: at least a second, and not silence.
    ASSERT_GT(bytes->size(), 48000u * 4);
    float loudest = 0;
    // Whole samples only: 10 bytes would give reads at 0 and 4, then stop.
    for (std::size_t i = 0; i + 4 <= bytes->size(); i += 4) {
        float s;
        std::memcpy(&s, bytes->data() + i, 4);
        loudest = std::max(loudest, std::fabs(s));
    }
    EXPECT_GT(loudest, 0.01f);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bk
