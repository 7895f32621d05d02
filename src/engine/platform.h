#pragma once
// The platform services the app talks to, in one place. Each has a desktop and a headless
// form; the difference is set up by the backend (which link opener, where folders are).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/files.h"
#include "engine/inspect.h"
#include "engine/media_session.h"
#include "engine/preference_store.h"
#include "engine/resources.h"
#include "engine/services.h"

namespace bk {

struct Screen {
    int width = 1080, height = 1920;  // pixels
    float dpi = 420;
    std::optional<int> sleepTimeoutSeconds = 30;  // empty: never sleep
    void setSleepNever() { sleepTimeoutSeconds.reset(); }
};

// The system clipboard: SDL's while there is a window, else a text kept here.
struct Clipboard {
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
    std::string text() const { return get ? get() : held; }
    // Nothing copied leaves what was there.
    void put(const std::string& text) {
        if (text.empty()) return;
        if (set) set(text);
        else held = text;
    }
    std::string held;
};

struct Platform {
    Platform(std::filesystem::path dataDir, std::filesystem::path cacheDir,
             std::filesystem::path packDir);
    Screen screen;
    Files files;
    PreferenceStore prefs;
    Services services;
    Resources resources;
    Clipboard clipboard;
    // Whether the screen takes fingers (the window asks SDL for a touch device).
    bool touchScreen = true;
    // The deployment settings (addresses, links, identifiers), loaded by the app at start.
    Json settings = Json::object();
    // The desktop's media controls (recorded only, until a window backend finds a bus).
    std::unique_ptr<MediaSession> media = std::make_unique<RecordingMediaSession>();
    std::uint64_t seed = 0;
    bool seeded = false;
    // The wall clock when the app started (seconds since the epoch); the frame clock moves
    // it on (calendar.h), so that headless runs can be set at any moment and step through it.
    std::int64_t wallClockStart = 0;
    bool headless = true;
    std::uint64_t framesPainted = 0;  // by the window; headless paints nothing
    // Files dropped onto the window, oldest first, until the app takes them.
    std::vector<std::string> droppedFiles;
    std::vector<std::string> takeDroppedFiles() { return std::exchange(droppedFiles, {}); }
    // The window as the desktop portals name it (window_handle.h); empty headless.
    std::string portalWindow;
};

}  // namespace bk
