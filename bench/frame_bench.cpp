// Frame cost of the update + draw path: an empty scene, and a main-screen-sized scene of
// about 2,000 elements (a scrolling list of 400 rows of five elements). Reported per frame
// and per element. "Logic" lays out without drawing pixels: that is the app's share of the
// frame; "Draw" adds software drawing of everything at the headless screenshot size, as
// every frame once did. "Still" and "OneChange" are what the window does now (its
// repainter over a software canvas of the window's size): a frame in which nothing changed,
// and one in which one element's text changed.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "app/app.h"
#include "engine/scene/canvas_scaler.h"
#include "engine/scene/component.h"
#include "engine/log.h"
#include "engine/scene/engine.h"
#include "engine/platform.h"
#include "engine/render/renderer.h"
#include "engine/render/repainter.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/pointer_dispatcher.h"
#include "render/scene_builder.h"

namespace bk {
namespace {

namespace fs = std::filesystem;

constexpr int kRows = 400;

// Something that runs every frame, as screens do.
class Ticker final : public Component {
public:
    std::string_view typeName() const override { return "Ticker"; }
    void update(float dt) override {
        elapsed += dt;
        if (label) label->setText(std::to_string(int(elapsed * 10)));
    }
    float elapsed = 0;
    Element* label = nullptr;
};

Element* addImage(Element& parent, const std::string& name, float x, float y, float w, float h, Color c,
                  const std::string& picture = {}) {
    Element* e = test::addBox(parent, name, x, y, w, h);
    e->image = ImageFacet{};
    e->image->color = c;
    e->image->picture = picture;
    return e;
}

Element* addText(Element& parent, const std::string& name, float x, float y, float w, float h, std::string text) {
    Element* e = test::addBox(parent, name, x, y, w, h);
    e->text = TextFacet{};
    e->text->text = std::move(text);
    e->text->size = 44;
    return e;
}

struct Bench {
    // `ticking`: the title's text changes with the time, as a clock would.
    explicit Bench(bool withList, bool ticking = true) : ticking(ticking) {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("bajkolin-bench-" + std::to_string(rd()));
        fs::create_directories(dir / "pack" / "pictures" / "Bench");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        IMG_SavePNG(s, (dir / "pack" / "pictures" / "Bench" / "white.png").c_str());
        SDL_FreeSurface(s);
        platform = std::make_unique<Platform>(dir / "data", dir / "cache", dir / "pack");
        engine = std::make_unique<Engine>(*platform);
        auto scene = std::make_unique<Scene>(*engine, "Bench");
        if (withList) build(scene->root());
        engine->adoptScene(std::move(scene));
        elements = count(engine->scene()->root()) - 1;
    }
    ~Bench() {
        engine.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void build(Element& root) {
        Element* canvas = test::addBox(root, "Canvas", 0, 0, 0, 0);
        canvas->rect->stretchX = canvas->rect->stretchY = true;
        canvas->addComponent(std::make_unique<CanvasScaler>());
        addImage(*canvas, "Background", 0, 0, 1080, 1920, {255, 244, 224, 255});
        Element* title = addText(*canvas, "Title", 40, 40, 1000, 120, "Bajkolin");
        auto* ticker = static_cast<Ticker*>(canvas->addComponent(std::make_unique<Ticker>()));
        ticker->label = ticking ? title : nullptr;
        Element* view = test::addBox(*canvas, "List", 0, 200, 1080, 1720);
        Element* viewport = test::addBox(*view, "Viewport", 0, 0, 0, 0);
        viewport->rect->stretchX = viewport->rect->stretchY = true;
        Element* content = test::addBox(*viewport, "Content", 0, 0, 1080, 0);
        content->layout = LayoutGroupFacet{};
        content->layout->spacing = 20;
        content->layout->sizeToContent = true;
        view->scroll = ScrollViewFacet{};
        view->scroll->content = content;
        for (int i = 0; i < kRows; ++i) {
            Element* row = addImage(*content, "Row" + std::to_string(i), 0, 0, 1080, 220, {255, 255, 255, 255});
            row->image->cornerRadius = 30;
            row->button = ButtonFacet{};
            addImage(*row, "Icon", 20, 20, 180, 180, {120, 180, 255, 255}, "Bench/white");
            addText(*row, "Title", 220, 20, 700, 90, "Priča broj " + std::to_string(i));
            addText(*row, "Time", 220, 110, 700, 90, "05:0" + std::to_string(i % 10));
            addImage(*row, "Heart", 940, 70, 80, 80, {255, 106, 181, 255}, "Bench/white");
        }
        for (int i = 0; i < 10; ++i) canvas->addComponent(std::make_unique<Ticker>());
    }

    static int count(const Element& e) {
        int n = 1;
        for (std::size_t i = 0; i < e.childCount(); ++i) n += count(*e.child(i));
        return n;
    }

    bool ticking;
    fs::path dir;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Engine> engine;
    int elements = 0;
};

void perElement(benchmark::State& state, int elements) {
    state.counters["elements"] = elements;
    state.counters["per_element"] = benchmark::Counter(std::max(1, elements), benchmark::Counter::kIsIterationInvariantRate |
                                                                            benchmark::Counter::kInvert);
}

// Update + layout: what the app's logic costs per frame (window size 432 x 768).
void frameLogic(benchmark::State& state, bool withList) {
    Bench b(withList);
    ui::CanvasLayout layout;
    b.engine->draw = [&] { layout.compute(*b.engine->scene(), 432, 768); };
    for (auto _ : state) b.engine->runFrame(b.engine->fixedDt());
    perElement(state, b.elements);
}

// Update + layout + drawing with the software renderer at 540 x 960.
void frameDraw(benchmark::State& state, bool withList) {
    Bench b(withList);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    {
        Renderer renderer(target, b.platform->resources);
        b.engine->draw = [&] { renderer.draw(*b.engine->scene(), 540, 960); };
        for (auto _ : state) b.engine->runFrame(b.engine->fixedDt());
        b.engine->draw = nullptr;
    }
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
    perElement(state, b.elements);
}

// A software canvas of the window's size with the window's repainter on the engine's drawing
// step.
struct WindowCanvas {
    WindowCanvas(Engine& engine, const Resources& resources) : engine(engine) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 432, 768, 32, SDL_PIXELFORMAT_RGBA32);
        target = SDL_CreateSoftwareRenderer(surface);
        repainter = std::make_unique<Repainter>(target, resources);
        engine.draw = [this] { repainter->update(this->engine.scene(), 432, 768, this->engine.time()); };
    }
    ~WindowCanvas() {
        engine.draw = nullptr;
        repainter.reset();
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
    }
    void report(benchmark::State& state, int elements) const {
        perElement(state, elements);
        const RepaintCounts& c = repainter->counts();
        state.counters["painted_share"] = c.frames ? double(c.painted) / double(c.frames) : 0;
    }
    Engine& engine;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* target = nullptr;
    std::unique_ptr<Repainter> repainter;
};

// Frames in which nothing changes: the stamp of the tree and nothing else.
void frameStill(benchmark::State& state, bool withList) {
    Bench b(withList, false);
    WindowCanvas canvas(*b.engine, b.platform->resources);
    b.engine->runFrame(b.engine->fixedDt());
    for (auto _ : state) b.engine->runFrame(b.engine->fixedDt());
    canvas.report(state, b.elements);
}

void BM_EmptyFrameStill(benchmark::State& state) { frameStill(state, false); }
void BM_Frame2000Still(benchmark::State& state) { frameStill(state, true); }
void BM_EmptyFrameLogic(benchmark::State& state) { frameLogic(state, false); }
void BM_EmptyFrameDraw(benchmark::State& state) { frameDraw(state, false); }
void BM_Frame2000Logic(benchmark::State& state) { frameLogic(state, true); }
void BM_Frame2000Draw(benchmark::State& state) { frameDraw(state, true); }

// One pointer press and release over the list: a fresh layout per event, as the window does.
void BM_Click2000(benchmark::State& state) {
    Bench b(true);
    ui::CanvasLayout layout;
    ui::PointerDispatcher pointer;
    for (auto _ : state) {
        layout.compute(*b.engine->scene(), 432, 768);
        pointer.pointerDown(layout, 500, 700);
        layout.compute(*b.engine->scene(), 432, 768);
        pointer.pointerUp(layout, 500, 700);
    }
    perElement(state, b.elements);
}

// The app itself on the real content pack, once the intro is over and the main screen's
// lists are built: one headless frame with nothing drawn (updates), then with a layout
// (logic), then with drawing everything too.
enum class RealMode { Updates, Logic, Draw };

void realMain(benchmark::State& state, RealMode mode) {
    fs::path pack = BAJKOLIN_PACK;
    if (!fs::is_directory(pack / "layouts")) {
        state.SkipWithError("the content pack is not built");
        return;
    }
    std::random_device rd;
    fs::path data = fs::temp_directory_path() / ("bajkolin-bench-app-" + std::to_string(rd()));
    Log::setEcho(false);
    AppOptions options;
    options.headless = true;
    options.dataDir = data;
    options.contentDir = pack;
    {
        App app(options);
        for (int i = 0; i < 200; ++i) app.frame();
        Engine& engine = app.engine();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
        {
            Renderer renderer(target, app.platform().resources);
            ui::CanvasLayout layout;
            if (mode == RealMode::Draw) engine.draw = [&] { renderer.draw(*engine.scene(), 540, 960); };
            else if (mode == RealMode::Logic) engine.draw = [&] { layout.compute(*engine.scene(), 432, 768); };
            else engine.draw = nullptr;
            for (auto _ : state) app.frame();
            engine.draw = nullptr;
            perElement(state, Bench::count(engine.scene()->root()));
        }
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
    }
    std::error_code ec;
    fs::remove_all(data, ec);
}

void BM_RealMainUpdates(benchmark::State& state) { realMain(state, RealMode::Updates); }
void BM_RealMainLogic(benchmark::State& state) { realMain(state, RealMode::Logic); }
void BM_RealMainDraw(benchmark::State& state) { realMain(state, RealMode::Draw); }

// The real main screen through the window's repainter: at rest, and with the drops counter's
// text changing every frame (one element painted again, inside its own area).
void realMainRepainted(benchmark::State& state, bool change) {
    fs::path pack = BAJKOLIN_PACK;
    if (!fs::is_directory(pack / "layouts")) {
        state.SkipWithError("the content pack is not built");
        return;
    }
    std::random_device rd;
    fs::path data = fs::temp_directory_path() / ("bajkolin-bench-app-" + std::to_string(rd()));
    Log::setEcho(false);
    AppOptions options;
    options.headless = true;
    options.dataDir = data;
    options.contentDir = pack;
    {
        App app(options);
        for (int i = 0; i < 200; ++i) app.frame();
        Engine& engine = app.engine();
        Element* counter = engine.scene()->findObject("MainPanel");
        counter = counter ? counter->find("Header/DropsBox/Count") : nullptr;
        if (change && !(counter && counter->text)) {
            state.SkipWithError("no drops counter on the main screen");
        } else {
            WindowCanvas canvas(engine, app.platform().resources);
            app.frame();
            int n = 0;
            for (auto _ : state) {
                if (change) counter->setText(std::to_string(++n % 100));
                app.frame();
            }
            canvas.report(state, Bench::count(engine.scene()->root()));
        }
    }
    std::error_code ec;
    fs::remove_all(data, ec);
}

void BM_RealMainStill(benchmark::State& state) { realMainRepainted(state, false); }
void BM_RealMainOneChange(benchmark::State& state) { realMainRepainted(state, true); }

BENCHMARK(BM_EmptyFrameStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrameLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrameDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame2000Still)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame2000Logic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame2000Draw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Click2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealMainUpdates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealMainLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealMainDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealMainStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealMainOneChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bk

BENCHMARK_MAIN();
