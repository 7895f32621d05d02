#pragma once
// Every file of the content pack (pictures, recordings, catalogues, layouts, fonts) is opened
// here: without blocking, and only when it is a regular file, checked on the open file
// itself. A FIFO or a device in the pack's place is refused at once instead of hanging the
// app in its open or its first read.

#include <filesystem>
#include <optional>
#include <string>

namespace bk {

class RegularFile {
public:
    // Null with the reason in `error` (missing, not a regular file, unreadable).
    static std::optional<RegularFile> open(const std::filesystem::path& path, std::string& error);
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&&) = delete;
    RegularFile(const RegularFile&) = delete;

    int fd() const { return fd_; }
    std::size_t size() const { return size_; }
    // Hands the descriptor over to a library that closes it.
    int release();

private:
    RegularFile(int fd, std::size_t size) : fd_(fd), size_(size) {}
    int fd_;
    std::size_t size_;
};

}  // namespace bk
