#pragma once
// The system calls that an atomic file replace makes. Tests install a subclass that fails
// a chosen one, to show that a save cut short at any step leaves the old file or the new one.

#include <sys/types.h>

#include <cstddef>

namespace bk {

class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int fsync(int fd);
    virtual int rename(const char* from, const char* to);

    // The calls in use: the real ones unless a test installed others (null restores them).
    static FileCalls& current();
    static void install(FileCalls* calls);
};

}  // namespace bk
