#include "storage/FileReplace.h"

#include "engine/platform.h"

namespace bk::statefiles {

bool replaceIfChanged(const std::filesystem::path& path, std::string_view bytes) {
    // Read back rather than remembered: the file may have been changed or removed since.
    std::optional<std::string> current = Files::readFile(path);
    if (current && *current == bytes) return true;
    return Files::writeFileAtomic(path, bytes);
}

bool replaceIfChanged(const Files& files, std::string_view name, std::string_view bytes) {
    if (files.isHeld(name)) return files.write(name, bytes);  // refused, with its log line
    std::filesystem::path path = files.pathOf(name);
    std::optional<std::string> current = files.readPath(path);
    if (current && *current == bytes) return true;
    return files.writePath(path, bytes);
}

}  // namespace bk::statefiles
