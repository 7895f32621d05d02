// Save and load of the seven story-state files and of the favourites file, at the real
// catalogue's size (67 stories) and at 100 times it; the favourites at 100 and 10,000
// entries. The per_record counter is the CPU time per record (wall time for the /wall runs).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/platform.h"
#include "storage/FileReplace.h"
#include "storage/StateXml.h"

using namespace bk;

namespace {

// Category sizes of the real catalogue: classic, world, original, youngest, personalised,
// Bible, Greek.
constexpr int kRealSizes[7] = {24, 3, 13, 5, 16, 3, 3};

std::vector<std::vector<StoryTrackPtr>> catalogue(int scale) {
    std::vector<std::vector<StoryTrackPtr>> out(7);
    for (int c = 0; c < 7; ++c) {
        for (int i = 0; i < kRealSizes[c] * scale; ++i) {
            auto s = std::make_shared<StoryTrack>();
            s->id = i;
            s->storyName = "Priča broj " + std::to_string(i) + " o čarobnoj šumi";
            s->timeStoryListened = i % 17;
            s->isStoryFavorited = i % 3 == 0;
            s->isClickedOnOnce = i % 2 == 0;
            out[c].push_back(s);
        }
    }
    return out;
}

std::filesystem::path benchDir() {
    auto dir = std::filesystem::temp_directory_path() / ("bajkolin-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    return dir;
}

int records(const std::vector<std::vector<StoryTrackPtr>>& cat) {
    int n = 0;
    for (auto& c : cat) n += static_cast<int>(c.size());
    return n;
}

void perRecord(benchmark::State& state, int n) {
    // Shown in seconds with an SI prefix: "1.2u" is 1.2 microseconds of CPU per record.
    state.counters["per_record"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["records"] = n;
}

// The text of the seven files alone, without the disk.
void BuildStoryStateText(benchmark::State& state) {
    auto cat = catalogue(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int c = 0; c < 7; ++c) benchmark::DoNotOptimize(statexml::writeStoryState(cat[c], c != 4));
    }
    perRecord(state, records(cat));
}

void SaveStoryState(benchmark::State& state) {
    auto cat = catalogue(static_cast<int>(state.range(0)));
    auto dir = benchDir();
    for (auto _ : state) {
        for (int c = 0; c < 7; ++c)
            Files::writeFileAtomic(dir / ("cat" + std::to_string(c) + ".xml"), statexml::writeStoryState(cat[c], c != 4));
    }
    perRecord(state, records(cat));
    std::filesystem::remove_all(dir);
}

// A save as the app runs it after a listen: one category changed, the other six files
// already hold their bytes and are left alone.
void SaveStoryStateOneChanged(benchmark::State& state) {
    auto cat = catalogue(static_cast<int>(state.range(0)));
    auto dir = benchDir();
    auto path = [&](int c) { return dir / ("cat" + std::to_string(c) + ".xml"); };
    for (int c = 0; c < 7; ++c) Files::writeFileAtomic(path(c), statexml::writeStoryState(cat[c], c != 4));
    for (auto _ : state) {
        cat[0][0]->timeStoryListened += 1;
        for (int c = 0; c < 7; ++c) {
            if (!statefiles::replaceIfChanged(path(c), statexml::writeStoryState(cat[c], c != 4))) state.SkipWithError("a save failed");
        }
    }
    perRecord(state, records(cat));
    std::filesystem::remove_all(dir);
}

void LoadStoryState(benchmark::State& state) {
    auto cat = catalogue(static_cast<int>(state.range(0)));
    auto dir = benchDir();
    for (int c = 0; c < 7; ++c)
        Files::writeFileAtomic(dir / ("cat" + std::to_string(c) + ".xml"), statexml::writeStoryState(cat[c], c != 4));
    for (auto _ : state) {
        for (int c = 0; c < 7; ++c) {
            auto text = Files::readFile(dir / ("cat" + std::to_string(c) + ".xml"));
            std::string error;
            auto recs = statexml::readStoryState(*text, c != 4, error);
            statexml::applyStoryState(*recs, cat[c]);
        }
    }
    perRecord(state, records(cat));
    std::filesystem::remove_all(dir);
}

std::vector<StoryTrackPtr> favorites(int n) {
    std::vector<StoryTrackPtr> out;
    for (int i = 0; i < n; ++i) {
        auto s = std::make_shared<StoryTrack>();
        s->id = i % 24;
        s->storyType = i % 5;
        s->personalizedProfileIndex = i % 3;
        s->storyName = "Omiljena priča " + std::to_string(i);
        out.push_back(s);
    }
    return out;
}

void SaveFavorites(benchmark::State& state) {
    auto fav = favorites(static_cast<int>(state.range(0)));
    auto dir = benchDir();
    for (auto _ : state) Files::writeFileAtomic(dir / "fav.xml", statexml::writeFavorites(fav));
    perRecord(state, static_cast<int>(fav.size()));
    std::filesystem::remove_all(dir);
}

void LoadFavorites(benchmark::State& state) {
    auto fav = favorites(static_cast<int>(state.range(0)));
    auto dir = benchDir();
    Files::writeFileAtomic(dir / "fav.xml", statexml::writeFavorites(fav));
    for (auto _ : state) {
        auto text = Files::readFile(dir / "fav.xml");
        std::string error;
        benchmark::DoNotOptimize(statexml::readFavorites(*text, error));
    }
    perRecord(state, static_cast<int>(fav.size()));
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BuildStoryStateText)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(SaveStoryState)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
// The same saves on the wall clock: what a frame waits for, flushes to disk included.
BENCHMARK(SaveStoryState)->Name("SaveStoryState/wall")->Arg(1)->Arg(100)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveStoryStateOneChanged)->Arg(1)->Arg(100)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadStoryState)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveFavorites)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveFavorites)->Name("SaveFavorites/wall")->Arg(100)->Arg(10000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadFavorites)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
