// The desktop window: a portrait, resizable window showing the reference canvas scaled,
// real time paced to the target frame rate, real sound. Between frames it sleeps until the
// next frame is due or an event comes; a frame in which nothing visible changed neither
// paints nor presents.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/backends/backend.h"
#include "engine/backends/window_geometry.h"
#include "engine/backends/window_handle.h"
#include "engine/backends/window_icon.h"
#include "engine/backends/scripted_touches.h"
#include "engine/backends/key_router.h"
#include "engine/backends/window_handover.h"
#include "engine/backends/window_input.h"
#include "engine/backends/window_renderer.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/render/repainter.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_layout.h"

namespace bk {

namespace {

constexpr int kWindowW = 432, kWindowH = 768;
constexpr double kMaxDt = 0.25;
constexpr float kDesktopDpi = 96;  // when the display does not tell

// Three quarters of the screen's height in a phone's shape (432 x 768 when the screen's size
// is unknown).
SDL_Point windowSize() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0 || usable.w <= 0) return {kWindowW, kWindowH};
    int h = std::max(320, usable.h * 3 / 4);
    int w = std::max(180, std::min(usable.w, h * 9 / 16));
    return {w, h};
}

// The stored place when it still lies on a display, else about 432 x 768 in the middle.
WindowGeometry initialPlace(const Files& files) {
    SDL_Point size = windowSize();
    WindowGeometry fallback{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), size.x, size.y, false};
    std::optional<WindowGeometry> stored = loadWindowGeometry(files);
    if (!stored) return fallback;
    SDL_Point centre{stored->x + stored->width / 2, stored->y + stored->height / 2};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_PointInRect(&centre, &bounds)) return *stored;
    }
    fallback.fullscreen = stored->fullscreen;
    return fallback;
}

// Without a display SDL falls back to drivers that show nothing; a window there would run
// unseen forever. They count only when asked for by name.
bool hasValue(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}

// Probing for a display without one only fills the terminal with the probes' complaints.
bool displayNamed() { return hasValue("DISPLAY") || hasValue("WAYLAND_DISPLAY") || hasValue("SDL_VIDEODRIVER"); }

bool visibleVideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && name == asked;
}

bool pointerEvent(Uint32 type) {
    switch (type) {
        case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEMOTION: case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION: case SDL_TEXTINPUT: case SDL_KEYDOWN:
            return true;
        default:
            return false;
    }
}

// A desktop has no share sheet: the text goes to the clipboard and the log says where the
// picture is, so the parent can paste both into a message.
void shareOnDesktop(const Services::Share& share) {
    if (SDL_SetClipboardText(share.text.c_str()) != 0) {
        Log::warning(std::string("Cannot copy the share text to the clipboard: ") + SDL_GetError());
    } else {
        Log::info("Share text copied to the clipboard");
    }
    if (!share.file.empty()) Log::info("Share picture is at " + share.file);
}

class WindowBackend final : public Backend {
public:
    WindowBackend(Engine& engine, SDL_Window* window, SDL_Renderer* target)
        : engine_(engine), platform_(engine.platform()), window_(window), target_(target),
          repainter_(std::make_unique<Repainter>(target, engine.platform().resources)), input_(engine.input()),
          scripted_(engine), keys_(engine, input_.dispatcher(), [this]() -> const ui::CanvasLayout& { return freshLayout(); }) {
        input_.layoutNow = [this]() -> const ui::CanvasLayout& { return freshLayout(); };
        input_.dispatcher().onTypingChanged = [](bool typing) {
            if (typing) SDL_StartTextInput();
            else SDL_StopTextInput();
        };
        SDL_StopTextInput();
        keys_.quit = [] {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        };
        keys_.toggleFullscreen = [this] { setFullscreen(!fullscreen()); };
        input_.onKey = [this](SDL_Keycode key, Uint16 mod, bool repeat) { keys_.press(key, mod, repeat); };
        platform_.clipboard.get = [] {
            char* text = SDL_GetClipboardText();
            std::string out = text ? text : "";
            SDL_free(text);
            return out;
        };
        platform_.clipboard.set = [](const std::string& text) {
            if (SDL_SetClipboardText(text.c_str()) != 0) Log::warning(std::string("Cannot copy to the clipboard: ") + SDL_GetError());
        };
        platform_.touchScreen = SDL_GetNumTouchDevices() > 0;
        platform_.portalWindow = portalWindowHandle(window_);
        if (auto media = makeDesktopMediaSession(Mixer::instance().gain())) engine.platform().media = std::move(media);
        engine.platform().media->onCommand = [this](AppKey key) { engine_.input().keyDown(key); };
        handOver_ = WindowHandOver::serve(platform_.files.dataDir(), [this] {
            SDL_RestoreWindow(window_);
            SDL_RaiseWindow(window_);
        });
        windowed_ = currentGeometry();
        takeScreenFromWindow();
        engine.draw = [this] { drawFrame(); };
        platform_.services.shareOnDesktop = shareOnDesktop;
        AudioDevice::start(Mixer::instance());
    }

    ~WindowBackend() override {
        // The engine goes first when the app ends; then its hook is gone with it.
        if (Engine::tryCurrent() == &engine_) engine_.draw = nullptr;
        // The platform outlives the engine; nothing here may reach the engine any more.
        rememberGeometry();
        platform_.services.shareOnDesktop = nullptr;  // SDL goes below
        platform_.clipboard.get = nullptr;
        platform_.clipboard.set = nullptr;
        platform_.media = std::make_unique<RecordingMediaSession>();
        AudioDevice::stop();
        const RepaintCounts& c = repainter_->counts();
        Log::info("Window: " + std::to_string(c.frames) + " frames, " + std::to_string(c.painted) + " painted (" +
                  std::to_string(c.fullPaints) + " whole), " + std::to_string(presents_) + " presented");
        repainter_.reset();  // its textures belong to the SDL renderer
        SDL_DestroyRenderer(target_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    bool pumpEvents(Engine&) override {
        applySleepTimeout();
        AudioDevice::keepAwake(engine_.time());
        engine_.platform().media->pump();
        if (handOver_) handOver_->pump();
        std::vector<SDL_Event> events = std::move(pending_);
        pending_.clear();
        SDL_Event e;
        while (SDL_PollEvent(&e)) events.push_back(e);
        updateScale();
        auto layoutNow = [this]() -> const ui::CanvasLayout& { return freshLayout(); };
        Scene* scene = engine_.scene();
        input_.dispatcher().frame(scene ? &scene->root() : nullptr, layoutNow, engine_.time());
        scripted_.deliver(input_.dispatcher(), layoutNow);
        for (std::size_t i = 0; i < events.size(); ++i) {
            const SDL_Event& ev = events[i];
            if (ev.type == SDL_QUIT) return false;
            if (ev.type == SDL_DROPFILE) {
                if (ev.drop.file) platform_.droppedFiles.emplace_back(ev.drop.file);
                SDL_free(ev.drop.file);
                continue;
            }
            // Only the last of a run of motions matters: positions are absolute.
            bool moreMotion = i + 1 < events.size() && events[i + 1].type == ev.type &&
                              (ev.type == SDL_MOUSEMOTION ||
                               (ev.type == SDL_FINGERMOTION && events[i + 1].tfinger.fingerId == ev.tfinger.fingerId));
            if (moreMotion) continue;
            if (!pointerEvent(ev.type)) {
                windowEvent(ev);
                continue;
            }
            scripted_.setFromDevice(true);
            input_.handle(ev);
            scripted_.setFromDevice(false);
        }
        return true;
    }

    // Sleeps on the event queue until the frame is due: events that come meanwhile are
    // kept for the frame, which still starts on time. Frames are due on a fixed beat, so a
    // wake-up that comes late shortens the next wait and the rate stays the target.
    double nextFrameDt(Engine& engine) override {
        double freq = double(SDL_GetPerformanceFrequency());
        auto period = Uint64(freq / engine.targetFrameRate());
        Uint64 now = SDL_GetPerformanceCounter();
        if (!started_) {
            started_ = true;
            lastTick_ = now;
            due_ = now;
            return 1.0 / engine.targetFrameRate();
        }
        due_ += period;
        // Far behind (a long frame, a changed rate): the beat starts again from now.
        if (now > due_ + period || due_ > now + 2 * period) due_ = now;
        while ((now = SDL_GetPerformanceCounter()) < due_) {
            int ms = std::max(1, int(std::ceil(double(due_ - now) * 1000 / freq)));
            if (SDL_WaitEventTimeout(nullptr, ms) == 1) {
                SDL_Event e;
                while (SDL_PollEvent(&e)) pending_.push_back(e);
            }
        }
        double dt = double(now - lastTick_) / freq;
        lastTick_ = now;
        return std::min(dt, kMaxDt);
    }

    void present(Engine&) override {
        if (!showPending_) return;
        showPending_ = false;
        repainter_->show();
        SDL_RenderPresent(target_);
        ++presents_;
    }

    // What the window shows, read back from it.
    bool screenshot(Engine&, const std::string& file) override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(target_, &w, &h);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!shot) return false;
        // Without a kept picture the window's own pixels are only there right after a paint.
        if (!repainter_->keepsPicture()) repainter_->invalidate();
        drawFrame();
        bool ok = repainter_->readPixels(shot) && IMG_SavePNG(shot, file.c_str()) == 0;
        if (!ok) Log::error("Cannot write screenshot " + file + ": " + SDL_GetError());
        SDL_FreeSurface(shot);
        present(engine_);
        return ok;
    }

    bool realTime() const override { return true; }
    const ui::CanvasLayout& layout(Engine&) override { return freshLayout(); }

    // A real key press through SDL's own queue, as the keyboard would send it.
    void wheel(float x, float y, float notches) override { scripted_.queueWheel(x, y, notches); }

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
    bool fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

    void setFullscreen(bool on) {
        if (on) windowed_ = currentGeometry();
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            Log::warning(std::string("Cannot change full screen: ") + SDL_GetError());
    }

    // The place is the frame's top-left corner, where a window manager puts a new window
    // asked for at (x, y); the inside starts below its title bar. Keeping the inside's
    // corner would move the window down by the title bar at every start.
    WindowGeometry currentGeometry() const {
        WindowGeometry g;
        SDL_GetWindowPosition(window_, &g.x, &g.y);
        SDL_GetWindowSize(window_, &g.width, &g.height);
        int top = 0, left = 0;
        if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
            g.x -= left;
            g.y -= top;
        }
        return g;
    }

    // The windowed place is kept while full screen, so leaving it later restores it.
    void rememberGeometry() {
        WindowGeometry g = fullscreen() ? windowed_ : currentGeometry();
        g.fullscreen = fullscreen();
        if (!saveWindowGeometry(platform_.files, g)) Log::warning("Cannot keep the window's place");
    }

    // The app's screen is the window: its pixels, at the density of the display it is on.
    void takeScreenFromWindow() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(target_, &w, &h);
        if (w > 0 && h > 0) platform_.screen.width = w, platform_.screen.height = h;
        float dpi = 0;
        int display = SDL_GetWindowDisplayIndex(window_);
        if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi >= 50 && dpi <= 1000)
            platform_.screen.dpi = dpi;
        else
            platform_.screen.dpi = kDesktopDpi;
    }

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
        if (repainter_->update(engine_.scene(), w, h, engine_.time())) showPending_ = true;
        platform_.framesPainted = repainter_->counts().painted;
    }

    // A window shown again or uncovered shows the kept picture again; a new size paints
    // anew at the next frame by itself; lost render targets lose the picture.
    void windowEvent(const SDL_Event& ev) {
        if (ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET) {
            repainter_->invalidate();
            return;
        }
        if (ev.type != SDL_WINDOWEVENT) return;
        switch (ev.window.event) {
            case SDL_WINDOWEVENT_EXPOSED: case SDL_WINDOWEVENT_SHOWN: case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                takeScreenFromWindow();
                if (!repainter_->keepsPicture()) repainter_->invalidate();
                showPending_ = true;
                break;
            default:
                break;
        }
    }

    // The desktop's screen saver stands for the phone's sleep timeout: kept off while the
    // app asks never to sleep.
    void applySleepTimeout() {
        bool never = !engine_.platform().screen.sleepTimeoutSeconds.has_value();
        if (never == screenSaverOff_) return;
        screenSaverOff_ = never;
        if (never) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }

    // Window points to layout units, for this batch of events.
    void updateScale() {
        int pw = 0, ph = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(target_, &pw, &ph);
        SDL_GetWindowSize(window_, &ww, &wh);
        ui::CanvasMetrics m = ui::canvasMetrics(engine_.scene(), pw, ph);
        input_.setScale(ww > 0 ? float(pw) / ww / m.scale : 1, wh > 0 ? float(ph) / wh / m.scale : 1);
        input_.setCanvas(m.width, m.height);
    }

    Engine& engine_;
    Platform& platform_;
    SDL_Window* window_;
    std::unique_ptr<WindowHandOver> handOver_;
    SDL_Renderer* target_;
    std::unique_ptr<Repainter> repainter_;
    WindowInput input_;
    ScriptedTouches scripted_;
    KeyRouter keys_;
    std::vector<SDL_Event> pending_;  // came while waiting for the frame
    bool showPending_ = true;
    std::uint64_t presents_ = 0;
    ui::CanvasLayout layout_;
    WindowGeometry windowed_;
    bool started_ = false;
    bool screenSaverOff_ = true;  // SDL keeps it off once a window exists
    Uint64 lastTick_ = 0;
    Uint64 due_ = 0;  // when the next frame starts
};

}  // namespace

std::unique_ptr<Backend> makeWindowBackend(Engine& engine) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (!displayNamed()) {
        Log::error("No display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); use --headless");
        return nullptr;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("No display to open a window on (") + SDL_GetError() + "); use --headless");
        return nullptr;
    }
    if (!visibleVideoDriver()) {
        SDL_Quit();
        Log::error("No display to open a window on; use --headless (see README)");
        return nullptr;
    }
    WindowGeometry place = initialPlace(engine.platform().files);
    Uint32 flags = SDL_WINDOW_RESIZABLE | (place.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow("Bajkolin", place.x, place.y, place.width, place.height, flags);
    SDL_Renderer* target = window ? makeWindowRenderer(window) : nullptr;
    if (!target) {
        Log::error(std::string("Cannot open the window: ") + SDL_GetError() + "; use --headless");
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    setWindowIcon(window);
    return std::make_unique<WindowBackend>(engine, window, target);
}

}  // namespace bk
