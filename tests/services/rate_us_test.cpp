// The rating prompt: when the main screen shows it, its stars and follow-ups, the store
// page with the package identifier and the suggestion mail.
#include "main/panels_fixture.h"
#include "screens/player/StoryPanel.h"
#include "services/RateUsManager.h"
#include "services/RateUsPanel.h"

using namespace bk;
using namespace bk::test;

namespace {

// Plays one story from tile to menu. A failed ASSERT leaves only this helper, not the calling
// test, so the caller's own counter checks have to notice a listen that did not happen.
void listenToTheEnd(MainScreen& m, int tile) {
    auto* player = m.app.find<StoryPanel>();
    ASSERT_EQ(m.tap("MainPanel.childrenObjectsInSv0[" + std::to_string(tile) + "]/Button"), "");
    player->OnClickYellowPlayButton();
    // One second more than the clip's length carries playback past its end, which is what makes
    // the listen a completed one.
    m.app.run("wait " + std::to_string(m.data->storyTracksClassicStories[tile]->audioClip->length() + 1));
    player->BackToMainMenu();
    // The main screen gets two frames to react to the return before the test reads the counter or
    // the prompt.
    m.app.run("frames 2");
}

// Leaves nothing but the story itself to play, so that waiting for the length of its clip is
// enough and no other story follows by itself.
void listenerSettings(DataManager& d) {
    quietShowing(d);
    d.isIntroOptionActive = false;
    d.isAutoplayingOn = false;
    d.isRelaxingMusicOn = false;
    d.isLockScreen = false;
}

}  // namespace

TEST(RateUsPrompt, ComesAfterFifteenCompletedListensInARunAndNotAfterFourteen) {
    MainScreen m(listenerSettings);
    ASSERT_TRUE(m.ready());
    // Starting at 13 covers both sides of the limit with two listens: the first makes 14 and shows
    // nothing, the second makes 15, shows the prompt and puts the counter back to 0.
    m.data->showRatingPanelCounter = 13;
    listenToTheEnd(m, 0);
    EXPECT_EQ(m.data->showRatingPanelCounter, 14);
    EXPECT_FALSE(shown(m.panel->rateUsPanel)) << "14 listens";
    listenToTheEnd(m, 1);
    EXPECT_TRUE(shown(m.panel->rateUsPanel)) << "the 15th";
    EXPECT_EQ(m.data->showRatingPanelCounter, 0);
    m.tap("RateUsPanel/Card/CloseButton");
    EXPECT_FALSE(shown(m.panel->rateUsPanel));
    m.showAgain();
    EXPECT_FALSE(shown(m.panel->rateUsPanel)) << "the count starts again";
}

TEST(RateUsPrompt, NeverComesAgainOnceTheStorePageWasOpenedAlsoAfterARestart) {
    // Both runs use this folder. The inner block ends the first app before the second one starts
    // on the same stored data.
    DataFolder folder;
    {
        MainScreen m(quietShowing, folder.dir);
        ASSERT_TRUE(m.ready());
        // Sets the limit directly instead of playing fifteen stories; the next showing of the main
        // screen evaluates it.
        m.data->showRatingPanelCounter = 15;
        m.showAgain();
        ASSERT_TRUE(shown(m.panel->rateUsPanel));
        m.tap("RateUsPanel.star4");
        ASSERT_EQ(m.tap("RateUsPanel.holder45/RateButton"), "");
        EXPECT_TRUE(shown(m.panel->rateUsPanel)) << "the prompt stays open";
        EXPECT_TRUE(m.data->isRated);
        EXPECT_EQ(m.app.query("state Platform.prefs").value("isRated", 0), 1);
        EXPECT_EQ(m.app.query("state Platform.links").back(), m.app.query("state RateUsManager.url"));
        m.tap("RateUsPanel/Card/CloseButton");
        // Twice the limit, so it can only be the rating that keeps the prompt away, not a count
        // that is too low.
        m.data->showRatingPanelCounter = 30;
        m.showAgain();
        EXPECT_FALSE(shown(m.panel->rateUsPanel));
    }
    MainScreen again(quietShowing, folder.dir);
    ASSERT_TRUE(again.ready());
    EXPECT_EQ(again.data->showRatingPanelCounter, 0) << "the count is not stored";
    // The counter began at 0 again, which alone would hide the prompt. Raising it to 15 leaves the
    // stored rating as the only reason for the prompt to stay hidden.
    again.data->showRatingPanelCounter = 15;
    again.showAgain();
    EXPECT_FALSE(shown(again.panel->rateUsPanel));
}

TEST(RateUsPrompt, EveryStarFillsOnlyItselfAndLeadsToTheSameFollowUpAndClosingResets) {
    MainScreen m(quietShowing);
    ASSERT_TRUE(m.ready());
    auto* prompt = m.app.find<RateUsPanel>();
    ASSERT_TRUE(prompt);
    // Draws the row of stars as text, "*" for a full one and "." for any other picture. With only
    // the third star full the result is "..*..".
    auto stars = [&] {
        std::string s;
        for (Element* star : prompt->star) s += m.picture(star->get("Image")) == "Sprites/star_full" ? '*' : '.';
        return s;
    };
    // The filling is not cumulative: a tap on star3 gives "...*.", not "****.".
    const char* expected[] = {"*....", ".*...", "..*..", "...*.", "....*"};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE("star " + std::to_string(k));
        m.data->showRatingPanelCounter = 15;
        m.showAgain();
        ASSERT_TRUE(shown(m.panel->rateUsPanel));
        EXPECT_EQ(stars(), ".....");
        EXPECT_TRUE(shown(prompt->holder));
        EXPECT_FALSE(shown(prompt->holder45));
        ASSERT_EQ(m.tap("RateUsPanel.star" + std::to_string(k)), "");
        EXPECT_EQ(stars(), expected[k]);
        EXPECT_FALSE(shown(prompt->holder));
        // Low stars do not branch off to holder123; star0 opens holder45 just as star4 does.
        EXPECT_FALSE(shown(prompt->holder123));
        EXPECT_TRUE(shown(prompt->holder45));
        // The counter is not raised again here. Showing the main screen once more must leave the
        // open prompt at its follow-up instead of returning it to the stars.
        m.showAgain();
        EXPECT_TRUE(shown(prompt->holder45)) << "only closing resets the prompt";
        m.tap("RateUsPanel/Card/CloseButton");
        EXPECT_FALSE(shown(m.panel->rateUsPanel));
        EXPECT_EQ(stars(), ".....");
    }
}

TEST(RateUsPrompt, SuggestionMailLinkIsExactAndClosesThePrompt) {
    MainScreen m(quietShowing);
    ASSERT_TRUE(m.ready());
    m.data->showRatingPanelCounter = 15;
    m.showAgain();
    // Any star would do, since each leads to holder45, where the mail button is; a low one shows
    // that the mail does not depend on a high rating.
    m.tap("RateUsPanel.star1");
    ASSERT_EQ(m.tap("RateUsPanel.holder45/MailButton"), "");
    EXPECT_EQ(m.app.query("state Platform.links").back(),
              "mailto:bajkolin@example.com?subject=Prijedlog%20za%20Bajkolinu&body=Prijedlog%3A%20");
    EXPECT_FALSE(shown(m.panel->rateUsPanel));
    EXPECT_FALSE(m.data->isRated) << "a suggestion is not a rating";
}

TEST(RateUsManager, StoreAddressCarriesThePackageIdentifier) {
    MainScreen m(quietShowing);
    ASSERT_TRUE(m.ready());
    EXPECT_EQ(m.app.query("state RateUsManager.url"),
              "https://store.example.com/store/apps/details?id=com.example.bajkolin");
    struct Case {
        const char* name;
        const char* storeTemplate;
        const char* id;
        const char* url;
    };
    // Every {0} is replaced, not only the first. The identifier is percent-encoded on the way in,
    // so "a&b=c#d" becomes "a%26b%3Dc%23d" and stays a single query value. An empty template or an
    // empty identifier gives an empty address rather than half of one.
    const Case cases[] = {
        {"every {0}", "https://s.example/{0}/details?id={0}", "a.b", "https://s.example/a.b/details?id=a.b"},
        {"no template", "", "a.b", ""},
        {"no identifier", "https://s.example/?id={0}", "", ""},
        {"an identifier cannot add to the address", "https://s.example/?id={0}", "a&b=c#d", "https://s.example/?id=a%26b%3Dc%23d"},
    };
    for (const Case& c : cases) EXPECT_EQ(RateUsManager::BuildUrl(c.storeTemplate, c.id), c.url) << c.name;

    auto* manager = m.app.find<RateUsManager>();
    // An empty address is what BuildUrl returns when a part is missing. The store call then logs a
    // warning, yet still sets isRated, so the prompt does not return.
    manager->url.clear();
    // Empties the log, so the warning found afterwards comes from this call.
    m.app.run("log");
    m.app.run("call RateUsManager.OpenRateUsOnStores");
    Json log = m.app.query("log");
    EXPECT_NE(std::find(log.begin(), log.end(), "W Unable to open URL, invalid OS"), log.end());
    EXPECT_TRUE(m.data->isRated) << "still counts as rated";
}
