// The sound thread's pull under a storm of jumps: the longest story of the real pack,
// streamed, 1,000 jumps to random places while it plays, each followed by one device period
// (1024 frames). Reported: the longest pull and the mean one (the pull never waits, so
// these are the mixing itself), reads that came up short (0: every jump was heard at once),
// and what one jump costs the main thread (opening the stream there and decoding its first
// tenth of a second). Next to it ffmpeg seeking in the same file and decoding one period,
// started once per jump (its whole run, start-up included, is the figure).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/log.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace bk;
using Clock = std::chrono::steady_clock;

const fs::path kPack = BAJKOLIN_PACK;
constexpr int kJumps = 1000;

fs::path longestStory() {
    fs::path best;
    std::uintmax_t size = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(kPack / "audio" / "Stories", ec)) {
        if (e.path().extension() == ".opus" && e.file_size() > size) size = e.file_size(), best = e.path();
    }
    return best;
}

double millisSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

void BM_JumpStormWhilePlaying(benchmark::State& state) {
    fs::path story = longestStory();
    if (story.empty()) return state.SkipWithError("no real content pack at " BAJKOLIN_PACK);
    Log::setEcho(false);
    AudioClipPtr clip = AudioClip::fromFile(story, story.stem().string(), AudioClip::Holding::Streamed);
    if (!clip) return state.SkipWithError("the story does not open");
    Mixer::PullStats stats;
    double jumpMs = 0;
    for (auto _ : state) {
        Mixer mixer;
        mixer.setDeviceDriven(true);
        AudioSource source(mixer);
        source.setClip(clip);
        source.play();
        std::mt19937 random(36);
        std::uniform_real_distribution<float> anywhere(0.0f, clip->length() - 1.0f);
        std::vector<float> period(1024);
        mixer.resetPullStats();
        double jumping = 0;
        for (int i = 0; i < kJumps; ++i) {
            const auto before = Clock::now();
            source.setTime(anywhere(random));
            jumping += millisSince(before);
            mixer.mix(period);
            benchmark::DoNotOptimize(period.data());
            mixer.advance(1.0 / 30);
        }
        stats = mixer.pullStats();
        jumpMs = jumping / kJumps;
    }
    state.counters["longest_pull_us"] = double(stats.longestNanos) / 1e3;
    state.counters["short_reads"] = double(stats.shortReads);
    state.counters["jump_ms"] = jumpMs;
}
BENCHMARK(BM_JumpStormWhilePlaying)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The peer: one ffmpeg run per jump, seeking with -ss and decoding one period.
void BM_FfmpegSeekAndDecodeOnePeriod(benchmark::State& state) {
    fs::path story = longestStory();
    if (story.empty()) return state.SkipWithError("no real content pack at " BAJKOLIN_PACK);
    constexpr int kRuns = 20;
    double perJump = 0;
    for (auto _ : state) {
        std::mt19937 random(36);
        std::uniform_int_distribution<int> anywhere(0, 60);
        const auto before = Clock::now();
        for (int i = 0; i < kRuns; ++i) {
            std::string at = std::to_string(anywhere(random));
            const char* argv[] = {"ffmpeg", "-nostdin", "-loglevel", "error", "-ss", at.c_str(), "-i", story.c_str(),
                                  "-t", "0.0213", "-f", "f32le", "-y", "/dev/null", nullptr};
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            pid_t pid = 0;
            int rc = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, const_cast<char**>(argv), environ);
            posix_spawn_file_actions_destroy(&actions);
            if (rc != 0) return state.SkipWithError("ffmpeg is not installed");
            int status = 0;
            waitpid(pid, &status, 0);
        }
        perJump = millisSince(before) / kRuns;
    }
    state.counters["jump_ms"] = perJump;
}
BENCHMARK(BM_FfmpegSeekAndDecodeOnePeriod)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
