#include "engine/services.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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
    bool mail = url.starts_with("mailto:");
    if (url.empty() || url.front() == '-') {
        Log::warning("Not opening a link that xdg-open would take for an option");
        failures_.push_back({OpenFailure::Kind::Refused, mail});
        return;
    }
#ifdef __EMSCRIPTEN__
    // The page's own browser opens it, in a tab of its own that cannot reach back to us.
    MAIN_THREAD_EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
#else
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
        failures_.push_back({OpenFailure::Kind::NoOpener, mail});
        return;
    }
    openers_.push_back({pid, mail});
#endif
}

// Collects the openers that have finished, so that no zombie stays; never blocks. xdg-open
// ends with a non-zero status when it found nothing to open the link with.
void Services::reapOpeners() {
    std::erase_if(openers_, [this](const Opener& opener) {
        int status = 0;
        pid_t done = ::waitpid(opener.pid, &status, WNOHANG);
        if (done == 0) return false;
        if (done == opener.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            Log::warning("xdg-open could not open the link (status " +
                         std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
            failures_.push_back({OpenFailure::Kind::OpenerFailed, opener.mail});
        }
        return true;
    });
}

std::vector<Services::OpenFailure> Services::takeOpenFailures() {
    reapOpeners();
    return std::exchange(failures_, {});
}

Services::~Services() { reapOpeners(); }

bool Services::isOpenableLink(std::string_view url) { return !linkProblem(url); }

void Services::openLink(const std::string& url) {
    // Links come from settings files and content too: a file:// or javascript: address, a
    // line break or a mail with an attachment must not reach the opener.
    if (auto problem = linkProblem(url)) {
        Log::warning("Not opening a link (" + *problem + "): " + escapeControls(url.substr(0, 80)));
        failures_.push_back({OpenFailure::Kind::Refused, url.starts_with("mailto:")});
        return;
    }
    links_.push_back(url);
    Log::info("Opening link " + url.substr(0, url.find('?')));
    if (actOnDesktop) startOpener(url);
}

bool Services::share(const Share& s) {
    shares_.push_back(s);
    Log::info("Share sheet: " + s.subject + " (" + s.file + ")");
    if (!actOnDesktop || !shareOnDesktop) return false;
    lastShareCopied_ = shareOnDesktop(s);
    return true;
}

void Services::logEvent(const AnalyticsEvent& e) {
    analytics_.push_back(e);
    Log::info("Analytics event " + e.name);
}

}  // namespace bk
