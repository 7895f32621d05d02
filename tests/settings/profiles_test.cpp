// The profiles tab through the real screen: the rows, making a child active, and the way into
// the profile form.
#include "engine/ui/canvas_layout.h"
#include "engine/ui/pointer_dispatcher.h"
#include "settings_rig.h"

using namespace bk;
using test::SettingsScreen;

namespace {

const Json kGirls = {255, 106, 181, 255};
const Json kBoys = {39, 139, 255, 255};
const Json kWhite = {255, 255, 255, 255};
const Json kBrown = {79, 63, 48, 255};
const Json kOrange = {246, 129, 7, 255};

// Builds a path below ProfilePanel: row(1, "Text") gives childrenObjectsInSv[1]/Text, and an empty
// `below` names the row itself. The rig's tap and element add the "ProfilePanel." prefix and the
// quotes.
std::string row(int i, const std::string& below = "") {
    return "childrenObjectsInSv[" + std::to_string(i) + "]" + (below.empty() ? "" : "/" + below);
}

// The configured girl (profile 0) and a boy beside her, with a personalised favourite each.
void TwoChildren(SettingsScreen& s) {
    // A copy of profile 0 with two fields changed, so the children differ in gender and name
    // alone; at() throws if the data holds no profile.
    Profile boy = s.data->profiles.at(0);
    boy.genderType = 0;
    boy.nameIndex = s.nameId("Marko");
    s.data->profiles.push_back(boy);
    auto rec = [](int story, int profile) {
        return "<record><StoryId>" + std::to_string(story) + "</StoryId><StoryType>4</StoryType>"
               "<PersonalizedProfileIndex>" + std::to_string(profile) + "</PersonalizedProfileIndex></record>";
    };
    // The rig calls this before its five-second wait, so the file is on disk by then. Story 0
    // belongs to the girl and story 3 to the boy, which is how the favourites checks below tell
    // whose list is in use.
    s.writeData("globalFavoriteList.xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data-set>\n" + rec(0, 0) + rec(3, 1) + "</data-set>\n");
}

// Checks the row's frame, text and edit button together. `activeColour` matters for the active row
// alone; an inactive row is expected white whatever is passed. `what` names the row, since
// failures are reported at these shared lines.
void ExpectRowLook(SettingsScreen& s, int i, bool active, const Json& activeColour) {
    std::string what = "row " + std::to_string(i);
    Json r = s.element(row(i));
    EXPECT_EQ(r["picture"], active ? "Sprites/rectangle_full_without_shadows" : "Sprites/rectangle_only_borders") << what;
    EXPECT_EQ(r["color"], active ? activeColour : kWhite) << what;
    EXPECT_EQ(s.element(row(i, "Text"))["color"], active ? kWhite : kBrown) << what;
    EXPECT_EQ(s.element(row(i, "Button_Edit"))["color"], active ? kWhite : kOrange) << what;
    EXPECT_TRUE(s.element(row(i, "Button_Edit"))["visible"]) << what;
}

}  // namespace

TEST(SettingsProfiles, OneRowPerChildNamedAndColouredForTheActiveGirlOrBoy) {
    SettingsScreen s(TwoChildren);
    ASSERT_EQ(s.tap("tabNamingButton"), "");
    ASSERT_EQ(s.panel->childrenObjectsInSv.size(), 2u);
    EXPECT_EQ(s.panel->allObjectsInSv, s.panel->childrenObjectsInSv);
    EXPECT_EQ(s.element(row(0, "Text"))["text"], "Ana");
    EXPECT_EQ(s.element(row(1, "Text"))["text"], "Marko");
    EXPECT_TRUE(s.element("addNewEntityButton")["visible"]);
    ExpectRowLook(s, 0, true, kGirls);
    ExpectRowLook(s, 1, false, kGirls);

    // The index is set straight in the data, with no tap, so the call below is what has to
    // recolour the rows.
    s.data->activeProfileIndex = 1;
    ASSERT_EQ(s.run("call ProfilePanel.InitializeEntityList"), "");
    ExpectRowLook(s, 0, false, kBoys);
    ExpectRowLook(s, 1, true, kBoys);

    // Asked twice (the tab and the form both build it): still one row per child.
    ASSERT_EQ(s.run("call ProfilePanel.InstantiateEntityList"), "");
    // Counts the elements really under the scroll content; rows left behind by a rebuild would
    // show here even if the vector had dropped them.
    EXPECT_EQ(s.panel->svContentObject->childCount(), 2u);
}

TEST(SettingsProfiles, TappingTheSecondChildMakesItActiveWithItsFavouritesWordsAndTitles) {
    SettingsScreen s(TwoChildren);
    ASSERT_EQ(s.tap("tabNamingButton"), "");
    Name* ana = s.words->GetProfileNameObject(s.data->profiles[0].nameIndex);
    Name* marko = s.words->GetProfileNameObject(s.data->profiles[1].nameIndex);
    ASSERT_TRUE(ana && marko);
    // Loaded before the tap, so that the later check for "not loaded" proves a release and not a
    // clip that had never been loaded.
    ASSERT_TRUE(ana->nameNominativeAudioClip->loaded());
    ASSERT_TRUE(s.data->CheckIfExistFavoritePersInsideFavoriteList(0));

    ASSERT_EQ(s.tap(row(1)), "");
    EXPECT_EQ(s.panel->buttonIndexOnCLick, 1);
    EXPECT_EQ(s.data->activeProfileIndex, 1);
    // The default -1 is no valid index, so a missing preference can't pass for a stored one; this
    // matters most at the end, where 0 is expected.
    EXPECT_EQ(s.prefs().value("activeProfileIndex", -1), 1);
    EXPECT_TRUE(marko->nameNominativeAudioClip->loaded());
    EXPECT_FALSE(ana->nameNominativeAudioClip->loaded()) << "the girl's words are released";
    EXPECT_TRUE(s.data->CheckIfExistFavoritePersInsideFavoriteList(3)) << "the boy's favourite";
    EXPECT_FALSE(s.data->CheckIfExistFavoritePersInsideFavoriteList(0)) << "the girl's favourite is hers";
    int boysStories = 0;
    for (const StoryTrackPtr& story : s.data->storyTracksPersonalizedStories) {
        EXPECT_EQ(story->personalizedProfileIndex, 1) << story->storyName;
        EXPECT_FALSE(story->isPersonalizedAudioTrackGenerated) << story->storyName;
        // Titles are checked just for stories with gender 0 whose storyNameTemp holds
        // "placeholder". The skip comes after the two checks above, so those still cover the whole
        // list.
        if (story->personalizedGenderType != 0 || story->storyNameTemp.find("placeholder") == std::string::npos) continue;
        ++boysStories;
        EXPECT_NE(story->storyName.find("Marko"), std::string::npos) << story->storyName;
    }
    EXPECT_GT(boysStories, 0);
    ExpectRowLook(s, 0, false, kBoys);
    ExpectRowLook(s, 1, true, kBoys);

    // Tapping the active row again runs the same steps and changes nothing.
    ASSERT_EQ(s.tap(row(1)), "");
    EXPECT_EQ(s.data->activeProfileIndex, 1);
    EXPECT_TRUE(marko->nameNominativeAudioClip->loaded());
    ASSERT_EQ(s.tap(row(0)), "");
    EXPECT_EQ(s.prefs().value("activeProfileIndex", -1), 0);
    ExpectRowLook(s, 0, true, kGirls);
}

TEST(SettingsProfiles, TheEditButtonOpensTheFormForThatChildAndTakesTheRowsAway) {
    SettingsScreen s(TwoChildren);
    ASSERT_EQ(s.tap("tabNamingButton"), "");
    ASSERT_EQ(s.tap(row(1, "Button_Edit")), "");
    EXPECT_EQ(s.panel->buttonIndexOnCLick, 1);
    EXPECT_TRUE(s.data->isEditProfile);
    EXPECT_EQ(s.data->editProfileIndex, 1);
    EXPECT_EQ(s.data->activeProfileIndex, 0) << "editing does not change the active child";
    EXPECT_TRUE(s.panel->childrenObjectsInSv.empty());
    EXPECT_TRUE(s.panel->allObjectsInSv.empty());
    EXPECT_EQ(s.panel->svContentObject->childCount(), 0u);
    EXPECT_TRUE(s.app.query("element ProfilePanel.newProfilePanel")["visible"]);
}

TEST(SettingsProfiles, AddingStartsABlankProfileThatIsActiveWhileTheFormFillsIt) {
    SettingsScreen s(TwoChildren);
    ASSERT_EQ(s.tap("tabNamingButton"), "");
    ASSERT_EQ(s.tap("addNewEntityButton"), "");
    ASSERT_EQ(s.data->profiles.size(), 3u);
    EXPECT_EQ(s.data->profiles[2], Profile{}) << "all fifteen fields 0";
    // The new profile lands after the two children, at index 2, and that becomes the active index;
    // 0, the index active before the tap, is expected in temporaryProfileIndex.
    EXPECT_EQ(s.data->temporaryProfileIndex, 0);
    EXPECT_EQ(s.data->activeProfileIndex, 2);
    EXPECT_FALSE(s.data->isEditProfile);
    EXPECT_TRUE(s.panel->childrenObjectsInSv.empty());
    EXPECT_TRUE(s.app.query("element ProfilePanel.newProfilePanel")["visible"]);
    // The form's way back: it rebuilds the list when it closes.
    s.run("call ProfilePanel.InstantiateEntityList");
    EXPECT_EQ(s.panel->childrenObjectsInSv.size(), 3u);
}

TEST(SettingsProfiles, RowsGoWithTheOptionsTabAndWithTheScreenButNotWithBack) {
    SettingsScreen s(TwoChildren);
    ASSERT_EQ(s.tap("tabNamingButton"), "");
    ASSERT_EQ(s.panel->childrenObjectsInSv.size(), 2u);
    ASSERT_EQ(s.tap("tabOptionsButton"), "");
    EXPECT_TRUE(s.panel->childrenObjectsInSv.empty());
    EXPECT_EQ(s.panel->svContentObject->childCount(), 0u);

    // The rows went with the options tab, so they have to be built again before the variant that
    // keeps them can be tried.
    ASSERT_EQ(s.tap("tabNamingButton"), "");
    ASSERT_EQ(s.run("call ProfilePanel.OnClickTabOptionsWithoutRemovingProfileListPanel"), "");
    EXPECT_EQ(s.panel->childrenObjectsInSv.size(), 2u);
    s.panel->element().setActive(false);
    EXPECT_TRUE(s.panel->childrenObjectsInSv.empty()) << "hiding the screen removes them";
    EXPECT_EQ(s.panel->svContentObject->childCount(), 0u);
}

TEST(SettingsProfiles, AProfileRowPositionOutsideTheListIsLoggedAndChangesNothing) {
    SettingsScreen s(TwoChildren);
    for (const char* op : {"OnClickSetActiveProfileIndex", "OnClickOpenEditProfilePanel"}) {
        // Both handlers work on the index that ReturnButtonIndex stored, so it is called first;
        // with two profiles, 5 is outside the list.
        ASSERT_EQ(s.run("call ProfilePanel.ReturnButtonIndex 5"), "");
        ASSERT_EQ(s.run(std::string("call ProfilePanel.") + op), "");
        // logLinesWith takes the lines out of the log, so the second handler starts counting from
        // zero and 1 is right for both.
        EXPECT_EQ(test::logLinesWith("at position 5"), 1) << op;
        EXPECT_EQ(s.data->activeProfileIndex, 0) << op;
        EXPECT_FALSE(s.data->isEditProfile) << op;
    }
}

// A finger on the laid-out screen (the window's pointer) works the rows as the driver's tap does.
TEST(SettingsProfiles, AFingerOnARowOrItsEditButtonDoesWhatATapDoes) {
    SettingsScreen s(TwoChildren);
    ASSERT_EQ(s.tap("tabNamingButton"), "");
    ui::PointerDispatcher finger;
    // The layout is computed anew for each press because a press can change the rows. Both pointer
    // events fall on the centre of the target: a box at x 40, 100 wide, is hit at 90. A failed
    // ASSERT_NE leaves the lambda alone, not the test.
    auto press = [&](Element* target) {
        ui::CanvasLayout layout;
        layout.compute(*s.app.app->engine().scene(), 540, 960);
        const ui::LayoutNode* node = layout.nodeOf(target);
        ASSERT_NE(node, nullptr);
        float x = node->box.x + node->box.w / 2, y = node->box.y + node->box.h / 2;
        finger.pointerDown(layout, x, y);
        finger.pointerUp(layout, x, y);
    };
    // The finger lands on the row's Text child, not on the row, so the press has to find its way
    // up to the row's action.
    press(s.panel->childrenObjectsInSv.at(1)->get("Text"));
    EXPECT_EQ(s.data->activeProfileIndex, 1);
    EXPECT_FALSE(s.data->isEditProfile);
    press(s.panel->childrenObjectsInSv.at(0)->get("Button_Edit"));
    EXPECT_TRUE(s.data->isEditProfile);
    EXPECT_EQ(s.data->editProfileIndex, 0);
    EXPECT_EQ(s.data->activeProfileIndex, 1) << "the edit button does not make the row active";
}
