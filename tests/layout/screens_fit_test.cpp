// The real screens laid out on phones, tablets and desktop windows: the main list's columns
// follow the width, no two visible controls overlap, every control and badge lies inside the
// screen, and the player's picture stays clear of its controls and sheet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/driver.h"
#include "engine/scene/element.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_layout.h"
#include "screens/main/MainPanel.h"
#include "support/test_engine.h"

using namespace bk;

namespace {

struct ScreenCase {
    const char* name;
    int w, h;
    float dpi;
    int columns;  // of the main list
};

// Width over dpi gives the inches: about 2.6 and 3.8 for the two screens with two columns, 5.8 for
// three, 7.8 and 8 for five, 20 for six. The portrait and landscape tablets have the same pixels
// turned round and still differ, 3 against 5.
const ScreenCase kScreens[] = {
    {"phone 1080x1920@420", 1080, 1920, 420, 2},
    {"portrait tablet 1536x2048@264", 1536, 2048, 264, 3},
    {"landscape tablet 2048x1536@264", 2048, 1536, 264, 5},
    {"tablet 1280x800@160", 1280, 800, 160, 5},  // small units: larger tiles
    {"desktop 1920x1080@96", 1920, 1080, 96, 6},
    {"small tablet 800x1280@213", 800, 1280, 213, 2},
};

// Only buttons have to be interactable to count; a slider or an input field counts in any state.
bool isControl(const Element& e) { return (e.button && e.button->interactable) || e.slider || e.input; }

// The search starts at the parent, so an element is not its own ancestor; `b` must not be null.
bool isAncestor(const Element* a, const Element* b) {
    for (const Element* p = b->parent(); p; p = p->parent()) {
        if (p == a) return true;
    }
    return false;
}

// A full-screen cover that catches taps behind a panel is not a control that sits beside others.
bool coversScreen(const ui::Box& b, const ui::CanvasMetrics& m) {
    return b.x <= 0.5f && b.y <= 0.5f && b.right() >= m.width - 0.5f && b.bottom() >= m.height - 0.5f;
}

struct Shown {
    const Element* element;
    ui::Box box;  // the part on show
    std::string path;
};

// Climbs to the root and puts each name in front: "/StoryPicture", then
// "/StoryPanel/StoryPicture", and so on. Null gives an empty string.
std::string pathOf(const Element* e) {
    std::string p;
    for (; e; e = e->parent()) p = "/" + e->name() + p;
    return p;
}

// Runs one headless app at the given size in a data folder of its own. Commands go through run();
// the queries lay the scene out again, so they see what the last command left.
class ScreenApp {
public:
    explicit ScreenApp(const ScreenCase& s) : dir_(test::freshTempDir("layout")) {
        AppOptions o;
        o.headless = true;
        o.dataDir = dir_ / "data";
        o.contentDir = BAJKOLIN_TEST_PACK;
        o.seed = 5;
        o.screenW = s.w;
        o.screenH = s.h;
        o.screenDpi = s.dpi;
        app_ = std::make_unique<bk::App>(o);
        driver_ = std::make_unique<Driver>(*app_, out_);
    }
    // The driver refers to the app, so it goes first, and both go before their folder is removed.
    // The error code keeps a failed removal from throwing in the destructor.
    ~ScreenApp() {
        driver_.reset();
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string run(const std::string& command) {
        // Cleared first, so the result holds the output of this command alone.
        out_.str("");
        driver_->execute(command);
        return out_.str();
    }
    Scene& scene() { return *app_->engine().scene(); }
    // Computes into the one member each time, so a returned reference shows the latest layout, not
    // the one of the call that gave it.
    const ui::CanvasLayout& layout() {
        const Screen& s = app_->platform().screen;
        layout_.compute(scene(), s.width, s.height);
        return layout_;
    }
    // What shows of every visible control that nothing drawn later hides or catches the
    // taps of, and of the elements named `extra`.
    std::vector<Shown> shown(const std::vector<std::string>& extraNames = {}) {
        const auto& nodes = layout().nodes();
        std::vector<Shown> all;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const ui::LayoutNode& n = nodes[i];
            bool extra = false;
            for (const std::string& name : extraNames) extra = extra || n.element->name() == name;
            ui::Box part = n.box.intersect(n.clip);
            if ((isControl(*n.element) || extra) && !part.empty() && !hidden(nodes, i, part))
                all.push_back({n.element, part, pathOf(n.element)});
        }
        return all;
    }
    // Starts at the node's `end`, so that entries before it, such as its own children, do not
    // count as covers. One later node must cover the whole part: two that hide 60 of 100 units
    // each, from either side, leave it shown. An image blocks at alpha 255 only, a button at any
    // alpha, even a disabled one.
    static bool hidden(const std::vector<ui::LayoutNode>& nodes, std::size_t i, const ui::Box& part) {
        for (std::size_t k = std::size_t(nodes[i].end); k < nodes.size(); ++k) {
            const Element& e = *nodes[k].element;
            bool blocks = (e.image && e.image->color.a == 255) || e.button;
            if (blocks && nodes[k].box.intersect(nodes[k].clip).intersect(part) == part) return true;
        }
        return false;
    }
    const ui::LayoutNode* node(const std::string& path) { return layout().nodeOf(scene().root().find(path)); }

private:
    std::filesystem::path dir_;
    std::ostringstream out_;
    std::unique_ptr<bk::App> app_;
    std::unique_ptr<Driver> driver_;
    ui::CanvasLayout layout_;
};

// No two visible controls overlap (a control inside another, such as a tile's heart, and
// full-screen covers aside), and each lies inside the screen.
void ExpectControlsApartAndInside(ScreenApp& app, const std::string& screen) {
    SCOPED_TRACE(screen);
    const ui::CanvasMetrics& m = app.layout().metrics();
    // Badges are added for the check against the screen's edges; the pair loop passes over those
    // that are no controls.
    std::vector<Shown> all = app.shown({"Badge"});
    EXPECT_GE(all.size(), 3u) << "the screen shows its controls";
    for (const Shown& c : all) {
        EXPECT_TRUE(c.box.x >= -0.5f && c.box.y >= -0.5f && c.box.right() <= m.width + 0.5f &&
                    c.box.bottom() <= m.height + 0.5f)
            << c.path << " leaves the screen";
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const Shown &a = all[i], &b = all[j];
            if (!isControl(*a.element) || !isControl(*b.element)) continue;
            if (isAncestor(a.element, b.element) || isAncestor(b.element, a.element)) continue;
            if (coversScreen(a.box, m) || coversScreen(b.box, m)) continue;
            // A shared strip thinner than one unit is let pass: 0 to 100 beside 99.5 to 150 share
            // 0.5 and do not fail.
            ui::Box both = a.box.intersect(b.box);
            EXPECT_TRUE(both.w < 1 || both.h < 1) << a.path << " overlaps " << b.path;
        }
    }
}

// Takes the y of the first laid-out tile of list 0 and counts the tiles less than one unit from
// it: 200, 200, 200 and 420 give 3. The -1 means not set yet, so that y must not be negative. No
// laid-out tile gives 0.
int ColumnsOfFirstRow(ScreenApp& app) {
    auto* panel = app.scene().find<MainPanel>();
    const auto& tiles = panel->childrenObjectsInSv[0];
    int columns = 0;
    float firstY = -1;
    for (Element* t : tiles) {
        const ui::LayoutNode* n = app.layout().nodeOf(t);
        if (!n) continue;
        if (firstY < 0) firstY = n->box.y;
        if (std::abs(n->box.y - firstY) < 1) ++columns;
    }
    return columns;
}

// The main screen as a returning family sees it: no tutorial, intro or pop-ups.
void ShowQuietMainScreen(ScreenApp& app) {
    // The flags are set before the wait in which the intro ends. The intro gives way to the main
    // screen at 4.5 seconds, so 0.2 more is enough to reach it, and the pop-ups are closed after
    // that.
    for (const char* line : {"set DataManager.isTutorialBeenPlayed true", "set DataManager.isIntroOptionActive false",
                             "set IntroPanel.timer 4.5", "wait 0.2", "call MainPanel.OnClickCloseNewStuffPanel",
                             "call MainPanel.OnClickClosePresentBoxPopoutPanel",
                             "call MainPanel.OnClickCloseBackgroundPopoutPopoutPanel"})
        app.run(line);
}

}  // namespace

TEST(ScreensFit, EveryScreenAtEverySize) {
    for (const ScreenCase& s : kScreens) {
        SCOPED_TRACE(s.name);
        ScreenApp app(s);
        ShowQuietMainScreen(app);
        app.run("frames 2");
        EXPECT_EQ(ColumnsOfFirstRow(app), s.columns);
        ExpectControlsApartAndInside(app, "main");

        app.run("tap MainPanel.childrenObjectsInSv0[0]/Button");
        app.run("frames 2");
        // The tap on the play button stands at the end of a pass, so the first pass checks the
        // player before it and the second one second after it.
        for (const char* phase : {"player before playing", "player playing"}) {
            ExpectControlsApartAndInside(app, phase);
            const ui::LayoutNode* picture = app.node("Canvas/StoryPanel/StoryPicture");
            ASSERT_TRUE(picture);
            for (const char* part : {"Canvas/StoryPanel/Controls", "Canvas/StoryPanel/InfoPanel"}) {
                const ui::LayoutNode* other = app.node(part);
                ASSERT_TRUE(other) << part;
                ui::Box both = picture->box.intersect(other->box.intersect(other->clip));
                EXPECT_TRUE(both.empty()) << phase << ": the picture overlaps " << part;
            }
            app.run("tap StoryPanel.yellowPlayButton");
            app.run("wait 1");
        }
        app.run("call StoryPanel.BackToMainMenu");
        app.run("frames 2");

        app.run("call MainPanel.OpenProfilePanel");
        app.run("frames 2");
        ExpectControlsApartAndInside(app, "settings");
        app.run("call ProfilePanel.OnClickOpenNewProfilePanel");
        app.run("frames 3");
        ExpectControlsApartAndInside(app, "profile form");
    }
}

TEST(ScreensFit, BookStoreAtEverySize) {
    // Goes to the book page straight from the main screen, with a fresh app for each size.
    for (const ScreenCase& s : kScreens) {
        SCOPED_TRACE(s.name);
        ScreenApp app(s);
        ShowQuietMainScreen(app);
        app.run("call MainPanel.OnButtonClickGoToBookPanel");
        app.run("frames 3");
        ExpectControlsApartAndInside(app, "book store");
    }
}
