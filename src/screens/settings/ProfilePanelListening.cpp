// The listening tab: for the active child, the minutes heard on each of the last 14 days as
// a bar chart (today last), the minutes of this week and the five stories heard most. It is
// filled when the tab is shown, so the chart changes (and is painted again) only then.
#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioDataManager.h"
#include "engine/calendar.h"
#include "engine/scene/element.h"
#include "model/DataManager.h"
#include "model/ListeningHistoryManager.h"
#include "common/TileLook.h"
#include "screens/settings/ProfilePanel.h"

namespace bk {

namespace {
constexpr const char* kContent = "Scroll View/Viewport/Content/";

// The chart's top: whole quarter hours up to an hour, then half hours, at least half an hour.
float ChartTop(const std::vector<float>& minutes) {
    float most = minutes.empty() ? 0 : *std::max_element(minutes.begin(), minutes.end());
    float step = most <= 60 ? 15 : 30;
    return std::max(30.0f, std::ceil(most / step) * step);
}

// "19. 12." from "2026-12-19".
std::string ShortDate(int day) {
    std::string iso = calendar::DayText(day);
    auto number = [](std::string_view two) { return std::to_string(std::stoi(std::string(two))); };
    return number(std::string_view(iso).substr(8, 2)) + ". " + number(std::string_view(iso).substr(5, 2)) + ".";
}
}  // namespace

void ProfilePanel::OnClickTabListening() {
    ShowTab(Tab::Listening);
    RemoveProfileRows();
    EndLullabyPreview();
    ShowListening();
}

void ProfilePanel::ShowListening() {
    if (!listeningPanel || !dataManager || !listeningHistoryManager) return;
    ListeningHistoryManager& history = *listeningHistoryManager;
    // What the story playing before settings gathered is in the chart too.
    history.FlushListening();
    int child = dataManager->activeProfileIndex;
    int today = history.Today();
    std::string name;
    if (const Profile* p = dataManager->ActiveProfile(); p && audioDataManager) {
        if (const Name* n = audioDataManager->GetProfileNameObject(p->nameIndex)) name = n->name;
    }
    tile::setText(listeningPanel->get(std::string(kContent) + "Title"), name.empty() ? "Slušanje" : "Slušanje: " + name);
    ShowListeningChart(history.MinutesPerDay(child, today, kChartDays), today);
    tile::setText(listeningPanel->get(std::string(kContent) + "WeekRow/Value"),
                  std::to_string(history.MinutesInWeekOf(child, today)) + " min");
    ShowMostHeard();
}

void ProfilePanel::ShowListeningChart(const std::vector<float>& minutes, int today) {
    std::string card = std::string(kContent) + "ChartCard/";
    float top = ChartTop(minutes);
    if (listeningChart && listeningChart->chart) {
        ChartFacet& chart = *listeningChart->chart;
        chart.values = minutes;
        chart.top = top;
        chart.gridLines = int(top / (top <= 60 ? 15 : 30));
    }
    tile::setText(listeningPanel->get(card + "TopLabel"), std::to_string(int(top)) + " min");
    tile::setText(listeningPanel->get(card + "FirstDay"), ShortDate(today - kChartDays + 1));
}

void ProfilePanel::ShowMostHeard() {
    std::string list = std::string(kContent) + "TopStories/";
    auto most = listeningHistoryManager->MostHeard(dataManager->activeProfileIndex, kMostHeardShown);
    tile::show(listeningPanel->get(list + "Empty"), most.empty());
    for (int k = 0; k < kMostHeardShown; ++k) {
        Element* row = listeningPanel->get(list + "Row" + std::to_string(k));
        bool shown = k < int(most.size());
        tile::show(row, shown);
        if (!shown || !row) continue;
        tile::setText(row->get("Title"), std::to_string(k + 1) + ". " + StoryTitle(most[k].storyType, most[k].storyId));
        tile::setText(row->get("Count"), std::to_string(most[k].count) + "×");
    }
}

std::string ProfilePanel::StoryTitle(int storyType, int storyId) {
    if (auto* stories = dataManager->StoryArrayOfTrackType(storyType)) {
        for (const auto& s : *stories) {
            if (s && s->id == storyId) return s->storyName;
        }
    }
    return "Priča koje više nema";
}

}  // namespace bk
