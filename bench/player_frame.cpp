// The cost of one frame of the player while a story plays: the whole frame of the headless
// app (every manager and screen), and the player's own per-frame step alone.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "app/app.h"
#include "audio/AudioManager.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "screens/player/StoryPanel.h"

namespace {

namespace fs = std::filesystem;

struct PlayingApp {
    PlayingApp() : dir(fs::temp_directory_path() / ("bajkolin-bench-" + std::to_string(std::random_device{}()))) {
        bk::Log::setEcho(false);
        bk::AppOptions o;
        o.headless = true;
        o.dataDir = dir / "data";
        o.contentDir = BAJKOLIN_PACK;
        app = std::make_unique<bk::App>(o);
        bk::Scene& scene = *app->engine().scene();
        if (bk::Element* intro = scene.findObject("IntroPanel")) intro->setActive(false);
        auto* dm = scene.find<bk::DataManager>();
        dm->isIntroOptionActive = false;
        dm->isLockScreen = false;
        dm->selectedStoryType = bk::StoryTypesEnum::ClassicStories;
        dm->storyOrderId = 0;
        panel = scene.find<bk::StoryPanel>();
        panel->element().setActive(true);
        panel->OnClickYellowPlayButton();
        panel->OnClickRepeatStoryButton();  // keeps it playing however long the run
        for (int i = 0; i < 5 * 30; ++i) app->frame();  // past the delayed start
    }
    ~PlayingApp() {
        app.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::unique_ptr<bk::App> app;
    bk::StoryPanel* panel = nullptr;
};

void BM_PlayerWholeFrameWhilePlaying(benchmark::State& state) {
    PlayingApp p;
    for (auto _ : state) p.app->engine().runFrame(1.0 / 30);
    state.counters["playing"] = p.app->engine().scene()->find<bk::AudioManager>()->audioTrackStartedPlaying;
}
BENCHMARK(BM_PlayerWholeFrameWhilePlaying)->Unit(benchmark::kMicrosecond);

void BM_StoryPanelUpdateWhilePlaying(benchmark::State& state) {
    PlayingApp p;
    for (auto _ : state) p.panel->update(1.0f / 30);
}
BENCHMARK(BM_StoryPanelUpdateWhilePlaying)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
