// The trimmed copy of an encoded stream: exactly the samples asked for, at the header's gain,
// as libopusfile (the app's player) decodes it; and a stream that cannot be read back fails.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "audio/OpusStoryWriter.h"
#include "engine/audio/sound_file.h"
#include "engine/streamed_file.h"
#include "support/app_fixture.h"

namespace bk::test {
namespace {

namespace fs = std::filesystem;

std::vector<float> tone(std::int64_t frames, float amplitude) {
    std::vector<float> s(std::size_t(frames), 0.0f);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = amplitude * float(std::sin(2 * M_PI * 440.0 * double(i) / 48000));
    return s;
}

// The whole decode, as long as the header's granule positions say.
std::vector<float> decodeWhole(const fs::path& file) {
    std::string error;
    auto f = SoundFile::open(file, error);
    EXPECT_TRUE(f) << error;
    if (!f) return {};
    std::vector<float> out(static_cast<std::size_t>(f->info().frames));
    std::int64_t got = f->read(out);
    EXPECT_EQ(got, f->info().frames);
    out.resize(std::size_t(std::max<std::int64_t>(got, 0)));
    return out;
}

// Encoded whole, then trimmed; its decode.
std::vector<float> encodedAndTrimmed(const fs::path& out, const std::vector<float>& samples, const OggOpusTrim& trim) {
    OpusStoryWriter writer(out);
    EXPECT_TRUE(writer.open("t"));
    EXPECT_TRUE(writer.write(samples));
    EXPECT_TRUE(writer.finish(trim)) << writer.error();
    EXPECT_TRUE(writer.commit());
    return decodeWhole(out);
}

float peakOf(const std::vector<float>& decoded) {
    float peak = 0;
    // Away from the cut edges.
    for (std::size_t i = 2000; i + 2000 < decoded.size(); ++i) peak = std::max(peak, std::abs(decoded[i]));
    return peak;
}

TEST(OggOpusTrim, KeepsExactlyTheRangeAtTheHeadersGain) {
    fs::path dir = freshTempDir("trim");
    const std::int64_t total = 3 * 48000;
    struct Case {
        double gainDb;
        std::int64_t begin, end;
    } cases[] = {{0, 0, total}, {-6.02, 12345, 100001}, {+6.02, 959, 961 + 48000}, {-20, 0, total - 1}};
    const auto samples = tone(total, 0.25f);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gainDb) + " " + std::to_string(c.begin) + ".." + std::to_string(c.end));
        fs::path out = dir / "t.opus";
        auto decoded = encodedAndTrimmed(out, samples, {c.gainDb, c.begin, c.end});
        EXPECT_EQ(std::int64_t(decoded.size()), c.end - c.begin);
        EXPECT_NEAR(20 * std::log10(peakOf(decoded) / 0.25f), c.gainDb, 0.5);
        // Nothing is left beside it: the unity-gain scratch went.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
        fs::remove(out);
    }
    fs::remove_all(dir);
}

// Cut in the middle of the stream, the first kept samples decode as they do in the whole
// stream: the decoder has settled on what comes before them.
TEST(OggOpusTrim, TheCutStartSoundsAsInTheWholeStream) {
    fs::path dir = freshTempDir("trim-start");
    auto samples = tone(3 * 48000, 0.25f);
    const std::int64_t total = std::int64_t(samples.size());
    auto whole = encodedAndTrimmed(dir / "whole.opus", samples, {0, 0, total});
    for (std::int64_t begin : {12345, 48000, 2 * 48000 + 7}) {
        SCOPED_TRACE(begin);
        auto cut = encodedAndTrimmed(dir / "cut.opus", samples, {0, begin, total});
        ASSERT_GE(cut.size(), 960u);
        // The first 20 ms: how far the cut's samples are from the whole stream's, against the
        // tone itself (root mean squares).
        double difference = 0, signal = 0;
        for (std::size_t i = 0; i < 960; ++i) {
            double d = double(cut[i]) - double(whole[std::size_t(begin) + i]);
            difference += d * d;
            signal += double(whole[std::size_t(begin) + i]) * whole[std::size_t(begin) + i];
        }
        // Settled it is 3-7 %; a decoder starting cold at the cut was 23-42 % off.
        EXPECT_LT(std::sqrt(difference / signal), 0.15);
    }
    fs::remove_all(dir);
}

TEST(OggOpusTrim, AStreamThatCannotBeReadBackFails) {
    fs::path dir = freshTempDir("trim-bad");
    for (const char* bytes : {"", "OggS but not really", "not ogg at all, just some text"}) {
        std::ofstream(dir / "in.opus") << bytes;
        StreamedFile out(dir / "out.opus");
        ASSERT_TRUE(out.open());
        std::string error;
        EXPECT_FALSE(copyTrimmedOggOpus(dir / "in.opus", out, {0, 0, 48000}, error));
        EXPECT_FALSE(error.empty());
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bk::test
