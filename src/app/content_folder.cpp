/*
 * Checks a folder in steps, from being there to being listed and entered, and returns the first
 * problem found.
 */
#include "app/content_folder.h"

#include <dirent.h>

#include <cerrno>
#include <cstring>

namespace bk {

namespace fs = std::filesystem;

std::optional<std::string> contentFolderProblem(const fs::path& dir) {
    std::string name = "Content folder " + dir.string();
    std::error_code ec;
    fs::file_status status = fs::status(dir, ec);
    // Tested before ec, which may be set for a missing path too.
    if (status.type() == fs::file_type::not_found) return name + " does not exist";
    if (ec) return name + " cannot be reached: " + ec.message();
    if (status.type() != fs::file_type::directory) return name + " is not a folder";
    // Listing needs read permission, which status does not test.
    DIR* d = ::opendir(dir.c_str());
    if (!d) return name + " cannot be read: " + std::strerror(errno);
    ::closedir(d);
    // Its catalogue is read first; a folder that lists but cannot be entered fails there.
    fs::path catalogue = dir / "catalogue";
    (void)fs::status(catalogue, ec);
    // Looking up a name inside needs permission to enter the folder; a catalogue that is merely
    // missing passes.
    if (ec && ec != std::errc::no_such_file_or_directory) return name + " cannot be read: " + ec.message();
    return std::nullopt;
}

}  // namespace bk
