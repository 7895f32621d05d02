#include <gtest/gtest.h>

#include "app/CanvasManager.h"
#include "app/Utility.h"
#include "support/test_engine.h"

using namespace bk;

TEST(Utility, FormatTime) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{125.7f, "02:05"}, {59.99f, "00:59"}, {3600, "60:00"}, {0, "00:00"}, {61, "01:01"}, {6000, "100:00"}};
    for (const auto& c : cases) EXPECT_EQ(Utility::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(CanvasLayout, TabletsMatchHeightPhonesKeepTheConfiguredFactor) {
    struct Case {
        int w, h;
        float inches;
        bool matchHeight;
    } cases[] = {
        {1280, 800, 10.1f, true},   // tablet: quotient 1
        {800, 1280, 10.1f, true},   // the same in portrait
        {2400, 1080, 6.9f, false},  // elongated phone: quotient 2
        {1080, 1920, 6.5f, false},  // not above 6.7 inches
        {1500, 1500, 6.7f, false},  // exactly 6.7 is not above
    };
    for (const auto& c : cases) EXPECT_EQ(CanvasManager::ShouldMatchHeight(c.w, c.h, c.inches), c.matchHeight) << c.w << "x" << c.h;
}

TEST(CanvasLayout, DiagonalComesFromPixelsAndDpi) {
    test::TestEngine t;
    t.platform.screen = {1280, 800, 149.4f};
    EXPECT_NEAR(CanvasManager::DeviceDiagonalSizeInInches(), 10.1, 0.01);
    EXPECT_NEAR(Utility::DeviceDiagonalSizeInInches(), 10.1, 0.01);
}
