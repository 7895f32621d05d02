// The sound device, through SDL's disk driver: what plays reaches the output file.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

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

}  // namespace
}  // namespace bk
