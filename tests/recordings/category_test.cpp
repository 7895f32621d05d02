// The category of own recordings on the main screen: the card while it is empty, a
// recording coming in through the progress bar and the naming form, its tile with heart and
// cover, playing it in the player without a drop, and renaming and deleting it only behind
// the adult gate.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <filesystem>
#include <thread>

#include "audio/OwnRecordingsManager.h"
#include "main/main_fixture.h"
#include "main/panels_fixture.h"
#include "recordings/recording_fixtures.h"

namespace bk::test {
namespace {

namespace fs = std::filesystem;

// Indexes the panel's array of lists; the driver's paths below name the same list
// childrenObjectsInSv10.
constexpr int kOwn = MainPanel::kOwnRecordingsList;

struct OwnCategory {
    // m comes first because own is looked up in its app. The lookup may give null, hence the first
    // assertion of each test.
    MainScreen m{[](DataManager& d) { quietShowing(d); }};
    OwnRecordingsManager* own = m.app.find<OwnRecordingsManager>();
    fs::path sources = freshTempDir("own-src");
    ~OwnCategory() { fs::remove_all(sources); }

    // sox makes the file from nothing: 16 kHz mono pink noise, swelling four times a second, in
    // the format the extension asks for. The path enters the command unquoted, so a name must have
    // no spaces; Baka_čita.flac has an underscore instead.
    fs::path voice(const std::string& name, double seconds) {
        fs::path p = sources / name;
        runOutput("sox -n -r 16000 -c 1 " + p.string() + " synth " + std::to_string(seconds) + " pinknoise tremolo 4 80");
        return p;
    }
    // Frames run until the worker is done with what it was given (it runs on the real clock).
    void untilFormOrMessage() {
        // Up to 5000 rounds of one frame and a sleep of at least a millisecond, so a stuck worker
        // ends the wait after some five seconds or more. The loop can thus end with neither form
        // nor message, and callers still have to check. A form or message already there ends it at
        // once.
        for (int i = 0; i < 5000 && !own->IsFormPending() && own->lastImportMessage.empty(); ++i) {
            m.app.run("frames 1");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more frame for the panel to show what the manager now reports.
        m.app.run("frames 1");
    }
    // The wait matters: a control shown a moment ago ignores a press, so a gesture made at once
    // could be lost.
    void passGate() {
        m.app.run("wait 1");
        twoFingerGesture(m.app);
    }
};

TEST(OwnRecordingsCategory, EmptyCardThenARecordingComesInThroughTheForm) {
    OwnCategory c;
    ASSERT_TRUE(c.m.ready() && c.own);
    c.m.app.run("call MainPanel.TabButton10Clicked");
    EXPECT_EQ(c.m.data->selectedStoryType, StoryTypesEnum::OwnRecordings);
    EXPECT_TRUE(shown(c.m.panel->ownRecordingsEmptyCard));
    EXPECT_TRUE(c.m.panel->childrenObjectsInSv[kOwn].empty());

    // Adding asks for the gate first; headless there is no file chooser behind it.
    c.m.app.run("call MainPanel.OnClickAddOwnRecording");
    EXPECT_TRUE(shown(c.m.panel->parentalControlPanel));
    c.passGate();
    EXPECT_FALSE(shown(c.m.panel->parentalControlPanel));

    auto file = c.voice("Baka_čita.flac", 3);
    c.m.app.run("call OwnRecordingsManager.ImportFile \"" + file.string() + "\"");
    c.m.app.run("frames 1");
    EXPECT_TRUE(shown(c.m.panel->ownRecordingsImportBar));
    c.untilFormOrMessage();
    ASSERT_TRUE(c.own->IsFormPending()) << c.own->lastImportMessage;
    ASSERT_TRUE(shown(c.m.panel->ownRecordingForm));
    // The suggested title is the file name without its extension and with the underscore as a
    // space: Baka_čita.flac gives Baka čita.
    EXPECT_EQ(c.m.panel->ownRecordingFormTitle->input->text, "Baka čita");
    // Delete is not offered for a recording that is not yet stored; the form opened from a tile
    // does offer it.
    EXPECT_FALSE(shown(c.m.panel->ownRecordingFormDelete));
    c.m.app.run("text MainPanel.ownRecordingFormTitle \"Baka čita Crvenkapicu\"");
    c.m.tap("MainPanel.coverChoices[0]");
    c.m.tap("MainPanel.ownRecordingForm/Card/SaveButton");
    c.m.app.run("frames 2");

    EXPECT_FALSE(shown(c.m.panel->ownRecordingForm));
    EXPECT_FALSE(shown(c.m.panel->ownRecordingsEmptyCard));
    ASSERT_EQ(c.m.panel->childrenObjectsInSv[kOwn].size(), 1u);
    EXPECT_EQ(c.m.text(c.m.tile(kOwn, 0, "Button/Title")), "Baka čita Crvenkapicu");
    EXPECT_EQ(c.m.picture(c.m.tile(kOwn, 0, "Button/ImageHolder/Image")), c.own->covers.front());
    // The heart is kept with the recording.
    c.m.tap("MainPanel.childrenObjectsInSv10[0]/Button/ImageHolder/Hearth");
    c.m.app.run("frames 1");
    EXPECT_EQ(c.m.picture(c.m.tile(kOwn, 0, "Button/ImageHolder/Hearth/Icon")), "Sprites/heart_full");
    // The icon alone could change on the screen only, so the manager's list is asked too.
    EXPECT_TRUE(c.own->recordings()->list().at(0).favorite);
}

TEST(OwnRecordingsCategory, PlaysInThePlayerAndEarnsNoDrop) {
    OwnCategory c;
    ASSERT_TRUE(c.m.ready() && c.own);
    c.m.data->antiCheatingTimerSeconds = 1;
    c.m.data->isIntroOptionActive = false;
    c.m.app.run("call MainPanel.TabButton10Clicked");
    c.m.app.run("call OwnRecordingsManager.ImportFile \"" + c.voice("djed.flac", 2).string() + "\"");
    c.untilFormOrMessage();
    // Saves through the manager directly, without the form, whose steps the first test covers.
    c.m.app.run("call OwnRecordingsManager.SaveImported \"Djed\" \"\"");
    c.m.app.run("frames 2");
    ASSERT_EQ(c.m.panel->childrenObjectsInSv[kOwn].size(), 1u);
    int drops = c.m.data->storyPoints;
    c.m.tap("MainPanel.childrenObjectsInSv10[0]/Button");
    c.m.app.run("frames 2");
    c.m.app.run("call StoryPanel.OnClickYellowPlayButton");
    c.m.app.run("wait 1");
    Json player = c.m.app.query("state AudioManager.musicSource");
    // The clip goes by the recording's id, which shows that the player got this recording and not
    // a story.
    EXPECT_EQ(player["clip"], c.own->recordings()->list().at(0).id) << player.dump();
    EXPECT_TRUE(player["isPlaying"].get<bool>()) << player.dump();
    // The player's heart is the recording's own, not an entry of the favourites file.
    c.m.app.run("call StoryPanel.OnClickSetStoryAsFavorite");
    EXPECT_TRUE(c.own->recordings()->list().at(0).favorite);
    EXPECT_TRUE(c.m.data->storyTracksFavoriteStories.empty());
    // Past its end (where a story of the catalogue earns its drop), and on into the next.
    c.m.app.run("wait 8");
    EXPECT_EQ(c.m.data->storyPoints, drops);
    EXPECT_EQ(c.m.data->storyTracksOwnRecordings.at(0)->timeStoryListened, 0);
}

TEST(OwnRecordingsCategory, RenameAndDeleteOnlyBehindTheGate) {
    OwnCategory c;
    ASSERT_TRUE(c.m.ready() && c.own);
    c.m.app.run("call MainPanel.TabButton10Clicked");
    for (const char* name : {"a.flac", "b.flac"}) {
        c.m.app.run("call OwnRecordingsManager.ImportFile \"" + c.voice(name, 2).string() + "\"");
        c.untilFormOrMessage();
        // The title is the first character of the file name, so the tiles are a at 0 and b at 1,
        // which the steps below count on.
        c.m.app.run("call OwnRecordingsManager.SaveImported \"" + std::string(name, 1) + "\" \"\"");
    }
    c.m.app.run("frames 2");
    ASSERT_EQ(c.m.panel->childrenObjectsInSv[kOwn].size(), 2u);

    // One finger does not open the form.
    c.m.tap("MainPanel.childrenObjectsInSv10[1]/Button/ImageHolder/Edit");
    EXPECT_TRUE(shown(c.m.panel->parentalControlPanel));
    c.m.app.run("wait 1");
    oneFingerTap(c.m.app);
    EXPECT_FALSE(shown(c.m.panel->ownRecordingForm));

    c.m.tap("MainPanel.childrenObjectsInSv10[1]/Button/ImageHolder/Edit");
    c.passGate();
    ASSERT_TRUE(shown(c.m.panel->ownRecordingForm));
    EXPECT_EQ(c.m.panel->ownRecordingFormTitle->input->text, "b");
    EXPECT_TRUE(shown(c.m.panel->ownRecordingFormDelete));
    c.m.app.run("text MainPanel.ownRecordingFormTitle \"Bakina uspavanka\"");
    c.m.tap("MainPanel.coverChoices[2]");
    c.m.tap("MainPanel.ownRecordingForm/Card/SaveButton");
    c.m.app.run("frames 2");
    EXPECT_EQ(c.m.text(c.m.tile(kOwn, 1, "Button/Title")), "Bakina uspavanka");
    // The renamed recording is still at index 1: saving an edit changes the entry in place.
    EXPECT_EQ(c.own->recordings()->list().at(1).cover, c.own->covers.at(2));

    // Deleting asks once more; "Ne" keeps it.
    std::string id = c.own->recordings()->list().at(0).id;
    fs::path file = c.own->recordings()->fileOf(id);
    ASSERT_TRUE(fs::exists(file));
    c.m.tap("MainPanel.childrenObjectsInSv10[0]/Button/ImageHolder/Edit");
    c.passGate();
    c.m.tap("MainPanel.ownRecordingFormDelete");
    ASSERT_TRUE(shown(c.m.panel->ownRecordingDeleteConfirm));
    c.m.tap("MainPanel.ownRecordingDeleteConfirm/Card/NoButton");
    EXPECT_TRUE(fs::exists(file));
    // After "Ne" the form is still open, so delete is tapped again without passing the gate.
    c.m.tap("MainPanel.ownRecordingFormDelete");
    c.m.tap("MainPanel.ownRecordingDeleteConfirm/Card/YesButton");
    c.m.app.run("frames 2");
    EXPECT_FALSE(fs::exists(file));
    ASSERT_EQ(c.m.panel->childrenObjectsInSv[kOwn].size(), 1u);
    EXPECT_EQ(c.m.text(c.m.tile(kOwn, 0, "Button/Title")), "Bakina uspavanka");
}

TEST(OwnRecordingsCategory, BadFileShowsItsMessageAndASecondImportWaits) {
    OwnCategory c;
    ASSERT_TRUE(c.m.ready() && c.own);
    c.m.app.run("call MainPanel.TabButton10Clicked");
    auto notes = c.sources / "notes.mp3";
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the import reads it. The mp3 ending does not help: the content is refused.
    std::ofstream(notes) << "not a recording";
    c.m.app.run("call OwnRecordingsManager.ImportFile \"" + notes.string() + "\"");
    c.untilFormOrMessage();
    c.m.app.run("frames 1");
    EXPECT_TRUE(shown(c.m.panel->ownRecordingsMessage));
    EXPECT_NE(c.m.text(c.m.panel->ownRecordingsMessage->get("Text")).find("nije snimka"), std::string::npos);
    c.m.tap("MainPanel.ownRecordingsMessage");
    EXPECT_FALSE(shown(c.m.panel->ownRecordingsMessage));

    // The first is the longer, 4 seconds against 2, so its form coming first shows the order of
    // the calls and not which import is quicker.
    auto first = c.voice("first.flac", 4), second = c.voice("second.flac", 2);
    c.m.app.run("call OwnRecordingsManager.ImportFile \"" + first.string() + "\"");
    c.m.app.run("call OwnRecordingsManager.ImportFile \"" + second.string() + "\"");
    c.m.app.run("frames 1");
    c.untilFormOrMessage();
    ASSERT_TRUE(c.own->IsFormPending());
    EXPECT_EQ(c.m.panel->ownRecordingFormTitle->input->text, "first");
    c.m.tap("MainPanel.ownRecordingForm/Card/SaveButton");
    c.untilFormOrMessage();
    ASSERT_TRUE(c.own->IsFormPending());
    EXPECT_EQ(c.m.panel->ownRecordingFormTitle->input->text, "second");
    // Cancelling the form stores nothing of it.
    c.m.tap("MainPanel.ownRecordingForm/Card/CancelButton");
    c.m.app.run("frames 2");
    EXPECT_EQ(c.own->recordings()->list().size(), 1u);
    std::size_t opus = 0;
    // Counts the files that are not .json. The comparison adds 1 or 0, so a sound file left by the
    // cancelled second import would make it 2.
    for (const auto& e : fs::directory_iterator(c.own->recordings()->folder())) opus += e.path().extension() != ".json";
    EXPECT_EQ(opus, 1u);
}

}  // namespace
}  // namespace bk::test
