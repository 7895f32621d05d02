// The settings screen's name catalogue with the real pack (400+ names): its first opening,
// which builds one row per name, a later opening, and typing one letter into its search.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/app.h"
#include "real_pack_app.h"
#include "audio/AudioDataManager.h"
#include "engine/scene/element.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_layout.h"
#include "screens/settings/ProfilePanel.h"

namespace {

struct ShownSettingsScreen : bk::bench::RealPackApp {
    bk::ProfilePanel* panel = nullptr;

    ShownSettingsScreen() : RealPackApp("settings") {
        run("tap MainPanel.settingsButton");
        run("call ProfilePanel.OnClickTabNaming");
        panel = find<bk::ProfilePanel>();
    }
    // As at the start of a run: no rows yet.
    void forgetRows() {
        for (bk::Element* row : panel->allObjectsInSvNames) app->engine().scene()->destroy(row);
        panel->allObjectsInSvNames.clear();
        panel->childrenObjectsInSvNames.clear();
        panel->allNamesListInstantiated = false;
        panel->OnClickCloseAllNamesPanel();
    }
    void type(const char* text) {
        panel->inputField->input->text = text;
        panel->OnChangeValueInputFieldSeachingNames();
    }
};

void BM_OpenNameCatalogueFirstTime(benchmark::State& state) {
    ShownSettingsScreen s;
    if (!s.panel) {
        state.SkipWithError("no settings screen");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        s.forgetRows();
        state.ResumeTiming();
        s.panel->OnClickSetActiveAllNamesPanel();
    }
    state.counters["rows"] = static_cast<double>(s.panel->childrenObjectsInSvNames.size());
}
BENCHMARK(BM_OpenNameCatalogueFirstTime)->Unit(benchmark::kMillisecond);

void BM_OpenNameCatalogueAgain(benchmark::State& state) {
    ShownSettingsScreen s;
    if (!s.panel) {
        state.SkipWithError("no settings screen");
        return;
    }
    s.panel->OnClickSetActiveAllNamesPanel();
    for (auto _ : state) {
        s.panel->OnClickCloseAllNamesPanel();
        s.panel->OnClickSetActiveAllNamesPanel();
    }
    state.counters["rows"] = static_cast<double>(s.panel->childrenObjectsInSvNames.size());
}
BENCHMARK(BM_OpenNameCatalogueAgain)->Unit(benchmark::kMillisecond);

// One letter typed: every row shown or hidden by the new search. The letters vary, so that
// each typing changes which rows show, as it does at a keyboard.
void BM_TypeALetterInTheSearch(benchmark::State& state) {
    ShownSettingsScreen s;
    if (!s.panel) {
        state.SkipWithError("no settings screen");
        return;
    }
    s.panel->OnClickSetActiveAllNamesPanel();
    static constexpr std::array<const char*, 6> kTyped = {"m", "a", "ž", "l", "đ", "s"};
    std::size_t k = 0;
    for (auto _ : state) s.type(kTyped[k++ % kTyped.size()]);
    state.counters["rows"] = static_cast<double>(s.panel->childrenObjectsInSvNames.size());
}
BENCHMARK(BM_TypeALetterInTheSearch)->Unit(benchmark::kMillisecond);

// Not logic but what each drawn frame adds: laying out the screen with every row shown.
void BM_LayoutWithTheWholeCatalogueShown(benchmark::State& state) {
    ShownSettingsScreen s;
    if (!s.panel) {
        state.SkipWithError("no settings screen");
        return;
    }
    s.panel->OnClickSetActiveAllNamesPanel();
    bk::ui::CanvasLayout layout;
    for (auto _ : state) layout.compute(*s.app->engine().scene(), 432, 768);
    state.counters["nodes"] = static_cast<double>(layout.nodes().size());
}
BENCHMARK(BM_LayoutWithTheWholeCatalogueShown)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
