#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <iostream>

#include "app/app.h"
#include "app/command_line.h"
#include "app/content_folder.h"
#include "app/driver.h"
#include "app/BackupCommand.h"
#include "app/ImportCommand.h"
#include "app/second_start.h"
#ifdef __EMSCRIPTEN__
#include "app/web/page_driver.h"
#endif

namespace {

// A closed terminal or a logout ends the app the way SIGTERM does (the window saves and
// exits 0); the window's own handler answers SIGTERM and SIGINT only.
void hangupAsTerminate(int) { ::kill(::getpid(), SIGTERM); }

// The ending signals are held back from the moment the data folder is taken until the
// window can answer them (delivered then), and the threads started meanwhile never take them.
void holdHangups(bool held) {
    sigset_t ending;
    sigemptyset(&ending);
    for (int sig : {SIGHUP, SIGTERM, SIGINT}) sigaddset(&ending, sig);
    ::pthread_sigmask(held ? SIG_BLOCK : SIG_UNBLOCK, &ending, nullptr);
}

void endHangupsAsTerminate() {
    struct sigaction current {};
    if (::sigaction(SIGHUP, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {  // else nohup
        struct sigaction action {};
        action.sa_handler = hangupAsTerminate;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGHUP, &action, nullptr);
    }
    holdHangups(false);
}

}  // namespace

int main(int argc, char** argv) {
    bk::AppOptions options = bk::parseOptions(argc, argv);
    if (!options.error.empty()) {
        std::cerr << "bajkolin: " << options.error << "\n" << bk::tryHelpText() << "\n";
        return 2;
    }
    if (options.help) return bk::printAnswer(bk::helpText());
    if (options.version) return bk::printAnswer(bk::versionText());
    // Every option is known good before the data folder is made or locked. Storing
    // recordings needs neither a window nor the pack (which only offers the covers).
    if (auto problem = bk::startProblem(options)) {
        std::cerr << "bajkolin: " << *problem << "\n";
        return 2;
    }
    // Locked and recovered before anything of it is read or written; held until the end.
    holdHangups(true);
    // Static: on the web the app, which uses it, outlives main.
    static bk::OpenedDataFolder folder(options.dataDir);
    if (!folder.ready()) return bk::startedTwice(options, folder);
    // Storing recordings needs neither a window nor the pack (which only offers the covers).
    if (!options.imports.empty()) {
        holdHangups(false);
        std::int64_t now = options.clock.value_or(std::int64_t(std::time(nullptr)));
        return bk::runImportCommand(folder, options.contentDir, options.imports, now, std::cout);
    }
    if (!options.backupFile.empty() || !options.restoreFile.empty()) {
        holdHangups(false);
        std::int64_t now = options.clock.value_or(std::int64_t(std::time(nullptr)));
        if (!options.backupFile.empty())
            return bk::runBackupCommand(folder.path(), options.backupFile, now, std::cout, std::cerr);
        return bk::runRestoreCommand(folder.path(), options.contentDir, options.restoreFile, options.restoreMode,
                                     ::isatty(0) == 1, std::cin, std::cout, std::cerr);
    }
    if (options.headless && !options.script) options.script = "-";
#ifdef __EMSCRIPTEN__
    // The page's frames run after main has returned, so the app outlives it.
    static bk::App app(options, folder);
    bk::InstallPageDriver(app);
#else
    bk::App app(options, folder);
#endif
    endHangupsAsTerminate();
    if (!options.script) {
        int status = app.runInteractive();
        // A restored backup replaced the data folder: the app starts again on it.
        if (app.engine().restartRequested()) ::execv("/proc/self/exe", argv);
        return status;
    }

    bk::Driver driver(app, std::cout);
    if (*options.script == "-") {
        // A window keeps living while the script thinks; headless time waits for the script.
        if (app.backend().realTime()) return driver.runPipe(0, "stdin");
        return driver.run(std::cin, "stdin");
    }
    std::ifstream in(*options.script);
    if (!in) {
        std::cerr << "bajkolin: cannot read script " << *options.script << "\n";
        return 2;
    }
    return driver.run(in, *options.script);
}
