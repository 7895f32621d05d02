// Creating a profile through the form: the gender first, then every required word, confirm
// disabled until the profile is complete; the new child is the active one afterwards.

#include <pugixml.hpp>

#include "form_rig.h"
#include "storage/StateXml.h"

using namespace bk;
using bk::test::FormRig;

namespace {

// Drives the create form through taps and driver calls, then compares three views of the result:
// the widgets, the data in memory and the files and prefs on disk. Opening the form adds a blank
// profile at the end of the list, and choices go straight into it, so cancelling has to take it
// out again while confirming writes it to disk. Kinds 0 to 13 number the form's rows, and the
// three kinds listed here are the ones a girl may leave unchosen. A driver command returns an
// empty string when it worked and a message when it was refused.
const int kGirlsOptional[] = {3, 4, 5};  // sport, toy, food

// A missing file and one that cannot be parsed both come back as an empty list, and the parse
// error is dropped. Callers therefore check the size before indexing, and a size mismatch covers
// either failure.
std::vector<Profile> profilesOnDisk(FormRig& rig) {
    auto text = Files::readFile(rig.dataDir() / "profilesList.xml");
    std::string error;
    auto profiles = text ? statexml::readProfiles(*text, error) : std::nullopt;
    return profiles.value_or(std::vector<Profile>{});
}

}  // namespace

// Walks the whole path for a boy, for whom all fourteen kinds are required. Profile 0 is the
// configured child, so the new one is expected at index 1 throughout.
TEST(ProfileFormCreate, ABoyChoosesAllFourteenAndBecomesTheActiveChild) {
    FormRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openCreate();
    EXPECT_TRUE(rig.visible("NewProfilePanel.chooseGenderPanel"));
    EXPECT_FALSE(rig.visible("NewProfilePanel.profileForm"));
    EXPECT_FALSE(rig.visible("NewProfilePanel.genderBox"));

    ASSERT_EQ(rig.tap("NewProfilePanel.chooseGenderPanel/Holder/BoyButton"), "");
    EXPECT_TRUE(rig.visible("NewProfilePanel.genderBox"));
    EXPECT_FALSE(rig.visible("NewProfilePanel.chooseGenderPanel"));
    EXPECT_EQ(rig.state("NewProfilePanel.genderType"), 0);
    // The gender is already in the stored profile at index 1 here, long before confirm, because
    // the form edits the list entry itself and not a separate draft.
    EXPECT_EQ(rig.state("DataManager.profiles.1.genderType"), 0);
    EXPECT_EQ(rig.textAt("NewProfilePanel.genderBox/Text"), "DEČKO");
    EXPECT_EQ(rig.element("NewProfilePanel.genderBox")["color"], Json::parse("[39, 139, 255, 255]"));
    EXPECT_EQ(rig.textAt(rig.row(8, "Text")), "Ime najboljeg prijatelja");
    EXPECT_EQ(rig.textAt(rig.row(9, "Text")), "2. najbolji prijatelj");
    // The blank profile's ids are all 0, and 0 is also a real entry's id, so the rows must show
    // empty text until a choice is made and not the word with id 0.
    for (int k = 0; k < 14; ++k) {
        EXPECT_TRUE(rig.visible(rig.row(k, ""))) << k;
        EXPECT_EQ(rig.textAt(rig.row(k, "Button/Text")), "") << k;
    }

    // A blank profile points at id 0 everywhere: the entry with id 0 carries the mark.
    ASSERT_EQ(rig.openList(1), "");
    // A row's position need not equal its entry's id, so the position is searched for. Row i of
    // the open list is taken to show hair[i]; -1 means that no entry has id 0, and the assert
    // below then stops the test.
    int zero = -1;
    for (std::size_t i = 0; i < rig.form->childrenObjectsInSv.size(); ++i)
        if (rig.words->hair[i].id == 0) zero = static_cast<int>(i);
    ASSERT_GE(zero, 0);
    EXPECT_TRUE(rig.visible(rig.listRow(zero) + "/CheckIcon"));
    ASSERT_EQ(rig.tap("NewProfilePanel.entityListPanel/Header/Column/CloseButton"), "");
    EXPECT_FALSE(rig.visible("NewProfilePanel.entityListPanel"));
    // Closing must also empty the row list, not just hide the panel, so that the next kind's list
    // does not start with these rows.
    EXPECT_TRUE(rig.form->childrenObjectsInSv.empty());

    std::vector<std::string> chosen(14);
    for (int k = 0; k < 14; ++k) {
        EXPECT_FALSE(rig.interactable("NewProfilePanel.confirmButton")) << "before kind " << k;
        // The button is tapped as well as inspected: a non-empty reply shows that the tap was
        // refused, so an incomplete profile cannot be confirmed at any of the fourteen steps.
        EXPECT_NE(rig.tap("NewProfilePanel.confirmButton"), "");
        // Names other than the first child's, whose words must be released.
        const char* pick = k == 0 ? "Ivan" : k == 6 ? "Petra" : k == 10 ? "Mia" : "";
        // An empty pick leaves the choice to the rig, which returns the text it chose. That text
        // is kept to compare with the row now and with the saved ids after the loop.
        chosen[k] = rig.choose(k, pick);
        EXPECT_EQ(rig.textAt(rig.row(k, "Button/Text")), chosen[k]);
        EXPECT_FALSE(rig.visible("NewProfilePanel.entityListPanel"));
    }
    for (const char* flag : {"button0_name_isChanged", "button3_favoriteSport_isChanged",
                             "button10_loveInterestName_isChanged", "button13_eyeColor_isChanged"})
        EXPECT_EQ(rig.state(std::string("NewProfilePanel.") + flag), true) << flag;
    ASSERT_TRUE(rig.interactable("NewProfilePanel.confirmButton"));
    // Copied before confirm, so that the later comparison with the file shows that confirming
    // saved exactly what was chosen. A reference would follow any change that confirm made to the
    // profile.
    const Profile made = rig.dm->profiles[1];
    EXPECT_EQ(rig.words->GetProfileNameObject(made.nameIndex)->name, "Ivan");
    EXPECT_EQ(rig.words->GetHairObject(made.hairIndex)->description, chosen[1]);
    EXPECT_EQ(rig.words->GetEyeColorObject(made.eyeColorIndex)->description, chosen[13]);

    // Also a copy, used to show that the older child reaches the file unchanged and to look up the
    // name whose clip must be unloaded at the end.
    const Profile first = rig.dm->profiles[0];
    ASSERT_EQ(rig.tap("NewProfilePanel.confirmButton"), "");
    EXPECT_FALSE(rig.shown());
    EXPECT_EQ(rig.state("DataManager.activeProfileIndex"), 1);
    EXPECT_EQ(rig.state("Platform.prefs.activeProfileIndex"), 1);
    EXPECT_EQ(rig.state("DataManager.isEditProfile"), false);
    auto disk = profilesOnDisk(rig);
    ASSERT_EQ(disk.size(), 2u);
    EXPECT_EQ(disk[0], first);
    EXPECT_EQ(disk[1], made);

    // The personalised stories are the new boy's: his name in the boys' titles, his words
    // in memory, the first child's released.
    int boysTitled = 0;
    // Each personalised story must move to profile 1 and lose its generated-audio mark, since
    // audio made for the former child no longer fits. Only titles whose template holds the
    // placeholder carry a name, so only those are searched for Ivan.
    for (auto& story : rig.dm->storyTracksPersonalizedStories) {
        EXPECT_EQ(story->personalizedProfileIndex, 1);
        EXPECT_FALSE(story->isPersonalizedAudioTrackGenerated);
        if (story->personalizedGenderType == 0 && story->storyNameTemp.find("placeholder") != std::string::npos) {
            EXPECT_NE(story->storyName.find("Ivan"), std::string::npos) << story->storyName;
            ++boysTitled;
        }
        if (story->personalizedGenderType == 1) EXPECT_EQ(story->storyName.find("Ana"), std::string::npos);
    }
    // Without this count the title check above would pass even if no boys' story with a
    // placeholder existed.
    EXPECT_GT(boysTitled, 0);
    EXPECT_TRUE(rig.words->GetProfileNameObject(made.nameIndex)->nameNominativeAudioClip->loaded());
    // This holds only because the new boy's name differs from the first child's; a shared name
    // would keep the same clip in use.
    EXPECT_FALSE(rig.words->GetProfileNameObject(first.nameIndex)->nameNominativeAudioClip->loaded());
}

// Two different rules meet here: rows 3 and 4 are hidden for a girl, while row 5 is shown but may
// stay empty. Confirm must therefore open after the other eleven kinds.
TEST(ProfileFormCreate, AGirlHasNoSportOrToyRowAndNeedNotChooseAFood) {
    FormRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openCreate();
    ASSERT_EQ(rig.tap("NewProfilePanel.chooseGenderPanel/Holder/GirlButton"), "");
    EXPECT_EQ(rig.state("NewProfilePanel.genderType"), 1);
    EXPECT_EQ(rig.state("DataManager.profiles.1.genderType"), 1);
    EXPECT_EQ(rig.textAt("NewProfilePanel.genderBox/Text"), "CURA");
    EXPECT_EQ(rig.element("NewProfilePanel.genderBox")["color"], Json::parse("[255, 106, 181, 255]"));
    EXPECT_EQ(rig.textAt(rig.row(8, "Text")), "Ime najbolje prijateljice");
    EXPECT_EQ(rig.textAt(rig.row(9, "Text")), "2. najbolja prijateljica");
    EXPECT_FALSE(rig.visible(rig.row(3, "")));
    EXPECT_FALSE(rig.visible(rig.row(4, "")));
    EXPECT_TRUE(rig.visible(rig.row(5, "")));
    EXPECT_NE(rig.openList(3), "");  // a hidden row cannot be tapped

    for (int k = 0; k < 14; ++k) {
        // Skipping the optional kinds leaves 0 to 2 and 6 to 13. Confirm is checked before each of
        // them, so it must stay disabled until kind 13, the last, has been chosen.
        if (std::find(std::begin(kGirlsOptional), std::end(kGirlsOptional), k) != std::end(kGirlsOptional)) continue;
        EXPECT_FALSE(rig.interactable("NewProfilePanel.confirmButton")) << "before kind " << k;
        rig.choose(k, k == 0 ? "Mia" : "");
    }
    ASSERT_TRUE(rig.interactable("NewProfilePanel.confirmButton"));
    ASSERT_EQ(rig.tap("NewProfilePanel.confirmButton"), "");
    const Profile& girl = rig.dm->profiles.at(1);
    EXPECT_EQ(girl.genderType, 1);
    // The skipped kinds keep the blank profile's 0. It is saved like any other id, so a girl's 0
    // here means no choice was made.
    EXPECT_EQ(girl.sportIndex, 0);
    EXPECT_EQ(girl.toyIndex, 0);
    EXPECT_EQ(girl.foodIndex, 0);
    EXPECT_EQ(rig.words->GetProfileNameObject(girl.nameIndex)->name, "Mia");
    EXPECT_EQ(rig.state("Platform.prefs.activeProfileIndex"), 1);
    EXPECT_EQ(profilesOnDisk(rig).size(), 2u);
    for (auto& story : rig.dm->storyTracksPersonalizedStories) {
        if (story->storyNameTemp.find("placeholder") == std::string::npos) continue;
        // The active child is a girl, so her name fills the girls' titles, while the boys' titles
        // show dots in place of a name.
        const char* expected = story->personalizedGenderType == 1 ? "Mia" : "...";
        EXPECT_NE(story->storyName.find(expected), std::string::npos) << story->storyName;
    }
}

TEST(ProfileFormCreate, CancellingRemovesTheNewProfileAndRestoresTheActiveOne) {
    FormRig rig;
    ASSERT_TRUE(rig.ready());
    // Cancelled from the form after some choices, and from the gender panel before any.
    for (bool fromGenderPanel : {false, true}) {
        SCOPED_TRACE(fromGenderPanel ? "gender panel closed" : "form cancelled");
        // Taken anew on each pass of the same rig, so the second pass also shows that the first
        // cancel left nothing behind that upsets another creation.
        const auto before = rig.dm->profiles;
        rig.openCreate();
        if (fromGenderPanel) {
            ASSERT_EQ(rig.tap("NewProfilePanel.chooseGenderPanel/Holder/CloseButton"), "");
        } else {
            ASSERT_EQ(rig.tap("NewProfilePanel.chooseGenderPanel/Holder/BoyButton"), "");
            rig.choose(0, "Luka");
            rig.choose(1);
            ASSERT_EQ(rig.tap("NewProfilePanel/Header/Column/BackButton"), "");
        }
        EXPECT_FALSE(rig.shown());
        EXPECT_FALSE(rig.visible("NewProfilePanel.chooseGenderPanel"));
        EXPECT_EQ(rig.dm->profiles, before);
        EXPECT_EQ(rig.state("DataManager.activeProfileIndex"), 0);
        // The rig starts without this file, so its absence shows that neither adding the blank
        // profile nor cancelling saved anything. The prefs check below does the same for the
        // active index.
        EXPECT_FALSE(std::filesystem::exists(rig.dataDir() / "profilesList.xml"));
        EXPECT_FALSE(rig.state("Platform.prefs").contains("activeProfileIndex"));
    }
}

// The disabled button is only the first barrier. The handler has to check completeness itself,
// because the driver can call it without going through the button.
TEST(ProfileFormCreate, ConfirmWaitsForEveryRequiredChoiceEvenWhenCalledDirectly) {
    FormRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openCreate();
    ASSERT_EQ(rig.tap("NewProfilePanel.chooseGenderPanel/Holder/GirlButton"), "");
    // Stops at kind 12, so ten required kinds are chosen and only kind 13 is missing: the closest
    // a girl's profile gets to complete without being so.
    for (int k = 0; k < 13; ++k)
        if (k != 3 && k != 4 && k != 5) rig.choose(k);
    EXPECT_FALSE(rig.interactable("NewProfilePanel.confirmButton"));
    // The empty reply means only that the call ran. The refusal shows in the form staying open and
    // in no file being written.
    EXPECT_EQ(rig.app.run("call NewProfilePanel.OnClickCreateProfileAudioData"), "");
    EXPECT_TRUE(rig.shown());
    EXPECT_FALSE(std::filesystem::exists(rig.dataDir() / "profilesList.xml"));
    rig.choose(13);
    EXPECT_TRUE(rig.interactable("NewProfilePanel.confirmButton"));
}
