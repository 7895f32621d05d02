/*
 * Finds the content pack by listing the folders where it may lie and taking the first that
 * contains the launch layout. The list is worked out from path text alone; the disk is asked only
 * afterwards, while the list is walked in order.
 */
#include "app/PackLocation.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace bk {

namespace fs = std::filesystem;

namespace {

bool holdsPack(const fs::path& dir) {
    std::error_code ec;
    // With the error code, a folder that cannot be reached counts as holding no pack instead of
    // throwing.
    return fs::is_regular_file(dir / "layouts" / "Launch.json", ec);
}

fs::path runningExecutable() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

}  // namespace

std::vector<fs::path> packCandidates(const fs::path& executable, const char* xdgDataDirs) {
    std::vector<fs::path> out;
    if (!executable.empty()) {
        fs::path bin = executable.parent_path();
        // The dots are resolved as text: /opt/b/bin/app gives /opt/b/share/bajkolin.
        out.push_back((bin / ".." / "share" / "bajkolin").lexically_normal());
        out.push_back((bin / ".." / "pack").lexically_normal());
    }
    std::string_view dirs = xdgDataDirs && *xdgDataDirs ? xdgDataDirs : "/usr/local/share:/usr/share";
    while (!dirs.empty()) {
        std::size_t colon = dirs.find(':');
        std::string_view entry = dirs.substr(0, colon);
        // Relative entries are not valid there and would depend on the working folder.
        if (!entry.empty() && entry.front() == '/') out.push_back(fs::path(entry) / "bajkolin");
        // After the last entry there is no colon, and the empty view ends the loop.
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    }
    return out;
}

fs::path findContentPack() {
    std::vector<fs::path> candidates = packCandidates(runningExecutable(), std::getenv("XDG_DATA_DIRS"));
    for (const fs::path& dir : candidates)
        if (holdsPack(dir)) return dir;
    return candidates.empty() ? fs::path("pack") : candidates.front();
}

}  // namespace bk
