#pragma once
// The window's size, position and full-screen state, kept between runs in the data folder
// ("window.json", written atomically). A damaged or odd file only means the default place.

#include <optional>
#include <string>

namespace bk {

class Files;

struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullscreen = false;
};

// The stored geometry when it is readable and sane (sizes within limits), else nothing;
// a bad file is logged.
std::optional<WindowGeometry> loadWindowGeometry(const Files& files);
bool saveWindowGeometry(const Files& files, const WindowGeometry& geometry);

// The text of the file, and back; parse gives nothing for anything but a sane object.
std::string windowGeometryText(const WindowGeometry& geometry);
std::optional<WindowGeometry> parseWindowGeometry(const std::string& text);

}  // namespace bk
