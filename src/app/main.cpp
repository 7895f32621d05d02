#include <fstream>
#include <iostream>

#include "app/app.h"
#include "app/command_line.h"
#include "app/content_folder.h"
#include "app/driver.h"
#include "app/ImportCommand.h"
#include "app/second_start.h"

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
    // Locked and recovered before anything of it is read or written; held until the end.
    bk::OpenedDataFolder folder(options.dataDir);
    if (!folder.ready()) return bk::startedTwice(options, folder);
    // Storing recordings needs neither a window nor the pack (which only offers the covers).
    if (!options.imports.empty()) {
        return bk::runImportCommand(folder, options.contentDir, options.imports, std::cout);
    }
    if (auto problem = bk::contentFolderProblem(options.contentDir)) {
        std::cerr << "bajkolin: " << *problem << "\n";
        return 2;
    }
    if (options.headless && !options.script) options.script = "-";
    bk::App app(options, folder);
    if (!options.script) return app.runInteractive();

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
