// The adult gate in front of sharing and the gift page, and the one-time share reward.
#include <sys/inotify.h>
#include <unistd.h>

#include <fstream>

#include "panels_fixture.h"
#include "engine/platform.h"

using namespace bk;
using namespace bk::test;

namespace {

// Tests the gate by its effects: the share and link requests recorded by the platform services are
// counted before and after a gesture. A request opens the gate, a second must pass before it arms,
// and then a touch gesture either lets the request through or drops it. The reward tests go on
// from a passed share to the points, the one-time flag and the preferences file, including a
// second app started over the same data folder.
std::size_t shares(MainScreen& m) { return m.app.app->platform().services.shares().size(); }
std::size_t links(MainScreen& m) { return m.app.app->platform().services.links().size(); }

// Reads the file anew on each call, so the checks see what was really written and not the values
// held in memory.
Json preferencesOnDisk(MainScreen& m) {
    std::ifstream in(m.app.dataDir() / "preferences.json");
    return Json::parse(in);
}

}  // namespace

TEST(AdultGate, SharingAndTheGiftPagePassOnlyTheTwoFingerGestureAfterTheFirstSecond) {
    struct Case {
        const char* name;
        const char* open;  // what waits behind the gate
        // Decides when and how the gate is touched: the first kind acts before the one-second
        // wait, the other three after it.
        enum { TwoFingersAtOnce, OneFingerLater, TwoFingersLater, CloseButton } gesture;
        bool passes;
    };
    const Case cases[] = {
        {"share, two fingers in the first second", "OnClickShare", Case::TwoFingersAtOnce, false},
        {"share, one finger", "OnClickShare", Case::OneFingerLater, false},
        {"share, two fingers", "OnClickShare", Case::TwoFingersLater, true},
        {"share, close control", "OnClickShare", Case::CloseButton, false},
        {"gift page, two fingers in the first second", "OnClickGoToPresentBoxUrl", Case::TwoFingersAtOnce, false},
        {"gift page, one finger", "OnClickGoToPresentBoxUrl", Case::OneFingerLater, false},
        {"gift page, two fingers", "OnClickGoToPresentBoxUrl", Case::TwoFingersLater, true},
    };
    MainScreen m([](DataManager& d) { quietShowing(d); });
    ASSERT_TRUE(m.ready());
    const std::string gift = m.app.query("state Platform.settings").value("giftPageLink", "");
    ASSERT_FALSE(gift.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded lists keep growing over the cases, so only the difference from these counts
        // belongs to the current one.
        std::size_t sharesBefore = shares(m), linksBefore = links(m);
        m.app.run(std::string("call MainPanel.") + c.open);
        EXPECT_TRUE(shown(m.panel->parentalControlPanel));
        // The panel is visible at once while the flag is still false; the flag turns true only
        // when the gate has armed.
        EXPECT_FALSE(m.app.query("state MainPanel.isParentalControlPanelActive").get<bool>());
        if (c.gesture == Case::TwoFingersAtOnce) {
            twoFingerGesture(m.app);
            EXPECT_TRUE(shown(m.panel->parentalControlPanel)) << "ignored while arming";
        } else {
            m.app.run("wait 1");
            EXPECT_TRUE(m.app.query("state MainPanel.isParentalControlPanelActive").get<bool>());
            if (c.gesture == Case::OneFingerLater) oneFingerTap(m.app);
            else if (c.gesture == Case::TwoFingersLater) twoFingerGesture(m.app);
            else m.tap("MainPanel.parentalControlPanel/Holder/CloseButton");
            // Once armed, each of these gestures closes the gate and clears both pending requests,
            // passed or not, so no request is left for a later touch.
            EXPECT_FALSE(shown(m.panel->parentalControlPanel));
            EXPECT_FALSE(m.panel->isShareButtonCLicked);
            EXPECT_FALSE(m.panel->isPresentBoxUrlInitialized);
        }
        bool share = std::string(c.open) == "OnClickShare";
        // At most one count may rise. The two-finger gift page case gives 0 shares and 1 link, a
        // one-finger case gives 0 and 0.
        EXPECT_EQ(shares(m) - sharesBefore, c.passes && share ? 1u : 0u);
        EXPECT_EQ(links(m) - linksBefore, c.passes && !share ? 1u : 0u);
        if (c.passes && !share) EXPECT_EQ(m.app.app->platform().services.links().back(), gift);
        // The early gesture leaves the gate open, so it is closed here to give the next case a
        // gate that arms from the start.
        m.app.run("call MainPanel.OnClickCloseParantelControlPanel");
    }
}

TEST(AdultGate, AGateLeftArmedOnAHiddenScreenPassesNothingLater) {
    MainScreen m([](DataManager& d) { quietShowing(d); });
    ASSERT_TRUE(m.ready());
    m.app.run("call MainPanel.OnClickShare");
    // Past the arming second, so the screen is hidden while a two-finger gesture would still have
    // been accepted.
    m.app.run("wait 1.1");
    ASSERT_TRUE(m.app.query("state MainPanel.isParentalControlPanelActive").get<bool>());
    m.panel->element().setActive(false);
    EXPECT_FALSE(m.app.query("state MainPanel.isParentalControlPanelActive").get<bool>());
    EXPECT_FALSE(m.panel->isShareButtonCLicked);
    // The gesture is tried twice, while the screen is hidden and again after it returns; neither
    // may bring the old request back.
    twoFingerGesture(m.app);
    m.panel->element().setActive(true);
    EXPECT_FALSE(shown(m.panel->parentalControlPanel));
    twoFingerGesture(m.app);
    EXPECT_EQ(shares(m), 0u);
}

TEST(Share, TheFirstShareEarnsFiveDropsOnceAlsoAcrossARestart) {
    // Declared before both fixtures, so the folder is removed only after the apps using it are
    // gone.
    DataFolder folder;
    {
        // Seven points plus the reward of five must give 12 in the data, on the counter and on
        // disk.
        MainScreen m([](DataManager& d) { quietShowing(d); d.storyPoints = 7; }, folder.dir);
        ASSERT_TRUE(m.ready());
        Element* reward = m.panel->shareButton->get("Icon_Share10");
        Element* plain = m.panel->shareButton->get("Icon_Share");
        EXPECT_TRUE(shown(reward));
        EXPECT_FALSE(shown(plain));

        ASSERT_EQ(m.tap("MainPanel.shareButton"), "");
        ASSERT_TRUE(shown(m.panel->sharePanel));
        ASSERT_EQ(m.tap("MainPanel.sharePanel/Holder/ShareButton"), "");
        EXPECT_FALSE(shown(m.panel->sharePanel));
        m.app.run("wait 1");
        twoFingerGesture(m.app);
        EXPECT_EQ(shares(m), 1u);
        EXPECT_EQ(m.data->storyPoints, 12);
        EXPECT_EQ(m.text(m.panel->storyPointsCounter), "12");
        EXPECT_TRUE(shown(plain));
        EXPECT_FALSE(shown(reward));
        // Read while the app is still running, so the reward has to be saved by the share itself
        // and not at shutdown.
        Json disk = preferencesOnDisk(m);
        EXPECT_EQ(disk.value("points", 0), 12);
        EXPECT_EQ(disk.value("isSharedOnce", 0), 1);
        Json events = m.app.query("state Platform.analytics");
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back()["name"], "share");

        m.app.run("call MainPanel.OnClickShare");
        m.app.run("wait 1");
        twoFingerGesture(m.app);
        EXPECT_EQ(shares(m), 2u);
        EXPECT_EQ(m.data->storyPoints, 12) << "a second share earns nothing";
    }
    MainScreen again([](DataManager& d) { quietShowing(d); }, folder.dir);
    ASSERT_TRUE(again.ready());
    EXPECT_EQ(again.data->storyPoints, 12);
    EXPECT_TRUE(again.data->isSharedOnce);
    EXPECT_TRUE(shown(again.panel->shareButton->get("Icon_Share")));
    EXPECT_FALSE(shown(again.panel->shareButton->get("Icon_Share10")));
    // Runs the reward step without the gate: the flag loaded from the earlier run must be enough
    // to keep the points at 12.
    again.app.run("call MainPanel.ProcessShare");
    EXPECT_EQ(again.data->storyPoints, 12);
}

// A crash between two preference writes could keep the drops without the flag (a second
// reward) or the flag without the drops (a lost one). The reward replaces the file once.
TEST(Share, TheRewardsTwoKeysReachTheFileInOneReplacement) {
    MainScreen m([](DataManager& d) { quietShowing(d); d.storyPoints = 3; });
    ASSERT_TRUE(m.ready());
    // This write happens before the watch exists, so it is not among the replacements counted
    // below.
    m.app.run("call PlayerPrefsManager.SetTutorial 1");
    int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, m.app.dataDir().c_str(), IN_CREATE | IN_MOVED_TO), 0);
    m.app.run("call MainPanel.ProcessShare");
    // Each replacement is a new temporary file and a rename; the creations keep the kernel
    // from folding two renames into one event.
    int replacements = 0;
    // The bytes are read in place as inotify_event records, which need that type's alignment.
    alignas(inotify_event) char buffer[4096];
    // The descriptor is non-blocking, so read returns -1 once the queue is empty and the loop ends
    // instead of waiting for more events.
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* p = buffer; p < buffer + n;) {
            auto* event = reinterpret_cast<inotify_event*>(p);
            if ((event->mask & IN_MOVED_TO) && event->len && std::string(event->name) == "preferences.json") ++replacements;
            // Records vary in size: each header is followed by len bytes of name, and the next
            // record starts after both.
            p += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    EXPECT_EQ(replacements, 1);
    Json disk = preferencesOnDisk(m);
    // Three points from the preparation plus five for the share; points and flag must both be in
    // the single replacement.
    EXPECT_EQ(disk.value("points", 0), 8);
    EXPECT_EQ(disk.value("isSharedOnce", 0), 1);
    EXPECT_FALSE(std::filesystem::exists(m.app.dataDir() / "preferences.json.tmp"));
}
