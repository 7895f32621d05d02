// The page has no desktop portal; the page's own file input brings recordings in (the files
// arrive as dropped files do).
#include "engine/file_chooser.h"

#include "engine/log.h"

namespace bk {

struct FileChooser::State {};

FileChooser::FileChooser() : state_(std::make_unique<State>()) {}
FileChooser::~FileChooser() = default;
bool FileChooser::waiting() const { return false; }

bool FileChooser::open(const std::string&, const std::string&) {
    Log::info("No file chooser in the page yet; drop the recordings on the page");
    return false;
}

std::optional<std::vector<std::string>> FileChooser::poll() { return std::nullopt; }

}  // namespace bk
