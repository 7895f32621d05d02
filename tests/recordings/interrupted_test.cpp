// An import that is cancelled, runs out of disk, is killed or queued behind another: the data
// folder never holds a half-written file or an entry without its file.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "audio/OwnRecordings.h"
#include "audio/RecordingImporter.h"
#include "engine/audio/sound_file.h"
#include "engine/file_calls.h"
#include "engine/platform.h"
#include "recordings/recording_fixtures.h"
#include "support/test_engine.h"

namespace bk::test {
namespace {

namespace fs = std::filesystem;

// Leaves nothing out, so the index, a set-aside index and temporaries all count. A missing folder
// gives an empty list.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh data folder for each test. Members are built in the order they are declared and each
// uses the one before it, so the order must stay: dir, data, files, recordings.
struct Folder {
    fs::path dir = freshTempDir("own");
    fs::path data = dir / "data";
    Files files{data, data / "cache"};
    OwnRecordings recordings{files};
    Folder() { recordings.load(); }
    ~Folder() { fs::remove_all(dir); }
    // Makes a source in dir, beside the data folder and not inside it, so sources never appear in
    // the listings of the recordings.
    fs::path noise(const std::string& name, double seconds) {
        fs::path p = dir / name;
        runOutput("sox -n -r 16000 -c 1 " + p.string() + " synth " + std::to_string(seconds) + " pinknoise tremolo 4 80");
        return p;
    }
};

// Fails or cancels from the n-th write of the encoded file on.
struct WritesThatStop : FileCalls {
    // Writes that still go through. It keeps falling below zero, so once stopped, every later
    // write is stopped too.
    int left;
    int err = 0;
    // When set, the writes go on succeeding and only the flag is raised; err is then not used.
    ImportProgress* cancel = nullptr;
    explicit WritesThatStop(int n) : left(n) {}
    // With n = 3 the first three writes pass and the fourth is the first to be stopped. A failure
    // looks like that of the system call: -1 with the reason in errno.
    ssize_t write(int fd, const void* data, std::size_t size) override {
        if (left-- > 0) return FileCalls::write(fd, data, size);
        if (cancel) {
            cancel->cancel = true;
            return FileCalls::write(fd, data, size);
        }
        errno = err;
        return -1;
    }
};

TEST(InterruptedImport, CancelAndFullDiskLeaveNoFile) {
    Folder f;
    auto source = f.noise("voice.flac", 8);
    struct Case {
        const char* what;
        bool cancel;
        int err;
        ImportProblem problem;
    };
    const Case cases[] = {
        {"cancelled while encoding", true, 0, ImportProblem::Cancelled},
        {"disk full while encoding", false, ENOSPC, ImportProblem::DiskFull},
        {"input/output error while encoding", false, EIO, ImportProblem::WriteFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImportProgress progress;
        // A few writes go through first, so there is a partly written file to clear away.
        WritesThatStop calls(3);
        calls.err = c.err;
        if (c.cancel) calls.cancel = &progress;
        // The hook holds a pointer to a local object, so it is taken out right after the call,
        // before that object goes and before a failed check can matter.
        FileCalls::install(&calls);
        auto r = processRecording(source, f.recordings.fileOf("r1"), progress);
        FileCalls::install(nullptr);
        EXPECT_EQ(r.problem, c.problem) << r.detail;
        EXPECT_FALSE(r.file);
        // Neither the recording nor its temporary may remain, whatever stopped the import.
        EXPECT_EQ(namesIn(f.recordings.folder()), std::vector<std::string>{});
    }
    ImportProgress cancelledFirst;
    // A cancel that comes before the work starts must count as well.
    cancelledFirst.cancel = true;
    EXPECT_EQ(processRecording(source, f.recordings.fileOf("r1"), cancelledFirst).problem, ImportProblem::Cancelled);
    EXPECT_EQ(namesIn(f.recordings.folder()), std::vector<std::string>{});
}

TEST(InterruptedImport, ASecondImportWaitsForTheFirst) {
    Folder f;
    auto a = f.noise("a.flac", 3), b = f.noise("b.flac", 2), c = f.noise("c.flac", 2);
    RecordingImporter importer;
    importer.enqueue({a, f.recordings.fileOf("r1"), "r1"});
    importer.enqueue({b, f.recordings.fileOf("r2"), "r2"});
    EXPECT_TRUE(importer.busy());
    // The id of the waiting job is reserved together with that of the running one, so both are
    // known to be taken before either has an index entry.
    EXPECT_EQ(importer.reservedIds(), (std::set<std::string>{"r1", "r2"}));
    std::vector<RecordingImporter::Finished> done;
    // Results are fetched by polling; an empty answer means that none is ready yet.
    while (done.size() < 2) {
        if (auto fin = importer.takeFinished()) done.push_back(std::move(*fin));
        else std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The first source is the longer one, 3 s against 2, so if the two ran side by side the second
    // could well finish first.
    ASSERT_EQ(done[0].job.id, "r1");
    ASSERT_EQ(done[1].job.id, "r2");
    for (auto& d : done) {
        ASSERT_EQ(d.result.problem, ImportProblem::None) << d.result.detail;
        std::string error;
        // The importer only makes the file. The entry in the index comes from this call, made by
        // the one who takes the result.
        ASSERT_TRUE(f.recordings.add(d.result, d.job.id, d.job.source.stem().string(), "Covers/a", error)) << error;
    }
    EXPECT_EQ(namesIn(f.recordings.folder()), (std::vector<std::string>{"index.json", "r1.opus", "r2.opus"}));
    // Cancelling drops what waits too; the importer goes with its worker joined.
    importer.enqueue({c, f.recordings.fileOf("r3"), "r3"});
    importer.enqueue({c, f.recordings.fileOf("r4"), "r4"});
    importer.cancelAll();
    int cancelled = 0;
    while (importer.busy() || cancelled < 1) {
        if (auto fin = importer.takeFinished()) cancelled += fin->result.problem == ImportProblem::Cancelled;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (!importer.busy() && !importer.takeFinished()) break;
    }
    EXPECT_GE(cancelled, 1);
}

TEST(InterruptedImport, KilledRunLeavesNothingTheNextStartKeeps) {
    Folder f;
    // Two minutes of sound keep the encoder busy long enough to be caught in the middle.
    auto source = f.noise("long.flac", 120);
    // Started directly and not through a shell, so the pid is that of the program itself and the
    // kill hits it.
    pid_t pid = fork();
    if (pid == 0) {
        execl(BAJKOLIN_BINARY, BAJKOLIN_BINARY, "--content", BAJKOLIN_TEST_PACK, "--data", f.data.c_str(), "--import",
              source.c_str(), static_cast<char*>(nullptr));
        // Reached only if the program could not be started. _exit leaves without running the exit
        // handlers or flushing the buffers copied from the test process.
        _exit(127);
    }
    fs::path temp = f.recordings.fileOf("r1");
    // Appended to the whole name, giving r1.opus.tmp; replacing the extension would give another
    // file.
    temp += ".tmp";
    bool sawTemporary = false;
    // Looks about once a millisecond, up to 20000 times, for a temporary that already has bytes in
    // it, so the kill falls in the middle of the writing.
    for (int i = 0; i < 20000 && !sawTemporary; ++i) {
        std::error_code ec;
        sawTemporary = fs::exists(temp, ec) && fs::file_size(temp, ec) > 0;
        if (!sawTemporary) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(pid, SIGKILL);
    int status = 0;
    // Waits until the process is really gone, so nothing can change the folder during the checks.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(sawTemporary) << "the import ended before it could be killed";
    EXPECT_FALSE(fs::exists(f.recordings.fileOf("r1")));
    // No index yet: an entry is not written before its file is complete.
    EXPECT_FALSE(fs::exists(f.data / OwnRecordings::kIndex));
    // An Opus file that no entry names and that does not decode is no temporary of ours:
    // it is left, never deleted (a whole one is taken back, below).
    std::ofstream(f.recordings.fileOf("r7")) << "OggS";
    OwnRecordings next(f.files);
    next.load();
    EXPECT_TRUE(next.list().empty());
    // Loading removed r1.opus.tmp and left the other file alone.
    EXPECT_EQ(namesIn(next.folder()), std::vector<std::string>{"r7.opus"});
}

// A damaged index, then an import (whose index names only itself), then a start: every
// older recording is still there and plays, its title from its tags or its file name.
TEST(InterruptedImport, ADamagedIndexThenAnImportThenAStartKeepsEveryRecording) {
    Folder f;
    fs::path tagged = f.dir / "djed.flac", plain = f.dir / "baka.flac", third = f.dir / "teta.flac";
    for (const fs::path& p : {tagged, plain, third})
        runOutput("sox -n -r 16000 -c 1 " + std::string(p == tagged ? "--comment \"TITLE=Djed pjeva\" " : "") +
                  p.string() + " synth 3 pinknoise tremolo 4 80");
    // Each import is a process of its own, so the objects in this test do not see its changes; the
    // folder has to be loaded anew to look at them.
    auto importCli = [&](const fs::path& source) {
        int status = -1;
        std::string out = runOutput(std::string(BAJKOLIN_BINARY) + " --content " + BAJKOLIN_TEST_PACK + " --data " +
                                        f.data.string() + " --import " + source.string(),
                                    &status);
        EXPECT_EQ(status, 0) << out;
    };
    importCli(tagged);
    importCli(plain);
    // Remembers the entries while the index is still whole, to compare them with what is
    // recovered.
    OwnRecordings before(f.files);
    before.load();
    ASSERT_EQ(before.list().size(), 2u);
    // Cut off before the first entry, so nothing about the older recordings can be read from it.
    std::ofstream(f.data / OwnRecordings::kIndex, std::ios::trunc) << "{\"version\": 1, \"recordings\": [";
    importCli(third);

    OwnRecordings after(f.files);
    after.load();
    ASSERT_EQ(after.list().size(), 3u);
    // The unreadable index is set aside under another name, not thrown away.
    EXPECT_TRUE(fs::exists(f.data / "recordings" / "index.json.bad"));
    for (const OwnRecording& r : after.list()) {
        SCOPED_TRACE(r.id);
        std::string error;
        auto sound = SoundFile::open(after.fileOf(r.id), error);
        ASSERT_TRUE(sound) << error;
        EXPECT_NEAR(r.appliedLufs, -20, 1.5);
        EXPECT_GT(r.seconds, 1.0);
        // Only r1 and r2 have an older entry; r3 came later and is not found here.
        if (const OwnRecording* old = before.find(r.id)) {
            EXPECT_NEAR(r.seconds, old->seconds, 0.05);
            // The index no longer held this figure, so it must have been recovered from the
            // recording's own file.
            EXPECT_NEAR(r.measuredLufs, old->measuredLufs, 1.0);
        }
    }
    // The title tag of the source went into the stored file and came back from there. The second
    // source had no tag, so its title falls back to the stored name, r2, and "baka" is lost. The
    // third was imported normally and has the name of its source.
    EXPECT_EQ(after.find("r1")->title, "Djed pjeva");
    EXPECT_EQ(after.find("r2")->title, "r2");
    EXPECT_EQ(after.find("r3")->title, "teta");
    // Taken back once: the index names them now, and a further start changes nothing.
    OwnRecordings again(f.files);
    again.load();
    EXPECT_EQ(again.list(), after.list());
}

TEST(InterruptedImport, ADamagedIndexCostsNoRecording) {
    Folder f;
    // Has the first bytes of an Ogg file but does not decode, so it gets no entry and must still
    // be kept.
    std::ofstream(f.recordings.fileOf("r1")) << "OggS";
    std::ofstream(f.data / OwnRecordings::kIndex) << "{ not json";
    OwnRecordings next(f.files);
    next.load();
    EXPECT_TRUE(next.list().empty());
    EXPECT_EQ(namesIn(next.folder()), (std::vector<std::string>{"index.json.bad", "r1.opus"}));
    // A new id does not take the kept file's name.
    EXPECT_EQ(next.newId(), "r2");
}

TEST(OwnRecordingsFolder, RenameCoverAndDelete) {
    Folder f;
    auto source = f.noise("baka.flac", 2);
    ImportProgress progress;
    auto r = processRecording(source, f.recordings.fileOf("r1"), progress);
    std::string error;
    ASSERT_TRUE(f.recordings.add(r, "r1", "  Baka\x01 čita ", "Covers/a", error)) << error;
    // The outer spaces are cut off and the control character becomes a space. Together with the
    // space already after it that makes two, which are not merged.
    EXPECT_EQ(f.recordings.list().at(0).title, "Baka  čita");
    EXPECT_TRUE(f.recordings.rename("r1", "Bakina priča"));
    // A title of nothing but spaces is refused and the old one stays, as the reload below shows.
    EXPECT_FALSE(f.recordings.rename("r1", "   "));
    EXPECT_TRUE(f.recordings.setCover("r1", "Covers/b"));
    EXPECT_FALSE(f.recordings.rename("r9", "x"));
    // Nothing was saved explicitly, so a second object that finds the new title and cover proves
    // that each change is written at once.
    OwnRecordings again(f.files);
    again.load();
    ASSERT_EQ(again.list().size(), 1u);
    EXPECT_EQ(again.list()[0].title, "Bakina priča");
    EXPECT_EQ(again.list()[0].cover, "Covers/b");
    EXPECT_TRUE(again.remove("r1"));
    // Removing takes the file along with the entry; the index itself stays, now empty.
    EXPECT_EQ(namesIn(again.folder()), std::vector<std::string>{"index.json"});
    OwnRecordings third(f.files);
    third.load();
    EXPECT_TRUE(third.list().empty());
}

}  // namespace
}  // namespace bk::test
