#include "storage/FileReplace.h"

#include "engine/platform.h"

namespace bk::statefiles {

bool replaceIfChanged(const std::filesystem::path& path, std::string_view bytes) {
    // Read back rather than remembered: the file may have been changed or removed since.
    std::optional<std::string> current = Files::readFile(path);
    if (current && *current == bytes) return true;
    return Files::writeFileAtomic(path, bytes);
}

}  // namespace bk::statefiles
