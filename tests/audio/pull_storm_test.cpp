// The sound thread's pull never waits: a storm of jumps, pauses and plays on the main thread
// while a device pulls finds every sample where it should be, and the pull's own counters
// say it never came up short (nothing it would have had to wait for).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "audio/audio_fixtures.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "support/test_engine.h"

namespace bk {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPull = 1024;  // one device period
constexpr int kOps = 1000;

// A ten-second streamed FLAC ramp: every sample says where it is in the clip.
class PullStorm : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::freshTempDir("storm");
        samples = test::exactRamp(48000 * 10, 5);
        test::writeFlacOrFail(dir / "ramp.flac", samples);
        clip = AudioClip::fromFile(dir / "ramp.flac", "ramp", AudioClip::Holding::Streamed);
        ASSERT_TRUE(clip && clip->streamed());
    }
    void TearDown() override { fs::remove_all(dir); }
    void report(const Mixer::PullStats& stats) {
        RecordProperty("pulls", int(stats.pulls));
        RecordProperty("longest_pull_us", int(stats.longestNanos / 1000));
    }
    fs::path dir;
    AudioClip::Samples samples;
    AudioClipPtr clip;
};

// The device and the main thread take turns: each jump, pause or play is followed by one
// period, which must be the clip from where the player is, with nothing missing.
TEST_F(PullStorm, AThousandJumpsAndPausesWhilePlayingAreHeardAtOnceAndExactly) {
    Mixer mixer;
    mixer.setDeviceDriven(true);
    AudioSource source(mixer);
    source.setClip(clip);
    source.play();
    std::mt19937 random(36);
    std::uniform_int_distribution<std::int64_t> anywhere(0, clip->samples() - std::int64_t(kPull) - 1);
    std::vector<float> out(kPull);
    int jumpsChecked = 0;
    for (int op = 0; op < kOps; ++op) {
        const int kind = int(random() % 5);
        std::int64_t target = -1;
        if (kind < 3) {
            target = anywhere(random);
            source.setTime(float(double(target) / 48000.0));
            target = std::llround(double(source.time()) * 48000.0);
        } else if (kind == 3) {
            source.pause();
        } else {
            source.play();
        }
        mixer.mix(out);
        mixer.advance(1.0 / 30);
        if (target >= 0 && source.isPlaying()) {
            // Past the crossfade only the jump's samples sound, sample for sample.
            for (std::size_t i = 2 * kFadeFrames; i < kPull; ++i)
                ASSERT_EQ(out[i], samples[std::size_t(target) + i]) << "op " << op << ", sample " << i;
            EXPECT_NEAR(source.time(), double(target + std::int64_t(kPull)) / 48000.0, 1e-4) << "op " << op;
            ++jumpsChecked;
        }
    }
    EXPECT_GT(jumpsChecked, 300);
    const Mixer::PullStats stats = mixer.pullStats();
    EXPECT_EQ(stats.pulls, std::uint64_t(kOps));
    EXPECT_EQ(stats.shortReads, 0u) << "the pull never found its samples missing";
    report(stats);
}

// A real sound thread pulls on its own while the main thread plays, jumps and pauses as
// fast as it can: the two share no lock, so neither holds the other up (the ThreadSanitizer
// build runs this too). Clips in memory never come up short.
TEST_F(PullStorm, APullingThreadAndAStormOfChangesShareNoLock) {
    Mixer mixer;
    mixer.setDeviceDriven(true);
    auto tone = test::memoryClip("tone", 48000 * 3, 0.25f);
    std::atomic<bool> done{false};
    std::atomic<float> lastPeak{0};  // of the last whole pull
    {
        AudioSource a(mixer), b(mixer);
        a.setClip(tone);
        b.setClip(clip);
        std::thread device([&] {
            std::vector<float> out(kPull);
            while (!done.load()) {
                mixer.mix(out);
                lastPeak.store(*std::max_element(out.begin(), out.end()));
            }
        });
        std::mt19937 random(37);
        for (int op = 0; op < kOps; ++op) {
            AudioSource& s = op % 2 ? a : b;
            switch (random() % 4) {
                case 0: s.play(); break;
                case 1: s.pause(); break;
                case 2: s.setTime(float(random() % 3000) / 1000.0f); break;
                default: s.setLoop(random() % 2 == 0); break;
            }
            mixer.advance(1.0 / 30);
            EXPECT_LE(s.time(), s.clip()->length());
        }
        a.setLoop(true);
        a.play();
        b.pause();
        // Within a few pulls the device has taken the change and b's fade is over; the peak is
        // stored after its pull is counted, so it is read again until it is the final one.
        auto waitPulls = [&](std::uint64_t n) {
            const std::uint64_t from = mixer.pullStats().pulls;
            while (mixer.pullStats().pulls < from + n) std::this_thread::yield();
        };
        for (int pulls = 0; pulls < 100 && lastPeak.load() != 0.25f; ++pulls) waitPulls(1);
        EXPECT_FLOAT_EQ(lastPeak.load(), 0.25f);
        done.store(true);
        device.join();
    }
    report(mixer.pullStats());
}

}  // namespace
}  // namespace bk
