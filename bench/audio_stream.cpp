// CPU of streamed playback on the real content pack, as a share of one core while it plays
// (CPU seconds per second of audio x 100): the longest story (Ogg Opus) and the longest
// personalised script (FLAC parts back to back) played through the mixer as a sound device
// pulls it, in 1024-frame blocks, with the decoder thread filling the ring; the CPU is the
// whole process's (both threads). Next to it the bare decode of the same Opus file, and
// opusdec and ffmpeg decoding it to /dev/null, measured the same way (their own CPU).

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/CombineAudioClips.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_file.h"
#include "engine/log.h"
#include "engine/platform.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace bk;

const fs::path kPack = BAJKOLIN_PACK;

double cpuSeconds(const rusage& u) {
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double processCpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return cpuSeconds(u);
}

fs::path longestStory() {
    fs::path best;
    std::uintmax_t size = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(kPack / "audio" / "Stories", ec)) {
        if (e.path().extension() == ".opus" && e.file_size() > size) size = e.file_size(), best = e.path();
    }
    return best;
}

// Script 11 (the longest) with its narration and the empty word slots, as the pack has it.
AudioClipPtr personalisedScript() {
    Resources pack(kPack);
    Json script = pack.readCatalogue("personalized/11.json");
    std::vector<AudioClipPtr> parts;
    for (const auto& path : script.value("audioClips", Json::array())) {
        if (path.is_string()) parts.push_back(AudioClip::fromResource(pack, path.get<std::string>()));
    }
    return CombineAudioClips("bench", parts);
}

void setCpuCounters(benchmark::State& state, double cpu, double audioSeconds) {
    state.counters["audio_s"] = audioSeconds;
    state.counters["cpu_s"] = cpu;
    state.counters["core_pct"] = 100.0 * cpu / audioSeconds;
}

// Pulls the whole clip through the mixer; the frame clock takes the position every 1/30 s.
void playThroughMixer(benchmark::State& state, const AudioClipPtr& clip) {
    if (!clip) return state.SkipWithError("no real content pack at " BAJKOLIN_PACK);
    Log::setEcho(false);
    double cpu = 0;
    for (auto _ : state) {
        Mixer mixer;
        mixer.setDeviceDriven(true);
        AudioSource source(mixer);
        source.setClip(clip);
        const double started = processCpu();
        source.play();
        std::vector<float> block(1024);
        std::int64_t pulled = 0;
        while (source.isPlaying()) {
            mixer.awaitDecoded(std::int64_t(block.size()));  // as a device: never ahead of the decoder
            mixer.mix(block);
            benchmark::DoNotOptimize(block.data());
            pulled += std::int64_t(block.size());
            if (pulled % 1600 < 1024) mixer.advance(0);
        }
        cpu = processCpu() - started;
        source.setClip(nullptr);
    }
    setCpuCounters(state, cpu, clip->length());
}

void BM_PlayOpusStoryThroughMixer(benchmark::State& state) {
    fs::path story = longestStory();
    playThroughMixer(state, story.empty() ? nullptr : AudioClip::fromFile(story, story.stem().string()));
}
BENCHMARK(BM_PlayOpusStoryThroughMixer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_PlayPersonalisedScriptThroughMixer(benchmark::State& state) {
    playThroughMixer(state, personalisedScript());
}
BENCHMARK(BM_PlayPersonalisedScriptThroughMixer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The decoder alone, in the decoder thread's chunks.
void BM_DecodeOpusStory(benchmark::State& state) {
    fs::path story = longestStory();
    if (story.empty()) return state.SkipWithError("no real content pack at " BAJKOLIN_PACK);
    double cpu = 0, seconds = 0;
    std::vector<float> chunk(4800);
    for (auto _ : state) {
        const double started = processCpu();
        std::string error;
        auto file = SoundFile::open(story, error);
        std::int64_t frames = 0;
        while (std::int64_t got = file->read(chunk)) frames += got;
        cpu = processCpu() - started;
        seconds = double(frames) / 48000.0;
    }
    setCpuCounters(state, cpu, seconds);
}
BENCHMARK(BM_DecodeOpusStory)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A tool's own CPU seconds, or a negative number when it did not run.
double childCpu(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    rusage u{};
    wait4(pid, &status, 0, &u);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? cpuSeconds(u) : -1;
}

void peer(benchmark::State& state, const std::vector<std::string>& before, const std::vector<std::string>& after) {
    fs::path story = longestStory();
    if (story.empty()) return state.SkipWithError("no real content pack at " BAJKOLIN_PACK);
    std::vector<std::string> args = before;
    args.push_back(story.string());
    args.insert(args.end(), after.begin(), after.end());
    double cpu = 0;
    for (auto _ : state) {
        cpu = childCpu(args);
        if (cpu < 0) return state.SkipWithError("the tool is not available");
    }
    std::string error;
    auto file = SoundFile::open(story, error);
    setCpuCounters(state, cpu, double(file->info().frames) / 48000.0);
}

void BM_OpusdecToDevNull(benchmark::State& state) {
    peer(state, {"opusdec", "--quiet", "--float"}, {"/dev/null"});
}
BENCHMARK(BM_OpusdecToDevNull)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_FfmpegToDevNull(benchmark::State& state) {
    peer(state, {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i"}, {"-f", "f32le", "/dev/null"});
}
BENCHMARK(BM_FfmpegToDevNull)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
