// What the player shows for a story, its small panels, the favourite heart, the book-store
// hand-over and what leaving the player does.

#include <fstream>

#include "common/Utility.h"
#include "engine/scene/actions.h"
#include "engine/scene/layout_loader.h"
#include "player_rig.h"

using namespace bk;
using bk::test::PlayerRig;

namespace {
constexpr auto Classic = StoryTypesEnum::ClassicStories;
constexpr auto Personalised = StoryTypesEnum::PersonalisedStories;
}  // namespace

// Expected values come from the loaded track record itself, so the checks follow the test content
// when its wording changes; only the fixed look (icons, colour, button text) is spelled out.
TEST(PlayerScreen, ShowingFillsTheScreenFromTheStory) {
    PlayerRig rig;
    StoryPanel& p = rig.panel();
    rig.open(Classic, 0);
    const StoryTrack& s = *rig.dm().storyTracksClassicStories[0];
    // The age bar and book button checks below hold only for a story with both flags, so the test
    // stops here if story 0 no longer has them.
    ASSERT_TRUE(s.isAgeAppropriate && s.forwardToBookStore);
    float length = s.audioClip->length();
    // Compares addresses: the panel must point at the very track that DataManager holds, since a
    // copy would miss later changes to its flags.
    EXPECT_EQ(p.storyTrackObject, &s);
    EXPECT_EQ(rig.am().musicClip, s.audioClip);
    EXPECT_EQ(PlayerRig::textOf(p.shortCommentText), s.shortComment);
    EXPECT_EQ(PlayerRig::textOf(p.descriptionText), s.description);
    EXPECT_EQ(PlayerRig::textOf(p.durationText), Utility::FormatTime(length));
    EXPECT_EQ(PlayerRig::textOf(p.totalTimeText), Utility::FormatTime(length));
    EXPECT_EQ(p.storyPicture->image->picture, s.storyImage);
    // The slider runs in seconds of the clip, from 0 to its length, with no scaling to 0..1. Exact
    // comparison works because both sides come from the same length.
    EXPECT_EQ(p.slider->slider->max, length);
    EXPECT_EQ(p.slider->slider->value, 0);
    EXPECT_EQ(p.slider->slider->fillColor, (Color{11, 196, 25, 255}));
    EXPECT_FALSE(p.slider->slider->interactable) << "draggable only once a clip has played";
    std::string age = std::to_string(s.ageMinForListening);
    EXPECT_TRUE(PlayerRig::visible(p.ageBar));
    EXPECT_EQ(PlayerRig::textOf(p.ageBar, "AgeNumber"), age + "+");
    EXPECT_EQ(PlayerRig::textOf(p.ageBar, "Comment"), "Ova je priča primjerenija za starije od " + age + " godina");
    EXPECT_TRUE(PlayerRig::visible(p.bookStoreButton));
    // Exactly one handler may be bound, or a tap would hand over more than once. The assert also
    // guards the index on the next line.
    ASSERT_EQ(p.bookStoreButton->button->onClick.size(), 1u);
    EXPECT_EQ(p.bookStoreButton->button->onClick[0].args, std::vector<Json>{Json(s.bookStoreForwardingIndex)});
    EXPECT_FALSE(PlayerRig::visible(p.diamondButton));
    EXPECT_TRUE(PlayerRig::visible(p.favoriteButton));
    EXPECT_EQ(PlayerRig::iconOf(p.favoriteButton), "Sprites/heart_empty");
    EXPECT_EQ(PlayerRig::iconOf(p.playPauseButton), "Sprites/pause");
    EXPECT_EQ(PlayerRig::textOf(p.playPauseButton, "Text"), "Pauza");
    EXPECT_EQ(PlayerRig::iconOf(p.lullabyButton), "Sprites/lullaby_off");
    for (Element* hidden : {p.nextStoryPanel, p.dropAlert, p.dropBackdrop, p.seeMoreBackdrop, p.chooseLullabyPanel,
                            p.endOfFavoritesPanel, p.leaveFavoritesAlert, p.countdownPanel, p.blockingPanel}) {
        EXPECT_FALSE(PlayerRig::visible(hidden)) << hidden->name();
    }
    EXPECT_FALSE(p.descriptionScroll->scroll->scrolling);

    // Another story without an age hint or a book.
    p.BackToMainMenu();
    // Reopening on the same rig matters: the first showing turned the age bar and book button on,
    // so this one has to hide them actively.
    rig.open(Classic, 2);
    EXPECT_FALSE(PlayerRig::visible(p.ageBar));
    EXPECT_FALSE(PlayerRig::visible(p.bookStoreButton));
}

// Story 12 must be one of the randomized personalised stories, which the assert confirms first.
// The panel is opened by a driver tap, which also proves the button's wiring, and closed by a
// direct call.
TEST(PlayerScreen, ChangeableStoryShowsTheDiamondAndItsPanel) {
    PlayerRig rig;
    StoryPanel& p = rig.panel();
    rig.open(Personalised, 12);
    ASSERT_TRUE(p.storyTrackObject->isRandomizedPersStory);
    EXPECT_TRUE(PlayerRig::visible(p.diamondButton));
    ASSERT_EQ(rig.cmd("tap StoryPanel.diamondButton"), "");
    EXPECT_TRUE(PlayerRig::visible(p.randomStoryInfoPanel));
    p.OnClickCloseRandomStoryInfoPanel();
    EXPECT_FALSE(PlayerRig::visible(p.randomStoryInfoPanel));
}

// A favourite lives in three places: the flag on the track, the list in memory and the XML file.
// Marking updates all three, while unmarking an ordinary story clears the flag and the file but
// leaves the list entry.
TEST(PlayerScreen, HeartMarksAndUnmarksAFavourite) {
    PlayerRig rig;
    StoryPanel& p = rig.panel();
    DataManager& dm = rig.dm();
    rig.open(Classic, 3);
    StoryTrack& s = *dm.storyTracksClassicStories[3];
    ASSERT_EQ(rig.cmd("tap StoryPanel.favoriteButton"), "");
    EXPECT_TRUE(s.isStoryFavorited);
    EXPECT_EQ(PlayerRig::iconOf(p.favoriteButton), "Sprites/heart_full");
    EXPECT_TRUE(PlayerRig::visible(p.addedToFavoritesNotice));
    ASSERT_EQ(dm.storyTracksFavoriteStories.size(), 1u);
    EXPECT_EQ(dm.storyTracksFavoriteStories[0].get(), &s);
    // Opens the file afresh on each call, so each check sees what is on disk at that moment,
    // without waiting for the player to be left.
    auto favouritesFile = [&] {
        std::ifstream in(rig.dataDir() / "globalFavoriteList.xml");
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_NE(favouritesFile().find("<StoryId>3</StoryId>"), std::string::npos) << favouritesFile();
    rig.wait(2.1);
    EXPECT_FALSE(PlayerRig::visible(p.addedToFavoritesNotice));
    p.OnClickSetStoryAsFavorite();
    EXPECT_FALSE(s.isStoryFavorited);
    EXPECT_EQ(PlayerRig::iconOf(p.favoriteButton), "Sprites/heart_empty");
    EXPECT_EQ(dm.storyTracksFavoriteStories.size(), 1u) << "an ordinary story stays until the tab is rebuilt";
    EXPECT_EQ(favouritesFile().find("<StoryId>3</StoryId>"), std::string::npos)
        << "but the file drops it at once: " << favouritesFile();

    // A personalised story is added as the active child's copy and removed again.
    p.BackToMainMenu();
    // The unmarked classic story still sits in the list, so the count goes 1, 2, 1. Unlike that
    // story, the personalised one leaves the list as soon as it is unmarked.
    rig.open(Personalised, 2);
    p.OnClickSetStoryAsFavorite();
    EXPECT_EQ(dm.storyTracksFavoriteStories.size(), 2u);
    p.OnClickSetStoryAsFavorite();
    EXPECT_EQ(dm.storyTracksFavoriteStories.size(), 1u);
}

// The info panel has two expanded states with separate animator flags, one from its resting place
// and one from its lowered place after play; exactly the matching flag may be set.
TEST(PlayerScreen, SeeMoreExpandsFromRestAndFromDown) {
    PlayerRig rig;
    StoryPanel& p = rig.panel();
    AnimatorFacet& info = *p.infoPanel->animator;
    rig.open(Classic, 0);
    p.OnClickSeeMoreButton();
    EXPECT_TRUE(info.get("isSeeMoreClicked"));
    EXPECT_FALSE(PlayerRig::visible(p.yellowPlayButton));
    EXPECT_FALSE(PlayerRig::visible(p.seeMoreButton));
    EXPECT_TRUE(PlayerRig::visible(p.seeMoreBackdrop));
    EXPECT_TRUE(p.descriptionScroll->scroll->scrolling);
    EXPECT_TRUE(PlayerRig::visible(p.descriptionScroll->scroll->handle));
    // Moves the text away from its start, so that the 1.0 expected after closing can only come
    // from a reset.
    p.descriptionScroll->scroll->verticalPosition = 0.3f;
    ASSERT_EQ(rig.cmd("tap StoryPanel.seeMoreBackdrop"), "");
    EXPECT_FALSE(info.get("isSeeMoreClicked"));
    EXPECT_TRUE(PlayerRig::visible(p.yellowPlayButton));
    EXPECT_TRUE(PlayerRig::visible(p.seeMoreButton));
    EXPECT_FALSE(p.descriptionScroll->scroll->scrolling);
    EXPECT_FALSE(PlayerRig::visible(p.descriptionScroll->scroll->handle));
    EXPECT_EQ(p.descriptionScroll->scroll->verticalPosition, 1.0f);

    // Play lowers the info panel, and infoPanelDown is what the next see-more press has to take
    // into account when it picks its flag.
    p.OnClickYellowPlayButton();
    ASSERT_TRUE(p.infoPanelDown);
    p.OnClickSeeMoreButton();
    EXPECT_TRUE(info.get("isSeeMoreClickedWhenDown"));
    EXPECT_FALSE(info.get("isSeeMoreClicked"));
    // The end of the story folds it up again and hides the see-more button.
    ASSERT_TRUE(rig.runToEndOfClip());
    EXPECT_FALSE(info.get("isSeeMoreClickedWhenDown"));
    EXPECT_FALSE(PlayerRig::visible(p.seeMoreBackdrop));
    // Closing by the backdrop brings this button back, as checked above; the end of the story must
    // not.
    EXPECT_FALSE(PlayerRig::visible(p.seeMoreButton));
}

TEST(PlayerScreen, BookStoreButtonHandsTheBookIndexOver) {
    PlayerRig rig;
    Element& store = rig.standInScreen("BookPanel");
    StoryPanel& p = rig.panel();
    rig.openAndPlay(Classic, 0);
    // Lets the position move off zero first; otherwise the later check for position 0 would hold
    // without any reset.
    rig.wait(1);
    ASSERT_EQ(rig.cmd("tap StoryPanel.bookStoreButton"), "");
    // selectedStoryId carries the book's index here, not the id of the story that was playing.
    EXPECT_EQ(rig.dm().selectedStoryId, rig.dm().storyTracksClassicStories[0]->bookStoreForwardingIndex);
    EXPECT_FALSE(PlayerRig::visible(&rig.panelElement()));
    EXPECT_TRUE(PlayerRig::visible(&store));
    EXPECT_FALSE(rig.playing());
    EXPECT_EQ(rig.position(), 0);
    EXPECT_FALSE(p.infoPanelDown);
    // Reads the button's own flag, because the whole panel is hidden by now and a visibility check
    // would fail whatever the button's state.
    EXPECT_TRUE(p.yellowPlayButton->activeSelf()) << "reset for the next showing";
}

TEST(PlayerScreen, LeavingSavesTheStoryStateAndEndsTheRun) {
    // The folder is made outside the inner block so that it outlives the first rig and the second
    // one can start from what was saved.
    auto data = test::freshTempDir("player-leave");
    {
        PlayerRig rig(data);
        rig.openAndPlay(Classic, 4);
        ASSERT_TRUE(rig.runToEndOfClip());
        rig.dm().isPlayAllFavorites = false;
        // Switched on by hand so that leaving has something to clear.
        rig.panel().blockingPanel->setActive(true);
        rig.panel().BackToMainMenu();
        EXPECT_FALSE(rig.panel().blockingPanel->activeSelf());
        EXPECT_TRUE(PlayerRig::visible(rig.scene().findObject("MainPanel")));
    }  // ends without the platform's quit: only what leaving wrote is on disk
    PlayerRig again(data, false);
    EXPECT_EQ(again.dm().storyTracksClassicStories[4]->timeStoryListened, 1);
    std::filesystem::remove_all(data);
}

// The cover's size depends on the physical screen, pixels divided by dpi. The first case is about
// 2.6 by 4.6 inches and gets 800; the second is about 6.7 by 10.7 inches and gets 1040.
TEST(PlayerScreen, LargeScreensGetALargerCover) {
    struct Case {
        int w, h;
        float dpi;
        float width;
    } cases[] = {{1080, 1920, 420, 800}, {1600, 2560, 240, 1040}};
    for (const Case& c : cases) {
        PlayerRig rig;
        // Each case needs a new rig, and the screen values must be set before open, because the
        // size is settled when the screen loads.
        Screen& screen = rig.app().platform().screen;
        screen.width = c.w;
        screen.height = c.h;
        screen.dpi = c.dpi;
        rig.open(Classic, 0);  // the first showing loads the screen
        const RectFacet& r = *rig.panel().storyPicture->rect;
        EXPECT_FLOAT_EQ(r.w, c.width);
        EXPECT_FLOAT_EQ(r.h, c.width);
        // The left edge has to move as the width grows: x is 140 for a width of 800 and 20 for
        // 1040, both centred on 540.
        EXPECT_FLOAT_EQ(r.x + r.w / 2, 540) << "stays centred";
    }
}

TEST(PlayerScreen, LayoutsLoadWithoutProblems) {
    registerAppComponents();
    LayoutLoader loader(std::filesystem::path(BAJKOLIN_TEST_PACK) / "layouts");
    test::TestEngine te(BAJKOLIN_TEST_PACK);
    auto scene = loader.load(te.engine, "Main");
    ASSERT_NE(scene, nullptr);
    // Only problems that mention the player or the power saver fail this test; those of other
    // layouts are passed over.
    for (const std::string& problem : loader.problems()) {
        EXPECT_EQ(problem.find("player.json"), std::string::npos) << problem;
        EXPECT_EQ(problem.find("power_saver.json"), std::string::npos) << problem;
        EXPECT_EQ(problem.find("StoryPanel"), std::string::npos) << problem;
        EXPECT_EQ(problem.find("PowerSaver"), std::string::npos) << problem;
    }
    EXPECT_NE(scene->findObject("StoryPanel"), nullptr);
    // Both panels must start inactive in the layout, or they would cover the scene before anything
    // opens them.
    EXPECT_FALSE(scene->findObject("StoryPanel")->activeSelf());
    EXPECT_FALSE(scene->findObject("PowerSaverPanel")->activeSelf());
}

// The driver and the acceptance checks reach the player's controls by these paths.
TEST(PlayerScreen, ElementFieldsAndTheirChildrenAreReachable) {
    PlayerRig rig;
    rig.open(Classic, 0);
    const char* paths[] = {
        "slider", "currentTimeText", "totalTimeText", "titleText", "shortCommentText", "descriptionText",
        "listenCounterText", "durationText", "storyPicture", "ageBar/AgeNumber", "ageBar/Comment",
        "playPauseButton/Icon", "playPauseButton/Text", "yellowPlayButton/WhiteCircle", "previousButton/Icon",
        "nextButton/Icon", "repeatButton/Icon", "autoplayButton/Icon", "lullabyButton/Icon", "favoriteButton/Icon",
        "addedToFavoritesNotice", "diamondButton", "randomStoryInfoPanel", "bookStoreButton", "seeMoreButton",
        "seeMoreBackdrop", "infoPanel", "nextStoryPanel/Title", "dropAlert/PointsText", "dropAlert/Ribbon",
        "dropBackdrop", "chooseLullabyPanel/Holder", "endOfFavoritesPanel", "leaveFavoritesAlert",
        "countdownPanel/Holder/Title", "blockingPanel", "silentWarningPanel",
    };
    for (const char* path : paths) {
        // The part before the slash is a field of StoryPanel, the rest a child looked up beneath
        // it, so renaming either one breaks the path.
        std::string out = rig.cmd(std::string("element StoryPanel.") + path);
        // With start position 0, rfind can match only at the very beginning, so this tests for a
        // reply that starts with "error", not one that merely contains the word.
        EXPECT_NE(out.rfind("error", 0), 0u) << path << ": " << out;
    }
    Json circle = rig.query("element StoryPanel.yellowPlayButton/WhiteCircle");
    EXPECT_TRUE(circle.contains("fill")) << "the circle is an image with a fill";
    Json info = rig.query("element StoryPanel.infoPanel");
    for (const char* flag : {"isPlayClicked", "isSeeMoreClicked", "isSeeMoreClickedWhenDown"}) {
        EXPECT_TRUE(info["animator"].contains(flag)) << flag;
    }
    EXPECT_TRUE(rig.query("element StoryPanel.dropAlert")["animator"].contains("isSlideTrue"));

    // The power-saver overlay: dark and over the whole canvas.
    Json overlay = rig.query("element PowerSaverManager.powerSaverPanel");
    ASSERT_TRUE(overlay.contains("color")) << overlay.dump();
    // Stretching on both axes with zero margins makes the overlay follow the canvas whatever its
    // size, where a fixed width and height would not.
    const RectFacet& cover = *rig.overlay().rect;
    EXPECT_TRUE(cover.stretchX && cover.stretchY && cover.left == 0 && cover.right == 0 && cover.top == 0 &&
                cover.bottom == 0);
    // The sum of red, green and blue stays under 60, so on average each is below 20 of 255. The
    // alpha of 255 matters as much, since a see-through overlay would let the bright screen show.
    EXPECT_LT(overlay["color"][0].get<int>() + overlay["color"][1].get<int>() + overlay["color"][2].get<int>(), 60);
    EXPECT_EQ(overlay["color"][3].get<int>(), 255);
}
