// Recording in the app through SDL's capture: the disk driver plays the part of the
// microphone (it reads raw floats from SDL_DISKAUDIOFILEIN, here four times faster than a real
// device). What was said is stored like an imported file and plays in the player; without a
// capture device the screen says so.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "audio/OwnRecordingsManager.h"
#include "engine/audio/sound_file.h"
#include "main/main_fixture.h"
#include "main/panels_fixture.h"
#include "recordings/recording_fixtures.h"

namespace bk::test {
namespace {

namespace fs = std::filesystem;

struct DriverEnvironment {
    DriverEnvironment(const char* driver, const std::string& input) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("SDL_DISKAUDIOFILEIN", input.c_str(), 1);
        // A buffer of 21 ms every 5 ms: the device runs four times faster than a real one.
        setenv("SDL_DISKAUDIODELAY", "5", 1);
    }
    ~DriverEnvironment() {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILEIN");
        unsetenv("SDL_DISKAUDIODELAY");
    }
};

TEST(RecordInTheApp, TheDiskDriversVoiceIsStoredAndPlays) {
    auto dir = freshTempDir("record");
    auto raw = dir / "voice.f32";
    int rc = 0;
    runOutput("ffmpeg -y -hide_banner -f lavfi -i \"anoisesrc=color=pink:seed=5:duration=2:amplitude=0.3,"
              "tremolo=f=4:d=0.8,lowpass=f=5000\" -ar 48000 -ac 1 -f f32le " + raw.string(), &rc);
    ASSERT_EQ(rc, 0);
    DriverEnvironment env("disk", raw.string());
    MainScreen m([](DataManager& d) { quietShowing(d); d.isIntroOptionActive = false; });
    auto* own = m.app.find<OwnRecordingsManager>();
    ASSERT_TRUE(m.ready() && own);
    m.app.run("call MainPanel.TabButton10Clicked");
    m.tap("MainPanel.scrollView10/RecordButton");
    EXPECT_FALSE(shown(m.panel->recordPanel)) << "the gate comes first";
    m.app.run("wait 1");
    twoFingerGesture(m.app);
    ASSERT_TRUE(shown(m.panel->recordPanel)) << own->lastImportMessage;
    // The device runs on the real clock: the voice, then a moment of its silence.
    float loudest = 0;
    for (int i = 0; i < 2000 && own->recordingSeconds < 2.6f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        m.app.run("frames 1");
        loudest = std::max(loudest, own->recordingLevel);
    }
    EXPECT_GT(loudest, 0.5f) << "the meter showed the voice";
    EXPECT_EQ(m.text(m.panel->recordPanel->get("Card/Time")), "0:02");
    m.tap("MainPanel.recordPanel/Card/PauseButton");
    m.app.run("frames 1");
    EXPECT_TRUE(own->isRecordingPaused);
    EXPECT_EQ(m.text(m.panel->recordPanel->get("Card/PauseButton/Text")), "Nastavi");
    m.tap("MainPanel.recordPanel/Card/StopButton");
    for (int i = 0; i < 3000 && !own->IsFormPending() && own->lastImportMessage.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m.app.run("frames 1");
    }
    m.app.run("frames 1");
    ASSERT_TRUE(own->IsFormPending()) << own->lastImportMessage;
    EXPECT_EQ(m.panel->ownRecordingFormTitle->input->text.rfind("Naša snimka ", 0), 0u);
    m.tap("MainPanel.ownRecordingForm/Card/SaveButton");
    m.app.run("frames 2");
    ASSERT_EQ(own->recordings()->list().size(), 1u);
    // About the two seconds that were said, the silence trimmed.
    std::string error;
    auto stored = SoundFile::open(own->recordings()->fileOf(own->recordings()->list()[0].id), error);
    ASSERT_TRUE(stored) << error;
    EXPECT_NEAR(double(stored->info().frames) / 48000, 2.5, 0.35);
    // The recorder's temporary is gone.
    for (const auto& e : fs::directory_iterator(m.app.dataDir() / "cache")) {
        EXPECT_NE(e.path().extension(), ".wav") << e.path();
    }
    m.tap("MainPanel.childrenObjectsInSv10[0]/Button");
    m.app.run("frames 2");
    m.app.run("call StoryPanel.OnClickYellowPlayButton");
    m.app.run("wait 1");
    Json player = m.app.query("state AudioManager.musicSource");
    EXPECT_EQ(player["clip"], own->recordings()->list()[0].id);
    EXPECT_TRUE(player["isPlaying"].get<bool>()) << player.dump();
    fs::remove_all(dir);
}

TEST(RecordInTheApp, NoCaptureDeviceIsSaidOnScreen) {
    DriverEnvironment env("no-such-driver", "");
    MainScreen m([](DataManager& d) { quietShowing(d); });
    auto* own = m.app.find<OwnRecordingsManager>();
    ASSERT_TRUE(m.ready() && own);
    m.app.run("call MainPanel.TabButton10Clicked");
    m.app.run("call MainPanel.OnClickRecordOwnRecording");
    m.app.run("wait 1");
    twoFingerGesture(m.app);
    m.app.run("frames 1");
    EXPECT_FALSE(shown(m.panel->recordPanel));
    EXPECT_TRUE(shown(m.panel->ownRecordingsMessage));
    EXPECT_NE(m.text(m.panel->ownRecordingsMessage->get("Text")).find("Nema mikrofona"), std::string::npos);
}

}  // namespace
}  // namespace bk::test
