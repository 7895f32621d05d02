#pragma once
// A file layer that fails its Nth write, fsync or rename (EIO), for cutting saves short at
// every step.

#include <cerrno>
#include <cstddef>

#include "engine/file_calls.h"

namespace bk::test {

class FailingCalls final : public FileCalls {
public:
    explicit FailingCalls(int failAt) : failAt_(failAt) {}
    ssize_t write(int fd, const void* data, std::size_t size) override {
        return fails() ? -1 : FileCalls::write(fd, data, size);
    }
    int fsync(int fd) override { return fails() ? -1 : FileCalls::fsync(fd); }
    int rename(const char* from, const char* to) override { return fails() ? -1 : FileCalls::rename(from, to); }
    int calls() const { return calls_; }

private:
    bool fails() {
        if (++calls_ != failAt_) return false;
        errno = EIO;
        return true;
    }
    int failAt_, calls_ = 0;
};

}  // namespace bk::test
