// What a tap cannot reach, a key cannot reach: over every screen and panel the controls Tab
// goes through are exactly those that a tap at their middle presses, a hidden story's cover
// included; and a keyboard alone never favourites or plays a hidden story.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/ui/focus_ring.h"
#include "engine/ui/hit_test.h"
#include "input_app.h"
#include "screen_setups.h"
#include "screens/main/MainPanel.h"

namespace bk {
namespace {

using test::InputApp;
using namespace test::setups;

// Every story of every list hidden behind its cover, the covers shown.
const std::string kAllHidden =
    "call MainPanel.TabButton0Clicked|hide all|call MainPanel.InitializeStoryElements";

std::vector<std::vector<StoryTrackPtr>*> storyLists(DataManager& d) {
    return {&d.storyTracksClassicStories, &d.storyTracksWorldStories, &d.storyTracksOriginalStories,
            &d.storyTracksYoungestStories, &d.storyTracksPersonalizedStories, &d.storyTracksBibleStories,
            &d.storyTracksGreekStories};
}

void prepare(InputApp& app, const std::string& setup) {
    std::istringstream steps(setup);
    for (std::string step; std::getline(steps, step, '|');) {
        if (step == "hide all") {
            for (auto* list : storyLists(app.data()))
                for (auto& s : *list) s->isStoryHidden = true;
            continue;
        }
        ASSERT_EQ(app.run(step), "") << step;
    }
    app.run("frames 3");
}

bool isControl(const Element& e) { return e.button || e.input || e.slider; }
bool working(const Element& e) {
    return (e.button && e.button->interactable) || (e.slider && e.slider->interactable) || e.input;
}

// What a finger at the point presses: the first control from what it hits upwards, if it works.
const Element* pressedAt(const ui::CanvasLayout& layout, float x, float y) {
    for (const Element* e = ui::hitTest(layout, x, y); e; e = e->parent()) {
        if (isControl(*e)) return working(*e) ? e : nullptr;
    }
    return nullptr;
}

// The controls on show (their middle inside what shows of them) a tap at whose middle presses
// them, and the focus stops on show, by path.
struct Reach {
    std::set<std::string> tapped, stops;
};

Reach reachOf(InputApp& app) {
    const ui::CanvasLayout& layout = app.layout();
    Reach r;
    auto middleShows = [&](const ui::LayoutNode& n, float& x, float& y) {
        x = n.box.x + n.box.w / 2, y = n.box.y + n.box.h / 2;
        return n.clip.contains(x, y) && n.box.contains(x, y);
    };
    for (const ui::LayoutNode& n : layout.nodes()) {
        float x, y;
        if (working(*n.element) && middleShows(n, x, y) && pressedAt(layout, x, y) == n.element)
            r.tapped.insert(n.element->path());
    }
    for (int i : ui::FocusRing::focusOrder(layout)) {
        const ui::LayoutNode& n = layout.nodes()[std::size_t(i)];
        float x, y;
        if (middleShows(n, x, y)) r.stops.insert(n.element->path());
    }
    return r;
}

struct Screen {
    const char* what;
    std::string setup;
};

std::vector<Screen> everyScreen() {
    std::vector<Screen> all = {
        {"main screen", "call MainPanel.TabButton0Clicked"},
        {"main screen, hidden stories", kAllHidden},
        {"achievements tab", "call MainPanel.TabButton7Clicked"},
        {"favourites tab", "call MainPanel.TabButton3Clicked"},
    };
    for (const Case& c : kScreens) all.push_back({c.what, c.setup});
    return all;
}

TEST(FocusStops, AreExactlyTheControlsATapAtTheirMiddlePresses) {
    for (const Screen& s : everyScreen()) {
        SCOPED_TRACE(s.what);
        InputApp app;
        prepare(app, s.setup);
        Reach r = reachOf(app);
        EXPECT_FALSE(r.stops.empty()) << "no keyboard trap: the screen has focus stops";
        for (const std::string& p : r.stops) EXPECT_TRUE(r.tapped.count(p)) << p << " is a stop no tap reaches";
        for (const std::string& p : r.tapped) EXPECT_TRUE(r.stops.count(p)) << p << " is tapped but no stop";
    }
}

// The fixture that showed the fault: a covered tile's heart and button are no stops, its
// cover's button is; and the cover hides the tile whole.
TEST(FocusStops, AHiddenTileOffersOnlyItsCover) {
    InputApp app;
    prepare(app, kAllHidden);
    Element* tile = app.find<MainPanel>()->childrenObjectsInSv[0].at(0);
    std::set<std::string> stops;
    for (int i : ui::FocusRing::focusOrder(app.layout())) stops.insert(app.layout().nodes()[std::size_t(i)].element->path());
    EXPECT_FALSE(stops.count(tile->find("Button")->path()));
    EXPECT_FALSE(stops.count(tile->find("Button/ImageHolder/Hearth")->path()));
    EXPECT_TRUE(stops.count(tile->find("HiddenLock/ImageHolder/Button")->path()));
    ASSERT_TRUE(app.visible(tile->find("HiddenLock")));
    EXPECT_EQ(tile->find("HiddenLock")->image->color.a, 255) << "nothing of the story shows through";
}

TEST(KeyboardOnly, ThousandRandomKeysNeverFavouriteOrPlayAHiddenStory) {
    InputApp app;
    prepare(app, kAllHidden);
    const std::vector<std::string> keys = {"Tab", "Shift+Tab", "Return", "Space", "Up", "Down", "Left", "Right"};
    std::mt19937 random(43);
    auto rewarded = [&]() -> std::string {
        for (auto* list : storyLists(app.data()))
            for (auto& s : *list)
                if (s->isStoryFavorited) return s->storyName + " became a favourite";
        if (!app.data().storyTracksFavoriteStories.empty()) return "the favourites list is not empty";
        if (app.query("element StoryPanel").value("visible", false)) return "the player opened";
        return "";
    };
    int ringShown = 0;
    for (int i = 0; i < 1000; ++i) {
        app.run("key " + keys[random() % keys.size()]);
        if (i % 5 == 0) app.run("frames 2");
        if (!app.query("state Platform.focusRing").is_null()) ++ringShown;
        std::string why = rewarded();
        ASSERT_EQ(why, "") << "after key " << i;
    }
    EXPECT_GT(ringShown, 500) << "the keys did move a ring";
}

}  // namespace
}  // namespace bk
