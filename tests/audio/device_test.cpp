// The sound device, through SDL's disk driver: what plays reaches the output file.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "audio/audio_fixtures.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/platform.h"
#include "support/test_engine.h"

namespace bk {
namespace {

// Reads the raw output as native floats and returns the largest magnitude. memcpy avoids relying
// on the string's alignment, and leftover bytes too few for a float are ignored.
float loudestIn(const std::string& bytes) {
    float loudest = 0;
    for (std::size_t i = 0; i + sizeof(float) <= bytes.size(); i += sizeof(float)) {
        float s;
        std::memcpy(&s, bytes.data() + i, sizeof s);
        loudest = std::max(loudest, std::fabs(s));
    }
    return loudest;
}

TEST(Device, DiskDriverWritesWhatPlays) {
    auto dir = test::freshTempDir("device");
    auto file = dir / "out.raw";
    // Both variables must be set before the device starts, since SDL reads them when it opens the
    // audio driver.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    Mixer mixer;
    AudioSource tone(mixer);
    AudioClip::Samples sine(48000);
    // A step of 0.0576 radians at 48000 samples per second is about 440 Hz, with a peak of 0.5.
    for (std::size_t i = 0; i < sine.size(); ++i) sine[i] = 0.5f * std::sin(float(i) * 0.0576f);
    tone.setClip(AudioClip::create("tone", std::move(sine), 1, 48000));
    tone.play();
    ASSERT_TRUE(AudioDevice::start(mixer));
    EXPECT_TRUE(mixer.deviceDriven());
    // Long enough for the driver to write several buffers, and shorter than the one-second tone.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    AudioDevice::stop();
    EXPECT_FALSE(AudioDevice::running());
    EXPECT_FALSE(mixer.deviceDriven());
    mixer.advance(0);
    EXPECT_GT(tone.time(), 0.0f);  // the position came from the device
    auto bytes = Files::readFile(file);
    ASSERT_TRUE(bytes);
    EXPECT_GT(bytes->size(), 4096u);
    // Slightly below the tone's peak of 0.5, while silence would give 0.
    EXPECT_GT(loudestIn(*bytes), 0.4f);
    AudioDevice::stop();  // again: harmless
    std::filesystem::remove_all(dir);
}

std::vector<float> samplesIn(const std::string& bytes) {
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}

// Runs frames on the wall clock (the device takes the sound at its own pace) until `done`.
template <typename Done>
void runUntil(Mixer& mixer, double& now, Done done) {
    for (int i = 0; i < 200 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        now += 0.02;
        mixer.advance(0.02);
        AudioDevice::keepAwake(now);
    }
}

// A silent app closes its device after a short grace and opens it again for the next sound:
// what played before ends in silence, and the next sound is there from its first sample.
TEST(Device, SleepsWhenSilentAndTheNextSoundStartsAtItsFirstSample) {
    auto dir = test::freshTempDir("device-sleep");
    auto file = dir / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    Mixer mixer;
    AudioSource tone(mixer);
    AudioClip::Samples sine(9600);
    for (std::size_t i = 0; i < sine.size(); ++i) sine[i] = 0.5f * std::sin(float(i) * 0.0576f);
    tone.setClip(AudioClip::create("tone", std::move(sine), 1, 48000));
    tone.play();
    ASSERT_TRUE(AudioDevice::start(mixer));
    double now = 0;
    runUntil(mixer, now, [&] { return !tone.isPlaying(); });
    ASSERT_FALSE(tone.isPlaying());
    EXPECT_FALSE(AudioDevice::asleep());
    runUntil(mixer, now, [] { return AudioDevice::asleep(); });
    ASSERT_TRUE(AudioDevice::asleep());
    EXPECT_TRUE(AudioDevice::running());
    EXPECT_TRUE(mixer.deviceDriven());  // positions still come from the device
    auto before = Files::readFile(file);
    ASSERT_TRUE(before);
    std::vector<float> first = samplesIn(*before);
    ASSERT_GT(first.size(), 9600u + 4800u);
    EXPECT_GT(loudestIn(*before), 0.4f);
    for (std::size_t i = first.size() - 4800; i < first.size(); ++i) ASSERT_EQ(first[i], 0.0f) << i;

    // A ramp: each sample a little above the one before, so any cut or jump shows.
    AudioSource ramp(mixer);
    AudioClip::Samples rising(9600);
    for (std::size_t i = 0; i < rising.size(); ++i) rising[i] = 0.00005f * float(i);
    const AudioClip::Samples expected = rising;
    ramp.setClip(AudioClip::create("ramp", std::move(rising), 1, 48000));
    ramp.play();
    mixer.advance(0.02);  // a frame passes while the device still sleeps
    EXPECT_EQ(ramp.time(), 0.0f);
    AudioDevice::keepAwake(now += 0.02);
    EXPECT_FALSE(AudioDevice::asleep());
    runUntil(mixer, now, [&] { return !ramp.isPlaying(); });
    AudioDevice::stop();
    auto after = Files::readFile(file);  // the disk driver starts its file anew on waking
    ASSERT_TRUE(after);
    std::vector<float> second = samplesIn(*after);
    ASSERT_GE(second.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(second[i], expected[i]) << i;
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bk
