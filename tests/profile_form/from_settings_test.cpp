// The form reached the way a parent reaches it: the settings screen's add button and a row's
// edit button; when the form closes, the settings screen lists the profiles again.

#include "settings/settings_rig.h"
#include "screens/profile_form/NewProfilePanel.h"

using namespace bk;
using test::SettingsScreen;

namespace {

std::string Tap(SettingsScreen& s, const std::string& element) { return s.run("tap " + element); }

std::string RowText(SettingsScreen& s, int i) {
    return s.element("childrenObjectsInSv[" + std::to_string(i) + "]/Text").value("text", std::string("<none>"));
}

// Opens the row's list and taps the entry showing `text` (or the first one offered).
void Choose(SettingsScreen& s, int kind, const std::string& text = "") {
    ASSERT_EQ(Tap(s, "NewProfilePanel.entityRows[" + std::to_string(kind) + "]/Button"), "");
    auto* form = s.app.find<NewProfilePanel>();
    int at = -1;
    for (std::size_t i = 0; at < 0 && i < form->childrenObjectsInSv.size(); ++i) {
        Element* r = form->childrenObjectsInSv[i];
        if (r->activeSelf() && (text.empty() || r->find("Text")->text->text == text)) at = static_cast<int>(i);
    }
    ASSERT_GE(at, 0) << kind << " " << text;
    ASSERT_EQ(Tap(s, "NewProfilePanel.childrenObjectsInSv[" + std::to_string(at) + "]"), "");
}

}  // namespace

TEST(ProfileFormFromSettings, AddEditAndDeleteComeBackToAFreshProfileList) {
    SettingsScreen s;
    ASSERT_TRUE(s.ready());
    ASSERT_EQ(s.tap("tabNamingButton"), "");
    ASSERT_EQ(s.tap("addNewEntityButton"), "");
    ASSERT_TRUE(s.app.query("element NewProfilePanel.chooseGenderPanel")["visible"]);
    ASSERT_EQ(Tap(s, "NewProfilePanel.chooseGenderPanel/Holder/BoyButton"), "");
    Choose(s, 0, "Marko");
    for (int k = 1; k < 14; ++k) Choose(s, k);
    ASSERT_EQ(Tap(s, "NewProfilePanel.confirmButton"), "");
    EXPECT_FALSE(s.app.query("element NewProfilePanel")["visible"]);
    EXPECT_TRUE(s.panel->element().activeInHierarchy());
    ASSERT_EQ(s.panel->childrenObjectsInSv.size(), 2u);
    EXPECT_EQ(RowText(s, 1), "Marko");
    EXPECT_EQ(s.data->activeProfileIndex, 1);
    EXPECT_EQ(s.element("childrenObjectsInSv[1]")["color"], Json::parse("[39, 139, 255, 255]"));

    // An edit cancelled: the row keeps the name it had.
    ASSERT_EQ(s.tap("childrenObjectsInSv[1]/Button_Edit"), "");
    Choose(s, 0, "Luka");
    ASSERT_EQ(Tap(s, "NewProfilePanel/Header/Column/BackButton"), "");
    ASSERT_EQ(s.panel->childrenObjectsInSv.size(), 2u);
    EXPECT_EQ(RowText(s, 1), "Marko");

    // Deleted: one row again, the first child active.
    ASSERT_EQ(s.tap("childrenObjectsInSv[1]/Button_Edit"), "");
    ASSERT_EQ(Tap(s, "NewProfilePanel.deleteButton"), "");
    ASSERT_EQ(Tap(s, "NewProfilePanel.deleteProfilePanel/Holder/Button_DeleteProfile"), "");
    ASSERT_EQ(s.panel->childrenObjectsInSv.size(), 1u);
    EXPECT_EQ(RowText(s, 0), "Ana");
    EXPECT_EQ(s.data->activeProfileIndex, 0);
    EXPECT_EQ(s.element("childrenObjectsInSv[0]")["color"], Json::parse("[255, 106, 181, 255]"));
    EXPECT_EQ(test::logLinesWith("no settings screen"), 0);
}
