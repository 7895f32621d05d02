// A link or mail that cannot be opened at a desk says so on the screen, with what to install:
// no xdg-open at all, or one that found nothing to open the link with.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "common/Notices.h"
#include "main/panels_fixture.h"

using namespace bk;
using namespace bk::test;

namespace {
namespace fs = std::filesystem;

// PATH for the openers: empty, or holding an xdg-open that ends with this status.
struct OpenerPath {
    explicit OpenerPath(std::optional<int> status) : dir(freshTempDir("opener")) {
        if (status) {
            std::ofstream(dir / "xdg-open") << "#!/bin/sh\nexit " << *status << "\n";
            fs::permissions(dir / "xdg-open", fs::perms::owner_all);
        }
        const char* path = std::getenv("PATH");
        saved = path ? path : "";
        setenv("PATH", dir.c_str(), 1);
    }
    ~OpenerPath() {
        setenv("PATH", saved.c_str(), 1);
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string saved;
};
}  // namespace

TEST(LinkNotice, WhatTheParentIsToldWhenADeskCannotOpenALinkOrAMail) {
    struct Case {
        const char* what;
        std::optional<int> status;  // xdg-open's; none: no xdg-open
        const char* link;
        std::string_view said;  // empty: no notice
    } cases[] = {
        {"no xdg-open, a page", std::nullopt, "https://knjizara.hr/uvjeti", kNoOpenerNotice},
        {"no xdg-open, a mail", std::nullopt, "mailto:narudzbe@knjizara.hr", kNoOpenerMailNotice},
        {"nothing to open a page with", 3, "https://knjizara.hr/uvjeti", kOpenerFailedNotice},
        {"nothing to open a mail with", 4, "mailto:narudzbe@knjizara.hr", kOpenerFailedMailNotice},
        {"opened", 0, "https://knjizara.hr/uvjeti", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainScreen m(quietShowing);
        ASSERT_TRUE(m.ready());
        Platform& platform = m.app.app->platform();
        Element* screen = m.app.app->engine().scene()->findObject("MainPanel");
        {
            OpenerPath path(c.status);
            platform.services.actOnDesktop = true;
            platform.services.openLink(c.link);
            // The opener is not waited for: its end is seen by a later frame.
            for (int i = 0; i < 200; ++i) {
                m.app.run("frames 1");
                Element* notice = screen->find("Notice");
                if (notice && notice->activeSelf()) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            platform.services.actOnDesktop = false;
        }
        Element* notice = screen->find("Notice");
        bool shown = notice && notice->activeSelf() && notice->text;
        EXPECT_EQ(shown ? notice->text->text : std::string(), std::string(c.said));
    }
}
