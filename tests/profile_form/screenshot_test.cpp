// Pictures of the profile form with the real content, at a phone and a tablet size, for
// judging the look. They go to $BAJKOLIN_SCREENSHOT_DIR when it is set (the docs folder
// keeps the committed ones), else to a temporary folder.

#include <cstdlib>

#include "app/app.h"
#include "app/driver.h"
#include "engine/render/renderer.h"
#include "form_rig.h"

using namespace bk;
namespace fs = std::filesystem;

namespace {

struct Size {
    const char* tag;
    int width, height;
    float dpi;
    int shotWidth, shotHeight;  // the picture: half the screen's pixels
};

// The app over the real pack at one screen size, with the driver.
struct ShotRig {
    // Members are built in this order and need it: app keeps its data under dir, and driver is
    // given both app and out.
    Size size;
    fs::path dir = test::freshTempDir("form-shots");
    std::ostringstream out;
    App app;
    Driver driver;
    DataManager* dm = nullptr;

    // Static because it runs in the constructor's initialiser list, before app exists. The seed is
    // the same for each size and each run.
    static AppOptions options(const fs::path& data, const Size& size) {
        AppOptions o;
        o.headless = true;
        o.dataDir = data;
        o.contentDir = BAJKOLIN_PACK;
        o.seed = 3;
        o.screenW = size.width;
        o.screenH = size.height;
        o.screenDpi = size.dpi;
        return o;
    }
    // The two runs settle the app as FormRig does, past its delayed start, before a test opens the
    // form.
    explicit ShotRig(const Size& size) : size(size), app(options(dir / "data", size)), driver(app, out) {
        run("frames 2");
        run("wait 5");
        dm = app.engine().scene()->find<DataManager>();
    }
    ~ShotRig() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Clearing out first makes the result this line's output alone; callers take an empty string
    // as success.
    std::string run(const std::string& line) {
        out.str("");
        driver.execute(line);
        return out.str();
    }
    Element& form() { return app.engine().scene()->find<NewProfilePanel>()->element(); }
    // Same entry steps as FormRig::openCreate. The old active index is saved before it is
    // overwritten: with one profile, index 0 active, temporaryProfileIndex becomes 0 and
    // activeProfileIndex 1.
    void openCreate() {
        dm->AddNewProfile(Profile{});
        dm->temporaryProfileIndex = dm->activeProfileIndex;
        dm->activeProfileIndex = static_cast<int>(dm->profiles.size()) - 1;
        dm->isEditProfile = false;
        form().setActive(true);
        run("frames 1");
    }
    void openEdit(int index) {
        dm->isEditProfile = true;
        dm->editProfileIndex = index;
        form().setActive(true);
        run("frames 1");
    }
    // The frame lets a change made just before, such as the scroll position set directly in the
    // test, reach the layout before the picture is drawn.
    void shoot(const fs::path& file) {
        run("frames 1");
        // The driver's screenshot has the phone's proportions; a tablet needs its own.
        EXPECT_TRUE(renderSceneToPng(*app.engine().scene(), app.platform().resources, size.shotWidth,
                                     size.shotHeight, file)) << file;
    }
};

// Hidden rows count too, unlike in Fill's fallback; -1 when no row shows the text.
int PositionOf(NewProfilePanel& form, const std::string& text) {
    for (std::size_t i = 0; i < form.childrenObjectsInSv.size(); ++i)
        if (test::FormRig::textOf(form.childrenObjectsInSv[i]->find("Text")) == text) return static_cast<int>(i);
    return -1;
}

// Fills a new profile by tapping rows: the named entries, else the first one offered.
void Fill(ShotRig& rig, const std::vector<std::pair<int, std::string>>& picks) {
    auto& form = *rig.app.engine().scene()->find<NewProfilePanel>();
    for (const auto& [kind, text] : picks) {
        // The tap comes before the search because it opens this kind's list, and positions refer
        // to whichever list is open.
        ASSERT_EQ(rig.run("tap NewProfilePanel.entityRows[" + std::to_string(kind) + "]/Button"), "");
        int at = text.empty() ? -1 : PositionOf(form, text);
        // at is -1 for an empty text and also when the named text is absent, so both fall back to
        // the first active row. With row 0 hidden and row 1 active, at becomes 1 and the loop
        // ends.
        for (std::size_t i = 0; at < 0 && i < form.childrenObjectsInSv.size(); ++i)
            if (form.childrenObjectsInSv[i]->activeSelf()) at = static_cast<int>(i);
        ASSERT_GE(at, 0) << kind;
        ASSERT_EQ(rig.run("tap NewProfilePanel.childrenObjectsInSv[" + std::to_string(at) + "]"), "");
    }
}

}  // namespace

TEST(ProfileFormScreenshots, BoyGirlGenderChoiceAndASearchedListOnPhoneAndTablet) {
    const char* env = std::getenv("BAJKOLIN_SCREENSHOT_DIR");
    // An empty variable counts as unset. Set to shots, the pictures land in shots/profile_form and
    // stay there after the test.
    fs::path out = (env && *env ? fs::path(env) : test::freshTempDir("form-shots-out")) / "profile_form";
    fs::create_directories(out);
    for (const Size& size : {Size{"phone", 1080, 1920, 420, 540, 960}, Size{"tablet", 1536, 2048, 264, 768, 1024}}) {
        SCOPED_TRACE(size.tag);
        std::string tag = size.tag;
        {
            ShotRig rig(size);
            rig.openCreate();
            rig.shoot(out / ("choose_gender_" + tag + ".png"));
            ASSERT_EQ(rig.run("tap NewProfilePanel.chooseGenderPanel/Holder/BoyButton"), "");
            Fill(rig, {{0, "Luka"}, {1, ""}, {2, ""}, {3, ""}});
            rig.shoot(out / ("boy_" + tag + ".png"));
            ASSERT_EQ(rig.run("tap NewProfilePanel.entityRows[0]/Button"), "");
            ASSERT_EQ(rig.run("text NewProfilePanel.inputField \"Lj\""), "");
            rig.shoot(out / ("name_search_" + tag + ".png"));
        }
        {
            // A second rig, so the edit starts from a new app and data folder, without the profile
            // added above.
            ShotRig rig(size);
            rig.openEdit(0);
            rig.shoot(out / ("girl_" + tag + ".png"));
            // The tablet ends here with four pictures; the phone goes on to seven.
            if (tag != "phone") continue;
            auto& form = *rig.app.engine().scene()->find<NewProfilePanel>();
            form.formScrollView->scroll->verticalPosition = 0;
            rig.shoot(out / "girl_end_phone.png");
            ASSERT_EQ(rig.run("tap NewProfilePanel.deleteButton"), "");
            rig.shoot(out / "delete_panel_phone.png");
            ASSERT_EQ(rig.run("tap NewProfilePanel.deleteProfilePanel/Holder/Button_Close"), "");
            ASSERT_EQ(rig.run("tap NewProfilePanel.entityRows[6]/Button"), "");
            ASSERT_EQ(rig.run("tap NewProfilePanel.sendNewNameButton"), "");
            rig.shoot(out / "name_request_phone.png");
        }
    }
    if (!env || !*env) fs::remove_all(out);
}
