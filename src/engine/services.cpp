#include "engine/services.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "engine/bounded_input.h"
#include "engine/link_check.h"
#include "engine/log.h"

extern char** environ;

namespace bk {

// Started with the link as a single argument: no shell ever sees it. Not waited for: a
// browser started by xdg-open may stay in the foreground, and the frame loop must go on.
void Services::startOpener(const std::string& url) {
    reapOpeners();
    if (url.empty() || url.front() == '-') {
        Log::warning("Not opening a link that xdg-open would take for an option");
        return;
    }
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::warning(std::string("Cannot start xdg-open: ") + std::strerror(rc));
        return;
    }
    openers_.push_back(pid);
}

// Collects the openers that have finished, so that no zombie stays; never blocks.
void Services::reapOpeners() {
    std::erase_if(openers_, [](int pid) {
        int status = 0;
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

Services::~Services() { reapOpeners(); }

bool Services::isOpenableLink(std::string_view url) { return !linkProblem(url); }

void Services::openLink(const std::string& url) {
    // Links come from settings files and content too: a file:// or javascript: address, a
    // line break or a mail with an attachment must not reach the opener.
    if (auto problem = linkProblem(url)) {
        Log::warning("Not opening a link (" + *problem + "): " + escapeControls(url.substr(0, 80)));
        return;
    }
    links_.push_back(url);
    Log::info("Opening link " + url.substr(0, url.find('?')));
    if (actOnDesktop) startOpener(url);
}

void Services::share(const Share& s) {
    shares_.push_back(s);
    Log::info("Share sheet: " + s.subject + " (" + s.file + ")");
    if (actOnDesktop && shareOnDesktop) shareOnDesktop(s);
}

void Services::logEvent(const AnalyticsEvent& e) {
    analytics_.push_back(e);
    Log::info("Analytics event " + e.name);
}

}  // namespace bk
