#pragma once
// The command line as Debian's programs read it: long options with their value after `=` or
// as the next word, a few short ones, `--` ending the options. One table holds every option
// with its help, so --help, the manual page made from it and the parser cannot disagree.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/app_options.h"

namespace bk {

struct CommandLineOption {
    std::string_view name;       // the long name, without the dashes
    char shortName = 0;          // 0: none
    std::string_view valueName;  // empty: a switch, which takes no value
    std::string_view help;       // one paragraph, wrapped by --help
    // Takes the value (empty for a switch) into the options; returns why it cannot, or "".
    std::function<std::string(AppOptions&, const std::string&)> apply;
    // Takes, after it, every following word up to the next one starting with "--" (at least
    // one); after a "--" every word that is left.
    bool several = false;
};

// The program's own options.
std::span<const CommandLineOption> commandLineOptions();

// Reads argv[1..] with `options`; the first problem ends the reading and is left in `error`.
void readCommandLine(std::span<const CommandLineOption> options, int argc, char** argv, AppOptions& out);

// The defaults (the user's folders, the installed content pack), then the command line.
AppOptions parseOptions(int argc, char** argv);

std::string helpText();
std::string versionText();
// Writes the answer of --help or --version to standard output; 0, or 1 with a line on
// standard error when it could not be written whole (a full disk, a closed pipe).
int printAnswer(const std::string& text);
// Why the run cannot start with these options (a script that cannot be read, an unusable
// content pack), found before anything is made in the data folder; nothing when it can.
std::optional<std::string> startProblem(const AppOptions& options);
// One line for a refused command line, after the reason.
std::string tryHelpText();

}  // namespace bk
