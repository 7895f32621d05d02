// The driver's new words: wheel, clipboard, keys with modifiers and a finger lifted at a point;
// bad forms are refused with a reason and change nothing.
#include <gtest/gtest.h>

#include "input_app.h"

namespace bk {
namespace {

TEST(DriverInputCommands, BadFormsAreRefusedWithAReason) {
    test::InputApp app;
    struct Case {
        const char* command;
        const char* reason;
    } cases[] = {
        {"wheel 10 20", "wheel wants X Y STEPS"},
        {"wheel a 20 1", "wheel wants X Y STEPS"},
        {"wheel 10 20 1e9", "steps at most"},
        {"wheel 10 20 nan", "wheel wants X Y STEPS"},
        {"key Hyper+A", "unknown modifier"},
        {"key Ctrl+NoSuchKey", "unknown key"},
        {"key", "key wants a key name"},
        {"clipboard text", "clipboard wants"},
        {"touch up 0 5", "touch up wants ID X Y"},
        {"touch up 0 x 5", "touch up wants ID [X Y]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::string out = app.run(c.command);
        EXPECT_EQ(out.rfind("error: ", 0), 0u) << out;
        EXPECT_NE(out.find(c.reason), std::string::npos) << out;
    }
    for (const char* fine : {"wheel 540 900 -3", "key Shift+Tab", "key Ctrl+Shift+Tab", "key +", "clipboard \"\"",
                             "touch down 0 540 900", "touch up 0 600 950"})
        EXPECT_EQ(app.run(fine), "") << fine;
}

}  // namespace
}  // namespace bk
