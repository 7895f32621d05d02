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
#include "storage/MultiFileCommit.h"

int main(int argc, char** argv) {
    bk::AppOptions options = bk::parseOptions(argc, argv);
    if (!options.error.empty()) {
        std::cerr << "bajkolin: " << options.error << "\n" << bk::tryHelpText() << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << bk::helpText();
        return 0;
    }
    if (options.version) {
        std::cout << bk::versionText();
        return 0;
    }
    // Before anything of the data folder is read or written; held until the process ends.
    bk::DataFolderLock lock(options.dataDir);
    if (!lock.held()) return bk::startedTwice(options, lock);
    // Storing recordings needs neither a window nor the pack (which only offers the covers).
    if (!options.imports.empty()) {
        return bk::runImportCommand(options.dataDir, options.contentDir, options.imports, std::cout);
    }
    if (!options.backupFile.empty() || !options.restoreFile.empty()) {
        bk::MultiFileCommit::recover(options.dataDir);
        std::int64_t now = options.clock.value_or(std::int64_t(std::time(nullptr)));
        if (!options.backupFile.empty())
            return bk::runBackupCommand(options.dataDir, options.backupFile, now, std::cout, std::cerr);
        return bk::runRestoreCommand(options.dataDir, options.contentDir, options.restoreFile, options.restoreMode,
                                     ::isatty(0) == 1, std::cin, std::cout, std::cerr);
    }
    if (auto problem = bk::contentFolderProblem(options.contentDir)) {
        std::cerr << "bajkolin: " << *problem << "\n";
        return 2;
    }
    if (options.headless && !options.script) options.script = "-";
    bk::App app(options);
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
        std::cout << "error: cannot read script " << *options.script << std::endl;
        return 1;
    }
    return driver.run(in, *options.script);
}
