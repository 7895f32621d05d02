// Assembly of the personalised stories on the real content pack, end to end as the player
// asks for it: the active profile's words loaded, words and passages written, the join
// (which decodes the script's parts straight into the story's buffer), the release. Next to it the bare decode of the same recordings, so the
// ratio shows what assembly adds. Counters: seconds of story per call, and the process's
// peak resident memory (which grows as each story keeps its assembled clip).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "personalization/app_scene.h"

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

    // What the player does for one story.
    AudioClipPtr assemble(int k) {
        words->LoadAudioData();
        return stories->StartAudioCombiningProcess(k);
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
void BM_AssembleStory11(benchmark::State& state) {
    if (!app().ready()) return state.SkipWithError("no real content pack at " BAJKOLIN_PACK);
    double seconds = 0;
    for (auto _ : state) {
        AudioClipPtr clip = app().assemble(11);
        benchmark::DoNotOptimize(clip);
        seconds = clip ? clip->length() : 0;
    }
    reportStory(state, seconds, 1);
}
BENCHMARK(BM_AssembleStory11)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AssembleAll16(benchmark::State& state) {
    if (!app().ready()) return state.SkipWithError("no real content pack at " BAJKOLIN_PACK);
    double seconds = 0;
    for (auto _ : state) {
        seconds = 0;
        for (int k = 0; k < 16; ++k) {
            AudioClipPtr clip = app().assemble(k);
            seconds += clip ? clip->length() : 0;
        }
    }
    reportStory(state, seconds, 16);
}
BENCHMARK(BM_AssembleAll16)->Unit(benchmark::kMillisecond)->UseRealTime();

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
        std::vector<float> out(static_cast<std::size_t>(clip->samples() * clip->channels()));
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

}  // namespace

BENCHMARK_MAIN();
