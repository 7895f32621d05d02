#pragma once
// The app's own binary run headless over the test pack with a script, as a user's shell
// would run it: what it printed, its exit status, and each printed line read as JSON.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "engine/inspect.h"
#include "support/test_engine.h"

namespace bk::test {

struct ScriptRun {
    std::string out;
    int status = -1;
    std::vector<Json> lines;  // a line that is no JSON is a discarded value
};

inline ScriptRun runBinaryScript(const std::filesystem::path& data, const std::string& script) {
    auto dir = freshTempDir("script");
    std::ofstream(dir / "s.txt") << script;
    std::string cmd = std::string(BAJKOLIN_BINARY) + " --headless --content " + BAJKOLIN_TEST_PACK + " --data " +
                      data.string() + " --script " + (dir / "s.txt").string() + " 2>/dev/null";
    ScriptRun run;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) run.out.append(buf.data(), n);
    run.status = WEXITSTATUS(pclose(p));
    std::filesystem::remove_all(dir);
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) run.lines.push_back(Json::parse(line, nullptr, false));
    return run;
}

}  // namespace bk::test
