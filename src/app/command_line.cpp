/*
 * Turns the words of the command line into an AppOptions and writes the help and version texts.
 * One table describes the options, and both the reader and the help work from it. An entry's
 * `apply` stores the value and returns an empty string, or the reason why the value is refused;
 * the first reason lands in `error` and stops the reading. parseOptions sets the user's folders
 * before it reads, so options overwrite them, and searches for the content pack afterwards if none
 * was named.
 */
#include "app/command_line.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <vector>

#include "app/PackLocation.h"
#include "app/user_folders.h"
#include "engine/calendar.h"

namespace bk {

namespace {

bool parseScreen(const std::string& s, AppOptions& o) {
    int w = 0, h = 0;
    float dpi = 0;
    int used = 0;
    // %n stores how many characters were read and is not counted in the result, hence 3. Comparing
    // it with the length refuses trailing text: "1080x1920@420px" stops at 13 of 15. The dpi test
    // is written as a negation so that NaN fails as well.
    if (std::sscanf(s.c_str(), "%dx%d@%f%n", &w, &h, &dpi, &used) != 3 || std::size_t(used) != s.size() || w <= 0 ||
        h <= 0 || !(dpi > 0))
        return false;
    // Reached only when all three numbers passed, so a refused text leaves the old screen whole.
    o.screenW = w;
    o.screenH = h;
    o.screenDpi = dpi;
    return true;
}

std::string parseSeed(const std::string& v, AppOptions& o) {
    // strtoull would accept blanks and signs and turn "-1" into 2^64 - 1, so anything but digits
    // is refused first.
    if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos) return "--seed wants a whole number";
    // strtoull sets errno on overflow but never clears it, so an older ERANGE would be taken for
    // this one. 18446744073709551615 still passes; one more does not.
    errno = 0;
    unsigned long long n = std::strtoull(v.c_str(), nullptr, 10);
    if (errno == ERANGE) return "--seed wants a whole number below 2^64";
    o.seed = n;
    return "";
}

std::string needsFolder(const std::string& v, const char* option) {
    return v.empty() ? std::string(option) + " wants a folder" : "";
}

// Each entry gives the long name, the short letter (0: none), the value's name (empty: takes no
// value), the help and `apply`; a last `true` lets the option take several values. The help lists
// them in this order.
const CommandLineOption kOptions[] = {
    {"headless", 0, "",
     "run without a window or sound, on a simulated clock, reading automation commands (from standard input "
     "unless --script names a file)",
     [](AppOptions& o, const std::string&) {
         o.headless = true;
         return std::string();
     }},
    {"data", 0, "DIR",
     "keep the children's data in DIR (and temporary files in DIR/cache) instead of $XDG_DATA_HOME/bajkolin",
     [](AppOptions& o, const std::string& v) {
         o.dataDir = v;
         // Drops the user's cache folder that parseOptions filled in; App then puts the cache
         // inside DIR. As options apply in turn, this must happen here and not before the reading.
         o.cacheDir.clear();
         return needsFolder(v, "--data");
     }},
    {"content", 0, "DIR", "read the content pack (stories, pictures, layouts) from DIR",
     [](AppOptions& o, const std::string& v) {
         o.contentDir = v;
         return needsFolder(v, "--content");
     }},
    {"screen", 0, "WxH@DPI", "the headless screen: size in pixels and density (default 1080x1920@420)",
     [](AppOptions& o, const std::string& v) {
         return parseScreen(v, o) ? std::string() : std::string("--screen wants WxH@DPI, e.g. 1080x1920@420");
     }},
    {"seed", 0, "N", "seed the random choices with the whole number N, for repeatable runs",
     [](AppOptions& o, const std::string& v) { return parseSeed(v, o); }},
    {"clock", 0, "YYYY-MM-DDTHH:MM",
     "start the wall clock at this local time (seconds may follow, :SS) instead of the system's, for "
     "repeatable runs",
     [](AppOptions& o, const std::string& v) {
         // A text that is no valid moment leaves `clock` empty, and that is what the error test
         // looks at.
         o.clock = calendar::LocalMomentFromText(v);
         return o.clock ? std::string()
                        : std::string("--clock wants a local time YYYY-MM-DDTHH:MM[:SS], e.g. 2027-01-02T19:30");
     }},
    {"script", 0, "FILE",
     "read automation commands from FILE (\"-\": standard input); the window then runs them on the real clock",
     [](AppOptions& o, const std::string& v) {
         o.script = v;
         return v.empty() ? std::string("--script wants a file, or - for standard input") : std::string();
     }},
    {"import", 0, "FILE", "store the sound files FILE... as own recordings, without a window or sound, one line per file, exit status 0 only when every file was stored (a name that starts with -- is written ./--name)",
     [](AppOptions& o, const std::string& v) {
         // Runs once for each file, so files from a repeated --import add up.
         o.imports.push_back(v);
         return std::string();
     },
     true},
    {"backup", 0, "FILE",
     "write the children's profiles, favourites, places, listening history, drops and own recordings "
     "into the one backup file FILE (.bajkolin), without a window or sound",
     [](AppOptions& o, const std::string& v) {
         o.backupFile = v;
         return v.empty() ? std::string("--backup wants a file") : std::string();
     }},
    {"restore", 0, "FILE",
     "check the backup FILE, say what it holds and bring it in, as --restore-mode says or as asked on the "
     "terminal; nothing is changed when any of it does not check",
     [](AppOptions& o, const std::string& v) {
         o.restoreFile = v;
         return v.empty() ? std::string("--restore wants a file") : std::string();
     }},
    {"restore-mode", 0, "MODE",
     "replace: the backup replaces everything here; merge: it is added to what is here (the same child "
     "once, the larger counts kept)",
     [](AppOptions& o, const std::string& v) {
         o.restoreMode = v;
         return v == "replace" || v == "merge" ? std::string()
                                               : std::string("--restore-mode wants replace or merge");
     }},
    {"help", 'h', "", "show this help and exit",
     [](AppOptions& o, const std::string&) {
         o.help = true;
         return std::string();
     }},
    {"version", 'V', "", "show the version and exit",
     [](AppOptions& o, const std::string&) {
         o.version = true;
         return std::string();
     }},
};

// The name must match in full: "--head" does not find "headless". Null when nothing matches.
const CommandLineOption* findLong(std::span<const CommandLineOption> options, std::string_view name) {
    for (const auto& option : options)
        if (option.name == name) return &option;
    return nullptr;
}

// Entries without a short letter hold 0, and the extra test keeps them from matching a zero
// character.
const CommandLineOption* findShort(std::span<const CommandLineOption> options, char name) {
    for (const auto& option : options)
        if (option.shortName && option.shortName == name) return &option;
    return nullptr;
}

std::string readSeveral(const CommandLineOption& option, const std::optional<std::string>& attached, int argc,
                        char** argv, int& next, AppOptions& out) {
    std::vector<std::string> values;
    if (attached) values.push_back(*attached);
    while (next < argc && !std::string_view(argv[next]).starts_with("--")) values.emplace_back(argv[next++]);
    if (values.empty()) {
        std::string what(option.valueName);
        // The cast is needed because tolower is undefined for negative values, which a plain char
        // may hold.
        for (char& c : what) c = char(std::tolower(static_cast<unsigned char>(c)));
        return "--" + std::string(option.name) + " needs at least one " + what;
    }
    // Stops at the first refused value; those applied before it stay in `out`.
    for (const auto& value : values)
        if (std::string problem = option.apply(out, value); !problem.empty()) return problem;
    return "";
}

// One word of the command line; `next` is where the reading goes on.
std::string readWord(std::span<const CommandLineOption> options, int argc, char** argv, int& next,
                     AppOptions& out) {
    // Moves `next` on at once, so each call uses up at least one word and the caller's loop comes
    // to an end.
    std::string word = argv[next++];
    const CommandLineOption* option = nullptr;
    std::optional<std::string> attached;  // the value after '='
    if (word.starts_with("--")) {
        std::size_t equals = word.find('=');
        // In "--data=DIR" the '=' is at 6, so 6 - 2 = 4 characters from position 2 give "data".
        // Without '=' the length is npos, which takes the rest of the word.
        option = findLong(options, std::string_view(word).substr(2, equals == std::string::npos ? equals : equals - 2));
        // "--data=" attaches an empty value, which is not the same as none: it goes to `apply`,
        // and the next word is left alone.
        if (equals != std::string::npos) attached = word.substr(equals + 1);
    } else if (word.size() == 2 && word[0] == '-') {
        // Short letters cannot be joined: "-hV" has three characters and ends as an unexpected
        // argument, as does a lone "-".
        option = findShort(options, word[1]);
    } else {
        return "unexpected argument '" + word + "'";
    }
    if (!option) return "unknown option '" + word + "'";
    std::string shown = "--" + std::string(option->name);
    if (option->valueName.empty()) {
        if (attached) return shown + " takes no value";
        return option->apply(out, "");
    }
    if (option->several) return readSeveral(*option, attached, argc, argv, next, out);
    if (attached) return option->apply(out, *attached);
    if (next >= argc) return shown + " needs a value (" + std::string(option->valueName) + ")";
    // The next word is taken whatever it looks like, which lets "--script -" mean standard input.
    return option->apply(out, argv[next++]);
}

// "  -h, --help" or "      --data=DIR", then the help wrapped into the column beside it.
void appendHelpLines(std::ostringstream& out, const CommandLineOption& option) {
    constexpr std::size_t kHelpColumn = 24, kWidth = 80;
    std::string line = option.shortName ? std::string("  -") + option.shortName + ", " : std::string("      ");
    line.append("--").append(option.name);
    if (option.several) line.append(" ").append(option.valueName).append("...");
    else if (!option.valueName.empty()) line.append("=").append(option.valueName);
    // Two blanks must fit between the label and the help. "      --screen=WxH@DPI" has 22
    // characters and just fits; the label of --clock has 30 and gets a line of its own.
    if (line.size() + 2 > kHelpColumn) {
        out << line << "\n";
        line.clear();
    }
    // Pads a short label up to the help column, or turns the emptied line into 24 blanks.
    line.resize(kHelpColumn, ' ');
    std::istringstream words{std::string(option.help)};
    bool lineHasWords = false;
    for (std::string word; words >> word;) {
        // The 1 is the blank before the word. A word wider than the 56 columns left is still
        // placed on a line of its own, since a line without words is never broken.
        if (lineHasWords && line.size() + 1 + word.size() > kWidth) {
            out << line << "\n";
            line.assign(kHelpColumn, ' ');
            lineHasWords = false;
        }
        if (lineHasWords) line += ' ';
        line += word;
        lineHasWords = true;
    }
    out << line << "\n";
}

}  // namespace

std::span<const CommandLineOption> commandLineOptions() { return kOptions; }

void readCommandLine(std::span<const CommandLineOption> options, int argc, char** argv, AppOptions& out) {
    // argv[0] is the program's name.
    int next = 1;
    // Ending at the first error keeps its text from being overwritten by a later word.
    while (next < argc && out.error.empty()) {
        // Ends the options. There are no free arguments, so a word after it is an error; this also
        // closes the file list of --import.
        if (std::string_view(argv[next]) == "--") {
            if (next + 1 < argc) out.error = std::string("unexpected argument '") + argv[next + 1] + "'";
            return;
        }
        out.error = readWord(options, argc, argv, next, out);
    }
}

AppOptions parseOptions(int argc, char** argv) {
    AppOptions o;
    o.dataDir = userDataFolder();
    o.cacheDir = userCacheFolder();
    o.settingsFile = userConfigFolder() / "settings.json";
    readCommandLine(commandLineOptions(), argc, argv, o);
    // Also runs when `error` is set, so the caller has to look at `error` before using the
    // folders.
    if (o.contentDir.empty()) o.contentDir = findContentPack();
    return o;
}

std::string helpText() {
    std::ostringstream out;
    out << "Usage: bajkolin [OPTION]...\n"
           "  or:  bajkolin [--data=DIR] --import FILE...\n"
           "  or:  bajkolin [--data=DIR] --backup FILE\n"
           "  or:  bajkolin [--data=DIR] --restore FILE [--restore-mode=replace|merge]\n"
           "Audio stories for small children, in Croatian.\n\n"
           "Without options it opens its window and plays with real sound. Headless, it is\n"
           "driven by a script of automation commands, one a line; the README describes them\n"
           "(README.md in the sources, /usr/share/doc/bajkolin/README.md.gz when installed).\n\n"
           "Options:\n";
    // A new table entry shows up here by itself, but the usage lines, files and exit statuses are
    // fixed text to be kept in step by hand.
    for (const auto& option : kOptions) appendHelpLines(out, option);
    out << "\nA value goes after '=' or as the next word: --data=DIR or --data DIR.\n\n"
           "Files:\n"
           "  $XDG_DATA_HOME/bajkolin    the children's data (else ~/.local/share/bajkolin)\n"
           "  $XDG_CACHE_HOME/bajkolin   temporary files (else ~/.cache/bajkolin)\n"
           "  $XDG_CONFIG_HOME/bajkolin/settings.json\n"
           "                             settings that override the content pack's\n"
           "                             (else ~/.config/bajkolin/settings.json)\n"
           "A relative XDG_*_HOME is ignored. The content pack is found beside the program\n"
           "(../share/bajkolin), then in $XDG_DATA_DIRS/bajkolin.\n\n"
           "Exit status:\n"
           "  0  the app was closed, or every script command succeeded\n"
           "  1  a script command failed, or no window could be opened, or --backup or\n"
           "     --restore did not succeed (a refused backup changes nothing)\n"
           "  2  the command line or the content folder could not be used\n"
           "  3  another run holds the data folder (a second window start instead brings\n"
           "     the running window to the front and ends with 0)\n";
    return out.str();
}

std::string versionText() {
    // The version has to be a macro holding a string literal, because it is joined to its
    // neighbours at compile time.
    return "bajkolin " BAJKOLIN_VERSION "\n"
           "The program is under the MIT licence; the stories, music and pictures of its\n"
           "content pack are under CC BY 4.0.\n";
}

std::string tryHelpText() { return "Try 'bajkolin --help' for more information."; }

}  // namespace bk
