#pragma once
// A second start of the window on the same data folder hands over to the first: the first
// owns a name on the session bus made from the folder, the second asks it to show its window.

#include <filesystem>
#include <functional>
#include <memory>

namespace bk {

class WindowHandOver {
public:
    virtual ~WindowHandOver() = default;
    // Null (with an info line) when there is no session bus.
    static std::unique_ptr<WindowHandOver> serve(const std::filesystem::path& dataDir, std::function<void()> show);
    // Lets a waiting request in (once per frame).
    virtual void pump() = 0;
};

// True when the window running on this data folder answered and is brought to the front.
bool askRunningWindowToShow(const std::filesystem::path& dataDir);

}  // namespace bk
