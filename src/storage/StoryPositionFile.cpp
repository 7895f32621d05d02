/*
 * Keeps the children's story positions in one versioned JSON file and checks each record as it
 * comes back. load() gets the body from VersionedJsonFile and passes it to readStoryPositions(),
 * which takes the usable records and counts the rest; a count above zero makes load() keep a copy
 * of the file. save() writes the given list as the whole content, without merging it with what the
 * file holds.
 */
#include "storage/StoryPositionFile.h"

#include <set>
#include <tuple>

#include "engine/log.h"
#include "storage/JsonFields.h"

namespace bk {

namespace {
using namespace jsonfields;
// Ten hours: no story is longer.
constexpr double kLongestRecording = 36000;

bool readPosition(const Json& r, StoryPosition& p) {
    // The order matters: the length is read first because it is the upper bound passed for the
    // position. On false, `p` may be partly filled.
    return r.is_object() && intIn(r, "child", 0, kMostChildren, p.child) &&
           intIn(r, "storyType", 0, kLastTrackType, p.storyType) && intIn(r, "storyId", 0, kMostStoryId, p.storyId) &&
           realIn(r, "length", 0, kLongestRecording, p.length) && realIn(r, "position", 0, p.length, p.position) &&
           p.length > 0;
}
}  // namespace

Json storyPositionsBody(const std::vector<StoryPosition>& positions) {
    Json list = Json::array();
    for (const StoryPosition& p : positions) {
        list.push_back({{"child", p.child}, {"storyType", p.storyType}, {"storyId", p.storyId},
                        {"position", p.position}, {"length", p.length}});
    }
    return Json{{"positions", std::move(list)}};
}

std::string serializeStoryPositions(const std::vector<StoryPosition>& positions) {
    Json body = storyPositionsBody(positions);
    body["version"] = StoryPositionFile::kVersion;
    return body.dump();
}

StoryPositionsRead readStoryPositions(const Json& body) {
    StoryPositionsRead out;
    const Json* list = arrayAt(body, "positions");
    if (!list) {
        // A body without the member is an empty store; a member that is no array counts as one
        // loss, so load() keeps a copy.
        out.skipped = body.contains("positions") ? 1 : 0;
        return out;
    }
    std::set<std::tuple<int, int, int>> seen;
    for (const Json& r : *list) {
        StoryPosition p;
        // The count is tested first, so once the list is full the remaining records are skipped
        // unread.
        bool taken = out.positions.size() < StoryPositionFile::kMostPositions && readPosition(r, p);
        // One position per child and story: a repeated record is not taken.
        taken = taken && seen.insert({p.child, p.storyType, p.storyId}).second;
        if (taken) out.positions.push_back(p);
        else ++out.skipped;
    }
    return out;
}

std::vector<StoryPosition> StoryPositionFile::load() const {
    std::optional<Json> body = file_.load();
    if (!body) return {};
    StoryPositionsRead read = readStoryPositions(*body);
    if (read.skipped > 0) {
        Log::warning("Story positions: " + std::to_string(read.skipped) + " records could not be taken");
        file_.keepCopyOfPartlyRead();
    }
    return std::move(read.positions);
}

bool StoryPositionFile::save(const std::vector<StoryPosition>& positions) const {
    return file_.save(storyPositionsBody(positions));
}

}  // namespace bk
