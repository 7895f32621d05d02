// Players: the position rules, looping, and what the mixer makes of several players.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "audio/audio_fixtures.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "support/test_engine.h"

namespace bk {
namespace {

// One action on a player or its mixer. The value is in seconds and matters only for SetTime and
// Advance.
struct Step {
    enum Kind { Play, Pause, Stop, SetTime, Advance } kind;
    double value = 0;
};

// A row of the table: the steps run in order, and only the final position and playing state are
// checked.
struct PositionCase {
    std::string name;
    std::vector<Step> steps;
    double expectTime;  // < 0: the clip's length, exactly
    bool expectPlaying;
};

// Test listings show the case by its name, not as raw bytes.
void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

// These small makers let a table row read as a sequence of calls.
Step play() { return {Step::Play}; }
Step pause() { return {Step::Pause}; }
Step stop() { return {Step::Stop}; }
Step setTime(double t) { return {Step::SetTime, t}; }
Step advance(double dt) { return {Step::Advance, dt}; }
// A real position is not negative, so -1 can stand for the clip's exact length, which would be
// awkward to write as a number.
constexpr double kEnd = -1;

class PositionRules : public ::testing::TestWithParam<PositionCase> {};

// The same rules for a clip in memory and for one streamed from its file.
TEST_P(PositionRules, FollowTheTable) {
    const PositionCase& c = GetParam();
    // 1.5 s and one sample: the length is not a round number.
    const auto samples = test::exactRamp(72001, 5);
    const auto dir = test::freshTempDir("positions");
    test::writeFlacOrFail(dir / "c.flac", samples);
    // Both clips carry the same samples, so any difference in behaviour comes from how they are
    // held.
    for (AudioClipPtr clip : {AudioClip::create("c", AudioClip::Samples(samples.begin(), samples.end()), 1, 48000),
                              AudioClip::fromFile(dir / "c.flac", "c", AudioClip::Holding::Streamed)}) {
        SCOPED_TRACE(clip->streamed() ? "streamed" : "in memory");
        // A new mixer and player for each clip, so no position carries over from the in-memory
        // run.
        Mixer mixer;
        AudioSource source(mixer);
        source.setClip(clip);
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case Step::Play: source.play(); break;
                case Step::Pause: source.pause(); break;
                case Step::Stop: source.stop(); break;
                case Step::SetTime: source.setTime(float(s.value)); break;
                case Step::Advance: mixer.advance(s.value); break;
            }
        }
        // The end has to match the length exactly, since callers compare the two; positions on the
        // way are sums of steps and get a small tolerance.
        if (c.expectTime == kEnd) EXPECT_EQ(source.time(), source.clip()->length());
        else EXPECT_FLOAT_EQ(source.time(), float(c.expectTime));
        EXPECT_EQ(source.isPlaying(), c.expectPlaying);
    }
    std::filesystem::remove_all(dir);
}

// Rows with advance(2) run past the end at about 1.50002 s. SetTimeWhilePausedThenPlay gets there
// by adding 1.25 + 0.5 = 1.75. Moving the position does not change whether the player plays:
// ClampBelowZero goes on playing from 0, and ClampAboveLength stays stopped at the end.
INSTANTIATE_TEST_SUITE_P(
    Player, PositionRules,
    ::testing::Values(
        PositionCase{"NotStartedStaysAtZero", {advance(1)}, 0, false},
        PositionCase{"PlayingMovesWithTheClock", {play(), advance(0.5), advance(0.25)}, 0.75, true},
        PositionCase{"EndStopsExactlyAtLength", {play(), advance(1.0), advance(1.0)}, kEnd, false},
        PositionCase{"EndStaysUntilTouched", {play(), advance(2), advance(1), advance(1)}, kEnd, false},
        PositionCase{"StopSetsZero", {play(), advance(0.5), stop()}, 0, false},
        PositionCase{"StopAfterTheEndSetsZero", {play(), advance(2), stop()}, 0, false},
        PositionCase{"PauseKeeps", {play(), advance(0.25), pause(), advance(0.5)}, 0.25, false},
        PositionCase{"PlayContinues", {play(), advance(0.25), pause(), advance(1), play(), advance(0.25)}, 0.5, true},
        PositionCase{"PlayAfterStopStartsAtZero", {play(), advance(0.5), stop(), play(), advance(0.25)}, 0.25, true},
        PositionCase{"ClampAboveLength", {setTime(9)}, kEnd, false},
        PositionCase{"ClampBelowZero", {play(), advance(0.5), setTime(-3)}, 0, true},
        PositionCase{"SetTimeWhilePlaying", {play(), setTime(0.5), advance(0.25)}, 0.75, true},
        PositionCase{"SetTimeWhilePausedThenPlay", {setTime(1.25), play(), advance(0.5)}, kEnd, false},
        PositionCase{"PlayAtTheEndStopsThereAgain", {setTime(9), play(), advance(1.0 / 30)}, kEnd, false},
        PositionCase{"PlayTwiceChangesNothing", {play(), advance(0.5), play(), advance(0.25)}, 0.75, true}),
    [](const auto& info) { return info.param.name; });

TEST(Player, ThirtyFramesAtThirtyPerSecondMakeOneSecond) {
    Mixer mixer;
    AudioSource source(mixer);
    // Two seconds long, so the clip's end plays no part in the result.
    source.setClip(test::memoryClip("c", 96000, 0));
    source.play();
    // Each step is 1600 samples at 48 kHz, so thirty make 48000. The exact comparison below fails
    // if rounding errors pile up from frame to frame.
    for (int i = 0; i < 30; ++i) mixer.advance(1.0 / 30);
    EXPECT_EQ(source.time(), 1.0f);
}

TEST(Player, ReachingTheEndOfALongStoryGivesItsLengthExactly) {
    // More samples than a float holds exactly (over 2^24): a naive float division differs.
    Mixer mixer;
    AudioSource source(mixer);
    // 16777223 is odd and above 2^24, where neighbouring floats are 2 apart, so the count itself
    // has no exact float.
    auto clip = AudioClip::create("long", std::int64_t(16777217 + 6), 1, 48000);
    source.setClip(clip);
    // Starting 0.01 s before the end avoids advancing through almost 350 seconds; the 0.2 s step
    // then crosses it.
    source.setTime(clip->length() - 0.01f);
    source.play();
    mixer.advance(0.2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), clip->length());
}

TEST(Player, ClipAtAnotherRateKeepsItsOwnTime) {
    Mixer mixer;
    AudioSource source(mixer);
    source.setClip(AudioClip::create("slow", AudioClip::Samples(24000, 0.1f), 1, 24000));
    EXPECT_FLOAT_EQ(source.clip()->length(), 1.0f);
    source.play();
    // Half a second must move the position by 12000 of the clip's own samples, not by 24000 as at
    // 48 kHz.
    mixer.advance(0.5);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
}

TEST(Player, AnotherClipStopsAndRewindsButTheSameClipChangesNothing) {
    Mixer mixer;
    AudioSource source(mixer);
    auto a = test::memoryClip("a", 48000, 0);
    source.setClip(a);
    source.play();
    mixer.advance(0.5);
    // Setting the clip that is already there is not a restart, so callers may do it repeatedly
    // without interrupting the sound.
    source.setClip(a);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    source.setClip(test::memoryClip("b", 48000, 0));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    // With no clip, play has nothing to start and the player stays stopped.
    source.setClip(nullptr);
    source.play();
    EXPECT_FALSE(source.isPlaying());
}

TEST(Player, LoopingClipWrapsAndKeepsPlaying) {
    Mixer mixer;
    AudioSource source(mixer);
    source.setClip(test::memoryClip("loop", 48000, 0));
    source.setLoop(true);
    source.play();
    // 1.25 s in a one-second loop leaves 0.25 s. The three further seconds are whole rounds and
    // come back to the same place, so one step may wrap several times.
    mixer.advance(1.25);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    mixer.advance(3.0);
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
}

TEST(Player, DriverSeesClipTimeAndPlaying) {
    Mixer mixer;
    AudioSource source(mixer);
    EXPECT_EQ(makeRef(source)->get().dump(), R"({"clip":null,"time":0.0,"isPlaying":false})");
    source.setClip(test::memoryClip("story", 48000, 0));
    source.play();
    mixer.advance(0.1);
    // The whole text is compared, so key order counts, and so does the time printing as a short
    // 0.1 and not as the float's long decimal expansion.
    EXPECT_EQ(makeRef(source)->get().dump(), R"({"clip":"story","time":0.1,"isPlaying":true})");
}

// ---- Mixing ------------------------------------------------------------------------------

struct DeviceMixer {
    Mixer mixer;
    // In this mode positions follow the frames taken by mix, not the time given to advance.
    DeviceMixer() { mixer.setDeviceDriven(true); }
    std::vector<float> pull(std::size_t frames) {
        // Filled with 9, which lies outside the clamped output range, so a frame the mixer failed
        // to write would stand out.
        std::vector<float> out(frames, 9.0f);
        mixer.mix(out);
        return out;
    }
};

TEST(Mixing, OutputIsTheSumOfPlayingPlayersClamped) {
    DeviceMixer d;
    AudioSource a(d.mixer), b(d.mixer), c(d.mixer), idle(d.mixer);
    // The lengths differ so that the players drop out one after another: 0.625 for the first 10
    // frames, 0.75 up to 50, 0.25 up to 100, then silence. These are binary fractions, so the sums
    // are exact. The idle player has a clip but is not started, and must add nothing.
    a.setClip(test::memoryClip("a", 100, 0.25f));
    b.setClip(test::memoryClip("b", 50, 0.5f));
    c.setClip(test::memoryClip("c", 10, -0.125f));
    idle.setClip(test::memoryClip("idle", 100, 0.9f));
    a.play();
    b.play();
    c.play();
    std::vector<float> out = d.pull(120);
    for (std::size_t i = 0; i < 120; ++i) {
        float want = (i < 100 ? 0.25f : 0) + (i < 50 ? 0.5f : 0) + (i < 10 ? -0.125f : 0);
        ASSERT_EQ(out[i], want) << "frame " << i;
    }
    AudioSource loud1(d.mixer), loud2(d.mixer);
    loud1.setClip(test::memoryClip("l1", 10, 0.75f));
    loud2.setClip(test::memoryClip("l2", 10, 0.75f));
    loud1.play();
    loud2.play();
    // The earlier clips are used up after 120 frames, leaving 0.75 + 0.75 = 1.5, which is cut to
    // 1.
    EXPECT_EQ(d.pull(1)[0], 1.0f);
}

TEST(Mixing, PositionsFollowWhatTheDeviceTookAtTheNextFrame) {
    DeviceMixer d;
    AudioSource a(d.mixer);
    a.setClip(test::memoryClip("a", 9600, 0.25f));
    a.play();
    // 4800 frames are 0.1 s. The position changes only when advance publishes what the device
    // took.
    d.pull(4800);
    EXPECT_EQ(a.time(), 0.0f);  // unchanged inside the frame
    d.mixer.advance(1.0);       // the frame clock plays no role with a device
    EXPECT_FLOAT_EQ(a.time(), 0.1f);
    // 4800 + 6000 goes past the clip's 9600 samples, so the next advance finds the player stopped
    // at its end.
    d.pull(6000);
    d.mixer.advance(0);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a.time(), a.clip()->length());
}

TEST(Mixing, LoopingVoiceRepeatsItsSamples) {
    DeviceMixer d;
    AudioSource a(d.mixer);
    a.setClip(AudioClip::create("abc", AudioClip::Samples{0.125f, 0.25f, 0.5f}, 1, 48000));
    a.setLoop(true);
    a.play();
    // Seven frames are two rounds of three and the first sample again, so a gap or a repeated
    // sample at the seam would show.
    std::vector<float> out = d.pull(7);
    EXPECT_EQ(out, (std::vector<float>{0.125f, 0.25f, 0.5f, 0.125f, 0.25f, 0.5f, 0.125f}));
}

TEST(Mixing, StartFromZeroIsExactResumingFadesInPausingFadesOut) {
    DeviceMixer d;
    AudioSource a(d.mixer);
    a.setClip(test::memoryClip("a", 48000, 0.5f));
    a.play();
    EXPECT_EQ(d.pull(1)[0], 0.5f);  // the clip's own start is not touched
    // Publishes the one frame already taken, so the pause holds that position.
    d.mixer.advance(0);
    a.pause();
    // The paused sound runs out over kFadeFrames instead of breaking off, which would be heard as
    // a click. The ten extra frames check that silence follows.
    std::vector<float> tail = d.pull(kFadeFrames + 10);
    EXPECT_GT(tail[0], 0.4f);
    EXPECT_LT(tail[kFadeFrames - 1], 0.01f);
    EXPECT_EQ(tail[kFadeFrames + 5], 0.0f);
    a.play();  // from 1 frame in: fades in
    std::vector<float> in = d.pull(kFadeFrames + 10);
    // Resuming mid-clip starts near zero and climbs to the full 0.5, unlike the start from zero
    // above.
    EXPECT_LT(in[0], 0.01f);
    EXPECT_LT(in[kFadeFrames / 2], in[kFadeFrames - 1]);
    EXPECT_EQ(in[kFadeFrames + 5], 0.5f);
    // The joined clip's samples themselves stay as they were.
    std::vector<float> data(48000);
    a.clip()->getData(data, 0);
    EXPECT_EQ(data[1], 0.5f);
}

TEST(Mixing, ClipsChangedWhilePlayingDoNotChangeUnderTheDevice) {
    DeviceMixer d;
    AudioSource a(d.mixer);
    auto clip = test::memoryClip("a", 100, 0.25f);
    a.setClip(clip);
    a.play();
    std::vector<float> quiet(100, 0.0f);
    // The clip takes the new samples at once, while the voice already playing keeps the ones it
    // began with. The device therefore does not hear a change halfway through.
    ASSERT_TRUE(clip->setData(quiet, 0));
    EXPECT_EQ(d.pull(1)[0], 0.25f);
    std::vector<float> back(100);
    clip->getData(back, 0);
    EXPECT_EQ(back[0], 0.0f);
}

TEST(Mixing, HeadlessMixerMovesTailsOnWithoutSound) {
    Mixer mixer;
    AudioSource a(mixer);
    a.setClip(test::memoryClip("a", 48000, 0.5f));
    a.play();
    mixer.advance(0.5);
    a.pause();
    // No device is pulling samples here, so advance itself must run down the fade left by the
    // pause; otherwise the tail would still be waiting at the next mix.
    mixer.advance(1.0 / 30);
    // Filled with 1, so the zeros below show that mix wrote silence and did not leave the buffer
    // alone.
    std::vector<float> out(10, 1.0f);
    mixer.mix(out);
    EXPECT_EQ(out, std::vector<float>(10, 0.0f));  // the tail ended, the player is paused
}

}  // namespace
}  // namespace bk
