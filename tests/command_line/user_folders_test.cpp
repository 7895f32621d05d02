// Where the app keeps data, settings and temporary files under the environments a desktop
// may give it: the XDG variables set, unset, empty or relative, HOME missing.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <string>

#include "command_line/run_command.h"

namespace bk {
namespace {

// The home folder from the password database, which does not depend on the HOME the tests
// themselves run with.
std::string passwdHome() { return getpwuid(getuid())->pw_dir; }

TEST(UserFolders, FollowXdgAndFallBackToHomeThenPasswd) {
    const std::string home = passwdHome();
    // Each folder is decided on its own, as the last case shows: data and cache follow their
    // variables while config falls back. A relative value such as ./c counts as unset, and a
    // relative HOME gives way to the password entry.
    struct Case {
        const char* what;
        std::string environment;  // for `env -i`
        std::string data, config, cache;
    } cases[] = {
        {"set", "HOME=/h XDG_DATA_HOME=/x/d XDG_CONFIG_HOME=/x/c XDG_CACHE_HOME=/x/k", "/x/d/bajkolin",
         "/x/c/bajkolin", "/x/k/bajkolin"},
        {"unset", "HOME=/h", "/h/.local/share/bajkolin", "/h/.config/bajkolin", "/h/.cache/bajkolin"},
        {"empty", "HOME=/h XDG_DATA_HOME= XDG_CONFIG_HOME= XDG_CACHE_HOME=", "/h/.local/share/bajkolin",
         "/h/.config/bajkolin", "/h/.cache/bajkolin"},
        {"relative", "HOME=/h XDG_DATA_HOME=d XDG_CONFIG_HOME=./c XDG_CACHE_HOME=../k", "/h/.local/share/bajkolin",
         "/h/.config/bajkolin", "/h/.cache/bajkolin"},
        {"HOME missing", "", home + "/.local/share/bajkolin", home + "/.config/bajkolin", home + "/.cache/bajkolin"},
        {"HOME relative", "HOME=h", home + "/.local/share/bajkolin", home + "/.config/bajkolin",
         home + "/.cache/bajkolin"},
        {"HOME missing, XDG set", "XDG_DATA_HOME=/x/d XDG_CACHE_HOME=/x/k", "/x/d/bajkolin",
         home + "/.config/bajkolin", "/x/k/bajkolin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // env -i drops the variables of whoever runs the tests, so the probe sees only those
        // listed in the case; an empty list leaves it none.
        test::CommandRun run = test::runCommand("env -i " + c.environment + " " + BAJKOLIN_FOLDERS_PROBE);
        ASSERT_EQ(run.status, 0);
        // The whole output is compared, so the order data, config, cache matters and an extra line
        // fails.
        EXPECT_EQ(run.out, c.data + "\n" + c.config + "\n" + c.cache + "\n");
    }
}

}  // namespace
}  // namespace bk
