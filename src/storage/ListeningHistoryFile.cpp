/*
 * Turns listening days into JSON and back. Both save() and serializeListeningDays() build on
 * listeningDaysBody(). Reading is lenient: readListeningDays() leaves out a day or listen that is
 * malformed, out of range, repeated or over the caps, counts it in one skipped total and goes on,
 * and load() acts on that total.
 */
#include "storage/ListeningHistoryFile.h"

#include <set>
#include <utility>

#include "engine/calendar.h"
#include "engine/log.h"
#include "storage/JsonFields.h"

namespace bk {

namespace {
using namespace jsonfields;
constexpr long long kSecondsADay = 24 * 60 * 60;
constexpr long long kMostListens = 100000;

bool readListens(const Json& r, StoryListens& l) {
    return r.is_object() && intIn(r, "storyType", 0, kLastTrackType, l.storyType) &&
           intIn(r, "storyId", 0, kMostStoryId, l.storyId) && intIn(r, "count", 1, kMostListens, l.count);
}

// The day record without its listens; false when it is not one.
bool readDay(const Json& r, ListeningDay& d) {
    // Both ends are allowed: 0 seconds and the full 86400 pass, 86401 makes the whole day fail.
    if (!r.is_object() || !intIn(r, "child", 0, kMostChildren, d.child) ||
        !intIn(r, "seconds", 0, kSecondsADay, d.seconds)) {
        return false;
    }
    auto day = r.find("day");
    if (day == r.end() || !day->is_string()) return false;
    std::optional<int> number = calendar::DayFromText(day->get_ref<const std::string&>());
    if (!number) return false;
    d.day = *number;
    return true;
}

void readDayListens(const Json& r, ListeningDay& d, int& skipped) {
    const Json* list = arrayAt(r, "listens");
    if (!list) {
        // A missing list is a day without listens; one of the wrong type counts as a single skip.
        if (r.contains("listens")) ++skipped;
        return;
    }
    std::set<std::pair<int, int>> seen;
    for (const Json& item : *list) {
        StoryListens l;
        // insert() comes last so that only a listen that reads well claims its story: story 3 with
        // count 0 does not shut out a good record of story 3 after it, while a second good one is
        // skipped.
        bool taken = d.listens.size() < ListeningHistoryFile::kMostStoriesADay && readListens(item, l) &&
                     seen.insert({l.storyType, l.storyId}).second;
        if (taken) d.listens.push_back(l);
        else ++skipped;
    }
}
}  // namespace

Json listeningDaysBody(const std::vector<ListeningDay>& days) {
    // Made an array at once: a default Json is null, which arrayAt() would turn down when an empty
    // history is read back.
    Json list = Json::array();
    for (const ListeningDay& d : days) {
        Json listens = Json::array();
        for (const StoryListens& l : d.listens) {
            listens.push_back({{"storyType", l.storyType}, {"storyId", l.storyId}, {"count", l.count}});
        }
        list.push_back({{"child", d.child}, {"day", calendar::DayText(d.day)}, {"seconds", d.seconds},
                        {"listens", std::move(listens)}});
    }
    return Json{{"days", std::move(list)}};
}

std::string serializeListeningDays(const std::vector<ListeningDay>& days) {
    Json body = listeningDaysBody(days);
    body["version"] = ListeningHistoryFile::kVersion;
    return body.dump();
}

ListeningDaysRead readListeningDays(const Json& body) {
    ListeningDaysRead out;
    const Json* list = arrayAt(body, "days");
    if (!list) {
        out.skipped = body.contains("days") ? 1 : 0;
        return out;
    }
    std::set<std::pair<int, int>> seen;
    for (const Json& r : *list) {
        ListeningDay d;
        bool taken = out.days.size() < ListeningHistoryFile::kMostDays && readDay(r, d) &&
                     seen.insert({d.child, d.day}).second;
        if (!taken) {
            ++out.skipped;
            continue;
        }
        // Only for a day already taken; its bad listens add to the same total, but the day itself
        // stays.
        readDayListens(r, d, out.skipped);
        out.days.push_back(std::move(d));
    }
    return out;
}

std::vector<ListeningDay> ListeningHistoryFile::load() const {
    std::optional<Json> body = file_.load();
    if (!body) return {};
    ListeningDaysRead read = readListeningDays(*body);
    // A later save of the returned days would lose the skipped records, hence the copy.
    if (read.skipped > 0) {
        Log::warning("Listening history: " + std::to_string(read.skipped) + " records could not be taken");
        file_.keepCopyOfPartlyRead();
    }
    return std::move(read.days);
}

bool ListeningHistoryFile::save(const std::vector<ListeningDay>& days) const {
    return file_.save(listeningDaysBody(days));
}

}  // namespace bk
