/*
 * Turns the window's place into one line of JSON and back, and moves that text through Files. A
 * failure to read, parse or pass the range checks ends in an empty optional, never in a
 * half-filled geometry. Saving writes the values it is given, so the limits apply only on the way
 * in.
 */
#include "engine/backends/window_geometry.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/platform.h"

namespace bk {

namespace {

constexpr const char* kFile = "window.json";
constexpr int kMinW = 180, kMinH = 320, kMaxSide = 16384, kMaxOffset = 100000;
constexpr std::size_t kMaxBytes = 4096;

// The type must be a JSON integer, so 200.0 is refused. The range is checked before narrowing:
// 5000000000 is rejected, not wrapped into an int.
std::optional<int> intIn(const nlohmann::json& j, const char* key, int lo, int hi) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    long long v = it->get<long long>();
    if (v < lo || v > hi) return std::nullopt;
    return int(v);
}

}  // namespace

std::string windowGeometryText(const WindowGeometry& g) {
    nlohmann::json j = {{"x", g.x}, {"y", g.y}, {"width", g.width}, {"height", g.height},
                        {"fullscreen", g.fullscreen}};
    return j.dump() + "\n";
}

std::optional<WindowGeometry> parseWindowGeometry(const std::string& text) {
    if (text.size() > kMaxBytes) return std::nullopt;
    // Small enough that no nesting in it can hurt the parser.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto x = intIn(j, "x", -kMaxOffset, kMaxOffset), y = intIn(j, "y", -kMaxOffset, kMaxOffset);
    auto w = intIn(j, "width", kMinW, kMaxSide), h = intIn(j, "height", kMinH, kMaxSide);
    if (!x || !y || !w || !h) return std::nullopt;
    WindowGeometry g{*x, *y, *w, *h, false};
    // The flag is optional: absent or not a boolean, it stays false and the four numbers still
    // count.
    if (auto f = j.find("fullscreen"); f != j.end() && f->is_boolean()) g.fullscreen = f->get<bool>();
    return g;
}

std::optional<WindowGeometry> loadWindowGeometry(const Files& files) {
    // No file gives nothing without a warning.
    if (!files.exists(kFile)) return std::nullopt;
    std::optional<std::string> text = files.read(kFile);
    std::optional<WindowGeometry> g = text ? parseWindowGeometry(*text) : std::nullopt;
    if (!g) Log::warning("Window place in window.json cannot be read; the window opens at its default place");
    return g;
}

bool saveWindowGeometry(const Files& files, const WindowGeometry& g) {
    return files.write(kFile, windowGeometryText(g));
}

}  // namespace bk
