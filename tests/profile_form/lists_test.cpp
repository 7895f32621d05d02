// The form's lists: which entries each kind offers a boy and a girl, the name search with
// and without Croatian letters, and the request-a-name mail.

#include "form_rig.h"

using namespace bk;
using bk::test::FormRig;

namespace {

// A fresh creation with the gender chosen.
void StartCreating(FormRig& rig, int gender) {
    // openCreate appends a blank profile and makes it the active one; the gender tap then leads on
    // to the rows. Each call needs the previous creation closed first, as the tests below do.
    rig.openCreate();
    ASSERT_EQ(rig.tap(gender == 1 ? "NewProfilePanel.chooseGenderPanel/Holder/GirlButton"
                                  : "NewProfilePanel.chooseGenderPanel/Holder/BoyButton"), "");
}

const char* GenderName(int gender) { return gender == 1 ? "girl" : "boy"; }

}  // namespace

// Opens every listed kind for a boy and then for a girl, and compares each row's own active flag
// with a rule computed from the word data.
TEST(ProfileFormLists, EachKindOffersTheEntriesOfItsGenderRule) {
    FormRig rig;
    ASSERT_TRUE(rig.ready());
    struct Case {
        int kind;
        // Given the child's gender and the entry's position: is it offered?
        std::function<bool(int child, int i)> offered;
    };
    AudioDataManager& w = *rig.words;
    // Builds the rule for a name list. A g of 0 or 1 fixes the gender of the names, and -1 means
    // the child's own: nameOf(1) offers women's names to boys and girls alike, nameOf(-1) offers
    // them only to a girl. g is captured by value because the returned rule outlives the call.
    auto nameOf = [&](int g) { return [&w, g](int child, int i) { return w.names[i].gender == (g < 0 ? child : g); }; };
    // Kinds 3 and 4 are left out because their rows are hidden for a girl, and this table is run
    // for both genders. Kind 10 takes the opposite gender: for a boy, 1 - 0 gives 1, the girls'
    // names.
    const Case cases[] = {
        {0, nameOf(-1)},
        {6, nameOf(1)},
        {7, nameOf(0)},
        {8, nameOf(-1)},
        {9, nameOf(-1)},
        {10, [&w](int child, int i) { return w.names[i].gender == 1 - child; }},
        {12, [&w](int child, int i) { return w.jobs[i].gender == child; }},
        {1, [](int, int) { return true; }},
        {2, [](int, int) { return true; }},
        {5, [](int, int) { return true; }},
        {11, [](int, int) { return true; }},
        {13, [](int, int) { return true; }},
    };
    for (int gender : {0, 1}) {
        StartCreating(rig, gender);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(GenderName(gender)) + ", kind " + std::to_string(c.kind));
            ASSERT_EQ(rig.openList(c.kind), "");
            EXPECT_EQ(rig.state("NewProfilePanel.currentEntityType"), c.kind);
            auto& rows = rig.form->childrenObjectsInSv;
            // The list holds one row per entry, with the filtered ones hidden and not removed. Row
            // i therefore belongs to entry i of the word data, which the rules rely on.
            ASSERT_EQ(static_cast<int>(rows.size()), w.GetCurrentEntityListLenght(static_cast<EntitiesEnum>(c.kind)));
            // Counts the rows the rule expects, so that a list expected to be entirely empty
            // cannot pass unnoticed.
            int shown = 0;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                bool expected = c.offered(gender, static_cast<int>(i));
                EXPECT_EQ(rows[i]->activeSelf(), expected) << "row " << i << " " << FormRig::textOf(rows[i]->find("Text"));
                shown += expected ? 1 : 0;
            }
            EXPECT_GT(shown, 0);
            // Only the kinds that list names, 0 and 6 to 10, have the search field, its
            // placeholder and the button for requesting a name.
            bool named = c.kind == 0 || (c.kind >= 6 && c.kind <= 10);
            EXPECT_EQ(rig.visible("NewProfilePanel.inputField"), named);
            EXPECT_EQ(rig.visible("NewProfilePanel.placeholderText"), named);
            EXPECT_EQ(rig.visible("NewProfilePanel.sendNewNameButton"), named);
            ASSERT_EQ(rig.tap("NewProfilePanel.entityListPanel/Header/Column/CloseButton"), "");
        }
        // Leaves the boy's creation before the girl's begins, so the second round starts from a
        // new blank profile.
        ASSERT_EQ(rig.tap("NewProfilePanel/Header/Column/BackButton"), "");
    }
}

// Kinds 8 and 9 change their wording with the child's gender, while kind 0 reads the same for
// both. Kind 3 appears only under the boy, whose form shows that row.
TEST(ProfileFormLists, ListTitlesFollowTheKindAndTheChildsGender) {
    FormRig rig;
    ASSERT_TRUE(rig.ready());
    const std::pair<int, const char*> boy[] = {{0, "Upiši ime"}, {3, "Najdraži sport"}, {8, "Ime najboljeg prijatelja"},
                                              {9, "2. najbolji prijatelj"}, {12, "Što želi biti kad odraste"}};
    const std::pair<int, const char*> girl[] = {{0, "Upiši ime"}, {8, "Ime najbolje prijateljice"},
                                               {9, "2. najbolja prijateljica"}, {13, "Boja očiju"}};
    StartCreating(rig, 0);
    for (auto [kind, title] : boy) {
        ASSERT_EQ(rig.openList(kind), "");
        EXPECT_EQ(rig.textAt("NewProfilePanel.entityListTitle"), title);
        rig.app.run("call NewProfilePanel.OnClickCloseEntityListPanel");
    }
    // Ends the boy's creation by calling the handler directly, so that the girl's can start from
    // the gender choice.
    rig.app.run("call NewProfilePanel.OnClickCloseProfileCreationPanel");
    StartCreating(rig, 1);
    for (auto [kind, title] : girl) {
        ASSERT_EQ(rig.openList(kind), "");
        EXPECT_EQ(rig.textAt("NewProfilePanel.entityListTitle"), title);
        rig.app.run("call NewProfilePanel.OnClickCloseEntityListPanel");
    }
}

// Each search must show exactly the expected names. Letters such as Đ and Ž take two bytes in
// UTF-8, so matching them in both cases needs more than lowering ASCII letters.
TEST(ProfileFormLists, NameSearchFoldsCroatianLettersAndKeepsTheGenderFilter) {
    FormRig rig;
    ASSERT_TRUE(rig.ready());
    using Names = std::set<std::string>;
    // gender is the child's, not that of the names. Kind 10 for a boy lists girls' names, so a
    // search there for đ finds Đurđa.
    struct Case {
        int gender, kind;
        const char* typed;
        Names expected;
    };
    // Names match from their beginning: Ankica is found by an but is missing from the results for
    // c.
    const Names girlsAn{"Ana", "Anamarija", "Andrea", "Anja", "Anka", "Ankica", "Antonija", "Anđela"};
    const Names girlsLj{"Ljubica", "Ljerka", "Ljiljana"};
    // A plain letter does not stand for its accented relative: z finds Zara but not Žana, and c
    // finds no name with Č. A digraph still begins with its first letter, so Dženana is found by
    // both d and dž.
    const Case cases[] = {
        // Without diacritics, in any letter case.
        {1, 0, "an", girlsAn},
        {1, 0, "AN", girlsAn},
        {1, 0, "aN", girlsAn},
        {1, 0, "z", {"Zrinka", "Zara", "Zoja", "Zora", "Zdenka", "Zlata", "Zvjezdana"}},
        {1, 6, "c", {"Cecilija", "Cvita"}},
        {1, 0, "d", {"Dragica", "Dora", "Dorotea", "Dubravka", "Dženana", "Danijela", "Dijana", "Doris", "Dunja"}},
        // Croatian letters and digraphs, upper and lower case.
        {1, 0, "anđ", {"Anđela"}},
        {0, 0, "ANĐ", {"Anđelko"}},
        {1, 0, "ž", {"Žana", "Željka", "Žaklina"}},
        {1, 0, "Ž", {"Žana", "Željka", "Žaklina"}},
        {1, 10, "ž", {"Želimir", "Žan", "Žarko", "Željko"}},
        {0, 0, "č", {"Čedo", "Čedomir"}},
        {1, 7, "Č", {"Čedo", "Čedomir"}},
        {0, 8, "ć", {"Ćiro", "Ćiril"}},
        {0, 9, "Ći", {"Ćiro", "Ćiril"}},
        {0, 10, "đ", {"Đurđa", "Đurđica"}},
        {0, 6, "Đurđ", {"Đurđa", "Đurđica"}},
        {0, 6, "š", {"Šima", "Štefica"}},
        {0, 6, "ŠI", {"Šima"}},
        {1, 0, "lj", girlsLj},
        {1, 0, "Lj", girlsLj},
        {1, 0, "LJ", girlsLj},
        {0, 0, "lJ", {"Ljudevit", "Ljubomir", "Ljubo"}},
        {0, 0, "Nj", {"Njegoslav"}},
        {0, 8, "NJ", {"Njegoslav"}},
        {1, 10, "nj", {"Njegoslav"}},
        {0, 0, "Dž", {"Dženan", "Džemal"}},
        {0, 0, "DŽ", {"Dženan", "Džemal"}},
        {1, 0, "dž", {"Dženana"}},
        // The filter holds while searching: no boy is a girl's mum.
        {0, 6, "lj", girlsLj},
        {1, 0, "Njeg", {}},
        {1, 0, "x", {}},
    };
    // -1 means that no creation is open yet. A form is reused while the gender stays the same; the
    // first seven cases share one girl, and ANĐ is the first to close it and start a boy.
    int current = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GenderName(c.gender)) + ", kind " + std::to_string(c.kind) + ", \"" + c.typed + "\"");
        if (c.gender != current) {
            if (current >= 0) rig.app.run("call NewProfilePanel.OnClickCloseProfileCreationPanel");
            StartCreating(rig, c.gender);
            current = c.gender;
        }
        ASSERT_EQ(rig.openList(c.kind), "");
        // Taken before typing, as the number of rows the gender filter alone allows. Emptying the
        // search must bring back this same number.
        std::size_t offered = rig.visibleTexts().size();
        ASSERT_EQ(rig.type(c.typed), "");
        auto shown = rig.visibleTexts();
        EXPECT_EQ(Names(shown.begin(), shown.end()), c.expected);
        // The set above drops duplicates, so only the count can reveal a name that is shown twice.
        EXPECT_EQ(shown.size(), c.expected.size()) << "each name once";
        EXPECT_FALSE(rig.visible("NewProfilePanel.placeholderText"));
        // Emptying the search brings back every offered row.
        ASSERT_EQ(rig.type(""), "");
        EXPECT_EQ(rig.visibleTexts().size(), offered);
        EXPECT_TRUE(rig.visible("NewProfilePanel.placeholderText"));
        ASSERT_EQ(rig.tap("NewProfilePanel.entityListPanel/Header/Column/CloseButton"), "");
    }
}

// Chooses a name while the list is narrowed by a search, then opens another name list to see that
// nothing of the search remains.
TEST(ProfileFormLists, ChoosingFromASearchedListClearsTheSearchForTheNextList) {
    FormRig rig;
    ASSERT_TRUE(rig.ready());
    StartCreating(rig, 1);
    ASSERT_EQ(rig.openList(0), "");
    ASSERT_EQ(rig.type("lj"), "");
    // Looks through all rows, hidden ones too, so at is the place in the full list and not among
    // the three names found.
    int at = rig.positionOf("Ljerka");
    ASSERT_GE(at, 0);
    ASSERT_EQ(rig.tap(rig.listRow(at)), "");
    EXPECT_EQ(rig.textAt(rig.row(0, "Button/Text")), "Ljerka");
    // The form must record the same full-list position. The place among the search results would
    // point to a different name.
    EXPECT_EQ(rig.state("NewProfilePanel.entityButtonIndex"), at);
    // The fallback ? tells a field without any text value from one whose text is empty; only the
    // latter passes.
    EXPECT_EQ(rig.element("NewProfilePanel.inputField").value("text", std::string("?")), "");
    ASSERT_EQ(rig.openList(6), "");
    // Had lj still been applied, only three women's names would show, so more than a hundred
    // proves that the search was cleared.
    EXPECT_GT(rig.visibleTexts().size(), 100u);
    EXPECT_TRUE(rig.visible("NewProfilePanel.placeholderText"));
}

TEST(ProfileFormLists, TheNameRequestMailGoesToTheContactAddressByteForByte) {
    FormRig rig;
    ASSERT_TRUE(rig.ready());
    StartCreating(rig, 0);
    ASSERT_EQ(rig.openList(7), "");
    ASSERT_EQ(rig.tap("NewProfilePanel.sendNewNameButton"), "");
    ASSERT_TRUE(rig.visible("NewProfilePanel.sendNewNamePanel"));
    ASSERT_EQ(rig.tap("NewProfilePanel.sendNewNamePanel/Holder/Button_Send"), "");
    // Spaces, commas, slashes and brackets in the subject and body are percent-encoded, and ć
    // becomes its two UTF-8 bytes, %C4%87. The ? and & that separate the parts of the link stay as
    // they are.
    const std::string expected =
        "mailto:bajkolin@example.com?subject=Zahtjev%20novog%20imena%20u%20aplikaciji%20Bajkolin"
        "&body=Dragi%20tvorci%20Bajkoline%2C%20molim%20%2F%20o%20da%20u%20odabir%20imena%20ubacite%20"
        "sljede%C4%87e%28a%29%20ime%28na%29%3A%20IME%20%2F%20SPOL";
    // Compares the whole list of opened links, so a second link or a single differing byte fails.
    EXPECT_EQ(rig.state("Platform.links"), Json::array({expected}));
    ASSERT_EQ(rig.tap("NewProfilePanel.sendNewNamePanel/Holder/Button_Close"), "");
    EXPECT_FALSE(rig.visible("NewProfilePanel.sendNewNamePanel"));

    // An address that would add a recipient or a header, or none at all: no mail, a log line.
    Json& settings = rig.app.app->platform().settings;
    // In turn: a ? that would start the header part early, an & that would add to it, a line
    // break, an empty text and a value that is not a text.
    for (Json bad : {Json("bajkolin@example.com?cc=other@example.org"), Json("a@b.hr&bcc=c@d.hr"),
                     Json("bajkolin@example.com\r\nBcc: x@y.z"), Json(""), Json(7)}) {
        SCOPED_TRACE(bad.dump());
        settings["contactEmail"] = bad;
        // Takes away the lines logged so far, so that a message left by the previous value cannot
        // satisfy the check for this one.
        rig.takeLog();
        // A refused address is not an error of the call: it still returns an empty result, and
        // only the log tells of it.
        EXPECT_EQ(rig.app.run("call NewProfilePanel.OnClickSendNewName"), "");
        EXPECT_TRUE(FormRig::logHas(rig.takeLog(), "contactEmail"));
    }
    // With the setting removed altogether the call must still return normally.
    settings.erase("contactEmail");
    EXPECT_EQ(rig.app.run("call NewProfilePanel.OnClickSendNewName"), "");
    // The one link is the mail sent at the start; none of the five bad values nor the missing
    // setting added another.
    EXPECT_EQ(rig.state("Platform.links").size(), 1u);
}
