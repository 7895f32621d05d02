/*
 * Runs a command through popen, gathers its output until the end, then takes the exit status from
 * pclose.
 */
#pragma once
// A shell command's standard output and exit status.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace bk::test {

struct CommandRun {
    std::string out;
    // Stays -1 when popen fails; an end by a signal gives -1 too.
    int status = -1;
};

inline CommandRun runCommand(const std::string& command) {
    CommandRun run;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return run;
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) run.out.append(buf.data(), n);
    int status = pclose(p);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace bk::test
