#pragma once
// The command line as Debian's programs read it: long options with their value after `=` or
// as the next word, a few short ones, `--` ending the options. One table holds every option
// with its help, so --help, the manual page made from it and the parser cannot disagree.

#include <functional>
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
    // Takes, after it, every following word up to the next one starting with "--" (at least one).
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
// One line for a refused command line, after the reason.
std::string tryHelpText();

}  // namespace bk
