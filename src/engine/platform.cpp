/*
 * Backs the app's platform services with the file system, a JSON preferences file and spawned
 * processes. PreferenceStore and Resources do their reading and writing through the static
 * readFile and writeFileAtomic of Files, which report failure in their result. Preferences are
 * read into a map once, answered from it, and written back whole after a change. Services records
 * a request before it acts on the desktop, so a headless run keeps the same record. Platform
 * builds Files first, which creates the data folder that the preferences are later written into.
 */
#include "engine/platform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/log.h"

// POSIX leaves this declaration to the program; it lets the spawned opener inherit our
// environment.
extern char** environ;

namespace bk {

namespace fs = std::filesystem;

// ---- Files --------------------------------------------------------------------------------

Files::Files(fs::path dataDir, fs::path cacheDir)
    : dataDir_(std::move(dataDir)), cacheDir_(std::move(cacheDir)) {
    // A folder that already exists is no error here. On a real failure construction still goes on,
    // and later writes report their own errors.
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) Log::error("Cannot create the data folder " + dataDir_.string() + ": " + ec.message());
    fs::create_directories(cacheDir_, ec);
    if (ec) Log::error("Cannot create the cache folder " + cacheDir_.string() + ": " + ec.message());
}

// Joining an absolute path would replace the data folder altogether, so leading slashes go first:
// with the data folder "/d", both "/a.xml" and "a.xml" give "/d/a.xml".
fs::path Files::pathOf(std::string_view name) const {
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return dataDir_ / fs::path(std::string(name));
}

bool Files::exists(std::string_view name) const {
    std::error_code ec;
    // A folder, a missing file and a failed lookup all count as not existing.
    return fs::is_regular_file(pathOf(name), ec);
}

std::optional<std::string> Files::read(std::string_view name) const { return readFile(pathOf(name)); }

bool Files::write(std::string_view name, std::string_view bytes) const {
    return writeFileAtomic(pathOf(name), bytes);
}

bool Files::moveAside(std::string_view name) const {
    fs::path from = pathOf(name);
    fs::path to = from;
    to += ".bad";
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        Log::error("Cannot move " + from.string() + " aside: " + ec.message());
        return false;
    }
    Log::error("Unreadable file kept aside as " + to.string());
    return true;
}

// An empty file gives an empty string, while nullopt means that it could not be opened or read.
std::optional<std::string> Files::readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

// The temp file sits in the same folder because rename replaces atomically only within one file
// system. A reader of `path` sees either the old content or the complete new content.
bool Files::writeFileAtomic(const fs::path& path, std::string_view bytes) {
    fs::path temp = path;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error("Cannot write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        // One call may take only part of the bytes, so the loop moves on by what was accepted; a
        // call interrupted by a signal is simply repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= std::size_t(n);
    }
    // The data must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) ok = false;
    // Closed even after a failed write, so that the descriptor does not leak.
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        Log::error("Cannot write " + path.string() + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
    }
    return ok;
}

// ---- Preferences ----------------------------------------------------------------------------

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) { load(); }

void PreferenceStore::load() {
    auto text = Files::readFile(file_);
    if (!text) return;
    // With exceptions off, broken JSON yields a discarded value, which is no object either; it
    // takes the same path as valid JSON of another kind, such as an array.
    Json j = Json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Log::error("Preferences file " + file_.string() + " is unreadable; starting without it");
        fs::path aside = file_;
        aside += ".bad";
        std::error_code ec;
        // Moved away so that the next flush does not overwrite what the user had.
        fs::rename(file_, aside, ec);
        return;
    }
    for (auto& [key, value] : j.items()) {
        // A number written as 3.0 is parsed as floating point and is skipped too. A skipped key
        // stays in the file until the next flush, which writes just the map.
        if (value.is_number_integer()) values_[key] = value.get<std::int32_t>();
        else Log::warning("Preference " + key + " is not a whole number; ignored");
    }
}

void PreferenceStore::flush() const {
    Json j = Json::object();
    for (const auto& [k, v] : values_) j[k] = v;
    Files::writeFileAtomic(file_, j.dump(1, '\t') + "\n");
}

bool PreferenceStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

std::int32_t PreferenceStore::getInt(const std::string& key, std::int32_t fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void PreferenceStore::setInt(const std::string& key, std::int32_t value) {
    values_[key] = value;
    flush();
}

void PreferenceStore::setInts(const std::vector<std::pair<std::string, std::int32_t>>& values) {
    // The whole map is updated before the single flush, and the atomic replacement in
    // writeFileAtomic makes the group all or nothing on disk.
    for (const auto& [key, value] : values) values_[key] = value;
    flush();
}

void PreferenceStore::deleteKey(const std::string& key) {
    // Removing a key that is not there costs no write.
    if (values_.erase(key)) flush();
}

// ---- Services -------------------------------------------------------------------------------

// Started with the link as a single argument: no shell ever sees it. Not waited for: a
// browser started by xdg-open may stay in the foreground, and the frame loop must go on.
void Services::startOpener(const std::string& url) {
    // Each new start clears away finished openers, so the list does not grow with every link
    // opened.
    reapOpeners();
    if (url.empty() || url.front() == '-') {
        Log::warning("Not opening a link that xdg-open would take for an option");
        return;
    }
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener's own output is dropped, so it does not mix with our log lines on stderr.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The error comes back as the return value, not in errno, hence strerror(rc) below.
    int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::warning(std::string("Cannot start xdg-open: ") + std::strerror(rc));
        return;
    }
    openers_.push_back(pid);
}

// Collects the openers that have finished, so that no zombie stays; never blocks.
void Services::reapOpeners() {
    std::erase_if(openers_, [](int pid) {
        int status = 0;
        // waitpid gives 0 while the child runs, its pid once it is collected, and -1 if there is
        // no such child. The last two both drop the entry.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

// Openers still running at this point are left to run on.
Services::~Services() { reapOpeners(); }

void Services::openLink(const std::string& url) {
    links_.push_back(url);
    // The log line leaves out the query, so "page?id=7" is logged as "page"; links_ keeps the full
    // link. Without a '?', find gives npos and substr takes everything.
    Log::info("Opening link " + url.substr(0, url.find('?')));
    if (actOnDesktop) startOpener(url);
}

void Services::share(const Share& s) {
    shares_.push_back(s);
    Log::info("Share sheet: " + s.subject + " (" + s.file + ")");
    // Needs both the flag and a callback; otherwise the share is just recorded.
    if (actOnDesktop && shareOnDesktop) shareOnDesktop(s);
}

void Services::logEvent(const AnalyticsEvent& e) {
    analytics_.push_back(e);
    Log::info("Analytics event " + e.name);
}

// ---- Resources ------------------------------------------------------------------------------

fs::path Resources::picturePath(std::string_view r) const {
    return packDir_ / "pictures" / (std::string(r) + ".png");
}

fs::path Resources::audioPath(std::string_view r) const {
    return packDir_ / "audio" / (std::string(r) + ".flac");
}

fs::path Resources::cataloguePath(std::string_view f) const { return packDir_ / "catalogue" / std::string(f); }

fs::path Resources::layoutPath(std::string_view s) const {
    return packDir_ / "layouts" / (std::string(s) + ".json");
}

// Any valid JSON is accepted, not just objects, so callers must check the kind they expect.
Json Resources::readCatalogue(std::string_view file) const {
    fs::path p = cataloguePath(file);
    auto text = Files::readFile(p);
    if (!text) {
        Log::error("Content file missing: " + p.string());
        return nullptr;
    }
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::error("Content file is not valid JSON: " + p.string());
        return nullptr;
    }
    return j;
}

// ---- Platform -------------------------------------------------------------------------------

Platform::Platform(fs::path dataDir, fs::path cacheDir, fs::path packDir)
    : files(dataDir, std::move(cacheDir)),
      prefs(dataDir / "preferences.json"),
      resources(std::move(packDir)) {}

}  // namespace bk

