// Recordings: decoding real FLAC files, loading and releasing, reading and writing floats,
// and bad files.

#include <gtest/gtest.h>

#include <fstream>

#include "audio/audio_fixtures.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "support/test_engine.h"

namespace bk {
namespace {

namespace fs = std::filesystem;

// Searches text only, whatever the level. It takes the lines as an argument because
// Log::takeRecent hands over what has gathered and starts afresh, so a test looking for two texts
// must take the lines once and search them twice.
bool logHas(const std::vector<Log::Line>& lines, const std::string& part) {
    for (const auto& l : lines) {
        if (l.text.find(part) != std::string::npos) return true;
    }
    return false;
}

// Gives each test its own empty directory and an emptied log, so a line found later was written by
// that test.
class ClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::freshTempDir("clip");
        Log::takeRecent();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(ClipFiles, FlacDecodesToTheSamplesThatWereWritten) {
    // 70000 values are more than the 65536 that 16 bits can hold, so the ramp passes through each
    // of them and wraps. It begins at 12345 - 32768 = -20423.
    auto samples = test::exactRamp(70000, 12345);
    test::writeFlacOrFail(dir / "ramp.flac", samples);
    auto clip = AudioClip::fromFile(dir / "ramp.flac", "ramp");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 70000);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_FALSE(clip->loaded());  // the header only, until asked
    ASSERT_TRUE(clip->loadAudioData());
    AudioClip::Samples back(70000);
    ASSERT_TRUE(clip->getData(back, 0));
    // Exact equality works because every value is k / 32768, which a float holds without rounding.
    EXPECT_EQ(back, samples);
    // A read from the middle of an unloaded file decodes just that range.
    clip->unloadAudioData();
    AudioClip::Samples part(5);
    ASSERT_TRUE(clip->getData(part, 60000));
    // Five values starting at 60000, compared with the same stretch of the source ramp.
    EXPECT_EQ(part, AudioClip::Samples(samples.begin() + 60000, samples.begin() + 60005));
}

TEST_F(ClipFiles, WrittenFileDecodesAndReencodesToTheSameBytes) {
    auto samples = test::exactRamp(4096, 7);
    test::writeFlacOrFail(dir / "a.flac", samples);
    auto clip = AudioClip::fromFile(dir / "a.flac", "a");
    ASSERT_TRUE(clip && clip->loadAudioData());
    // The decoded floats go back through the encoder, so equal bytes show that neither direction
    // rounds and that the file holds nothing that varies from one write to the next.
    std::vector<float> back(4096);
    clip->getData(back, 0);
    test::writeFlacOrFail(dir / "b.flac", back);
    EXPECT_EQ(Files::readFile(dir / "a.flac"), Files::readFile(dir / "b.flac"));
}

TEST_F(ClipFiles, LoadAndReleaseAreHarmlessWhenRepeated) {
    test::writeFlacOrFail(dir / "r.flac", test::exactRamp(1000));
    auto clip = AudioClip::fromFile(dir / "r.flac", "r");
    ASSERT_TRUE(clip);
    // Releasing comes before any load here, and twice, so it must cope with having nothing to
    // release.
    clip->unloadAudioData();
    clip->unloadAudioData();
    EXPECT_FALSE(clip->loaded());
    EXPECT_TRUE(clip->loadAudioData());
    // Holding this pointer keeps the samples alive past the release below, and lets the next check
    // tell a reused buffer from a second decode.
    auto first = clip->samplesBuffer();
    EXPECT_TRUE(clip->loadAudioData());
    EXPECT_EQ(clip->samplesBuffer(), first);  // not decoded twice
    clip->unloadAudioData();
    EXPECT_FALSE(clip->loaded());
    EXPECT_EQ(first->size(), 1000u);  // a player holding the samples keeps them
    EXPECT_TRUE(clip->loadAudioData());
}

TEST_F(ClipFiles, ResourcePathsNameTheClipAfterTheFile) {
    test::writeFlacOrFail(dir / "audio" / "Music" / "intro.flac", test::exactRamp(480));
    Resources resources(dir);
    // The resource path leaves out both the audio/ directory and the extension; the clip's name is
    // only the last part of the path.
    auto clip = AudioClip::fromResource(resources, "Music/intro");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "intro");
    // 480 samples at 48000 per second make 0.01 s.
    EXPECT_FLOAT_EQ(clip->length(), 0.01f);
}

// Opening reports failure as a null clip plus a log line, so callers have to check the pointer.
TEST_F(ClipFiles, MissingOrMalformedFileIsLoggedWithItsNameAndAbsent) {
    EXPECT_EQ(AudioClip::fromFile(dir / "nothing.flac", "nothing"), nullptr);
    std::ofstream(dir / "junk.flac") << "this is not a recording at all, just text";
    EXPECT_EQ(AudioClip::fromFile(dir / "junk.flac", "junk"), nullptr);
    auto lines = Log::takeRecent();
    EXPECT_TRUE(logHas(lines, "nothing.flac"));
    EXPECT_TRUE(logHas(lines, "junk.flac"));
}

TEST_F(ClipFiles, TruncatedFileLoadsAsFailureAndPlaysAsSilenceOfItsLength) {
    test::writeFlacOrFail(dir / "whole.flac", test::exactRamp(48000, 99));
    auto bytes = *Files::readFile(dir / "whole.flac");
    // The first third keeps the header, which gives the full length, but not all the samples.
    // Binary mode stops the bytes from being translated.
    std::ofstream(dir / "cut.flac", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() / 3));
    auto clip = AudioClip::fromFile(dir / "cut.flac", "cut");
    ASSERT_TRUE(clip);  // the header is fine
    EXPECT_FALSE(clip->loadAudioData());
    EXPECT_FALSE(clip->loaded());
    EXPECT_TRUE(logHas(Log::takeRecent(), "cut"));
    Mixer mixer;
    AudioSource source(mixer);
    source.setClip(clip);
    source.play();
    // Two seconds outlast the one-second clip. The player reaches the end although nothing could
    // be decoded, so code waiting for a clip to finish does not hang on a damaged file.
    mixer.advance(2);
    EXPECT_EQ(source.time(), clip->length());
}

TEST(MemoryClip, ReadAndWriteFloatsInsideTheClipOnly) {
    // Ten samples per channel and two channels, so the clip holds 20 floats; offsets count frames,
    // not floats.
    auto clip = AudioClip::create("m", 10, 2, 48000);
    EXPECT_TRUE(clip->loaded());
    EXPECT_EQ(clip->samples(), 10);
    std::vector<float> frame{0.5f, -0.5f};
    // Frame 9 is the last one, and its two floats just fit.
    EXPECT_TRUE(clip->setData(frame, 9));
    std::vector<float> back(2);
    EXPECT_TRUE(clip->getData(back, 9));
    EXPECT_EQ(back, frame);
    Log::takeRecent();
    // Four floats are two frames, and frames 9 and 10 would pass the end at 10.
    EXPECT_FALSE(clip->setData(std::vector<float>(4), 9));  // runs past the end
    EXPECT_FALSE(clip->getData(back, 11));
    // A failed read clears the buffer, which still held 0.5 and -0.5 from the read above.
    EXPECT_EQ(back, std::vector<float>(2, 0.0f));
    EXPECT_TRUE(logHas(Log::takeRecent(), "recording m"));
    clip->unloadAudioData();  // nothing to load it back from: it keeps its samples
    EXPECT_TRUE(clip->loaded());
}

TEST(MemoryClip, DescribesItselfForTheDriver) {
    AudioClipPtr clip = AudioClip::create("pers_00PERS", AudioClip::Samples(24000), 1, 48000);
    // The length is derived: 24000 / 48000 = 0.5 s.
    EXPECT_EQ(makeRef(clip)->get().dump(),
              R"({"name":"pers_00PERS","samples":24000,"channels":1,"frequency":48000,"length":0.5,"loaded":true})");
    AudioClipPtr none;
    // A reference to an empty pointer reads as JSON null and not as an error.
    EXPECT_TRUE(makeRef(none)->get().is_null());
}

}  // namespace
}  // namespace bk
