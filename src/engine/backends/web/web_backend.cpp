// The browser's canvas as the window: it fills the page at the device's pixel ratio and
// follows the page's size (SDL's emscripten video sizes it from its CSS box), fingers come
// as SDL's touch events, sound goes through SDL's emscripten audio. The browser calls the
// frames (emscripten_set_main_loop), so nothing here waits.
#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/backends/backend.h"
#include "engine/media_session.h"
#include "engine/backends/key_router.h"
#include "engine/backends/scripted_touches.h"
#include "engine/backends/window_input.h"
#include "engine/backends/window_renderer.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/render/repainter.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_layout.h"

extern "C" void bajkolin_need_sdl_helpers();

namespace bk {

namespace {

constexpr double kMaxDt = 0.25;
constexpr float kCssDpi = 96;  // one CSS pixel is 1/96 inch
constexpr const char* kCanvas = "#canvas";

// Tells input, keys and typed text included, from the rest: pumpEvents gives these to input_ and
// the others to windowEvent. Key releases are not listed and are ignored there.
bool pointerEvent(Uint32 type) {
    switch (type) {
        case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEMOTION: case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION: case SDL_TEXTINPUT: case SDL_KEYDOWN:
            return true;
        default:
            return false;
    }
}

// A hidden page gets no animation frames; a slow timer keeps the player's clock going
// (the story's end, the next story) while the sound plays on.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    // At most four frames a second while hidden; once shown again, one for each animation frame.
    if (e->hidden) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 250);
    else emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    return EM_FALSE;
}

// Owns the window and the renderer it is given. pumpEvents feeds the input, the engine's draw hook
// runs drawFrame, and present shows the result when showPending_ says there is one.
class WebBackend final : public Backend {
public:
    // The layout functions made here only capture this: layout_ is declared after input_ and keys_
    // and does not exist yet, so nothing may call them before the body runs. input_ has to stay
    // declared before keys_, which takes its dispatcher.
    WebBackend(Engine& engine, SDL_Window* window, SDL_Renderer* target)
        : engine_(engine), platform_(engine.platform()), window_(window), target_(target),
          repainter_(std::make_unique<Repainter>(target, engine.platform().resources)), input_(engine.input()),
          scripted_(engine), keys_(engine, input_.dispatcher(), [this]() -> const ui::CanvasLayout& { return freshLayout(); }) {
        input_.layoutNow = [this]() -> const ui::CanvasLayout& { return freshLayout(); };
        input_.dispatcher().onTypingChanged = [](bool typing) {
            if (typing) SDL_StartTextInput();
            else SDL_StopTextInput();
        };
        SDL_StopTextInput();
        // A page is not closed by a key; the tab is.
        keys_.quit = [] {};
        keys_.toggleFullscreen = [this] { toggleFullscreen(); };
        input_.onKey = [this](SDL_Keycode key, Uint16 mod, bool repeat) { keys_.press(key, mod, repeat); };
        platform_.touchScreen = SDL_GetNumTouchDevices() > 0 || EM_ASM_INT({ return navigator.maxTouchPoints > 0; });
        takeScreenFromCanvas();
        // The phone's lock screen and headphone buttons work the player, as MPRIS does on a desk.
        if (auto media = makeDesktopMediaSession(Mixer::instance().gain())) platform_.media = std::move(media);
        platform_.media->onCommand = [this](AppKey key) { engine_.input().keyDown(key); };
        engine.draw = [this] { drawFrame(); };
        emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
        bajkolin_need_sdl_helpers();
        AudioDevice::start(Mixer::instance());
    }

    ~WebBackend() override {
        if (Engine::tryCurrent() == &engine_) engine_.draw = nullptr;
        emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
        AudioDevice::stop();
        // The order matters: the repainter works on target_, the renderer on the window, and SDL
        // has to outlast them.
        repainter_.reset();
        SDL_DestroyRenderer(target_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    bool pumpEvents(Engine&) override {
        AudioDevice::keepAwake(engine_.time());
        engine_.platform().media->pump();
        // The waiting events are all taken first, so that the loop below can look one ahead.
        std::vector<SDL_Event> events;
        SDL_Event e;
        while (SDL_PollEvent(&e)) events.push_back(e);
        // Comes before the events, as input_ uses this scale to bring their places into layout
        // units.
        updateScale();
        auto layoutNow = [this]() -> const ui::CanvasLayout& { return freshLayout(); };
        Scene* scene = engine_.scene();
        input_.dispatcher().frame(scene ? &scene->root() : nullptr, layoutNow, engine_.time());
        scripted_.deliver(input_.dispatcher(), layoutNow);
        for (std::size_t i = 0; i < events.size(); ++i) {
            const SDL_Event& ev = events[i];
            // Of a run of motions only the last is handled, since each carries the full position:
            // with x at 10, 14 and 19 and then a release, only 19 is seen. Another kind of event
            // or another finger ends the run, so the order against presses holds.
            bool moreMotion = i + 1 < events.size() && events[i + 1].type == ev.type &&
                              (ev.type == SDL_MOUSEMOTION ||
                               (ev.type == SDL_FINGERMOTION && events[i + 1].tfinger.fingerId == ev.tfinger.fingerId));
            if (moreMotion) continue;
            if (!pointerEvent(ev.type)) {
                windowEvent(ev);
                continue;
            }
            // Marks touches that input_ puts into the engine as the device's own, or scripted_
            // would queue them and work the controls a second time. The flag has to drop right
            // after, else scripted touches would be lost.
            scripted_.setFromDevice(true);
            input_.handle(ev);
            scripted_.setFromDevice(false);
        }
        return true;
    }

    // The browser paces the frames; the dt is the time since the last one.
    double nextFrameDt(Engine& engine) override {
        double now = emscripten_get_now() / 1000.0;
        // The first frame has nothing to measure from and takes one step of the target rate, 1/60
        // s at 60. After a stall of 3 s the step is cut to 0.25 s below.
        double dt = started_ ? now - last_ : 1.0 / engine.targetFrameRate();
        started_ = true;
        last_ = now;
        return std::clamp(dt, 0.0, kMaxDt);
    }

    void present(Engine&) override {
        if (!showPending_) return;
        showPending_ = false;
        repainter_->show();
        SDL_RenderPresent(target_);
    }

    bool screenshot(Engine&, const std::string& file) override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(target_, &w, &h);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!shot) return false;
        // A repainter that keeps no picture has nothing to read back, so it is made to paint again
        // first.
        if (!repainter_->keepsPicture()) repainter_->invalidate();
        drawFrame();
        // Read before present, as SDL leaves the back buffer undefined after SDL_RenderPresent.
        bool ok = repainter_->readPixels(shot) && IMG_SavePNG(shot, file.c_str()) == 0;
        if (!ok) Log::error("Cannot write screenshot " + file + ": " + SDL_GetError());
        SDL_FreeSurface(shot);
        present(engine_);
        return ok;
    }

    bool realTime() const override { return true; }
    const ui::CanvasLayout& layout(Engine&) override { return freshLayout(); }
    void wheel(float x, float y, float notches) override { scripted_.queueWheel(x, y, notches); }

    // Typed text through SDL's own queue, cut at whole UTF-8 sequences.
    void typeKeys(Engine&, const std::string& utf8) override {
        // SDL 2's text event holds 32 bytes, the last one kept for the closing zero that e{}
        // provides, so 40 plain letters go as 31 and 9.
        constexpr std::size_t kPiece = sizeof(SDL_TextInputEvent::text) - 1;
        for (std::size_t at = 0; at < utf8.size();) {
            // The loop that follows steps back while the cut would fall inside a letter: with a
            // two-byte letter at 30 and 31, n goes from 31 to 30 and the letter travels whole in
            // the next event. n stays at least 1, so malformed text cannot stall the outer loop.
            std::size_t n = std::min(kPiece, utf8.size() - at);
            while (n > 1 && at + n < utf8.size() && (static_cast<unsigned char>(utf8[at + n]) & 0xC0) == 0x80) --n;
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            e.text.windowID = SDL_GetWindowID(window_);
            utf8.copy(e.text.text, n, at);
            SDL_PushEvent(&e);
            at += n;
        }
    }

    // Puts a press and its release into SDL's queue, where pumpEvents finds them like those of a
    // real key.
    void pressKey(Engine&, int keycode, int modifiers) override {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.windowID = SDL_GetWindowID(window_);
        down.key.state = SDL_PRESSED;
        down.key.keysym.sym = keycode;
        down.key.keysym.scancode = SDL_GetScancodeFromKey(keycode);
        down.key.keysym.mod = Uint16(modifiers);
        SDL_Event up = down;
        up.type = SDL_KEYUP;
        up.key.state = SDL_RELEASED;
        SDL_PushEvent(&down);
        SDL_PushEvent(&up);
    }

private:
    void toggleFullscreen() {
        EmscriptenFullscreenChangeEvent state;
        if (emscripten_get_fullscreen_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && state.isFullscreen) {
            emscripten_exit_fullscreen();
            return;
        }
        EmscriptenFullscreenStrategy strategy{};
        strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_STRETCH;
        strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_HIDEF;
        strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
        // EM_TRUE lets Emscripten put the request off until the next user event, as browsers grant
        // full screen only from one. A deferred request gives a positive result, so it is not
        // logged as refused.
        if (emscripten_request_fullscreen_strategy(kCanvas, EM_TRUE, &strategy) < 0)
            Log::warning("The browser refused full screen");
    }

    // The app's screen is the canvas: its pixels, at 96 dpi per CSS pixel.
    void takeScreenFromCanvas() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(target_, &w, &h);
        // A canvas without a size leaves the last known one in place.
        if (w > 0 && h > 0) platform_.screen.width = w, platform_.screen.height = h;
        // A pixel ratio of 3 gives 288 dpi.
        platform_.screen.dpi = float(kCssDpi * emscripten_get_device_pixel_ratio());
    }

    // Computed anew at each call, so an event sees what the one before it changed. The reference
    // is to layout_, which the next call overwrites, so it must not be kept.
    const ui::CanvasLayout& freshLayout() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(target_, &w, &h);
        if (Scene* scene = engine_.scene()) layout_.compute(*scene, w, h);
        else layout_ = ui::CanvasLayout();
        return layout_;
    }

    void drawFrame() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(target_, &w, &h);
        // Set here but not cleared: a show asked for by windowEvent must last until present, even
        // when nothing was repainted.
        if (repainter_->update(engine_.scene(), w, h, engine_.time())) showPending_ = true;
        platform_.framesPainted = repainter_->counts().painted;
    }

    // A new size or orientation: the canvas has new pixels, the layout follows them.
    void windowEvent(const SDL_Event& ev) {
        if (ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET) {
            repainter_->invalidate();
            return;
        }
        if (ev.type != SDL_WINDOWEVENT) return;
        switch (ev.window.event) {
            case SDL_WINDOWEVENT_EXPOSED: case SDL_WINDOWEVENT_SHOWN: case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: case SDL_WINDOWEVENT_RESIZED:
                takeScreenFromCanvas();
                repainter_->invalidate();
                showPending_ = true;
                break;
            default:
                break;
        }
    }

    // CSS pixels to layout units, for this batch of events.
    void updateScale() {
        int pw = 0, ph = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(target_, &pw, &ph);
        SDL_GetWindowSize(window_, &ww, &wh);
        ui::CanvasMetrics m = ui::canvasMetrics(engine_.scene(), pw, ph);
        // A window 400 CSS pixels wide on 1200 canvas pixels, with a scale of 2.5, gives 1200 /
        // 400 / 2.5 = 1.2, so a touch at x 100 lands on 120 in the layout. A window without a size
        // takes 1 rather than divide by zero.
        input_.setScale(ww > 0 ? float(pw) / ww / m.scale : 1, wh > 0 ? float(ph) / wh / m.scale : 1);
        input_.setCanvas(m.width, m.height);
    }

    Engine& engine_;
    Platform& platform_;
    SDL_Window* window_;
    SDL_Renderer* target_;
    std::unique_ptr<Repainter> repainter_;
    WindowInput input_;
    ScriptedTouches scripted_;
    KeyRouter keys_;
    bool showPending_ = true;
    ui::CanvasLayout layout_;
    bool started_ = false;
    double last_ = 0;
};

}  // namespace

std::unique_ptr<Backend> makeWindowBackend(Engine& engine) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Off in both directions: otherwise SDL would also report a finger as a mouse, or a mouse as a
    // finger, and one press would arrive twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("Cannot start SDL in the page: ") + SDL_GetError());
        return nullptr;
    }
    int w = EM_ASM_INT({ return window.innerWidth; });
    int h = EM_ASM_INT({ return window.innerHeight; });
    SDL_Window* window = SDL_CreateWindow("Bajkolin", 0, 0, std::max(w, 180), std::max(h, 320),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // A window that could not be made counts as a missing renderer, so both failures share one way
    // out.
    SDL_Renderer* target = window ? makeWindowRenderer(window) : nullptr;
    if (!target) {
        Log::error(std::string("Cannot draw on the page's canvas: ") + SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    return std::make_unique<WebBackend>(engine, window, target);
}

}  // namespace bk
