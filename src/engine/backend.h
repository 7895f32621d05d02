#pragma once
// Where frames come from and go to: a window with real time, or a simulated clock.

#include <string>

namespace bk {

class Engine;

class Backend {
public:
    virtual ~Backend() = default;
    // Gathers input; false once the user closed the window.
    virtual bool pumpEvents(Engine& engine) = 0;
    // The dt of the next frame (headless: exactly 1 / target frame rate).
    virtual double nextFrameDt(Engine& engine) = 0;
    // Draws the frame that just ran.
    virtual void present(Engine& engine) = 0;
    virtual bool screenshot(Engine& engine, const std::string& file) = 0;
    // Headless time is simulated; the window's is real.
    virtual bool realTime() const = 0;
    // A key press (an SDL key code), handled as the keyboard's would be.
    virtual void pressKey(Engine& engine, int keycode) = 0;
};

class HeadlessBackend final : public Backend {
public:
    bool pumpEvents(Engine&) override { return true; }
    double nextFrameDt(Engine& engine) override;
    void present(Engine&) override {}
    bool screenshot(Engine& engine, const std::string& file) override;
    bool realTime() const override { return false; }
    void pressKey(Engine& engine, int keycode) override;
};

}  // namespace bk

#include <memory>

namespace bk {
// The SDL window backend; null with a log line when no display can be opened.
std::unique_ptr<Backend> makeWindowBackend(Engine& engine);
}  // namespace bk
