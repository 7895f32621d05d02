/*
 * Turns frame-by-frame playing time into a per-child, per-day record on disk. Time first collects
 * in pending_, a list apart from the saved days; moving it over carries whole seconds into
 * listeningDays, which Save then writes. Lookups are binary searches, so listeningDays must stay
 * sorted by child and day at all times. Saving does nothing until start() has loaded the file. The
 * chart queries read listeningDays alone, so time still pending does not show in them.
 */
#include "model/ListeningHistoryManager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/calendar.h"
#include "engine/scene/engine.h"
#include "storage/ListeningHistoryFile.h"

namespace bk {

namespace {
// Compares child first and day second. The sort in start() and both binary searches share this
// order, so changing it in one place alone would make lookups miss days.
bool Before(const ListeningDay& a, const ListeningDay& b) { return std::tie(a.child, a.day) < std::tie(b.child, b.day); }
constexpr int kSecondsADay = 24 * 60 * 60;
}  // namespace

void ListeningHistoryManager::describe(Inspector& in) {
    in.field("listeningDays", listeningDays);
    in.op("Today", &ListeningHistoryManager::Today)
        .op("FlushListening", &ListeningHistoryManager::FlushListening)
        .op("MinutesInWeekOf", &ListeningHistoryManager::MinutesInWeekOf)
        .op("ForgetChild", &ListeningHistoryManager::ForgetChild);
}

void ListeningHistoryManager::start() {
    listeningDays = ListeningHistoryFile(engine().platform().files).load();
    // The binary searches need this order, and the file's own order is not relied on.
    std::sort(listeningDays.begin(), listeningDays.end(), Before);
    // Set before the trim below, because Save() returns early while this is false.
    loaded_ = true;
    if (DropDaysOutOfWindow()) Save();
}

void ListeningHistoryManager::onApplicationQuit() { FlushListening(); }

int ListeningHistoryManager::Today() const {
    Engine& e = engine();
    // The frame clock is floored to whole seconds before it is added to the start moment. The day
    // is worked out anew on each call, so it changes at midnight while the app runs.
    return calendar::LocalDayOf(e.platform().wallClockStart + std::int64_t(std::floor(e.time())));
}

void ListeningHistoryManager::AddListeningTime(int child, float seconds) {
    // Written as a negated test so that NaN is refused as well as zero and negative times.
    if (!(seconds > 0) || child < 0) return;
    int today = Today();
    for (Pending& p : pending_) {
        // Matching on the day too gives a story that crosses midnight a second entry, leaving the
        // time before midnight on the old day.
        if (p.child == child && p.day == today) {
            p.seconds += seconds;
            return;
        }
    }
    pending_.push_back({child, today, seconds});
}

void ListeningHistoryManager::CountListen(int child, int storyType, int storyId) {
    // Done before the reference below is taken, since DayOf may insert into the vector and so
    // invalidate references to its elements.
    MovePendingIntoDays();
    ListeningDay& d = DayOf(child, Today());
    auto it = std::find_if(d.listens.begin(), d.listens.end(),
                           [&](const StoryListens& l) { return l.storyType == storyType && l.storyId == storyId; });
    if (it != d.listens.end()) ++it->count;
    else d.listens.push_back({storyType, storyId, 1});
    Save();
}

void ListeningHistoryManager::FlushListening() {
    if (MovePendingIntoDays()) Save();
}

// Whole seconds go into the days; what is left of a second waits for the next time.
bool ListeningHistoryManager::MovePendingIntoDays() {
    bool moved = false;
    for (Pending& p : pending_) {
        double whole = std::floor(p.seconds);
        // Skipping here, before DayOf, avoids creating an empty day for a fraction of a second.
        if (whole < 1) continue;
        ListeningDay& d = DayOf(p.child, p.day);
        // Capped at 86400, the seconds in a day. The sum is made in double so that it cannot
        // overflow int before the cap applies.
        d.seconds = int(std::min<double>(kSecondsADay, double(d.seconds) + whole));
        // With 90.75 seconds pending, 90 go to the day and 0.75 stays for the next call.
        p.seconds -= whole;
        moved = true;
    }
    int today = Today();
    // A finished day gains no more time, so its leftover fraction is dropped; today's entry stays
    // to go on collecting.
    std::erase_if(pending_, [today](const Pending& p) { return p.day != today && p.seconds < 1; });
    return moved;
}

// Finds the day or inserts an empty one at its sorted place. The reference holds only until
// listeningDays next grows or shrinks.
ListeningDay& ListeningHistoryManager::DayOf(int child, int day) {
    ListeningDay key;
    key.child = child;
    key.day = day;
    auto at = std::lower_bound(listeningDays.begin(), listeningDays.end(), key, Before);
    if (at != listeningDays.end() && at->child == child && at->day == day) return *at;
    return *listeningDays.insert(at, key);
}

const ListeningDay* ListeningHistoryManager::FindDay(int child, int day) const {
    ListeningDay key;
    key.child = child;
    key.day = day;
    auto at = std::lower_bound(listeningDays.begin(), listeningDays.end(), key, Before);
    return at != listeningDays.end() && at->child == child && at->day == day ? &*at : nullptr;
}

std::vector<float> ListeningHistoryManager::MinutesPerDay(int child, int lastDay, int days) const {
    std::vector<float> minutes;
    // With lastDay 100 and days 7 this runs from 94 to 100. Days without a record give 0, so the
    // result has one entry per day.
    for (int d = lastDay - days + 1; d <= lastDay; ++d) {
        const ListeningDay* found = FindDay(child, d);
        minutes.push_back(found ? float(found->seconds) / 60.0f : 0.0f);
    }
    return minutes;
}

int ListeningHistoryManager::MinutesInWeekOf(int child, int day) const {
    int seconds = 0;
    for (int d = day - calendar::WeekdayOf(day); d <= day; ++d) {
        if (const ListeningDay* found = FindDay(child, d)) seconds += found->seconds;
    }
    // Rounded once over the sum: three days of 40 seconds make 120 seconds, so 2 minutes, where
    // rounding each day would give 3.
    return int(std::lround(double(seconds) / 60.0));
}

std::vector<StoryListens> ListeningHistoryManager::MostHeard(int child, int most) const {
    std::map<std::pair<int, int>, int> counts;
    for (const ListeningDay& d : listeningDays) {
        if (d.child != child) continue;
        for (const StoryListens& l : d.listens) counts[{l.storyType, l.storyId}] += l.count;
    }
    std::vector<StoryListens> out;
    for (const auto& [story, count] : counts) out.push_back({story.first, story.second, count});
    // Stable: equal counts keep the map's order (type, then id).
    std::stable_sort(out.begin(), out.end(), [](const StoryListens& a, const StoryListens& b) { return a.count > b.count; });
    // A negative limit returns the full list, and 0 returns an empty one.
    if (most >= 0 && out.size() > std::size_t(most)) out.resize(std::size_t(most));
    return out;
}

void ListeningHistoryManager::ForgetChild(int child) {
    MovePendingIntoDays();
    // Erasing must come before the renumbering: with child 1 deleted, child 2 becomes 1 and would
    // otherwise be erased as well. Moving the later children down by one keeps the sort order, as
    // the erased number is free.
    std::erase_if(listeningDays, [child](const ListeningDay& d) { return d.child == child; });
    for (ListeningDay& d : listeningDays) {
        if (d.child > child) --d.child;
    }
    // Pending time carries child numbers too, so it gets the same erase and shift; otherwise a
    // leftover would later land on the wrong profile.
    std::erase_if(pending_, [child](const Pending& p) { return p.child == child; });
    for (Pending& p : pending_) {
        if (p.child > child) --p.child;
    }
    Save();
}

bool ListeningHistoryManager::DropDaysOutOfWindow() {
    // If today is 1000, the first kept day is 601, which makes 400 days counting today. Days later
    // than today also stay.
    int firstKept = Today() - kDaysKept + 1;
    return std::erase_if(listeningDays, [firstKept](const ListeningDay& d) { return d.day < firstKept; }) > 0;
}

void ListeningHistoryManager::Save() {
    // Before the file was read nothing may be written over it.
    if (!loaded_) return;
    DropDaysOutOfWindow();
    ListeningHistoryFile(engine().platform().files).save(listeningDays);
}

}  // namespace bk
