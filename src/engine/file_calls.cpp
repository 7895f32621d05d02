/*
 * Passes each call straight to the system unless a subclass overrides it. current() prefers the
 * installed object, which is not owned and must outlive its use, and otherwise returns one shared
 * static instance.
 */
#include "engine/file_calls.h"

#include <unistd.h>

#include <cstdio>

namespace bk {

namespace {
FileCalls*& installed() {
    static FileCalls* calls = nullptr;
    return calls;
}
}  // namespace

ssize_t FileCalls::write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int FileCalls::fsync(int fd) { return ::fsync(fd); }
int FileCalls::rename(const char* from, const char* to) { return std::rename(from, to); }

FileCalls& FileCalls::current() {
    static FileCalls real;
    return installed() ? *installed() : real;
}

void FileCalls::install(FileCalls* calls) { installed() = calls; }

}  // namespace bk
