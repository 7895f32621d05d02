// The personalised choices: rows by book, pre-fill from the active child, the lists with
// their gender rules and the name search, and the free-text rows.

#include <set>

#include "common/NameSearch.h"
#include "screens/book_store/EntityGenderRule.h"
#include "store_rig.h"

using bk::EntitiesEnum;
using bk::test::StoreRig;

using bk::Json;

namespace {

// A boy whose words are easy to tell apart.
bk::Profile Boy() {
    // The indices point into the word catalogues, and tests that use this child look the words up
    // there instead of spelling them out, so a reworded catalogue entry does not break them.
    bk::Profile p;
    p.genderType = 0;
    p.nameIndex = 12;
    p.hairIndex = 2;
    p.happyThoughtIndex = 1;
    p.sportIndex = 3;
    p.foodIndex = 4;
    p.momIndex = 300;
    p.dadIndex = 20;
    p.friendNameIndex = 30;
    // Set on purpose although the boys' book has no second friend row, so a test can see that the
    // value is left out there.
    p.secondFriendNameIndex = 31;
    p.jobIndex = 20;
    return p;
}

// All ten rows of the form, whether the open book shows them or not. Sport and job stand here
// without the trailing 2 of the rows whose visibility the first test checks; they are separate
// elements, and these are the ones whose button text is read.
const char* kRows[] = {"button0_name",           "button1_momName",
                       "button2_dadName",        "button3_hair",
                       "button4_bestFriendName", "button5_secondBestFriendName",
                       "button6_favoriteSport",  "button7_happyThought",
                       "button8_jobName",        "button9_foodName"};

TEST(Choices, RowsAndLabelsFollowTheBook) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    // Page 1 is the girls' book, so the friend and job labels below are in the feminine form.
    rig.openOrderPage(1);
    for (const char* r : {"button0_name", "button1_momName", "button2_dadName", "button3_hair",
                          "button4_bestFriendName", "button5_secondBestFriendName", "button8_jobName2"}) {
        EXPECT_TRUE(rig.visible(r)) << r;
    }
    for (const char* r : {"button6_favoriteSport2", "button7_happyThought", "button9_foodName"}) {
        EXPECT_FALSE(rig.visible(r)) << r;
    }
    EXPECT_EQ(rig.text("button4_bestFriendName/Text"), "Ime najbolje prijateljice");
    EXPECT_EQ(rig.text("button5_secondBestFriendName/Text"), "2. najbolja prijateljica");
    // The red asterisk is part of the label's own string, so its markup is compared together with
    // the words.
    EXPECT_EQ(rig.text("button8_jobName2/Text"), "Što bi željela biti kad odraste<color=red><b>*</b></color>");
    // Leaving and opening another book must set rows and labels anew: the sport row hidden above
    // has to show below, and the second friend row has to go.
    rig.ok("call BookPanel.OnClickCloseOrderPage");
    rig.ok("call BookPanel.OnClickGoToMainMenu");

    rig.openOrderPage(2);
    EXPECT_FALSE(rig.visible("button5_secondBestFriendName"));
    for (const char* r : {"button6_favoriteSport2", "button7_happyThought", "button9_foodName", "button8_jobName2"}) {
        EXPECT_TRUE(rig.visible(r)) << r;
    }
    EXPECT_EQ(rig.text("button0_name/Text"), "Ime djeteta");
    EXPECT_EQ(rig.text("button3_hair/Text"), "Boja kose");
    EXPECT_EQ(rig.text("button4_bestFriendName/Text"), "Ime najboljeg prijatelja");
    EXPECT_EQ(rig.text("button7_happyThought/Text"), "Sretna misao");
    EXPECT_EQ(rig.text("button9_foodName/Text"), "Najdraža hrana");
    EXPECT_EQ(rig.text("button8_jobName2/Text"), "Što bi želio biti kad odraste<color=red><b>*</b></color>");
}

TEST(Choices, AGirlsProfileFillsTheGirlsBookButNotHair) {
    StoreRig rig;  // the content's one profile is a girl
    ASSERT_TRUE(rig.ready());
    const bk::Profile& p = rig.dm->profiles.at(0);
    // The pre-fill depends on the child's gender matching the book, so with a boy in the content
    // every expectation below would be wrong; stop here instead.
    ASSERT_EQ(p.genderType, 1);
    rig.openOrderPage(1);
    // The lookup result is dereferenced at once, so each id passed in has to exist in the
    // catalogue.
    auto name = [&](int id) { return rig.words->GetProfileNameObject(id)->name; };
    std::string job = rig.words->GetJobNameObject(p.jobIndex)->description;
    EXPECT_EQ(rig.text("button0_name/Button/Text"), name(p.nameIndex));
    EXPECT_EQ(rig.text("button1_momName/Button/Text"), name(p.momIndex));
    EXPECT_EQ(rig.text("button2_dadName/Button/Text"), name(p.dadIndex));
    EXPECT_EQ(rig.text("button4_bestFriendName/Button/Text"), name(p.friendNameIndex));
    EXPECT_EQ(rig.text("button5_secondBestFriendName/Button/Text"), name(p.secondFriendNameIndex));
    EXPECT_EQ(rig.text("button8_jobName/Button/Text"), job);
    // Hair is the one row of this book the profile does not fill; the parent has to pick it.
    EXPECT_EQ(rig.text("button3_hair/Button/Text"), "");
    // The row text and the order are separate state, so both are checked. The state comes back as
    // a copy taken at this moment and does not follow later changes.
    Json o = rig.state("orderInfo");
    EXPECT_EQ(o["childName"], name(p.nameIndex));
    EXPECT_EQ(o["momName"], name(p.momIndex));
    EXPECT_EQ(o["dadName"], name(p.dadIndex));
    EXPECT_EQ(o["bestFriendName"], name(p.friendNameIndex));
    EXPECT_EQ(o["secondBestFriendName"], name(p.secondFriendNameIndex));
    EXPECT_EQ(o["jobName"], job);
    EXPECT_EQ(o["hairColor"], "");
    EXPECT_EQ(o["sportName"], "");
    // The job the mail takes starts as the child's own.
    EXPECT_EQ(rig.element("dedicateToPanel/Button_Job/InputField")["text"], job);
    // Hair is empty and food is not even part of this book, yet their flags are true: the flag
    // does not tell whether a row has a value.
    for (const char* f : {"button0_name_isChanged", "button3_hair_isChanged", "button9_foodName_isChanged"}) {
        EXPECT_TRUE(rig.state(f).get<bool>()) << f;
    }
}

TEST(Choices, ABoysProfileFillsTheBoysBookAndNothingOfTheGirlsBook) {
    // The callback swaps the content's girl for a single boy, who is then the child the page fills
    // from.
    StoreRig rig([](bk::DataManager& dm) { dm.profiles = {Boy()}; });
    ASSERT_TRUE(rig.ready());
    bk::Profile p = Boy();
    auto name = [&](int id) { return rig.words->GetProfileNameObject(id)->name; };
    // Hair is taken by its position in the list, while the other words go through lookups by id;
    // at() throws if the index is out of range.
    std::string hair = rig.words->hair.at(static_cast<std::size_t>(p.hairIndex)).description;
    std::string sport = rig.words->GetSportObject(p.sportIndex)->description;
    std::string thought = rig.words->GetThoughtObject(p.happyThoughtIndex)->description;
    std::string food = rig.words->GetFoodObject(p.foodIndex)->description;
    std::string job = rig.words->GetJobNameObject(p.jobIndex)->description;

    rig.openOrderPage(2);
    // The second friend is expected empty although the boy has index 31 there, because this book
    // has no such row.
    const std::pair<const char*, std::string> shown[] = {
        {"button0_name", name(p.nameIndex)},       {"button1_momName", name(p.momIndex)},
        {"button2_dadName", name(p.dadIndex)},     {"button3_hair", hair},
        {"button4_bestFriendName", name(p.friendNameIndex)}, {"button5_secondBestFriendName", ""},
        {"button6_favoriteSport", sport},          {"button7_happyThought", thought},
        {"button8_jobName", job},                  {"button9_foodName", food}};
    for (const auto& [row, value] : shown) EXPECT_EQ(rig.text(std::string(row) + "/Button/Text"), value) << row;
    Json o = rig.state("orderInfo");
    EXPECT_EQ(o["childName"], name(p.nameIndex));
    EXPECT_EQ(o["hairColor"], hair);
    EXPECT_EQ(o["sportName"], sport);
    EXPECT_EQ(o["thought"], thought);
    EXPECT_EQ(o["foodName"], food);
    EXPECT_EQ(o["jobName"], job);
    EXPECT_EQ(o["secondBestFriendName"], "");
    // Sport and job also have free-text fields in the dedication panel, and these start with the
    // profile's words as well.
    EXPECT_EQ(rig.element("dedicateToPanel/Button_Sport/InputField")["text"], sport);
    EXPECT_EQ(rig.element("dedicateToPanel/Button_Job/InputField")["text"], job);
    rig.ok("call BookPanel.OnClickCloseOrderPage");
    rig.ok("call BookPanel.OnClickGoToMainMenu");

    // The boy with the girls' book: nothing is filled, and nothing of the boys' book stays.
    rig.openOrderPage(1);
    // Hidden rows are checked too, since a word left in one of them from the boys' book would not
    // be seen on the page.
    for (const char* row : kRows) EXPECT_EQ(rig.text(std::string(row) + "/Button/Text"), "") << row;
    // Read again, because the earlier copy still holds the boys' book's order.
    o = rig.state("orderInfo");
    // The job is not in this list; it is checked below through its text field.
    for (const char* f : {"childName", "momName", "dadName", "hairColor", "bestFriendName", "secondBestFriendName",
                          "sportName", "thought", "foodName"}) {
        EXPECT_EQ(o[f], "") << f;
    }
    for (const char* f : {"button0_name_isChanged", "button5_secondBestFriendName_isChanged",
                          "button8_jobName_isChanged"}) {
        EXPECT_TRUE(rig.state(f).get<bool>()) << "the choices never hold the send button back: " << f;
    }
    EXPECT_EQ(rig.element("dedicateToPanel/Button_Job/InputField")["text"], "") << "the boy's job is not his sister's";

    // What the parent typed there stays on the next visit.
    rig.type("dedicateToPanel/Button_Job", "Pilotkinja");
    rig.ok("call BookPanel.OnClickCloseOrderPage");
    rig.ok("call BookPanel.OnClickGoToMainMenu");
    rig.openOrderPage(2);
    // Typed text wins over the profile: the field held the boy's job on the first visit, was
    // emptied for the girls' book, got the typed word there and keeps it now. The sport was not
    // typed, so it comes from the profile again.
    EXPECT_EQ(rig.element("dedicateToPanel/Button_Job/InputField")["text"], "Pilotkinja");
    EXPECT_EQ(rig.element("dedicateToPanel/Button_Sport/InputField")["text"], sport);
}

// ---- Gender rules -------------------------------------------------------------------------

TEST(GenderRule, EveryKindForGirlsBoysAndAnyOtherBook) {
    // Shown for entry gender (male 0, female 1): "F" female only, "M" male only, "-" no rule.
    struct Row {
        EntitiesEnum kind;
        // The three columns are the rule for book gender 1, 0 and any other value, for which the
        // loop below uses 5.
        const char* girls;
        const char* boys;
        const char* other;
    };
    // Mom and dad keep their rule whatever the book, the love interest takes the opposite gender
    // of the book, and the kinds with "-" in all columns are not filtered at all.
    const Row table[] = {
        {EntitiesEnum::Name, "F", "M", "-"},
        {EntitiesEnum::BestFriendName, "F", "M", "-"},
        {EntitiesEnum::SecondBestFriendName, "F", "M", "-"},
        {EntitiesEnum::MomName, "F", "F", "F"},
        {EntitiesEnum::DadName, "M", "M", "M"},
        {EntitiesEnum::LoveInterestName, "M", "F", "-"},
        {EntitiesEnum::JobName, "F", "M", "-"},
        {EntitiesEnum::Hair, "-", "-", "-"},
        {EntitiesEnum::HappyThought, "-", "-", "-"},
        {EntitiesEnum::FavoriteSport, "-", "-", "-"},
        {EntitiesEnum::FavoriteToy, "-", "-", "-"},
        {EntitiesEnum::FavoriteFood, "-", "-", "-"},
        {EntitiesEnum::LoveInterestHair, "-", "-", "-"},
        {EntitiesEnum::EyeColor, "-", "-", "-"},
    };
    for (const Row& r : table) {
        // Each of the 14 kinds is tried with three book genders and two entry genders, 84
        // combinations in all.
        for (auto [bookGender, rule] : {std::pair{1, r.girls}, std::pair{0, r.boys}, std::pair{5, r.other}}) {
            for (int entry : {0, 1}) {
                auto shows = bk::GenderRuleShows(r.kind, bookGender, entry);
                std::string where = "kind " + std::to_string(int(r.kind)) + " book " + std::to_string(bookGender) +
                                    " entry " + std::to_string(entry);
                // Wrapped in std::string because == on two char pointers would compare addresses.
                // An empty result means that no rule applies, which is not the same as false,
                // which hides the entry.
                if (std::string(rule) == "-") {
                    EXPECT_FALSE(shows.has_value()) << where;
                } else {
                    // Must be fatal: reading an empty optional on the next line would be undefined
                    // behaviour.
                    ASSERT_TRUE(shows.has_value()) << where;
                    // For "F" the wanted entry is 1, so entry 1 gives true and entry 0 gives
                    // false; for "M" it is the other way round.
                    EXPECT_EQ(*shows, entry == (std::string(rule) == "F" ? 1 : 0)) << where;
                }
            }
        }
    }
}

// Genders of the visible rows of the open list.
std::set<int> VisibleGenders(StoreRig& rig, bool jobs) {
    // Row i belongs to catalogue entry i, because filtered rows stay in the array and are only
    // switched off. The jobs flag has to match the list that is open, or the genders are read from
    // the wrong catalogue. With no visible row the set is empty.
    std::set<int> genders;
    for (std::size_t i = 0; i < rig.store->childrenObjectsInSv.size(); ++i) {
        if (!rig.store->childrenObjectsInSv[i]->activeSelf()) continue;
        genders.insert(jobs ? rig.words->jobs[i].gender : rig.words->names[i].gender);
    }
    return genders;
}

TEST(ChoiceLists, OpenWithTheirHeaderSearchFieldAndGenderRule) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openOrderPage(2);
    struct Case {
        const char* field;
        const char* header;
        // Whether the search field shows; in this table only the name lists have it.
        bool search;
        bool jobs;
        std::set<int> genders;  // empty: every row shows
    };
    // The genders are those for the boys' book: child, dad and best friend show males only, mom
    // females only.
    const Case cases[] = {
        {"button0_name", "Upiši ime", true, false, {0}},
        {"button1_momName", "Ime mame", true, false, {1}},
        {"button2_dadName", "Ime tate", true, false, {0}},
        {"button4_bestFriendName", "Ime najboljeg prijatelja", true, false, {0}},
        {"button3_hair", "Boja kose", false, false, {}},
        {"button7_happyThought", "Sretna misao", false, false, {}},
        {"button9_foodName", "Najdraža hrana", false, false, {}},
    };
    for (const Case& c : cases) {
        // Adds the field's name to a failure, since the cases share the same lines.
        SCOPED_TRACE(c.field);
        rig.ok(std::string("tap BookPanel.") + c.field + "/Button");
        EXPECT_TRUE(rig.visible("entityListPanel"));
        EXPECT_EQ(rig.text("chooseEntityText"), c.header);
        EXPECT_EQ(rig.visible("inputField"), c.search);
        std::size_t rows = rig.store->childrenObjectsInSv.size();
        // One row per catalogue entry, the hidden ones included, so the gender rule does not lower
        // this count.
        EXPECT_EQ(static_cast<int>(rows), rig.words->GetCurrentEntityListLenght(rig.store->currentEntityType));
        if (c.genders.empty()) {
            // Lists without a gender rule have no gender to collect, so the rows themselves are
            // checked.
            for (bk::Element* row : rig.store->childrenObjectsInSv) EXPECT_TRUE(row->activeSelf());
        } else {
            EXPECT_EQ(VisibleGenders(rig, c.jobs), c.genders);
        }
        rig.ok("call BookPanel.OnClickCloseEntityListPanel");
        EXPECT_FALSE(rig.visible("entityListPanel"));
        // Closing has to remove the rows, as the next list is again addressed by row number from
        // 0.
        EXPECT_TRUE(rig.store->childrenObjectsInSv.empty());
    }
    // The job list, which the form reaches through its field number 8.
    rig.ok("call BookPanel.ReturnButtonIndex 8");
    rig.ok("call BookPanel.OnClickButtonSetActiveEntityPanel");
    EXPECT_EQ(rig.text("chooseEntityText"), "Što želi biti kad odraste");
    EXPECT_EQ(VisibleGenders(rig, true), std::set<int>{0});
    // A number outside the form keeps the kind.
    rig.ok("call BookPanel.OnClickCloseEntityListPanel");
    rig.ok("call BookPanel.ReturnButtonIndex 42");
    rig.ok("call BookPanel.OnClickButtonSetActiveEntityPanel");
    // Field number 8 made the job list current and 42 left it so; the value is the one the job
    // kind has in the state.
    EXPECT_EQ(rig.state("currentEntityType"), 12);
}

TEST(ChoiceLists, TakingARowFillsTheFieldTheOrderAndTheFlag) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openOrderPage(1);
    rig.ok("tap BookPanel.button3_hair/Button");
    // Row 4 stands for hair entry 4, so the expected word can be read from the catalogue by the
    // same number.
    rig.ok("tap BookPanel.childrenObjectsInSv[4]");
    std::string hair = rig.words->hair[4].description;
    EXPECT_EQ(rig.text("button3_hair/Button/Text"), hair);
    EXPECT_EQ(rig.state("orderInfo.hairColor"), hair);
    EXPECT_TRUE(rig.state("button3_hair_isChanged").get<bool>());
    // Taking a row closes the list by itself, with no call to the close button.
    EXPECT_FALSE(rig.visible("entityListPanel"));

    // Names: row i is entry i of the sorted catalogue.
    rig.ok("tap BookPanel.button2_dadName/Button");
    // The first male entry is needed because the dad list hides female rows, and row 0 may be one
    // of them. If entries 0 to 2 were female and 3 male, the loop would stop with 3.
    int firstMale = -1;
    for (std::size_t i = 0; i < rig.words->names.size() && firstMale < 0; ++i) {
        if (rig.words->names[i].gender == 0) firstMale = static_cast<int>(i);
    }
    rig.ok("tap BookPanel.childrenObjectsInSv[" + std::to_string(firstMale) + "]");
    EXPECT_EQ(rig.state("orderInfo.dadName"), rig.words->names[static_cast<std::size_t>(firstMale)].name);
}

TEST(ChoiceLists, NameSearchFoldsCroatianLettersAndKeepsTheGenderRule) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openOrderPage(1);
    // Reads the rows afresh on each call, so it can be used after every search. It returns a set,
    // so equal names count once.
    auto visibleNames = [&] {
        std::set<std::string> out;
        for (std::size_t i = 0; i < rig.store->childrenObjectsInSv.size(); ++i) {
            if (rig.store->childrenObjectsInSv[i]->activeSelf()) out.insert(rig.words->names[i].name);
        }
        return out;
    };
    rig.ok("tap BookPanel.button0_name/Button");  // girls' names
    struct Case {
        const char* search;
        std::set<std::string> names;
    };
    // The search matches the beginning of a name and ignores case: "Ž" finds three names and "ŽE"
    // only one of them. The sets are complete, so a new girls' name with one of these beginnings
    // has to be added here.
    const Case cases[] = {
        {"ž", {"Žana", "Željka", "Žaklina"}},
        {"Ž", {"Žana", "Željka", "Žaklina"}},
        {"ŽE", {"Željka"}},
        {"lj", {"Ljubica", "Ljerka", "Ljiljana"}},
        {"đurđ", {"Đurđa", "Đurđica"}},
        {"šima", {"Šima"}},
    };
    for (const Case& c : cases) {
        // Each search replaces the one before without emptying the field in between, so hidden
        // rows must be able to come back.
        rig.ok(std::string("text BookPanel.inputField \"") + c.search + "\"");
        EXPECT_EQ(visibleNames(), c.names) << c.search;
        EXPECT_FALSE(rig.visible("placeholderText"));
    }
    rig.ok("text BookPanel.inputField \"z\"");
    // Compares the first byte only, which is enough: in UTF-8 "Ž" starts with a byte above the
    // ASCII range, so it can't equal 'Z'.
    for (const std::string& n : visibleNames()) EXPECT_EQ(n[0], 'Z') << "ž is its own letter: " << n;
    rig.ok("text BookPanel.inputField \"\"");
    EXPECT_TRUE(rig.visible("placeholderText"));
    EXPECT_EQ(VisibleGenders(rig, false), std::set<int>{1}) << "an empty search shows the girls' names again";
    std::size_t girls = 0;
    for (const auto& n : rig.words->names) girls += n.gender == 1;
    // Holds only while the girls' names in the catalogue are all different, because the set drops
    // repeated ones.
    EXPECT_EQ(visibleNames().size(), girls);
    rig.ok("call BookPanel.OnClickCloseEntityListPanel");

    // A dad list: "ma" leaves the men whose names begin with Ma.
    rig.ok("tap BookPanel.button2_dadName/Button");
    rig.ok("text BookPanel.inputField \"ma\"");
    std::set<std::string> want;
    for (const auto& n : rig.words->names) {
        // The prefix is written "Ma" while the field gets "ma", so the case folding is tested
        // along the way. The gender test stands for the dad list's rule.
        if (n.gender == 0 && bk::NameStartsWith(n.name, "Ma")) want.insert(n.name);
    }
    // With no such name in the catalogue, two empty sets would compare equal and prove nothing.
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(visibleNames(), want);
    rig.ok("call BookPanel.OnClickCloseEntityListPanel");
    EXPECT_EQ(rig.element("inputField")["text"], "") << "closing clears the search";
}

TEST(ChoiceLists, TheMissingNamePanelMailsTheMakersBehindTheGate) {
    StoreRig rig;
    ASSERT_TRUE(rig.ready());
    rig.openOrderPage(1);
    rig.ok("tap BookPanel.button0_name/Button");
    rig.ok("tap BookPanel/EntityListPanel/Card/MissingNameButton");
    EXPECT_TRUE(rig.visible("sendNewNamePanel"));
    rig.ok("tap BookPanel.sendNewNamePanel/Card/SendButton");
    EXPECT_TRUE(rig.visible("parentalControlPanel"));
    // Tapping send only opens the gate; the link must wait until the adult has passed it.
    EXPECT_TRUE(rig.links().empty());
    rig.passGate();
    ASSERT_EQ(rig.links().size(), 1u);
    // The text is escaped from its UTF-8 bytes: a space becomes %20 and "ć" becomes %C4%87.
    EXPECT_EQ(rig.links()[0],
              "mailto:bajkolin@example.com?subject=Zahtjev%20novog%20imena%20u%20aplikaciji%20Bajkolin&body="
              "Dragi%20tvorci%20Bajkoline%2C%20molim%20%2F%20o%20da%20u%20odabir%20imena%20ubacite%20sljede"
              "%C4%87e%28a%29%20ime%28na%29%3A%20IME%20%2F%20SPOL");
    EXPECT_FALSE(rig.visible("sendNewNamePanel"));
    // The button lies in the name list, so this tap also needs the list to be still open after the
    // mail.
    rig.ok("tap BookPanel/EntityListPanel/Card/MissingNameButton");
    rig.ok("tap BookPanel.sendNewNamePanel/Card/CloseButton");
    EXPECT_FALSE(rig.visible("sendNewNamePanel"));
}

}  // namespace
