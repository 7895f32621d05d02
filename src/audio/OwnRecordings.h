#pragma once
// The family's own recordings in the data folder: recordings/ID.opus and
// recordings/index.json. A new one is stored in two steps, its Opus file first and then the
// index, so a run cut short leaves at most an Opus file without an entry, which the next
// start takes back into the index; never an entry without its file.

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "records/OwnRecording.h"

namespace bk {

class Files;
class OpusStoryWriter;
struct ProcessedRecording;

class OwnRecordings {
public:
    static constexpr const char* kFolder = "recordings";
    static constexpr const char* kIndex = "recordings/index.json";

    explicit OwnRecordings(const Files& files) : files_(files) {}
    // The wall clock a new recording's date is taken from (the app's, which --clock sets);
    // the system's until set.
    void setClock(std::function<std::time_t()> now) { clock_ = std::move(now); }
    std::string now() const { return clock_ ? utcDate(clock_()) : nowUtc(); }

    // Reads the index and clears temporaries. A recording file that no entry names is taken
    // back (title from its tags, else its file name; loudness measured again); a damaged
    // index is kept aside and its recordings are taken back from their files.
    void load();
    const std::vector<OwnRecording>& list() const { return recordings_; }
    const OwnRecording* find(const std::string& id) const;
    std::filesystem::path folder() const;
    std::filesystem::path fileOf(const std::string& id) const;
    // A fresh id whose file does not exist yet.
    std::string newId(const std::set<std::string>& reserved = {}) const;

    // Puts a finished file in place, then the entry into the index. False when either step
    // failed (the file is then removed again).
    bool add(ProcessedRecording& processed, const std::string& id, const std::string& title,
             const std::string& cover, std::string& error);
    bool rename(const std::string& id, const std::string& title);
    bool setCover(const std::string& id, const std::string& cover);
    bool setFavorite(const std::string& id, bool favorite);
    // The entry leaves the index first, then its file goes.
    bool remove(const std::string& id);

    // Titles are stored as valid UTF-8, trimmed and at most the index's limit.
    static std::string cleanTitle(const std::string& title);
    static std::string titleFromFileName(const std::filesystem::path& path);
    static std::string nowUtc();
    static std::string utcDate(std::time_t t);

private:
    bool save(const std::vector<OwnRecording>& recordings);
    void adoptOrphans();
    std::optional<OwnRecording> readBack(const std::filesystem::path& file, std::string& why) const;

    const Files& files_;
    std::vector<OwnRecording> recordings_;
    std::function<std::time_t()> clock_;
};

}  // namespace bk

namespace bk {
// The pictures a recording may have as its cover: the story covers of the pack, as
// resource paths ("Covers/classic_00"), sorted.
std::vector<std::string> coverChoices(const std::filesystem::path& packDir);
}  // namespace bk
