/*
 * Writes a file in stages through a temporary: open(), any number of write() calls, finish(), then
 * commit(). An open fd_ admits writes, and finished_ admits the commit; discard() uses both to
 * tell whether a temporary is left to delete. The target keeps its old content until the rename.
 */
#include "engine/streamed_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/file_calls.h"

namespace bk {

namespace fs = std::filesystem;

StreamedFile::StreamedFile(fs::path path) : path_(std::move(path)), temp_(path_) { temp_ += ".tmp"; }

StreamedFile::~StreamedFile() { discard(); }

bool StreamedFile::fail(const char* what, int err) {
    // Stays set once raised, even if a later failure has another cause. An exhausted quota counts
    // as a full disk.
    noSpace_ = noSpace_ || err == ENOSPC || err == EDQUOT;
    error_ = std::string(what) + " " + temp_.string() + ": " + std::strerror(err);
    return false;
}

bool StreamedFile::open() {
    discard();
    // A leftover temporary would make the O_EXCL open below fail; having none is the normal case.
    if (::unlink(temp_.c_str()) != 0 && errno != ENOENT) return fail("cannot clear", errno);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) return fail("cannot create", errno);
    return true;
}

bool StreamedFile::write(std::string_view bytes) {
    if (fd_ < 0) return false;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = FileCalls::current().write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        // A short write continues with the rest: 60 of 100 bytes taken leaves 40. Zero bytes count
        // as a full disk, which also prevents an endless loop.
        if (n <= 0) return fail("cannot write", n < 0 ? errno : ENOSPC);
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

bool StreamedFile::finish() {
    if (fd_ < 0) return false;
    bool ok = FileCalls::current().fsync(fd_) == 0;
    // Saved at once, because close() may overwrite errno.
    int err = errno;
    if (::close(fd_) != 0 && ok) ok = false, err = errno;
    fd_ = -1;
    if (!ok) return fail("cannot flush", err);
    finished_ = true;
    return true;
}

bool StreamedFile::commit() {
    if (!finished_) return false;
    if (FileCalls::current().rename(temp_.c_str(), path_.c_str()) != 0) return fail("cannot rename", errno);
    // From here discard() no longer deletes anything under the temporary's name.
    finished_ = false;
    // So that a power cut after the rename cannot lose the new name.
    fs::path dir = path_.parent_path();
    // A bare file name has an empty parent, so the current folder is flushed. Failure is ignored,
    // as the rename has already happened.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        FileCalls::current().fsync(fd);
        ::close(fd);
    }
    return true;
}

void StreamedFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    if (fd_ >= 0 || finished_) ::unlink(temp_.c_str());
    fd_ = -1;
    finished_ = false;
}

}  // namespace bk
