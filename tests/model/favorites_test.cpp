// The favourites list: adding, per-profile personalised entries, removal, profile deletion
// and the rebuild from the file.

#include <gtest/gtest.h>

#include "model/state_app.h"
#include "storage/StateXml.h"

using namespace bk;
using bk::test::BootedState;

namespace {

// Every test starts with three profiles, so 0, 1 and 2 are valid profile indexes and 3 or more is
// outside the list. The base SetUp has to run first, because it provides the `d` that the rest of
// this fixture works on.
struct Favorites : BootedState {
    void SetUp() override {
        BootedState::SetUp();
        Profile b, c;
        b.genderType = 1;
        b.nameIndex = 301;
        c.genderType = 0;
        c.nameIndex = 5;
        d->profiles.push_back(b);  // A (Ana) 0, B (Iva) 1, C (Ivan) 2
        d->profiles.push_back(c);
        d->CopyPersTitleDataToTemp();  // once, as at start
    }
    // The heart of a personalised tile, then the rebuild that a change of profile runs
    // (within one run the entry is the catalogue record itself).
    void favouritePersonalised(int id, int profile) {
        // The reference `s` is the catalogue record, so the mark and the profile index written
        // here land on the catalogue itself. Favouriting story 0 for profile 0 and then for
        // profile 1 leaves the catalogue at 1. The first entry still says 0 only because the
        // rebuild in between turned it into a separate copy.
        d->activeProfileIndex = profile;
        StoryTrack& s = *d->storyTracksPersonalizedStories[id];
        s.isStoryFavorited = true;
        s.personalizedProfileIndex = profile;
        d->AddStoryTrackToFavoritesForPersonalizedStory(s);
        saveAndRebuild();
    }
    void saveAndRebuild() {
        // The order matters: the rebuild reads the favourites file, so the list has to be written
        // out first. Titles come last, because they are filled in on the copies that the rebuild
        // has just made.
        app.xml->SaveXmlFavoriteList();
        d->SetDataToFavoriteStories();
        d->ReTitleStoriesAccordingProfileName();
    }
};

}  // namespace

TEST_F(Favorites, AddingAnOrdinaryStoryTwiceKeepsOneEntry) {
    StoryTrack& s = *d->storyTracksClassicStories[3];
    d->AddStoryTrackToFavorites(s);
    // Drops the lines logged so far, so that the count below covers the second add alone.
    Log::takeRecent();
    d->AddStoryTrackToFavorites(s);
    EXPECT_EQ(test::logLinesWith("Object already exists"), 1);
    ASSERT_EQ(d->storyTracksFavoriteStories.size(), 1u);
    // Comparing addresses shows that an ordinary favourite is the catalogue record itself and not
    // a copy, so a change to one is seen through the other.
    EXPECT_EQ(d->storyTracksFavoriteStories[0].get(), &s);
    // Same id in another category is another story.
    d->AddStoryTrackToFavorites(*d->storyTracksWorldStories[2]);
    d->AddStoryTrackToFavorites(*d->storyTracksBibleStories[1]);
    EXPECT_EQ(d->storyTracksFavoriteStories.size(), 3u);
}

TEST_F(Favorites, EachProfileGetsItsOwnTitledCopyAfterARestart) {
    favouritePersonalised(0, 0);
    favouritePersonalised(0, 1);
    // Each call above has already rebuilt the list. Doing it once more shows that saving and
    // reading back neither doubles an entry nor merges the two copies of story 0.
    saveAndRebuild();
    ASSERT_EQ(d->storyTracksFavoriteStories.size(), 2u);
    StoryTrack& a = *d->storyTracksFavoriteStories[0];
    StoryTrack& b = *d->storyTracksFavoriteStories[1];
    EXPECT_EQ(a.personalizedProfileIndex, 0);
    EXPECT_EQ(b.personalizedProfileIndex, 1);
    EXPECT_EQ(a.storyName, "Avantura 0: Ana i Ana");
    EXPECT_EQ(b.storyName, "Avantura 0: Iva i Iva");
    // The catalogue story keeps its own profile index.
    EXPECT_EQ(d->storyTracksPersonalizedStories[0]->personalizedProfileIndex, 1);

    d->activeProfileIndex = 1;
    // Both the check and the removal take only a story id; the profile comes from
    // activeProfileIndex. With profile 1 active, story 0 means Iva's copy. Once that is removed
    // the check says false, although Ana's copy of the same story is still in the list.
    EXPECT_TRUE(d->CheckIfExistFavoritePersInsideFavoriteList(0));
    d->RemoveStoryTrackFromFavorites(0);
    ASSERT_EQ(d->storyTracksFavoriteStories.size(), 1u);
    EXPECT_EQ(d->storyTracksFavoriteStories[0]->personalizedProfileIndex, 0);
    EXPECT_FALSE(d->CheckIfExistFavoritePersInsideFavoriteList(0));
}

TEST_F(Favorites, RemovalNeverTouchesOrdinaryStoriesOrOtherProfiles) {
    // The classic story and the personalised one share id 2, so a removal that compared ids alone
    // would take the wrong entry. With profile 1 active nothing matches and both stay; with
    // profile 0 active only the personalised one goes.
    d->AddStoryTrackToFavorites(*d->storyTracksClassicStories[2]);
    favouritePersonalised(2, 0);
    d->activeProfileIndex = 1;
    d->RemoveStoryTrackFromFavorites(2);
    EXPECT_EQ(d->storyTracksFavoriteStories.size(), 2u);
    d->activeProfileIndex = 0;
    d->RemoveStoryTrackFromFavorites(2);
    ASSERT_EQ(d->storyTracksFavoriteStories.size(), 1u);
    EXPECT_EQ(d->storyTracksFavoriteStories[0]->storyType, 0);
}

TEST_F(Favorites, DeletingAMiddleProfileDropsItsEntriesAndMovesTheOthersDown) {
    favouritePersonalised(1, 0);
    favouritePersonalised(1, 1);
    favouritePersonalised(3, 2);
    d->AddStoryTrackToFavorites(*d->storyTracksClassicStories[0]);
    saveAndRebuild();
    // Deletion goes by editProfileIndex, while the active profile is still 2 from the last
    // favourite above.
    d->editProfileIndex = 1;
    d->DeleteProfile();
    Log::takeRecent();
    // The deleted profile's entries must go before the indexes are corrected. In the other order,
    // the entry of profile 2 would first become 1 and then be removed as if it belonged to the
    // deleted profile. Here the four entries have profiles 0, 1, 2 and one ordinary story;
    // dropping 1 leaves three, and 2 becomes 1.
    d->RemoveAllFavoritesForSpecificProfile();
    d->CorrectProfilePersIndexAfterDelete();
    EXPECT_EQ(test::logLinesWith("Personalizirani index prije brisanja:"), 3);
    ASSERT_EQ(d->storyTracksFavoriteStories.size(), 3u);
    EXPECT_EQ(d->storyTracksFavoriteStories[0]->personalizedProfileIndex, 0);
    EXPECT_EQ(d->storyTracksFavoriteStories[1]->personalizedProfileIndex, 1);  // C, was 2
    EXPECT_EQ(d->storyTracksFavoriteStories[1]->id, 3);
    EXPECT_EQ(d->profiles.size(), 2u);
    EXPECT_EQ(d->profiles[1].nameIndex, 5);
}

TEST_F(Favorites, RebuildSkipsUnknownTypesAndMissingStories) {
    std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data-set xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
    auto rec = [](int id, int type, int profile) {
        return "<record><StoryId>" + std::to_string(id) + "</StoryId><StoryType>" + std::to_string(type) +
               "</StoryType><PersonalizedProfileIndex>" + std::to_string(profile) +
               "</PersonalizedProfileIndex></record>";
    };
    // Seven records, three survivors. Types 5 and 8 are not in the track numbering, id 99 is not
    // in the classic list and id -1 is in none. What remains is Bible story 1, personalised story
    // 2 for profile 1 and classic story 0, in file order.
    app.writeData("globalFavoriteList.xml", head + rec(0, 5, 0) + rec(1, 6, 0) + rec(99, 0, 0) +
                                                rec(-1, 1, 0) + rec(2, 4, 1) + rec(2, 8, 0) + rec(0, 0, 0) +
                                                "</data-set>\n");
    // Called directly and not through saveAndRebuild, whose save would overwrite the file prepared
    // above.
    d->SetDataToFavoriteStories();
    ASSERT_EQ(d->storyTracksFavoriteStories.size(), 3u);
    EXPECT_EQ(d->storyTracksFavoriteStories[0], d->storyTracksBibleStories[1]);
    EXPECT_TRUE(d->storyTracksBibleStories[1]->isStoryFavorited);
    EXPECT_EQ(d->storyTracksFavoriteStories[1]->personalizedProfileIndex, 1);
    EXPECT_EQ(d->storyTracksFavoriteStories[2], d->storyTracksClassicStories[0]);
    // The rebuild also writes the story-state files.
    EXPECT_TRUE(std::filesystem::exists(app.data("greekStoriesXml.xml")));
}

TEST_F(Favorites, RebuildOnlySetsMarks) {
    // This mark has no entry in the list behind it. A rebuild leaves such a mark standing, so code
    // that needs stale marks gone has to call ResetFavoritesData.
    d->storyTracksWorldStories[0]->isStoryFavorited = true;
    d->SetDataToFavoriteStories();  // no file
    EXPECT_TRUE(d->storyTracksFavoriteStories.empty());
    EXPECT_TRUE(d->storyTracksWorldStories[0]->isStoryFavorited);
    d->ResetFavoritesData();
    EXPECT_FALSE(d->storyTracksWorldStories[0]->isStoryFavorited);
}

TEST_F(Favorites, CounterIsSharedForOrdinaryEntriesAndASnapshotForCopies) {
    d->AddStoryTrackToFavorites(*d->storyTracksClassicStories[1]);
    favouritePersonalised(2, 0);
    saveAndRebuild();
    // The arguments are the story id, then the track type. The classic entry is the catalogue
    // record, so it shows the new count at once. The personalised entry is a copy made at the
    // rebuild: it stays at 0 while its catalogue story goes to 1.
    d->IncreaseNumberOfTimesListenedStory(1, 0);
    d->IncreaseNumberOfTimesListenedStory(2, 4);
    EXPECT_EQ(d->storyTracksFavoriteStories[0]->timeStoryListened, 1);
    EXPECT_EQ(d->storyTracksFavoriteStories[1]->timeStoryListened, 0);
    EXPECT_EQ(d->storyTracksPersonalizedStories[2]->timeStoryListened, 1);
}

TEST_F(Favorites, ARecordOfAProfileThatIsGoneBelongsToTheFirst) {
    std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data-set xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
    auto rec = [](int profile) {
        return "<record><StoryId>2</StoryId><StoryType>4</StoryType><PersonalizedProfileIndex>" +
               std::to_string(profile) + "</PersonalizedProfileIndex></record>";
    };
    // With three profiles, 7 and -1 are both out of range and become 0, with one log line each,
    // while 2 is kept. The first two records then name the same story and profile, yet the rebuild
    // does not merge them, so the list has three entries.
    app.writeData("globalFavoriteList.xml", head + rec(7) + rec(-1) + rec(2) + "</data-set>\n");
    Log::takeRecent();
    d->SetDataToFavoriteStories();
    EXPECT_EQ(test::logLinesWith("which does not exist; using profile 0"), 2);
    d->ReTitleStoriesAccordingProfileName();
    ASSERT_EQ(d->storyTracksFavoriteStories.size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_EQ(d->storyTracksFavoriteStories[i]->personalizedProfileIndex, 0);
        EXPECT_EQ(d->storyTracksFavoriteStories[i]->storyName, "Avantura 2: Ana i Ana");
    }
    EXPECT_EQ(d->storyTracksFavoriteStories[2]->storyName, "Avantura 2: Ivan i Ivan");
    d->activeProfileIndex = 0;
    EXPECT_TRUE(d->CheckIfExistFavoritePersInsideFavoriteList(2));
}

TEST_F(Favorites, AnUnreadableFileAtALaterRebuildKeepsTheList) {
    StoryTrack& s = *d->storyTracksOriginalStories[1];
    s.isStoryFavorited = true;
    d->AddStoryTrackToFavorites(s);
    favouritePersonalised(0, 1);
    ASSERT_EQ(d->storyTracksFavoriteStories.size(), 2u);
    // The text breaks off inside a closing tag, so it cannot be parsed, although its beginning
    // looks like a valid record.
    app.writeData("globalFavoriteList.xml", "<data-set><record><StoryId>1</Sto");
    Log::takeRecent();
    d->SetDataToFavoriteStories();  // a change of profile
    EXPECT_EQ(test::logLinesWith("Unreadable favorites file"), 1);
    EXPECT_EQ(app.readData("globalFavoriteList.xml.bad"), "<data-set><record><StoryId>1</Sto");
    ASSERT_EQ(d->storyTracksFavoriteStories.size(), 2u);
    // Still the same address: the failed read left the entries in memory as they were.
    EXPECT_EQ(d->storyTracksFavoriteStories[0].get(), &s);
    EXPECT_EQ(d->storyTracksFavoriteStories[1]->personalizedProfileIndex, 1);
    // The next save writes the kept list in place of the bad file.
    app.xml->SaveXmlFavoriteList();
    std::string error;
    // Reading the saved file with the parser itself proves that it is valid again; on failure the
    // reason is in `error`.
    auto records = statexml::readFavorites(app.readData("globalFavoriteList.xml"), error);
    ASSERT_TRUE(records) << error;
    EXPECT_EQ(records->size(), 2u);
}

TEST(CloneStoryStrack, CopiesExactlyTheListedFields) {
    StoryTrack s;
    // Each field gets a value that can be told from an untouched one; a field left at its default
    // would look the same whether it was copied or not.
    s.id = 3;
    s.orderId = 4;
    s.storyType = 4;
    s.storyName = "n";
    s.storyImage = "i";
    s.shortComment = "c";
    s.description = "d";
    s.audioClip = AudioClip::create("clip", 10, 1, 48000);
    s.timeStoryListened = 5;
    s.isStoryFavorited = true;
    s.isStoryHidden = true;
    s.isNewStory = true;
    s.isClickedOnOnce = true;
    s.isStoryPersonalized = true;
    s.personalizedStoryIndex = 3;
    s.personalizedGenderType = 1;
    s.personalizedProfileIndex = 2;
    s.isPersonalizedAudioTrackGenerated = true;
    s.analyticsName = "a";
    s.isRandomizedPersStory = true;
    s.forwardToBookStore = true;
    s.bookStoreForwardingIndex = 1;
    s.isAgeAppropriate = true;
    s.ageMinForListening = 6;
    s.storyNameTemp = "t";
    StoryTrackPtr c = CloneStoryStrack(s);
    Json copied = makeRef(*c)->get();
    Json expected = makeRef(s)->get();
    // These six fields are the ones the clone does not take over. The expected record gets the
    // values of a new StoryTrack for them, and all other fields in the JSON must match the source.
    // Whoever changes what the clone copies has to change this list too.
    for (const char* kept : {"orderId", "isStoryHidden", "analyticsName", "isRandomizedPersStory",
                             "isAgeAppropriate", "ageMinForListening"})
        expected[kept] = makeRef(*std::make_shared<StoryTrack>())->get()[kept];
    EXPECT_EQ(copied, expected);
    // The clone has its own counter, which is why listening to a favourite copy and to its
    // catalogue story are counted apart.
    c->timeStoryListened = 9;
    EXPECT_EQ(s.timeStoryListened, 5);
}
