#pragma once
// Where frames come from and go to: a window with real time, or a simulated clock.

#include <string>

#include "engine/backends/key_router.h"
#include "engine/backends/scripted_touches.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/pointer_dispatcher.h"

namespace bk {

class Engine;

class Backend {
public:
    virtual ~Backend() = default;
    // Gathers input; false once the user closed the window.
    virtual bool pumpEvents(Engine& engine) = 0;
    // The dt of the next frame (headless: exactly 1 / target frame rate).
    virtual double nextFrameDt(Engine& engine) = 0;
    // Shows the frame that just ran, when it changed what is shown.
    virtual void present(Engine& engine) = 0;
    virtual bool screenshot(Engine& engine, const std::string& file) = 0;
    // Headless time is simulated; the window's is real.
    virtual bool realTime() const = 0;
    // The visible tree laid out as the screen shows it now, in the units touches take.
    virtual const ui::CanvasLayout& layout(Engine& engine) = 0;
    // A key press (an SDL key code and modifier bits), handled as the keyboard's would be.
    virtual void pressKey(Engine& engine, int keycode, int modifiers) = 0;
    // The driver's wheel over a point of the canvas, seen with the next frame's input.
    virtual void wheel(float x, float y, float notches) = 0;
};

// No window: the screen is the platform's (`--screen`), and the first finger of the touch
// commands presses, drags and clicks controls as the window's first finger does.
class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(Engine& engine);
    bool pumpEvents(Engine& engine) override;
    double nextFrameDt(Engine& engine) override;
    void present(Engine&) override {}
    bool screenshot(Engine& engine, const std::string& file) override;
    bool realTime() const override { return false; }
    const ui::CanvasLayout& layout(Engine& engine) override;
    void pressKey(Engine& engine, int keycode, int modifiers) override;
    void wheel(float x, float y, float notches) override { touches_.queueWheel(x, y, notches); }

private:
    ui::CanvasLayout layout_;
    ui::PointerDispatcher dispatcher_;
    ScriptedTouches touches_;
    KeyRouter keys_;
};

}  // namespace bk

#include <memory>

namespace bk {
// The SDL window backend; null with a log line when no display can be opened.
std::unique_ptr<Backend> makeWindowBackend(Engine& engine);
}  // namespace bk
