// Placeholder until the SDL window lands.
#include "engine/backend.h"
#include "engine/log.h"

namespace bk {
std::unique_ptr<Backend> makeWindowBackend(Engine&) {
    Log::error("This build has no window yet; use --headless");
    return nullptr;
}
}  // namespace bk
