/*
 * Reads whole files and replaces them so that a crash leaves either the old content or the new. A
 * save runs from write() through writeFileAtomic(), which fills a synced temporary, renames it
 * over the target and flushes the folder, in that order. An installed WriteCollector can take the
 * bytes instead, and reads ask it first so that they see unsaved changes. When a damaged file can
 * be neither moved nor copied aside, its name goes into held_, and write() refuses it for the rest
 * of the run.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/bounded_input.h"
#include "engine/file_calls.h"
#include "engine/log.h"

namespace bk {

namespace fs = std::filesystem;

namespace {

// A path joined to an absolute one is replaced by it, so leading slashes must go before the name
// meets the data folder. The result is also the key of held_, which makes "/a.xml" and "a.xml" the
// same entry.
std::string nameOf(std::string_view name) {
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return std::string(name);
}

// A write may take only part of the bytes: if 4 of 10 are accepted, the loop goes on from the
// fifth with 6 left. An interrupted call is repeated, a result of zero counts as failure, and
// empty input succeeds without a call.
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

WriteCollector*& installedCollector() {
    static WriteCollector* collector = nullptr;
    return collector;
}

}  // namespace

// So that a power cut after the rename cannot bring back the old name's bytes.
bool Files::syncFolder(const fs::path& dir) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = FileCalls::current().fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void Files::collectWritesInto(WriteCollector* collector) { installedCollector() = collector; }
WriteCollector* Files::collector() { return installedCollector(); }

fs::path Files::temporaryPathFor(const fs::path& path) {
    fs::path temp = path;
    // Appended rather than swapped for the extension: "a.xml" in process 812 gives
    // "a.xml.812.tmp". Staying in the same folder keeps the later rename within one file system.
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
    // Saved at once, because close and unlink below may overwrite errno.
    int err = errno;
    // A failed close also fails the write, but it does not hide an earlier error.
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
    // Only an error from opening or advancing the listing ends the loop. An error on a single
    // entry skips that entry, as increment() resets ec when it succeeds.
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != ".tmp") continue;
        // Looks at the entry itself, so a link is removed without touching its target, and a
        // folder named like a temporary stays.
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
    // Bytes waiting in the collector are returned whole; maxBytes applies only to what is read
    // from disk.
    if (WriteCollector* c = collector())
        if (const std::string* bytes = c->pending(pathOf(name))) return *bytes;
    return readFileWithin(pathOf(name), maxBytes, error);
}

std::optional<std::string> Files::read(std::string_view name) const {
    std::string error;
    return read(name, error);
}

bool Files::isHeld(std::string_view name) const { return held_.count(nameOf(name)) != 0; }

void Files::holdReadOnly(std::string_view name, const std::string& because) const {
    // The first reason given for a name stays, and a repeated call returns here before logging.
    if (!held_.emplace(nameOf(name), because).second) return;
    Log::warning("Held read-only this run: " + nameOf(name) + " (" + because + ")");
}

// True can also mean that a collector took the bytes and they are not on disk yet.
bool Files::write(std::string_view name, std::string_view bytes) const {
    if (isHeld(name)) {
        Log::error("Not saving " + nameOf(name) + ": " + held_.at(nameOf(name)));
        return false;
    }
    return writeFileAtomic(pathOf(name), bytes);
}

// Turns "a.xml" into "a.xml.bad". If a folder already has that name, it is left alone and renaming
// a file onto it fails, which is reported through error.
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
    // The move counts as done once the rename succeeds, so the result of this flush does not
    // change the return value.
    syncFolder(from.parent_path());
    return true;
}

// After a successful move the name is not held, so the next write() may create a fresh file in its
// place.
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

// Unlike moveAside(), the original stays where it is. A file that cannot be read within
// kStateFileBytes gets no copy and is held, as the next save would otherwise destroy the only full
// version.
bool Files::copyAside(std::string_view name) const {
    fs::path from = pathOf(name), to = from;
    to += ".bad";
    std::string error;
    auto bytes = readFileWithin(from, kStateFileBytes, error);
    std::error_code ec;
    if (bytes && fs::symlink_status(to, ec).type() != fs::file_type::directory && writeFileAtomic(to, *bytes)) {
        Log::warning("A copy of " + from.string() + " as it was is kept as " + to.string());
        return true;
    }
    held_.emplace(nameOf(name), "its unreadable file is still in its place");
    Log::error("Cannot keep a copy of " + from.string() + "; it is left as it is and not saved in this run");
    return false;
}

std::optional<std::string> Files::readFile(const fs::path& path) {
    if (WriteCollector* c = collector())
        if (const std::string* bytes = c->pending(path)) return *bytes;
    std::string error;
    return readFileWithin(path, kContentLimits.maxBytes, error);
}

bool Files::writeFileAtomic(const fs::path& path, std::string_view bytes) {
    // A collector that declines the path lets the write continue to disk below.
    if (WriteCollector* c = collector(); c && c->collect(path, bytes)) return true;
    fs::path temp = temporaryPathFor(path);
    // A stale or planted temporary (a link, say) is removed, never written through.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        Log::error("Cannot write " + path.string() + ": cannot clear " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    std::string error;
    // On failure this has already removed the temporary, so only the rename branch below needs its
    // own unlink.
    if (!writeNewFileSynced(temp, bytes, error)) {
        Log::error("Cannot write " + path.string() + ": " + error);
        return false;
    }
    // Must follow the flush of the temporary; otherwise a power cut could leave the final name on
    // a file whose bytes never reached the disk.
    if (FileCalls::current().rename(temp.c_str(), path.c_str()) != 0) {
        Log::error("Cannot write " + path.string() + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // False here does not mean the old content is still there: the rename is done and readers
    // already see the new bytes.
    if (!syncFolder(path.parent_path())) {
        Log::error("Wrote " + path.string() + " but cannot flush its folder: " + std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace bk
