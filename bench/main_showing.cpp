// Cost of showing the main screen again (the per-showing refresh of every tile) with the
// real catalogue, and of one frame while it is shown.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/app.h"
#include "real_pack_app.h"
#include "engine/scene/element.h"
#include "engine/scene/scene.h"
#include "screens/main/MainPanel.h"

namespace {

struct ShownMainScreen : bk::bench::RealPackApp {
    bk::MainPanel* panel = nullptr;
    ShownMainScreen() : RealPackApp("main") { panel = find<bk::MainPanel>(); }
};

void BM_ShowMainScreenAgain(benchmark::State& state) {
    ShownMainScreen s;
    if (!s.panel) {
        state.SkipWithError("no main screen");
        return;
    }
    std::size_t tiles = 0;
    for (const auto& list : s.panel->childrenObjectsInSv) tiles += list.size();
    for (auto _ : state) {
        s.panel->element().setActive(false);
        s.panel->element().setActive(true);
    }
    state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_ShowMainScreenAgain)->Unit(benchmark::kMillisecond);

void BM_MainScreenFrame(benchmark::State& state) {
    ShownMainScreen s;
    if (!s.panel) {
        state.SkipWithError("no main screen");
        return;
    }
    for (auto _ : state) s.app->engine().runFrame(s.app->engine().fixedDt());
}
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
