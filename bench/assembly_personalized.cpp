// Opening a personalised story on the real content pack, as the player's screen thread pays
// for it: the active profile's words loaded, words and passages written, the join (a clip
// that plays the script's parts back to back) and its first second decoded, so that it
// starts at once. Next to it the old path, re-enacted (the whole story decoded into one
// buffer), the bare decode of the same recordings into memory that is not zeroed (the
// floor), and sox and ffmpeg joining the same files to /dev/null. Counters: seconds of
// story per call, and the process's peak resident memory.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/audio/sample_buffer.h"
#include "engine/log.h"
#include "personalization/app_scene.h"

extern char** environ;

namespace {

using namespace bk;

// Peak resident memory of the process so far, in MiB (VmHWM).
double peakResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Log echo is off before the managers start, so their lines do not slow the run.
std::filesystem::path quietRealPack() {
    Log::setEcho(false);
    return BAJKOLIN_PACK;
}

struct App : bk::test::AppScene {
    App() : AppScene(quietRealPack(), 1) {}
    bool ready() const { return words->personalizedStoryTracks.size() >= 16 && !data->profiles.empty(); }

    // What the player's screen thread does to open one story and start it.
    AudioClipPtr assemble(int k) {
        words->LoadAudioData();
        AudioClipPtr clip = stories->StartAudioCombiningProcess(k);
        if (clip) clip->loadAudioData();
        return clip;
    }
    // The old path: the whole story decoded into one float buffer.
    AudioClipPtr assembleWhole(int k) {
        words->LoadAudioData();
        AudioClipPtr clip = stories->StartAudioCombiningProcess(k);
        if (!clip) return nullptr;
        SampleBuffer whole(std::size_t(clip->samples()));
        clip->getData(whole);
        benchmark::DoNotOptimize(whole.data());
        return clip;
    }
};

App& app() {
    static App a;
    return a;
}

void reportStory(benchmark::State& state, double storySeconds, int stories) {
    state.counters["story_s"] = storySeconds / stories;
    state.counters["per_story"] =
        benchmark::Counter(double(state.iterations()) * stories, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_MiB"] = peakResidentMiB();
}

// The script with the most positions. Registered first, so its peak memory is that of the
// process holding a single assembled story.
template <AudioClipPtr (App::*open)(int)>
void openStory11(benchmark::State& state) {
    if (!app().ready()) return state.SkipWithError("no real content pack at " BAJKOLIN_PACK);
    double seconds = 0;
    for (auto _ : state) {
        AudioClipPtr clip = (app().*open)(11);
        benchmark::DoNotOptimize(clip);
        seconds = clip ? clip->length() : 0;
    }
    reportStory(state, seconds, 1);
}

template <AudioClipPtr (App::*open)(int)>
void openAll16(benchmark::State& state) {
    if (!app().ready()) return state.SkipWithError("no real content pack at " BAJKOLIN_PACK);
    double seconds = 0;
    for (auto _ : state) {
        seconds = 0;
        for (int k = 0; k < 16; ++k) {
            AudioClipPtr clip = (app().*open)(k);
            seconds += clip ? clip->length() : 0;
        }
    }
    reportStory(state, seconds, 16);
}

void BM_AssembleStory11(benchmark::State& state) { openStory11<&App::assemble>(state); }
BENCHMARK(BM_AssembleStory11)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_OldAssembleWholeStory11(benchmark::State& state) { openStory11<&App::assembleWhole>(state); }
BENCHMARK(BM_OldAssembleWholeStory11)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AssembleAll16(benchmark::State& state) { openAll16<&App::assemble>(state); }
BENCHMARK(BM_AssembleAll16)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_OldAssembleWholeAll16(benchmark::State& state) { openAll16<&App::assembleWhole>(state); }
BENCHMARK(BM_OldAssembleWholeAll16)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each story on its own; their lengths differ by some seconds.
void BM_AssembleStory(benchmark::State& state) {
    if (!app().ready()) return state.SkipWithError("no real content pack at " BAJKOLIN_PACK);
    const int k = int(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        AudioClipPtr clip = app().assemble(k);
        benchmark::DoNotOptimize(clip);
        seconds = clip ? clip->length() : 0;
    }
    reportStory(state, seconds, 1);
}
BENCHMARK(BM_AssembleStory)->DenseRange(0, 15)->Unit(benchmark::kMillisecond)->UseRealTime();

// The recordings of story k as its last assembly joined them, each decoded into a buffer of
// its own: the floor that assembly is compared with.
std::int64_t bareDecode(int k) {
    const auto clips = app().words->personalizedStoryTracks[std::size_t(k)].audioClips;
    std::int64_t samples = 0;
    for (const AudioClipPtr& clip : clips) {
        if (!clip) continue;
        SampleBuffer out(static_cast<std::size_t>(clip->samples() * clip->channels()));
        clip->getData(out);
        benchmark::DoNotOptimize(out.data());
        samples += clip->samples();
    }
    return samples;
}

void BM_BareDecodeStory11(benchmark::State& state) {
    if (!app().ready()) return state.SkipWithError("no real content pack at " BAJKOLIN_PACK);
    app().assemble(11);
    std::int64_t samples = 0;
    for (auto _ : state) samples = bareDecode(11);
    reportStory(state, double(samples) / 48000.0, 1);
}
BENCHMARK(BM_BareDecodeStory11)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareDecodeAll16(benchmark::State& state) {
    if (!app().ready()) return state.SkipWithError("no real content pack at " BAJKOLIN_PACK);
    for (int k = 0; k < 16; ++k) app().assemble(k);
    std::int64_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        for (int k = 0; k < 16; ++k) samples += bareDecode(k);
    }
    reportStory(state, double(samples) / 48000.0, 16);
}
BENCHMARK(BM_BareDecodeAll16)->Unit(benchmark::kMillisecond)->UseRealTime();

// Story 11's recordings as its last assembly placed them, joined by a tool to /dev/null.
void joinWithTool(benchmark::State& state, std::vector<std::string> args, bool list) {
    if (!app().ready()) return state.SkipWithError("no real content pack at " BAJKOLIN_PACK);
    app().assemble(11);
    const Resources& pack = app().te.platform.resources;
    std::filesystem::path listFile = std::filesystem::temp_directory_path() / "bajkolin-bench-story11.txt";
    std::ofstream listOut(listFile);
    std::int64_t samples = 0;
    std::vector<std::string> files;
    for (const AudioClipPtr& clip : app().words->personalizedStoryTracks[11].audioClips) {
        if (!clip) continue;
        files.push_back(clip->file().empty() ? pack.audioPath(clip->name()).string() : clip->file().string());
        listOut << "file '" << files.back() << "'\n";
        samples += clip->samples();
    }
    listOut.close();
    if (list) {
        args.insert(args.begin() + 1, {"-f", "concat", "-safe", "0", "-i", listFile.string()});
    } else {
        args.insert(args.begin() + 1, files.begin(), files.end());
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (rc == 0) waitpid(pid, &status, 0);
        if (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("the tool failed");
    }
    reportStory(state, double(samples) / 48000.0, 1);
}

void BM_SoxJoinStory11ToDevNull(benchmark::State& state) {
    joinWithTool(state, {"sox", "-t", "raw", "-e", "floating-point", "-b", "32", "/dev/null"}, false);
}
BENCHMARK(BM_SoxJoinStory11ToDevNull)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FfmpegJoinStory11ToDevNull(benchmark::State& state) {
    joinWithTool(state, {"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "f32le", "/dev/null"}, true);
}
BENCHMARK(BM_FfmpegJoinStory11ToDevNull)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace


BENCHMARK_MAIN();
