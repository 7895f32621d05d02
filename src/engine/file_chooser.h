#pragma once
// The desktop's own file chooser through the XDG desktop portal
// (org.freedesktop.portal.FileChooser on the session bus): the app asks, the portal's
// window lets the user pick, and the chosen files come back as a signal, polled each frame.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bk {

class FileChooser {
public:
    FileChooser();
    ~FileChooser();
    FileChooser(const FileChooser&) = delete;
    FileChooser& operator=(const FileChooser&) = delete;

    // False (with a log line) when there is no session bus or no portal. `parent` is the
    // window the dialog belongs to, as the portals name it ("x11:…"; empty: none).
    bool open(const std::string& title, const std::string& parent = {});
    bool waiting() const;
    // Once the user has chosen: the local paths (empty when cancelled). Null while waiting.
    std::optional<std::vector<std::string>> poll();

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace bk
