// A page has no session bus: a second tab is turned away by the page itself (Web Locks).
#include "engine/backends/window_handover.h"

namespace bk {

std::unique_ptr<WindowHandOver> WindowHandOver::serve(const std::filesystem::path&, std::function<void()>) {
    return nullptr;
}

bool askRunningWindowToShow(const std::filesystem::path&) { return false; }

}  // namespace bk
