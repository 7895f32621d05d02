// Editing a profile: the form filled from the profile, changes written at once, cancel
// restoring every field, confirm saving and re-titling.

#include "engine/ui/canvas_layout.h"
#include "engine/ui/pointer_dispatcher.h"
#include "form_rig.h"
#include "storage/StateXml.h"

using namespace bk;
using bk::test::FormRig;

namespace {

// Returns the id, not the list position, of the first name that matches exactly, because a
// profile's name fields store ids. Gives -1 when the word list has no such name.
int NameId(FormRig& rig, const std::string& text) {
    for (const Name& n : rig.words->names)
        if (n.name == text) return n.id;
    return -1;
}

}  // namespace

// Opens the profile of Ana for editing and compares each filled row with the word data that the
// profile's stored ids point to, so only the child's name, the gender and the titles are fixed
// texts here.
TEST(ProfileFormEdit, TheFormShowsTheProfileWithTheGenderOfItsChildsName) {
    FormRig rig;
    ASSERT_TRUE(rig.ready());
    // A stored gender that disagrees with the name: the name wins.
    rig.dm->profiles[0].genderType = 0;
    // The form is moved to the first place among its siblings so that the check after opening
    // proves it was raised; a form that already stood last would pass without moving.
    Element& form = rig.form->element();
    form.setSiblingIndex(0);
    rig.openEdit(0);
    EXPECT_EQ(form.siblingIndex(), static_cast<int>(form.parent()->childCount()) - 1) << "drawn over the other screens";
    EXPECT_FALSE(rig.visible("NewProfilePanel.chooseGenderPanel"));
    EXPECT_TRUE(rig.visible("NewProfilePanel.profileForm"));
    // 1 is a girl. The stored value was set to 0 above, so a 1 here can only come from the name
    // Ana.
    EXPECT_EQ(rig.state("NewProfilePanel.genderType"), 1);
    EXPECT_EQ(rig.state("NewProfilePanel.currentProfileIndex"), 0);
    EXPECT_EQ(rig.textAt("NewProfilePanel.genderBox/Text"), "CURA");
    // An empty second argument addresses the whole row instead of its button. Rows 3 and 4 are not
    // offered to a girl, which is why the next test needs a boy to reach all fourteen.
    EXPECT_FALSE(rig.visible(rig.row(3, "")));
    EXPECT_FALSE(rig.visible(rig.row(4, "")));
    EXPECT_EQ(rig.textAt(rig.row(8, "Text")), "Ime najbolje prijateljice");

    const Profile& p = rig.dm->profiles[0];
    EXPECT_EQ(rig.textAt(rig.row(0, "Button/Text")), "Ana");
    // Name rows show the entry's name, the other kinds its description, so the lookups differ by
    // row.
    EXPECT_EQ(rig.textAt(rig.row(1, "Button/Text")), rig.words->GetHairObject(p.hairIndex)->description);
    EXPECT_EQ(rig.textAt(rig.row(6, "Button/Text")), rig.words->GetProfileNameObject(p.momIndex)->name);
    EXPECT_EQ(rig.textAt(rig.row(12, "Button/Text")), rig.words->GetJobNameObject(p.jobIndex)->description);
    EXPECT_EQ(rig.textAt(rig.row(13, "Button/Text")), rig.words->GetEyeColorObject(p.eyeColorIndex)->description);
    // A row that holds a value hides its hint.
    EXPECT_FALSE(rig.visible(rig.row(0, "Button/Hint")));

    EXPECT_TRUE(rig.interactable("NewProfilePanel.confirmButton"));
    EXPECT_TRUE(rig.interactable("NewProfilePanel.deleteButton"));
    EXPECT_EQ(rig.element("NewProfilePanel.deleteButton")["color"][3], 225);
    EXPECT_EQ(rig.element("NewProfilePanel.deleteButton/Text")["color"], Json::parse("[246, 129, 7, 225]"));

    // The list of the chosen kind marks the profile's entry.
    ASSERT_EQ(rig.openList(6), "");
    // positionOf gives the row's place in the open list, which need not equal the id in momIndex.
    // The check after it stops the test before -1 is used as a row number.
    int mom = rig.positionOf(rig.words->GetProfileNameObject(p.momIndex)->name);
    ASSERT_GE(mom, 0);
    EXPECT_TRUE(rig.visible(rig.listRow(mom) + "/CheckIcon"));
    // Counts every check mark in the list, the mother's own and those on hidden rows included, so
    // 1 means that no other entry is marked.
    int others = 0;
    for (Element* r : rig.form->childrenObjectsInSv) others += r->find("CheckIcon")->activeSelf() ? 1 : 0;
    EXPECT_EQ(others, 1);
}

// Changes every row of a second profile, then leaves by the back button and expects the whole
// profile, the story title and the disk to be as they were before.
TEST(ProfileFormEdit, CancelRestoresAllFifteenFieldsAfterSeveralLists) {
    FormRig rig;
    ASSERT_TRUE(rig.ready());
    // A boy, so that every one of the fourteen rows can be changed.
    Profile boy = rig.dm->profiles[0];
    boy.genderType = 0;
    boy.nameIndex = NameId(rig, "Marko");
    boy.jobIndex = 25;
    // The profile is copied into the list at index 1, while the local boy stays untouched and
    // serves as the reference for both the changed and the restored values.
    rig.dm->profiles.push_back(boy);
    const std::string title = rig.dm->storyTracksPersonalizedStories[0]->storyName;
    rig.openEdit(1);
    // On opening, the form holds a copy equal to the profile being edited, taken before any row is
    // changed.
    EXPECT_EQ(rig.state("NewProfilePanel.temporaryProfile"), rig.state("DataManager.profiles.1"));

    for (int k = 0; k < 14; ++k) {
        ASSERT_EQ(rig.openList(k), "");
        int other = -1;
        // Finds the first row that is offered and not marked as the current choice. Tapping the
        // marked row would leave the field as it was, and the comparison after the loop would then
        // fail for that field.
        for (std::size_t i = 0; other < 0 && i < rig.form->childrenObjectsInSv.size(); ++i) {
            Element* r = rig.form->childrenObjectsInSv[i];
            if (r->activeSelf() && !r->find("CheckIcon")->activeSelf()) other = static_cast<int>(i);
        }
        ASSERT_GE(other, 0) << k;
        ASSERT_EQ(rig.tap(rig.listRow(other)), "");
    }
    // A list opened and closed without a choice changes nothing.
    ASSERT_EQ(rig.openList(1), "");
    ASSERT_EQ(rig.tap("NewProfilePanel.entityListPanel/Header/Column/CloseButton"), "");

    const Profile& edited = rig.dm->profiles[1];  // written at once
    // These are the fourteen fields that the rows edit. The fifteenth, genderType, has no row of
    // its own, so it is covered only by the comparison of whole profiles after the cancel.
    for (auto field : {&Profile::nameIndex, &Profile::hairIndex, &Profile::happyThoughtIndex, &Profile::sportIndex,
                       &Profile::toyIndex, &Profile::foodIndex, &Profile::momIndex, &Profile::dadIndex,
                       &Profile::friendNameIndex, &Profile::secondFriendNameIndex, &Profile::loveInterestIndex,
                       &Profile::loveInterestHairIndex, &Profile::jobIndex, &Profile::eyeColorIndex})
        EXPECT_NE(edited.*field, boy.*field);
    EXPECT_EQ(rig.state("NewProfilePanel.button0_name_isChanged"), false);  // creation only

    ASSERT_EQ(rig.tap("NewProfilePanel/Header/Column/BackButton"), "");
    EXPECT_FALSE(rig.shown());
    EXPECT_EQ(rig.dm->profiles.size(), 2u);
    // Compares the complete profile with the untouched copy, so one field left at its edited value
    // fails the test.
    EXPECT_EQ(rig.dm->profiles[1], boy);
    EXPECT_EQ(rig.state("DataManager.isEditProfile"), false);
    EXPECT_EQ(rig.dm->storyTracksPersonalizedStories[0]->storyName, title);
    // The file must not exist at all, which shows that neither the edits made at once in memory
    // nor the cancel wrote to disk.
    EXPECT_FALSE(std::filesystem::exists(rig.dataDir() / "profilesList.xml"));
}

TEST(ProfileFormEdit, ConfirmSavesTheEditAndRetitlesTheActiveChildsStories) {
    FormRig rig;
    ASSERT_TRUE(rig.ready());
    // The old id is read before the choice, since choosing a name overwrites nameIndex in this
    // same profile at once.
    const int ana = rig.dm->profiles[0].nameIndex;
    rig.openEdit(0);
    rig.choose(0, "Mia");
    ASSERT_EQ(rig.tap("NewProfilePanel.confirmButton"), "");
    EXPECT_FALSE(rig.shown());

    // Reads the saved file back through the parser, so the checks cover what reached the disk and
    // not just the profile in memory.
    auto text = Files::readFile(rig.dataDir() / "profilesList.xml");
    ASSERT_TRUE(text);
    std::string error;
    auto disk = statexml::readProfiles(*text, error);
    ASSERT_TRUE(disk) << error;
    ASSERT_EQ(disk->size(), 1u);
    EXPECT_EQ((*disk)[0], rig.dm->profiles[0]);
    EXPECT_EQ((*disk)[0].nameIndex, NameId(rig, "Mia"));
    EXPECT_EQ(rig.state("Platform.prefs.activeProfileIndex"), 0);

    for (auto& story : rig.dm->storyTracksPersonalizedStories) {
        // Only girls' stories whose title template contains the word placeholder carry the child's
        // name. Other titles have nothing to replace and are skipped.
        if (story->personalizedGenderType != 1 || story->storyNameTemp.find("placeholder") == std::string::npos) continue;
        EXPECT_NE(story->storyName.find("Mia"), std::string::npos) << story->storyName;
        EXPECT_EQ(story->storyName.find("Ana"), std::string::npos) << story->storyName;
    }
    // The words in memory are the edited child's: the old name released, the new one loaded.
    EXPECT_TRUE(rig.words->GetProfileNameObject(NameId(rig, "Mia"))->nameNominativeAudioClip->loaded());
    EXPECT_FALSE(rig.words->GetProfileNameObject(ana)->nameNominativeAudioClip->loaded());
}

// Uses computed layout boxes and the pointer dispatcher in place of the rig's tap and text
// commands, so a press has to find its target by position, through whatever lies on top.
TEST(ProfileFormEdit, TheWindowsPointerAndTypingReachRowsListRowsAndTheSearch) {
    FormRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openEdit(0);
    ui::CanvasLayout layout;
    ui::PointerDispatcher pointer;
    // The boxes describe the scene at the moment of computing. Opening or closing a list changes
    // what is on screen, so the layout is computed again before each press, release and typed text
    // that follows such a change.
    auto relayout = [&] { layout.compute(*rig.app.app->engine().scene(), 1080, 1920); };
    auto click = [&](Element* e) {
        relayout();
        const ui::LayoutNode* node = layout.nodeOf(e);
        ASSERT_TRUE(node) << e->path();
        // Aims at the middle of the box: with x 100 and width 200 the press lands at x 200.
        float x = node->box.x + node->box.w / 2, y = node->box.y + node->box.h / 2;
        pointer.pointerDown(layout, x, y);
        relayout();
        pointer.pointerUp(layout, x, y);
    };
    // The label lies over the row's button and lets the press through.
    click(rig.form->entityRows[1]->find("Text"));
    ASSERT_TRUE(rig.visible("NewProfilePanel.entityListPanel"));
    EXPECT_EQ(rig.state("NewProfilePanel.currentEntityType"), 1);
    // Row 2 is the third entry. The list keeps the order of the hair data, so the profile must
    // receive the id of hair[2], not the number 2.
    click(rig.form->childrenObjectsInSv[2]->find("Text"));
    EXPECT_FALSE(rig.visible("NewProfilePanel.entityListPanel"));
    EXPECT_EQ(rig.dm->profiles[0].hairIndex, rig.words->hair[2].id);

    click(rig.form->entityRows[6]->find("Button"));
    ASSERT_TRUE(rig.visible("NewProfilePanel.entityListPanel"));
    // Typed text goes to the field that was clicked last, so the search field needs this click
    // before typeText.
    click(rig.form->inputField);
    relayout();
    pointer.typeText(layout, "Lj");
    EXPECT_EQ(rig.visibleTexts(), (std::vector<std::string>{"Ljerka", "Ljiljana", "Ljubica"}));
    // Removes the j, leaving L as the search. The next typing adds to it and makes Ljer, which
    // only Ljerka matches.
    pointer.eraseLast(layout);
    EXPECT_EQ(rig.visibleTexts().size(), 16u);  // every woman's name with L
    pointer.typeText(layout, "jer");
    EXPECT_EQ(rig.visibleTexts(), (std::vector<std::string>{"Ljerka"}));
}
