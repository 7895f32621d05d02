/*
 * Stores sound files one after another as own recordings and writes a result line for each. A
 * source gets a new id, is processed into the file of that id and is then added with a title and a
 * cover. A failure is counted and the loop goes on with the next file.
 */
#include "app/ImportCommand.h"

#include <chrono>
#include <cstdio>

#include "audio/OwnRecordings.h"
#include "audio/RecordingProcessor.h"
#include "audio/RecordingSource.h"
#include "engine/platform.h"

namespace bk {

namespace {
// One line per file: a control character in a name (a newline) is written as \xNN.
std::string oneLine(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        // The backslash is escaped too, as \x5c, so a name that contains the text \x0a cannot be
        // mistaken for one with a newline. Bytes from 0x80 up pass unchanged, which keeps UTF-8
        // letters whole.
        if (c >= 0x20 && c != 0x7f && c != '\\') {
            out += char(c);
            continue;
        }
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02x", c);
        out += buf;
    }
    return out;
}

std::string fixed1(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}
}  // namespace

int runImportCommand(const OpenedDataFolder& folder, const std::filesystem::path& packDir,
                     const std::vector<std::string>& sources, std::int64_t startedAt, std::ostream& out) {
    Files files(folder.path(), folder.path() / "cache");
    OwnRecordings recordings(files);
    auto began = std::chrono::steady_clock::now();
    // Adds the whole seconds passed on the steady clock, so a change of the system's clock during
    // the run shifts no date: 90.7 s after the start reads startedAt + 90.
    recordings.setClock([&] {
        auto passed = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began);
        return std::time_t(startedAt + passed.count());
    });
    recordings.load();
    auto covers = coverChoices(packDir);
    // Every recording of this run gets the first cover, or an empty one when there are no choices.
    std::string cover = covers.empty() ? "" : covers.front();
    int failures = 0;
    for (const auto& source : sources) {
        std::string id = recordings.newId();
        ImportProgress progress;
        ProcessedRecording r = processRecording(source, recordings.fileOf(id), progress);
        std::string title = r.titleTag.empty() ? OwnRecordings::titleFromFileName(source) : r.titleTag;
        std::string error;
        if (r.problem == ImportProblem::None && recordings.add(r, id, title, cover, error)) {
            out << "stored " << oneLine(source) << " as \"" << OwnRecordings::cleanTitle(title) << "\" (" << fixed1(r.seconds)
                << " s, measured " << fixed1(r.measuredLufs) << " LUFS, stored at " << fixed1(r.appliedLufs)
                << " LUFS)" << std::endl;
            continue;
        }
        ++failures;
        // `error` is filled only by `add`, which runs only when processing found no problem;
        // otherwise the reason is in `r.problem`.
        std::string why = r.problem == ImportProblem::None ? error : describeProblem(r.problem);
        if (r.problem != ImportProblem::None && !r.detail.empty()) why += " (" + r.detail + ")";
        out << "not stored " << oneLine(source) << ": " << why << std::endl;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace bk
