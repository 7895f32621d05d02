/*
 * Carries out the command-line backup and restore, with results on `out` and reasons for failure
 * on `err`. Backup collects the stores and recordings of the data folder and writes them into one
 * file. Restore opens and verifies the archive, prints what it holds and settles between replace
 * and merge; only then does it call restoreBackup, so a refused archive or a missing choice ends
 * the command before that step.
 */
#include "app/BackupCommand.h"

#include <ctime>
#include <fstream>
#include <map>

#include "engine/bounded_input.h"
#include "engine/calendar.h"
#include "engine/inspect.h"
#include "storage/BackupRestore.h"

namespace bk {

namespace fs = std::filesystem;

namespace {

// Children's names by their id in the pack's word catalogue; empty when it cannot be read.
std::map<int, std::string> childNames(const fs::path& packDir) {
    std::map<int, std::string> names;
    std::string error;
    auto text = readFileWithin(packDir / "catalogue" / "words" / "names.json", 4u << 20, error);
    if (!text) return names;
    // With exceptions switched off, bad JSON comes back as a discarded value, which the array test
    // turns away.
    Json list = Json::parse(*text, nullptr, false);
    if (!list.is_array()) return names;
    // Types are tested before `get`, which would throw on a mismatch; other entries are skipped.
    // If an id occurs twice, the later name wins.
    for (const Json& n : list)
        if (n.is_object() && n.value("id", Json()).is_number_integer() && n.value("name", Json()).is_string())
            names[n["id"].get<int>()] = n["name"].get<std::string>();
    return names;
}

// Counts in millions of bytes: 12,345,678 gives "12.3 MB".
std::string megabytes(std::uint64_t bytes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f MB", double(bytes) / 1e6);
    return buf;
}

void printSummary(const BackupSummary& s, const fs::path& packDir, std::ostream& out) {
    auto names = childNames(packDir);
    out << "Kopija od " << s.date << ":\n";
    out << "  djeca: " << s.children.size();
    // Opens the bracket before the first child and turns into a comma for the rest, so no children
    // means no bracket. An id without a name is shown as a number, such as "#7".
    std::string sep = " (";
    for (const Profile& p : s.children) {
        auto it = names.find(p.nameIndex);
        out << sep << (it == names.end() ? "#" + std::to_string(p.nameIndex) : it->second);
        sep = ", ";
    }
    out << (s.children.empty() ? "" : ")") << "\n";
    out << "  omiljene priče: " << s.favorites << "\n  naše snimke: " << s.recordings
        << "\n  dani slušanja: " << s.historyDays << "\n";
}

// Only the single letter counts; "zz", an empty line or the end of input gives the empty string,
// which the caller takes as no choice.
std::string askMode(std::istream& in, std::ostream& out) {
    out << "Zamijeniti sve ovdje podacima iz kopije (z) ili ih dodati postojećima (d)? " << std::flush;
    std::string answer;
    std::getline(in, answer);
    if (answer == "z" || answer == "Z") return "replace";
    if (answer == "d" || answer == "D") return "merge";
    return "";
}

}  // namespace

int runBackupCommand(const fs::path& dataDir, const fs::path& target, std::int64_t nowUtc, std::ostream& out,
                     std::ostream& err) {
    BackupSource source = collectBackupSource(dataDir);
    BackupProgress progress;
    std::string error;
    if (!writeBackup(dataDir, source, target, BAJKOLIN_VERSION, calendar::UtcText(nowUtc), progress, error)) {
        err << "bajkolin: " << error << std::endl;
        return 1;
    }
    std::error_code ec;
    out << "Sigurnosna kopija spremljena u " << target.string() << " (" << source.stores.size() << " datoteka, "
        << source.recordings.size() << " snimaka, " << megabytes(fs::file_size(target, ec)) << ")" << std::endl;
    return 0;
}

int runRestoreCommand(const fs::path& dataDir, const fs::path& packDir, const fs::path& file, const std::string& mode,
                      bool interactive, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string error;
    auto archive = BackupArchive::open(file, error);
    BackupProgress progress;
    // An archive that did not open is never asked to verify itself.
    if (!archive || !archive->verify(progress, error)) {
        err << "bajkolin: " << error << std::endl;
        return 1;
    }
    printSummary(summarizeBackup(*archive), packDir, out);
    // A mode from the command line skips the question; without one, a run that is not interactive
    // stays empty and ends with 2.
    std::string chosen = mode.empty() && interactive ? askMode(in, out) : mode;
    if (chosen.empty()) {
        err << "bajkolin: nothing restored: choose --restore-mode=replace or --restore-mode=merge" << std::endl;
        return 2;
    }
    // Whatever is not "replace" merges, so `mode` must have been checked before, as the command
    // line does.
    RestoreMode m = chosen == "replace" ? RestoreMode::Replace : RestoreMode::Merge;
    if (!restoreBackup(dataDir, *archive, m, progress, error)) {
        err << "bajkolin: " << error << std::endl;
        return 1;
    }
    out << (m == RestoreMode::Replace ? "Podaci su zamijenjeni podacima iz kopije." : "Podaci iz kopije su dodani.")
        << std::endl;
    return 0;
}

}  // namespace bk
