/*
 * Takes the exclusive lock in the constructor and gives it back in the destructor by closing the
 * descriptor. A refusal is reported, not thrown: each early return leaves fd_ at -1 with the error
 * number and text filled in, so the caller must ask held() before touching the folder.
 */
#include "storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/private_folder.h"

namespace bk {

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir) {
    if (int err = makePrivateFolders(dataDir)) {
        fail(err, "cannot make the data folder " + dataDir.string() + ": " + std::strerror(err));
        return;
    }
    std::filesystem::path file = dataDir / kFileName;
    // Close-on-exec: a link opener or browser started by the app must not keep the folder.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0 && errno == ELOOP) {
        fail(ELOOP, file.string() + " is a symbolic link, not the lock file; remove it and start again");
        return;
    }
    if (fd < 0) {
        fail(errno, "cannot open " + file.string() + ": " + std::strerror(errno));
        return;
    }
    // The type is read from the open descriptor, not the path, so it is that of the very file
    // locked below.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fail(EINVAL, file.string() + " is not a plain file, not the lock file; remove it and start again");
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close(), which may change errno.
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            busy_ = true;
            errno_ = err;
            error_ = "another Bajkolin is using the data folder " + dataDir.string();
        } else {
            fail(err, "cannot lock " + file.string() + ": " + std::strerror(err));
        }
        return;
    }
    // For whoever looks: which process holds it.
    std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or a shorter number would leave digits of a longer one behind.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The lock is what counts; the process number is only a hint.
    }
    fd_ = fd;
}

void DataFolderLock::fail(int err, std::string why) {
    errno_ = err;
    error_ = std::move(why);
}

DataFolderLock::~DataFolderLock() {
    // The file stays: were it deleted, one process could hold the old file and another a new one
    // of the same name.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace bk
