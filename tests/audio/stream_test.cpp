// Streamed clips: long files and joined sequences play through a ring that the mixer's
// decoder thread fills. They must sound and keep time exactly like the same samples held in
// memory, whatever the player does (jumps, pauses, loops, another rate), and a damaged file
// plays as silence for its length with a line in the log.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "audio/audio_fixtures.h"
#include "audio/CombineAudioClips.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "support/test_engine.h"

namespace bk {
namespace {

namespace fs = std::filesystem;

bool logHas(const std::vector<Log::Line>& lines, const std::string& part) {
    for (const auto& l : lines) {
        if (l.level == LogLevel::Error && l.text.find(part) != std::string::npos) return true;
    }
    return false;
}

struct Step {
    enum Kind { Pull, Play, Pause, Stop, Jump, Loop, Frame } kind;
    double value = 0;
};
Step pull(double frames) { return {Step::Pull, frames}; }
Step play() { return {Step::Play}; }
Step pause() { return {Step::Pause}; }
Step stop() { return {Step::Stop}; }
Step jump(double seconds) { return {Step::Jump, seconds}; }
Step loop() { return {Step::Loop}; }
// Frame step 2: the player takes the position the device reached.
Step frame() { return {Step::Frame}; }

struct Heard {
    std::vector<float> samples;
    std::vector<float> times;  // the player's position after each frame step
    bool playingAtEnd = false;
    float endTime = 0;
};

// Plays `clip` through a device-driven mixer as the steps say. Pulls come in uneven sizes,
// as a sound device's would.
Heard listen(const AudioClipPtr& clip, const std::vector<Step>& steps) {
    Mixer mixer;
    mixer.setDeviceDriven(true);
    AudioSource source(mixer);
    source.setClip(clip);
    Heard h;
    for (const Step& s : steps) {
        switch (s.kind) {
            case Step::Pull: {
                std::size_t left = std::size_t(s.value), sizes[] = {1024, 37, 4096, 480, 1};
                for (int i = 0; left > 0; ++i) {
                    std::vector<float> out(std::min(left, sizes[i % 5]));
                    // As a device would: never ahead of the decoder.
                    mixer.awaitDecoded(std::int64_t(out.size()));
                    mixer.mix(out);
                    h.samples.insert(h.samples.end(), out.begin(), out.end());
                    left -= out.size();
                }
                break;
            }
            case Step::Play: source.play(); break;
            case Step::Pause: source.pause(); break;
            case Step::Stop: source.stop(); break;
            case Step::Jump: source.setTime(float(s.value)); break;
            case Step::Loop: source.setLoop(true); break;
            case Step::Frame:
                mixer.advance(1.0 / 30);
                h.times.push_back(source.time());
                break;
        }
    }
    mixer.advance(0);
    h.playingAtEnd = source.isPlaying();
    h.endTime = source.time();
    return h;
}

struct Scenario {
    std::string name;
    std::vector<Step> steps;
};

// The clips below are 3.2 s long; rings hold one second.
std::vector<Scenario> scenarios() {
    return {
        {"PlaysToTheEndAndStopsAtTheLength", {play(), pull(48000 * 3.5), frame()}},
        {"JumpsForwardAndBackWhilePlaying",
         {play(), pull(5000), frame(), jump(2.5), pull(3000), frame(), jump(0.2), pull(60000), frame(),
          jump(3.1), pull(10000), frame()}},
        {"PausesAndResumes",
         {play(), pull(70000), frame(), pause(), pull(2000), frame(), play(), pull(30000), frame(), stop(),
          pull(500), frame(), play(), pull(1000), frame()}},
        {"JumpWhilePausedThenPlay", {jump(1.75), play(), pull(48000), frame()}},
        {"LoopsOverTheEnd", {loop(), jump(3.0), play(), pull(48000), frame(), pull(48000 * 3), frame()}},
    };
}

std::vector<float> sine(std::size_t n, int rate) {
    std::vector<float> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        v[i] = float(0.3 * std::sin(2 * M_PI * 440 * t) + 0.2 * std::sin(2 * M_PI * 1250 * t));
    }
    return v;
}

class StreamedClips : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::freshTempDir("stream");
        Log::takeRecent();
    }
    void TearDown() override { fs::remove_all(dir); }
    AudioClipPtr streamedFlac(const std::string& name, std::span<const float> samples, int rate = 48000) {
        test::writeFlacOrFail(dir / (name + ".flac"), samples, 1, rate);
        return AudioClip::fromFile(dir / (name + ".flac"), name, AudioClip::Holding::Streamed);
    }
    // The same scenarios on the clip and on its samples in memory: the same sound and times.
    // `noise`: the error energy allowed, as a share of the signal's (0: sample for sample).
    void expectSameAsInMemory(const AudioClipPtr& clip, const AudioClipPtr& memory, double noise = 0) {
        ASSERT_TRUE(clip && memory);
        ASSERT_EQ(clip->samples(), memory->samples());
        ASSERT_TRUE(clip->streamed());
        for (const Scenario& s : scenarios()) {
            SCOPED_TRACE(s.name);
            Heard a = listen(clip, s.steps), b = listen(memory, s.steps);
            ASSERT_EQ(a.samples.size(), b.samples.size());
            if (noise == 0) {
                for (std::size_t i = 0; i < a.samples.size(); ++i) {
                    ASSERT_EQ(a.samples[i], b.samples[i]) << "output sample " << i;
                }
            } else {
                double err = 0, sig = 0;
                for (std::size_t i = 0; i < a.samples.size(); ++i) {
                    err += double(a.samples[i] - b.samples[i]) * (a.samples[i] - b.samples[i]);
                    sig += double(b.samples[i]) * b.samples[i];
                }
                EXPECT_LT(err, noise * sig);
            }
            EXPECT_EQ(a.times, b.times);
            EXPECT_EQ(a.playingAtEnd, b.playingAtEnd);
            EXPECT_EQ(a.endTime, b.endTime);
        }
    }
    fs::path dir;
};

TEST_F(StreamedClips, FlacFileSoundsAndKeepsTimeExactlyAsInMemory) {
    auto samples = test::exactRamp(153600, 3);
    AudioClipPtr clip = streamedFlac("ramp", samples);
    expectSameAsInMemory(clip, AudioClip::create("m", AudioClip::Samples(samples.begin(), samples.end()), 1, 48000));
    // Loading is the first ring; a start from 0 then needs no decoding.
    EXPECT_FALSE(clip->loaded());
    EXPECT_TRUE(clip->loadAudioData());
    EXPECT_TRUE(clip->loaded());
    EXPECT_EQ(clip->samplesBuffer(), nullptr);
    EXPECT_TRUE(clip->loadAudioData());
    clip->unloadAudioData();
    clip->unloadAudioData();
    EXPECT_FALSE(clip->loaded());
}

TEST_F(StreamedClips, ClipAt44100HzKeepsItsOwnTimeAndSound) {
    auto samples = sine(44100 * 16 / 5, 44100);
    AudioClipPtr clip = streamedFlac("slow", samples, 44100);
    std::vector<float> decoded(samples.size());
    ASSERT_TRUE(clip->getData(decoded));
    EXPECT_EQ(clip->frequency(), 44100);
    expectSameAsInMemory(clip, AudioClip::create("m", AudioClip::Samples(decoded.begin(), decoded.end()), 1, 44100));
    Heard h = listen(clip, {play(), pull(48000), frame()});
    EXPECT_FLOAT_EQ(h.times.back(), 1.0f);
}

TEST_F(StreamedClips, JoinedSequenceSoundsExactlyLikeItsJoinedSamples) {
    auto a = test::exactRamp(70000, 11), b = test::exactRamp(333, 900), c = test::exactRamp(83267, 4000);
    test::writeFlacOrFail(dir / "a.flac", a);
    test::writeFlacOrFail(dir / "c.flac", c);
    AudioClipPtr joined = CombineAudioClips("j", std::vector<AudioClipPtr>{
        AudioClip::fromFile(dir / "a.flac", "a"), nullptr, AudioClip::create("b", AudioClip::Samples(b.begin(), b.end()), 1, 48000),
        AudioClip::fromFile(dir / "c.flac", "c")});
    AudioClip::Samples whole(a.begin(), a.end());
    whole.insert(whole.end(), b.begin(), b.end());
    whole.insert(whole.end(), c.begin(), c.end());
    expectSameAsInMemory(joined, AudioClip::create("m", std::move(whole), 1, 48000));
}

TEST_F(StreamedClips, OpusFileKeepsTimeExactlyAndSoundsLikeItsWholeDecode) {
    auto samples = sine(153600, 48000);
    test::writeOpusOrFail(dir / "tone.opus", samples, 96);
    AudioClipPtr clip = AudioClip::fromFile(dir / "tone.opus", "tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 153600) << "the exact length: pre-skip and padding removed";
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_FALSE(clip->streamed()) << "a short Opus file is decoded whole, like a short FLAC";
    std::vector<float> decoded(samples.size());
    ASSERT_TRUE(clip->getData(decoded));
    double err = 0, sig = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        err += (decoded[i] - samples[i]) * (decoded[i] - samples[i]);
        sig += samples[i] * samples[i];
    }
    EXPECT_LT(err / sig, 0.01) << "in time with the source: no pre-skip offset";
    AudioClipPtr streamed = AudioClip::fromFile(dir / "tone.opus", "tone", AudioClip::Holding::Streamed);
    AudioClipPtr memory = AudioClip::create("m", AudioClip::Samples(decoded.begin(), decoded.end()), 1, 48000);
    // Played through from a loaded start, the stream goes on with the decoder of its first
    // ring: sample for sample the whole decode.
    ASSERT_TRUE(streamed->loadAudioData());
    std::vector<Step> through{play(), pull(48000 * 3.5), frame()};
    EXPECT_EQ(listen(streamed, through).samples, listen(memory, through).samples);
    // A decoder that starts over at a position takes a few milliseconds to sound exactly as
    // it would have (the whole heard one sample late would be ten times this noise); time
    // is exact.
    expectSameAsInMemory(streamed, memory, 1e-3);
}

TEST_F(StreamedClips, DamagedFilesPlayAsSilenceForTheirLengthWithALogLine) {
    auto samples = sine(48000 * 4, 48000);
    test::writeOpusOrFail(dir / "whole.opus", samples, 64);
    test::writeFlacOrFail(dir / "whole.flac", samples);
    auto opus = *Files::readFile(dir / "whole.opus");
    auto flac = *Files::readFile(dir / "whole.flac");
    // Garbage over a stretch in the middle of the Opus file; the FLAC file cut at a third.
    std::string damaged = opus;
    for (std::size_t i = damaged.size() / 3; i < damaged.size() / 2; ++i) damaged[i] = char(i * 7919);
    std::ofstream(dir / "damaged.opus", std::ios::binary).write(damaged.data(), std::streamsize(damaged.size()));
    std::ofstream(dir / "cut.flac", std::ios::binary).write(flac.data(), std::streamsize(flac.size() / 3));
    std::ofstream(dir / "cut.opus", std::ios::binary).write(opus.data(), std::streamsize(opus.size() * 2 / 3));
    struct Damage {
        const char* name;
        double silentFrom, silentTo;  // seconds surely inside what cannot be decoded
        bool knowsItsLength;          // an Opus file cut short is shorter: its length is in its last page
    };
    for (auto [name, silentFrom, silentTo, knowsItsLength] :
         {Damage{"damaged.opus", 1.45, 1.9, true}, Damage{"cut.flac", 2.0, 3.0, true}, Damage{"cut.opus", 0, 0, false}}) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = AudioClip::fromFile(dir / name, name, AudioClip::Holding::Streamed);
        ASSERT_TRUE(clip) << "the header is fine";
        if (knowsItsLength) EXPECT_EQ(clip->samples(), 48000 * 4);
        else EXPECT_LT(clip->samples(), 48000 * 4);
        Log::takeRecent();
        Heard h = listen(clip, {play(), pull(48000 * 5), frame()});
        EXPECT_FALSE(h.playingAtEnd);
        EXPECT_EQ(h.endTime, clip->length()) << "the end comes, exactly";
        EXPECT_TRUE(logHas(Log::takeRecent(), name)) << "a line names the file";
        // A stretch of the damaged part is silent, and nothing is heard past the end.
        const auto from = std::size_t(silentFrom * 48000), to = std::size_t(silentTo * 48000);
        std::size_t silent = 0;
        for (std::size_t i = from; i < to; ++i) silent += h.samples[i] == 0.0f;
        EXPECT_EQ(silent, to - from);
        for (std::size_t i = std::size_t(clip->samples()); i < h.samples.size(); ++i) ASSERT_EQ(h.samples[i], 0.0f);
    }
}

TEST_F(StreamedClips, HeadlessTimeNeedsNoDecodingAndOpeningManyTimesKeepsMemoryFlat) {
    AudioClipPtr a = streamedFlac("a", test::exactRamp(153600, 1));
    AudioClipPtr b = streamedFlac("b", test::exactRamp(96000, 2));
    Mixer mixer;
    AudioSource source(mixer);
    const std::int64_t before = residentSampleBytes();
    std::int64_t afterFirst = -1;
    for (int i = 0; i < 200; ++i) {
        source.setClip(i % 2 ? b : a);
        source.play();
        mixer.advance(0.5);
        source.setTime(1.5f);
        mixer.advance(1.0 / 30);
        source.pause();
        source.play();
        mixer.advance(10);  // past the end: the stream goes with the ended voice
        EXPECT_EQ(source.time(), source.clip()->length());
        if (i == 1) afterFirst = residentSampleBytes();
    }
    EXPECT_EQ(residentSampleBytes(), afterFirst) << "nothing grows with each open";
    // What stays is one loaded first ring (the clip now on the player).
    EXPECT_EQ(afterFirst - before, std::int64_t(48000 * sizeof(float)));
    source.setClip(nullptr);
    EXPECT_EQ(residentSampleBytes(), before);
}

}  // namespace
}  // namespace bk
