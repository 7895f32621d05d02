#pragma once
// One app per data folder: an advisory lock (flock) on "bajkolin.lock" in the folder, taken
// before anything in it is read and held until the process ends. The kernel lets it go when
// the process dies, however it dies, so a killed run never locks the folder out. The folder
// is made 0700 when it is missing. Entry points take it through OpenedDataFolder, never alone.

#include <filesystem>
#include <string>

namespace bk {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "bajkolin.lock";

    explicit DataFolderLock(const std::filesystem::path& dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Why it is not held: another process holds it, or the folder cannot be used.
    bool heldByAnother() const { return busy_; }
    const std::string& error() const { return error_; }
    // The system's reason (EWOULDBLOCK for another process; EACCES, EROFS, ENOLCK...).
    int errorNumber() const { return errno_; }

private:
    void fail(int err, std::string why);
    int fd_ = -1;
    int errno_ = 0;
    bool busy_ = false;
    std::string error_;
};

}  // namespace bk
