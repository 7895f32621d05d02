// The name catalogue through the real screen: built once, searched as typed, and the mail
// that asks for a missing name.
#include <set>

#include "settings_rig.h"

using namespace bk;
using test::SettingsScreen;

namespace {

// Needs the screen on its options tab, because the button of the tab already shown refuses a tap.
// A failed ASSERT returns from this helper only, and the caller goes on.
void OpenCatalogue(SettingsScreen& s) {
    ASSERT_EQ(s.tap("tabNamingButton"), "");
    ASSERT_EQ(s.tap("namingPanel/Scroll View/Viewport/Content/AllNamesButton"), "");
}

// Collects the texts of the rows that are switched on themselves, whatever the state of the panel
// around them. A set ignores order and repeated names, so it can be compared directly with
// NamesWritten.
std::set<std::string> ShownNames(SettingsScreen& s) {
    std::set<std::string> shown;
    for (Element* row : s.panel->childrenObjectsInSvNames)
        if (row->activeSelf()) shown.insert(row->get("Text")->text->text);
    return shown;
}

// Names of the catalogue as written, starting with a capitalised prefix.
std::set<std::string> NamesWritten(SettingsScreen& s, const std::string& prefix) {
    std::set<std::string> names;
    for (const Name& n : s.words->names)
        if (n.name.rfind(prefix, 0) == 0) names.insert(n.name);
    return names;
}

}  // namespace

TEST(SettingsNames, TheCatalogueHasARowPerNameBuiltAtTheFirstOpeningOnly) {
    SettingsScreen s;
    EXPECT_TRUE(s.panel->childrenObjectsInSvNames.empty()) << "nothing is built before it is opened";
    OpenCatalogue(s);
    ASSERT_TRUE(s.element("allNamesPanel")["visible"]);
    const auto& names = s.words->names;
    // Guards the comparisons below, which an almost empty catalogue would also satisfy.
    ASSERT_GT(names.size(), 400u);
    ASSERT_EQ(s.panel->childrenObjectsInSvNames.size(), names.size());
    // Rows follow the order of the catalogue: row i shows name i.
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(s.panel->childrenObjectsInSvNames[i]->get("Text")->text->text, names[i].name) << i;
    }
    EXPECT_EQ(ShownNames(s), NamesWritten(s, "")) << "every name is shown before a search";

    // Keeps the elements themselves, not their texts, so the later comparison fails if rows were
    // destroyed and built again with the same names.
    std::vector<Element*> first = s.panel->childrenObjectsInSvNames;
    ASSERT_EQ(s.tap("allNamesPanel/Header/CloseButton"), "");
    EXPECT_FALSE(s.element("allNamesPanel")["visible"]);
    // Leaves the whole screen, not just the catalogue, because the rows have to outlast both.
    ASSERT_EQ(s.run("call ProfilePanel.BackToMainMenu"), "");
    s.open();
    OpenCatalogue(s);
    EXPECT_EQ(s.panel->childrenObjectsInSvNames, first) << "later openings reuse the rows";
    // Counts the children of the container too, which would reveal a second set of rows that the
    // list does not know of.
    EXPECT_EQ(s.panel->svNamesContentObject->childCount(), names.size());
}

// Typed through the driver's text command, as a keyboard types; both genders are shown.
TEST(SettingsNames, SearchShowsTheNamesStartingWithTheTypedLettersInEitherCase) {
    struct Case {
        const char* typed;
        const char* written;  // how those names begin in the catalogue
    };
    // The typed case must not matter, also for letters outside ASCII and for pairs: "LJ" has to
    // find names written "Lj", and "ŽELj" those beginning "Želj". Plain "c", "z" and "d" are cases
    // of their own beside "č", "ž" and "đ".
    const Case cases[] = {
        {"an", "An"},  {"AN", "An"},  {"An", "An"},  {"ma", "Ma"},  {"MAR", "Mar"},
        {"đu", "Đu"},  {"ĐU", "Đu"},  {"č", "Č"},    {"Č", "Č"},    {"ć", "Ć"},
        {"š", "Š"},    {"ŠI", "Ši"},  {"ž", "Ž"},    {"ŽELj", "Želj"}, {"lj", "Lj"},
        {"LJ", "Lj"},  {"nj", "Nj"},  {"NJ", "Nj"},  {"dž", "Dž"},  {"DŽ", "Dž"},
        {"c", "C"},    {"z", "Z"},    {"d", "D"},
    };
    // One screen serves all cases, so each search must also bring back rows hidden by the one
    // before: after "MAR", typing "đu" has to show names that were just switched off.
    SettingsScreen s;
    OpenCatalogue(s);
    for (const Case& c : cases) {
        ASSERT_EQ(s.run(std::string("text ProfilePanel.inputField \"") + c.typed + "\""), "") << c.typed;
        std::set<std::string> expected = NamesWritten(s, c.written);
        // Two empty sets would be equal, so a prefix that no name has could not test the search.
        EXPECT_FALSE(expected.empty()) << c.typed;
        EXPECT_EQ(ShownNames(s), expected) << c.typed;
        EXPECT_FALSE(s.element("placeholderText")["visible"]) << c.typed;
    }
    // Without its diacritic a letter is another letter.
    ASSERT_EQ(s.run("text ProfilePanel.inputField \"c\""), "");
    for (const std::string& name : ShownNames(s)) EXPECT_EQ(name.rfind("Č", 0), std::string::npos) << name;
    ASSERT_EQ(s.run("text ProfilePanel.inputField \"an\""), "");
    std::set<std::string> an = ShownNames(s);
    EXPECT_TRUE(an.count("Andrej") && an.count("Ana")) << "a boy's and a girl's name";
    ASSERT_EQ(s.run("text ProfilePanel.inputField \"xq\""), "");
    EXPECT_TRUE(ShownNames(s).empty());
    // Clearing the field ends the search: every row returns, and so does the placeholder.
    ASSERT_EQ(s.run("text ProfilePanel.inputField \"\""), "");
    EXPECT_EQ(ShownNames(s), NamesWritten(s, ""));
    EXPECT_TRUE(s.element("placeholderText")["visible"]);
}

TEST(SettingsNames, ClosingKeepsTheSearchAndItsRowsForTheNextOpening) {
    SettingsScreen s;
    OpenCatalogue(s);
    ASSERT_EQ(s.run("text ProfilePanel.inputField \"Lj\""), "");
    ASSERT_EQ(s.tap("allNamesPanel/Header/CloseButton"), "");
    // The naming tab is still shown beneath, and its button would refuse a tap, so only the
    // catalogue's button is pressed and OpenCatalogue is not used.
    ASSERT_EQ(s.tap("namingPanel/Scroll View/Viewport/Content/AllNamesButton"), "");
    EXPECT_EQ(s.element("inputField")["text"], "Lj");
    EXPECT_EQ(ShownNames(s), NamesWritten(s, "Lj"));
}

// The request as the mail program receives it, byte for byte, to the contact address setting.
TEST(SettingsNames, TheRequestForAMissingNameOpensTheMailLink) {
    SettingsScreen s;
    OpenCatalogue(s);
    ASSERT_EQ(s.tap("allNamesPanel/Footer/MissingNameButton"), "");
    ASSERT_TRUE(s.element("sendNewNamePanel")["visible"]);
    ASSERT_EQ(s.tap("sendNewNamePanel/Card/Button_Send"), "");
    Json links = s.links();
    ASSERT_EQ(links.size(), 1u);
    // Everything that could end or split a field is percent-encoded: a space is %20, a comma %2C,
    // a slash %2F, and the brackets are %28 and %29. The letter "ć" is two bytes in UTF-8 and so
    // becomes %C4%87.
    EXPECT_EQ(links[0],
              "mailto:bajkolin@example.com?subject=Zahtjev%20novog%20imena%20u%20aplikaciji%20Bajkolin"
              "&body=Dragi%20tvorci%20Bajkoline%2C%20molim%20%2F%20o%20da%20u%20odabir%20imena%20ubacite%20"
              "sljede%C4%87e%28a%29%20ime%28na%29%3A%20IME%20%2F%20SPOL");
    // Sending leaves the panel open; it closes only with its own button.
    ASSERT_EQ(s.tap("sendNewNamePanel/Card/Button_Close"), "");
    EXPECT_FALSE(s.element("sendNewNamePanel")["visible"]);
}

TEST(SettingsNames, AContactAddressThatWouldChangeTheLinkIsRefused) {
    // The first two would add a recipient or a body to the link, the third contains a space, and
    // the last two are no addresses at all. None may open a link, and each must leave exactly one
    // log line that names the setting.
    for (const char* address : {"a@b.hr?cc=drugi@example.com", "a@b.hr&body=x", "a b@c.hr", "", "nije-adresa"}) {
        SettingsScreen s;
        s.app.app->platform().settings["contactEmail"] = address;
        ASSERT_EQ(s.run("call ProfilePanel.OnClickSendNewName"), "");
        EXPECT_TRUE(s.links().empty()) << address;
        EXPECT_EQ(test::logLinesWith("contactEmail"), 1) << address;
    }
}
