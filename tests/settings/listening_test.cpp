// The listening tab for parents: a scripted fortnight of listening by two children, one
// evening across midnight, played through the real player; the chart's data, the week's
// total, the most heard stories, and the bars' heights in the picture.

#include <SDL_image.h>

#include <map>

#include "engine/calendar.h"
#include "model/ListeningHistoryManager.h"
#include "player/player_rig.h"
#include "render/paint_counter.h"
#include "screens/settings/ProfilePanel.h"
#include "storage/ListeningHistoryFile.h"

using namespace bk;
using bk::test::PlayerRig;

namespace {
constexpr auto Classic = StoryTypesEnum::ClassicStories;
constexpr float kLength = 90;
constexpr int kDays = 14;

struct Listen {
    int day;       // 0..13 of the fortnight
    int child;
    int story;     // classic position
    float played;  // seconds; kLength is heard to its end
    const char* at = "19:00";
};

// Child 0 listens most evenings (not at 19:00 on days 2, 6 and 10), sometimes twice; child 1
// leaves a story half-way on even days and hears one whole on the last day. On day 6 child 0
// starts one at 23:59:30, so half a minute counts on day 6 and a minute on day 7.
std::vector<Listen> Fortnight() {
    std::vector<Listen> plan;
    for (int d = 0; d < kDays; ++d) {
        if (d != 2 && d != 6 && d != 10) plan.push_back({d, 0, d % 3, kLength});
        if (d % 5 == 1) plan.push_back({d, 0, 0, kLength, "20:00"});
        if (d % 2 == 0) plan.push_back({d, 1, 3, 45});
    }
    plan.push_back({6, 0, 1, kLength, "23:59:30"});
    plan.push_back({13, 1, 3, kLength, "20:30"});
    return plan;
}

std::int64_t Moment(int day, const std::string& at) {
    std::string day0 = "2026-12-20T";
    std::int64_t base = *calendar::LocalMomentFromText(day0 + (at.size() == 5 ? at : at.substr(0, 5)));
    if (at.size() == 8) base += std::stoi(at.substr(6));
    // Whole days of local time: the same hour on the next day (no clock change in these weeks).
    return base + std::int64_t(day) * 24 * 3600;
}

// The wall clock reads `moment` now.
void SetWallClock(PlayerRig& rig, std::int64_t moment) {
    rig.app().platform().wallClockStart = moment - std::int64_t(std::floor(rig.engine().time()));
}

struct Expected {
    std::map<std::pair<int, int>, double> seconds;  // child, day of the fortnight
    std::map<std::pair<int, int>, int> listens;     // child, classic id
};

Expected Play(PlayerRig& rig, const std::vector<Listen>& plan) {
    Expected e;
    for (const Listen& l : plan) {
        rig.dm().activeProfileIndex = l.child;
        std::int64_t start = Moment(l.day, l.at);
        SetWallClock(rig, start);
        rig.openAndPlay(Classic, l.story);
        // A story left half-way goes on there (10 s before) the next time.
        double played = l.played;
        if (l.played >= kLength) {
            played = kLength - rig.position();
            EXPECT_TRUE(rig.runToEndOfClip(kLength + 1));
            e.listens[{l.child, l.story}] += 1;
        } else {
            rig.wait(l.played);
        }
        rig.panel().BackToMainMenu();
        // Split at midnight as the wall clock passed it.
        std::int64_t midnight = Moment(l.day + 1, "00:00");
        double before = std::min<double>(played, double(midnight - start));
        e.seconds[{l.child, l.day}] += before;
        if (played > before) e.seconds[{l.child, l.day + 1}] += played - before;
    }
    SetWallClock(rig, Moment(kDays - 1, "21:00"));
    return e;
}

void OpenListeningTab(PlayerRig& rig) {
    rig.scene().findObject("ProfilePanel")->setActive(true);
    rig.frames(1);
    ASSERT_EQ(rig.cmd("call ProfilePanel.OnClickTabListening"), "");
    rig.frames(2);
}

std::string Text(PlayerRig& rig, const std::string& path) {
    return rig.query("element \"ProfilePanel.listeningPanel/Scroll View/Viewport/Content/" + path + "\"")["text"];
}

class PngPixels {
public:
    explicit PngPixels(const std::filesystem::path& png) {
        if (SDL_Surface* s = IMG_Load(png.c_str())) {
            rgba_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
        }
    }
    ~PngPixels() { SDL_FreeSurface(rgba_); }
    bool ok() const { return rgba_ != nullptr; }
    int width() const { return rgba_->w; }
    bool is(int x, int y, Color c) const {
        const Uint8* p = static_cast<const Uint8*>(rgba_->pixels) + y * rgba_->pitch + x * 4;
        return std::abs(p[0] - c.r) + std::abs(p[1] - c.g) + std::abs(p[2] - c.b) <= 12;
    }

private:
    SDL_Surface* rgba_ = nullptr;
};
}  // namespace

TEST(ListeningChart, AScriptedFortnightOfTwoChildrenShowsAsTheirMinutesDayByDay) {
    PlayerRig rig;
    for (int k = 0; k < 4; ++k) {
        rig.dm().storyTracksClassicStories[k]->audioClip = AudioClip::create("long_" + std::to_string(k), 90000, 1, 1000);
    }
    rig.dm().AddNewProfile(rig.dm().profiles[0]);
    Expected e = Play(rig, Fortnight());
    auto& history = *rig.scene().find<ListeningHistoryManager>();
    int today = history.Today();
    ASSERT_EQ(calendar::DayText(today), "2027-01-02");

    for (int child : {0, 1}) {
        SCOPED_TRACE("child " + std::to_string(child));
        rig.dm().activeProfileIndex = child;
        OpenListeningTab(rig);
        Element* chart = rig.panel().element().scene()->find<ProfilePanel>()->listeningChart;
        ASSERT_TRUE(chart && chart->chart);
        const std::vector<float>& bars = chart->chart->values;
        ASSERT_EQ(bars.size(), std::size_t(kDays));
        double week = 0;
        for (int d = 0; d < kDays; ++d) {
            double minutes = e.seconds[{child, d}] / 60.0;
            // Whole seconds are written; a frame more or less of play may fall either side.
            EXPECT_NEAR(bars[d], minutes, 2.5 / 60) << "day " << d;
            if (today - (kDays - 1 - d) >= today - calendar::WeekdayOf(today)) week += minutes;
        }
        EXPECT_EQ(Text(rig, "WeekRow/Value"), std::to_string(std::lround(week)) + " min");
        ASSERT_EQ(rig.cmd("call ProfilePanel.BackToMainMenu"), "");
    }
    // Across midnight: half a minute on day 6 beside its 20:00 story, the other minute on day
    // 7 beside its own.
    rig.dm().activeProfileIndex = 0;
    auto minutes = history.MinutesPerDay(0, today, kDays);
    EXPECT_NEAR(minutes[6], 2.0, 2.5 / 60);
    EXPECT_NEAR(minutes[7], 2.5, 2.5 / 60);

    // The most heard: child 0's counts, most first; child 1 only the story it heard to its end.
    OpenListeningTab(rig);
    auto title = [&](int k) { return rig.dm().storyTracksClassicStories[k]->storyName; };
    std::vector<std::pair<int, int>> order;
    for (auto [key, n] : e.listens) if (key.first == 0) order.push_back({n, key.second});
    std::stable_sort(order.begin(), order.end(), [](auto a, auto b) { return a.first > b.first; });
    for (std::size_t k = 0; k < order.size(); ++k) {
        EXPECT_EQ(Text(rig, "TopStories/Row" + std::to_string(k) + "/Title"), std::to_string(k + 1) + ". " + title(order[k].second));
        EXPECT_EQ(Text(rig, "TopStories/Row" + std::to_string(k) + "/Count"), std::to_string(order[k].first) + "×");
    }
    EXPECT_FALSE(rig.query("element \"ProfilePanel.listeningPanel/Scroll View/Viewport/Content/TopStories/Row3\"")["visible"]);
    auto mostOfChild1 = history.MostHeard(1, 5);
    ASSERT_EQ(mostOfChild1.size(), 1u);
    EXPECT_EQ(mostOfChild1[0].storyId, 3);

    // A parent taps the tab.
    ASSERT_EQ(rig.cmd("call ProfilePanel.OnClickTabOptions"), "");
    ASSERT_EQ(rig.cmd("tap ProfilePanel.tabListeningButton"), "");

    // A restart reads the same days back; the file holds them.
    auto saved = ListeningHistoryFile(rig.app().platform().files).load();
    EXPECT_EQ(saved, history.listeningDays);

    // A deleted first profile takes its days along; the second child's move into its place.
    auto second = history.MinutesPerDay(1, today, kDays);
    history.ForgetChild(0);
    EXPECT_EQ(history.MinutesPerDay(0, today, kDays), second);
    EXPECT_TRUE(history.MostHeard(1, 5).empty());
}

TEST(ListeningChart, TheBarsInThePictureAreAsHighAsTheirMinutes) {
    PlayerRig rig;
    auto& history = *rig.scene().find<ListeningHistoryManager>();
    int today = history.Today();
    const int minutes[kDays] = {12, 25, 0, 18, 31, 40, 22, 9, 0, 35, 28, 16, 44, 20};
    for (int d = 0; d < kDays; ++d) {
        if (minutes[d]) history.listeningDays.push_back({0, today - kDays + 1 + d, minutes[d] * 60, {}});
    }
    OpenListeningTab(rig);
    Element* chart = rig.scene().find<ProfilePanel>()->listeningChart;
    EXPECT_FLOAT_EQ(chart->chart->top, 45) << "whole quarter hours above the most";
    EXPECT_EQ(Text(rig, "ChartCard/TopLabel"), "45 min");
    Json rect = rig.query("element ProfilePanel.listeningChart")["rect"];
    auto png = rig.dataDir() / "chart.png";
    ASSERT_EQ(rig.cmd("screenshot " + png.string()), "");
    PngPixels shot(png);
    ASSERT_TRUE(shot.ok());
    float scale = float(shot.width()) / 1080.0f;
    float x = rect[0].get<float>() * scale, y = rect[1].get<float>() * scale;
    float w = rect[2].get<float>() * scale, h = rect[3].get<float>() * scale;
    int bottom = int(std::lround(y + h)), height = bottom - int(std::lround(y));
    const Color bar{255, 194, 122, 255}, todayBar{246, 129, 7, 255};
    for (int d = 0; d < kDays; ++d) {
        int column = int(x + w * (float(d) + 0.5f) / kDays);
        Color c = d == kDays - 1 ? todayBar : bar;
        int measured = 0;
        while (measured < height + 2 && shot.is(column, bottom - 1 - measured, c)) ++measured;
        EXPECT_NEAR(measured, std::lround(minutes[d] / 45.0 * height), 1) << "day " << d;
    }
}

TEST(ListeningChart, TheChartIsPaintedAgainOnlyWhenItsDataChanges) {
    PlayerRig rig;
    test::PaintCounter counter(rig.engine());
    auto& history = *rig.scene().find<ListeningHistoryManager>();
    history.listeningDays.push_back({0, history.Today(), 600, {}});
    OpenListeningTab(rig);
    rig.frames(2);
    std::uint64_t painted = counter.painted();
    rig.wait(2);
    rig.scene().find<ProfilePanel>()->ShowListening();  // the same data again
    rig.frames(2);
    EXPECT_EQ(counter.painted(), painted);
    history.AddListeningTime(0, 90);
    rig.scene().find<ProfilePanel>()->ShowListening();
    rig.frames(1);
    EXPECT_GT(counter.painted(), painted);
    EXPECT_NEAR(rig.scene().find<ProfilePanel>()->listeningChart->chart->values.back(), 11.5, 1e-4);
}
