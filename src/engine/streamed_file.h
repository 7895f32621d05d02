#pragma once
// The atomic replace of Files::write for a file too long to hold in memory: the bytes go to
// NAME.tmp beside it as they come, and only commit() flushes and renames it into place.
// Dropped without a commit, the temporary is removed; a killed run leaves only the .tmp,
// which the next start clears.

#include <filesystem>
#include <string>
#include <string_view>

namespace bk {

class StreamedFile {
public:
    explicit StreamedFile(std::filesystem::path path);
    ~StreamedFile();
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;

    // Creates the temporary (never through a link left in its place).
    bool open();
    bool write(std::string_view bytes);
    // Flushes the temporary and closes it; the file is then complete but not yet in place.
    bool finish();
    // Renames the finished temporary into place and flushes the folder.
    bool commit();
    // Removes the temporary, whatever state it is in.
    void discard();

    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& temporary() const { return temp_; }
    // The reason of the last failure; `noSpace` when the disk was full.
    const std::string& error() const { return error_; }
    bool noSpace() const { return noSpace_; }

private:
    bool fail(const char* what, int err);
    std::filesystem::path path_, temp_;
    int fd_ = -1;
    bool finished_ = false;
    bool noSpace_ = false;
    std::string error_;
};

}  // namespace bk
