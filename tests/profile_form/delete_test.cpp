// Deleting a profile: only while editing, never the last one; profile 0 becomes the active
// child in full (words, favourites, stories, titles), and both files are rewritten.

#include <fstream>

#include "form_rig.h"
#include "storage/StateXml.h"

using namespace bk;
using bk::test::FormRig;
namespace fs = std::filesystem;

namespace {

// Checks deletion by its effects on everything that refers to a profile by position: the active
// index, the favourites' owners, the loaded words and the story titles. Removing an entry shifts
// the later ones down, so each of these has to be renumbered or reset together. ThreeChildren sets
// up a list where that shift matters, the tests delete through the panel or call the handlers
// directly, and the helpers read the files back to compare them with memory. The ids below tell
// the children apart by name and by loaded name clip.
constexpr int kMarko = 68, kMia = 339;  // name ids that the first child's profile does not use

// A personalised story of each gender in the test pack.
int PersonalizedOfGender(DataManager& dm, int gender) {
    // The placeholder is required because the tests later look for a child's name in the title,
    // and a title without one would never show it. The first match in pack order wins, and -1
    // means there is none.
    for (auto& s : dm.storyTracksPersonalizedStories)
        if (s->personalizedGenderType == gender && s->storyNameTemp.find("placeholder") != std::string::npos) return s->id;
    return -1;
}

// Builds one record by hand, so a test can set up any owner without going through the app. The
// track name is a dummy, since the tests compare only story id, type and profile. Type 4 marks a
// personalised story, the one kind for which the profile index is compared.
std::string FavoriteRecord(int storyId, int type, int profile) {
    return "  <record>\n    <StoryTrackName>x</StoryTrackName>\n    <StoryId>" + std::to_string(storyId) +
           "</StoryId>\n    <StoryType>" + std::to_string(type) + "</StoryType>\n    <PersonalizedProfileIndex>" +
           std::to_string(profile) + "</PersonalizedProfileIndex>\n  </record>\n";
}

// The folder is made first, since opening the stream would not create it. The stream is a
// temporary, so the file is flushed and closed when the statement ends and can be read straight
// away.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// An absent or unparsable file gives an empty list, so a test that expects records fails on the
// comparison instead of crashing.
std::vector<FavoriteList> FavoritesOnDisk(const fs::path& data) {
    auto text = Files::readFile(data / "globalFavoriteList.xml");
    std::string error;
    auto records = text ? statexml::readFavorites(*text, error) : std::nullopt;
    return records.value_or(std::vector<FavoriteList>{});
}

std::vector<Profile> ProfilesOnDisk(const fs::path& data) {
    auto text = Files::readFile(data / "profilesList.xml");
    std::string error;
    auto profiles = text ? statexml::readProfiles(*text, error) : std::nullopt;
    return profiles.value_or(std::vector<Profile>{});
}

// Three children: Ana (the configured girl), Marko and Mia; an ordinary favourite and one
// personalised favourite each, rebuilt from the file as at a start.
struct ThreeChildren {
    FormRig rig;
    Profile ana, marko, mia;
    int girlsStory = -1, boysStory = -1;

    // The order matters: the favourites file is written before the favourites are rebuilt from it,
    // and the three profiles are in place before anything refers to positions 1 and 2.
    explicit ThreeChildren(int active) {
        DataManager& dm = *rig.dm;
        // All three start as copies of the configured child, so every word id is already filled
        // in. Mia then differs from Ana by name alone and stays a girl, which lets both own the
        // same girls' story.
        ana = marko = mia = dm.profiles[0];
        marko.genderType = 0;
        marko.nameIndex = kMarko;
        marko.jobIndex = 25;
        mia.nameIndex = kMia;
        dm.profiles = {ana, marko, mia};
        girlsStory = PersonalizedOfGender(dm, 1);
        boysStory = PersonalizedOfGender(dm, 0);
        // The girls' story appears twice, for profiles 0 and 2, so those two records differ only
        // in their owner. A deletion that matched on story id alone, or forgot to renumber, would
        // show up in the comparison.
        std::string records = FavoriteRecord(0, 0, 0) + FavoriteRecord(girlsStory, 4, 0) +
                              FavoriteRecord(boysStory, 4, 1) + FavoriteRecord(girlsStory, 4, 2);
        WriteFile(rig.dataDir() / "globalFavoriteList.xml",
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data-set>\n" + records + "</data-set>\n");
        // The words are released while the active index still points at the former child, then
        // loaded for the new one. Changing the index first would lose track of whose words were in
        // memory.
        rig.words->UnloadAudioData();
        dm.activeProfileIndex = active;
        rig.words->LoadAudioData();
        dm.SetDataToFavoriteStories();
        dm.SetActiveProfileIndexToPersonalizedStories();
        dm.OnChangeCurrentProfileResetGeneretedAudio();
    }
    // The nominative clip of the name stands for the whole set of a child's words.
    bool loaded(int nameId) { return rig.words->GetProfileNameObject(nameId)->nameNominativeAudioClip->loaded(); }
};

}  // namespace

// The two passes differ in how the active index relates to the deleted position 1. With 1 active,
// the active child itself goes; with 2 active, Mia survives and moves to 1, yet the active index
// must still end at 0 and not follow her.
TEST(ProfileFormDelete, DeletingMakesProfileZeroActiveInFullAndRewritesBothFiles) {
    // Marko deleted while he is the active child, and while Mia is.
    for (int active : {1, 2}) {
        SCOPED_TRACE("active " + std::to_string(active));
        ThreeChildren kids(active);
        FormRig& rig = kids.rig;
        ASSERT_TRUE(rig.ready());
        // Makes sure the active child's words really are in memory, or the check further down that
        // they were released would prove nothing.
        ASSERT_TRUE(kids.loaded(active == 1 ? kMarko : kMia));
        rig.openEdit(1);
        ASSERT_EQ(rig.tap("NewProfilePanel.deleteButton"), "");
        ASSERT_TRUE(rig.visible("NewProfilePanel.deleteProfilePanel"));
        EXPECT_EQ(rig.textAt("NewProfilePanel.deleteProfilePanel/Holder/Name"), "Marko");
        EXPECT_EQ(rig.textAt("NewProfilePanel.deleteProfilePanel/Holder/Description"),
                  "Jeste li sigurni da želite obrisati gore navedeni profil?");
        EXPECT_EQ(rig.element("NewProfilePanel.deleteProfilePanel/Holder/Button_DeleteProfile/Text")["color"],
                  Json::parse("[246, 129, 7, 225]"));
        // Empties the log, so that the line looked for after the tap can only come from that tap.
        rig.takeLog();
        ASSERT_EQ(rig.tap("NewProfilePanel.deleteProfilePanel/Holder/Button_DeleteProfile"), "");
        EXPECT_TRUE(FormRig::logHas(rig.takeLog(), "Delete profile"));
        EXPECT_FALSE(rig.shown());
        EXPECT_FALSE(rig.form->deleteProfilePanel->activeSelf());

        DataManager& dm = *rig.dm;
        EXPECT_EQ(dm.profiles, (std::vector<Profile>{kids.ana, kids.mia}));
        EXPECT_EQ(dm.activeProfileIndex, 0);
        EXPECT_EQ(rig.state("Platform.prefs.activeProfileIndex"), 0);
        EXPECT_EQ(dm.isEditProfile, false);

        // Marko's favourite is gone, Mia's now points at her new position 1.
        std::vector<std::tuple<int, int, int>> favorites;
        // The owner counts only for type 4. For an ordinary story it is replaced by 0, which is
        // also what its record in the file holds, so one expected list serves both memory and
        // disk.
        for (auto& s : dm.storyTracksFavoriteStories)
            favorites.emplace_back(s->id, s->storyType, s->storyType == 4 ? s->personalizedProfileIndex : 0);
        // Traced from the four records: story 0 and Ana's stay as they are, the boys' story of
        // profile 1 is dropped, and the girls' story of profile 2 becomes profile 1. The order of
        // the rest is kept.
        std::vector<std::tuple<int, int, int>> expected{{0, 0, 0}, {kids.girlsStory, 4, 0}, {kids.girlsStory, 4, 1}};
        EXPECT_EQ(favorites, expected);
        std::vector<std::tuple<int, int, int>> onDisk;
        for (const FavoriteList& f : FavoritesOnDisk(rig.dataDir())) onDisk.emplace_back(f.storyId, f.storyType, f.profileId);
        EXPECT_EQ(onDisk, expected);
        EXPECT_EQ(ProfilesOnDisk(rig.dataDir()), dm.profiles);

        // Profile 0 is the active child: its words, its stories, its titles.
        EXPECT_FALSE(kids.loaded(kMarko));
        if (active == 2) EXPECT_FALSE(kids.loaded(kMia));
        EXPECT_TRUE(kids.loaded(kids.ana.nameIndex));
        for (auto& story : dm.storyTracksPersonalizedStories) {
            EXPECT_EQ(story->personalizedProfileIndex, 0);
            if (story->storyNameTemp.find("placeholder") == std::string::npos) continue;
            // Ana is a girl, so her name fills the girls' titles and the boys' titles fall back to
            // dots.
            EXPECT_NE(story->storyName.find(story->personalizedGenderType == 1 ? "Ana" : "..."), std::string::npos)
                << story->storyName;
        }
        // The last favourite is Mia's. Its title keeps her name although Ana is now active,
        // because a favourite is titled for its own profile and not for the active one.
        EXPECT_NE(dm.storyTracksFavoriteStories.back()->storyName.find("Mia"), std::string::npos);
    }
}

// The panel still opens for a single profile, but with another text and a disabled button. The
// handler is then called directly to show that it refuses as well.
TEST(ProfileFormDelete, TheLastProfileCannotBeDeleted) {
    FormRig rig;
    ASSERT_TRUE(rig.ready());
    const auto before = rig.dm->profiles;
    rig.openEdit(0);
    ASSERT_EQ(rig.tap("NewProfilePanel.deleteButton"), "");
    const std::string button = "NewProfilePanel.deleteProfilePanel/Holder/Button_DeleteProfile";
    EXPECT_EQ(rig.textAt("NewProfilePanel.deleteProfilePanel/Holder/Name"), "Ana");
    EXPECT_EQ(rig.textAt("NewProfilePanel.deleteProfilePanel/Holder/Description"),
              "Nažalost, zadnji postojeći profil ne možete izbrisati, ali ga možete izmijeniti.");
    EXPECT_FALSE(rig.interactable(button));
    EXPECT_EQ(rig.element(button + "/Text")["color"], Json::parse("[246, 129, 7, 112]"));
    EXPECT_NE(rig.tap(button), "");

    rig.takeLog();
    EXPECT_EQ(rig.app.run("call NewProfilePanel.OnClickDeleteProfile"), "");
    // The log line shows only that the handler ran; it is written even when nothing is deleted.
    // The unchanged list and the missing file are what prove the refusal.
    EXPECT_TRUE(FormRig::logHas(rig.takeLog(), "Delete profile"));
    EXPECT_EQ(rig.dm->profiles, before);
    EXPECT_FALSE(rig.visible("NewProfilePanel.deleteProfilePanel"));
    EXPECT_TRUE(rig.shown());
    EXPECT_FALSE(fs::exists(rig.dataDir() / "profilesList.xml"));
}

TEST(ProfileFormDelete, NothingCanBeDeletedWhileCreating) {
    ThreeChildren kids(0);
    FormRig& rig = kids.rig;
    ASSERT_TRUE(rig.ready());
    // Cleared so that finding no file at the end shows that nothing was saved during this test.
    // Removing a file that does not exist is not an error here.
    fs::remove(rig.dataDir() / "profilesList.xml");
    // An index left over from editing is the trap: a handler that looked at it without checking
    // the mode would delete Marko while a new child is being made.
    rig.dm->editProfileIndex = 1;  // stale from an earlier edit: Marko
    rig.openCreate();
    ASSERT_EQ(rig.tap("NewProfilePanel.chooseGenderPanel/Holder/BoyButton"), "");
    EXPECT_FALSE(rig.interactable("NewProfilePanel.deleteButton"));
    EXPECT_EQ(rig.element("NewProfilePanel.deleteButton")["color"][3], 122);
    EXPECT_NE(rig.tap("NewProfilePanel.deleteButton"), "");
    EXPECT_EQ(rig.app.run("call NewProfilePanel.OnClickOpenDeleteProfilePanel"), "");
    EXPECT_FALSE(rig.visible("NewProfilePanel.deleteProfilePanel"));
    EXPECT_EQ(rig.app.run("call NewProfilePanel.OnClickDeleteProfile"), "");
    // Three children plus the blank one added at index 3, which is also the active index while it
    // is being filled in.
    EXPECT_EQ(rig.dm->profiles.size(), 4u);
    EXPECT_EQ(rig.dm->profiles[1], kids.marko);
    EXPECT_EQ(rig.dm->activeProfileIndex, 3);
    EXPECT_FALSE(fs::exists(rig.dataDir() / "profilesList.xml"));
    EXPECT_EQ(FavoritesOnDisk(rig.dataDir()).size(), 4u);
}

TEST(ProfileFormDelete, ADeleteBeforeTheFavouritesWereReadKeepsTheOtherChildrensFavourites) {
    fs::path data = test::freshTempDir("form-early-delete");
    // Written with the app's own writer, so the rig starts from a file in the format it reads
    // itself. Mia is profile 0 and stays; Marko is profile 1 and gets deleted.
    WriteFile(data / "profilesList.xml", [] {
        std::vector<Profile> two(2);
        two[0].genderType = 1;
        two[0].nameIndex = kMia;
        two[1].nameIndex = kMarko;
        return statexml::writeProfiles(two);
    }());
    WriteFile(data / "globalFavoriteList.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data-set>\n" +
                                                   FavoriteRecord(3, 0, 0) + FavoriteRecord(1, 4, 0) +
                                                   FavoriteRecord(2, 4, 1) + "</data-set>\n");
    {
        FormRig rig(data, false);
        ASSERT_TRUE(rig.ready());
        // The case depends on this: the favourites are on disk but not yet in memory. Saving the
        // list in memory at this point would wipe the file.
        ASSERT_FALSE(rig.dm->favoritesLoaded());
        rig.openEdit(1);
        ASSERT_EQ(rig.tap("NewProfilePanel.deleteButton"), "");
        ASSERT_EQ(rig.tap("NewProfilePanel.deleteProfilePanel/Holder/Button_DeleteProfile"), "");
        std::vector<std::tuple<int, int, int>> onDisk;
        for (const FavoriteList& f : FavoritesOnDisk(data)) onDisk.emplace_back(f.storyId, f.storyType, f.profileId);
        // Of the three records only the one owned by profile 1 goes. The ordinary favourite and
        // Mia's keep their order and their owner 0.
        EXPECT_EQ(onDisk, (std::vector<std::tuple<int, int, int>>{{3, 0, 0}, {1, 4, 0}}));
        EXPECT_EQ(ProfilesOnDisk(data).size(), 1u);
    }
    // The folder goes only after the block has ended and the rig using it has been destroyed.
    fs::remove_all(data);
}
