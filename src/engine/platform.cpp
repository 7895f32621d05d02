#include "engine/platform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/bounded_input.h"
#include "engine/file_calls.h"
#include "engine/link_check.h"
#include "engine/log.h"

extern char** environ;

namespace bk {

namespace fs = std::filesystem;

// ---- Files --------------------------------------------------------------------------------

namespace {

bool fitsInt32(const Json& value) {
    if (value.is_number_unsigned()) return value.get<unsigned long long>() <= unsigned(INT32_MAX);
    long long v = value.get<long long>();
    return v >= INT32_MIN && v <= INT32_MAX;
}

std::string nameOf(std::string_view name) {
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return std::string(name);
}

bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = FileCalls::current().write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

}  // namespace

// So that a power cut after the rename cannot bring back the old name's bytes.
bool Files::syncFolder(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = FileCalls::current().fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::optional<std::string> Files::readPath(const fs::path& path) const {
    if (collector_)
        if (const std::string* bytes = collector_->pending(path)) return *bytes;
    return readFile(path);
}

bool Files::writePath(const fs::path& path, std::string_view bytes) const {
    if (collector_ && collector_->collect(path, bytes)) return true;
    return writeFileAtomic(path, bytes);
}

fs::path Files::temporaryPathFor(const fs::path& path) {
    fs::path temp = path;
    temp += "." + std::to_string(::getpid()) + ".tmp";
    return temp;
}

bool Files::writeNewFileSynced(const fs::path& path, std::string_view bytes, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = writeAll(fd, bytes) && FileCalls::current().fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (!ok) {
        error = std::strerror(err);
        ::unlink(path.c_str());
    }
    return ok;
}

Files::Files(fs::path dataDir, fs::path cacheDir)
    : dataDir_(std::move(dataDir)), cacheDir_(std::move(cacheDir)) {
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) Log::error("Cannot create the data folder " + dataDir_.string() + ": " + ec.message());
    fs::create_directories(cacheDir_, ec);
    if (ec) Log::error("Cannot create the cache folder " + cacheDir_.string() + ": " + ec.message());
    clearStaleTemporaries(dataDir_);
}

void Files::clearStaleTemporaries(const fs::path& dir) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != ".tmp") continue;
        auto type = fs::symlink_status(p, ec).type();
        if (ec || (type != fs::file_type::regular && type != fs::file_type::symlink)) continue;
        if (fs::remove(p, ec)) Log::info("Removed a stale temporary file " + p.filename().string());
    }
}

fs::path Files::pathOf(std::string_view name) const { return dataDir_ / fs::path(nameOf(name)); }

bool Files::exists(std::string_view name) const {
    std::error_code ec;
    return fs::symlink_status(pathOf(name), ec).type() != fs::file_type::not_found && !ec;
}

std::optional<std::string> Files::read(std::string_view name, std::string& error, std::size_t maxBytes) const {
    if (collector_)
        if (const std::string* bytes = collector_->pending(pathOf(name))) return *bytes;
    return readFileWithin(pathOf(name), maxBytes, error);
}

std::optional<std::string> Files::read(std::string_view name) const {
    std::string error;
    return read(name, error);
}

bool Files::isHeld(std::string_view name) const { return held_.count(nameOf(name)) != 0; }

void Files::holdReadOnly(std::string_view name, const std::string& because) const {
    if (!held_.emplace(nameOf(name), because).second) return;
    Log::warning("Held read-only this run: " + nameOf(name) + " (" + because + ")");
}

bool Files::write(std::string_view name, std::string_view bytes) const {
    if (isHeld(name)) {
        Log::error("Not saving " + nameOf(name) + ": " + held_.at(nameOf(name)));
        return false;
    }
    return writePath(pathOf(name), bytes);
}

bool Files::moveAsidePath(const fs::path& from, std::string& error) {
    fs::path to = from;
    to += ".bad";
    std::error_code ec;
    // An older .bad file is replaced; a directory there is not ours to delete.
    if (fs::symlink_status(to, ec).type() != fs::file_type::directory) fs::remove(to, ec);
    if (FileCalls::current().rename(from.c_str(), to.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    syncFolder(from.parent_path());
    return true;
}

bool Files::moveAside(std::string_view name) const {
    fs::path from = pathOf(name);
    std::string error;
    if (!moveAsidePath(from, error)) {
        held_.emplace(nameOf(name), "its unreadable file is still in its place");
        Log::error("Cannot move " + from.string() + " aside (" + error +
                   "); it is left as it is and not saved in this run");
        return false;
    }
    Log::error("Unreadable file kept aside as " + from.string() + ".bad");
    return true;
}

bool Files::copyAside(std::string_view name) const {
    fs::path from = pathOf(name), to = from;
    to += ".bad";
    std::string error;
    auto bytes = readFileWithin(from, kStateFileBytes, error);
    std::error_code ec;
    if (bytes && fs::symlink_status(to, ec).type() != fs::file_type::directory && writePath(to, *bytes)) {
        Log::warning("A copy of " + from.string() + " as it was is kept as " + to.string());
        return true;
    }
    held_.emplace(nameOf(name), "its unreadable file is still in its place");
    Log::error("Cannot keep a copy of " + from.string() + "; it is left as it is and not saved in this run");
    return false;
}

std::optional<std::string> Files::readFile(const fs::path& path) {
    std::string error;
    return readFileWithin(path, kContentLimits.maxBytes, error);
}

bool Files::writeFileAtomic(const fs::path& path, std::string_view bytes) {
    fs::path temp = temporaryPathFor(path);
    // A stale or planted temporary (a link, say) is removed, never written through.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        Log::error("Cannot write " + path.string() + ": cannot clear " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    std::string error;
    if (!writeNewFileSynced(temp, bytes, error)) {
        Log::error("Cannot write " + path.string() + ": " + error);
        return false;
    }
    if (FileCalls::current().rename(temp.c_str(), path.c_str()) != 0) {
        Log::error("Cannot write " + path.string() + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (!syncFolder(path.parent_path())) {
        Log::error("Wrote " + path.string() + " but cannot flush its folder: " + std::strerror(errno));
        return false;
    }
    return true;
}

// ---- Preferences ----------------------------------------------------------------------------

PreferenceStore::PreferenceStore(fs::path file, const Files* files) : file_(std::move(file)), files_(files) { load(); }

std::optional<std::map<std::string, std::int32_t>> PreferenceStore::parseValues(std::string_view text, bool& dropped,
                                                                               std::string& error) {
    std::optional<Json> j = parseJsonWithin(text, {kMaxBytes, 8}, error);
    if (!j) return std::nullopt;
    if (!j->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, std::int32_t> values;
    dropped = false;
    for (auto& [key, value] : j->items()) {
        if (value.is_number_integer() && fitsInt32(value)) {
            values[key] = static_cast<std::int32_t>(value.get<long long>());
        } else {
            Log::error("Preference " + key + " is not a 32-bit whole number (" + dumpLine(value).substr(0, 40) + "); ignored");
            dropped = true;
        }
    }
    return values;
}

void PreferenceStore::load() {
    std::error_code ec;
    if (fs::symlink_status(file_, ec).type() == fs::file_type::not_found) return;
    std::string error;
    bool dropped = false;
    std::optional<std::map<std::string, std::int32_t>> values;
    if (auto text = readFileWithin(file_, kMaxBytes, error)) values = parseValues(*text, dropped, error);
    if (!values) {
        std::string moveError;
        if (Files::moveAsidePath(file_, moveError)) {
            Log::error("Preferences file " + file_.string() + " is unreadable (" + error +
                       "); kept aside as .bad, starting without it");
        } else {
            held_ = true;
            Log::error("Preferences file " + file_.string() + " is unreadable (" + error + ") and cannot be moved aside (" +
                       moveError + "); it is left as it is and no preference is saved in this run");
        }
        return;
    }
    values_ = std::move(*values);
    // The next flush drops what was ignored: keep the file as it was beside it.
    if (dropped) {
        fs::path aside = file_;
        aside += ".bad";
        auto bytes = readFileWithin(file_, kMaxBytes, error);
        if (!bytes || !Files::writeFileAtomic(aside, *bytes)) held_ = true;
    }
}

void PreferenceStore::flush() const {
    if (held_) {
        Log::error("Preference not saved: the unreadable preferences file is still in its place");
        return;
    }
    Json j = Json::object();
    for (const auto& [k, v] : values_) j[k] = v;
    std::string bytes = j.dump(1, '\t') + "\n";
    unsaved_ = !(files_ ? files_->writePath(file_, bytes) : Files::writeFileAtomic(file_, bytes));
}

bool PreferenceStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

std::int32_t PreferenceStore::getInt(const std::string& key, std::int32_t fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void PreferenceStore::setInt(const std::string& key, std::int32_t value) {
    // A value already stored is on disk: saving the settings screen rewrote the file for each
    // of its keys, an fsync each.
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value && !unsaved_) return;
    values_[key] = value;
    flush();
}

void PreferenceStore::setInts(const std::vector<std::pair<std::string, std::int32_t>>& values) {
    for (const auto& [key, value] : values) values_[key] = value;
    flush();
}

void PreferenceStore::deleteKey(const std::string& key) {
    if (values_.erase(key)) flush();
}

// ---- Services -------------------------------------------------------------------------------

// Started with the link as a single argument: no shell ever sees it. Not waited for: a
// browser started by xdg-open may stay in the foreground, and the frame loop must go on.
void Services::startOpener(const std::string& url) {
    reapOpeners();
    if (url.empty() || url.front() == '-') {
        Log::warning("Not opening a link that xdg-open would take for an option");
        return;
    }
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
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
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

Services::~Services() { reapOpeners(); }

bool Services::isOpenableLink(std::string_view url) { return !linkProblem(url); }

void Services::openLink(const std::string& url) {
    // Links come from settings files and content too: a file:// or javascript: address, a
    // line break or a mail with an attachment must not reach the opener.
    if (auto problem = linkProblem(url)) {
        Log::warning("Not opening a link (" + *problem + "): " + escapeControls(url.substr(0, 80)));
        return;
    }
    links_.push_back(url);
    Log::info("Opening link " + url.substr(0, url.find('?')));
    if (actOnDesktop) startOpener(url);
}

void Services::share(const Share& s) {
    shares_.push_back(s);
    Log::info("Share sheet: " + s.subject + " (" + s.file + ")");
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

Json Resources::readCatalogue(std::string_view file) const {
    fs::path p = cataloguePath(file);
    std::string error;
    auto text = readFileWithin(p, kContentLimits.maxBytes, error);
    if (!text) {
        Log::error("Content file cannot be read: " + p.string() + ": " + error);
        return nullptr;
    }
    auto j = parseJsonWithin(*text, kContentLimits, error);
    if (!j) {
        Log::error("Content file is unusable: " + p.string() + ": " + error);
        return nullptr;
    }
    return std::move(*j);
}

// ---- Platform -------------------------------------------------------------------------------

Platform::Platform(fs::path dataDir, fs::path cacheDir, fs::path packDir)
    : files(dataDir, std::move(cacheDir)),
      prefs(dataDir / "preferences.json", &files),
      resources(std::move(packDir)) {}

}  // namespace bk

