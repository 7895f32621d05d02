// Sources a recording import must refuse rather than hang on or store wrongly: a FIFO (on the
// command line and in the app) and Opus files whose header gain no recording carries.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <fstream>
#include <thread>

#include "audio/OggOpusTrim.h"
#include "audio/OwnRecordingsManager.h"
#include "engine/audio/sound_file.h"
#include "engine/streamed_file.h"
#include "main/main_fixture.h"
#include "main/panels_fixture.h"
#include "recordings/recording_fixtures.h"

namespace bk::test {
namespace {

namespace fs = std::filesystem;

std::string importCommand(const fs::path& data, const std::string& source) {
    // The timeout only ends a hang: a refused FIFO answers at once.
    return "timeout 120 " + std::string(BAJKOLIN_BINARY) + " --content " + BAJKOLIN_TEST_PACK + " --data " +
           data.string() + " --import " + source;
}

// True when someone has the FIFO open for reading, which the import must never do; the
// writer's close then ends that reader's wait.
bool readerOn(const fs::path& fifo) {
    int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

TEST(HostileSources, AFifoIsRefusedOnTheCommandLineWithoutBeingOpened) {
    fs::path dir = freshTempDir("fifo-cli");
    fs::path fifo = dir / "voice.opus";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int status = -1;
    std::string out = runOutput(importCommand(dir / "data", fifo.string()), &status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("not stored " + fifo.string()), std::string::npos) << out;
    EXPECT_NE(out.find("not a file"), std::string::npos) << out;
    fs::remove_all(dir);
}

TEST(HostileSources, ANameWithANewlineStaysOnItsOneLine) {
    fs::path dir = freshTempDir("newline");
    fs::path odd = dir / "a\nb.wav";
    std::ofstream(odd) << "not a recording";
    int status = -1;
    std::string out = runOutput(importCommand(dir / "data", "'" + odd.string() + "'"), &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.find("\nb.wav"), std::string::npos) << "a line begins inside the name: " << out;
    EXPECT_NE(out.find("not stored " + (dir / "a\\x0ab.wav").string()), std::string::npos) << out;
    fs::remove_all(dir);
}

TEST(HostileSources, AFifoInTheAppEndsTheImportAndTheAppStillQuits) {
    fs::path fifo = freshTempDir("fifo-app") / "voice.flac";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    {
        MainScreen m([](DataManager& d) { quietShowing(d); });
        auto* own = m.app.find<OwnRecordingsManager>();
        ASSERT_TRUE(m.ready() && own);
        m.app.run("call OwnRecordingsManager.ImportFile \"" + fifo.string() + "\"");
        for (int i = 0; i < 5000 && own->lastImportMessage.empty(); ++i) {
            m.app.run("frames 1");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(readerOn(fifo)) << "the import opened the FIFO";
        EXPECT_NE(own->lastImportMessage.find("nije snimka"), std::string::npos) << own->lastImportMessage;
        m.app.run("call OwnRecordingsManager.CancelImport");
        m.app.run("frames 2");
        EXPECT_FALSE(own->isImporting);
    }  // the app goes: its worker is joined
    fs::remove_all(fifo.parent_path());
}

// An Opus file carrying the gain in its header, made from a fixture at -23 LUFS.
fs::path withHeaderGain(const fs::path& dir, double gainDb) {
    fs::path plain = dir / "plain.opus";
    if (!fs::exists(plain)) makeFixture(plain, {.lufs = -23, .codec = "-c:a libopus -b:a 48k"});
    std::string error;
    auto decoded = SoundFile::open(plain, error);
    EXPECT_TRUE(decoded) << error;
    fs::path out = dir / ("gain" + std::to_string(int(gainDb)) + ".opus");
    StreamedFile file(out);
    EXPECT_TRUE(file.open());
    EXPECT_TRUE(copyTrimmedOggOpus(plain, file, {gainDb, 0, decoded ? decoded->info().frames : 0}, error)) << error;
    EXPECT_TRUE(file.finish() && file.commit());
    return out;
}

TEST(HostileSources, AnOpusHeaderGainNoRecordingCarriesIsRefusedNeverStoredSilent) {
    fs::path dir = freshTempDir("header-gain");
    struct Case {
        double gainDb;
        bool stored;
    };
    const Case cases[] = {{127, false}, {30, false}, {-40, false}, {-127, false}, {12, true}, {-12, true}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gainDb);
        fs::path source = withHeaderGain(dir, c.gainDb);
        ASSERT_FALSE(HasFatalFailure());
        fs::path data = dir / "data";
        fs::remove_all(data);
        int status = -1;
        std::string out = runOutput(importCommand(data, source.string()), &status);
        EXPECT_EQ(status, c.stored ? 0 : 1) << out;
        if (!c.stored) {
            EXPECT_NE(out.find("its Opus header asks for a gain of"), std::string::npos) << out;
            EXPECT_FALSE(fs::exists(data / "recordings" / "r1.opus"));
            continue;
        }
        // What the player will play: the stored file at the narration level.
        Loudness stored = measureWithFfmpeg(data / "recordings" / "r1.opus");
        EXPECT_NEAR(stored.lufs, -20, 1.5) << out;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bk::test
