#include "engine/file_calls.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#ifdef BAJKOLIN_WEB
#include "engine/data_folder_sync.h"
#endif

namespace bk {

namespace {

FileCalls*& installed() {
    static FileCalls* calls = nullptr;
    return calls;
}

// The kill test of the real binary: BAJKOLIN_KILL_AT_FILE_CALL=N ends the process with
// SIGKILL just before its Nth write, fsync or rename of a file, as a power cut would.
class KillingCalls final : public FileCalls {
public:
    explicit KillingCalls(long at) : at_(at) {}
    ssize_t write(int fd, const void* data, std::size_t size) override {
        step();
        return FileCalls::write(fd, data, size);
    }
    int fsync(int fd) override {
        step();
        return FileCalls::fsync(fd);
    }
    int rename(const char* from, const char* to) override {
        step();
        return FileCalls::rename(from, to);
    }

private:
    void step() {
        if (++calls_ == at_) ::kill(::getpid(), SIGKILL);
    }
    long at_, calls_ = 0;
};

FileCalls& realCalls() {
    static FileCalls* real = [] () -> FileCalls* {
        const char* at = std::getenv("BAJKOLIN_KILL_AT_FILE_CALL");
        long n = at ? std::strtol(at, nullptr, 10) : 0;
        if (n > 0) return new KillingCalls(n);
        return new FileCalls;
    }();
    return *real;
}

}  // namespace

ssize_t FileCalls::write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int FileCalls::fsync(int fd) {
    const int rc = ::fsync(fd);
#ifdef BAJKOLIN_WEB
    NoteDataFlushed();  // the page's file system lives in memory until IndexedDB has it
#endif
    return rc;
}
int FileCalls::rename(const char* from, const char* to) { return std::rename(from, to); }

FileCalls& FileCalls::current() { return installed() ? *installed() : realCalls(); }

void FileCalls::install(FileCalls* calls) { installed() = calls; }

}  // namespace bk
