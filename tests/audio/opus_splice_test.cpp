// Ogg Opus recordings that splice (script segments, words): decoded whole to the exact length
// that went into the encoder, and joined without a step at the seams, as the FLAC ones were.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/CombineAudioClips.h"
#include "audio/audio_fixtures.h"
#include "engine/audio/sound_file.h"
#include "support/test_engine.h"

namespace bk {
namespace {

namespace fs = std::filesystem;

// Speech-like: a tone under a syllable-rate swell, with digital silence at both ends as the
// content build pads words and segments.
AudioClip::Samples padded(std::size_t lead, std::size_t body, std::size_t tail) {
    AudioClip::Samples v(lead + body + tail, 0.0f);
    for (std::size_t i = 0; i < body; ++i) {
        const double t = double(i) / 48000.0;
        v[lead + i] = float(0.3 * std::sin(2 * M_PI * 220 * t) * std::sin(M_PI * double(i) / double(body)));
    }
    return v;
}

// One step of 16 bits, the resolution of the FLAC pack whose silent pads held exactly zero:
// libopus's speech coder decodes silence in whole 16-bit steps, at most one from zero.
constexpr float kSilentEdge = 1.0001f / 32768.0f;

std::vector<float> whole(const AudioClipPtr& clip) {
    std::vector<float> v(std::size_t(clip->samples()));
    EXPECT_TRUE(clip->getData(v)) << clip->name();
    return v;
}

struct Decoded {
    std::int64_t frames = -1;  // what the decoder gives when read to the end
    float first = 0, last = 0;
};

// A mono file read to its end, whatever the header says.
Decoded decodedToTheEnd(const fs::path& file) {
    std::string error;
    auto sound = SoundFile::open(file, error);
    EXPECT_TRUE(sound) << error;
    if (!sound) return {};
    std::vector<float> buffer(4096);
    Decoded d{0};
    while (std::int64_t got = sound->read(buffer)) {
        if (d.frames == 0) d.first = buffer[0];
        d.frames += got;
        d.last = buffer[std::size_t(got - 1)];
    }
    return d;
}

TEST(OpusSplices, ShortFilesDecodeWholeToTheLengthThatWasEncoded) {
    auto dir = test::freshTempDir("opus-splice");
    // Lengths that are no multiple of an Opus frame (960) or of the pre-skip (312).
    for (std::size_t body : {1u, 311u, 959u, 961u, 12345u, 48000u * 3 + 7}) {
        SCOPED_TRACE(body);
        const auto samples = padded(1440, body, 2880);
        const fs::path file = dir / ("w" + std::to_string(body) + ".opus");
        test::writeOpusOrFail(file, samples, 32);
        AudioClipPtr clip = AudioClip::fromFile(file, "w");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->samples(), std::int64_t(samples.size())) << "pre-skip and end padding removed";
        EXPECT_EQ(decodedToTheEnd(file).frames, clip->samples()) << "the decoder stops exactly there";
        EXPECT_FALSE(clip->streamed()) << "short: decoded whole";
        ASSERT_TRUE(clip->loadAudioData());
        ASSERT_TRUE(clip->samplesBuffer());
        EXPECT_EQ(clip->samplesBuffer()->size(), samples.size());
    }
    const auto story = padded(19200, 48000 * 5, 38400);
    test::writeOpusOrFail(dir / "story.opus", story, 32);
    AudioClipPtr longer = AudioClip::fromFile(dir / "story.opus", "story");
    ASSERT_TRUE(longer);
    EXPECT_TRUE(longer->streamed()) << "a long Opus file still streams";
    fs::remove_all(dir);
}

TEST(OpusSplices, JoinedOpusPartsAreAsLongAsTheirFlacTwinsWithNoStepAtASeam) {
    auto dir = test::freshTempDir("opus-join");
    std::vector<AudioClipPtr> opus, flac;
    std::int64_t total = 0;
    for (auto [lead, body, tail] : {std::array<std::size_t, 3>{1440, 70001, 4800}, {2880, 24321, 2880},
                                    {38400, 150007, 4800}}) {
        const auto samples = padded(lead, body, tail);
        const std::string name = std::to_string(body);
        test::writeOpusOrFail(dir / (name + ".opus"), samples, 32);
        test::writeFlacOrFail(dir / (name + ".flac"), samples);
        opus.push_back(AudioClip::fromFile(dir / (name + ".opus"), name));
        flac.push_back(AudioClip::fromFile(dir / (name + ".flac"), name));
        total += std::int64_t(samples.size());
    }
    AudioClipPtr a = CombineAudioClips("o", opus), b = CombineAudioClips("f", flac);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->samples(), total);
    EXPECT_EQ(b->samples(), total);
    const auto joinedOpus = whole(a), joinedFlac = whole(b);
    std::int64_t seam = 0;
    for (std::size_t i = 0; i + 1 < opus.size(); ++i) {
        seam += opus[i]->samples();
        const auto at = std::size_t(seam);
        const float flacStep = std::abs(joinedFlac[at] - joinedFlac[at - 1]);
        EXPECT_EQ(flacStep, 0.0f) << "the FLAC twins meet in digital silence";
        EXPECT_LE(std::abs(joinedOpus[at] - joinedOpus[at - 1]), flacStep + kSilentEdge) << "seam " << i;
    }
    fs::remove_all(dir);
}

// Every segment and word of the test pack, encoded by the content build as the real pack is
// (libopus for speech, whose input filter leaves the silent pads silent).
TEST(OpusSplices, TheTestPacksSplicingRecordingsAreExactAndMeetInSilence) {
    const fs::path audio = fs::path(BAJKOLIN_TEST_PACK) / "audio";
    if (!fs::exists(audio / "Pers")) GTEST_SKIP() << "no test pack at " << BAJKOLIN_TEST_PACK;
    int checked = 0;
    float worstEdge = 0.0f;
    for (const char* folder : {"Pers", "Words"}) {
        for (const auto& entry : fs::recursive_directory_iterator(audio / folder)) {
            if (entry.path().extension() != ".opus") continue;
            SCOPED_TRACE(entry.path().string());
            AudioClipPtr clip = AudioClip::fromFile(entry.path(), entry.path().stem().string());
            ASSERT_TRUE(clip);
            ASSERT_FALSE(clip->streamed()) << "a word or segment is decoded whole";
            const Decoded d = decodedToTheEnd(entry.path());
            EXPECT_EQ(d.frames, clip->samples());
            worstEdge = std::max({worstEdge, std::abs(d.first), std::abs(d.last)});
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_LE(worstEdge, kSilentEdge) << "a recording that splices starts and ends in silence";
}

}  // namespace
}  // namespace bk
