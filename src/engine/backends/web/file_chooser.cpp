// The page's file input (accept="audio/*") in place of the desktop portal: the files the
// user picks are put in the file system by web/page.js and come back here as paths.
// The web build only (the desktop build compiles this file to nothing).
#ifdef __EMSCRIPTEN__

#include "engine/file_chooser.h"

#include <cstdlib>
#include <sstream>

#include "engine/log.h"

extern "C" {
// web/bajkolin.lib.js
int bk_choose_files();
char* bk_take_chosen_files();
}

namespace bk {

struct FileChooser::State {
    bool waiting = false;
};

FileChooser::FileChooser() : state_(std::make_unique<State>()) {}
FileChooser::~FileChooser() = default;
bool FileChooser::waiting() const { return state_->waiting; }

bool FileChooser::open(const std::string&, const std::string&) {
    if (!bk_choose_files()) {
        Log::warning("The page has no file input; drop the recordings on the page");
        return false;
    }
    state_->waiting = true;
    return true;
}

std::optional<std::vector<std::string>> FileChooser::poll() {
    if (!state_->waiting) return std::nullopt;
    char* chosen = bk_take_chosen_files();
    if (!chosen) return std::nullopt;
    state_->waiting = false;
    std::vector<std::string> paths;
    std::istringstream lines(chosen);
    std::free(chosen);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) paths.push_back(line);
    }
    return paths;
}

}  // namespace bk

#endif  // __EMSCRIPTEN__
