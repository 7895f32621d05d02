// Pictures of the settings screen with the real content, for judging the look: a phone's
// portrait (the driver's screenshot) and a 3:4 tablet. They go to $BAJKOLIN_SCREENSHOT_DIR
// when it is set (the docs folder keeps the committed ones), else to a temporary folder.
#include <cstdlib>

#include "engine/scene/canvas_scaler.h"
#include "engine/render/renderer.h"
#include "settings_rig.h"

using namespace bk;
using test::SettingsScreen;
namespace fs = std::filesystem;

namespace {

void TwoChildren(SettingsScreen& s) {
    Profile boy = s.data->profiles.at(0);
    boy.genderType = 0;
    boy.nameIndex = s.nameId("Marko");
    s.data->profiles.push_back(boy);
    s.data->storyPoints = 14;
}

struct Size {
    const char* suffix;
    int w, h;
};

void Shoot(SettingsScreen& s, const Size& size, const fs::path& file) {
    s.run("frames 2");
    if (size.w == 540) {
        EXPECT_EQ(s.run("screenshot " + file.string()), "");
    } else {
        EXPECT_TRUE(renderSceneToPng(*s.app.app->engine().scene(), s.app.app->platform().resources, size.w, size.h, file));
    }
    EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_GT(fs::file_size(file), 1000u) << file;
}

}  // namespace

TEST(SettingsScreenshots, OptionsProfilesNameSearchAndTheAdultGate) {
    const char* env = std::getenv("BAJKOLIN_SCREENSHOT_DIR");
    fs::path out = (env && *env ? fs::path(env) : test::freshTempDir("settings-shots")) / "settings";
    fs::create_directories(out);
    for (const Size& size : {Size{"_phone", 540, 960}, Size{"_tablet", 768, 1024}}) {
        SettingsScreen s(TwoChildren, {}, BAJKOLIN_PACK);
        if (size.w != 540) {
            // What the canvas manager chooses on a tablet: the height decides the scale.
            s.app.find<CanvasScaler>()->matchWidthOrHeight = 1;
        }
        std::string x = size.suffix;
        Shoot(s, size, out / ("options_tab" + x + ".png"));
        ScrollViewFacet& options = *s.panel->optionsPanel->get("Scroll View")->scroll;
        options.verticalPosition = 0;
        Shoot(s, size, out / ("options_end" + x + ".png"));
        options.verticalPosition = 1;
        ASSERT_EQ(s.tap("tabNamingButton"), "");
        Shoot(s, size, out / ("profiles" + x + ".png"));
        ASSERT_EQ(s.tap("namingPanel/Scroll View/Viewport/Content/AllNamesButton"), "");
        ASSERT_EQ(s.run("text ProfilePanel.inputField \"ma\""), "");
        Shoot(s, size, out / ("names_search" + x + ".png"));
        ASSERT_EQ(s.tap("allNamesPanel/Header/CloseButton"), "");
        ASSERT_EQ(s.tap("tabOptionsButton"), "");
        ASSERT_EQ(s.tap("firstLink"), "");
        Shoot(s, size, out / ("adult_gate" + x + ".png"));
    }
    if (!env || !*env) fs::remove_all(out);
}
