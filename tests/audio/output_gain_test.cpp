// The parent's volume ceiling and the closing fade, on the mixed output.

#include <gtest/gtest.h>

#include <vector>

#include "audio/audio_fixtures.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"

using namespace bk;

namespace {
// Mixes one block of the given length and hands it back. Each call moves the playing clip on, so
// successive calls hear successive stretches of it.
std::vector<float> pull(Mixer& mixer, std::size_t frames) {
    std::vector<float> out(frames);
    mixer.mix(out);
    return out;
}
}  // namespace

TEST(OutputGain, AFullScaleClipComesOutAtTheCeiling) {
    Mixer mixer;
    mixer.setDeviceDriven(true);
    AudioSource source(mixer);
    source.setClip(test::memoryClip("full", 48000, 1.0f));
    source.play();
    struct Case { float set, want; };
    // The ceiling is held between 0.3 and 1: 0.1 still plays at 0.3, and 2.0 at 1.0. Only the
    // block's last sample is compared.
    for (Case c : {Case{1.0f, 1.0f}, Case{0.6f, 0.6f}, Case{0.3f, 0.3f}, Case{0.1f, 0.3f}, Case{2.0f, 1.0f}}) {
        mixer.gain().setCeiling(c.set);
        std::vector<float> out = pull(mixer, 64);
        EXPECT_FLOAT_EQ(out.back(), c.want) << "ceiling " << c.set;
    }
}

// The desktop's volume plays and reads as asked, but never above the parent's ceiling.
TEST(OutputGain, TheDesktopVolumeStaysWithinTheCeiling) {
    Mixer mixer;
    mixer.setDeviceDriven(true);
    AudioSource source(mixer);
    source.setClip(test::memoryClip("full", 48000, 1.0f));
    source.play();
    struct Case { float ceiling, volume, heard; };
    // What is heard is the volume held between 0 and the ceiling: 1.0 under 0.6 gives 0.6, -1
    // gives silence. volume() must report that same limited value.
    for (Case c : {Case{1.0f, 0.5f, 0.5f}, Case{0.6f, 1.0f, 0.6f}, Case{0.6f, 0.4f, 0.4f}, Case{1.0f, 1.5f, 1.0f},
                   Case{1.0f, -1.0f, 0.0f}}) {
        mixer.gain().setCeiling(c.ceiling);
        mixer.gain().setVolume(c.volume);
        std::vector<float> out = pull(mixer, 64);
        EXPECT_FLOAT_EQ(out.back(), c.heard) << "ceiling " << c.ceiling << ", volume " << c.volume;
        EXPECT_FLOAT_EQ(mixer.gain().volume(), c.heard);
    }
    // The order matters: 0.8 is asked for while only 0.3 is allowed, so it must be kept unclipped
    // for the later raise to bring it back.
    mixer.gain().setCeiling(0.3f);
    mixer.gain().setVolume(0.8f);
    mixer.gain().setCeiling(1.0f);
    EXPECT_FLOAT_EQ(mixer.gain().volume(), 0.8f) << "a raised ceiling gives back the volume asked for";
}

TEST(OutputGain, TheFadeFallsMonotonicallyToSilenceAndStaysThere) {
    Mixer mixer;
    mixer.setDeviceDriven(true);
    AudioSource source(mixer);
    // Five seconds outlast the three-second fade and the pulls around it, so the zeros below come
    // from the fade, not from the clip's end.
    source.setClip(test::memoryClip("full", 48000 * 5, 0.8f));
    source.play();
    pull(mixer, 480);  // past the start
    mixer.gain().setCeiling(0.5f);
    mixer.gain().fadeOut(3 * Mixer::kOutputRate);
    std::vector<float> out = pull(mixer, 3 * Mixer::kOutputRate + 100);
    // The clip's 0.8 under a ceiling of 0.5 gives 0.4; the tolerance leaves room for a fade that
    // has already begun.
    EXPECT_NEAR(out.front(), 0.4f, 1e-3);
    for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LE(out[i], out[i - 1]) << "sample " << i;
    // The fade's last sample is already exactly zero, not merely close to it.
    EXPECT_EQ(out[3 * Mixer::kOutputRate - 1], 0.0f);
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_EQ(pull(mixer, 10).back(), 0.0f);
    // The clip has played on silently under the fade, so cancelling brings back 0.4 without
    // another play().
    mixer.gain().cancelFade();
    EXPECT_FLOAT_EQ(pull(mixer, 10).back(), 0.4f);
}
