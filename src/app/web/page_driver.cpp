// The web build only (the desktop build compiles this file to nothing).
#ifdef __EMSCRIPTEN__

#include "app/web/page_driver.h"

#include <emscripten.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/app.h"
#include "app/driver.h"
#include "engine/log.h"

namespace bk {
namespace {

// The page calls in through plain C functions, so the one app of the page is found here.
struct PageDriver {
    App* app = nullptr;
    std::ostringstream out;
    std::unique_ptr<Driver> driver;
    std::string answer;  // lives until the next call; the page copies it at once
};

PageDriver& pageDriver() {
    static PageDriver page;
    return page;
}

std::string withoutLastNewline(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

void InstallPageDriver(App& app) {
    PageDriver& page = pageDriver();
    page.app = &app;
    page.driver = std::make_unique<Driver>(app, page.out);
    EM_ASM({ if (Module['bajkolinStarted']) Module['bajkolinStarted'](); });
}

}  // namespace bk

// One driver line; its output ("error: ..." when it failed, empty for a command that prints
// nothing).
extern "C" EMSCRIPTEN_KEEPALIVE const char* bajkolin_run(const char* line) {
    bk::PageDriver& page = bk::pageDriver();
    if (!page.driver) return "error: Bajkolin has not started";
    page.out.str({});
    page.out.clear();
    page.driver->execute(line ? line : "");
    page.answer = bk::withoutLastNewline(page.out.str());
    return page.answer.c_str();
}

// A file the page took from a drop or its file input, already in the file system: it goes
// where the desktop's dropped files go, so the import runs as there.
extern "C" EMSCRIPTEN_KEEPALIVE void bajkolin_file_arrived(const char* path) {
    bk::PageDriver& page = bk::pageDriver();
    if (!page.app || !path) return;
    bk::Log::info(std::string("File from the page: ") + path);
    page.app->engine().platform().droppedFiles.emplace_back(path);
}

#endif  // __EMSCRIPTEN__
