#pragma once
// What the command line asks of one run of the program.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bk {

struct AppOptions {
    bool headless = false;
    std::filesystem::path dataDir, contentDir;
    // Empty: a `cache` folder inside the data folder (so a run given its own data folder
    // writes nowhere else).
    std::filesystem::path cacheDir;
    // The user's own settings laid over the pack's; empty: none (the command line names the
    // user's, $XDG_CONFIG_HOME/bajkolin/settings.json).
    std::filesystem::path settingsFile;
    int screenW = 1080, screenH = 1920;
    float screenDpi = 420;
    std::optional<std::uint64_t> seed;
    // The wall clock at start (seconds since the epoch); the system's when not given.
    std::optional<std::int64_t> clock;
    std::optional<std::string> script;  // file, or "-" for standard input
    std::vector<std::string> imports;   // --import FILE…: store these and end
    std::filesystem::path backupFile;   // --backup FILE: write the family's data there and end
    std::filesystem::path restoreFile;  // --restore FILE: bring a backup in and end
    std::string restoreMode;            // "replace", "merge", or empty: ask
    bool help = false;
    bool version = false;
    std::string error;  // set when the options could not be read
};

}  // namespace bk
