// The import of own recordings end to end through `bajkolin --import`: every format at
// every loudness comes out as mono 48 kHz Opus at the narration level, and bad input is
// refused with a line that says why, leaving nothing behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/sound_file.h"
#include "recordings/recording_fixtures.h"
#include "support/test_engine.h"

namespace bk::test {
namespace {

namespace fs = std::filesystem;

struct ImportRun {
    // Everything the command printed; the checks add it to their failure messages.
    std::string out;
    // Starts at -1, so a run that never reports a status passes for none of the expected codes 0,
    // 1 and 2.
    int status = -1;
};

// Runs the real program once over all the files, in the order given, against the test pack. The
// paths are joined with spaces and no quotes, so a path with a space in it would not arrive as one
// argument.
ImportRun importFiles(const fs::path& data, const std::vector<fs::path>& files) {
    std::string cmd = std::string(BAJKOLIN_BINARY) + " --content " + BAJKOLIN_TEST_PACK + " --data " + data.string() +
                      " --import";
    for (const auto& f : files) cmd += " " + f.string();
    ImportRun run;
    run.out = runOutput(cmd, &run.status);
    return run;
}

// A missing index comes back as null. Text that is not JSON comes back as a discarded value,
// because the last argument turns exceptions off. Neither is an object, so is_object() catches
// both.
nlohmann::json readIndex(const fs::path& data) {
    std::ifstream in(data / "recordings" / "index.json");
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
}

// Lists what the folder holds besides its index, so a forgotten temporary shows up as well as a
// finished recording. A folder that does not exist gives an empty list, the same as an empty one.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename() != "index.json") names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified; sorting lets the tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

struct FormatCase {
    const char* name;
    const char* file;
    FixtureRecipe recipe;
};

TEST(RecordingImport, EveryFormatAndLevelIsStoredAtTheNarrationLevel) {
    auto dir = freshTempDir("import");
    const FormatCase cases[] = {
        {"quiet WAV", "quiet.wav", {.lufs = -35, .codec = "-c:a pcm_s16le"}},
        {"loud MP3 clipped at full scale", "loud.mp3", {.codec = "-c:a libmp3lame -b:a 128k", .clip = true}},
        {"44.1 kHz stereo FLAC", "stereo.flac", {.lufs = -26, .rate = 44100, .channels = 2, .codec = "-c:a flac"}},
        {"Opus", "voice.opus", {.lufs = -16, .codec = "-c:a libopus -b:a 48k"}},
        {"Ogg Vorbis at 22.05 kHz", "voice.ogg", {.lufs = -30, .rate = 22050, .codec = "-c:a libvorbis"}},
    };
    // Kept in the order of the cases, because the index is later matched to them by position.
    std::vector<fs::path> sources;
    for (const auto& c : cases) {
        sources.push_back(dir / c.file);
        makeFixture(sources.back(), c.recipe);
    }
    // A fatal failure inside a helper only returns from that helper, so the test has to ask for it
    // here before it measures files that may not exist.
    ASSERT_FALSE(HasFatalFailure());
    // Checks the fixture itself: above -10 LUFS it lies more than 10 dB over the target of -20, so
    // the import really has to turn it down.
    Loudness loud = measureWithFfmpeg(dir / "loud.mp3");
    EXPECT_GT(loud.lufs, -10) << "the loud fixture is not loud";
    EXPECT_GE(loud.truePeak, 0) << "the loud fixture does not reach full scale";

    auto data = dir / "data";
    // One run takes all the files, which also shows that recordings of different formats and rates
    // do not disturb each other.
    ImportRun run = importFiles(data, sources);
    EXPECT_EQ(run.status, 0) << run.out;
    auto index = readIndex(data);
    ASSERT_TRUE(index.is_object()) << run.out;
    ASSERT_EQ(index["recordings"].size(), std::size(cases)) << run.out;
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].name);
        // Entry k belongs to case k only if the import keeps the order of the command line; the
        // title check below would show a mix-up.
        const auto& entry = index["recordings"][k];
        fs::path stored = data / "recordings" / (entry["id"].get<std::string>() + ".opus");
        std::string error;
        auto file = SoundFile::open(stored, error);
        ASSERT_TRUE(file) << error;
        EXPECT_EQ(file->info().channels, 1);
        EXPECT_EQ(file->info().frequency, 48000);
        // Measured again from the stored file, so the result does not rest on the figure the
        // import wrote into its index. That figure is checked on its own below, with half the
        // tolerance.
        Loudness l = measureWithFfmpeg(stored);
        EXPECT_NEAR(l.lufs, -20.0, 1.0);
        EXPECT_LE(l.truePeak, -1.5);
        EXPECT_NEAR(entry["appliedLufs"].get<double>(), -20.0, 0.5);
        // The silence before and after is trimmed down to a quarter of a second each (a lossy
        // fixture's own codec tail counts as sound).
        double seconds = double(file->info().frames) / 48000;
        // Two quarter seconds of silence add 0.5 s to the sound. For a sound of 3 s the length
        // must lie between 3.4 and 3.8 s, with more room above for the codec tail.
        EXPECT_GT(seconds, cases[k].recipe.sound + 0.4);
        EXPECT_LT(seconds, cases[k].recipe.sound + 0.8);
        EXPECT_NEAR(entry["length"].get<double>(), seconds, 0.05);
        // The title is the file name without its extension: quiet.wav becomes "quiet".
        EXPECT_EQ(entry["title"], fs::path(cases[k].file).stem().string());
        // The command names no cover, so the import must have chosen one.
        EXPECT_FALSE(entry["cover"].get<std::string>().empty());
    }
    fs::remove_all(dir);
}

// A FLAC file whose header claims more than three hours (the real one is short).
void claimHours(const fs::path& flac, double hours) {
    // Opening for both reading and writing keeps the contents; output alone would empty the file.
    std::fstream f(flac, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char field[8];
    // In a FLAC file the stream information starts at byte 8, and the eight bytes from 18 on hold
    // the sample rate, channels, sample size and the 36-bit count of samples.
    f.seekg(18);
    f.read(reinterpret_cast<char*>(field), 8);
    // Counts at 8000 Hz, the rate sox is given for long.flac. 3.2 hours make 92,160,000 samples,
    // or 0x057E4000.
    auto total = std::uint64_t(hours * 3600 * 8000);
    // The upper half of this byte belongs to the sample size and must stay; only the lower half
    // takes the top four bits of the count.
    field[3] = static_cast<unsigned char>((field[3] & 0xF0) | ((total >> 32) & 0x0F));
    // The other 32 bits go in with the highest byte first: 05, 7E, 40, 00 for 3.2 hours.
    for (int i = 0; i < 4; ++i) field[4 + i] = static_cast<unsigned char>(total >> (24 - 8 * i));
    // The read moved the position on, and a file stream needs a seek between reading and writing
    // anyway.
    f.seekp(18);
    f.write(reinterpret_cast<char*>(field), 8);
}

TEST(RecordingImport, BadInputIsRefusedWithItsReasonAndLeavesNothing) {
    auto dir = freshTempDir("import-bad");
    std::ofstream(dir / "notes.wav") << "these are the shopping notes, not a recording\n";
    runOutput("sox -n -r 8000 -c 1 " + (dir / "short.wav").string() + " synth 0.5 sine 440");
    // AAC in MP4, a phone's usual format, which none of the libraries reads.
    runOutput("ffmpeg -y -f lavfi -i sine=duration=2 -c:a aac " + (dir / "voice.m4a").string());
    // Three seconds long, so it passes the minimum length and can only be refused for its silence.
    runOutput("sox -n -r 8000 -c 1 " + (dir / "silence.wav").string() + " trim 0 3");
    runOutput("sox -n -r 8000 -c 1 " + (dir / "long.flac").string() + " synth 2 sine 440");
    claimHours(dir / "long.flac", 3.2);
    runOutput("sox -n -r 8000 -c 1 " + (dir / "good.flac").string() + " synth 3 pinknoise tremolo 4 80");
    // A FLAC file whose frames after the header are overwritten with noise.
    runOutput("sox -n -r 8000 -c 1 " + (dir / "damaged.flac").string() + " synth 3 sine 440");
    {
        std::fstream f(dir / "damaged.flac", std::ios::in | std::ios::out | std::ios::binary);
        // The first 200 bytes stay as they are, so the file still presents itself as FLAC and must
        // be refused as damaged, not as something other than audio.
        f.seekp(200);
        // The same bytes on every run: 0, 239, 222 and so on.
        for (int i = 0; i < 4000; ++i) f.put(char((i * 7919) & 0xFF));
    }
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"notes.wav", "not an audio file"},  {"missing.mp3", "file not found"},
        {"voice.m4a", "not an audio file this app reads"},
        {"short.wav", "shorter than 1 second"}, {"silence.wav", "no sound in it"},
        {"long.flac", "longer than 3 hours"},   {"damaged.flac", "damaged"},
    };
    // Every case uses the same data folder, so something left by one would also fail the cases
    // after it.
    auto data = dir / "data";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ImportRun run = importFiles(data, {dir / c.file});
        // Status 1 means that at least one file was not stored; a wrong command line gives 2, as
        // tested below.
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find("not stored " + (dir / c.file).string() + ": "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(c.reason), std::string::npos) << run.out;
        EXPECT_EQ(filesIn(data / "recordings"), std::vector<std::string>{});
    }
    // One bad file among good ones: the good ones are stored, the status says not all were.
    ImportRun mixed = importFiles(data, {dir / "good.flac", dir / "notes.wav", dir / "good.flac"});
    EXPECT_EQ(mixed.status, 1) << mixed.out;
    // The same source given twice makes two recordings.
    EXPECT_EQ(readIndex(data)["recordings"].size(), 2u) << mixed.out;
    // The ids start at r1 and have no gap: neither the refused files of the earlier runs nor the
    // one in the middle used one up.
    EXPECT_EQ(filesIn(data / "recordings"), (std::vector<std::string>{"r1.opus", "r2.opus"}));
    fs::remove_all(dir);
}

// No content or data folder is given, and the complaint must still be about the missing files.
TEST(RecordingImport, CommandLineWantsFiles) {
    int status = 0;
    std::string out = runOutput(std::string(BAJKOLIN_BINARY) + " --import", &status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(out.find("--import needs at least one file"), std::string::npos) << out;
}

}  // namespace
}  // namespace bk::test

namespace bk::test {
namespace {

// A recording is dated by the app's wall clock, which --clock sets for repeatable runs.
TEST(RecordingImport, TheDateFollowsTheAppsClock) {
    auto dir = freshTempDir("import-clock");
    runOutput("sox -n -r 16000 -c 1 " + (dir / "voice.flac").string() + " synth 2 pinknoise tremolo 4 80");
    int status = -1;
    std::string out = runOutput(std::string(BAJKOLIN_BINARY) + " --content " + BAJKOLIN_TEST_PACK + " --data " +
                                    (dir / "data").string() + " --clock 2026-03-01T10:00 --import " +
                                    (dir / "voice.flac").string(),
                                &status);
    ASSERT_EQ(status, 0) << out;
    auto index = readIndex(dir / "data");
    ASSERT_TRUE(index.is_object());
    // The first ten characters are the day alone, so the test leaves open how the time after it is
    // written.
    EXPECT_EQ(index["recordings"][0]["date"].get<std::string>().substr(0, 10), "2026-03-01") << index.dump();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bk::test
