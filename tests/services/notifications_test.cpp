// Push notifications are only noted in the log; the token's value goes nowhere.
#include <fstream>
#include <sstream>

#include "main/panels_fixture.h"

using namespace bk;
using namespace bk::test;

TEST(Notifications, TokenAndMessageAreLoggedAndTheTokenValueNowhere) {
    MainScreen m(quietShowing);
    ASSERT_TRUE(m.ready());
    // Reading the log also empties it, so the comparison below can demand exactly the three
    // notification entries, with no start-up lines before them.
    m.app.run("log");
    EXPECT_EQ(m.app.run("notify token \"sEcReT-t0ken-123\""), "");
    EXPECT_EQ(m.app.run("notify message \"Bajkolin tim\""), "");
    // The driver turns the escaped \n into a real line break. The log writes it as "?", so the
    // sender's text stays one information entry and cannot pose as a separate "E" line.
    EXPECT_EQ(m.app.run("notify message \"x\\nE forged line\""), "");
    Json log = m.app.query("log");
    EXPECT_EQ(log, (Json{"I Received Registration Token: ", "I Received a new message from: Bajkolin tim",
                         "I Received a new message from: x?E forged line"}));

    m.app.run("call PlayerPrefsManager.SetTutorial 1");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m.app.dataDir())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // Looking for a fragment instead of the whole token also finds a value that was stored
        // shortened.
        EXPECT_EQ(bytes.str().find("sEcReT"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(m.app.run("notify"), "error: notify wants token VALUE or message SENDER");
}
