// A window ended by a signal from outside (a closed terminal, a logout, `kill`): it saves
// and exits with 0, whichever of the three it is.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/test_engine.h"

namespace fs = std::filesystem;

namespace {

bool lockedByAnother(const fs::path& data) {
    int fd = ::open((data / "bajkolin.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return busy;
}

}  // namespace

TEST(WindowSignals, HangupTerminateAndInterruptEndTheWindowSavedWithZero) {
    fs::path root = bk::test::freshTempDir("signals");
    for (int sig : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        fs::path data = root / "data", log = root / "log";
        fs::remove_all(data);
        pid_t pid = fork();
        if (pid == 0) {
            // A fresh process: the test runner's own dispositions are not the app's.
            signal(SIGINT, SIG_DFL);
            signal(SIGHUP, SIG_DFL);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            dup2(out, 2);
            execl(BAJKOLIN_BINARY, BAJKOLIN_BINARY, "--content", BAJKOLIN_TEST_PACK, "--data", data.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // Once the folder is taken, the signal is held until the window can answer it.
        for (int i = 0; i < 2000 && !lockedByAnother(data); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(lockedByAnother(data));
        ::kill(pid, sig);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
        std::stringstream said;
        said << std::ifstream(log).rdbuf();
        // The window's last line, written as it closes after the quit's saving.
        EXPECT_NE(said.str().find("Window: "), std::string::npos) << said.str();
        EXPECT_TRUE(fs::exists(data / "preferences.json") || fs::exists(data / "classicStoriesXml.xml")) << said.str();
    }
    fs::remove_all(root);
}
