// The whole program through its automation driver: a favourites run started from the main
// screen ends with the closing countdown, the program ends by itself, and a second start
// finds everything the run counted.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/binary_script.h"

namespace fs = std::filesystem;

namespace {

using bk::test::ScriptRun;

ScriptRun runScript(const fs::path& data, const std::string& script) { return bk::test::runBinaryScript(data, script); }

}  // namespace

TEST(PlayerBinary, FavouritesRunClosesTheAppAndKeepsWhatItCounted) {
    auto data = bk::test::freshTempDir("player-bin-data");
    ScriptRun first = runScript(data, R"(wait 4.6
set DataManager.isIntroOptionActive false
set DataManager.isLockScreen false
call DataManager.AddStoryTrackToFavorites DataManager.storyTracksClassicStories.0
call DataManager.AddStoryTrackToFavorites DataManager.storyTracksWorldStories.0
set DataManager.selectedStoryType 5
call MainPanel.OnClickPlayAllFavorites
state StoryPanel.chooseLullabyPanel
element StoryPanel.chooseLullabyPanel
tap StoryPanel.chooseLullabyPanel/Holder/NoLullabyButton
wait 20
state StoryPanel.isQuitAppStarted
element StoryPanel.countdownPanel/Holder/Title
wait 20
state Platform.time
)");
    std::istringstream lines(first.out);
    std::string line;
    std::vector<std::string> got;
    while (std::getline(lines, line)) got.push_back(line);
    // The app ends itself during the last wait, so the last query never runs.
    ASSERT_EQ(got.size(), 4u) << first.out;
    EXPECT_NE(got[1].find("\"visible\":true"), std::string::npos) << got[1];
    EXPECT_EQ(got[2], "true");
    EXPECT_NE(got[3].find("Aplikacija će se ugasiti za "), std::string::npos) << got[3];
    EXPECT_EQ(first.status, 0) << first.out;

    ScriptRun second = runScript(data, R"(state DataManager.storyPoints
state DataManager.storyTracksClassicStories.0.timeStoryListened
state DataManager.storyTracksWorldStories.0.timeStoryListened
)");
    EXPECT_EQ(second.out, "2\n1\n1\n");
    fs::remove_all(data);
}
